// The message window over arbitrary bytes. The first byte chooses the mode, the next eight
// are the presses of eight frames, cycled (bit 0 Decide, bit 1 Cancel); the rest is the text.
// After every frame: at most four lines of at most 80 bytes and 640 px, the column at the end
// of the current line, the pending text a suffix of the message that starts on a character
// boundary, and the page made of the message's whole characters in order (line breaks
// aside), so a two-byte character is never split.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/host_offscreen.h"
#include "ui/message_window.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kDecideKey = kKeyReturn;  // the default Decide
constexpr int kCancelKey = kKeyEscape;  // the default Cancel
constexpr size_t kPressBytes = 8;
// Longer texts only repeat what a few pages show, and each frame draws the window: keep the
// runs fast.
constexpr size_t kMaxTextBytes = 640;

// Byte offsets where the message's characters begin, by the window's own rule (a lead byte
// followed by a non-zero byte is one two-byte character), plus the end.
std::vector<bool> CharacterStarts(const std::string& text) {
  std::vector<bool> starts(text.size() + 1, false);
  size_t i = 0;
  while (i < text.size()) {
    starts[i] = true;
    bool pair = i + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
                text[i + 1] != 0;
    i += pair ? 2 : 1;
  }
  starts[text.size()] = true;
  return starts;
}

// The characters of text[from, to) with every one-byte line break left out.
std::vector<std::string> PageCharacters(const std::string& text, size_t from, size_t to) {
  std::vector<std::string> out;
  size_t i = from;
  while (i < to) {
    bool pair = i + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
                text[i + 1] != 0;
    size_t bytes = pair ? 2 : 1;
    if (!(bytes == 1 && text[i] == '\n')) out.push_back(text.substr(i, bytes));
    i += bytes;
  }
  return out;
}

void CheckPage(const MessageWindowState& window, const std::string& text,
               const std::vector<bool>& starts, size_t pageStart) {
  FUZZ_CHECK(window.currentLine >= 0 && window.currentLine <= 3);
  for (int i = 0; i < 4; ++i) {
    const std::string& line = window.lines[i];
    FUZZ_CHECK(line.size() <= 80);
    FUZZ_CHECK(TextWidthFormatted("%s", line.c_str()) <= kScreenWidth);
    if (i > window.currentLine) FUZZ_CHECK(line.empty());
  }
  FUZZ_CHECK(window.column == static_cast<int>(window.lines[window.currentLine].size()));

  FUZZ_CHECK(window.pending.size() <= text.size());
  size_t offset = text.size() - window.pending.size();
  FUZZ_CHECK(text.compare(offset, std::string::npos, window.pending) == 0);
  FUZZ_CHECK(starts[offset]);

  // Each line is the next run of whole characters of the page.
  std::vector<std::string> characters = PageCharacters(text, pageStart, offset);
  size_t next = 0;
  for (int i = 0; i <= window.currentLine; ++i) {
    std::string rebuilt;
    while (rebuilt.size() < window.lines[i].size() && next < characters.size()) {
      rebuilt += characters[next++];
    }
    FUZZ_CHECK(rebuilt == window.lines[i]);
  }
  FUZZ_CHECK(next == characters.size());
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
  const std::vector<bool> starts = CharacterStarts(text);

  KeyBindings bindings;
  InputSnapshot snapshot = InitialInputSnapshot();
  SetDefaultKeyBindings(snapshot, bindings);
  MessageWindowState window;
  size_t pageStart = 0;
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
    if (passText) pageStart = 0;
    if (result == 1) {
      FUZZ_CHECK(!instant && (press & 3) != 0);
      FUZZ_CHECK(window.pending.empty());
      break;
    }
    if (window.currentLine == 0 && window.lines[0].empty()) {
      pageStart = text.size() - window.pending.size();  // a new page begins here
    }
    CheckPage(window, text, starts, pageStart);
    if (instant) FUZZ_CHECK(window.pending.empty() || window.currentLine == 3);
  }
  return 0;
}
