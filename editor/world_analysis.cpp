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

// Per terrain row, whether it marks places: it lies under an event or a shop, on at least as
// many tiles as it lies elsewhere. Empty when no event or shop stands on such a row: the world
// does not follow the convention of marked places.
std::vector<bool> MarkRows(const World& w) {
  int32_t width = MapWidth(w.tileMap);
  auto placed = [&](int32_t x, int32_t y) {
    return OnMap(w.tileMap, x, y) && x < width &&
           NamesRow(w.tileMap[y][x].terrain, w.terrain.size());
  };
  // The tiles that hold an event or shop, then per terrain row how many of its tiles do.
  std::set<int64_t> held;
  auto hold = [&](int32_t x, int32_t y) {
    if (placed(x, y)) held.insert(static_cast<int64_t>(y) * width + x);
  };
  for (const EventDef& e : w.events) hold(e.x, e.y);
  for (const ShopDef& shop : w.shops) hold(shop.x, shop.y);
  if (held.empty()) return {};
  std::vector<int64_t> heldTiles(w.terrain.size(), 0), plainTiles(w.terrain.size(), 0);
  for (const auto& row : w.tileMap) {
    for (const Tile& tile : row) {
      if (NamesRow(tile.terrain, w.terrain.size())) ++plainTiles[tile.terrain];
    }
  }
  for (int64_t at : held) {
    int32_t terrain = w.tileMap[at / width][at % width].terrain;
    ++heldTiles[terrain];
    --plainTiles[terrain];
  }
  std::vector<bool> marks(w.terrain.size(), false);
  bool followed = false;
  for (size_t row = 0; row < marks.size(); ++row) {
    marks[row] = heldTiles[row] > 0 && heldTiles[row] >= plainTiles[row];
    followed = followed || marks[row];
  }
  if (!followed) return {};
  return marks;
}

// True when the tile lies on a row of `marks` (MarkRows).
bool OnMarkRow(const World& w, const std::vector<bool>& marks, int32_t x, int32_t y) {
  if (!OnMap(w.tileMap, x, y) || x >= MapWidth(w.tileMap)) return false;
  int32_t terrain = w.tileMap[y][x].terrain;
  return NamesRow(terrain, marks.size()) && marks[terrain];
}

}  // namespace

std::vector<SilentPlace> FindSilentStoryPlaces(const World& world, const StoryRun& run) {
  constexpr int32_t kAnswers = -2;  // `after` of a place that has answered at every step so far
  std::vector<SilentPlace> places;
  // Only where the tile shows that something is there: plain ground may fall silent.
  std::vector<bool> marks = MarkRows(world);
  for (size_t i = 0; i < world.events.size(); ++i) {
    const EventDef& e = world.events[i];
    if (e.onFlag < 0 || !OnMarkRow(world, marks, e.x, e.y)) continue;
    bool known = std::any_of(places.begin(), places.end(), [&](const SilentPlace& p) {
      return p.tile.x == e.x && p.tile.y == e.y;
    });
    if (!known) places.push_back(SilentPlace{TilePos{e.x, e.y}, static_cast<int32_t>(i), kAnswers});
  }
  FlagList flags;  // as the prologue leaves them
  if (!world.events.empty() && world.events[0].onFlag >= 0) SetFlag(flags, world.events[0].onFlag);
  auto ask = [&](int32_t after) {
    for (SilentPlace& p : places)
      if (p.after == kAnswers && FindEventAt(p.tile, world.events, flags) < 0) p.after = after;
  };
  ask(-1);
  for (int32_t fired : run.fired) {
    if (!NamesRow(fired, world.events.size())) continue;
    SetFlag(flags, world.events[fired].onFlag);
    ask(fired);
  }
  places.erase(std::remove_if(places.begin(), places.end(),
                              [](const SilentPlace& p) { return p.after == kAnswers; }),
               places.end());
  return places;
}

UnmarkedPlaces FindUnmarkedPlaces(const World& w) {
  UnmarkedPlaces out;
  std::vector<bool> marks = MarkRows(w);
  if (marks.empty()) return out;
  auto unmarked = [&](int32_t x, int32_t y) {
    return OnMap(w.tileMap, x, y) && x < MapWidth(w.tileMap) &&
           NamesRow(w.tileMap[y][x].terrain, w.terrain.size()) && !OnMarkRow(w, marks, x, y);
  };
  for (size_t i = 0; i < w.events.size(); ++i)
    if (unmarked(w.events[i].x, w.events[i].y)) out.events.push_back(i);
  for (size_t i = 0; i < w.shops.size(); ++i)
    if (unmarked(w.shops[i].x, w.shops[i].y)) out.shops.push_back(i);
  return out;
}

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

