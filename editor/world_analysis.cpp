// Reachability, meeting enemies and the story's flags, on the game's records.
#include "editor/world_analysis.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "data/numbers.h"

namespace {

// Tiles reachable from `start` in steps between neighbours, over tiles `mayEnter` accepts.
template <typename MayEnter>
TileGrid FloodFrom(const World& w, TilePos start, MayEnter mayEnter) {
  TileGrid seen(MapRows(w.tileMap), std::vector<uint8_t>(MapWidth(w.tileMap), 0));
  if (!OnMap(w.tileMap, start.x, start.y) || start.x >= MapWidth(w.tileMap)) return seen;
  std::deque<TilePos> open{start};
  seen[start.y][start.x] = 1;
  int width = MapWidth(w.tileMap);
  while (!open.empty()) {
    TilePos at = open.front();
    open.pop_front();
    for (const TilePos& step : kNeighbourSteps) {
      int x = at.x + step.x, y = at.y + step.y;
      if (x >= width || !OnMap(w.tileMap, x, y) || seen[y][x] || !mayEnter(x, y)) continue;
      seen[y][x] = 1;
      open.push_back(TilePos{x, y});
    }
  }
  return seen;
}

}  // namespace

TileGrid HeroReach(const World& w, TilePos start) {
  return FloodFrom(w, start, [&](int x, int y) {
    return TerrainCost(w.tileMap, w.terrain, x, y, kHeroCostColumn) < kClosedCost;
  });
}

TileGrid ChaserReach(const World& w, TilePos start, int32_t move) {
  return FloodFrom(w, start, [&](int x, int y) {
    int32_t cost = TerrainCost(w.tileMap, w.terrain, x, y, kChaserCostColumn);
    return cost < kClosedCost && cost <= move;
  });
}

MeetingCheck::MeetingCheck(const World& world, const TileGrid& heroReach) : world_(world) {
  int rows = MapRows(world.tileMap), width = MapWidth(world.tileMap);
  beside_.assign(rows, std::vector<uint8_t>(width, 0));
  for (int y = 0; y < rows && y < static_cast<int>(heroReach.size()); ++y) {
    for (int x = 0; x < width && x < static_cast<int>(heroReach[y].size()); ++x) {
      if (!heroReach[y][x]) continue;
      for (const TilePos& step : kNeighbourSteps) {
        int bx = x + step.x, by = y + step.y;
        if (bx >= 0 && bx < width && by >= 0 && by < rows) beside_[by][bx] = 1;
      }
    }
  }
  seen_.assign(static_cast<size_t>(rows) * width, 0);
}

bool MeetingCheck::CanMeetHero(TilePos at, int32_t kind) {
  if (!NamesRow(kind, world_.enemies.size())) return false;
  int rows = MapRows(world_.tileMap), width = MapWidth(world_.tileMap);
  if (at.x < 0 || at.x >= width || at.y < 0 || at.y >= rows) return false;
  const EnemyDef& def = world_.enemies[kind];
  if (def.behaviour == Chase && def.sight < 1) return false;  // never acts at all
  if (def.behaviour != Chase) return beside_[at.y][at.x] != 0;
  // The chaser's own reach, stopping at the first tile beside the hero's.
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  std::deque<TilePos> open{at};
  seen_[static_cast<size_t>(at.y) * width + at.x] = stamp_;
  while (!open.empty()) {
    TilePos p = open.front();
    open.pop_front();
    if (beside_[p.y][p.x]) return true;
    for (const TilePos& step : kNeighbourSteps) {
      int x = p.x + step.x, y = p.y + step.y;
      if (x < 0 || x >= width || y < 0 || y >= rows) continue;
      uint32_t& mark = seen_[static_cast<size_t>(y) * width + x];
      if (mark == stamp_) continue;
      int32_t cost = TerrainCost(world_.tileMap, world_.terrain, x, y, kChaserCostColumn);
      if (cost >= kClosedCost || cost > def.move) continue;
      mark = stamp_;
      open.push_back(TilePos{x, y});
    }
  }
  return false;
}

namespace {

bool OnReach(const TileGrid& reach, int32_t x, int32_t y) {
  return y >= 0 && static_cast<size_t>(y) < reach.size() && x >= 0 &&
         static_cast<size_t>(x) < reach[y].size() && reach[y][x] != 0;
}

bool FlagInRange(int32_t flag) { return flag >= 0 && flag < kFlagLimit; }

// The events of one tile the hero can walk to, in file order, as FindEventAt reads them: each
// a copy whose flags are renumbered to the story's own small numbers (the flags some event
// reads), so a flag state is a FlagList of a few bytes whatever numbers the author chose.
struct TileEvents {
  TilePos tile;
  std::vector<int32_t> rows;     // event rows
  std::vector<EventDef> events;  // renumbered copies, same order
};

// The flags the events read, each with its small number. A flag below 0 or at or beyond the
// flag limit can never be set (SetFlag ignores it), and is renumbered to -1, never set either.
class FlagNumbers {
 public:
  explicit FlagNumbers(const std::vector<EventDef>& events) {
    for (const EventDef& e : events) {
      for (const std::vector<int32_t>* list : {&e.flags, &e.notFlags}) {
        for (int32_t f : *list) {
          if (FlagInRange(f)) small_.emplace(f, 0);
        }
      }
    }
    int32_t next = 0;
    for (auto& [flag, number] : small_) number = next++;
  }
  size_t Count() const { return small_.size(); }
  // The small number of `flag`, -1 when no event reads it or it can never be set.
  int32_t Of(int32_t flag) const {
    auto found = small_.find(flag);
    return found == small_.end() ? -1 : found->second;
  }
  std::vector<int32_t> Renumbered(const std::vector<int32_t>& flags) const {
    std::vector<int32_t> out;
    out.reserve(flags.size());
    for (int32_t f : flags) out.push_back(FlagInRange(f) ? Of(f) : -1);
    return out;
  }

