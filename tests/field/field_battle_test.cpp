// What the field does with the end of a battle: a defeated enemy leaves the list and the one
// behind it acts next in the same phase; a fled enemy stays; each battle's end costs a round;
// a lost battle leads through the defeat event to the game-over screen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "field/field_loop.h"
#include "platform/host_offscreen.h"
#include "tests/field/field_fixture.h"

namespace {

// Two standing enemies beside the hero on an open plain. The hero outspeeds them and, with
// these stats, every strike that lands kills a one-hit-point enemy.
std::unique_ptr<FieldRig> TwoGuardsRig() {
  World world = PlainWorld(8, 8);
  world.levels[0].stats[Attack] = 200;
  world.levels[0].stats[Speed] = 50;
  world.levels[0].maxHp = 500;
  world.enemies[0].hp = 1;
  world.enemies[0].escapable = true;
  auto rig = MakeRig(world, 4, 4);
  rig->state.hero.hp = 500;
  rig->state.enemies = {FixtureEnemy(rig->world, 4, 3, 0), FixtureEnemy(rig->world, 5, 4, 0)};
  rig->context.state = EnemyPhase;
  return rig;
}

// Plays the battle now running: chooses `command` (0 攻撃, 2 逃走) in the command strip and
// dismisses every message, until the field leaves Fighting. Returns the frames it took.
int PlayBattle(FieldRig& rig, int command) {
  int frames = 0;
  bool release = false;  // every press is followed by a frame with nothing held
  while (rig.context.state == Fighting && frames < 2000) {
    const BattleState& battle = rig.screens->battle;
    if (release) {
      RunFrame(rig, {});
    } else if (battle.phase == BattlePhase::Command && battle.commandCursor != command) {
      RunFrame(rig, {Up});
    } else if (battle.phase == BattlePhase::Command) {
      RunFrame(rig, {Decide});
    } else {
      RunFrame(rig, {Cancel});
    }
    release = !release;
    ++frames;
  }
  return frames;
}

TEST(FieldBattle, VictoryRemovesTheEnemyAndTheNextActsInTheSamePhaseThenFleeingKeepsIt) {
  auto rig = TwoGuardsRig();
  RunFrame(*rig);  // the first guard's decision: it stands beside the hero
  ASSERT_EQ(rig->context.state, Fighting);
  ASSERT_EQ(rig->context.currentEnemy, 0);

  PlayBattle(*rig, 0);
  // Won: the first guard is gone, the round passed, and the second guard moved up to act next.
  ASSERT_EQ(rig->state.enemies.size(), 1u);
  EXPECT_EQ(rig->state.enemies[0].x, 5);
  EXPECT_EQ(rig->state.round, 2);
  EXPECT_EQ(rig->context.currentEnemy, 0);
  ASSERT_EQ(rig->context.state, EnemyPhase);
  RunFrame(*rig);
  ASSERT_EQ(rig->context.state, Fighting) << "the second guard fights in the same phase";

  PlayBattle(*rig, 2);
  // Fled: the guard keeps its tile, the flight cost a round, and the phase runs to its end.
  ASSERT_EQ(rig->state.enemies.size(), 1u);
  EXPECT_EQ(rig->state.enemies[0].x, 5);
  EXPECT_EQ(rig->state.enemies[0].y, 4);
  EXPECT_EQ(rig->state.round, 3);
  RunFrame(*rig);
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_FALSE(rig->context.enemyPhaseStarted);
}

// The world holds a prologue and a defeat event; the defeat event's message is read to its end
// and its outcome applied before the game-over screen follows.
TEST(FieldBattle, DefeatShowsTheDefeatEventThenGameOver) {
  auto rig = TwoGuardsRig();
  EventDef prologue;
  prologue.message = "Welcome";
  EventDef defeat;
  defeat.message = "You fall";
  defeat.onFlag = 3;
  rig->world.events = {prologue, defeat};
  rig->world.enemies[0].attack = 900;
  rig->world.enemies[0].speed = 99;  // strikes first and kills
  rig->world.enemies[0].hp = 5000;
  rig->state.hero.hp = 1;
  RunFrame(*rig);
  ASSERT_EQ(rig->context.state, Fighting);
  PlayBattle(*rig, 0);
  ASSERT_EQ(rig->context.state, DefeatEvent);
  EXPECT_LE(rig->state.hero.hp, 0);

  SceneId scene = Field;
  bool messageShown = false;  // the whole message stood on screen in a frame before game over
  auto frame = [&](std::initializer_list<Action> held) {
    if (scene != Field) return;
    scene = RunFrame(*rig, held);
    for (const std::string& text : OffscreenFrameTextsUtf8()) {
      if (scene == Field && text == "You fall") messageShown = true;
    }
  };
  for (int i = 0; i < 400 && scene == Field; ++i) {
    frame({});
    frame({Decide});
  }
  EXPECT_TRUE(messageShown);
  EXPECT_TRUE(FlagIsSet(rig->state.flags, 3)) << "the defeat event's outcome was applied";
  EXPECT_EQ(scene, GameOver);
  EXPECT_EQ(rig->context.state, Menu);
}

}  // namespace
