// The full-screen backdrop (title and battle) and the two small interface images.
#pragma once

#include "tools/artgen/canvas.h"

Canvas PaintBackdrop();  // 640x480: a moonlit valley with a castle on the far ridge
// The cursor and the arrow are loaded after start-up has set the colour key (0,117,117), so
// that colour, not black, is their transparent background.
constexpr Rgb kInterfaceKey{0, 117, 117};

Canvas PaintCursor();     // 32x32 map cursor frame
Canvas PaintMenuArrow();  // 16x16 triangle pointing right
