// The message window over arbitrary bytes. The first byte chooses the mode, the next eight
// are the presses of eight frames, cycled (bit 0 Decide, bit 1 Cancel); the rest is the text.
// The pages hold the message's whole characters in order (line breaks aside), so a two-byte
// character is never split, in lines of at most 80 bytes and 640 px; after every frame the
// lines on screen are the page's own, typed in reading order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/message_window.h"

namespace {

constexpr int kDecideKey = kKeyReturn;  // the default Decide
constexpr int kCancelKey = kKeyEscape;  // the default Cancel
constexpr size_t kPressBytes = 8;
// Longer texts only repeat what a few pages show, and each frame draws the window: keep the
// runs fast.
constexpr size_t kMaxTextBytes = 640;

// The characters of the text with every one-byte line break left out, by the window's own
// rule (a lead byte followed by a non-zero byte is one two-byte character).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    bool pair = i + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
                text[i + 1] != 0;
    size_t bytes = pair ? 2 : 1;
    if (!(bytes == 1 && text[i] == '\n')) out.push_back(text.substr(i, bytes));
    i += bytes;
  }
  return out;
}

// Every character of the text outside the line breaks stands on some page, in order.
void CheckPages(const MessageWindowState& window, const std::string& text) {
  std::vector<std::string> characters = Characters(text);
  size_t next = 0;
  for (const MessagePage& page : window.pages) {
    for (const std::string& line : page.lines) {
      FUZZ_CHECK(line.size() <= 80);
      FUZZ_CHECK(TextWidthFormatted("%s", line.c_str()) <= kScreenWidth);
      std::string rebuilt;
      while (rebuilt.size() < line.size() && next < characters.size()) {
        rebuilt += characters[next++];
      }
      FUZZ_CHECK(rebuilt == line);
    }
  }
  FUZZ_CHECK(next == characters.size());
}

// The lines on screen are the page's own, typed from the first: a line is shown in part only
// when every line after it is still empty.
void CheckScreen(const MessageWindowState& window) {
  FUZZ_CHECK(window.page <= window.pages.size());
  if (window.page == window.pages.size()) {
    for (const std::string& line : window.lines) FUZZ_CHECK(line.empty());
    return;
  }
  const MessagePage& page = window.pages[window.page];
  bool partial = false;
  for (int i = 0; i < kMessageLines; ++i) {
    const std::string& shown = window.lines[i];
    FUZZ_CHECK(page.lines[i].compare(0, shown.size(), shown) == 0);
    if (partial) FUZZ_CHECK(shown.empty());
    if (shown.size() < page.lines[i].size()) partial = true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  // The layout is what is checked; rasterising every frame's glyphs would only slow the search.
  OffscreenSetRasterise(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 + kPressBytes) return 0;
  const bool instant = data[0] & 1;
  const bool textEveryFrame = data[0] & 2;
  const uint8_t* presses = data + 1;
  const std::string text(reinterpret_cast<const char*>(data + 1 + kPressBytes),
                         std::min(size - 1 - kPressBytes, kMaxTextBytes));

  KeyBindings bindings;
  InputSnapshot snapshot = InitialInputSnapshot();
  SetDefaultKeyBindings(snapshot, bindings);
  MessageWindowState window;
  // Typing takes a frame a character and a press a page: this bounds any message.
  const size_t frames = 2 * text.size() + 16;
  for (size_t frame = 0; frame < frames; ++frame) {
    ClearBackBuffer();  // a frame of its own, as the scene loop gives it
    uint8_t press = presses[frame % kPressBytes];
    snapshot.keys.fill(0);
    snapshot.prevKeys.fill(0);
    snapshot.keys[kDecideKey] = press & 1;
    snapshot.keys[kCancelKey] = (press >> 1) & 1;
    bool passText = frame == 0 || textEveryFrame;
    int result = MessageWindow(window, instant, snapshot, passText ? text : std::string());
    FUZZ_CHECK(result == 0 || result == 1);
    if (frame == 0 && !text.empty()) CheckPages(window, text);
    if (result == 1) {
      FUZZ_CHECK(!instant && (press & 3) != 0);
      FUZZ_CHECK(window.page == window.pages.size());
      break;
    }
    CheckScreen(window);
    if (instant && window.page < window.pages.size()) {
      FUZZ_CHECK(window.lines == window.pages[window.page].lines);
    }
  }
  return 0;
}