 private:
  std::map<int32_t, int32_t> small_;
};

std::vector<TileEvents> EventsOnReach(const World& w, const TileGrid& reach,
                                      const FlagNumbers& numbers) {
  std::vector<TileEvents> tiles;
  std::map<std::pair<int32_t, int32_t>, size_t> index;
  for (size_t i = 0; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    if (!OnReach(reach, e.x, e.y)) continue;
    auto [at, added] = index.emplace(std::make_pair(e.y, e.x), tiles.size());
    if (added) tiles.push_back(TileEvents{TilePos{e.x, e.y}, {}, {}});
    TileEvents& t = tiles[at->second];
    EventDef copy;
    copy.x = e.x;
    copy.y = e.y;
    copy.flags = numbers.Renumbered(e.flags);
    copy.notFlags = numbers.Renumbered(e.notFlags);
    t.rows.push_back(static_cast<int32_t>(i));
    t.events.push_back(std::move(copy));
  }
  return tiles;
}

}  // namespace

// The prologue's outcome comes first, as a new game applies it: ending the game there ends the
// story before any tile is investigated. The defeat event only follows a lost battle, after
// which the game is over, so its outcome leads nowhere. An event that ends the game sets no
// flag (the outcome stops at EndGame).
StoryRun PlayStory(const World& w, const TileGrid& reach) {
  StoryRun run;
  run.canFire.assign(w.events.size(), false);
  run.shadowedBy.assign(w.events.size(), -1);
  for (size_t i = 0; i < w.events.size() && i < 2; ++i) run.canFire[i] = true;
  FlagNumbers numbers(w.events);
  FlagList start(numbers.Count(), 0);
  if (!w.events.empty()) {
    const EventDef& prologue = w.events[0];
    if (EventEndsGame(prologue)) {
      run.ended = true;
      run.stateCount = 1;
      return run;
    }
    SetFlag(run.flags, prologue.onFlag);
    SetFlag(start, numbers.Of(prologue.onFlag));
  }
  const std::vector<TileEvents> tiles = EventsOnReach(w, reach, numbers);
  std::set<FlagList> seen{start};
  std::deque<FlagList> open{start};
  std::vector<bool> setsFlag(w.events.size(), false);
  while (!open.empty()) {
    const FlagList state = std::move(open.front());
    open.pop_front();
    for (const TileEvents& t : tiles) {
      int found = FindEventAt(t.tile, t.events, state);
      if (found < 0) continue;
      int32_t row = t.rows[static_cast<size_t>(found)];
      run.canFire[row] = true;
      for (size_t later = static_cast<size_t>(found) + 1; later < t.events.size(); ++later) {
        int32_t shadowed = t.rows[later];
        if (run.shadowedBy[shadowed] < 0 && EventAllowed(t.events[later], state)) {
          run.shadowedBy[shadowed] = row;
        }
      }
      const EventDef& e = w.events[row];
      if (EventEndsGame(e)) {
        run.ended = true;
        continue;
      }
      if (!FlagInRange(e.onFlag)) continue;
      if (!setsFlag[row]) run.fired.push_back(row);
      setsFlag[row] = true;
      SetFlag(run.flags, e.onFlag);
      int32_t small = numbers.Of(e.onFlag);
      if (small < 0 || state[small]) continue;
      FlagList next = state;
      next[small] = 1;
      if (seen.count(next)) continue;
      if (seen.size() >= kStoryStateLimit) {
        run.complete = false;
        continue;
      }
      seen.insert(next);
      open.push_back(std::move(next));
    }
  }
  run.stateCount = seen.size();
  return run;
}

StoryGraph BuildStoryGraph(const World& w, const TileGrid& reach, const StoryRun& run) {
  StoryGraph graph;
  std::set<int32_t> setters;
  for (size_t i = 0; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    StoryNode node;
    node.event = static_cast<int32_t>(i);
    node.needs = e.flags;
    node.forbids = e.notFlags;
    node.sets = e.onFlag;
    node.onTile = e.x != -1 && e.y != -1;
    node.reachable = i < 2 || OnReach(reach, e.x, e.y);
    node.canFire = i < run.canFire.size() && run.canFire[i];
    node.shadowedBy = i < run.shadowedBy.size() ? run.shadowedBy[i] : -1;
    node.endsGame = EventEndsGame(e);
    if (e.onFlag >= 0) setters.insert(e.onFlag);
    graph.nodes.push_back(std::move(node));
  }
  std::set<int32_t> missing;
  for (size_t j = 0; j < w.events.size(); ++j) {
    const EventDef& e = w.events[j];
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<int32_t>& list = pass == 0 ? e.flags : e.notFlags;
      for (int32_t f : list) {
        if (pass == 0 && !setters.count(f)) missing.insert(f);
        for (size_t i = 0; i < w.events.size(); ++i) {
          if (w.events[i].onFlag != f) continue;
          graph.edges.push_back(StoryEdge{static_cast<int32_t>(i), static_cast<int32_t>(j), f,
                                          pass == 1});
        }
      }
    }
  }
  graph.flagsNobodySets.assign(missing.begin(), missing.end());
  graph.endingReachable = run.ended;
  graph.complete = run.complete;
  return graph;
}
