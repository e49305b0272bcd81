/*
 * Drives the field's full frame through FieldRig, holding actions frame by frame, and checks both
 * the state that results and what is drawn. The tests cover walking with its per-frame slide and
 * reveal, destination choices that do not move the hero, saving, the title confirmation box, the
 * side of the menu panel, and which hero screens cost a round. The last test covers an
 * out-of-range enemy index, an empty path and a missing enemy walker. Each test builds its own
 * rig, because MakeRig resets the offscreen host.
 */
#include "field/field_loop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host_offscreen.h"
#include "platform/text.h"
#include "tests/field/field_fixture.h"
#include "tests/support/test_support.h"

namespace {

// Forest (hero cost 2) right of the hero's start; Move 4, Sight 3.
std::unique_ptr<FieldRig> ForestRig() { return MakeRig(FixtureWorld({".f....", "......"}), 0, 0); }

// Opens the Move command: Decide on the menu's first entry.
void ChooseMove(FieldRig& rig) {
  // Putting the cursor directly on entry 0 (Move) avoids having to press through the menu.
  rig.screens->menu.menuIndex = 0;
  RunFrame(rig, {Decide});
  ASSERT_EQ(rig.context.state, SelectDestination);
}

// Steps the field cursor with single presses.
void PressTimes(FieldRig& rig, Action direction, int times) {
  // The empty frame releases the key, so the next press is fresh again; RunFrame treats a key held
  // on consecutive frames as one press.
  for (int i = 0; i < times; ++i) {
    RunFrame(rig, {direction});
    RunFrame(rig, {});
  }
}

// Hero images are image records whose handle lies in [kHeroFrameBase, kHeroFrameBase + 12).
std::vector<DrawRecord> HeroImages() {
  std::vector<DrawRecord> found;
  for (const DrawRecord& r : OffscreenFrameRecords()) {
    if (r.kind == DrawRecord::Image && r.handle >= kHeroFrameBase &&
        r.handle < kHeroFrameBase + 12) {
      found.push_back(r);
    }
  }
  return found;
}

TEST(FieldLoop, MoveWalksSevenFramesPerTileRevealsAfterEachStepThenEnemiesAct) {
  auto rig = ForestRig();
  ChooseMove(*rig);
  // The range is computed in the frame the command is chosen: the forest costs 2.
  EXPECT_EQ(rig->context.reachGrid, (ReachGrid{{1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 0}}));
  PressTimes(*rig, Right, 3);
  ASSERT_EQ(rig->state.cursor, (TilePos{3, 0}));
  RunFrame(*rig, {Decide});
  ASSERT_EQ(rig->context.state, HeroWalk);
  // The path runs from the destination back to the start tile.
  EXPECT_EQ(rig->context.path, (std::vector<TilePos>{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));

  // Each tile takes 7 frames, so 3 tiles take 21 frames. hero.x moves on in every 7th frame.
  for (int frame = 1; frame <= 21; ++frame) {
    RunFrame(*rig, {});
    const int tile = frame / 7;
    ASSERT_EQ(rig->state.hero.x, tile) << "frame " << frame;
    // The hero slides right from the tile it leaves, 5 pixels per frame.
    const std::vector<DrawRecord> hero = HeroImages();
    ASSERT_EQ(hero.size(), 1u);
    // a is the frame within the current step. left is the tile being left, so the hero is drawn
    // from there while it slides.
    const int a = (frame - 1) % 7;
    const int left = (frame - 1) / 7;
    // The walking animation cycles through handles 3, 4 and 5.
    EXPECT_EQ(hero[0].handle, kHeroFrameBase + 3 + a % 3);
    // For example, frame 9 gives a = 1 and left = 1, so x1 = 32 + 4 + 5 = 41.
    EXPECT_EQ(hero[0].x1, 32 * left + 4 + 5 * a);
    // Sight 3 reaches column 4 once the first step is done, column 5 after the second.
    EXPECT_EQ(rig->state.explored[0][4], frame >= 7 ? 1 : 0) << "frame " << frame;
    EXPECT_EQ(rig->state.explored[0][5], frame >= 14 ? 1 : 0) << "frame " << frame;
    if (frame < 21) {
      EXPECT_EQ(rig->context.state, HeroWalk);
      // The round is charged only in the frame the walk ends.
      EXPECT_EQ(rig->state.round, 1);
    }
  }
  EXPECT_EQ(rig->state.hero.x, 3);
  EXPECT_EQ(rig->state.explored[0][5], 1);
  EXPECT_EQ(rig->state.round, 2);
  EXPECT_EQ(rig->context.state, EnemyPhase);
  // No enemies: the phase lasts one frame and the menu opens.
  RunFrame(*rig, {});
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_FALSE(rig->context.enemyPhaseStarted);
  EXPECT_EQ(rig->state.round, 2);
}

TEST(FieldLoop, DestinationChoicesThatDoNotMove) {
  struct Case {
    const char* what;
    // Five presses put the cursor on (5,0), outside the range.
    int cursorSteps;  // presses of Right before Decide
    bool withCancel;  // Cancel pressed with Decide
    FieldState state;
  } cases[] = {
      {"cancel wins over decide", 2, true, Menu},
      {"decide on the hero's own tile", 0, false, SelectDestination},
      {"decide outside the range", 5, false, SelectDestination},
  };
  for (const Case& c : cases) {
    auto rig = ForestRig();
    ChooseMove(*rig);
    PressTimes(*rig, Right, c.cursorSteps);
    if (c.withCancel) {
      // With Cancel and Decide pressed together, Cancel is handled and the menu returns.
      RunFrame(*rig, {Cancel, Decide});
    } else {
      RunFrame(*rig, {Decide});
    }
    EXPECT_EQ(rig->context.state, c.state) << c.what;
    EXPECT_EQ(rig->state.hero.x, 0) << c.what;
    EXPECT_EQ(rig->state.round, 1) << c.what;
    // The overlay is drawn: eight tiles within a Move of 4.
    int boxes = 0;
    for (const DrawRecord& r : OffscreenFrameRecords()) {
      boxes += r.kind == DrawRecord::Rect && r.blendAmount == 100;
    }
    EXPECT_EQ(boxes, 8) << c.what;
  }
}

TEST(FieldLoop, SaveWritesTheFileAndDrawsNothing) {
  // The test runs inside a temporary directory, which must contain gamedata/ for the save to be
  // written.
  ScopedTempDir dir;
  std::filesystem::create_directory("gamedata");
  auto rig = MakeRig(FixtureWorld({"...", "..."}), 1, 0);
  rig->state.hero.money = 7;
  rig->state.explored = {{1, 1, 0}, {0, 0, 0}};
  rig->state.enemies = {FixtureEnemy(rig->world, 2, 1, 1)};
  rig->state.flags = {0, 1};
  rig->state.round = 5;
  // Menu entry 7 is Save.
  rig->screens->menu.menuIndex = 7;
  RunFrame(*rig, {Decide});
  ASSERT_EQ(rig->context.state, Save);
  RunFrame(*rig, {});
  // The frame that saves draws nothing and costs no round.
  EXPECT_TRUE(OffscreenFrameRecords().empty());
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_EQ(rig->state.round, 5);
  // The file's whole text is compared, so the saved fields and their order are fixed by this
  // string.
  EXPECT_EQ(ReadFile("gamedata/savedata.wgd"),
            "1 0\n0 7 0 20\n0\n-1\n-1\n-1\n-1\n-1\n1 1 0\n0 0 0\n1\n2 1 1\n2\n0\n1\n5\n");
}

TEST(FieldLoop, TitleConfirmationNoStaysYesLeavesForTheTitle) {
  auto rig = ForestRig();
  // Menu entry 8 asks to return to the title.
  rig->screens->menu.menuIndex = 8;
  RunFrame(*rig, {Decide});
  ASSERT_EQ(rig->context.state, ConfirmTitle);
  // The queued answer is used by the confirmation box in the next frame, and nothing else is drawn
  // in that frame.
  OffscreenQueueAnswer(BoxAnswer::No);
  EXPECT_EQ(RunFrame(*rig, {}), Field);
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_TRUE(OffscreenFrameRecords().empty());
  ASSERT_EQ(OffscreenBoxes().size(), 1u);
  EXPECT_EQ(OffscreenBoxes()[0].caption, "確認");
  EXPECT_EQ(OffscreenBoxes()[0].text,
            "タイトルに戻ってよろしいでしょうか？\n(自動セーブはされません)");
  EXPECT_EQ(OffscreenBoxes()[0].buttons, BoxButtons::YesNo);

  RunFrame(*rig, {Decide});
  ASSERT_EQ(rig->context.state, ConfirmTitle);
  OffscreenQueueAnswer(BoxAnswer::Yes);
  // Answering Yes switches to the title scene and leaves the round as it was.
  EXPECT_EQ(RunFrame(*rig, {}), Title);
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_EQ(rig->state.round, 1);
}

TEST(FieldLoop, MenuPanelSideFollowsTheCursorsViewColumn) {
  struct Case {
    int cursorX;
    int panelLeft;
  } cases[] = {{11, 0}, {10, 460}};
  for (const Case& c : cases) {
    auto rig = MakeRig(PlainWorld(40, 30), 0, 0);
    rig->state.cursor = {c.cursorX, 0};
    RunFrame(*rig, {});
    // The camera stays at (0,0), so the view column is the same as the map column.
    ASSERT_EQ(rig->context.camera, (TilePos{0, 0}));
    bool found = false;
    for (const DrawRecord& r : OffscreenFrameRecords()) {
      // The last rectangle spanning y 0 to 96 decides the result.
      if (r.kind == DrawRecord::Rect && r.y1 == 0 && r.y2 == 96) found = r.x1 == c.panelLeft;
    }
    EXPECT_TRUE(found) << "cursor column " << c.cursorX;
  }
}

TEST(FieldLoop, HeroScreensCostARoundOnlyAfterAChange) {
  struct Case {
    FieldState state;
    // A pointer to member lets one table cover three different change flags.
    bool FieldContext::*flag;
    bool raised;
    FieldState next;
    int32_t round;
  } cases[] = {
      {Status, &FieldContext::equipmentChanged, false, Menu, 1},
      {Status, &FieldContext::equipmentChanged, true, EnemyPhase, 2},
      {Shop, &FieldContext::traded, false, Menu, 1},
      {Shop, &FieldContext::traded, true, EnemyPhase, 2},
      {Items, &FieldContext::itemUsed, false, Menu, 1},
      {Items, &FieldContext::itemUsed, true, EnemyPhase, 2},
  };
  for (const Case& c : cases) {
    auto rig = ForestRig();
    rig->world.shops = {{0, 0, {2}}};
    rig->context.state = c.state;
    // A raised flag stands for a change made while that screen was open.
    rig->context.*(c.flag) = c.raised;
    RunFrame(*rig, {});  // the screen opens
    // Leaving the screen costs a round only when the flag was raised, and the flag is cleared
    // either way.
    RunFrame(*rig, {Cancel});
    EXPECT_EQ(rig->context.state, c.next) << c.state << " " << c.raised;
    EXPECT_EQ(rig->state.round, c.round) << c.state << " " << c.raised;
    EXPECT_FALSE(rig->context.*(c.flag));
  }
}

TEST(FieldLoop, ShopWithoutAShopHereShowsTheMessageState) {
  auto rig = ForestRig();
  // The only shop is at (5,1), and the hero stands on (0,0).
  rig->world.shops = {{5, 1, {2}}};
  // Menu entry 3 is Shop. The second frame then finds no shop on the hero's tile.
  rig->screens->menu.menuIndex = 3;
  RunFrame(*rig, {Decide});
  RunFrame(*rig, {});
  EXPECT_EQ(rig->context.state, NoShop);
  EXPECT_EQ(rig->state.round, 1);
}

TEST(FieldLoop, StaleIndicesNeverReachPastTheLists) {
  // A battle whose enemy is no longer in the list ends the phase instead.
  auto rig = ForestRig();
  rig->context.state = Fighting;
  rig->context.enemyPhaseStarted = true;
  // No enemy has index 3, because the list is empty.
  rig->context.currentEnemy = 3;
  EXPECT_EQ(RunFrame(*rig, {}), Field);
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_FALSE(rig->context.enemyPhaseStarted);

  // A walk with no path left goes back to the menu without moving anyone.
  rig->context.state = HeroWalk;
  rig->context.path.clear();
  // pathPos points past an empty path.
  rig->context.pathPos = 4;
  RunFrame(*rig, {});
  EXPECT_EQ(rig->context.state, Menu);
  EXPECT_EQ(rig->state.hero.x, 0);

  // An enemy walk whose walker vanished: the phase moves on and ends.
  rig->state.enemies.clear();
  rig->context.state = EnemyWalk;
  rig->context.enemyPhaseStarted = true;
  rig->context.currentEnemy = 0;
  RunFrame(*rig, {});
  EXPECT_EQ(rig->context.state, Menu);
}

}  // namespace
