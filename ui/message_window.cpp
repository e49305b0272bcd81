// The four-line message strip at the bottom of the screen.
#include "ui/message_window.h"

#include "ui/screen_parts.h"
#include "platform/text.h"

namespace {

constexpr int kLineBytes = 80;       // bytes a line can hold
constexpr int kLineWidth = 640;      // pixels
constexpr int kFirstLineY = 416;     // pixels
constexpr int kLineHeight = 16;      // pixels
constexpr int kLastLine = 3;

// Bytes of the character at the front of `text`: a lead byte followed by a non-zero byte is
// one two-byte character, every other byte a one-byte character.
size_t FrontCharBytes(const std::string& text) {
  if (text.size() >= 2 && IsSjisLeadByte(static_cast<unsigned char>(text[0])) && text[1] != 0) {
    return 2;
  }
  return 1;
}

void ClearPage(MessageWindowState& window) {
  for (std::string& line : window.lines) line.clear();
  window.currentLine = 0;
  window.column = 0;
}

void NextLine(MessageWindowState& window) {
  ++window.currentLine;
  window.column = 0;
}

// Lays out pending text onto the page. True when the layout stopped by itself (page full or
// nothing pending), false when it stopped after one character for this frame's typing.
bool LayOut(MessageWindowState& window, bool oneCharacter) {
  while (!window.pending.empty()) {
    if (window.pending[0] == '\n') {
      if (window.currentLine >= kLastLine) return true;
      window.pending.erase(0, 1);
      NextLine(window);
      continue;
    }
    size_t bytes = FrontCharBytes(window.pending);
    std::string character = window.pending.substr(0, bytes);
    std::string& line = window.lines[window.currentLine];
    int width = TextWidthFormatted("%s", line.c_str()) + TextWidthFormatted("%s", character.c_str());
    if (width > kLineWidth || window.column + static_cast<int>(bytes) > kLineBytes) {
      if (window.currentLine >= kLastLine) return true;
      NextLine(window);
    }
    std::string& target = window.lines[window.currentLine];
    target += character;
    window.column = static_cast<int>(target.size());
    window.pending.erase(0, bytes);
    if (oneCharacter) return false;
  }
  return true;
}

}  // namespace

// Typing shows one character per frame; Cancel finishes the page at once and turns it in the
// same frame. On a complete page Decide or Cancel turns it, and on the last page closes the
// message (1). A "\n" that ended a page is dropped so the next page starts on its first line.
//
// In instant mode a press does not turn the page: the caller passes its text again every frame
// and decides itself when to stop, so the page stays on screen whole even in a frame in which
// Decide or Cancel is pressed.
int MessageWindow(MessageWindowState& window, bool instant, const InputSnapshot& snapshot,
                  std::string_view text) {
  DrawTranslucentRect(0, kFirstLineY, kScreenWidth, kScreenHeight, ColorBlack, kBackdropAlpha);

  if (!text.empty()) {
    window.pending.assign(text);
    ClearPage(window);
  }
  bool decide = ActionPressed(snapshot, Decide);
  bool cancel = ActionPressed(snapshot, Cancel);

  bool complete = LayOut(window, !instant && !cancel);
  if (complete && !instant && (decide || cancel)) {
    ClearPage(window);
    if (!window.pending.empty() && window.pending[0] == '\n') window.pending.erase(0, 1);
    if (window.pending.empty()) return 1;
  }
  for (int i = 0; i <= kLastLine; ++i) {
    DrawTextFormatted(0, kFirstLineY + kLineHeight * i, ColorWhite, "%s", window.lines[i].c_str());
  }
  return 0;
}
