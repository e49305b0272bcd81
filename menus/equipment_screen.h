// The equipment window beside the status panel: take items off and put them on.
#pragma once

#include "data/game_state.h"
#include "menus/menu_result.h"
#include "ui/input.h"

struct EquipmentScreenMemory {
  bool started = false;
  int cursorImage = -1;       // the menu arrow, -1 until loaded
  int lastStep = 0;           // ms, MenuRepeat
  int slotCursor = 0;         // 0..4
  bool choosingItem = false;  // false: slot choice; true: item choice for the empty slot
  int cursorRow = 0;          // 0..4
  int firstRow = 0;
};

// Open while open, Closed in the frame the player leaves it. Raises equipmentChanged in a frame
// in which the equipment changed.
MenuResult EquipmentScreen(EquipmentScreenMemory& memory, Hero& hero, bool& equipmentChanged,
                           const std::vector<ItemDef>& items, const InputSnapshot& input);
