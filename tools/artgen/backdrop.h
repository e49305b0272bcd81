// The full-screen backdrop (title and battle) and the two small interface images.
#pragma once

#include "tools/artgen/canvas.h"

Canvas PaintBackdrop();  // 640x480: a moonlit valley with a castle on the far ridge
Canvas PaintCursor();    // 32x32 map cursor frame; black is transparent
Canvas PaintMenuArrow(); // 16x16 triangle pointing right; black is transparent
