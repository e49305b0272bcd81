// Where the message window breaks a text into lines and pages. The window types the pages this
// lays out, and the world editor's preview shows them, so both break a message alike.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMessageLines = 4;        // lines on a page
constexpr int kMessageLineBytes = 80;   // bytes a line can hold
constexpr int kMessageLineWidth = 640;  // pixels a line can hold

// One page as the window shows it once typed out: Shift-JIS lines of whole characters.
struct MessagePage {
  std::array<std::string, kMessageLines> lines;
  bool operator==(const MessagePage&) const = default;
};

// The bytes of the character at text[pos]: a lead byte followed by a non-zero byte is one
// two-byte character, every other byte a one-byte character. 0 at or past the end.
size_t MessageCharacterBytes(std::string_view text, size_t pos);

// The pages of `text` (Shift-JIS) in the order the player reads them; at least one, so an
// empty text gives one empty page.
std::vector<MessagePage> MessagePages(std::string_view text);
