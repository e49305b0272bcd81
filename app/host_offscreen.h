// The offscreen host's own controls: what tests, benchmarks and velkarune-replay use to drive
// the game without a display. The game itself never includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/platform.h"

// One drawing call of the current frame, recorded for tests and the replay trace.
struct DrawRecord {
  enum Kind { Text, Rect, Image, ImageStretched } kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pixels; for Text and Image only x1, y1
  int handle = -1;                     // images
  Color color = 0;                     // texts and rectangles
  bool filled = false;                 // rectangles
  int blendMode = BlendOpaque;         // blend mode in force when drawn
  int blendAmount = 255;
  std::string text;                    // texts: the Shift-JIS bytes drawn
};

// One message box shown, with the answer it got.
struct BoxRecord {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  BoxButtons buttons;
  BoxAnswer answer;
  int frame;            // frame number in which it was shown (0 = during start-up)
};

// Back to a fresh host: frame 0, clock 0, no keys, no pad, no records, no queued answers,
// frame step 16 ms, seed 1. Images already loaded stay loaded; the colour key goes back to
// black. Safe to call before or after InitPlatform.
void OffscreenReset();

// Clock: during frame n (counted from 1, advanced by ClearBackBuffer) every reading is
// n * frameMs; 0 before the first frame. OffscreenSetClock pins the reading to a value until the
// next ClearBackBuffer (for scene tests that call a scene without the loop).
void OffscreenSetFrameMs(int ms);
void OffscreenSetClock(int ms);
int OffscreenFrame();  // frames begun so far

void OffscreenSeed(uint32_t seed);

// Input the next ReadKeyboard / ReadPad will return.
void OffscreenSetKeys(const std::vector<int>& heldKeyCodes);  // replaces the held set
void OffscreenSetPad(uint32_t bits);  // a non-zero value also connects a pad
void OffscreenSetPadCount(int count);

// Message boxes: answers for the next Yes/No boxes in order; unanswered boxes get No.
void OffscreenQueueAnswer(BoxAnswer answer);
const std::vector<BoxRecord>& OffscreenBoxes();
void OffscreenClearBoxes();

// PumpMessages returns -1 from its next call on.
void OffscreenRequestClose();

// The drawing calls since the last ClearBackBuffer, in order.
const std::vector<DrawRecord>& OffscreenFrameRecords();
// Texts drawn since the last ClearBackBuffer, converted to UTF-8.
std::vector<std::string> OffscreenFrameTextsUtf8();
// Writes the image presented last (or the back buffer when nothing was presented) as PNG.
// 0 or -1.
int OffscreenSaveFramePng(const char* path);
// The pixel (0xRRGGBB) at (x, y) of the back buffer as drawn so far.
uint32_t OffscreenPixel(int x, int y);
