// Movement range and path search at scale, against the literal versions kept in the tests:
// square maps of 64, 256 and 1024 tiles a side, generated from a fixed seed (terrain costs 1..4
// for both movers, one tile in twenty closed with cost 99), the mover in the middle.
//
//   range   MoveRange with allowance 99 from the middle.
//   ringed  FindPath to a goal near the far corner whose four neighbours cost 99: the search
//           passes the ring only at the price of 99, so it first spreads over most of the map.
//   walled  FindPath to a goal whose four neighbours hold enemies: the hero cannot get there,
//           and the search only fails after it has closed every tile it can reach.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "field/move_range.h"
#include "support/move_range_reference.h"

namespace {

struct GeneratedWorld {
  std::vector<TerrainDef> terrain;
  TileMap map;
  TilePos start;
  TilePos goal;
  std::vector<Enemy> walls;  // enemies on the goal's four neighbours
};

GeneratedWorld Generate(int side) {
  GeneratedWorld world;
  for (int32_t cost : {1, 2, 3, 4, kClosedCost}) {
    TerrainDef row;
    row.moveCost = {cost, cost};
    world.terrain.push_back(row);
  }
  std::mt19937 random(static_cast<uint32_t>(side));
  std::uniform_int_distribution<int> pick(0, 79);
  world.map.assign(static_cast<size_t>(side), std::vector<Tile>(static_cast<size_t>(side)));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int roll = pick(random);
      world.map[y][x] = Tile{x, y, roll < 4 ? 4 : roll % 4, -1};
    }
  }
  world.start = TilePos{side / 2, side / 2};
  world.map[world.start.y][world.start.x].terrain = 0;
  world.goal = TilePos{side - 3, side - 3};
  world.map[world.goal.y][world.goal.x].terrain = 0;
  const TilePos ring[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const TilePos& d : ring) {
    const int x = world.goal.x + d.x;
    const int y = world.goal.y + d.y;
    world.map[y][x].terrain = 4;
    Enemy wall;
    wall.x = x;
    wall.y = y;
    world.walls.push_back(wall);
  }
  return world;
}

enum class Case { Range, Ringed, Walled };

// The case run once by the game's version or by the literal one; returns a checksum of the
// result so both can be compared and nothing is optimised away.
int64_t RunCase(const GeneratedWorld& w, Case which, bool reference) {
  const Mover hero{w.start, 0, true};
  const std::vector<Enemy> none;
  switch (which) {
    case Case::Range: {
      const ReachGrid reach =
          reference ? ReferenceMoveRange(hero, kClosedCost, none, w.start, w.map, w.terrain)
                    : MoveRange(hero, kClosedCost, none, w.start, w.map, w.terrain);
      int64_t sum = 0;
      for (const auto& row : reach)
        for (uint8_t cell : row) sum += cell;
      return sum;
    }
    case Case::Ringed:
    case Case::Walled: {
      const std::vector<Enemy>& enemies = which == Case::Walled ? w.walls : none;
      const std::vector<TilePos> path =
          reference ? ReferenceFindPath(hero, w.goal, enemies, w.start, w.map, w.terrain)
                    : FindPath(hero, w.goal, enemies, w.start, w.map, w.terrain);
      int64_t sum = static_cast<int64_t>(path.size());
      for (const TilePos& p : path) sum = sum * 31 + p.x * 1024 + p.y;
      return sum;
    }
  }
  return 0;
}

void BM_Movement(benchmark::State& state, Case which, bool reference) {
  const int side = static_cast<int>(state.range(0));
  const GeneratedWorld world = Generate(side);
  int64_t result = 0;
  for (auto _ : state) {
    result = RunCase(world, which, reference);
    benchmark::DoNotOptimize(result);
  }
  // The two versions must agree, or the comparison means nothing.
  if (reference && result != RunCase(world, which, false)) {
    state.SkipWithError("the game's version and the literal one disagree");
  }
  state.counters["tiles"] = static_cast<double>(side) * side;
}

// Registered under names spelt out as strings: bench/report_table.py finds each figure by its
// name, and a name stringified from macro arguments would follow the formatter's spacing.
[[maybe_unused]] const bool kMovementRegistered = [] {
  struct Size {
    int side;
    int iterations;  // 0: as many as the library chooses
  };
  const std::vector<Size> kEverySize = {{64, 0}, {256, 0}, {1024, 0}};
  // The literal search scans both lists for every neighbour: quadratic in the tiles it closes.
  // At 256 a side one run takes seconds; at 1024 it would take hours, so it stops at 256.
  const std::vector<Size> kQuadratic = {{64, 3}, {256, 1}};
  struct Run {
    const char* name;
    Case which;
    bool reference;
    std::vector<Size> sizes;
  };
  const Run runs[] = {
      {"BM_Movement/range/game", Case::Range, false, kEverySize},
      {"BM_Movement/range/reference", Case::Range, true, kEverySize},
      {"BM_Movement/ringed/game", Case::Ringed, false, kEverySize},
      {"BM_Movement/walled/game", Case::Walled, false, kEverySize},
      {"BM_Movement/ringed/reference", Case::Ringed, true, kQuadratic},
      {"BM_Movement/walled/reference", Case::Walled, true, kQuadratic},
  };
  for (const Run& run : runs) {
    for (const Size& size : run.sizes) {
      benchmark::internal::Benchmark* b =
          benchmark::RegisterBenchmark(run.name, BM_Movement, run.which, run.reference)
              ->Arg(size.side)
              ->Unit(benchmark::kMicrosecond);
      if (size.iterations > 0) b->Iterations(size.iterations);
    }
  }
  return true;
}();

}  // namespace
