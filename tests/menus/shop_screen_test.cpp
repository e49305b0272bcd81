/*
 * Tests ShopScreen frame by frame. It opens the first shop whose x and y match the hero's tile (3,
 * 4 in the fixture). It draws the hero's money on the top row and the shop's wares from y 16, with
 * name, carried count and price. Decide buys the ware under the cursor when the money covers its
 * price, which lowers the money, adds one to the inventory (growing it when needed) and sets
 * traded. The fixture's items are twelve consumables with rising prices.
 */
#include "menus/shop_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_driver.h"

namespace {

// Prices are 10 * (id + 1), so Ware0 costs 10 and Ware2 costs 30. Each ware restores 5 HP.
std::vector<ItemDef> PricedItems(int count) {
  std::vector<ItemDef> items;
  for (int i = 0; i < count; ++i) {
    ItemDef item;
    item.name = "Ware" + std::to_string(i);
    item.kind = Consumable;
    item.price = 10 * (i + 1);
    item.bonus = {5, 0, 0, 0, 0};
    items.push_back(item);
  }
  return items;
}

ShopDef MakeShop(int32_t x, int32_t y, std::vector<int32_t> ids) {
  ShopDef shop;
  shop.x = x;
  shop.y = y;
  shop.items = std::move(ids);
  return shop;
}

struct ShopScreenFixture : testing::Test {
  FrameDriver driver;
  ShopScreenMemory memory;
  MessageWindowState window;
  Hero hero;
  bool traded = false;
  std::vector<ShopDef> shops;
  std::vector<ItemDef> items = PricedItems(12);

