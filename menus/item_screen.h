// The item screen: the carried items with counts, a description of the selected one, and the
// use of a Consumable. Opened from the field and from the battle.
#pragma once

#include <string>

#include "data/game_state.h"
#include "menus/menu_result.h"
#include "ui/message_window.h"

struct ItemScreenMemory {
  bool started = false;
  int cursorImage = -1;  // the menu arrow, -1 until loaded
  int lastStep = 0;      // ms, MenuRepeat
  int cursorRow = 0;     // 0..14
  int firstRow = 0;      // list index shown in the top row
};

// Open while open, Closed in the frame the player closes it. Sets itemUsed when a Consumable is
// used.
MenuResult ItemScreen(ItemScreenMemory& memory, MessageWindowState& window, Hero& hero,
                      bool& itemUsed, const std::vector<ItemDef>& items, const LevelTable& levels,
                      const InputSnapshot& input);
