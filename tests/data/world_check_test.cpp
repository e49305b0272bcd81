#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "data/world_check.h"
#include "tests/data/data_fixture.h"
#include "tests/data/world_fixture.h"

using WorldCheck = DataTest;

TEST_F(WorldCheck, TheSmallWorldIsWhole) {
  World world = SmallWorld();
  EXPECT_EQ(world.terrain.size(), 5u);
  EXPECT_EQ(MapWidth(world.tileMap), 24);
  EXPECT_EQ(MapRows(world.tileMap), 18);
  EXPECT_EQ(world.levels.size(), 5u);
  EXPECT_EQ(world.events.size(), 5u);
  EXPECT_EQ(world.items.size(), 7u);
  EXPECT_EQ(world.shops.size(), 1u);
  EXPECT_EQ(world.enemies.size(), 3u);
  EXPECT_EQ(world.spawns.size(), 4u);
  EXPECT_EQ(CheckWorld(world, 10, 4), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(world.events[3].objects.size(), 1u);
  EXPECT_EQ(world.shops[0].items.size(), 7u);
  EXPECT_EQ(world.spawns.size(), 4u);
}

// Terrain, map and level problems end start-up with their file's message and a second line.
TEST_F(WorldCheck, FatalProblems) {
  struct Case {
    const char* why;
    void (*spoil)(World&);
    int chips;
    int characters;
    const char* message;
  };
  const Case cases[] = {
      {"terrain row without a chip", [](World&) {}, 4, 4,
       "地形データの読み込みに失敗しました\n地形 4: マップチップ画像にこの地形の絵がありません"},
      {"map cell without a terrain row", [](World& w) { w.tileMap[3][7].terrain = 5; }, 10, 4,
       "ワールドマップの読み込みに失敗しました\n(7,3) 地形データにない地形番号です: 5"},
      {"negative terrain id", [](World& w) { w.tileMap[0][1].terrain = -1; }, 10, 4,
       "ワールドマップの読み込みに失敗しました\n(1,0) 地形データにない地形番号です: -1"},
      {"empty level table", [](World& w) { w.levels.clear(); }, 10, 4,
       "経験値テーブルの読み込みに失敗しました\n経験値テーブルが空です"},
      {"no character for the hero", [](World&) {}, 10, 0,
       "キャラクター画像に主人公のキャラクターがありません"},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    World world = SmallWorld();
    c.spoil(world);
    EXPECT_EQ(CheckWorld(world, c.chips, c.characters), -1) << c.why;
    EXPECT_EQ(Boxes(), (Texts{c.message})) << c.why;
  }
}

// Problems in the other files drop what names nothing; the player is told once per file.
TEST_F(WorldCheck, DroppedRecords) {
  World world = SmallWorld();
  world.spawns.push_back({1, 1, 3});             // spawn 4: no such kind
  world.spawns.push_back({24, 0, 0});            // spawn 5: off the map
  world.shops.push_back({6, 9, {0, 7, 1, -1}});  // shop 1: two ids without a row
  world.shops.push_back({30, 2, {0}});           // shop 2: off the map
  world.shops.push_back({-1, -1, {0}});          // no position: kept
  world.events[2].objects.push_back({GiveItem, 9, -1, -1});
  world.events[3].objects.push_back({PlaceEnemy, 1, 0, 18});
  world.events[3].objects.push_back({EndGame, 99, -5, -5});  // its other values are unused
  world.events[4].x = 40;
  world.events[4].onFlag = kFlagLimit;
  ASSERT_EQ(CheckWorld(world, 10, 4), 0);

  EXPECT_EQ(Boxes(), (Texts{
                         "イベントの読み込みに失敗しました。\n"
                         "イベント 2: アイテムデータにないアイテム番号です: 9（ほか3件）",
                         "店の読み込みに失敗しました。\n"
                         "店 1: アイテムデータにないアイテム番号です: 7（ほか2件）",
                         "敵配置データの読み込みに失敗しました。\n"
                         "敵配置 4: 敵データにない敵の種類です: 3（ほか1件）",
                     }));
  ASSERT_EQ(world.spawns.size(), 4u);
  ASSERT_EQ(world.shops.size(), 3u);
  EXPECT_EQ(world.shops[1].items, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(world.shops[2].x, -1);
  ASSERT_EQ(world.events.size(), 5u);  // events keep their numbers
  EXPECT_EQ(world.events[2].objects.size(), 1u);
  ASSERT_EQ(world.events[3].objects.size(), 2u);
  EXPECT_EQ(world.events[3].objects[1].type, EndGame);
  EXPECT_EQ(world.events[4].x, -1);
  EXPECT_EQ(world.events[4].onFlag, -1);
}

TEST_F(WorldCheck, EventsZeroAndOneMayBeMissing) {
  World world = SmallWorld();
  world.events.clear();
  EXPECT_EQ(CheckWorld(world, 10, 4), 0);
  EXPECT_TRUE(Boxes().empty());
}

// A negative terrain cost is taken as 0 by the move rules; start-up says so once for the
// whole terrain table, naming the first row, and goes on.
TEST_F(WorldCheck, NegativeTerrainCostsAreReportedOnce) {
  struct Case {
    std::vector<std::pair<size_t, std::array<int32_t, 2>>> costs;  // rows changed
    Texts boxes;
  };
  const Case cases[] = {
      {{{1, {0, 0}}, {3, {99, 99}}}, {}},
      {{{2, {-1, 3}}},
       {"地形データの読み込みに失敗しました\n地形 2: 移動コストが負の値です（0として扱います）: -1 "
        "3"}},
      {{{0, {4, -7}}},
       {"地形データの読み込みに失敗しました\n地形 0: 移動コストが負の値です（0として扱います）: 4 "
        "-7"}},
      {{{1, {-2, -2}}, {4, {-1, 0}}},
       {"地形データの読み込みに失敗しました\n"
        "地形 1: 移動コストが負の値です（0として扱います）: -2 -2（ほか1件）"}},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    World world = SmallWorld();
    for (const auto& [row, cost] : c.costs) world.terrain[row].moveCost = cost;
    EXPECT_EQ(CheckWorld(world, 10, 4), 0);
    EXPECT_EQ(Boxes(), c.boxes);
    for (const auto& [row, cost] : c.costs) EXPECT_EQ(world.terrain[row].moveCost, cost);
  }
}

// Flag numbers up to the limit are a world's to use (a world may number them by map
// position); one beyond it is reported with the limit, and an onflag beyond it is dropped.
TEST_F(WorldCheck, FlagNumbersBeyondTheLimitAreReportedWithIt) {
  struct Case {
    const char* why;
    void (*spoil)(EventDef&);
    Texts boxes;
    int32_t onFlag;  // after the check
  };
  const std::string told =
      "イベントの読み込みに失敗しました。\nイベント 2: フラグ番号が大きすぎます（上限 16777215）: ";
  const Case cases[] = {
      {"largest onflag", [](EventDef& e) { e.onFlag = kFlagLimit - 1; }, {}, kFlagLimit - 1},
      {"map-position flags",
       [](EventDef& e) {
         e.flags = {4194303, kFlagLimit - 1};
         e.notFlags = {100000};
       },
       {},
       -1},
      {"onflag beyond", [](EventDef& e) { e.onFlag = kFlagLimit; }, {told + "16777216"}, -1},
      {"flag beyond",
       [](EventDef& e) {
         e.flags = {3, kFlagLimit + 5};
       },
       {told + "16777221"},
       -1},
      {"notflag beyond", [](EventDef& e) { e.notFlags = {2147483647}; }, {told + "2147483647"}, -1},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    World world = SmallWorld();
    world.events[2].onFlag = -1;
    c.spoil(world.events[2]);
    EventDef before = world.events[2];
    EXPECT_EQ(CheckWorld(world, 10, 4), 0) << c.why;
    EXPECT_EQ(Boxes(), c.boxes) << c.why;
    EXPECT_EQ(world.events[2].onFlag, c.onFlag) << c.why;
    EXPECT_EQ(world.events[2].flags, before.flags) << c.why;
    EXPECT_EQ(world.events[2].notFlags, before.notFlags) << c.why;
  }
}
