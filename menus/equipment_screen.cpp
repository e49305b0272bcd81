// The equipment window at the top right of the status view. Slot choice: Decide on a worn item
// takes it off, Decide on an empty slot opens the list of carried items that fit it. Item
// choice: Decide puts the selected item on. An item is either worn or carried, never both.
#include "menus/equipment_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/numbers.h"
#include "menus/list_scroll.h"
#include "platform/colors.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

const std::array<std::string, kEquipmentSlots> kSlotLabels = {Sjis("頭"), Sjis("右手"),
                                                              Sjis("左手"), Sjis("体"), Sjis("足")};
const std::string kEmptySlot = "--";

// Up on the top row jumps to the end of the list; there is no scrolling up by one.
constexpr ListWindow kWindow{5, false};
constexpr int kRowHeight = 16;  // pixels

// The carried items that fit `slot`, in ascending id order.
std::vector<int32_t> Candidates(const Hero& hero, int slot, const std::vector<ItemDef>& items) {
  std::vector<int32_t> ids;
  size_t end = std::min(hero.inventory.size(), items.size());
  for (size_t id = 0; id < end; ++id) {
    if (items[id].kind == slot && hero.inventory[id] != 0) ids.push_back(static_cast<int32_t>(id));
  }
  return ids;
}

bool ChooseSlot(EquipmentScreenMemory& memory, Hero& hero, bool& equipmentClosed,
                const std::vector<ItemDef>& items, const InputSnapshot& input, int now) {
  for (int s = 0; s < kEquipmentSlots; ++s) {
    DrawText(416, kRowHeight * s, kSlotLabels[static_cast<size_t>(s)], ColorWhite);
    int32_t worn = hero.equipment[static_cast<size_t>(s)];
    if (NamesRow(worn, items.size())) {
      DrawTextFormatted(456, kRowHeight * s, ColorWhite, "%s",
                        items[static_cast<size_t>(worn)].name.c_str());
    } else {
      DrawText(456, kRowHeight * s, kEmptySlot, ColorWhite);
    }
  }
  DrawImage(400, kRowHeight * memory.slotCursor, memory.cursorImage, true);

  if (MenuRepeat(input, Up, now, memory.lastStep)) memory.slotCursor -= 1;
  if (MenuRepeat(input, Down, now, memory.lastStep)) memory.slotCursor += 1;
  if (memory.slotCursor < 0) memory.slotCursor = kEquipmentSlots - 1;
  if (memory.slotCursor >= kEquipmentSlots) memory.slotCursor = 0;

  if (ActionPressed(input, Cancel)) {
    equipmentClosed = true;
    return false;
  }
  if (!ActionPressed(input, Decide)) return false;
  int32_t& worn = hero.equipment[static_cast<size_t>(memory.slotCursor)];
  if (worn == -1) {
    memory.choosingItem = true;
    return false;
  }
  // A worn id that names no item is dropped rather than carried: it could not be shown or
  // worn again, and adding it would grow the inventory to an arbitrary length.
  if (NamesRow(worn, items.size())) AddItem(hero, worn);
  worn = -1;
  return true;
}

bool ChooseItem(EquipmentScreenMemory& memory, Hero& hero, const std::vector<ItemDef>& items,
                const InputSnapshot& input, int now) {
  std::vector<int32_t> candidates = Candidates(hero, memory.slotCursor, items);
  int n = static_cast<int>(candidates.size());
  if (n == 0) {
    memory.choosingItem = false;
    return false;
  }
  ClampListWindow(memory.firstRow, n, kWindow);
  DrawListMarks(624, 0, 64, memory.firstRow, n, kWindow);
  for (int i = memory.firstRow; i < n && i < memory.firstRow + kWindow.rows; ++i) {
    DrawTextFormatted(416, kRowHeight * (i - memory.firstRow), ColorWhite, "%s",
                      items[static_cast<size_t>(candidates[static_cast<size_t>(i)])].name.c_str());
  }
  DrawImage(400, kRowHeight * memory.cursorRow, memory.cursorImage, true);

  StepListCursor(memory.cursorRow, memory.firstRow, n, kWindow, input, now, memory.lastStep);

  int selected = memory.firstRow + memory.cursorRow;
  if (ActionPressed(input, Decide) && selected >= 0 && selected < n) {
    int32_t id = candidates[static_cast<size_t>(selected)];
    hero.equipment[static_cast<size_t>(memory.slotCursor)] = id;
    hero.inventory[static_cast<size_t>(id)] -= 1;
    memory.cursorRow = 0;
    memory.firstRow = 0;
    memory.choosingItem = false;
    return true;
  }
  if (ActionPressed(input, Cancel)) {
    memory.cursorRow = 0;
    memory.firstRow = 0;
    memory.choosingItem = false;
  }
  return false;
}

}  // namespace

MenuResult EquipmentScreen(EquipmentScreenMemory& memory, Hero& hero, bool& equipmentChanged,
                           const std::vector<ItemDef>& items, const InputSnapshot& input) {
  if (!memory.started) {
    memory.started = true;
    memory.cursorImage = LoadMenuArrow();
    memory.lastStep = MillisecondClock();
  }
  int now = MillisecondClock();
  // The slot cursor indexes the five slots; keep it there whatever the memory was left holding.
  memory.slotCursor = std::clamp(memory.slotCursor, 0, kEquipmentSlots - 1);

  DrawTranslucentRect(400, 0, 640, 80, ColorBlack, kBackdropAlpha);

  bool closed = false;
  const bool changed = memory.choosingItem ? ChooseItem(memory, hero, items, input, now)
                                           : ChooseSlot(memory, hero, closed, items, input, now);
  if (changed) equipmentChanged = true;
  return closed ? MenuResult::Closed : MenuResult::Open;
}
