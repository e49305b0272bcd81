// Where the game's 640x480 frame goes in a drawing buffer of any size (the browser's canvas,
// sized in device pixels): centred, whole, and sharp. Whole multiples of the frame keep every
// game pixel a square of equal device pixels; they are taken when they fill most of the room.
// Otherwise the frame is scaled to the largest size that fits, still sampled nearest (each
// game pixel a solid block of device pixels, the blocks differing by one pixel at most) rather
// than left small. Never blurry and never cut: a room smaller than the frame gets the frame
// shrunk whole.
//
// Pure arithmetic, so tests can feed it any screen.
#pragma once

#include <cstdint>

// A whole step is taken when it fills at least this share of the largest fit (in percent of
// the limiting side): 1280x960 on a 1920x1080 screen (89 %), not 640x480 on 1366x768 (63 %).
constexpr int32_t kWholeStepMinFillPercent = 80;

struct FramePlacement {
  int32_t x = 0;  // top-left corner in the room, pixels
  int32_t y = 0;
  int32_t width = 0;  // 0 when the room is empty
  int32_t height = 0;
  int32_t wholeStep = 0;  // the whole multiple drawn, or 0 for a fit between whole steps
};

// The frame of frameWidth x frameHeight placed in a room of roomWidth x roomHeight pixels.
FramePlacement PlaceFrame(int32_t roomWidth, int32_t roomHeight, int32_t frameWidth,
                          int32_t frameHeight);
