#include <gtest/gtest.h>

#include "data/new_game.h"
#include "tests/data/data_fixture.h"
#include "tests/data/world_fixture.h"

namespace {

int RevealedCount(const GameState& state) {
  int n = 0;
  for (const auto& row : state.explored) {
    for (int32_t v : row) n += v;
  }
  return n;
}

}  // namespace

class NewGame : public DataTest {
 protected:
  World world_ = SmallWorld();
  std::vector<std::vector<int>> characters_ = FakeCharacters(4);
};

TEST_F(NewGame, SetsUpTheHeroFromTheSettings) {
  GameState state = MakeEmptyGameState();
  // Leftovers of an earlier play-through must not survive.
  state.hero.inventory = {3};
  state.hero.equipment[0] = 2;
  state.flags = {1, 1};
  state.enemies.push_back(Enemy{});
  state.round = 40;
  std::string init = Put("init.wgd", "5 7\n0 100 0\n2\n5 7\n6 7\n");
  ASSERT_EQ(NewGameSetup(state, world_, characters_, init.c_str()), 0);
  const Hero& hero = state.hero;
  EXPECT_EQ(hero.x, 5);
  EXPECT_EQ(hero.y, 7);
  EXPECT_EQ(hero.level, 0);
  EXPECT_EQ(hero.money, 100);
  EXPECT_EQ(hero.experience, 0);
  EXPECT_EQ(hero.hp, world_.levels[0].maxHp);
  EXPECT_TRUE(hero.inventory.empty());
  EXPECT_EQ(hero.equipment, (std::array<int32_t, 5>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(hero.frames, characters_[0]);
  ASSERT_EQ(state.explored.size(), 18u);
  ASSERT_EQ(state.explored[0].size(), 24u);
  EXPECT_EQ(state.explored[7][5], 1);
  EXPECT_EQ(state.explored[7][6], 1);
  EXPECT_EQ(RevealedCount(state), 2);
  EXPECT_EQ(state.round, 1);
  EXPECT_EQ(state.cursor, (TilePos{5, 7}));
  EXPECT_TRUE(state.flags.empty());
  EXPECT_TRUE(state.enemies.empty());
  EXPECT_TRUE(Boxes().empty());
}

// Settings that would break the game are refused, with a line naming the reason; the
// revealed tiles are reset all the same and nothing else changes.
TEST_F(NewGame, SettingsThatWouldBreakTheGameAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;  // the box's second line
  };
  const Case cases[] = {
      {"5 7\n0 100\n", "数値が足りないか、数値でない値があります"},  // ends early
      {"5 7\n0 lots 0\n0\n", "数値が足りないか、数値でない値があります"},
      {"5 70\n0 100 0\n0\n", "主人公の位置がマップの外です: (5,70)"},
      {"-1 7\n0 100 0\n0\n", "主人公の位置がマップの外です: (-1,7)"},
      {"5 7\n5 100 0\n0\n", "経験値テーブルにないレベルです: 5"},
      {"5 7\n-1 100 0\n0\n", "経験値テーブルにないレベルです: -1"},
      // A refusal wins over tiles that would only have been skipped.
      {"5 70\n0 100 0\n1\n24 0\n", "主人公の位置がマップの外です: (5,70)"},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    GameState state = MakeEmptyGameState();
    state.explored = {{1}};
    state.round = 9;
    state.hero.money = 77;
    EXPECT_EQ(NewGameSetup(state, world_, characters_, Put("init.wgd", c.text).c_str()), -1)
        << c.text;
    EXPECT_EQ(Boxes(), (Texts{std::string("設定の読み込みに失敗しました\n") + c.reason})) << c.text;
    EXPECT_EQ(state.explored.size(), 18u);
    EXPECT_EQ(RevealedCount(state), 0) << c.text;
    EXPECT_EQ(state.round, 9);
    EXPECT_EQ(state.hero.money, 77);
  }
  OffscreenClearBoxes();
  GameState state = MakeEmptyGameState();
  EXPECT_EQ(NewGameSetup(state, world_, characters_, Missing().c_str()), -1);
  EXPECT_EQ(Boxes(), (Texts{"設定の読み込みに失敗しました"}));
  EXPECT_EQ(state.explored.size(), 18u);
}

// Revealed tiles that cannot be revealed are skipped and the player is told once; the game
// starts with the tiles that could.
TEST_F(NewGame, RevealedTilesThatCannotBeShownAreSkippedWithOneMessage) {
  struct Case {
    const char* text;
    int revealed;
    const char* told;  // the box's second line
  };
  const Case cases[] = {
      {"5 7\n0 100 0\n2\n5 7\n", 1,
       "探索済みマスの数より書かれたマスが少ないです: 2（書かれたマス 1）"},
      {"5 7\n0 100 0\n1\n24 0\n", 0, "探索済みマス 0: マップの外の座標です: (24,0)"},
      {"5 7\n0 100 0\n3\n5 7\n6 -1\n6 7\n", 2, "探索済みマス 1: マップの外の座標です: (6,-1)"},
      {"5 7\n0 100 0\n4\n24 0\n5 7\n0 18\n", 1,
       "探索済みマス 0: マップの外の座標です: (24,0)（ほか2件）"},
      // A word ends the list like the end of the file.
      {"5 7\n0 100 0\n3\n5 7\nx 7\n6 7\n", 1,
       "探索済みマスの数より書かれたマスが少ないです: 3（書かれたマス 1）"},
      {"5 7\n0 100 0\n2000000000\n5 7\n", 1,
       "探索済みマスの数より書かれたマスが少ないです: 2000000000（書かれたマス 1）"},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    GameState state = MakeEmptyGameState();
    state.round = 9;
    ASSERT_EQ(NewGameSetup(state, world_, characters_, Put("init.wgd", c.text).c_str()), 0)
        << c.text;
    EXPECT_EQ(Boxes(), (Texts{std::string("設定の読み込みに失敗しました\n") + c.told})) << c.text;
    EXPECT_EQ(RevealedCount(state), c.revealed) << c.text;
    EXPECT_EQ(state.hero.x, 5);
    EXPECT_EQ(state.hero.money, 100);
    EXPECT_EQ(state.round, 1);
  }
}

TEST_F(NewGame, NoTilesRevealedWhenTheCountIsZeroOrNegative) {
  for (const char* text : {"3 8 0 100 0 0", "3 8 0 100 0 -4 1 1"}) {
    GameState state = MakeEmptyGameState();
    ASSERT_EQ(NewGameSetup(state, world_, characters_, Put("init.wgd", text).c_str()), 0);
    EXPECT_EQ(RevealedCount(state), 0);
  }
}

TEST_F(NewGame, PlaceEnemiesSkipsOnlyTheHeroTile) {
  std::vector<EnemySpawn> spawns = {{1, 1, 0}, {3, 8, 1}, {4, 4, 2}, {4, 4, 1}};
  auto enemies = PlaceEnemies(spawns, world_.enemies, TilePos{3, 8});
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(enemies[0].kind, 0);
  EXPECT_EQ(enemies[1].kind, 2);
  EXPECT_EQ(enemies[2].kind, 1);
  EXPECT_EQ(enemies[1].x, 4);
  EXPECT_EQ(enemies[2].x, 4);  // two spawns on one tile give two enemies
  EXPECT_EQ(enemies[1].frames, world_.enemies[2].frames);
}
