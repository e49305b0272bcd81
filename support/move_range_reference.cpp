/*
 * Computes, slowly and by the plain rules, the price of reaching each tile and the tile path a
 * mover would take. ReferenceMoveRangeCosts fills a rows × width price grid by recursive
 * relaxation from the mover's start, using StepCost, with the opponents' tiles blocked.
 * ReferenceMoveRange turns that grid into a reach grid. ReferenceFindPath runs an A* search over
 * two linearly scanned node lists with the same StepCost and blocking, and returns the path from
 * the goal back to the start. When they fail, they return an all-kNever grid or a path holding
 * only the start.
 */
#include "support/move_range_reference.h"

#include <cstdlib>

namespace {

constexpr int32_t kNever = 99;  // the price of a tile no mover may enter; unvisited in a range

int Rows(const TileMap& map) { return static_cast<int>(map.size()); }
// Every grid is as wide as row 0; a shorter row ends early, and its missing tiles cost kNever.
int Width(const TileMap& map) { return map.empty() ? 0 : static_cast<int>(map[0].size()); }

// The price of entering (x, y) for cost column 0 (the hero) or 1 (a chasing enemy): that
// column of the tile's terrain row, a negative entry counting as 0. Off the map, on a terrain
// number without a row, or for any other column: kNever.
int32_t StepCost(const TileMap& map, const std::vector<TerrainDef>& terrain, int x, int y,
                 int column) {
  if (y < 0 || y >= Rows(map) || x < 0 || x >= static_cast<int>(map[y].size())) return kNever;
  if (column != 0 && column != 1) return kNever;
  const int32_t row = map[y][x].terrain;
  if (row < 0 || row >= static_cast<int32_t>(terrain.size())) return kNever;
  const int32_t cost = terrain[row].moveCost[column];
  // For a terrain row with moveCost {3, -2}, the hero pays 3 and a chaser pays 0.
  return cost < 0 ? 0 : cost;
}

// State of one range computation. cost holds the cheapest price found so far for each tile, with
// kNever meaning none yet; blocked marks tiles the mover may not enter at all.
struct RangeWork {
  const TileMap& map;
  const std::vector<TerrainDef>& terrain;
  int allowance;
  int column;
  int rows;
  int width;
  std::vector<std::vector<int32_t>> cost;
  std::vector<std::vector<uint8_t>> blocked;
};

void Visit(RangeWork& work, int tx, int ty, int fx, int fy);

// Visits the neighbours of (x, y) in the order up, left, right, down.
void GoOn(RangeWork& work, int x, int y) {
  const int dx[4] = {0, -1, 1, 0};
  const int dy[4] = {-1, 0, 0, 1};
  for (int k = 0; k < 4; ++k) {
    const int nx = x + dx[k];
    const int ny = y + dy[k];
    if (ny >= 0 && ny < work.rows && nx >= 0 && nx < work.width) Visit(work, nx, ny, x, y);
  }
}

void Visit(RangeWork& work, int tx, int ty, int fx, int fy) {
  // The target's step cost is added to the price of the tile it is entered from, so a kNever step
  // makes fresh at least 99.
  const int32_t fresh = work.cost[fy][fx] + StepCost(work.map, work.terrain, tx, ty, work.column);
  int32_t& cost = work.cost[ty][tx];
  // First arrival. A blocked tile stays kNever for good. A price of 99 or more is stored as
  // kNever, so the tile still counts as unvisited and a cheaper route may claim it later. A price
  // over the allowance is recorded but not spread. With allowance 3 and steps of 1, prices 1, 2
  // and 3 spread, while a tile at 4 is recorded and stops.
  if (cost == kNever) {
    if (work.blocked[ty][tx]) return;
    cost = fresh;
    if (fresh >= kNever) {
      cost = kNever;
      return;
    }
    if (fresh > work.allowance) return;
    GoOn(work, tx, ty);
  } else {
    if (cost <= fresh) return;
    cost = fresh;
    GoOn(work, tx, ty);
  }
}

struct PathNode {
  TilePos parent;
  TilePos tile;
  int64_t g;
};

// Linear search by tile. A tile is in at most one list and at most once, because a listed tile is
// updated in place or moved rather than added again.
int Find(const std::vector<PathNode>& list, TilePos tile) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].tile == tile) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::vector<std::vector<int32_t>> ReferenceMoveRangeCosts(const Mover& mover, int allowance,
                                                          const std::vector<Enemy>& enemies,
                                                          TilePos hero, const TileMap& map,
                                                          const std::vector<TerrainDef>& terrain) {
  const int rows = Rows(map);
  const int width = Width(map);
  RangeWork work{map,
                 terrain,
                 allowance,
                 mover.costColumn,
                 rows,
                 width,
                 std::vector<std::vector<int32_t>>(rows, std::vector<int32_t>(width, kNever)),
                 std::vector<std::vector<uint8_t>>(rows, std::vector<uint8_t>(width, 0))};
  // Positions outside the grid are ignored, so a mover standing off the map blocks nothing.
  auto block = [&](int x, int y) {
    if (y >= 0 && y < rows && x >= 0 && x < width) work.blocked[y][x] = 1;
  };
  // The hero is stopped by every enemy, and any other mover only by the hero, so enemies may pass
  // through one another.
  if (mover.isHero) {
    for (const Enemy& enemy : enemies) block(enemy.x, enemy.y);
  } else {
    block(hero.x, hero.y);
  }
  const TilePos s = mover.start;
  // A start outside the grid leaves every price at kNever. Otherwise the start is priced 0, even
  // if it is marked blocked.
  if (s.y < 0 || s.y >= rows || s.x < 0 || s.x >= width) return work.cost;
  work.cost[s.y][s.x] = 0;
  GoOn(work, s.x, s.y);
  return work.cost;
}

