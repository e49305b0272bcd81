// The preview of an event's message: the game's own message window lays the text out in pages
// (wrapping at 640 px and 80 bytes, honouring the line break) and draws each page, so the
// editor can never show a page break the game would not make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/message_window.h"

// The message window's state once each page has been laid out whole, in the order the player
// sees the pages. Computed by running the game's MessageWindow with its own paging input; its
// drawing calls land on the platform's back buffer, so call this outside the frame that shows
// the preview (the next ClearBackBuffer wipes them). An empty text gives one empty page.
std::vector<MessageWindowState> MessagePages(std::string_view sjis);

// Draws one page laid out by MessagePages exactly as the game shows it once typed out: the
// translucent strip at the bottom of the 640x480 screen and its four lines. Call between the
// platform's ClearBackBuffer and PresentFrame.
void DrawMessagePage(const MessageWindowState& page);

// The editor shows and takes messages as UTF-8; the game keeps Shift-JIS. A character that
// code page 932 cannot hold comes back as '?', which the editor points out before the text is
// stored.
std::string MessageToUtf8(std::string_view sjis);
std::string MessageToSjis(std::string_view utf8);
bool FitsShiftJis(std::string_view utf8);
