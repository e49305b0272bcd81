// The four-line message strip at the bottom of the screen.
#include "ui/message_window.h"

#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

constexpr int kFirstLineY = 416;  // pixels
constexpr int kLineHeight = 16;   // pixels

// A page's lines hold whole characters, so reading a line again from its start meets the
// characters the layout put there.
int CharacterCount(const MessagePage& page) {
  int count = 0;
  for (const std::string& line : page.lines) {
    for (size_t pos = 0; pos < line.size(); pos += MessageCharacterBytes(line, pos)) ++count;
  }
  return count;
}

// The first `typed` characters of the page, each on the line the page gives it.
std::array<std::string, kMessageLines> TypedLines(const MessagePage& page, int typed) {
  std::array<std::string, kMessageLines> lines;
  for (int i = 0; i < kMessageLines && typed > 0; ++i) {
    const std::string& line = page.lines[i];
    size_t end = 0;
    while (end < line.size() && typed > 0) {
      end += MessageCharacterBytes(line, end);
      --typed;
    }
    lines[i] = line.substr(0, end);
  }
  return lines;
}

void DrawStrip() {
  DrawTranslucentRect(0, kFirstLineY, kScreenWidth, kScreenHeight, ColorBlack, kBackdropAlpha);
}

void DrawLines(const std::array<std::string, kMessageLines>& lines) {
  for (int i = 0; i < kMessageLines; ++i) {
    DrawTextFormatted(0, kFirstLineY + kLineHeight * i, ColorWhite, "%s", lines[i].c_str());
  }
}

}  // namespace

// Typing shows one character per frame ("\n" and line wraps cost none); the page is complete
// on the frame after its last character. Cancel finishes the page at once and turns it in the
// same frame. On a complete page Decide or Cancel turns it, and on the last page closes the
// message (1); the frame that turns a page shows it empty.
//
// In instant mode a press does not turn the page: the caller passes its text again every frame
// and decides itself when to stop, so the page stays on screen whole even in a frame in which
// Decide or Cancel is pressed.
int MessageWindow(MessageWindowState& window, bool instant, const InputSnapshot& snapshot,
                  std::string_view text) {
  if (!text.empty()) {
    window.pages = MessagePages(text);
    window.page = 0;
    window.typed = 0;
  }
  const bool decide = ActionPressed(snapshot, Decide);
  const bool cancel = ActionPressed(snapshot, Cancel);

  const bool onPage = window.page < window.pages.size();
  const int characters = onPage ? CharacterCount(window.pages[window.page]) : 0;
  bool complete = true;
  if (instant || cancel) {
    window.typed = characters;
  } else if (window.typed < characters) {
    ++window.typed;
    complete = false;
  }
  if (complete && !instant && (decide || cancel)) {
    if (onPage) ++window.page;
    window.typed = 0;
  }
  window.lines = window.page < window.pages.size()
                     ? TypedLines(window.pages[window.page], window.typed)
                     : std::array<std::string, kMessageLines>{};
  DrawStrip();
  if (complete && !instant && (decide || cancel) && window.page >= window.pages.size()) return 1;
  DrawLines(window.lines);
  return 0;
}

void DrawMessagePage(const MessagePage& page) {
  DrawStrip();
  DrawLines(page.lines);
}
