// Drives a scene or screen frame by frame on the offscreen host, the way the scene loop does:
// clear the back buffer (a new frame), script the keyboard, pad and clock, read them into the
// snapshot, run the scene, then keep this frame's input as the previous one. Shared by the
// app, menu and battle suites.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/host_offscreen.h"
#include "platform/key_codes.h"
#include "platform/text.h"
#include "ui/input.h"
#include "ui/message_window.h"

struct FrameDriver {
  KeyBindings bindings;
  InputSnapshot input = InitialInputSnapshot();
  int clock = 1000;  // ms, of the frame begun last

  FrameDriver() {
    OffscreenReset();
    SetDefaultKeyBindings(input, bindings);
  }

  // Starts a frame with exactly these keys held, this pad state and the clock pinned at `ms`.
  void Begin(int ms, const std::vector<int>& keys = {}, uint32_t pad = 0) {
    clock = ms;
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

  // For a screen the test calls itself, leaving the frame open to inspect afterwards: the
  // frame before ends (its keys become the previous ones, so even the first frame starts from
  // nothing held) and the next begins 16 ms later with exactly `keys` held.
  const InputSnapshot& NextFrame(std::initializer_list<int> keys = {}) {
    End();
    Begin(clock + 16, std::vector<int>(keys));
    return input;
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

// The first text of the current frame drawn at (x, y) in UTF-8, or "" when none was.
inline std::string TextAt(int x, int y) {
  const std::vector<std::string> found = TextsAt(x, y);
  return found.empty() ? "" : found.front();
}

// Whether an image was drawn this frame with its top-left corner at (x, y).
inline bool ImageAt(int x, int y) {
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::Image && record.x1 == x && record.y1 == y) return true;
  }
  return false;
}

// Message lines joined with "\n", in UTF-8; trailing empty lines dropped.
inline std::string PageText(const std::array<std::string, kMessageLines>& shown) {
  std::vector<std::string> lines(shown.begin(), shown.end());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string page;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) page += "\n";
    page += Utf8(lines[i]);
  }
  return page;
}
// The message window shows the last page of its message whole.
inline bool MessageShownToItsEnd(const MessageWindowState& window) {
  return window.page + 1 == window.pages.size() && window.lines == window.pages.back().lines;
}

// The message window's lines on screen, as PageText gives them.
inline std::string PageText(const MessageWindowState& window) { return PageText(window.lines); }
inline std::string PageText(const MessagePage& page) { return PageText(page.lines); }

// The filled rectangles of the current frame.
inline std::vector<DrawRecord> FilledRects() {
  std::vector<DrawRecord> found;
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::Rect && record.filled) found.push_back(record);
  }
  return found;
}
