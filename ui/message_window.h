// The four-line message strip at the bottom of the screen: shows a text in the pages
// MessagePages lays out (wrapping at 640 px and 80 bytes, honouring "\n"), types each one
// character per frame or at once, and waits for Decide or Cancel to turn it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/message_pages.h"
#include "platform/colors.h"
#include "ui/input.h"

struct MessageWindowState {
  std::vector<MessagePage> pages;  // the message being shown, laid out when it started
  size_t page = 0;                 // the page on screen; pages.size() once the last is turned
  int typed = 0;                   // characters of that page typed so far
  std::array<std::string, kMessageLines> lines;  // the text on screen: the typed characters
};

// Called once per frame by whoever shows a message. A non-empty text starts a new message; an
// empty text goes on with the one held. Returns 1 on the frame the message has been shown to
// its end and dismissed with Decide or Cancel, else 0 (always 0 when `instant`).
int MessageWindow(MessageWindowState& window, bool instant, const InputSnapshot& snapshot,
                  std::string_view text);

// The strip with `page` on it, as the window shows the page once it is typed out.
void DrawMessagePage(const MessagePage& page);
