// The message preview through the game's own message window.
#include "editor/ui/panels/message_preview.h"

#include "platform/text.h"

namespace {

constexpr uint32_t kDecidePadBit = 1u << 4;  // joypad button 1, bound to Decide below

// Input that presses nothing, and input that presses Decide this frame only. The pad is used
// rather than a key so no keyboard binding of the player's config.txt is needed.
struct PagingInput {
  KeyBindings bindings{};
  InputSnapshot idle;
  InputSnapshot decide;

  PagingInput() {
    bindings.keyboardRow.fill(-1);
    bindings.padRow.fill(0);
    bindings.padRow[Decide] = static_cast<int32_t>(kDecidePadBit);
    idle.bindings = &bindings;
    idle.pad = 0;
    idle.prevPad = 0;
    decide = idle;
    decide.pad = kDecidePadBit;
  }
  PagingInput(const PagingInput&) = delete;
  PagingInput& operator=(const PagingInput&) = delete;
};

}  // namespace

// Instant mode lays a whole page out in one call and never turns it; one call in typing mode
// with Decide pressed then turns the complete page (or reports the message finished), as the
// player's press would. Every turn consumes text, so the loop ends; the bound is only a guard.
std::vector<MessageWindowState> MessagePages(std::string_view sjis) {
  PagingInput input;
  MessageWindowState window;
  std::vector<MessageWindowState> pages;
  MessageWindow(window, true, input.idle, sjis);
  pages.push_back(window);
  for (size_t guard = 0; guard <= sjis.size(); ++guard) {
    if (MessageWindow(window, false, input.decide, "") == 1) break;
    MessageWindow(window, true, input.idle, "");
    pages.push_back(window);
  }
  return pages;
}

// A laid-out page lays out nothing more in instant mode (its next character does not fit),
// so drawing it through MessageWindow draws exactly that page.
void DrawMessagePage(const MessageWindowState& page) {
  PagingInput input;
  MessageWindowState window = page;
  MessageWindow(window, true, input.idle, "");
}

std::string MessageToUtf8(std::string_view sjis) { return Utf8(sjis); }
std::string MessageToSjis(std::string_view utf8) { return Sjis(utf8); }
bool FitsShiftJis(std::string_view utf8) { return Utf8(Sjis(utf8)) == utf8; }