  ShopScreenFixture() {
    hero.x = 3;
    hero.y = 4;
  }
  MenuResult Step(std::initializer_list<int> keys = {}) {
    driver.NextFrame(keys);
    return ShopScreen(memory, window, hero, traded, shops, items, driver.input);
  }
  MenuResult Press(int key) {
    MenuResult result = Step({key});
    Step();
    return result;
  }
};

// The ware columns are name at x 16, carried count at x 160 and price at x 208. The cursor image
// is at (0, 16) on the first ware, and the ware order follows the shop's id list, not item id
// order.
TEST_F(ShopScreenFixture, ListsWaresWithCountsPricesAndMoney) {
  shops = {MakeShop(3, 4, {2, 0})};
  hero.money = 75;
  hero.inventory = {4};
  EXPECT_EQ(Step(), MenuResult::Open);
  EXPECT_EQ(TextAt(16, 0), "所持金:75");
  EXPECT_EQ(TextAt(16, 16), "Ware2");
  EXPECT_EQ(TextAt(160, 16), "*0");  // the inventory has no entry for id 2
  EXPECT_EQ(TextAt(208, 16), "30");
  EXPECT_EQ(TextAt(16, 32), "Ware0");
  EXPECT_EQ(TextAt(160, 32), "*4");
  EXPECT_TRUE(ImageAt(0, 16));
  EXPECT_EQ(PageText(window), "消費アイテム\nHP5回復");
}

// A price of 30 is bought with exactly 30, leaving 0, but not with 29. Buying id 2 grows the
// inventory {1} to {1, 0, 1}, and the release frame already draws "*1".
TEST_F(ShopScreenFixture, BuyingNeedsEnoughMoney) {
  struct Case {
    int32_t money;
    bool bought;
  };
  const Case cases[] = {{30, true}, {29, false}, {500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    shops = {MakeShop(3, 4, {2})};  // id 2, price 30, beyond the inventory
    hero.money = c.money;
    hero.inventory = {1};
    traded = false;
    EXPECT_EQ(Press(kKeyReturn), MenuResult::Open);
    EXPECT_EQ(traded, c.bought);
    EXPECT_EQ(hero.money, c.bought ? c.money - 30 : c.money);
    if (c.bought) {
      EXPECT_EQ(hero.inventory, (std::vector<int32_t>{1, 0, 1}));
      EXPECT_EQ(TextAt(160, 16), "*1");
    } else {
      EXPECT_EQ(hero.inventory, (std::vector<int32_t>{1}));
      EXPECT_EQ(TextAt(160, 16), "*0");
    }
  }
}

// Ten wares are visible, on rows y 16 to 160. ▲ is drawn at (0, 0) when firstRow > 0, and ▼ at (0,
// 176) while firstRow + 10 < 12. Up on row 0 scrolls up by one while firstRow > 0.
TEST_F(ShopScreenFixture, TwelveWaresScrollAndWrap) {
  std::vector<int32_t> all;
  for (int32_t i = 0; i < 12; ++i) all.push_back(i);
  shops = {MakeShop(3, 4, all)};
  struct Case {
    int firstRow, cursorRow, key, wantFirstRow, wantCursorRow;
  };
  const Case cases[] = {
      {0, 8, kKeyDown, 0, 9}, {0, 9, kKeyDown, 1, 9},  // the 11th item comes into row 9
      {1, 9, kKeyDown, 2, 9},                          // the 12th
      {2, 9, kKeyDown, 0, 0},                          // wraps to the 1st
      {0, 0, kKeyUp, 2, 9},                            // wraps to the 12th, items 3..12 shown
      {2, 0, kKeyUp, 1, 0},                            // scrolls up by one
      {1, 5, kKeyUp, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstRow << "/" << c.cursorRow);
    memory.firstRow = c.firstRow;
    memory.cursorRow = c.cursorRow;
    Press(c.key);
    EXPECT_EQ(memory.firstRow, c.wantFirstRow);
    EXPECT_EQ(memory.cursorRow, c.wantCursorRow);
    EXPECT_EQ(TextAt(16, 16), "Ware" + std::to_string(c.wantFirstRow));
    EXPECT_TRUE(ImageAt(0, 16 * (c.wantCursorRow + 1)));
    EXPECT_EQ(TextAt(0, 0), c.wantFirstRow > 0 ? "▲" : "");
    EXPECT_EQ(TextAt(0, 176), c.wantFirstRow + 10 < 12 ? "▼" : "");
  }
}

TEST_F(ShopScreenFixture, OnlyTheFirstShopOnTheTileOpens) {
  // The shop at (9, 9) is skipped and the first shop at (3, 4) wins, so Ware7 from the later shop
  // on the same tile never shows.
  shops = {MakeShop(9, 9, {5}), MakeShop(3, 4, {1}), MakeShop(3, 4, {7})};
  EXPECT_EQ(Step(), MenuResult::Open);
  EXPECT_EQ(TextAt(16, 16), "Ware1");
  EXPECT_EQ(TextAt(16, 32), "");
}

TEST_F(ShopScreenFixture, NoShopOnTheTileDrawsNothing) {
  shops = {MakeShop(9, 9, {5})};
  hero.money = 100;
  // With shops present but none on the hero's tile, the screen returns NoShop, draws nothing and
  // ignores Decide.
  EXPECT_EQ(Step({kKeyReturn}), MenuResult::NoShop);
  EXPECT_TRUE(OffscreenFrameRecords().empty());
  EXPECT_EQ(hero.money, 100);
  EXPECT_FALSE(traded);
}

// With no shops at all the result is Open, not NoShop. The empty list keeps the cursor at 0, and
// Decide buys nothing.
TEST_F(ShopScreenFixture, AnEmptyShopListOpensAnEmptyShop) {
  hero.money = 100;
  EXPECT_EQ(Press(kKeyDown), MenuResult::Open);
  EXPECT_EQ(memory.cursorRow, 0);
  EXPECT_EQ(Press(kKeyReturn), MenuResult::Open);
  EXPECT_FALSE(traded);
  EXPECT_EQ(TextAt(16, 0), "所持金:100");
  EXPECT_EQ(Step({kKeyEscape}), MenuResult::Closed);
}

TEST_F(ShopScreenFixture, DecideAndCancelInOneFrameBuyAndClose) {
  shops = {MakeShop(3, 4, {0, 1, 2})};
  hero.money = 100;
  memory.cursorRow = 1;
  // Row 1 is Ware1, priced 20, so the money goes from 100 to 80. Closing in the same frame puts
  // the cursor and firstRow back to 0.
  EXPECT_EQ(Step({kKeyReturn, kKeyEscape}), MenuResult::Closed);
  EXPECT_TRUE(traded);
  EXPECT_EQ(hero.money, 80);
  EXPECT_EQ(hero.inventory, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(memory.cursorRow, 0);
  EXPECT_EQ(memory.firstRow, 0);
}

TEST_F(ShopScreenFixture, IdsThatNameNoItemAreNotOffered) {
  // Ids 40 and -3 name no item and are dropped, so Ware1 takes row 0 and is the ware bought.
  shops = {MakeShop(3, 4, {40, 1, -3})};
  hero.money = 100;
  Step();
  EXPECT_EQ(TextAt(16, 16), "Ware1");
  EXPECT_EQ(TextAt(16, 32), "");
  Step({kKeyReturn});
  EXPECT_EQ(hero.inventory, (std::vector<int32_t>{0, 1}));
}

}  // namespace
