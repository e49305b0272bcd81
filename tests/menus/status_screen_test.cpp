/*
 * Tests StatusScreen, which draws the hero's lines at x 0, 16 px apart. The values come from the
 * level table row at hero.level and the bonuses of the worn items. The level is shown plus one,
 * Next is the next row's exp minus the hero's experience, and the stats are the row's values plus
 * the bonuses. A level with no row shows dashes and zero HP.
 */
#include "menus/status_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/frame_driver.h"

namespace {

// Every stat but attack is fixed, so only Attack changes with the row.
LevelRow Row(int32_t exp, int32_t maxHp, int32_t attack) {
  LevelRow row;
  row.exp = exp;
  row.maxHp = maxHp;
  row.stats = {4, attack, 3, 6, 5};
  return row;
}

TEST(StatusScreen, Lines) {
  const LevelTable levels = {Row(0, 20, 5), Row(10, 30, 7), Row(25, 40, 9)};
  ItemDef sword;
  sword.kind = RightHand;
  sword.bonus = {0, 2, 0, 0, 0};
  ItemDef shield;
  shield.kind = LeftHand;
  shield.bonus = {0, 3, 1, -1, 0};
  const std::vector<ItemDef> items = {sword, shield};

  struct Case {
    int32_t level, experience;
    const char* lv;
    const char* next;
  };
  const Case cases[] = {
      {0, 4, "Lv         1", "Next       6"},
      {0, 10, "Lv         1", "Next       0"},
      {0, 12, "Lv         1", "Next       -2"},
      {1, 26, "Lv         2", "Next       --"},  // one point past the next row: -1
      {2, 99, "Lv         3", "Next       --"},  // the last row
  };
  FrameDriver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Hero hero;
    hero.level = c.level;
    hero.experience = c.experience;
    hero.money = 120;
    hero.hp = 45;
    // With the sword (id 0) and shield (id 1) worn, Attack is the row's attack + 2 + 3, Block is 3
    // + 1 = 4 and Speed is 6 - 1 = 5.
    hero.equipment = {-1, 0, 1, -1, -1};
    driver.NextFrame();
    StatusScreen(hero, items, levels);
    EXPECT_EQ(TextAt(0, 0), c.lv);
    EXPECT_EQ(TextAt(0, 16), c.next);
    EXPECT_EQ(TextAt(0, 32), "Money      120");
    EXPECT_EQ(TextAt(0, 48), "HP         45/" + std::to_string(levels[c.level].maxHp));
    EXPECT_EQ(TextAt(0, 64), "Move       4");
    EXPECT_EQ(TextAt(0, 80), "Attack     " + std::to_string(levels[c.level].stats[1] + 5));
    EXPECT_EQ(TextAt(0, 96), "Block      4");
    EXPECT_EQ(TextAt(0, 112), "Speed      5");
    EXPECT_EQ(TextAt(0, 128), "Sight      5");
  }
}

TEST(StatusScreen, ALevelBeyondTheTableShowsDashes) {
  const LevelTable levels = {Row(0, 20, 5)};
  Hero hero;
  // Level 7 has no row in a one-row table, so the level still shows as 8 but Next is "--" and the
  // HP line is 0/0.
  hero.level = 7;
  FrameDriver driver;
  driver.NextFrame();
  StatusScreen(hero, {}, levels);
  EXPECT_EQ(TextAt(0, 0), "Lv         8");
  EXPECT_EQ(TextAt(0, 16), "Next       --");
  EXPECT_EQ(TextAt(0, 48), "HP         0/0");
}

}  // namespace
