// The shop screen: buy one unit of the selected item per Decide.
#pragma once

#include "data/game_state.h"
#include "menus/menu_result.h"
#include "ui/message_window.h"

struct ShopScreenMemory {
  bool started = false;
  int cursorImage = -1;  // the menu arrow, -1 until loaded
  int lastStep = 0;      // ms, MenuRepeat
  int cursorRow = 0;     // 0..9
  int firstRow = 0;
};

// NoShop when no shop stands on the hero's tile, Open while open, Closed when closed. Sets traded
// on a purchase.
MenuResult ShopScreen(ShopScreenMemory& memory, MessageWindowState& window, Hero& hero,
                      bool& traded, const std::vector<ShopDef>& shops,
                      const std::vector<ItemDef>& items, const InputSnapshot& input);
