// The map-chip sheet: one 32x32 cell per terrain row, eight cells across.
#pragma once

#include "tools/artgen/canvas.h"

constexpr int kChipSize = 32;    // pixels
constexpr int kChipsAcross = 8;  // cells per row of the sheet

// Number of terrain cells the sheet holds (the terrain table has one row per cell).
int MapChipCount();
Canvas PaintMapChips();
