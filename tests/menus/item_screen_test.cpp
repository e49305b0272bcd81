/*
 * Tests ItemScreen frame by frame. The fixture keeps the screen's memory, a message window, the
 * hero, the item table and a one-row level table whose max HP is 50. The list shows carried items
 * in id order: a count must be above zero and the id must lie within the item table. The name is
 * drawn at x 16, "*count" at x 272, the cursor image at x 0, and the selected item's description
 * goes into the message window. Using a consumable changes the hero's HP and sets itemUsed, and
 * once an entry runs out the next frame moves the window and cursor back into the shorter list.
 */
#include "menus/item_screen.h"
#include "data/item_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_driver.h"

namespace {

// bonus[0] is the HP that a consumable restores; the five values are also the stat bonuses shown
// for equipment.
ItemDef MakeItem(const std::string& name, int32_t kind, std::array<int32_t, kStatCount> bonus) {
  ItemDef item;
  item.name = name;
  item.kind = kind;
  item.bonus = bonus;
  return item;
}

// `count` consumables "Item0".. restoring 30 each.
std::vector<ItemDef> Consumables(int count) {
  std::vector<ItemDef> items;
  for (int i = 0; i < count; ++i) {
    items.push_back(MakeItem("Item" + std::to_string(i), Consumable, {30, 0, 0, 0, 0}));
  }
  return items;
}

// The single row is row 0, so a default hero's max HP is the given value.
LevelTable OneLevel(int32_t maxHp) {
  LevelRow row;
  row.maxHp = maxHp;
  return {row};
}

struct ItemScreenFixture : testing::Test {
  FrameDriver driver;
  ItemScreenMemory memory;
  MessageWindowState window;
  Hero hero;
  bool itemUsed = false;
  std::vector<ItemDef> items;
  LevelTable levels = OneLevel(50);

  // There is no Press helper here, so the tests send the key-free frames between presses
  // themselves.
  MenuResult Step(std::initializer_list<int> keys = {}) {
    driver.NextFrame(keys);
    return ItemScreen(memory, window, hero, itemUsed, items, levels, driver.input);
  }
};

// Ids 0, 2, 3 and 4 have a count of 0 and are skipped, so Item1 takes row 0 and Item5 takes row 1.
TEST_F(ItemScreenFixture, ListsCarriedItemsInIdOrderWithCounts) {
  items = Consumables(6);
  hero.inventory = {0, 3, 0, 0, 0, 1};
  EXPECT_EQ(Step(), MenuResult::Open);
  EXPECT_EQ(TextAt(16, 0), "Item1");
  EXPECT_EQ(TextAt(272, 0), "*3");
  EXPECT_EQ(TextAt(16, 16), "Item5");
  EXPECT_EQ(TextAt(272, 16), "*1");
  EXPECT_EQ(TextAt(16, 32), "");
  EXPECT_TRUE(ImageAt(0, 0));
  EXPECT_EQ(PageText(window), "消費アイテム\nHP30回復");
}

struct ScrollCase {
  int count;  // entries in the list
  int firstRow, cursorRow;
  int key;
  int wantFirstRow, wantCursorRow;
};

// The window shows 15 rows, from y 0 to y 224. ▲ is drawn at (304, 0) when firstRow > 0, and ▼ at
// (304, 224) while count > firstRow + 15. For example, with 20 entries firstRow can reach 5, which
// shows entries 5 to 19. Unlike the equipment list, Up on row 0 scrolls up by one while firstRow >
// 0. With 4 entries, Up and Down wrap without scrolling.
TEST_F(ItemScreenFixture, ScrollsAndWrapsTheWindow) {
  const ScrollCase cases[] = {
      {20, 0, 14, kKeyDown, 1, 14},  // scrolls down by one
      {20, 4, 14, kKeyDown, 5, 14},  // the last entry comes into row 14
      {20, 5, 14, kKeyDown, 0, 0},   // wraps to the first entry
      {20, 0, 0, kKeyUp, 5, 14},     // wraps to the last entry
      {20, 3, 0, kKeyUp, 2, 0},      // scrolls up by one
      {20, 2, 6, kKeyDown, 2, 7},   {4, 0, 0, kKeyUp, 0, 3}, {4, 0, 3, kKeyDown, 0, 0},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.count << " entries from " << c.firstRow << "/" << c.cursorRow);
    items = Consumables(c.count);
    hero.inventory.assign(static_cast<size_t>(c.count), 1);
    memory.firstRow = c.firstRow;
    memory.cursorRow = c.cursorRow;
    driver.NextFrame();  // release the previous case's key
    Step({c.key});
    EXPECT_EQ(memory.firstRow, c.wantFirstRow);
    EXPECT_EQ(memory.cursorRow, c.wantCursorRow);
    Step();  // the window as it now stands
    EXPECT_EQ(TextAt(16, 0), "Item" + std::to_string(c.wantFirstRow));
    EXPECT_TRUE(ImageAt(0, 16 * c.wantCursorRow));
    EXPECT_EQ(TextAt(304, 0), c.wantFirstRow > 0 ? "▲" : "");
    EXPECT_EQ(TextAt(304, 224), c.count > c.wantFirstRow + 15 ? "▼" : "");
    int selected = c.wantFirstRow + c.wantCursorRow;
    EXPECT_EQ(TextAt(16, 16 * c.wantCursorRow), "Item" + std::to_string(selected));
  }
}

