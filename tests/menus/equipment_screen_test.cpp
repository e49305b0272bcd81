/*
 * Tests EquipmentScreen one frame at a time. The fixture keeps the screen's memory, the hero and
 * the item table between frames, and Step reports whether this frame changed the equipment and
 * latches any Closed result. Equipment slots hold item ids into the item table, with -1 for an
 * empty slot, and inventory[id] counts the carried copies of each item. Each test sets these up,
 * feeds keys, then checks the hero's data and what was drawn at fixed screen positions.
 */
#include "menus/equipment_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_driver.h"

namespace {

// Only the name and kind are set; every other field keeps its default.
ItemDef MakeItem(const std::string& name, int32_t kind) {
  ItemDef item;
  item.name = name;
  item.kind = kind;
  return item;
}

struct EquipmentScreenFixture : testing::Test {
  FrameDriver driver;
  EquipmentScreenMemory memory;
  Hero hero;
  bool equipmentClosed = false;  // the screen has reported Closed
  std::vector<ItemDef> items;

  // True when the equipment changed in this frame.
  bool Step(std::initializer_list<int> keys = {}) {
    driver.NextFrame(keys);
    bool changed = false;
    if (EquipmentScreen(memory, hero, changed, items, driver.input) == MenuResult::Closed) {
      equipmentClosed = true;
    }
    return changed;
  }
  // A press and its release.
  bool Press(int key) {
    // Only the press frame's change is returned; the release frame's result is dropped.
    bool changed = Step({key});
    Step();
    return changed;
  }
};

// Each slot takes one 16 px row: its label at x 416 and the worn item's name at x 456, or "--"
// when the slot holds -1. The cursor image sits at x 400 on the slotCursor row.
TEST_F(EquipmentScreenFixture, SlotChoiceShowsLabelsAndWornItems) {
  items = {MakeItem("Cap", Head), MakeItem("Boots", Feet)};
  hero.equipment = {0, -1, -1, -1, 1};
  Step();
  const char* labels[] = {"頭", "右手", "左手", "体", "足"};
  const char* worn[] = {"Cap", "--", "--", "--", "Boots"};
  for (int s = 0; s < kEquipmentSlots; ++s) {
    EXPECT_EQ(TextAt(416, 16 * s), labels[s]);
    EXPECT_EQ(TextAt(456, 16 * s), worn[s]);
  }
  EXPECT_TRUE(ImageAt(400, 0));
  Press(kKeyUp);
  EXPECT_EQ(memory.slotCursor, 4);  // wraps to 足
  // Down from the last slot wraps back to slot 0.
  Press(kKeyDown);
  EXPECT_EQ(memory.slotCursor, 0);
}

// Inventory is indexed by item id, so {0, 2, 1} means no caps, two helms and one sword.
TEST_F(EquipmentScreenFixture, ChangingAnItemTakesTwoChoices) {
  items = {MakeItem("Cap", Head), MakeItem("Helm", Head), MakeItem("Sword", RightHand)};
  hero.equipment = {0, -1, -1, -1, -1};
  hero.inventory = {0, 2, 1};

  // Decide on a filled slot returns the item to the inventory, so the cap count goes from 0 to 1.
  EXPECT_TRUE(Press(kKeyReturn));  // the worn cap comes off
  EXPECT_EQ(hero.equipment[0], -1);
  EXPECT_EQ(hero.inventory[0], 1);

  EXPECT_FALSE(Press(kKeyReturn));  // the empty slot opens the list
  EXPECT_TRUE(memory.choosingItem);
  EXPECT_EQ(TextAt(416, 0), "Cap");
  EXPECT_EQ(TextAt(416, 16), "Helm");
  EXPECT_EQ(TextAt(416, 32), "");  // the sword does not fit the head

  // The candidate list holds only carried items that fit the slot. Row 1 is the helm, and putting
  // it on lowers its count from 2 to 1.
  Press(kKeyDown);
  EXPECT_TRUE(Press(kKeyReturn));  // the helm goes on
  EXPECT_EQ(hero.equipment[0], 1);
  EXPECT_EQ(hero.inventory, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_FALSE(memory.choosingItem);
  EXPECT_EQ(memory.cursorRow, 0);
  EXPECT_EQ(TextAt(456, 0), "Helm");
}

// The candidate list shows five rows: ▲ at (624, 0) when firstRow > 0, and ▼ at (624, 64) while
// firstRow + 5 < 7. Down past the last item resets to firstRow 0, row 0. Up from the very top sets
// firstRow 2 (7 - 5) and row 4.
TEST_F(EquipmentScreenFixture, SevenHeadItemsScrollAndWrap) {
  for (int i = 0; i < 7; ++i) items.push_back(MakeItem("Head" + std::to_string(i), Head));
  hero.inventory.assign(7, 1);
  // With choosingItem set directly and slotCursor at its default 0, the list starts out for the
  // head slot.
  memory.choosingItem = true;
  struct Case {
    int firstRow, cursorRow, key, wantFirstRow, wantCursorRow;
  };
  const Case cases[] = {
      {0, 3, kKeyDown, 0, 4}, {0, 4, kKeyDown, 1, 4},  // scrolls by one
      {1, 4, kKeyDown, 2, 4},                          // the 7th comes into row 4
      {2, 4, kKeyDown, 0, 0},                          // back to the first five
      {0, 0, kKeyUp, 2, 4},                            // jumps to the end of the list
      {2, 2, kKeyUp, 2, 1},   {2, 0, kKeyUp, 2, 4},    // no scrolling up by one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstRow << "/" << c.cursorRow);
    memory.firstRow = c.firstRow;
    memory.cursorRow = c.cursorRow;
    Press(c.key);
    EXPECT_EQ(memory.firstRow, c.wantFirstRow);
    EXPECT_EQ(memory.cursorRow, c.wantCursorRow);
    EXPECT_EQ(TextAt(416, 0), "Head" + std::to_string(c.wantFirstRow));
    EXPECT_TRUE(ImageAt(400, 16 * c.wantCursorRow));
    EXPECT_EQ(TextAt(624, 0), c.wantFirstRow != 0 ? "▲" : "");
    EXPECT_EQ(TextAt(624, 64), c.wantFirstRow + 5 < 7 ? "▼" : "");
  }
}

TEST_F(EquipmentScreenFixture, DecideOnAScrolledListPutsOnTheSelectedCandidate) {
  for (int i = 0; i < 7; ++i) items.push_back(MakeItem("Head" + std::to_string(i), Head));
  hero.inventory.assign(7, 1);
  memory.choosingItem = true;
  memory.firstRow = 2;
  memory.cursorRow = 1;
  // Step is used because only the press frame's change matters. The candidate is firstRow +
  // cursorRow = 2 + 1 = 3, so item 3 goes on and its count drops from 1 to 0.
  EXPECT_TRUE(Step({kKeyReturn}));
  EXPECT_EQ(hero.equipment[0], 3);  // the 4th candidate
  EXPECT_EQ(hero.inventory[3], 0);
}

TEST_F(EquipmentScreenFixture, NothingThatFitsEndsItemChoiceAtOnce) {
  items = {MakeItem("Sword", RightHand)};
  hero.inventory = {1};
  // The press frame still enters item choice. The next frame finds no candidate and falls back to
  // slot choice, drawing no text, and the frame after that shows the slot labels again.
  EXPECT_FALSE(Step({kKeyReturn}));
  EXPECT_TRUE(memory.choosingItem);
  EXPECT_FALSE(Step());
  EXPECT_FALSE(memory.choosingItem);
  EXPECT_TRUE(OffscreenFrameTextsUtf8().empty());  // only the dark box in that frame
  Step();
  EXPECT_EQ(TextAt(416, 0), "頭");
}

TEST_F(EquipmentScreenFixture, CancelLeavesItemChoiceThenTheScreen) {
  items = {MakeItem("Cap", Head)};
  hero.inventory = {1};
  Press(kKeyReturn);
  ASSERT_TRUE(memory.choosingItem);
  Press(kKeyDown);
  Press(kKeyEscape);
  EXPECT_FALSE(memory.choosingItem);
  EXPECT_FALSE(equipmentClosed);
  EXPECT_EQ(hero.equipment[0], -1);
  // When Escape and Return are held in the same frame, the screen closes and Return is ignored.
  Step({kKeyEscape, kKeyReturn});
  EXPECT_TRUE(equipmentClosed);
  EXPECT_FALSE(memory.choosingItem);  // Decide is not looked at once Cancel has been seen
}

TEST_F(EquipmentScreenFixture, TakingOffAnItemBeyondTheInventoryExtendsIt) {
  items = {MakeItem("A", Head), MakeItem("B", Head), MakeItem("C", Body)};
  hero.equipment = {-1, -1, -1, 2, -1};
  hero.inventory = {1};
  memory.slotCursor = 3;
  // Item 2 goes back into an inventory of size 1. The inventory is grown to size 3 with 0 in the
  // new entry, then item 2's count is raised to 1.
  EXPECT_TRUE(Step({kKeyReturn}));
  EXPECT_EQ(hero.inventory, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(hero.equipment[3], -1);
}

TEST_F(EquipmentScreenFixture, AWornIdThatNamesNoItemIsShownEmptyAndDropped) {
  items = {MakeItem("A", Head)};
  // This id lies far beyond the one-item table.
  hero.equipment = {500000000, -1, -1, -1, -1};
  Step();
  EXPECT_EQ(TextAt(456, 0), "--");
  // Decide clears the slot but adds nothing to the inventory, so it is not grown to reach that id.
  EXPECT_TRUE(Step({kKeyReturn}));
  EXPECT_EQ(hero.equipment[0], -1);
  EXPECT_TRUE(hero.inventory.empty());
}

}  // namespace
