// The field's command menu: nine commands in two columns and the round counter.
#pragma once

#include <cstdint>

#include "field/field_state.h"
#include "ui/input.h"

enum MenuSide { MenuLeft, MenuRight };

struct CommandMenuMemory {
  bool started = false;
  int menuIndex = 0;     // 0..8, kept across openings, battles and play-throughs
  int menuStepTime = 0;  // ms, MenuRepeat
  int cursorImage = -1;  // the menu arrow, -1 until loaded
};

// The panel goes on the half of the screen away from the cursor.
MenuSide CommandMenuSide(TilePos cursor, TilePos camera);
// Menu to stay open, or the step of the chosen command (CommandState) when Decide was pressed.
FieldState CommandMenu(CommandMenuMemory& memory, MenuSide side, int32_t round,
                       const InputSnapshot& input);