// The new HP is hp + 30 capped at the max of 50. In these cases the item is spent only when that
// changes HP: 50 stays 50 with nothing used, while 70 drops to 50 and uses one.
TEST_F(ItemScreenFixture, ConsumableRestoresUpToTheMaximum) {
  struct UseCase {
    int32_t hp;
    int32_t wantHp;
    bool wantUsed;
  };
  const UseCase cases[] = {
      {45, 50, true},  // restores 30, lowered to the maximum of 50
      {10, 40, true},
      {50, 50, false},  // at the maximum nothing happens
      {70, 50, true},   // above the maximum: lowered to it, the item is used up
  };
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.hp);
    items = Consumables(1);
    hero.inventory = {2};
    hero.hp = c.hp;
    itemUsed = false;
    // Resetting the memory puts the cursor back on entry 0 for each case.
    memory = {};
    Step();
    Step({kKeyReturn});
    EXPECT_EQ(hero.hp, c.wantHp);
    EXPECT_EQ(itemUsed, c.wantUsed);
    EXPECT_EQ(hero.inventory[0], c.wantUsed ? 1 : 2);
  }
}

// Decide on equipment leaves the count and HP unchanged and does not set itemUsed.
TEST_F(ItemScreenFixture, EquipmentIsNotUsedHere) {
  items = {MakeItem("Cap", Head, {0, 1, 2, 3, 4})};
  hero.inventory = {1};
  hero.hp = 10;
  Step({kKeyReturn});
  EXPECT_FALSE(itemUsed);
  EXPECT_EQ(hero.inventory[0], 1);
  EXPECT_EQ(hero.hp, 10);
}

// Using up the third entry leaves two. On the next frame the cursor goes to row 0, not to the new
// last row, and row 2 is empty.
TEST_F(ItemScreenFixture, UsingTheLastUnitOfTheLastEntryBringsTheCursorBack) {
  items = Consumables(3);
  hero.inventory = {1, 1, 1};
  hero.hp = 1;
  memory.cursorRow = 2;
  Step({kKeyReturn});
  EXPECT_EQ(hero.inventory[2], 0);
  Step();
  EXPECT_EQ(memory.cursorRow, 0);
  EXPECT_EQ(TextAt(16, 32), "");
  EXPECT_EQ(TextAt(16, 0), "Item0");
}

