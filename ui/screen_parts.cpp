/*
 * Draws alpha-blended filled rectangles and loads the menu arrow image.
 */
#include "ui/screen_parts.h"

void DrawTranslucentRect(int x1, int y1, int x2, int y2, Color color, int alpha) {
  SetBlendMode(BlendAlpha, alpha);
  DrawRect(x1, y1, x2, y2, color, true);
  // Otherwise every later draw call would stay blended.
  SetBlendMode(BlendOpaque, 255);
}

int LoadMenuArrow() { return LoadImage(kMenuArrowPath); }
