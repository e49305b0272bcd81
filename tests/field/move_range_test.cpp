#include "field/move_range.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/host_offscreen.h"
#include "tests/field/field_fixture.h"
#include "tests/field/move_range_reference.h"

namespace {

// The reachable grid as strings: '#' reachable, '.' not.
std::vector<std::string> Picture(const ReachGrid& reach) {
  std::vector<std::string> rows;
  for (const auto& row : reach) {
    std::string line;
    for (uint8_t cell : row) line += cell ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

Mover HeroMover(const GameState& state) { return {{state.hero.x, state.hero.y}, 0, true}; }

TEST(MoveRange, PlainGroundGivesTheDiamondMinusEnemiesAndWhatTheyShadow) {
  World world = PlainWorld(9, 9);
  GameState state = FixtureState(world, 4, 4);
  // An enemy two tiles up: its tile goes, and the tile behind it (distance 4) could only be
  // reached round it, at cost 6.
  state.enemies.push_back(FixtureEnemy(world, 4, 2, 0));
  ReachGrid reach = MoveRange(HeroMover(state), 4, state.enemies, {4, 4}, world.tileMap,
                              world.terrain);
  std::vector<std::string> expected = {
      ".........",  //
      "...#.#...",  //
      "..##.##..",  //
      ".#######.",  //
      "#########",  //
      ".#######.",  //
      "..#####..",  //
      "...###...",  //
      "....#....",  //
  };
  EXPECT_EQ(Picture(reach), expected);
}

TEST(MoveRange, CostlyTileNeedsItsWholeCostAndStopsTheRangeThere) {
  World world = FixtureWorld({"..f.."});  // forest: 2 for the hero
  GameState state = FixtureState(world, 1, 0);
  struct Case {
    int allowance;
    std::string expected;
  } cases[] = {{1, "##..."}, {2, "###.."}, {3, "####."}};
  for (const Case& c : cases) {
    ReachGrid reach =
        MoveRange(HeroMover(state), c.allowance, {}, {1, 0}, world.tileMap, world.terrain);
    EXPECT_EQ(Picture(reach)[0], c.expected) << "allowance " << c.allowance;
  }
  const auto cost = MoveRangeCosts(HeroMover(state), 2, {}, {1, 0}, world.tileMap, world.terrain);
  EXPECT_EQ(cost[0][1], 0);
  EXPECT_EQ(cost[0][2], 2);
}

TEST(MoveRange, ClosedTerrainAndBlockersDependOnTheMover) {
  // Water closes the row for everyone; the mountain only for the hero.
  World world = FixtureWorld({"...m...", "~~~~~~~"});
  GameState state = FixtureState(world, 0, 0);
  std::vector<Enemy> enemies = {FixtureEnemy(world, 5, 0, 1), FixtureEnemy(world, 6, 0, 1)};
  ReachGrid hero = MoveRange(HeroMover(state), 10, enemies, {0, 0}, world.tileMap, world.terrain);
  EXPECT_EQ(Picture(hero), (std::vector<std::string>{"###....", "......."}));
  // The first enemy walks through the mountain and over its fellow, never onto the hero.
  Mover enemy{{5, 0}, 1, false};
  ReachGrid chase = MoveRange(enemy, 10, enemies, {0, 0}, world.tileMap, world.terrain);
  EXPECT_EQ(Picture(chase), (std::vector<std::string>{".######", "......."}));
}

TEST(MoveRange, AllowanceOf99CountsEveryTileAndTheSearchThenRefusesTheUnreachable) {
  World world = FixtureWorld({".....", ".....", "~...."});
  GameState state = FixtureState(world, 0, 1);
  // A wall of enemies cuts the map in two.
  for (int y = 0; y < 3; ++y) state.enemies.push_back(FixtureEnemy(world, 2, y, 0));
  const Mover hero = HeroMover(state);
  ReachGrid reach = MoveRange(hero, 99, state.enemies, {0, 1}, world.tileMap, world.terrain);
  for (const auto& row : reach) EXPECT_EQ(row, std::vector<uint8_t>(5, 1));
  const std::vector<TilePos> noMove{{0, 1}};
  EXPECT_EQ(FindPath(hero, {4, 1}, state.enemies, {0, 1}, world.tileMap, world.terrain), noMove);
  // A goal on closed terrain is refused at once, even next door.
  EXPECT_EQ(FindPath(hero, {0, 2}, state.enemies, {0, 1}, world.tileMap, world.terrain), noMove);
}

TEST(FindPath, ClosedTerrainOnTheWayOnlyCosts99) {
  // Without a way round, the search walks through water rather than fail.
  World world = FixtureWorld({".~."});
  Mover hero{{0, 0}, 0, true};
  EXPECT_EQ(FindPath(hero, {2, 0}, {}, {0, 0}, world.tileMap, world.terrain),
            (std::vector<TilePos>{{2, 0}, {1, 0}, {0, 0}}));
}

TEST(FindPath, GoalFirstStartLastAndOneTileForNoMove) {
  World world = PlainWorld(5, 3);
  GameState state = FixtureState(world, 0, 0);
  std::vector<Enemy> enemies = {FixtureEnemy(world, 4, 0, 0)};
  // Equal routes: the left/up/down/right order with front-of-list ties walks down first.
  EXPECT_EQ(FindPath(HeroMover(state), {2, 1}, enemies, {0, 0}, world.tileMap, world.terrain),
            (std::vector<TilePos>{{2, 1}, {1, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(FindPath(HeroMover(state), {0, 0}, enemies, {0, 0}, world.tileMap, world.terrain),
            (std::vector<TilePos>{{0, 0}}));
  // A goal held by an enemy is refused, for an enemy mover as well.
  EXPECT_EQ(FindPath(HeroMover(state), {4, 0}, enemies, {0, 0}, world.tileMap, world.terrain),
            (std::vector<TilePos>{{0, 0}}));
  Mover chaser{{4, 2}, 1, false};
  EXPECT_EQ(FindPath(chaser, {4, 0}, enemies, {0, 0}, world.tileMap, world.terrain),
            (std::vector<TilePos>{{4, 2}}));
}

TEST(FindPath, TakesTheCheaperDetourAroundCostlyGround) {
  World world = FixtureWorld({"....", ".hh.", "...."});
  Mover hero{{0, 1}, 0, true};
  EXPECT_EQ(FindPath(hero, {3, 1}, {}, {0, 1}, world.tileMap, world.terrain),
            (std::vector<TilePos>{{3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}));
}

TEST(DrawMoveRange, BoxesOnlyTheReachableTilesInViewAndOnTheMap) {
  World world = PlainWorld(3, 2);
  ReachGrid reach = {{1, 0, 1}, {0, 1, 0}};
  OffscreenReset();
  ClearBackBuffer();
  DrawMoveRange({-2, -1}, reach, world.tileMap);
  std::vector<std::array<int, 4>> boxes;
  for (const DrawRecord& r : OffscreenFrameRecords()) {
    ASSERT_EQ(r.kind, DrawRecord::Rect);
    EXPECT_TRUE(r.filled);
    EXPECT_EQ(r.color, MakeColor(0, 0, 255));
    EXPECT_EQ(r.blendMode, BlendAlpha);
    EXPECT_EQ(r.blendAmount, 100);
    boxes.push_back({r.x1, r.y1, r.x2, r.y2});
  }
  // Camera (-2, -1): map tile (x, y) sits at view column x + 2, row y + 1.
  EXPECT_EQ(boxes, (std::vector<std::array<int, 4>>{
                       {64, 32, 96, 64}, {128, 32, 160, 64}, {96, 64, 128, 96}}));
}

// The game's range and search against the step-by-step versions on many seeded small maps.
TEST(MoveRangeOracle, SameReachableGridsAndPathsAsTheLiteralAlgorithms) {
  std::mt19937 random(20240611);
  auto upTo = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); };
  // Rounds of four kinds, so that every way of searching is met: costs of 1 and more, costs
  // with free steps (the estimate then overshoots and closed nodes re-open), costs so large
  // that route totals pass 2^32, and small costs only (many routes of equal cost: the tie rules
  // decide).
  auto someCost = [&](int kind) -> int32_t {
    if (kind == 3) return 1 + upTo(2);
    const int pick = upTo(99);
    if (pick < 40) return 1;
    if (pick < 60) return 2 + upTo(3);
    if (pick < 72) return 6 + upTo(92);
    if (pick < 84) return 99;
    if (pick < 92) return kind == 1 ? 0 : 1;
    return kind == 2 ? (1 << 30) + upTo(1000) : 150;
  };
  int pathsCompared = 0;
  for (int round = 0; round < 8000; ++round) {
    World world;
    const int terrains = 1 + upTo(5);
    const int kind = round % 4;
    for (int t = 0; t < terrains; ++t) {
      world.terrain.push_back({-1, {someCost(kind), someCost(kind)}});
    }
    const int width = 1 + upTo(19);
    const int height = 1 + upTo(19);
    for (int y = 0; y < height; ++y) {
      std::vector<Tile> row;
      for (int x = 0; x < width; ++x) row.push_back({x, y, upTo(terrains - 1), -1});
      world.tileMap.push_back(row);
    }
    const TilePos hero{upTo(width - 1), upTo(height - 1)};
    std::vector<Enemy> enemies;
    for (int n = upTo(5); n > 0; --n) enemies.push_back({upTo(width - 1), upTo(height - 1), 0, {}});
    Mover mover{hero, 0, true};
    if (!enemies.empty() && upTo(1) == 1) {
      const Enemy& self = enemies[upTo(static_cast<int>(enemies.size()) - 1)];
      mover = {{self.x, self.y}, 1, false};
    }
    const int allowance = upTo(9) == 0 ? 99 : upTo(24);
    SCOPED_TRACE("round " + std::to_string(round));

    const ReachGrid reach = MoveRange(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    ASSERT_EQ(reach, ReferenceMoveRange(mover, allowance, enemies, hero, world.tileMap,
                                        world.terrain));
    const auto cost = MoveRangeCosts(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    const auto literal =
        ReferenceMoveRangeCosts(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (literal[y][x] <= allowance) {
          ASSERT_EQ(cost[y][x], literal[y][x]) << x << "," << y;
        }
      }
    }

    // One goal anywhere, one among the reachable tiles.
    std::vector<TilePos> reachable;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (reach[y][x]) reachable.push_back({x, y});
      }
    }
    std::vector<TilePos> goals = {{upTo(width - 1), upTo(height - 1)}};
    if (!reachable.empty()) goals.push_back(reachable[upTo(static_cast<int>(reachable.size()) - 1)]);
    for (TilePos goal : goals) {
      const auto path = FindPath(mover, goal, enemies, hero, world.tileMap, world.terrain);
      ASSERT_EQ(path, ReferenceFindPath(mover, goal, enemies, hero, world.tileMap, world.terrain))
          << "goal " << goal.x << "," << goal.y;
      if (path.size() > 1) ++pathsCompared;
    }
  }
  // The random worlds must exercise real routes, not only refusals.
  EXPECT_GT(pathsCompared, 4000);
}

}  // namespace
