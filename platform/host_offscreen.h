// The offscreen host's own controls: what tests, benchmarks and velkarune-replay use to drive
// the game without a display. The game itself never includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw_record.h"
#include "platform/platform.h"

// One message box shown, with the answer it got.
struct BoxRecord {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  BoxButtons buttons;
  BoxAnswer answer;
  int frame;  // frame number in which it was shown (0 = during start-up)
};

// Back to a fresh host: frame 0, clock 0, no keys, no pad, no records, no queued answers,
// frame step 16 ms, seed 1, no hooks, opaque blend mode, not closed. Images already loaded
// stay loaded; the colour key goes back to black. Safe to call before or after InitPlatform.
//
// InitPlatform and ShutdownPlatform nest on this host: the surface is made by the first
// InitPlatform and released only by the ShutdownPlatform that matches it, so a test main
// that opened the platform keeps it while the game's own start-up and shut-down run inside.
void OffscreenReset();

// Clock: during frame n (counted from 1, advanced by ClearBackBuffer) every reading is
// n * frameMs; 0 before the first frame. OffscreenSetClock pins the reading to a value until the
// next ClearBackBuffer (for scene tests that call a scene without the loop).
void OffscreenSetFrameMs(int ms);
void OffscreenSetClock(int ms);
int OffscreenFrame();  // frames begun so far

void OffscreenSeed(uint32_t seed);

// Rasterising on (the default) or off. While off every drawing call is still recorded, but
// nothing reaches the renderer: no clearing, no pixels drawn, no copy at PresentFrame, so the
// back buffer keeps whatever it held. The benchmarks use it to weigh the game's own work and
// its drawing calls apart from the software rasteriser. OffscreenReset turns it back on.
void OffscreenSetRasterise(bool on);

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

// ---- hooks for a runner (velkarune-replay) ------------------------------------------------
// Each is called from inside the game's own loop; an empty function removes it.

// Called by ClearBackBuffer right after it began frame `frame` (counted from 1), before the
// scene reads input: the place to set this frame's keys, pad, answers or a close request.
void OffscreenSetFrameHook(std::function<void(int frame)> hook);
// Called by PresentFrame after the frame has been kept as the presented image, with the
// frame's drawing calls still available (OffscreenFrameRecords, OffscreenSaveFramePng).
void OffscreenSetPresentHook(std::function<void(int frame)> hook);
// Called for every message box, in order, once its answer is known.
void OffscreenSetBoxHook(std::function<void(const BoxRecord& box)> hook);

// The bindings SetBoxKeys passed last (key codes, -1 before any call; pad masks, 0).
struct BoxKeys {
  int decideKey = -1;
  int cancelKey = -1;
  uint32_t decidePadMask = 0;
  uint32_t cancelPadMask = 0;
};
BoxKeys OffscreenBoxKeys();
// The caption SetWindowCaption set (as passed, Shift-JIS or ASCII).
const std::string& OffscreenWindowCaption();
