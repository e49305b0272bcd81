/*
 * Checks the loaders for the whitespace-separated tables of terrain, levels, items, enemies and
 * enemy spawns. Each test writes a file with Put, loads it and compares the rows, and compares the
 * messages recorded by Boxes; OffscreenClearBoxes empties that record between cases. Line breaks
 * play no part in the layout, and only complete rows are kept. Terrain and level loaders report
 * failure by return value, while the item, enemy and spawn loaders record their own message.
 */
#include <gtest/gtest.h>

#include "data/table_files.h"
#include "tests/data/data_fixture.h"

using TableFiles = DataTest;

TEST_F(TableFiles, TerrainRowsTakeTheirMapChipWhateverTheLineBreaks) {
  const std::vector<int> chips = {100, 101, 102};
  // Rows are two move costs each, so all three texts give the same two rows. Each row takes the
  // chip at its own index.
  for (const char* text : {"1 2\n3 99\n", "1 2 3 99", "1 2\r\n3 99\r\n"}) {
    std::vector<TerrainDef> terrain;
    ASSERT_EQ(LoadTerrainTable(Put("land.wgd", text).c_str(), chips, terrain), 0);
    ASSERT_EQ(terrain.size(), 2u) << text;
    EXPECT_EQ(terrain[0].chip, 100);
    EXPECT_EQ(terrain[0].moveCost, (std::array<int32_t, 2>{1, 2}));
    EXPECT_EQ(terrain[1].chip, 101);
    EXPECT_EQ(terrain[1].moveCost, (std::array<int32_t, 2>{3, 99}));
  }
}

TEST_F(TableFiles, TerrainRowWithOneNumberIsDroppedAndRowsBeyondTheChipsHaveNone) {
  std::vector<TerrainDef> terrain;
  // The lone 5 at the end is an incomplete row and is dropped. Only one chip is given, so row 1
  // has none and gets -1.
  ASSERT_EQ(LoadTerrainTable(Put("land.wgd", "1 1\n2 2\n5").c_str(), {7}, terrain), 0);
  ASSERT_EQ(terrain.size(), 2u);
  EXPECT_EQ(terrain[1].chip, -1);
}

TEST_F(TableFiles, LevelTableKeepsWholeRowsOnly) {
  struct Case {
    const char* text;
    size_t rows;
  };
  // A level row is seven numbers: experience, max HP and five stats. Twenty numbers make two rows,
  // with six left over. In the second text the word "five" ends reading after two rows, so the
  // fourth row is never read, and no message is shown.
  const Case cases[] = {
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", 2},  // last six ignored
      {"0 30 5 5 3 5 4\n20 38 5 7 4 6 4\n50 46 five 9 5 7 5\n100 55 6 11 6 8 5\n", 2},
      {"", 0},
  };
  for (const Case& c : cases) {
    LevelTable levels;
    ASSERT_EQ(LoadLevelTable(Put("lv.wgd", c.text).c_str(), levels), 0);
    EXPECT_EQ(levels.size(), c.rows) << c.text;
  }
  LevelTable levels;
  ASSERT_EQ(LoadLevelTable(Put("lv.wgd", "20 38 5 7 4 6 4").c_str(), levels), 0);
  EXPECT_EQ(levels[0].exp, 20);
  EXPECT_EQ(levels[0].maxHp, 38);
  EXPECT_EQ(levels[0].stats, (std::array<int32_t, 5>{5, 7, 4, 6, 4}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TableFiles, ConsumableItemLine) {
  // Field order is name, kind (-1 is Consumable), price, then the five bonus values.
  auto items = LoadItemTable(Put("item.wgd", "やくそう -1 10 30 0 0 0 0\n").c_str());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, Sjis("やくそう"));
  EXPECT_EQ(items[0].kind, Consumable);
  EXPECT_EQ(items[0].price, 10);
  EXPECT_EQ(items[0].bonus, (std::array<int32_t, 5>{30, 0, 0, 0, 0}));
}

TEST_F(TableFiles, ItemTableEndsAtTheFirstIncompleteRecord) {
  struct Case {
    std::string text;
    size_t items;
  };
  // A 256-byte name does not convert, so that table ends after one item. A 255-byte name is still
  // accepted.
  const Case cases[] = {
      // The third line lacks its last number: the fourth line's name does not convert.
      {"a -1 1 1 0 0 0 0\nb 0 2 0 1 0 0 0\nc 1 3 0 2 0 0\nd 2 4 0 0 3 0 0\ne 3 5 0 0 4 0 0\n", 2},
      {"a -1 1 1 0 0 0 0\n" + std::string(256, 'x') + " 0 1 0 0 0 0 0\nb 0 1 0 0 0 0 0\n", 1},
      {std::string(255, 'x') + " 0 1 0 0 0 0 0\n", 1},
      {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadItemTable(Put("item.wgd", c.text).c_str()).size(), c.items) << c.text;
  }
  EXPECT_TRUE(Boxes().empty());
}

// The item table keeps at most 65,536 rows, so every id that a shop, an event or the save
// names can be held by the inventory (AddItem stores no id beyond that): a purchase, a gift
// or an item taken off is never lost. Rows beyond are left out with one message.
TEST_F(TableFiles, ItemTableStopsAtItsLimitWithOneMessage) {
  struct Case {
    int32_t rows;
    size_t kept;
    bool told;
  };
  // At exactly kItemLimit rows everything is kept silently. Two rows beyond it still keep
  // kItemLimit rows, and the single message is shown. In both cases the last kept row is i
  // followed by kItemLimit - 1.
  const Case cases[] = {{kItemLimit, static_cast<size_t>(kItemLimit), false},
                        {kItemLimit + 2, static_cast<size_t>(kItemLimit), true}};
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    std::string text;
    for (int32_t i = 0; i < c.rows; ++i) text += "i" + std::to_string(i) + " 1 5 0 1 0 0 0\n";
    auto items = LoadItemTable(Put("item.wgd", text).c_str());
    ASSERT_EQ(items.size(), c.kept) << c.rows;
    EXPECT_EQ(items.back().name, "i" + std::to_string(kItemLimit - 1));
    Texts expected;
    if (c.told) {
      expected.push_back(
          "アイテムデータの読み込みに失敗しました。\n"
          "アイテムが多すぎます（上限 65536個）。それより後のアイテムは読みません");
    }
    EXPECT_EQ(Boxes(), expected) << c.rows;
    // The last id the table holds is one the inventory takes.
    Hero hero;
    // Adding the largest kept id must grow the inventory to one entry per item, with a count of 1
    // in the last slot.
    AddItem(hero, static_cast<int32_t>(items.size()) - 1);
    ASSERT_EQ(hero.inventory.size(), items.size());
    EXPECT_EQ(hero.inventory.back(), 1);
  }
}

