// Drives a screen frame by frame on the offscreen host: each Frame begins a new frame with
// exactly the given keys held and a clock 16 ms later, and fills the InputSnapshot the way the
// scene loop does. Shared by the menu and battle suites.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/host_offscreen.h"
#include "app/input.h"
#include "app/message_window.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "tests/support/frame_driver.h"

constexpr int kKeyEscape = kKeyEsc;

// Frames 16 ms apart from a clock of 1000 ms, on the shared frame driver.
struct ScreenDriver {
  FrameDriver driver;
  KeyBindings& bindings = driver.bindings;
  InputSnapshot& input = driver.input;
  int clock = 1000;  // ms

  // The previous frame's input becomes the previous input first, so even the first frame
  // starts from nothing held.
  const InputSnapshot& Frame(std::initializer_list<int> keys = {}) {
    driver.End();
    clock += 16;
    driver.Begin(clock, std::vector<int>(keys));
    return input;
  }
};

// The text drawn this frame at (x, y) in UTF-8, or "" when none was.
inline std::string TextAt(int x, int y) {
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::Text && record.x1 == x && record.y1 == y) {
      return Utf8(record.text);
    }
  }
  return "";
}

// Whether an image was drawn this frame with its top-left corner at (x, y).
inline bool ImageAt(int x, int y) {
  for (const DrawRecord& record : OffscreenFrameRecords()) {
    if (record.kind == DrawRecord::Image && record.x1 == x && record.y1 == y) return true;
  }
  return false;
}

// The message window's page, lines joined with "\n", in UTF-8; trailing empty lines dropped.
inline std::string PageText(const MessageWindowState& window) {
  std::vector<std::string> lines(window.lines.begin(), window.lines.end());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string page;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) page += "\n";
    page += Utf8(lines[i]);
  }
  return page;
}
