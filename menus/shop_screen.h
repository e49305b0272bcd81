// The shop screen: buy one unit of the selected item per Decide.
#pragma once

#include "app/message_window.h"
#include "data/game_state.h"

struct ShopScreenMemory {
  bool started = false;
  int cursorImage = -1;  // img/sankaku.png
  int lastStep = 0;      // ms, MenuRepeat
  int cursorRow = 0;     // 0..9
  int firstRow = 0;
};

// 410 when no shop stands on the hero's tile, 400 while open, 0 when closed. Sets traded on a
// purchase.
int ShopScreen(ShopScreenMemory& memory, MessageWindowState& window, Hero& hero, bool& traded,
               const std::vector<ShopDef>& shops, const std::vector<ItemDef>& items,
               const InputSnapshot& input);
