// The enemy phase, one enemy at a time: standing, chasing, walking and the start of battles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/enemy_turn.h"
#include "field/field_loop.h"
#include "platform/host_offscreen.h"
#include "tests/field/field_fixture.h"

namespace {

// Enemy table rows of the fixture.
constexpr int32_t kStander = 0;       // Stand, sight 5
constexpr int32_t kChaser = 1;        // Chase, Move 4, sight 5
constexpr int32_t kOddBehaviour = 2;  // behaviour 7, Move 4, sight 5
constexpr int32_t kBlindChaser = 3;   // Chase, Move 4, sight 0

EnemyDef MakeDef(int32_t behaviour, int32_t move, int32_t sight) {
  EnemyDef def;
  def.name = "e";
  def.hp = 10;
  def.behaviour = behaviour;
  def.move = move;
  def.sight = sight;
  return def;
}

// A map of the fixture's terrain ('.' plain, 's' swamp where enemies pay 4) with these enemy
// kinds; the hero sees one tile only.
World MakeWorld(const std::vector<std::string>& rows) {
  World world = FixtureWorld(rows);
  LevelRow level;
  level.maxHp = 30;
  level.stats = {4, 5, 5, 5, 1};
  world.levels = {level};
  world.enemies = {MakeDef(Stand, 4, 5), MakeDef(Chase, 4, 5), MakeDef(7, 4, 5),
                   MakeDef(Chase, 4, 0)};
  for (size_t kind = 0; kind < world.enemies.size(); ++kind) {
    for (int i = 0; i < 12; ++i) {
      world.enemies[kind].frames.push_back(kEnemyFrameBase + 100 * static_cast<int>(kind) + i);
    }
  }
  return world;
}

const std::vector<std::string> kOpenField(10, std::string(10, '.'));

GameState MakeState(TilePos hero, const std::vector<std::pair<TilePos, int32_t>>& enemies,
                    const World& world) {
  GameState state;
  state.hero.x = hero.x;
  state.hero.y = hero.y;
  state.hero.level = 0;
  for (const auto& [tile, kind] : enemies) {
    state.enemies.push_back(MakeEnemy(tile.x, tile.y, kind, world.enemies));
  }
  return state;
}

// Runs the turn of context.currentEnemy as the field would: one decision frame, then walk
// frames while it walks, each frame's state the one the step before asked for. Returns the
// frames spent.
int RunTurn(FieldContext& context, GameState& state, const World& world) {
  context.state = EnemyDecide(context, state, world);
  int frames = 1;
  while (context.state == EnemyWalk && frames < 1000) {
    context.state = EnemyWalkStep(context, state, world);
    ++frames;
  }
  return frames;
}

TilePos At(const Enemy& enemy) { return TilePos{enemy.x, enemy.y}; }

struct StayCase {
  const char* what;
  int32_t kind;
  TilePos enemy;
  bool fights;
};

TEST(EnemyTurn, EnemiesThatDoNotMoveFightOnlyOrthogonallyNextToTheHero) {
  const World world = MakeWorld(kOpenField);
  const TilePos hero{5, 5};
  const StayCase cases[] = {
      {"standing, adjacent", kStander, {6, 5}, true},
      {"standing, diagonal", kStander, {6, 6}, false},
      {"standing, two away", kStander, {5, 3}, false},
      {"odd behaviour, adjacent", kOddBehaviour, {5, 6}, true},
      {"odd behaviour, in sight and in reach", kOddBehaviour, {7, 5}, false},
      {"chaser with sight 0, adjacent", kBlindChaser, {4, 5}, false},
  };
  for (const StayCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = MakeState(hero, {{c.enemy, c.kind}}, world);
    FieldContext context;
    context.currentEnemy = 0;
    EXPECT_EQ(RunTurn(context, state, world), 1);
    EXPECT_EQ(At(state.enemies[0]), c.enemy);
    if (c.fights) {
      EXPECT_EQ(context.state, Fighting);
      EXPECT_EQ(context.currentEnemy, 0);
    } else {
      EXPECT_EQ(context.state, EnemyPhase);
      EXPECT_EQ(context.currentEnemy, 1);
    }
  }
}

// The hero sees one tile only, so the whole walk happens out of the hero's sight: it still
// takes 7 frames per tile.
TEST(EnemyTurn, ChaserNoticesTheHeroOnlyWithinItsSightThenWalksSevenFramesPerTile) {
  const World world = MakeWorld(kOpenField);
  GameState state = MakeState({2, 5}, {{{8, 5}, kChaser}}, world);
  FieldContext context;
  context.currentEnemy = 0;
  EXPECT_EQ(RunTurn(context, state, world), 1);  // distance 6, sight 5
  EXPECT_EQ(At(state.enemies[0]), (TilePos{8, 5}));
  EXPECT_EQ(context.currentEnemy, 1);

  state.hero.x = 3;  // distance 5: noticed; the right side of the hero costs exactly Move 4
  context.currentEnemy = 0;
  context.state = EnemyPhase;
  context.state = EnemyDecide(context, state, world);
  ASSERT_EQ(context.state, EnemyWalk);
  for (int frame = 1; frame <= 6; ++frame) {
    context.state = EnemyWalkStep(context, state, world);
    EXPECT_EQ(EnemyWalkTarget(context), (TilePos{7, 5}));
  }
  EXPECT_EQ(At(state.enemies[0]), (TilePos{8, 5}));
  context.state = EnemyWalkStep(context, state, world);  // seventh frame: the first tile is done
  EXPECT_EQ(At(state.enemies[0]), (TilePos{7, 5}));
  EXPECT_EQ(EnemyWalkTarget(context), (TilePos{6, 5}));
  int frames = 7;
  while (context.state == EnemyWalk && frames < 1000) {
    context.state = EnemyWalkStep(context, state, world);
    ++frames;
  }
  EXPECT_EQ(frames, 4 * 7);
  EXPECT_EQ(At(state.enemies[0]), (TilePos{4, 5}));
  EXPECT_EQ(context.state, Fighting);
  EXPECT_EQ(context.currentEnemy, 0);
}

TEST(EnemyTurn, ChaserThatCannotReachAnySideOfTheHeroDoesNotMoveAtAll) {
  // The hero stands in swamp: every side costs 4 to enter, one more than the chaser has left
  // after a single step, though it could come closer.
  const World world = MakeWorld({"..........", "..........", "..........", "..........",
                                 ".....s....", "....s.s...", ".....s....", ".........."});
  GameState state = MakeState({5, 5}, {{{5, 2}, kChaser}}, world);
  FieldContext context;
  context.currentEnemy = 0;
  EXPECT_EQ(RunTurn(context, state, world), 1);
  EXPECT_EQ(At(state.enemies[0]), (TilePos{5, 2}));
  EXPECT_EQ(context.state, EnemyPhase);
  EXPECT_EQ(context.currentEnemy, 1);
}

struct WalkCase {
  const char* what;
  TilePos hero;
  TilePos enemy;
  TilePos goal;
  int tiles;
};

TEST(EnemyTurn, ChaserTakesTheFirstReachableSideUpLeftRightDownThenFights) {
  const World world = MakeWorld(kOpenField);
  const WalkCase cases[] = {
      // Already beside the hero, yet the tile above comes first: it walks round.
      {"right of the hero walks round to above", {5, 5}, {6, 5}, {5, 4}, 2},
      // Above lies off the map; left costs 5 round the hero; right is next.
      {"hero on the top row", {5, 0}, {7, 0}, {6, 0}, 1},
      {"below the hero, left side first", {5, 5}, {5, 8}, {4, 5}, 4},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = MakeState(c.hero, {{c.enemy, kChaser}}, world);
    FieldContext context;
    context.currentEnemy = 0;
    EXPECT_EQ(RunTurn(context, state, world), 1 + 7 * c.tiles);
    EXPECT_EQ(At(state.enemies[0]), c.goal);
    EXPECT_EQ(context.state, Fighting);
    EXPECT_EQ(context.currentEnemy, 0);
  }
}

TEST(EnemyTurn, SecondChaserForTheSameTileStaysAndFightsOnlyIfAlreadyAdjacent) {
  const World world = MakeWorld(kOpenField);
  struct Case {
    const char* what;
    TilePos second;
    bool fights;
  } cases[] = {{"second not adjacent", {7, 3}, false}, {"second adjacent", {6, 5}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = MakeState({5, 5}, {{{5, 2}, kChaser}, {c.second, kChaser}}, world);
    FieldContext context;
    context.currentEnemy = 0;
    RunTurn(context, state, world);
    ASSERT_EQ(At(state.enemies[0]), (TilePos{5, 4}));
    ASSERT_EQ(context.state, Fighting);
    context.currentEnemy = 1;  // the hero fled from the first

    EXPECT_EQ(RunTurn(context, state, world), 1);
    EXPECT_EQ(At(state.enemies[1]), c.second);
    EXPECT_EQ(context.state, c.fights ? Fighting : EnemyPhase);
    EXPECT_EQ(context.currentEnemy, c.fights ? 1 : 2);
  }
}

TEST(EnemyTurn, TurnsThatNameNoEnemyOrNoEnemyRowPassWithoutHarm) {
  const World world = MakeWorld(kOpenField);
  struct Case {
    const char* what;
    int currentEnemy;
    int32_t kind;
  } cases[] = {{"index past the end", 3, kChaser},
               {"negative index", -2, kChaser},
               {"kind beyond the table", 0, 99},
               {"negative kind", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = MakeState({5, 5}, {{{6, 5}, c.kind}}, world);
    for (bool walking : {false, true}) {
      FieldContext context;
      context.currentEnemy = c.currentEnemy;
      context.state = walking ? EnemyWalk : EnemyPhase;
      context.path = {{5, 4}, {6, 4}, {6, 5}};
      context.pathPos = 2;
      if (walking) {
        context.state = EnemyWalkStep(context, state, world);
      } else {
        context.state = EnemyDecide(context, state, world);
      }
      EXPECT_EQ(context.state, EnemyPhase);
      EXPECT_EQ(context.currentEnemy, c.currentEnemy + 1);
      EXPECT_EQ(At(state.enemies[0]), (TilePos{6, 5}));
    }
  }
  // A walk with no path left ends the turn instead of reading outside the path.
  GameState state = MakeState({5, 5}, {{{8, 5}, kChaser}}, world);
  FieldContext context;
  context.state = EnemyWalk;
  context.currentEnemy = 0;
  context.pathPos = 0;
  context.state = EnemyWalkStep(context, state, world);
  EXPECT_EQ(context.state, EnemyPhase);
  EXPECT_EQ(context.currentEnemy, 1);
  EXPECT_EQ(EnemyWalkTarget(context), (TilePos{0, 0}));
}

// Through the field's own frame: the walk of an enemy the hero cannot see is not drawn, yet
// the phase waits 7 frames for each of its tiles just as for one in sight.
TEST(EnemyTurn, WalkOutOfTheHerosSightIsNotDrawnButTakesAsLong) {
  for (int32_t heroSight : {1, 9}) {
    SCOPED_TRACE(heroSight);
    OffscreenReset();
    World world = MakeWorld(kOpenField);
    world.levels[0].stats[Sight] = heroSight;
    GameState state = MakeState({3, 5}, {{{8, 5}, kChaser}}, world);
    state.explored.assign(10, std::vector<int32_t>(10, 1));
    FieldContext context;
    context.state = EnemyPhase;
    auto screens = std::make_unique<FieldScreens>();
    MessageWindowState window;
    KeyBindings bindings;
    InputSnapshot input = InitialInputSnapshot();
    SetDefaultKeyBindings(input, bindings);

    int frames = 0;
    int framesShowingTheChaser = 0;
    while (context.state != Fighting && frames < 100) {
      ClearBackBuffer();
      EXPECT_EQ(FieldFrame(context, *screens, window, input, state, world, -1, false), Field);
      ++frames;
      for (const DrawRecord& record : OffscreenFrameRecords()) {
        if (record.kind == DrawRecord::Image && record.handle >= kEnemyFrameBase + 100 &&
            record.handle < kEnemyFrameBase + 112) {
          ++framesShowingTheChaser;
          break;
        }
      }
    }
    EXPECT_EQ(frames, 1 + 4 * 7);  // the decision, then four tiles
    EXPECT_EQ(At(state.enemies[0]), (TilePos{4, 5}));
    EXPECT_EQ(framesShowingTheChaser, heroSight == 1 ? 0 : frames);
  }
}

}  // namespace
