// The battle driven frame by frame with scripted keys. The random strikes are fixed by picking
// a seed whose first rolls are the ones a case needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle.h"
#include "tests/support/frame_driver.h"

namespace {

// A seed whose next rolls r = RandomUpTo(100) + 50 are exactly `rolls`; the generator is left
// seeded with it.
uint32_t SeedForRolls(const std::vector<int>& rolls) {
  // Tries seeds from 1 upward, drawing as many rolls as asked from each. The matching seed is set
  // again so the generator stands before its first roll when the case goes on. If no seed matches,
  // the test is failed after the last seed.
  for (uint32_t seed = 1; seed < 5000000; ++seed) {
    OffscreenSeed(seed);
    bool match = true;
    for (int r : rolls) {
      if (RandomUpTo(100) + 50 != r) {
        match = false;
        break;
      }
    }
    if (match) {
      OffscreenSeed(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives these rolls";
  return 0;
}

// Only the middle three stats come from the parameters; the first and last entries stay at 4 and
// 5.
LevelRow Row(int32_t exp, int32_t maxHp, int32_t attack, int32_t block, int32_t speed) {
  LevelRow row;
  row.exp = exp;
  row.maxHp = maxHp;
  row.stats = {4, attack, block, speed, 5};
  return row;
}

struct BattleFixture : testing::Test {
  FrameDriver driver;
  BattleState battle;
  ItemScreenMemory itemScreen;
  MessageWindowState window;
  World world;
  Hero hero;
  std::vector<Enemy> mapEnemies;
  BattleResult last = BattleResult::Running;

  BattleFixture() {
    // Level rows are reached at 0, 3 and 4 experience, with 40, 50 and 60 maximum hit points. Row
    // 0 gives the hero attack 25, block 1 and speed 10.
    world.levels = {Row(0, 40, 25, 1, 10), Row(3, 50, 26, 1, 10), Row(4, 60, 27, 1, 10)};
    ItemDef herb;
    herb.name = "Herb";
    herb.kind = Consumable;
    // The first bonus of 30 is what the item tests see as healing, capped at the level's maximum.
    herb.bonus = {30, 0, 0, 0, 0};
    world.items = {herb};
    EnemyDef slime;
    slime.name = Sjis("スライム");
    slime.hp = 20;
    slime.attack = 12;
    slime.block = 0;
    slime.speed = 5;
    slime.level = 2;
    world.enemies = {slime};
    Enemy enemy;
    // Frames hold handles 100 to 111. The battle draws handle 107, the one at index 7, so seven
    // frames are too few.
    for (int i = 0; i < 12; ++i) enemy.frames.push_back(100 + i);
    mapEnemies = {enemy};
    hero.hp = 20;
    hero.money = 7;
    // The hero starts at 20 of 40 hit points, with two herbs and 7 money.
    hero.inventory = {2};
  }
  EnemyDef& Slime() { return world.enemies[0]; }

  BattleResult Step(std::initializer_list<int> keys = {}) {
    driver.NextFrame(keys);
    last = Battle(battle, itemScreen, window, hero, 0, mapEnemies, world, 50, driver.input);
    return last;
  }
  // Lets the message type out to its end; the page shown, in UTF-8.
  std::string TypeOut() {
    // 200 frames caps a message that never finishes; the loop also stops when the battle ends.
    for (int i = 0; i < 200; ++i) {
      Step();
      if (last != BattleResult::Running || MessageShownToItsEnd(window)) break;
    }
    return PageText(window);
  }
  // Through the greeting to the command strip.
  void Begin() {
    Step();
    EXPECT_EQ(TypeOut(), "スライムが現れた");
    // Decide dismisses the greeting and opens the command strip; the extra empty step lets go of
    // the key.
    EXPECT_EQ(Step({kKeyReturn}), BattleResult::Running);
    EXPECT_EQ(battle.phase, BattlePhase::Command);
    Step();
  }
  // Chooses a command from the strip (0 攻撃, 1 道具, 2 逃走), cursor starting on 攻撃.
  void Choose(int command) {
    // Each Down is followed by an empty frame, so each press is read as a new one.
    for (int i = 0; i < command; ++i) {
      Step({kKeyDown});
      Step();
    }
    Step({kKeyReturn});
  }
};

TEST_F(BattleFixture, GreetingThenCommandStrip) {
  Step();
  EXPECT_EQ(TextAt(16, 432), "");  // no strip while the message shows
  TypeOut();
  Step({kKeyReturn});
  Step();
  // Strip rows sit at y 432, 448 and 464, 16 pixels apart, with the name and hit points of each
  // side beside them.
  EXPECT_EQ(TextAt(16, 432), "攻撃");
  EXPECT_EQ(TextAt(16, 448), "道具");
  EXPECT_EQ(TextAt(16, 464), "逃走");
  EXPECT_EQ(TextAt(80, 432), "ポルン:20");
  EXPECT_EQ(TextAt(80, 448), "スライム:20");
  EXPECT_TRUE(ImageAt(0, 432));
  EXPECT_TRUE(ImageAt(0, 0));  // the background
  bool enemyDrawn = false;
  // Only the last stretched image decides, since each record overwrites enemyDrawn. It must be
  // handle 107 in the box from (284, 32) to (356, 128).
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::ImageStretched) {
      enemyDrawn = record.x1 == 284 && record.y1 == 32 && record.x2 == 356 && record.y2 == 128 &&
                   record.handle == 107;
    }
  }
  EXPECT_TRUE(enemyDrawn);

  Step({kKeyUp});
  EXPECT_EQ(battle.commandCursor, 2);  // wraps upwards
  Step();
  EXPECT_TRUE(ImageAt(0, 464));
  Step({kKeyDown});
  EXPECT_EQ(battle.commandCursor, 0);
  Step({kKeyEscape});  // Cancel does nothing here
  EXPECT_EQ(battle.phase, BattlePhase::Command);
}

TEST_F(BattleFixture, AnEnemyWithTooFewFramesIsNotDrawn) {
  mapEnemies[0].frames.resize(7);
  Step();
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    EXPECT_NE(record.kind, DrawRecord::ImageStretched);
  }
}

TEST_F(BattleFixture, WinGivesExperienceOneLevelAndMoney) {
  Begin();
  // Speed 10 outruns the slime's 5, so the hero strikes first, and 28 damage on 20 hit points ends
  // the battle before any reply.
  SeedForRolls({116});  // 25 * 1.16 = 28 on 20 hit points
  Choose(0);
  EXPECT_EQ(TypeOut(), "ポルンの攻撃 スライムに28のダメージ\nスライムは倒れた");
  EXPECT_EQ(hero.hp, 20);  // the enemy did not strike back
  EXPECT_EQ(Step({kKeyReturn}), BattleResult::Victory);
  EXPECT_FALSE(battle.started);
  EXPECT_EQ(hero.experience, 4);  // 2*2 - 0*0, past the rows of 3 and 4
  EXPECT_EQ(hero.level, 1);
  // Money is 7 plus 10 per enemy level, and the slime is level 2.
  EXPECT_EQ(hero.money, 27);

  // The next call starts a new battle with the enemy's full hit points.
  Step();
  EXPECT_TRUE(battle.started);
  EXPECT_EQ(battle.phase, BattlePhase::Intro);
  EXPECT_EQ(battle.enemyHp, 20);
}

TEST_F(BattleFixture, TiedSpeedsLetTheHeroStrikeFirst) {
  Slime().speed = 10;
  // Equal speeds of 10 let the hero strike first. Roll 100 deals 5 - 0 = 5, and roll 150 is a
  // critical of 3 × 4 - 1 = 11.
  Slime().hp = 50;
  Slime().attack = 4;
  world.levels[0].stats[Attack] = 5;
  Begin();
  SeedForRolls({100, 150});
  Choose(0);
  EXPECT_EQ(TypeOut(),
            "ポルンの攻撃 スライムに5のダメージ\nスライムの致命的な攻撃 ポルンに11のダメージ");
  EXPECT_EQ(battle.enemyHp, 45);
  EXPECT_EQ(hero.hp, 9);
  EXPECT_EQ(Step({kKeyReturn}), BattleResult::Running);
  EXPECT_EQ(battle.phase, BattlePhase::Command);
}

TEST_F(BattleFixture, AFasterEnemyKillsBeforeTheHeroStrikes) {
  Slime().speed = 11;
  // At speed 11 the slime strikes first: 25 × 1.16 truncates to 28 and leaves the hero at -8, so
  // the hero never strikes and the enemy keeps 20.
  Slime().attack = 26;  // 25 on a block of 1
  Begin();
  SeedForRolls({116});
  Choose(0);
  EXPECT_EQ(TypeOut(), "スライムの攻撃 ポルンに28のダメージ\nポルンは倒れた");
  EXPECT_EQ(battle.enemyHp, 20);
  EXPECT_EQ(Step({kKeyReturn}), BattleResult::Defeat);
  EXPECT_FALSE(battle.started);
  EXPECT_EQ(hero.hp, -8);
}

TEST_F(BattleFixture, FallsAreToldAndDealNothing) {
  Begin();
  // Rolls of 50 make both strikes falls, the hero's first, and nothing is dealt.
  SeedForRolls({50, 50});
  Choose(0);
  EXPECT_EQ(TypeOut(), "ポルンは転んでしまった\nスライムは転んでしまった");
  EXPECT_EQ(battle.enemyHp, 20);
  EXPECT_EQ(hero.hp, 20);
}

TEST_F(BattleFixture, FastHeroFleesAtOnceWithoutAMessage) {
  Begin();
  // With speed 10 against 5 and an escapable slime, the escape ends the battle on the next frame
  // with no page to type out.
  Choose(2);
  EXPECT_EQ(Step(), BattleResult::Escaped);
  EXPECT_FALSE(battle.started);
  EXPECT_EQ(hero.hp, 20);
}

struct FleeCase {
  const char* what;
  int32_t enemySpeed, enemyAttack;
  bool escapable;
  int roll;
  const char* page;
  int32_t wantHp;
  BattleResult result;
};

TEST_F(BattleFixture, FleeRules) {
  // Speed 11 makes the hero slow, so the slime strikes by the flee rule. A roll under 100 deals 0.
  // Roll 120 with attack 0 on block 1 deals -1, which heals to 21. Roll 150 deals 3 × 30 - 1 = 89.
  // Speed 10 ties, so the hero is not struck, and roll 0 means no seed is set.
  const FleeCase cases[] = {
      {"slow hero, r 75", 11, 30, true, 75, "スライムの攻撃 ポルンに0のダメージ", 20,
       BattleResult::Escaped},
      {"slow hero, block above attack", 11, 0, true, 120, "スライムの攻撃 ポルンに-1のダメージ", 21,
       BattleResult::Escaped},
      {"slow hero falls down", 11, 30, true, 150,
       "スライムの致命的な攻撃 ポルンに89のダメージポルンは倒れた", -69, BattleResult::Defeat},
      {"slow hero, not escapable", 11, 10, false, 100,
       "スライムの攻撃 ポルンに9のダメージこの戦闘からは逃げられない", 11, BattleResult::Running},
      {"slow hero, enemy falls, not escapable", 11, 10, false, 50,
       "スライムは転んでしまった\nこの戦闘からは逃げられない", 20, BattleResult::Running},
      {"fast hero, not escapable", 10, 10, false, 0, "この戦闘からは逃げられない", 20,
       BattleResult::Running},
  };
  for (const FleeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh battle and 20 hit points, because the case before may have
    // ended in defeat or left the battle running.
    battle = BattleState{};
    hero.hp = 20;
    Slime().speed = c.enemySpeed;
    Slime().attack = c.enemyAttack;
    Slime().escapable = c.escapable;
    Begin();
    if (c.roll != 0) SeedForRolls({c.roll});
    Choose(2);
    EXPECT_EQ(TypeOut(), c.page);
    EXPECT_EQ(hero.hp, c.wantHp);
    EXPECT_EQ(Step({kKeyReturn}), c.result);
    if (c.result == BattleResult::Running) {
      EXPECT_EQ(battle.phase, BattlePhase::Command);
      EXPECT_TRUE(battle.started);
    } else {
      EXPECT_FALSE(battle.started);
    }
    Step();  // let go of Decide
  }
}

TEST_F(BattleFixture, ItemAtFullHitPointsCostsNothing) {
  // 40 is row 0's maximum, so the herb heals nothing, is not used up and does not cost the turn.
  hero.hp = 40;
  Begin();
  Choose(1);
  EXPECT_EQ(battle.phase, BattlePhase::ItemUse);
  Step();
  EXPECT_EQ(TextAt(16, 0), "Herb");
  Step({kKeyReturn});
  EXPECT_FALSE(battle.messagePending);
  EXPECT_EQ(hero.inventory[0], 2);
  EXPECT_EQ(hero.hp, 40);
  Step();
  Step({kKeyEscape});
  EXPECT_EQ(battle.phase, BattlePhase::Command);
  EXPECT_EQ(battle.enemyHp, 20);
}

TEST_F(BattleFixture, ItemAtPartialHitPointsCostsTheTurn) {
  Begin();
  Choose(1);
  Step();
  // Using the herb costs the turn: the slime strikes at roll 100 for 12 - 1 = 11, and the hero
  // does not attack, so the enemy keeps 20.
  SeedForRolls({100});
  Step({kKeyReturn});
  EXPECT_EQ(hero.inventory[0], 1);
  EXPECT_EQ(TypeOut(), "スライムの攻撃 ポルンに11のダメージ");
  EXPECT_EQ(hero.hp, 29);  // 20 + 30 lowered to 40, then 11
  EXPECT_EQ(battle.enemyHp, 20);
  EXPECT_EQ(Step({kKeyReturn}), BattleResult::Running);
  EXPECT_EQ(battle.phase, BattlePhase::Command);
}

TEST_F(BattleFixture, ItemUsedAndScreenClosedInOneFrameStillCostsTheTurn) {
  Begin();
  Choose(1);
  Step();
  SeedForRolls({150});
  // Decide and Cancel on one frame: the herb is still used and the phase stays ItemUse until the
  // page is dismissed. 50 is capped to 40, then 3 × 12 - 1 = 35 leaves 5.
  Step({kKeyReturn, kKeyEscape});
  EXPECT_EQ(battle.phase, BattlePhase::ItemUse);
  EXPECT_EQ(TypeOut(), "スライムの致命的な攻撃 ポルンに35のダメージ");
  EXPECT_EQ(hero.hp, 5);
  EXPECT_EQ(Step({kKeyReturn}), BattleResult::Running);
  EXPECT_EQ(battle.phase, BattlePhase::Command);
}

TEST_F(BattleFixture, DefeatAfterUsingAnItem) {
  // The herb lifts 1 hit point to 31, and 100 - 1 = 99 at roll 100 still fells the hero.
  Slime().attack = 100;
  hero.hp = 1;
  Begin();
  Choose(1);
  Step();
  SeedForRolls({100});
  Step({kKeyReturn});
  EXPECT_EQ(TypeOut(), "スライムの攻撃 ポルンに99のダメージ\nポルンは倒れた");
  EXPECT_EQ(Step({kKeyReturn}), BattleResult::Defeat);
  EXPECT_FALSE(battle.started);
}

TEST_F(BattleFixture, AnEnemyThatCannotBeFoundEndsTheBattleAtOnce) {
  driver.NextFrame();
  // Index 1 lies past the one map enemy, -1 lies before it, and kind 3 lies past the one enemy
  // definition. Each ends the battle as Escaped on the same frame, with nothing drawn and the hero
  // untouched.
  EXPECT_EQ(Battle(battle, itemScreen, window, hero, 1, mapEnemies, world, 50, driver.input),
            BattleResult::Escaped);
  EXPECT_EQ(Battle(battle, itemScreen, window, hero, -1, mapEnemies, world, 50, driver.input),
            BattleResult::Escaped);
  mapEnemies[0].kind = 3;
  EXPECT_EQ(Battle(battle, itemScreen, window, hero, 0, mapEnemies, world, 50, driver.input),
            BattleResult::Escaped);
  EXPECT_FALSE(battle.started);
  EXPECT_TRUE(OffscreenFrameRecords().empty());
  EXPECT_EQ(hero.hp, 20);
}

}  // namespace
