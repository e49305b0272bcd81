// The item screen: the carried items with their counts in a 15-row window, the description of
// the selected item in the message strip, and the use of a Consumable to restore hit points.
#include "menus/item_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_text.h"
#include "data/numbers.h"
#include "menus/list_scroll.h"
#include "platform/colors.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/input.h"
#include "ui/screen_parts.h"

namespace {

constexpr ListWindow kWindow{15, true};
constexpr int kRowHeight = 16;  // pixels

struct ListEntry {
  int32_t id;     // item id, always a row of the item table
  int32_t count;  // carried count, never 0
};

// The carried items in ascending id order. An inventory entry beyond the item table names no
// item and is left out, so nothing drawn or used can index past the table.
std::vector<ListEntry> CarriedItems(const Hero& hero, const std::vector<ItemDef>& items) {
  std::vector<ListEntry> list;
  size_t end = std::min(hero.inventory.size(), items.size());
  for (size_t id = 0; id < end; ++id) {
    if (hero.inventory[id] != 0) list.push_back({static_cast<int32_t>(id), hero.inventory[id]});
  }
  return list;
}

// Uses the Consumable at list entry `entry`. Equipment does nothing here (it is put on in the
// equipment window); neither does a Consumable while the hit points are exactly at the maximum.
void UseItem(Hero& hero, bool& itemUsed, const ListEntry& entry, const std::vector<ItemDef>& items,
             const LevelTable& levels) {
  const ItemDef& item = items[static_cast<size_t>(entry.id)];
  if (item.kind != Consumable) return;
  if (hero.level < 0 || static_cast<size_t>(hero.level) >= levels.size()) return;
  int32_t maxHp = levels[static_cast<size_t>(hero.level)].maxHp;
  if (hero.hp == maxHp) return;
  int64_t restored = static_cast<int64_t>(hero.hp) + item.bonus[Move];
  hero.hp = ClampToInt32(std::min<int64_t>(restored, maxHp));
  hero.inventory[static_cast<size_t>(entry.id)] -= 1;
  itemUsed = true;
}

}  // namespace

// The window is drawn as it stood before this frame's input; the cursor then moves, and Decide
// uses the entry the moved cursor selects. The remembered window survives closing and even a
// new game, so a list that has shrunk since (items used up, fewer items carried) is met by
// pulling the window back until it ends at the last entry.
MenuResult ItemScreen(ItemScreenMemory& memory, MessageWindowState& window, Hero& hero,
                      bool& itemUsed, const std::vector<ItemDef>& items, const LevelTable& levels,
                      const InputSnapshot& input) {
  if (!memory.started) {
    memory.started = true;
    memory.cursorImage = LoadMenuArrow();
    memory.lastStep = MillisecondClock();
  }
  int now = MillisecondClock();

  std::vector<ListEntry> list = CarriedItems(hero, items);
  int count = static_cast<int>(list.size());
  ClampListWindow(memory.firstRow, count, kWindow);

  DrawTranslucentRect(0, 0, 320, 240, ColorBlack, kBackdropAlpha);

  if (count > 0) {
    DrawImage(0, kRowHeight * memory.cursorRow, memory.cursorImage, true);
    for (int i = memory.firstRow; i < count && i < memory.firstRow + kWindow.rows; ++i) {
      int y = kRowHeight * (i - memory.firstRow);
      const ListEntry& entry = list[static_cast<size_t>(i)];
      DrawTextFormatted(16, y, ColorWhite, "%s", items[static_cast<size_t>(entry.id)].name.c_str());
      DrawTextFormatted(272, y, ColorWhite, "*%d", entry.count);
    }
    DrawListMarks(304, 0, 224, memory.firstRow, count, kWindow);

    int selected = memory.firstRow + memory.cursorRow;
    if (selected >= 0 && selected < count) {
      std::string description =
          ItemDescription(items[static_cast<size_t>(list[static_cast<size_t>(selected)].id)]);
      if (!description.empty()) MessageWindow(window, true, input, description);
    }

    StepListCursor(memory.cursorRow, memory.firstRow, count, kWindow, input, now, memory.lastStep);

    selected = memory.firstRow + memory.cursorRow;
    if (ActionPressed(input, Decide) && selected >= 0 && selected < count) {
      UseItem(hero, itemUsed, list[static_cast<size_t>(selected)], items, levels);
    }
  }

  if (ActionPressed(input, Cancel)) return MenuResult::Closed;
  return MenuResult::Open;
}
