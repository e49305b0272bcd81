/*
 * Checks the game state helpers on values each test builds itself. Inventories and flag lists are
 * vectors indexed by id that grow only as far as a valid id needs, and out-of-range ids leave them
 * untouched. Stats are the level row's value plus bonuses of worn items, where -1 marks an empty
 * slot.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/game_state.h"

TEST(GameState, AddItemFarBeyondTheEndExtendsWithZeros) {
  Hero hero;
  AddItem(hero, 1);
  AddItem(hero, 5);
  AddItem(hero, 1);
  // Item 1 counts 2, and adding item 5 pads indexes 2 to 4 with zeros, giving size 6.
  EXPECT_EQ(hero.inventory, (std::vector<int32_t>{0, 2, 0, 0, 0, 1}));
}

TEST(GameState, AddItemIgnoresIdsThatCannotBeRowsAndNeverOverflows) {
  Hero hero;
  AddItem(hero, -1);
  AddItem(hero, kItemLimit);
  EXPECT_TRUE(hero.inventory.empty());
  hero.inventory = {std::numeric_limits<int32_t>::max()};
  // A count already at the int32 maximum stays there rather than wrapping.
  AddItem(hero, 0);
  EXPECT_EQ(hero.inventory[0], std::numeric_limits<int32_t>::max());
}

TEST(GameState, FlagsGrowOnlyWhenSet) {
  FlagList flags;
  EXPECT_FALSE(FlagIsSet(flags, 3));
  EXPECT_TRUE(flags.empty());
  SetFlag(flags, 3);
  EXPECT_EQ(flags, (FlagList{0, 0, 0, 1}));
  EXPECT_TRUE(FlagIsSet(flags, 3));
  EXPECT_FALSE(FlagIsSet(flags, 2));
  EXPECT_FALSE(FlagIsSet(flags, -1));
  // Neither number grows the list, so it keeps the size 4 that flag 3 gave it.
  SetFlag(flags, -1);
  SetFlag(flags, kFlagLimit);
  EXPECT_EQ(flags.size(), 4u);
}

// A world may number its flags from map positions: every number below the limit is kept,
// however large, and the limit leaves every tile of the largest map a flag of its own.
TEST(GameState, FlagNumbersUpToTheLimit) {
  struct Case {
    int32_t n;
    bool kept;
  };
  const Case cases[] = {
      {65535, true},
      {65536, true},  // the old limit
      {static_cast<int32_t>(kMapCellLimit) - 1, true},
      {kFlagLimit - 1, true},
      {kFlagLimit, false},
      {std::numeric_limits<int32_t>::max(), false},
      {-2, false},
  };
  for (const Case& c : cases) {
    FlagList flags;
    SetFlag(flags, c.n);
    EXPECT_EQ(FlagIsSet(flags, c.n), c.kept) << c.n;
    // A kept flag n needs n + 1 entries, e.g. flag 3 gives size 4.
    EXPECT_EQ(flags.size(), c.kept ? static_cast<size_t>(c.n) + 1 : 0u) << c.n;
  }
}

TEST(GameState, StatBonusAndEffectiveStat) {
  LevelTable levels(2);
  levels[1].stats = {5, 7, 3, 4, 6};
  std::vector<ItemDef> items(3);
  items[0].bonus = {0, 5, 0, 0, 0};
  items[2].bonus = {1, 2, 3, 0, 0};
  EXPECT_EQ(StatBonus(items[2], Block), 3);
  // A stat index outside the five yields -1.
  EXPECT_EQ(StatBonus(items[2], 5), -1);
  EXPECT_EQ(StatBonus(items[2], -1), -1);

  Hero hero;
  hero.level = 1;
  for (int s = 0; s < kStatCount; ++s)
    EXPECT_EQ(EffectiveStat(hero, s, levels, items), levels[1].stats[s]);
  hero.equipment = {-1, 0, -1, 2, -1};
  // Attack is level value 7 plus 5 from item 0 and 2 from item 2.
  EXPECT_EQ(EffectiveStat(hero, Attack, levels, items), 7 + 5 + 2);
  EXPECT_EQ(EffectiveStat(hero, Move, levels, items), 6);
  // A worn id without a row and a level without a row add nothing.
  hero.equipment = {9, -1, -1, -1, -1};
  hero.level = 4;
  // Level 4 has no row, so the base is 0.
  EXPECT_EQ(EffectiveStat(hero, Attack, levels, items), 0);
}

TEST(GameState, EnemiesOfOneKindHoldTheirOwnFrames) {
  std::vector<EnemyDef> table(1);
  table[0].frames = {10, 11, 12};
  Enemy a = MakeEnemy(1, 2, 0, table);
  Enemy b = MakeEnemy(3, 4, 0, table);
  // Each enemy holds its own copy, so this change reaches neither the other enemy nor the table.
  a.frames[0] = 99;
  EXPECT_EQ(b.frames, (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(table[0].frames[0], 10);
  EXPECT_EQ(b.x, 3);
  EXPECT_EQ(b.y, 4);
  // Kind 1 has no row, so no frames.
  EXPECT_TRUE(MakeEnemy(0, 0, 1, table).frames.empty());
}

TEST(GameState, EmptyGameState) {
  GameState state = MakeEmptyGameState();
  EXPECT_EQ(state.round, 1);
  EXPECT_EQ(state.cursor, (TilePos{0, 0}));
  EXPECT_EQ(state.hero.equipment, (std::array<int32_t, 5>{-1, -1, -1, -1, -1}));
  EXPECT_TRUE(state.hero.inventory.empty());
  EXPECT_TRUE(state.explored.empty());
  EXPECT_TRUE(state.enemies.empty());
  EXPECT_TRUE(state.flags.empty());
}
