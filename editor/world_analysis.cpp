// Reachability, meeting enemies and the story's flags, on the game's records.
#include "editor/world_analysis.h"

#include <algorithm>
#include <deque>
#include <set>

#include "data/numbers.h"

namespace {

constexpr int kDx[] = {0, -1, 1, 0};
constexpr int kDy[] = {-1, 0, 0, 1};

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
    for (int d = 0; d < 4; ++d) {
      int x = at.x + kDx[d], y = at.y + kDy[d];
      if (x >= width || !OnMap(w.tileMap, x, y) || seen[y][x] || !mayEnter(x, y)) continue;
      seen[y][x] = 1;
      open.push_back(TilePos{x, y});
    }
  }
  return seen;
}

int32_t ChaserCost(const World& w, int32_t x, int32_t y) {
  if (!OnMap(w.tileMap, x, y)) return kClosedCost;
  int32_t terrain = w.tileMap[y][x].terrain;
  if (!NamesRow(terrain, w.terrain.size())) return kClosedCost;
  return w.terrain[terrain].moveCost[1];
}

}  // namespace

int32_t HeroCost(const World& w, int32_t x, int32_t y) {
  if (!OnMap(w.tileMap, x, y)) return kClosedCost;
  int32_t terrain = w.tileMap[y][x].terrain;
  if (!NamesRow(terrain, w.terrain.size())) return kClosedCost;
  return w.terrain[terrain].moveCost[0];
}

TileGrid HeroReach(const World& w, TilePos start) {
  return FloodFrom(w, start, [&](int x, int y) { return HeroCost(w, x, y) < kClosedCost; });
}

TileGrid ChaserReach(const World& w, TilePos start, int32_t move) {
  return FloodFrom(w, start, [&](int x, int y) {
    int32_t cost = ChaserCost(w, x, y);
    return cost < kClosedCost && cost <= move;
  });
}

MeetingCheck::MeetingCheck(const World& world, const TileGrid& heroReach) : world_(world) {
  int rows = MapRows(world.tileMap), width = MapWidth(world.tileMap);
  beside_.assign(rows, std::vector<uint8_t>(width, 0));
  for (int y = 0; y < rows && y < static_cast<int>(heroReach.size()); ++y) {
    for (int x = 0; x < width && x < static_cast<int>(heroReach[y].size()); ++x) {
      if (!heroReach[y][x]) continue;
      for (int d = 0; d < 4; ++d) {
        int bx = x + kDx[d], by = y + kDy[d];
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
    for (int d = 0; d < 4; ++d) {
      int x = p.x + kDx[d], y = p.y + kDy[d];
      if (x < 0 || x >= width || y < 0 || y >= rows) continue;
      uint32_t& mark = seen_[static_cast<size_t>(y) * width + x];
      if (mark == stamp_) continue;
      int32_t cost = ChaserCost(world_, x, y);
      if (cost >= kClosedCost || cost > def.move) continue;
      mark = stamp_;
      open.push_back(TilePos{x, y});
    }
  }
  return false;
}

bool EventCanFire(const EventDef& e, const FlagList& flags) {
  for (int32_t f : e.flags) {
    if (!FlagIsSet(flags, f)) return false;
  }
  for (int32_t f : e.notFlags) {
    if (FlagIsSet(flags, f)) return false;
  }
  return true;
}

bool EventEndsGame(const EventDef& e) {
  return std::any_of(e.objects.begin(), e.objects.end(),
                     [](const EventObject& o) { return o.type == EndGame; });
}

namespace {

bool OnReach(const TileGrid& reach, int32_t x, int32_t y) {
  return y >= 0 && static_cast<size_t>(y) < reach.size() && x >= 0 &&
         static_cast<size_t>(x) < reach[y].size() && reach[y][x] != 0;
}

}  // namespace

// An event that ends the game is not fired on paper (it sets no flag the story goes on with),
// but the run goes on past it, so every event that could fire in some order is found.
StoryRun PlayStory(const World& w, const TileGrid& reach) {
  StoryRun run;
  if (!w.events.empty() && w.events[0].onFlag >= 0 && w.events[0].onFlag < kFlagLimit) {
    SetFlag(run.flags, w.events[0].onFlag);
  }
  run.states.push_back(run.flags);
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t i = 2; i < w.events.size(); ++i) {
      const EventDef& e = w.events[i];
      if (!OnReach(reach, e.x, e.y) || !EventCanFire(e, run.flags)) continue;
      if (EventEndsGame(e)) {
        run.ended = true;
      } else if (e.onFlag >= 0 && e.onFlag < kFlagLimit && !FlagIsSet(run.flags, e.onFlag)) {
        SetFlag(run.flags, e.onFlag);
        run.states.push_back(run.flags);
        run.fired.push_back(static_cast<int32_t>(i));
        progress = true;
      }
    }
  }
  run.canFire.assign(w.events.size(), false);
  for (size_t i = 0; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    if (i < 2) {
      run.canFire[i] = true;
      continue;
    }
    run.canFire[i] = OnReach(reach, e.x, e.y) &&
                     std::any_of(run.states.begin(), run.states.end(),
                                 [&](const FlagList& f) { return EventCanFire(e, f); });
  }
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
  return graph;
}
