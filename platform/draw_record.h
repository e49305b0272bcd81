// The record of one drawing call, kept by the offscreen host for tests and the replay trace.
// The shared drawing code appends these when a host gives it a list to fill.
#pragma once

#include <string>

#include "platform/platform.h"

// One drawing call of the current frame, recorded for tests and the replay trace.
struct DrawRecord {
  enum Kind { Text, Rect, Image, ImageStretched } kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pixels; for Text and Image only x1, y1
  int handle = -1;                     // images
  Color color = 0;                     // texts and rectangles
  bool filled = false;                 // rectangles
  bool transparent = true;             // images: drawn with the colour key
  int blendMode = BlendOpaque;         // blend mode in force when drawn
  int blendAmount = 255;
  std::string text;  // texts: the Shift-JIS bytes drawn
};