ReachGrid ReferenceMoveRange(const Mover& mover, int allowance, const std::vector<Enemy>& enemies,
                             TilePos hero, const TileMap& map,
                             const std::vector<TerrainDef>& terrain) {
  const auto cost = ReferenceMoveRangeCosts(mover, allowance, enemies, hero, map, terrain);
  ReachGrid reach(cost.size());
  for (size_t y = 0; y < cost.size(); ++y) {
    // A tile counts as reached when its price is within the allowance; a price recorded above it,
    // where a spread stopped, reads as 0.
    for (int32_t c : cost[y]) reach[y].push_back(c <= allowance ? 1 : 0);
  }
  return reach;
}

std::vector<TilePos> ReferenceFindPath(const Mover& mover, TilePos goal,
                                       const std::vector<Enemy>& enemies, TilePos hero,
                                       const TileMap& map, const std::vector<TerrainDef>& terrain) {
  const TilePos start = mover.start;
  const int rows = Rows(map);
  const int width = Width(map);
  auto inside = [&](TilePos t) { return t.y >= 0 && t.y < rows && t.x >= 0 && t.x < width; };
  auto blocked = [&](TilePos t) {
    if (!mover.isHero) return t == hero;
    for (const Enemy& enemy : enemies) {
      if (enemy.x == t.x && enemy.y == t.y) return true;
    }
    return false;
  };
  // Each early exit answers with the lone start: a goal priced kNever (off the map, a terrain
  // number without a row, or a bad column), a goal on any enemy's tile whatever the mover, or a
  // start or goal outside the grid.
  if (StepCost(map, terrain, goal.x, goal.y, mover.costColumn) == kNever) return {start};
  for (const Enemy& enemy : enemies) {
    if (enemy.x == goal.x && enemy.y == goal.y) return {start};
  }
  if (!inside(start) || !inside(goal)) return {start};

  // The start node has no parent, and (-1, -1) is never inside the grid.
  std::vector<PathNode> openList{{{-1, -1}, start, 0}};
  std::vector<PathNode> closedList;
  for (;;) {
    if (openList.empty()) return {start};
    size_t bestAt = 0;
    // f adds the Manhattan distance to the goal. Among equal f values the node earliest in the
    // open list wins, since only a strictly smaller f replaces bestAt.
    auto f = [&](const PathNode& node) {
      return node.g + std::abs(node.tile.x - goal.x) + std::abs(node.tile.y - goal.y);
    };
    for (size_t i = 1; i < openList.size(); ++i) {
      if (f(openList[i]) < f(openList[bestAt])) bestAt = i;
    }
    const PathNode best = openList[bestAt];
    // The search ends when the goal is the best open node, not when it is first added.
    if (best.tile == goal) break;
    const TilePos neighbours[4] = {{best.tile.x - 1, best.tile.y},
                                   {best.tile.x, best.tile.y - 1},
                                   {best.tile.x, best.tile.y + 1},
                                   {best.tile.x + 1, best.tile.y}};
    // Neighbours are tried left, up, down, right, unlike GoOn. A kNever tile is not skipped here:
    // it is entered at a cost of 99.
    for (const TilePos n : neighbours) {
      if (!inside(n)) continue;
      const int64_t g = best.g + StepCost(map, terrain, n.x, n.y, mover.costColumn);
      const int inOpen = Find(openList, n);
      // The closed list is searched only when the tile is not open, since no tile is in both.
      const int inClosed = inOpen < 0 ? Find(closedList, n) : -1;
      if (inOpen >= 0) {
        if (openList[inOpen].g > g) openList[inOpen] = {best.tile, n, g};
      } else if (inClosed >= 0) {
        if (closedList[inClosed].g > g) {
          closedList.erase(closedList.begin() + inClosed);
          openList.push_back({best.tile, n, g});
        }
      } else if (!blocked(n)) {
        openList.push_back({best.tile, n, g});
      }
    }
    // best is found again by its tile and removed from the open list, then kept in the closed list
    // for the walk back.
    const int at = Find(openList, best.tile);
    openList.erase(openList.begin() + at);
    closedList.push_back(best);
  }

  // The goal's node is still in the open list. A parent is looked up in the closed list; a
  // parent that was re-opened and not taken again since sits in the open list instead.
  const int goalAt = Find(openList, goal);
  std::vector<TilePos> path{goal};
  if (goal == start) return path;
  // Parents are followed from the goal back to the start, so the path comes out goal first and
  // start last. On a one-row map with equal costs, start (0, 0) and goal (2, 0) give (2, 0), (1,
  // 0), (0, 0).
  PathNode node = openList[goalAt];
  while (!(node.tile == start)) {
    int at = Find(closedList, node.parent);
    if (at >= 0) {
      node = closedList[at];
    } else {
      at = Find(openList, node.parent);
      if (at < 0) return {start};
      node = openList[at];
    }
    path.push_back(node.tile);
    // More steps than listed nodes plus one means the parent links form a loop, and the search
    // gives up with the lone start.
    if (path.size() > openList.size() + closedList.size() + 1) return {start};
  }
  return path;
}