// A flag SetFlag can set; any other is never set.
bool FlagInRange(int32_t flag) { return flag >= 0 && flag < kFlagLimit; }

// The events of one tile the hero can walk to, in file order, as FindEventAt reads them: each
// a copy whose flags are renumbered to their places in the flag state of the tile's part of
// the story (-1, never set, for a flag that can never be set).
struct TileEvents {
  TilePos tile;
  std::vector<int32_t> rows;     // event rows
  std::vector<EventDef> events;  // renumbered copies, same order
};

// A part of the story, followed on its own: some tiles with events, closed under "sets a
// flag one of them reads", and the flags they read. A tile's investigation reads only the
// flags its events name, so which event fires on a tile of the part depends only on the part's
// tiles: the flag states the part reaches are exactly what the whole story's states look like
// through the part's flags. Following each tile's part instead of the whole story keeps apart
// what does not interact: twenty one-time chests opened after one quest are twenty parts of a
// few states each, not two to the twentieth states.
struct StoryPart {
  std::map<int32_t, int32_t> place;  // flag number -> its place in the part's FlagList
  std::vector<TileEvents> tiles;
};

// The tiles with events the hero can walk to, with the flags their events read (as flag or
// notflag), and for each flag some event reads the tiles whose events set it (a flag nobody
// reads changes nothing the game decides).
struct StoryTiles {
  std::vector<TileEvents> tiles;                   // rows only; copies are made per part
  std::vector<std::set<int32_t>> reads;            // per tile
  std::map<int32_t, std::vector<size_t>> setters;  // flag -> tiles whose events set it
};

StoryTiles FindStoryTiles(const World& w, const TileGrid& reach) {
  StoryTiles found;
  std::set<int32_t> read;
  for (const EventDef& e : w.events) {
    for (const std::vector<int32_t>* list : {&e.flags, &e.notFlags}) {
      for (int32_t f : *list) {
        if (FlagInRange(f)) read.insert(f);
      }
    }
  }
  std::map<std::pair<int32_t, int32_t>, size_t> tileIndex;
  for (size_t i = 0; i < w.events.size(); ++i) {
    const EventDef& e = w.events[i];
    if (!OnReach(reach, e.x, e.y)) continue;
    auto [at, added] = tileIndex.emplace(std::make_pair(e.y, e.x), found.tiles.size());
    const size_t t = at->second;
    if (added) {
      found.tiles.push_back(TileEvents{TilePos{e.x, e.y}, {}, {}});
      found.reads.emplace_back();
    }
    found.tiles[t].rows.push_back(static_cast<int32_t>(i));
    for (const std::vector<int32_t>* list : {&e.flags, &e.notFlags}) {
      for (int32_t f : *list) {
        if (FlagInRange(f)) found.reads[t].insert(f);
      }
    }
    if (read.count(e.onFlag)) {
      std::vector<size_t>& setters = found.setters[e.onFlag];
      if (setters.empty() || setters.back() != t) setters.push_back(t);
    }
  }
  return found;
}

// Tile `t` and every tile that sets a flag one of them reads, in tile order.
std::vector<size_t> PartOf(const StoryTiles& found, size_t t) {
  std::vector<bool> in(found.tiles.size(), false);
  std::vector<size_t> open{t};
  in[t] = true;
  while (!open.empty()) {
    size_t u = open.back();
    open.pop_back();
    for (int32_t f : found.reads[u]) {
      auto setters = found.setters.find(f);
      if (setters == found.setters.end()) continue;
      for (size_t v : setters->second) {
        if (in[v]) continue;
        in[v] = true;
        open.push_back(v);
      }
    }
  }
  std::vector<size_t> part;
  for (size_t u = 0; u < in.size(); ++u) {
    if (in[u]) part.push_back(u);
  }
  return part;
}

