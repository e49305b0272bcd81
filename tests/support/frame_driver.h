// Drives a scene frame by frame on the offscreen host, the way the scene loop does: clear the
// back buffer (a new frame), script the keyboard, pad and clock, read them into the snapshot,
// call the scene, then keep this frame's input as the previous one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/host_offscreen.h"
#include "app/input.h"
#include "platform/text.h"

struct FrameDriver {
  KeyBindings bindings;
  InputSnapshot input = InitialInputSnapshot();

  FrameDriver() {
    OffscreenReset();
    SetDefaultKeyBindings(input, bindings);
  }

  // Starts a frame with exactly these keys held, this pad state and the clock pinned at `ms`.
  void Begin(int ms, const std::vector<int>& keys = {}, uint32_t pad = 0) {
    ClearBackBuffer();
    OffscreenSetClock(ms);
    OffscreenSetKeys(keys);
    OffscreenSetPad(pad);
    input.pad = ReadPad(input.padId);
    ReadKeyboard(input.keys.data());
  }

  void End() {
    input.prevKeys = input.keys;
    input.prevPad = input.pad;
  }

  // Runs `scene` (called with the snapshot) in one frame and returns what it returned.
  template <typename Scene>
  auto Frame(int ms, const std::vector<int>& keys, Scene scene, uint32_t pad = 0) {
    Begin(ms, keys, pad);
    auto result = scene(input);
    End();
    return result;
  }
};

// Texts of the current frame drawn at (x, y), UTF-8.
inline std::vector<std::string> TextsAt(int x, int y) {
  std::vector<std::string> found;
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::Text && record.x1 == x && record.y1 == y) {
      found.push_back(Utf8(record.text));
    }
  }
  return found;
}

// The filled rectangles of the current frame.
inline std::vector<DrawRecord> FilledRects() {
  std::vector<DrawRecord> found;
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::Rect && record.filled) found.push_back(record);
  }
  return found;
}

// Key codes used by the tests.
constexpr int kKeyEsc = 1;
constexpr int kKeyReturn = 28;
constexpr int kKeyLShift = 42;
constexpr int kKeyZ = 44;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;
