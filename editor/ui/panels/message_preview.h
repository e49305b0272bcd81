// The message editor's text: the editor shows and takes messages as UTF-8; the game keeps
// Shift-JIS. A character that code page 932 cannot hold comes back as '?', which the editor
// points out before the text is stored. The preview's pages are the game's own: MessagePages
// (data/message_pages.h) lays them out and DrawMessagePage (ui/message_window.h) draws them.
#pragma once

#include <string>
#include <string_view>

std::string MessageToUtf8(std::string_view sjis);
std::string MessageToSjis(std::string_view utf8);
bool FitsShiftJis(std::string_view utf8);
