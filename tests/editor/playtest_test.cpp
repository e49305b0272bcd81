// A play-test from a step of the story: the save the editor writes puts the hero where the
// chosen event fires, with the flags, gifts and enemies the story has brought by then, and the
// game's own reader takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/save_file.h"
#include "data/world_rules.h"
#include "editor/model.h"
#include "editor/playtest.h"
#include "tests/support/test_support.h"

namespace {

// Item rows of the bundled world that the story gives.
constexpr int32_t kHerb = 0;         // the prologue's gift
constexpr int32_t kWoodenShield = 7;  // the elder's gift (event 2)
constexpr int32_t kQuestSword = 5;    // the cave chest (event 6)

struct Step {
  int32_t event;
  TilePos tile;
  std::vector<int32_t> set, unset;  // flags
  std::vector<int32_t> carried;     // items in the bag
};

class StoryStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyTree(SourcePath("game"), "world");
    std::string error;
    ASSERT_TRUE(model.Open("world", &error)) << error;
  }
  std::string State(int32_t event, int32_t level, GameState& state) {
    return StoryStepState(model, StoryStep{event, level}, "world/gamedata/init.wgd", state);
  }
  ScopedTempDir dir;
  WorldModel model;
};

// At each step the game fires the chosen event where the hero stands: before the story (the
// sage before the elder has sent the hero), in its middle, and at the ending after the dragon.
TEST_F(StoryStepTest, TheHeroStandsWhereTheEventFiresWithWhatTheStoryGaveHim) {
  const Step steps[] = {
      {23, {24, 35}, {}, {1, 2}, {kHerb}},
      {3, {8, 36}, {1}, {2}, {kHerb, kWoodenShield}},
      {14, {57, 5}, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {kHerb, kWoodenShield, kQuestSword}},
  };
  const World world = ToWorld(model.Rows());
  for (const Step& step : steps) {
    GameState state;
    ASSERT_EQ(State(step.event, 9, state), "") << step.event;
    EXPECT_EQ(state.hero.x, step.tile.x) << step.event;
    EXPECT_EQ(state.hero.y, step.tile.y) << step.event;
    EXPECT_EQ(FindEventAt(step.tile, world.events, state.flags), step.event);
    for (int32_t flag : step.set) EXPECT_TRUE(FlagIsSet(state.flags, flag)) << step.event;
    for (int32_t flag : step.unset) EXPECT_FALSE(FlagIsSet(state.flags, flag)) << step.event;
    for (int32_t item : step.carried) {
      ASSERT_GT(state.hero.inventory.size(), static_cast<size_t>(item)) << step.event;
      EXPECT_GT(state.hero.inventory[item], 0) << step.event << " item " << item;
    }
    EXPECT_EQ(state.hero.level, 9);
    EXPECT_EQ(state.hero.hp, world.levels[9].maxHp);
    EXPECT_GE(state.hero.experience, world.levels[9].exp);
    for (const std::vector<int32_t>& row : state.explored) {
      EXPECT_EQ(std::count(row.begin(), row.end(), 0), 0) << step.event << ": a dark tile";
    }
    for (const Enemy& enemy : state.enemies) {
      EXPECT_FALSE(enemy.x == step.tile.x && enemy.y == step.tile.y) << step.event;
    }
  }
  // The throne scene placed the dragon: at the ending's step it stands on the map.
  GameState ending;
  ASSERT_EQ(State(14, 9, ending), "");
  bool dragon = false;
  for (const Enemy& enemy : ending.enemies) dragon = dragon || enemy.kind == 12;
  EXPECT_TRUE(dragon);
}

TEST_F(StoryStepTest, StepsThatCannotBeMadeAreRefusedWithTheReason) {
  EventDef stranded;
  stranded.x = 10;
  stranded.y = 40;
  stranded.flags = {99};  // no event sets it
  stranded.message = "?";
  int32_t last = static_cast<int32_t>(model.Rows().events.size());
  ASSERT_EQ(model.InsertRow(Table::Events, last), "");
  ASSERT_EQ(model.SetEvent(last, stranded), "");
  const int32_t levels = static_cast<int32_t>(model.Rows().levels.size());
  struct Case {
    int32_t event, level;
    const char* says;
  } const cases[] = {
      {0, 0, "not the prologue or the defeat"},
      {1, 0, "not the prologue or the defeat"},
      {last + 1, 0, "not the prologue or the defeat"},
      {3, levels, "there is no level"},
      {3, -1, "there is no level"},
      {last, 0, "may fire at no step of the story"},
  };
  for (const Case& c : cases) {
    GameState state;
    std::string why = State(c.event, c.level, state);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.event << ": " << why;
  }
}

// The save goes into the copy's save file, and the game's loader reads it back as made.
TEST_F(StoryStepTest, TheGamesLoaderReadsTheSaveBack) {
  std::string error;
  ASSERT_TRUE(model.SaveCopyTo("scratch", &error)) << error;
  ASSERT_EQ(WriteStoryStepSave(model, StoryStep{14, 12}, "scratch"), "");
  GameState made;
  ASSERT_EQ(State(14, 12, made), "");
  const World world = ToWorld(model.Rows());
  GameState loaded = made;
  loaded.hero = Hero{};
  loaded.flags.clear();
  loaded.enemies.clear();
  ASSERT_EQ(ReadSaveFile(loaded, world, "scratch/gamedata/savedata.wgd"), 0);
  EXPECT_EQ(loaded.hero.x, made.hero.x);
  EXPECT_EQ(loaded.hero.y, made.hero.y);
  EXPECT_EQ(loaded.hero.level, 12);
  EXPECT_EQ(loaded.hero.hp, made.hero.hp);
  EXPECT_EQ(loaded.hero.inventory, made.hero.inventory);
  EXPECT_EQ(loaded.enemies.size(), made.enemies.size());
  for (int32_t flag = 0; flag < 24; ++flag) {
    EXPECT_EQ(FlagIsSet(loaded.flags, flag), FlagIsSet(made.flags, flag)) << flag;
  }
}

}  // namespace
