// The check of a whole world after start-up has read it: every cross-reference names a row,
// every position lies on the map. Nothing later indexes a table out of range.
#pragma once

#include <vector>

#include "data/game_state.h"

// Reports each violation with the message box of the file that holds it. Files whose
// failure stops start-up make it return -1; records of the other files that name nothing are
// dropped from `world` (the player is told once per file). 0 or -1.
int CheckWorld(World& world, int mapChipCount, int characterCount);