// After the last entry runs out, 19 entries remain. firstRow becomes 19 - 15 = 4, so Item18 sits
// on row 14 and no ▼ is drawn.
TEST_F(ItemScreenFixture, ShrunkenListPullsTheWindowBackToEndAtTheLastEntry) {
  items = Consumables(20);
  hero.inventory.assign(20, 1);
  hero.hp = 1;
  memory.firstRow = 5;
  memory.cursorRow = 14;  // entry 19, the last
  Step({kKeyReturn});
  EXPECT_EQ(hero.inventory[19], 0);
  Step();
  EXPECT_EQ(memory.firstRow, 4);
  EXPECT_EQ(TextAt(16, 0), "Item4");
  EXPECT_EQ(TextAt(16, 224), "Item18");
  EXPECT_EQ(TextAt(304, 224), "");

  // A later opening with far fewer items: only existing entries are drawn and used.
  hero.inventory.assign(20, 0);
  hero.inventory[7] = 1;
  hero.inventory[9] = 1;
  memory.firstRow = 12;
  memory.cursorRow = 1;
  itemUsed = false;
  // The move back to firstRow 0 happens in the same frame as Decide, so cursor row 1 selects Item9
  // and uses it.
  Step({kKeyReturn});
  EXPECT_EQ(memory.firstRow, 0);
  EXPECT_EQ(TextAt(16, 0), "Item7");
  EXPECT_EQ(TextAt(16, 16), "Item9");
  EXPECT_TRUE(itemUsed);
  EXPECT_EQ(hero.inventory[9], 0);
}

TEST_F(ItemScreenFixture, InventoryBeyondTheItemTableIsNotListed) {
  items = Consumables(2);
  // Ids 2 and 3 have counts but no entry in the two-item table, so they are not listed.
  hero.inventory = {0, 1, 4, 9};
  Step();
  EXPECT_EQ(TextAt(16, 0), "Item1");
  EXPECT_EQ(TextAt(16, 16), "");
}

TEST_F(ItemScreenFixture, CancelClosesEvenWithNothingCarried) {
  items = Consumables(2);
  EXPECT_EQ(Step(), MenuResult::Open);
  EXPECT_EQ(Step({kKeyEscape}), MenuResult::Closed);
  EXPECT_EQ(TextAt(16, 0), "");
}

TEST_F(ItemScreenFixture, DecideAndCancelInOneFrameBothTakeEffect) {
  items = Consumables(1);
  hero.inventory = {1};
  hero.hp = 1;
  // When Return and Escape are held together, the item is used (1 + 30 = 31 HP) and the screen
  // also closes.
  EXPECT_EQ(Step({kKeyReturn, kKeyEscape}), MenuResult::Closed);
  EXPECT_TRUE(itemUsed);
  EXPECT_EQ(hero.hp, 31);
}

// Each description has two lines: the kind's label, then either the HP restored (bonus[0]) for a
// consumable or all five bonuses in a fixed order for equipment. Kinds outside the known range
// give "".
TEST(ItemDescription, TextsByKind) {
  struct Case {
    int32_t kind;
    const char* want;
  };
  const Case cases[] = {
      {Consumable, "消費アイテム\nHP7回復"},
      {Head, "頭装備アイテム\n移動7 攻撃-1 防御2 速さ0 視界3"},
      {RightHand, "右手装備アイテム\n移動7 攻撃-1 防御2 速さ0 視界3"},
      {LeftHand, "左手装備アイテム\n移動7 攻撃-1 防御2 速さ0 視界3"},
      {Body, "体装備アイテム\n移動7 攻撃-1 防御2 速さ0 視界3"},
      {Feet, "足装備アイテム\n移動7 攻撃-1 防御2 速さ0 視界3"},
      {5, ""},
      {-2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ItemDef item = MakeItem("x", c.kind, {7, -1, 2, 0, 3});
    EXPECT_EQ(Utf8(ItemDescription(item)), c.want);
  }
}

}  // namespace
