// The four-line message strip at the bottom of the screen: lays text out (wrapping at 640 px
// and 80 bytes, honouring "\n"), types it one character per frame or a page at once, pages it
// four lines at a time and waits for Decide or Cancel.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/colors.h"
#include "ui/input.h"

struct MessageWindowState {
  std::string pending;              // Shift-JIS text not laid out yet
  std::array<std::string, 4> lines; // the text on screen, at most 80 bytes each
  int currentLine = 0;              // 0..3
  int column = 0;                   // byte position in the current line
};

// Called once per frame by whoever shows a message. A non-empty text starts a new message; an
// empty text goes on with the one held. Returns 1 on the frame the message has been shown to
// its end and dismissed with Decide or Cancel, else 0 (always 0 when `instant`).
int MessageWindow(MessageWindowState& window, bool instant, const InputSnapshot& snapshot,
                  std::string_view text);
