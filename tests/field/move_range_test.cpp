#include "field/move_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/host_offscreen.h"
#include "support/move_range_reference.h"
#include "tests/field/field_fixture.h"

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
  ReachGrid reach =
      MoveRange(HeroMover(state), 4, state.enemies, {4, 4}, world.tileMap, world.terrain);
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

std::string Describe(const std::vector<TilePos>& path) {
  std::string text;
  for (TilePos t : path) text += "(" + std::to_string(t.x) + "," + std::to_string(t.y) + ")";
  return text;
}

// The game's range and search against the step-by-step versions on many seeded maps: every
// tile of each range is compared, and every tile the range holds is a goal of the search (a
// tie rule gone wrong shows on few goals of a map, so every one of them is asked), with a few
// goals beyond it. Differences are counted over the whole run and the first one is shown.
TEST(MoveRangeOracle, SameReachableGridsAndPathsAsTheLiteralAlgorithms) {
  std::mt19937 random(20240611);
  auto upTo = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); };
  // Rounds of five kinds, so that every way of searching is met: costs of 1 and more, costs
  // with free steps (negative entries count as free; the estimate then overshoots and closed
  // nodes re-open), costs so large that route totals pass 2^32, small costs only (many routes
  // of equal cost: the tie rules decide), and small costs with free steps (ties among
  // re-opened nodes), the last kind twice as often.
  auto someCost = [&](int kind) -> int32_t {
    if (kind == 3) return 1 + upTo(2);
    if (kind == 4) return upTo(3) == 0 ? -upTo(1) : upTo(2);
    const int pick = upTo(99);
    if (pick < 40) return 1;
    if (pick < 60) return 2 + upTo(3);
    if (pick < 72) return 6 + upTo(92);
    if (pick < 84) return 99;
    if (pick < 92) return kind == 1 ? -upTo(2) : 1;
    return kind == 2 ? (1 << 30) + upTo(1000) : 150;
  };
  int rangesDiffering = 0, pathsCompared = 0, pathsDiffering = 0, moves = 0;
  std::string firstRangeDifference, firstPathDifference;
  const int rounds = 2000;
  for (int round = 0; round < rounds; ++round) {
    World world;
    const int terrains = 1 + upTo(5);
    const int kind = std::min(round % 6, 4);
    for (int t = 0; t < terrains; ++t) {
      world.terrain.push_back({-1, {someCost(kind), someCost(kind)}});
    }
    // Mostly maps up to 16 x 16, one round in sixteen up to 32 x 32 (the literal search grows
    // with the cube of the tiles when every tile is a goal); one map in ten has rows of other
    // lengths than row 0, whose width is the map's.
    const int side = round % 16 == 15 ? 31 : 15;
    const int width = 1 + upTo(side);
    const int height = 1 + upTo(side);
    const bool ragged = upTo(9) == 0;
    for (int y = 0; y < height; ++y) {
      const int length = ragged && y > 0 ? std::max(1, width - 2 + upTo(4)) : width;
      std::vector<Tile> row;
      for (int x = 0; x < length; ++x) row.push_back({x, y, upTo(terrains - 1), -1});
      world.tileMap.push_back(row);
    }
    const TilePos hero{upTo(width - 1), upTo(height - 1)};
    std::vector<Enemy> enemies;
    for (int n = upTo(6); n > 0; --n) enemies.push_back({upTo(width - 1), upTo(height - 1), 0, {}});
    Mover mover{hero, 0, true};
    if (!enemies.empty() && upTo(1) == 1) {
      const Enemy& self = enemies[upTo(static_cast<int>(enemies.size()) - 1)];
      // Column 1 is every chasing enemy's; any other column has no costs at all.
      mover = {{self.x, self.y}, upTo(15) == 0 ? 2 : 1, false};
    }
    // Allowances 0..60, and now and then 99 and beyond (every tile counts) or below 0.
    const int pick = upTo(19);
    const int allowance = pick == 0 ? 99 : pick == 1 ? 100 + upTo(50) : pick == 2 ? -1 : upTo(60);
    const std::string where = "round " + std::to_string(round) + " (" + std::to_string(width) +
                              "x" + std::to_string(height) + ", allowance " +
                              std::to_string(allowance) + ")";

    const ReachGrid reach =
        MoveRange(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    const ReachGrid literalReach =
        ReferenceMoveRange(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    const auto cost = MoveRangeCosts(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    const auto literal =
        ReferenceMoveRangeCosts(mover, allowance, enemies, hero, world.tileMap, world.terrain);
    bool sameRange = reach == literalReach && cost.size() == literal.size();
    for (int y = 0; sameRange && y < height; ++y) {
      sameRange = cost[y].size() == literal[y].size();
      for (int x = 0; sameRange && x < width; ++x) {
        sameRange = literal[y][x] > allowance || cost[y][x] == literal[y][x];
      }
    }
    if (!sameRange && rangesDiffering++ == 0) firstRangeDifference = where;
    if (!sameRange) continue;

    // Every tile of the range, then two tiles anywhere on or just off the map.
    std::vector<TilePos> goals;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (reach[y][x]) goals.push_back({x, y});
      }
    }
    for (int n = 0; n < 2; ++n) goals.push_back({upTo(width + 1) - 1, upTo(height + 1) - 1});
    for (TilePos goal : goals) {
      const auto path = FindPath(mover, goal, enemies, hero, world.tileMap, world.terrain);
      const auto literalPath =
          ReferenceFindPath(mover, goal, enemies, hero, world.tileMap, world.terrain);
      ++pathsCompared;
      if (path.size() > 1) ++moves;
      if (path != literalPath && pathsDiffering++ == 0) {
        firstPathDifference = where + ", goal " + std::to_string(goal.x) + "," +
                              std::to_string(goal.y) + ": game " + Describe(path) + ", literal " +
                              Describe(literalPath);
      }
    }
  }
  EXPECT_EQ(rangesDiffering, 0) << "of " << rounds << " ranges; first: " << firstRangeDifference;
  EXPECT_EQ(pathsDiffering, 0) << "of " << pathsCompared
                               << " paths; first: " << firstPathDifference;
  // The random worlds must exercise real routes, not only refusals.
  EXPECT_GT(moves, pathsCompared / 2);
}

}  // namespace
