#include "data/message_pages.h"

#include "platform/platform.h"
#include "platform/text.h"

namespace {

// The width the text drawing gives `text`: drawing stops at a NUL byte, so a line measures
// only up to its first one.
int DrawnWidth(std::string_view text) {
  size_t end = text.find('\0');
  if (end == std::string_view::npos) end = text.size();
  return TextWidth(text, static_cast<int>(end));
}

// Lays out one page from text[pos] on, moving pos past what the page holds. A character goes
// on the current line while the line stays within 640 px and 80 bytes, else it starts the next
// line; "\n" starts the next line. The page ends when its last line is full or a "\n" would
// start a fifth line: that "\n" stays in the text.
MessagePage LayOutPage(std::string_view text, size_t& pos) {
  MessagePage page;
  int line = 0;
  while (pos < text.size()) {
    if (text[pos] == '\n') {
      if (line >= kMessageLines - 1) break;
      ++pos;
      ++line;
      continue;
    }
    const size_t bytes = MessageCharacterBytes(text, pos);
    const std::string_view character = text.substr(pos, bytes);
    const std::string& current = page.lines[line];
    if (DrawnWidth(current) + DrawnWidth(character) > kMessageLineWidth ||
        current.size() + bytes > static_cast<size_t>(kMessageLineBytes)) {
      if (line >= kMessageLines - 1) break;
      ++line;
    }
    page.lines[line] += character;
    pos += bytes;
  }
  return page;
}

}  // namespace

size_t MessageCharacterBytes(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (pos + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[pos])) &&
      text[pos + 1] != 0) {
    return 2;
  }
  return 1;
}

// A "\n" that ended a page is dropped, so the next page starts on its first line.
std::vector<MessagePage> MessagePages(std::string_view text) {
  std::vector<MessagePage> pages;
  size_t pos = 0;
  do {
    pages.push_back(LayOutPage(text, pos));
    if (pos < text.size() && text[pos] == '\n') ++pos;
  } while (pos < text.size());
  return pages;
}
