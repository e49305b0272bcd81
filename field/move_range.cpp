#include "field/move_range.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

#include "app/colors.h"
#include "app/platform.h"

namespace {

constexpr int kViewColumns = 20;  // tiles
constexpr int kViewRows = 15;     // tiles
constexpr int kTilePixels = 32;
constexpr int kRangeBlend = 100;  // alpha of the blue overlay

bool InExtent(int x, int y, int rows, int width) {
  return y >= 0 && y < rows && x >= 0 && x < width;
}

// Neighbour offsets of the range computation: up, left, right, down.
constexpr int kRangeDx[4] = {0, -1, 1, 0};
constexpr int kRangeDy[4] = {-1, 0, 0, 1};
// Neighbour offsets of the path search: left, up, down, right.
constexpr int kPathDx[4] = {-1, 0, 0, 1};
constexpr int kPathDy[4] = {0, -1, 1, 0};

}  // namespace

int32_t TerrainCost(const TileMap& map, const std::vector<TerrainDef>& terrain, int x, int y,
                    int column) {
  if (!OnMap(map, x, y) || column < 0 || column > 1) return kImpassable;
  int32_t id = map[y][x].terrain;
  if (id < 0 || static_cast<size_t>(id) >= terrain.size()) return kImpassable;
  return std::max<int32_t>(0, terrain[id].moveCost[column]);
}

std::vector<std::vector<uint8_t>> BlockedTiles(const Mover& mover,
                                               const std::vector<Enemy>& enemies, TilePos hero,
                                               const TileMap& map) {
  const int rows = MapRows(map);
  const int width = MapWidth(map);
  std::vector<std::vector<uint8_t>> blocked(rows, std::vector<uint8_t>(width, 0));
  auto block = [&](int x, int y) {
    if (InExtent(x, y, rows, width)) blocked[y][x] = 1;
  };
  if (mover.isHero) {
    for (const Enemy& enemy : enemies) block(enemy.x, enemy.y);
  } else {
    block(hero.x, hero.y);
  }
  return blocked;
}

// The cheapest cost of every tile within the allowance, by Dijkstra over a bucket queue: costs
// that count are below kImpassable, so 99 buckets hold every total. Tiles are expanded only
// while their cost fits the allowance (the start always, whatever the allowance); a tile just
// beyond keeps the cost of its cheapest entry from inside the range, and a total of 99 or more
// leaves a tile at kImpassable, as if never visited.
std::vector<std::vector<int32_t>> MoveRangeCosts(const Mover& mover, int allowance,
                                                 const std::vector<Enemy>& enemies,
                                                 TilePos hero, const TileMap& map,
                                                 const std::vector<TerrainDef>& terrain) {
  const int rows = MapRows(map);
  const int width = MapWidth(map);
  std::vector<std::vector<int32_t>> cost(rows, std::vector<int32_t>(width, kImpassable));
  if (!InExtent(mover.start.x, mover.start.y, rows, width)) return cost;
  const std::vector<std::vector<uint8_t>> blocked = BlockedTiles(mover, enemies, hero, map);

  std::vector<std::vector<TilePos>> buckets(kImpassable);
  std::vector<std::vector<uint8_t>> done(rows, std::vector<uint8_t>(width, 0));
  cost[mover.start.y][mover.start.x] = 0;
  buckets[0].push_back(mover.start);
  const int lastExpanded = std::min(allowance, kImpassable - 1);
  for (int d = 0; d < kImpassable; ++d) {
    if (d > lastExpanded && d > 0) break;
    // Cost-0 terrain appends to the bucket being read, hence the index loop.
    for (size_t i = 0; i < buckets[d].size(); ++i) {
      const TilePos t = buckets[d][i];
      if (done[t.y][t.x] || cost[t.y][t.x] != d) continue;
      done[t.y][t.x] = 1;
      const bool isStart = t == mover.start;
      if (!isStart && d > allowance) continue;
      for (int k = 0; k < 4; ++k) {
        const int nx = t.x + kRangeDx[k];
        const int ny = t.y + kRangeDy[k];
        if (!InExtent(nx, ny, rows, width) || blocked[ny][nx]) continue;
        const int32_t step = TerrainCost(map, terrain, nx, ny, mover.costColumn);
        if (step >= kImpassable) continue;
        const int32_t total = d + step;
        if (total >= kImpassable || total >= cost[ny][nx]) continue;
        cost[ny][nx] = total;
        buckets[total].push_back({nx, ny});
      }
    }
  }
  return cost;
}

ReachGrid MoveRange(const Mover& mover, int allowance, const std::vector<Enemy>& enemies,
                    TilePos hero, const TileMap& map, const std::vector<TerrainDef>& terrain) {
  const std::vector<std::vector<int32_t>> cost =
      MoveRangeCosts(mover, allowance, enemies, hero, map, terrain);
  ReachGrid reach(cost.size());
  for (size_t y = 0; y < cost.size(); ++y) {
    reach[y].resize(cost[y].size());
    for (size_t x = 0; x < cost[y].size(); ++x) reach[y][x] = cost[y][x] <= allowance ? 1 : 0;
  }
  return reach;
}

