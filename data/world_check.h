// The check of a whole world after start-up has read it: every cross-reference names a row,
// every position lies on the map. Nothing later indexes a table out of range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/game_state.h"

// Reports each violation with the message box of the file that holds it. Files whose
// failure stops start-up make it return -1; records of the other files that name nothing are
// dropped from `world` (the player is told once per file). 0 or -1.
int CheckWorld(World& world, int mapChipCount, int characterCount);

// One thing the check reports, for a list rather than a box.
struct WorldFinding {
  const char* file = nullptr;  // the data file that holds it (data/paths.h)
  int32_t row = -1;            // the record's row in that file, -1 = none
  int32_t part = -1;           // the record's event object or shop item concerned, by its
                               // place in the record as read; -1 = the record as a whole
  int32_t x = -1, y = -1;      // the tile concerned, -1 = none
  std::string text;            // Shift-JIS: the line the message box shows
  bool fatal = false;          // start-up stops on it
};
// The same checks without boxes and without changing `world`: every finding, in the order
// the game would meet them, fatal ones included (the check goes on past them).
std::vector<WorldFinding> FindWorldProblems(const World& world, int mapChipCount,
                                            int characterCount);