// The part of the given tiles: their flags placed, their events copied with the flags
// renumbered to places.
StoryPart MakePart(const World& w, const StoryTiles& found, const std::vector<size_t>& tiles) {
  StoryPart part;
  for (size_t t : tiles) {
    for (int32_t f : found.reads[t]) {
      part.place.emplace(f, static_cast<int32_t>(part.place.size()));
    }
  }
  auto renumbered = [&](const std::vector<int32_t>& flags) {
    std::vector<int32_t> out;
    for (int32_t f : flags) {
      auto at = part.place.find(f);
      out.push_back(FlagInRange(f) && at != part.place.end() ? at->second : -1);
    }
    return out;
  };
  for (size_t t : tiles) {
    TileEvents copy{found.tiles[t].tile, found.tiles[t].rows, {}};
    for (int32_t row : copy.rows) {
      EventDef e;
      e.x = copy.tile.x;
      e.y = copy.tile.y;
      e.flags = renumbered(w.events[row].flags);
      e.notFlags = renumbered(w.events[row].notFlags);
      copy.events.push_back(std::move(e));
    }
    part.tiles.push_back(std::move(copy));
  }
  return part;
}

// Orders the flag states a part has reached. Spelled out instead of std::less, whose memcmp
// path GCC 12 misreads at -O3 as reading past the end (-Wstringop-overread).
struct FlagStateOrder {
  bool operator()(const FlagList& a, const FlagList& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](uint8_t x, uint8_t y) { return x < y; });
  }
};

// Follows one part from `start` through every state its investigations reach, or through the
// first kStoryStateLimit of them. True when it was followed to the end.
bool PlayPart(const World& w, const StoryPart& part, const FlagList& start, StoryRun& run,
              std::vector<bool>& setsFlag) {
  std::set<FlagList, FlagStateOrder> seen{start};
  std::deque<FlagList> open{start};
  bool whole = true;
  while (!open.empty()) {
    const FlagList state = std::move(open.front());
    open.pop_front();
    for (const TileEvents& t : part.tiles) {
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
      auto place = part.place.find(e.onFlag);
      if (place == part.place.end() || state[place->second]) continue;
      FlagList next = state;
      next[place->second] = 1;
      if (seen.count(next)) continue;
      if (seen.size() >= kStoryStateLimit) {
        whole = false;
        continue;
      }
      seen.insert(next);
      open.push_back(std::move(next));
    }
  }
  run.stateCount += seen.size();
  return whole;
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
  run.judged.assign(w.events.size(), true);
  for (size_t i = 0; i < w.events.size() && i < 2; ++i) run.canFire[i] = true;
  int32_t prologueFlag = -1;
  if (!w.events.empty()) {
    const EventDef& prologue = w.events[0];
    if (EventEndsGame(prologue)) {
      run.ended = true;
      run.stateCount = 1;
      return run;
    }
    prologueFlag = prologue.onFlag;
    SetFlag(run.flags, prologueFlag);
  }
  // Each tile's part, the largest first: a part followed to the end holds the part of each of
  // its tiles, so those need no part of their own. The tiles of a part cut short are followed
  // again in their own smaller parts, as long as the run's budget lasts.
  const StoryTiles found = FindStoryTiles(w, reach);
  std::vector<std::vector<size_t>> parts;
  for (size_t t = 0; t < found.tiles.size(); ++t) parts.push_back(PartOf(found, t));
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
  std::vector<bool> followed(found.tiles.size(), false);
  std::vector<bool> setsFlag(w.events.size(), false);
  for (const std::vector<size_t>& tiles : parts) {
    if (std::all_of(tiles.begin(), tiles.end(), [&](size_t t) { return followed[t]; })) continue;
    if (run.stateCount >= kStoryStateBudget) {
      run.complete = false;
      break;
    }
    const StoryPart part = MakePart(w, found, tiles);
    FlagList start(part.place.size(), 0);
    auto place = part.place.find(prologueFlag);
    if (place != part.place.end()) start[place->second] = 1;
    if (PlayPart(w, part, start, run, setsFlag)) {
      for (size_t t : tiles) followed[t] = true;
    } else {
      run.complete = false;
    }
  }
  for (size_t t = 0; t < found.tiles.size(); ++t) {
    if (followed[t]) continue;
    for (int32_t row : found.tiles[t].rows) run.judged[row] = false;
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
    node.shadowedBy = i < run.shadowedBy.size() ? run.shadowedBy[i] : -1;
    node.judged = i >= run.judged.size() || run.judged[i];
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
          graph.edges.push_back(
              StoryEdge{static_cast<int32_t>(i), static_cast<int32_t>(j), f, pass == 1});
        }
      }
    }
  }
  graph.flagsNobodySets.assign(missing.begin(), missing.end());
  graph.endingReachable = run.ended;
  graph.complete = run.complete;
  return graph;
}
