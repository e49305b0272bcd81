// The shop screen: the items on sale at the hero's tile with the count carried and the price,
// the hero's money, the description of the selected item, and one unit bought per Decide.
#include "menus/shop_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_text.h"
#include "data/numbers.h"
#include "data/world_rules.h"
#include "menus/list_scroll.h"
#include "platform/colors.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/input.h"
#include "ui/screen_parts.h"

namespace {

const std::string kMoney = Sjis("所持金");
const std::string kNoneCarried = "*0";

constexpr ListWindow kWindow{10, true};
constexpr int kRowHeight = 16;  // pixels

// The ids on sale in shop order (an id may appear twice). An id that names no item is skipped.
std::vector<int32_t> ItemsOnSale(const ShopDef* shop, const std::vector<ItemDef>& items) {
  std::vector<int32_t> ids;
  if (shop == nullptr) return ids;
  for (int32_t id : shop->items) {
    if (NamesRow(id, items.size())) ids.push_back(id);
  }
  return ids;
}

}  // namespace

// Decide is judged before the cursor moves, so a purchase always takes the entry drawn as
// selected in this frame. A shop list with no shops at all opens an empty shop instead of
// reporting that no shop stands here.
MenuResult ShopScreen(ShopScreenMemory& memory, MessageWindowState& window, Hero& hero,
                      bool& traded, const std::vector<ShopDef>& shops,
                      const std::vector<ItemDef>& items, const InputSnapshot& input) {
  if (!memory.started) {
    memory.started = true;
    memory.cursorImage = LoadMenuArrow();
    memory.lastStep = MillisecondClock();
  }
  int now = MillisecondClock();

  const ShopDef* shop = ShopAt(TilePos{hero.x, hero.y}, shops);
  if (shop == nullptr && !shops.empty()) return MenuResult::NoShop;
  std::vector<int32_t> onSale = ItemsOnSale(shop, items);
  int count = static_cast<int>(onSale.size());
  ClampListWindow(memory.firstRow, count, kWindow);

  DrawTranslucentRect(0, 0, 240, 192, ColorBlack, kBackdropAlpha);

  for (int i = memory.firstRow; i < count && i < memory.firstRow + kWindow.rows; ++i) {
    int y = kRowHeight * (i - memory.firstRow + 1);
    int32_t id = onSale[static_cast<size_t>(i)];
    const ItemDef& item = items[static_cast<size_t>(id)];
    DrawTextFormatted(16, y, ColorWhite, "%s", item.name.c_str());
    if (static_cast<size_t>(id) >= hero.inventory.size()) {
      DrawText(160, y, kNoneCarried, ColorWhite);
    } else {
      DrawTextFormatted(160, y, ColorWhite, "*%d", hero.inventory[static_cast<size_t>(id)]);
    }
    DrawTextFormatted(208, y, ColorWhite, "%d", item.price);
  }
  DrawTextFormatted(16, 0, ColorWhite, "%s:%d", kMoney.c_str(), hero.money);
  DrawImage(0, kRowHeight * (memory.cursorRow + 1), memory.cursorImage, true);
  DrawListMarks(0, 0, 176, memory.firstRow, count, kWindow);

  int selected = memory.firstRow + memory.cursorRow;
  bool hasSelection = memory.cursorRow >= 0 && selected < count;
  if (hasSelection) {
    const ItemDef& item = items[static_cast<size_t>(onSale[static_cast<size_t>(selected)])];
    std::string description = ItemDescription(item);
    if (!description.empty()) MessageWindow(window, true, input, description);
  }

  if (ActionPressed(input, Decide) && hasSelection) {
    int32_t id = onSale[static_cast<size_t>(selected)];
    int32_t price = items[static_cast<size_t>(id)].price;
    if (price <= hero.money) {
      AddItem(hero, id);
      hero.money = ClampToInt32(static_cast<int64_t>(hero.money) - price);
      traded = true;
    }
  }
  if (ActionPressed(input, Cancel)) {
    memory.cursorRow = 0;
    memory.firstRow = 0;
    return MenuResult::Closed;
  }

  StepListCursor(memory.cursorRow, memory.firstRow, count, kWindow, input, now, memory.lastStep);
  return MenuResult::Open;
}
