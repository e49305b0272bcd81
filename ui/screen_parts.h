// Pieces several screens draw the same way: the translucent rectangle laid over what is
// already drawn (backdrops, highlight bars, the darkness beyond sight, fades) and the menu
// arrow image.
#pragma once

#include "platform/platform.h"

constexpr int kBackdropAlpha = 128;  // 0..255, the half-translucent backdrop of panels and bars

// A filled rectangle (x2 and y2 exclusive) in `color` at `alpha` (0..255); drawing goes on
// opaque afterwards.
void DrawTranslucentRect(int x1, int y1, int x2, int y2, Color color, int alpha);

constexpr const char* kMenuArrowPath = "img/sankaku.png";
// Loads the triangle that points at the selected entry of a menu; -1 when it cannot be read.
// Each screen loads it once, on its first frame.
int LoadMenuArrow();