// A* with the Manhattan estimate over two lists, open and closed, where the node taken next is
// the open one with the smallest f, ties going to the node nearest the front of the open list.
// A node keeps its list position when its g is lowered in place and goes to the back when it is
// appended (first found, or re-opened from the closed list), so its position is the order of
// that append. Every tile has at most one node in the two lists together, so the lists become
// per-tile records and the open list a heap keyed by (f, append number): the same nodes are
// taken in the same order as a front-to-back scan would take them. Entries made stale by an
// in-place update are skipped when they surface.
std::vector<TilePos> FindPath(const Mover& mover, TilePos goal,
                              const std::vector<Enemy>& enemies, TilePos hero,
                              const TileMap& map, const std::vector<TerrainDef>& terrain) {
  const TilePos start = mover.start;
  const std::vector<TilePos> noMove{start};
  const int rows = MapRows(map);
  const int width = MapWidth(map);
  if (TerrainCost(map, terrain, goal.x, goal.y, mover.costColumn) == kImpassable) return noMove;
  for (const Enemy& enemy : enemies) {
    if (enemy.x == goal.x && enemy.y == goal.y) return noMove;
  }
  if (!InExtent(start.x, start.y, rows, width) || !InExtent(goal.x, goal.y, rows, width)) {
    return noMove;
  }
  const std::vector<std::vector<uint8_t>> blocked = BlockedTiles(mover, enemies, hero, map);

  enum : uint8_t { Unlisted = 0, Open = 1, Closed = 2 };
  const size_t tiles = static_cast<size_t>(rows) * static_cast<size_t>(width);
  std::vector<uint8_t> list(tiles, Unlisted);
  std::vector<int64_t> g(tiles, 0);
  std::vector<int32_t> parent(tiles, -1);  // tile index, -1 = the start's "no parent"
  std::vector<uint64_t> order(tiles, 0);   // append number of the tile's open node

  struct Entry {
    int64_t f;
    uint64_t order;
    int32_t tile;
    bool operator>(const Entry& other) const {
      return f != other.f ? f > other.f : order > other.order;
    }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  uint64_t appended = 0;
  auto index = [width](int x, int y) { return static_cast<int32_t>(y * width + x); };
  auto estimate = [&](int32_t tile) {
    return static_cast<int64_t>(std::abs(tile % width - goal.x) + std::abs(tile / width - goal.y));
  };
  auto append = [&](int32_t tile, int32_t from, int64_t cost) {
    list[tile] = Open;
    g[tile] = cost;
    parent[tile] = from;
    order[tile] = appended++;
    open.push({cost + estimate(tile), order[tile], tile});
  };

  const int32_t startTile = index(start.x, start.y);
  const int32_t goalTile = index(goal.x, goal.y);
  append(startTile, -1, 0);
  bool found = false;
  while (!open.empty()) {
    const Entry top = open.top();
    open.pop();
    const int32_t best = top.tile;
    if (list[best] != Open || order[best] != top.order || g[best] + estimate(best) != top.f) {
      continue;
    }
    if (best == goalTile) {
      found = true;
      break;
    }
    const int bx = best % width;
    const int by = best / width;
    for (int k = 0; k < 4; ++k) {
      const int nx = bx + kPathDx[k];
      const int ny = by + kPathDy[k];
      if (!InExtent(nx, ny, rows, width)) continue;
      const int32_t n = index(nx, ny);
      const int64_t cost = g[best] + TerrainCost(map, terrain, nx, ny, mover.costColumn);
      if (list[n] == Open) {
        if (g[n] > cost) {
          g[n] = cost;
          parent[n] = best;
          open.push({cost + estimate(n), order[n], n});
        }
      } else if (list[n] == Closed) {
        if (g[n] > cost) append(n, best, cost);
      } else if (!blocked[ny][nx]) {
        append(n, best, cost);
      }
    }
    list[best] = Closed;
  }
  if (!found) return noMove;

  std::vector<TilePos> path{goal};
  int32_t current = goalTile;
  while (current != startTile) {
    current = parent[current];
    // Parent links always lead back to the start; the bound only guards against a broken chain.
    if (current < 0 || path.size() > tiles) return noMove;
    path.push_back({current % width, current / width});
  }
  return path;
}

void DrawMoveRange(TilePos camera, const ReachGrid& reach, const TileMap& map) {
  SetBlendMode(BlendAlpha, kRangeBlend);
  const Color blue = MakeColor(0, 0, 255);
  for (int y = camera.y; y < camera.y + kViewRows; ++y) {
    for (int x = camera.x; x < camera.x + kViewColumns; ++x) {
      if (!OnMap(map, x, y)) continue;
      if (static_cast<size_t>(y) >= reach.size() || static_cast<size_t>(x) >= reach[y].size()) {
        continue;
      }
      if (reach[y][x] != 1) continue;
      const int px = kTilePixels * (x - camera.x);
      const int py = kTilePixels * (y - camera.y);
      DrawRect(px, py, px + kTilePixels, py + kTilePixels, blue, true);
    }
  }
  SetBlendMode(BlendOpaque, 255);
}
