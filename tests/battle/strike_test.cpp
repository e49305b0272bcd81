/*
 * Table-driven checks of the damage rules and the victory reward. ExchangeStrike covers a blow
 * during the fight, FleeStrike the blow taken while running, and GainVictory the experience, level
 * and money. Each strike row gives attack, block and roll r, and expects the kind and the damage.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/battle.h"

namespace {

struct StrikeCase {
  int32_t attack, block;
  int r;
  Strike::Kind kind;
  int32_t damage;
};

// In these rows r 50 is a fall and r 150 a critical. Between them the damage is (A - B) × r / 100
// as a fraction, truncated and floored at 0: 10 × 1.16 = 11.6 gives 11. Criticals fit 3A - B
// floored at 0 (3 × 30 - 20 = 70), and results past 32 bits saturate.
TEST(ExchangeStrike, FactorIsTheDoubleQuotientTruncatedAndFloored) {
  const StrikeCase cases[] = {
      // A - B = 10
      {30, 20, 50, Strike::Fall, 0},
      {30, 20, 51, Strike::Ordinary, 5},
      {30, 20, 100, Strike::Ordinary, 10},
      {30, 20, 116, Strike::Ordinary, 11},
      {30, 20, 149, Strike::Ordinary, 14},
      {30, 20, 150, Strike::Critical, 70},
      // the product just below a whole number is truncated
      {25, 0, 116, Strike::Ordinary, 28},
      {50, 0, 58, Strike::Ordinary, 28},
      // A - B = 0
      {10, 10, 51, Strike::Ordinary, 0},
      {10, 10, 100, Strike::Ordinary, 0},
      {10, 10, 149, Strike::Ordinary, 0},
      {10, 10, 150, Strike::Critical, 20},
      // A - B < 0: floored at 0, a critical may still hurt
      {5, 10, 51, Strike::Ordinary, 0},
      {5, 10, 116, Strike::Ordinary, 0},
      {5, 10, 149, Strike::Ordinary, 0},
      {5, 10, 150, Strike::Critical, 5},
      {1, 10, 150, Strike::Critical, 0},
      {1, 10, 50, Strike::Fall, 0},
      // beyond 32 bits
      {INT32_MAX, INT32_MIN, 150, Strike::Critical, INT32_MAX},
      {INT32_MAX, INT32_MIN, 149, Strike::Ordinary, INT32_MAX},
      {INT32_MIN, INT32_MAX, 150, Strike::Critical, 0},
  };
  for (const StrikeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attack << " on " << c.block << " r " << c.r);
    Strike strike = ExchangeStrike(c.attack, c.block, c.r);
    EXPECT_EQ(strike.kind, c.kind);
    EXPECT_EQ(strike.damage, c.damage);
  }
}

// Here r / 100 is a whole number: 0 below 100 and 1 up to 149. So r 116 on A - B = 10 deals 10 and
// r 75 deals 0. Nothing is floored, so 5 on 10 at r 100 deals -5 and a critical deals 3 × 1 - 10 =
// -7.
TEST(FleeStrike, WholeNumberFactorAndNoFloor) {
  const StrikeCase cases[] = {
      {30, 20, 50, Strike::Fall, 0},
      {30, 20, 51, Strike::Ordinary, 0},
      {30, 20, 75, Strike::Ordinary, 0},
      {30, 20, 100, Strike::Ordinary, 10},
      {30, 20, 116, Strike::Ordinary, 10},
      {30, 20, 149, Strike::Ordinary, 10},
      {30, 20, 150, Strike::Critical, 70},
      {25, 0, 116, Strike::Ordinary, 25},
      {50, 0, 58, Strike::Ordinary, 0},
      {10, 10, 100, Strike::Ordinary, 0},
      {10, 10, 150, Strike::Critical, 20},
      // a block above the attack heals
      {5, 10, 51, Strike::Ordinary, 0},
      {5, 10, 100, Strike::Ordinary, -5},
      {5, 10, 149, Strike::Ordinary, -5},
      {1, 10, 150, Strike::Critical, -7},
      // beyond 32 bits
      {INT32_MIN, INT32_MAX, 150, Strike::Critical, INT32_MIN},
      {INT32_MIN, INT32_MAX, 120, Strike::Ordinary, INT32_MIN},
      {INT32_MAX, INT32_MIN, 120, Strike::Ordinary, INT32_MAX},
  };
  for (const StrikeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attack << " on " << c.block << " r " << c.r);
    Strike strike = FleeStrike(c.attack, c.block, c.r);
    EXPECT_EQ(strike.kind, c.kind);
    EXPECT_EQ(strike.damage, c.damage);
  }
}

LevelRow RowAt(int32_t exp) {
  LevelRow row;
  row.exp = exp;
  return row;
}

// The gain is the enemy level squared minus the hero level squared, at least 1, and saturating; 5²
// - 2² = 21. The level rises by at most one row per victory. Money grows by 10 per enemy level,
// and hit points stay as they were.
TEST(GainVictory, ExperienceLevelAndMoney) {
  struct Case {
    int32_t heroLevel, experience, enemyLevel;
    int32_t wantExperience, wantLevel, wantMoney;
  };
  // Rows reached at 0, 5, 6, 30 and 1000 experience.
  const LevelTable levels = {RowAt(0), RowAt(5), RowAt(6), RowAt(30), RowAt(1000)};
  const Case cases[] = {
      {3, 0, 1, 1, 3, 110},        // 1 - 9 <= 0: one point
      {2, 0, 5, 21, 2, 150},       // 25 - 4
      {0, 0, 3, 9, 1, 130},        // past the rows of 5 and 6: one level only
      {1, 9, 3, 17, 2, 130},       // the next victory raises it again
      {4, 2000, 9, 2065, 4, 190},  // the last row: no rise
      {0, 0, 0, 1, 0, 100},       {0, 0, 100000, INT32_MAX, 1, 1000100},  // 10^10 saturates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroLevel << " beats " << c.enemyLevel);
    Hero hero;
    hero.level = c.heroLevel;
    hero.experience = c.experience;
    hero.money = 100;
    hero.hp = 7;
    GainVictory(hero, c.enemyLevel, levels);
    EXPECT_EQ(hero.experience, c.wantExperience);
    EXPECT_EQ(hero.level, c.wantLevel);
    EXPECT_EQ(hero.money, c.wantMoney);
    EXPECT_EQ(hero.hp, 7);
  }
}

}  // namespace
