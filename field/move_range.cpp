#include "field/move_range.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

bool InExtent(int x, int y, int rows, int width) {
  return y >= 0 && y < rows && x >= 0 && x < width;
}

// The path search meets a node's neighbours left, up, down, right (kNeighbourSteps in this
// order): among paths of equal cost, the one it returns depends on it.
constexpr int kPathOrder[4] = {1, 0, 3, 2};

}  // namespace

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
// that count are below kClosedCost, so 99 buckets hold every total. Tiles are expanded only
// while their cost fits the allowance (the start always, whatever the allowance); a tile just
// beyond keeps the cost of its cheapest entry from inside the range, and a total of 99 or more
// leaves a tile at kClosedCost, as if never visited.
std::vector<std::vector<int32_t>> MoveRangeCosts(const Mover& mover, int allowance,
                                                 const std::vector<Enemy>& enemies, TilePos hero,
                                                 const TileMap& map,
                                                 const std::vector<TerrainDef>& terrain) {
  const int rows = MapRows(map);
  const int width = MapWidth(map);
  std::vector<std::vector<int32_t>> cost(rows, std::vector<int32_t>(width, kClosedCost));
  if (!InExtent(mover.start.x, mover.start.y, rows, width)) return cost;
  const std::vector<std::vector<uint8_t>> blocked = BlockedTiles(mover, enemies, hero, map);

  std::vector<std::vector<TilePos>> buckets(kClosedCost);
  std::vector<std::vector<uint8_t>> done(rows, std::vector<uint8_t>(width, 0));
  cost[mover.start.y][mover.start.x] = 0;
  buckets[0].push_back(mover.start);
  const int lastExpanded = std::min(allowance, kClosedCost - 1);
  for (int d = 0; d < kClosedCost; ++d) {
    if (d > lastExpanded && d > 0) break;
    // Cost-0 terrain appends to the bucket being read, hence the index loop.
    for (size_t i = 0; i < buckets[d].size(); ++i) {
      const TilePos t = buckets[d][i];
      if (done[t.y][t.x] || cost[t.y][t.x] != d) continue;
      done[t.y][t.x] = 1;
      const bool isStart = t == mover.start;
      if (!isStart && d > allowance) continue;
      for (const TilePos& next : kNeighbourSteps) {
        const int nx = t.x + next.x;
        const int ny = t.y + next.y;
        if (!InExtent(nx, ny, rows, width) || blocked[ny][nx]) continue;
        const int32_t step = TerrainCost(map, terrain, nx, ny, mover.costColumn);
        if (step >= kClosedCost) continue;
        const int32_t total = d + step;
        if (total >= kClosedCost || total >= cost[ny][nx]) continue;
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

namespace {

// Which list a tile's node is in. Blocked: a tile no node may be appended on (the start's own
// node excepted).
enum NodeList : uint8_t { Unlisted = 0, Open = 1, Closed = 2, Blocked = 3 };

// The per-tile records of one path search: every tile has at most one node in the open and
// closed lists together.
struct PathSearch {
  int width = 0;
  std::vector<int32_t> stepCost;      // cost of entering the tile
  std::vector<int32_t> estimate;      // Manhattan distance to the goal
  std::vector<uint8_t> list;          // NodeList
  std::vector<int64_t> g;             // of the tile's node
  std::vector<int32_t> parent;        // tile index of the node's parent, -1 = the start's none
  std::vector<uint32_t> order;        // append number of the tile's open node
  std::vector<int32_t> appendedTile;  // append number -> tile
};

// Appends the node of `tile` to the back of the open list; `queue(f, appendNumber)` files it
// in the open list's order.
template <typename Queue>
void AppendNode(PathSearch& s, int32_t tile, int32_t from, int64_t cost, Queue& queue) {
  s.list[tile] = Open;
  s.g[tile] = cost;
  s.parent[tile] = from;
  s.order[tile] = static_cast<uint32_t>(s.appendedTile.size());
  s.appendedTile.push_back(tile);
  queue(cost + s.estimate[tile], s.order[tile]);
}

// Takes the node of tile `best` off the open list: each neighbour on the map in the order
// left, up, down, right is appended when unlisted, lowered in place when open and now cheaper
// (it keeps its append number and is filed once more under its new f), and appended again
// when closed and now cheaper (only where kReopens; the bucket search never meets that case).
// Blocked tiles are never touched.
template <bool kReopens, typename Queue>
void ExpandNode(PathSearch& s, int32_t best, Queue& queue) {
  const int rows = static_cast<int>(s.list.size() / s.width);
  const int bx = best % s.width;
  const int by = best / s.width;
  for (int k : kPathOrder) {
    const int nx = bx + kNeighbourSteps[k].x;
    const int ny = by + kNeighbourSteps[k].y;
    if (!InExtent(nx, ny, rows, s.width)) continue;
    const int32_t n = ny * s.width + nx;
    const int64_t cost = s.g[best] + s.stepCost[n];
    if (s.list[n] == Open) {
      if (s.g[n] > cost) {
        s.g[n] = cost;
        s.parent[n] = best;
        queue(cost + s.estimate[n], s.order[n]);
      }
    } else if (s.list[n] == Closed) {
      if (kReopens && s.g[n] > cost) AppendNode(s, n, best, cost, queue);
    } else if (s.list[n] == Unlisted) {
      AppendNode(s, n, best, cost, queue);
    }
  }
  s.list[best] = Closed;
}

// The open list as a binary heap of keys (f << 32 | append number): one comparison orders by
// f, then by list position. Key is 64 bits wide when every f fits in 32 bits, else 128.
template <typename Key>
bool SearchOpenList(PathSearch& s, int32_t startTile, int32_t goalTile) {
  auto keyOf = [](int64_t f, uint32_t appendNumber) {
    return (static_cast<Key>(f) << 32) | appendNumber;
  };
  std::vector<Key> heap;
  heap.reserve(s.list.size());
  const std::greater<Key> later;
  auto queue = [&](int64_t f, uint32_t appendNumber) {
    heap.push_back(keyOf(f, appendNumber));
    std::push_heap(heap.begin(), heap.end(), later);
  };

  AppendNode(s, startTile, -1, 0, queue);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Key top = heap.back();
    heap.pop_back();
    const uint32_t appendNumber = static_cast<uint32_t>(top);
    const int32_t best = s.appendedTile[appendNumber];
    // Skip entries left behind by an in-place update or a later re-opening.
    if (s.list[best] != Open || s.order[best] != appendNumber ||
        keyOf(s.g[best] + s.estimate[best], appendNumber) != top) {
      continue;
    }
    if (best == goalTile) return true;
    ExpandNode<true>(s, best, queue);
  }
  return false;
}

// The same search when every step costs at least 1 and at most kMaxBucketStep: the estimate
// is then consistent, so f never falls from one taken node to the next, no closed node is ever
// re-opened, and every f pushed lies within [current f, current f + largest step + 1]. The open
// list becomes a ring of buckets by f. A bucket holds the append numbers of its nodes: fresh
// appends arrive in rising order and queue at the back; a node lowered in place keeps its older
// number and waits in a small heap beside the queue. The smaller of the two fronts is the node
// nearest the front of the list.
constexpr int32_t kMaxBucketStep = 4096;

bool SearchBuckets(PathSearch& s, int32_t startTile, int32_t goalTile, int32_t largestStep) {
  struct Bucket {
    std::vector<uint32_t> queue;  // rising append numbers
    size_t head = 0;
    std::vector<uint32_t> late;  // min-heap of append numbers of nodes lowered in place
  };
  const int64_t ringSize = int64_t{largestStep} + 2;
  std::vector<Bucket> ring(static_cast<size_t>(ringSize));
  const std::greater<uint32_t> later;
  size_t live = 0;  // entries in the ring
  auto bucketOf = [&](int64_t f) -> Bucket& { return ring[static_cast<size_t>(f % ringSize)]; };
  auto enqueue = [&](int64_t f, uint32_t appendNumber) {
    Bucket& bucket = bucketOf(f);
    if (bucket.head == bucket.queue.size() || appendNumber > bucket.queue.back()) {
      bucket.queue.push_back(appendNumber);
    } else {
      bucket.late.push_back(appendNumber);
      std::push_heap(bucket.late.begin(), bucket.late.end(), later);
    }
    ++live;
  };

  AppendNode(s, startTile, -1, 0, enqueue);
  int64_t f = s.estimate[startTile];
  while (live > 0) {
    Bucket& bucket = bucketOf(f);
    const bool queued = bucket.head < bucket.queue.size();
    if (!queued && bucket.late.empty()) {
      bucket.queue.clear();
      bucket.head = 0;
      ++f;
      continue;
    }
    uint32_t appendNumber = 0;
    if (queued && (bucket.late.empty() || bucket.queue[bucket.head] < bucket.late.front())) {
      appendNumber = bucket.queue[bucket.head++];
    } else {
      std::pop_heap(bucket.late.begin(), bucket.late.end(), later);
      appendNumber = bucket.late.back();
      bucket.late.pop_back();
    }
    --live;
    const int32_t best = s.appendedTile[appendNumber];
    if (s.list[best] != Open || s.g[best] + s.estimate[best] != f) continue;  // stale
    if (best == goalTile) return true;
    ExpandNode<false>(s, best, enqueue);
  }
  return false;
}

}  // namespace

// A* with the Manhattan estimate over two lists, open and closed, where the node taken next is
// the open one with the smallest f, ties going to the node nearest the front of the open list.
// A node keeps its list position when its g is lowered in place and goes to the back when it is
// appended (first found, or re-opened from the closed list), so its position is the order of
// that append. Every tile has at most one node in the two lists together, so the lists become
// per-tile records and the open list a heap keyed by (f, append number): the same nodes are
// taken in the same order as a front-to-back scan would take them.
std::vector<TilePos> FindPath(const Mover& mover, TilePos goal, const std::vector<Enemy>& enemies,
                              TilePos hero, const TileMap& map,
                              const std::vector<TerrainDef>& terrain) {
  const TilePos start = mover.start;
  const std::vector<TilePos> noMove{start};
  const int rows = MapRows(map);
  const int width = MapWidth(map);
  if (TerrainCost(map, terrain, goal.x, goal.y, mover.costColumn) == kClosedCost) return noMove;
  for (const Enemy& enemy : enemies) {
    if (enemy.x == goal.x && enemy.y == goal.y) return noMove;
  }
  if (!InExtent(start.x, start.y, rows, width) || !InExtent(goal.x, goal.y, rows, width)) {
    return noMove;
  }
  const std::vector<std::vector<uint8_t>> blocked = BlockedTiles(mover, enemies, hero, map);

  const size_t tiles = static_cast<size_t>(rows) * static_cast<size_t>(width);
  PathSearch s;
  s.width = width;
  s.stepCost.resize(tiles);
  s.estimate.resize(tiles);
  s.list.assign(tiles, Unlisted);
  s.g.assign(tiles, 0);
  s.parent.assign(tiles, -1);
  s.order.assign(tiles, 0);
  s.appendedTile.reserve(tiles);
  int64_t costBound = int64_t{rows} + width;  // above every f the search can meet
  int32_t smallestStep = kClosedCost;
  int32_t largestStep = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t t = static_cast<size_t>(y) * width + x;
      s.stepCost[t] = TerrainCost(map, terrain, x, y, mover.costColumn);
      s.estimate[t] = std::abs(x - goal.x) + std::abs(y - goal.y);
      if (blocked[y][x]) s.list[t] = Blocked;
      costBound += s.stepCost[t];
      smallestStep = std::min(smallestStep, s.stepCost[t]);
      largestStep = std::max(largestStep, s.stepCost[t]);
    }
  }
  const int32_t startTile = start.y * width + start.x;
  const int32_t goalTile = goal.y * width + goal.x;
  bool found = false;
  if (smallestStep >= 1 && largestStep <= kMaxBucketStep) {
    found = SearchBuckets(s, startTile, goalTile, largestStep);
  } else if (costBound < (int64_t{1} << 32)) {
    found = SearchOpenList<uint64_t>(s, startTile, goalTile);
  } else {
    found = SearchOpenList<unsigned __int128>(s, startTile, goalTile);
  }
  if (!found) return noMove;

  std::vector<TilePos> path{goal};
  int32_t current = goalTile;
  while (current != startTile) {
    current = s.parent[current];
    // Parent links always lead back to the start; the bound only guards against a broken chain.
    if (current < 0 || path.size() > tiles) return noMove;
    path.push_back({current % width, current / width});
  }
  return path;
}