TEST_F(TableFiles, EnemyEscapableAndFramesOfItsCharacter) {
  // Field order is name, hp, move, behaviour (1 is Chase), attack, block, speed, sight, level,
  // character number, escapable. Character 1 here picks the frames {2, 3}, and a last field of 0
  // makes the enemy not escapable.
  const std::vector<std::vector<int>> characters = {{1}, {2, 3}, {4}};
  auto enemies = LoadEnemyTable(Put("enemy.wgd",
                                    "スライム 8 2 1 4 1 3 5 7 1 2\n"
                                    "ドラゴン 40 3 0 12 6 5 6 9 2 0\n")
                                    .c_str(),
                                characters);
  ASSERT_EQ(enemies.size(), 2u);
  const EnemyDef& e = enemies[0];
  EXPECT_EQ(e.name, Sjis("スライム"));
  EXPECT_EQ(e.hp, 8);
  EXPECT_EQ(e.move, 2);
  EXPECT_EQ(e.behaviour, Chase);
  EXPECT_EQ(e.attack, 4);
  EXPECT_EQ(e.block, 1);
  EXPECT_EQ(e.speed, 3);
  EXPECT_EQ(e.sight, 5);
  EXPECT_EQ(e.level, 7);
  EXPECT_EQ(e.frames, (std::vector<int>{2, 3}));
  EXPECT_TRUE(e.escapable);
  EXPECT_FALSE(enemies[1].escapable);
  EXPECT_EQ(enemies[1].frames, (std::vector<int>{4}));
}

// A character number without a character ends the table there, so the kinds before it keep
// their numbers; the player is told once which row it was.
TEST_F(TableFiles, EnemyWithoutItsCharacterEndsTheTableWithOneMessage) {
  const std::vector<std::vector<int>> characters = {{1}, {2}};
  auto enemies = LoadEnemyTable(Put("enemy.wgd",
                                    "a 1 1 0 1 1 1 1 1 1 1\n"
                                    "b 1 1 0 1 1 1 1 1 5 1\n"
                                    "c 1 1 0 1 1 1 1 1 -1 1\n")
                                    .c_str(),
                                characters);
  // Row b names character 5 of only 2, so the table stops after a, and row c is never checked. The
  // message names row index 1.
  EXPECT_EQ(enemies.size(), 1u);
  EXPECT_EQ(Boxes(), (Texts{"敵データの読み込みに失敗しました。\n"
                            "敵 1: キャラクター画像にないキャラクター番号です: 5"}));
}

TEST_F(TableFiles, EnemySpawns) {
  // The trailing "7 8" lacks a kind and is dropped.
  auto spawns = LoadEnemySpawns(Put("pos.wgd", "3 4 0\n5 6 1\n7 8").c_str());
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[1].x, 5);
  EXPECT_EQ(spawns[1].y, 6);
  EXPECT_EQ(spawns[1].kind, 1);
}

TEST_F(TableFiles, MissingFiles) {
  std::vector<TerrainDef> terrain;
  LevelTable levels;
  EXPECT_EQ(LoadTerrainTable(Missing().c_str(), {}, terrain), -1);
  EXPECT_EQ(LoadLevelTable(Missing().c_str(), levels), -1);
  // Only the last three loaders add messages, in call order.
  EXPECT_TRUE(Boxes().empty());  // start-up shows those two messages
  EXPECT_TRUE(LoadItemTable(Missing().c_str()).empty());
  EXPECT_TRUE(LoadEnemyTable(Missing().c_str(), {{1}}).empty());
  EXPECT_TRUE(LoadEnemySpawns(Missing().c_str()).empty());
  EXPECT_EQ(Boxes(),
            (Texts{"アイテムデータの読み込みに失敗しました。", "敵データの読み込みに失敗しました。",
                   "敵配置データの読み込みに失敗しました。"}));
}
