// The field's command menu: nine commands in two columns and the round counter.
#pragma once

#include <cstdint>

#include "app/input.h"

enum MenuSide { MenuLeft, MenuRight };

struct CommandMenuMemory {
  bool started = false;
  int menuIndex = 0;     // 0..8, kept across openings, battles and play-throughs
  int menuStepTime = 0;  // ms, MenuRepeat
  int cursorImage = -1;  // img/sankaku.png
};

// The panel goes on the half of the screen away from the cursor.
MenuSide CommandMenuSide(TilePos cursor, TilePos camera);
// 0 to stay open, or 100 x (menuIndex + 1) when Decide was pressed.
int CommandMenu(CommandMenuMemory& memory, MenuSide side, int32_t round,
                const InputSnapshot& input);
