// Message boxes of the window host: drawn by us inside the game window, in the game's font, as
// a modal loop over the frame presented last. SDL's own message box is not used: on X11 it
// cannot move between buttons with the keyboard, ignores a joypad and needs X fonts for
// Japanese.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/render_internal.h"
#include "platform/text.h"
#include "platform/window_internal.h"

namespace {

const std::string kYesLabel = Sjis("はい");
const std::string kNoLabel = Sjis("いいえ");
const std::string kOkLabel = "OK";

struct BoxLayout {
  std::vector<std::string> lines;  // Shift-JIS, each at most kBoxTextWidth wide
  SDL_Rect frame{};                // pixels, logical screen
};

constexpr int kBoxTextWidth = 560;  // pixels: longer lines are wrapped
constexpr int kBoxPadding = 12;     // pixels
constexpr int kBoxCaptionHeight = 20;
constexpr int kBoxButtonWidth = 64;
constexpr int kBoxButtonHeight = 20;
constexpr int kBoxButtonGap = 16;

// Splits at "\n" (a "\r" before it is dropped) and wraps lines wider than kBoxTextWidth
// between characters.
std::vector<std::string> BoxLines(std::string_view text) {
  std::vector<std::string> lines(1);
  int width = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\r') {
      ++pos;
      continue;
    }
    if (text[pos] == '\n') {
      lines.emplace_back();
      width = 0;
      ++pos;
      continue;
    }
    SjisChar ch = NextSjisChar(text, pos, nullptr);
    if (width + ch.advance > kBoxTextWidth) {
      lines.emplace_back();
      width = 0;
    }
    lines.back().append(text.substr(pos, static_cast<size_t>(ch.bytes)));
    width += ch.advance;
    pos += static_cast<size_t>(ch.bytes);
  }
  return lines;
}

BoxLayout LayOutBox(std::string_view text, std::string_view caption, int buttonCount) {
  BoxLayout layout;
  layout.lines = BoxLines(text);
  int inner = buttonCount * kBoxButtonWidth + (buttonCount - 1) * kBoxButtonGap;
  inner = std::max(inner,
                   std::min(TextWidth(caption, static_cast<int>(caption.size())), kBoxTextWidth));
  for (const std::string& line : layout.lines)
    inner = std::max(inner, TextWidth(line, static_cast<int>(line.size())));
  int width = std::max(inner + 2 * kBoxPadding, 240);
  int height = kBoxCaptionHeight + kBoxPadding +
               static_cast<int>(layout.lines.size()) * kGlyphHeight + kBoxPadding +
               kBoxButtonHeight + kBoxPadding;
  height = std::min(height, kScreenHeight);
  layout.frame = SDL_Rect{(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height};
  return layout;
}

void DrawBox(const BoxLayout& layout, std::string_view caption, BoxButtons buttons, int selected) {
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color black{0, 0, 0, 255};
  const SDL_Rect& frame = layout.frame;
  RenderFillRect(frame, SDL_Color{16, 16, 48, 255});
  RenderFillRect(SDL_Rect{frame.x, frame.y, frame.w, kBoxCaptionHeight},
                 SDL_Color{48, 48, 128, 255});
  RenderOutlineRect(frame, white);
  RenderText(frame.x + 6, frame.y + 2, caption, white);
  int y = frame.y + kBoxCaptionHeight + kBoxPadding;
  for (const std::string& line : layout.lines) {
    if (y + kGlyphHeight > frame.y + frame.h - kBoxButtonHeight - kBoxPadding) break;
    RenderText(frame.x + kBoxPadding, y, line, white);
    y += kGlyphHeight;
  }
  const std::string* labels[2] = {&kOkLabel, nullptr};
  int count = 1;
  if (buttons == BoxButtons::YesNo) {
    labels[0] = &kYesLabel;
    labels[1] = &kNoLabel;
    count = 2;
  }
  int total = count * kBoxButtonWidth + (count - 1) * kBoxButtonGap;
  int x = frame.x + (frame.w - total) / 2;
  int buttonY = frame.y + frame.h - kBoxPadding - kBoxButtonHeight;
  for (int i = 0; i < count; ++i) {
    SDL_Rect button{x, buttonY, kBoxButtonWidth, kBoxButtonHeight};
    const std::string& label = *labels[i];
    int labelX = x + (kBoxButtonWidth - TextWidth(label, static_cast<int>(label.size()))) / 2;
    if (i == selected) {
      RenderFillRect(button, white);
      RenderText(labelX, buttonY + 2, label, black);
    } else {
      RenderOutlineRect(button, white);
      RenderText(labelX, buttonY + 2, label, white);
    }
    x += kBoxButtonWidth + kBoxButtonGap;
  }
}

// What one event does to an open box: nothing (-1), move the selection, or answer.
struct BoxStep {
  bool answered = false;
  bool answerSelected = false;  // answer with the selected button; else with No (OK)
  int move = 0;                 // -1 towards Yes, +1 towards No
};

BoxStep BoxStepForEvent(const SDL_Event& event) {
  BoxStep step;
  if (event.type == SDL_KEYDOWN) {
    int key = KeyOfScancode(event.key.keysym.scancode);
    if (key == kKeyLeft || key == kKeyUp) step.move = -1;
    if (key == kKeyRight || key == kKeyDown) step.move = 1;
    if (key == kKeyTab && !event.key.repeat) step.move = 2;
    if (event.key.repeat) return step;
    if (key == kKeyReturn || key == kKeySpace || key == kKeyPadEnter ||
        (key != 0 && key == gWindow.boxDecideKey)) {
      step.answered = step.answerSelected = true;
    } else if (key == kKeyEscape || (key != 0 && key == gWindow.boxCancelKey)) {
      step.answered = true;
    }
  } else if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.which == gWindow.padInstance) {
    int button = event.cbutton.button;
    if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_UP)
      step.move = -1;
    if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT || button == SDL_CONTROLLER_BUTTON_DPAD_DOWN)
      step.move = 1;
    if (button < kPadButtons) {
      uint32_t bit = 1u << (kPadFirstButtonBit + button);
      if ((bit & gWindow.boxDecidePad) != 0) {
        step.answered = step.answerSelected = true;
      } else if ((bit & gWindow.boxCancelPad) != 0) {
        step.answered = true;
      }
    }
  }
  return step;
}

}  // namespace

// A modal loop of its own over the frame presented last. The selection starts on No in a
// Yes/No box; closing the window answers No (OK) and leaves the window closed, so the scene
// loop ends after the frame.
BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons) {
  BoxAnswer cancelAnswer = buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
  if (gWindow.renderer == nullptr) {
    ReportWithoutWindow(Utf8(caption), Utf8(text));
    return cancelAnswer;
  }
  if (gWindow.closed) return cancelAnswer;
  int buttonCount = buttons == BoxButtons::YesNo ? 2 : 1;
  int selected = buttonCount - 1;  // No, or the only button
  BoxLayout layout = LayOutBox(text, caption, buttonCount);
  std::optional<BoxAnswer> answer;
  while (!answer) {
    PresentTexture(gWindow.shown);
    DrawBox(layout, caption, buttons, selected);
    FinishPresent();
    SDL_Event event;
    if (!WaitForEvent(&event, 100)) continue;
    do {
      if (HandleCommonEvent(event)) continue;
      if (gWindow.closed) {
        answer = cancelAnswer;
        break;
      }
      BoxStep step = BoxStepForEvent(event);
      if (step.move == 2)
        selected = (selected + 1) % buttonCount;
      else if (step.move != 0)
        selected = std::clamp(selected + step.move, 0, buttonCount - 1);
      if (step.answered) {
        if (!step.answerSelected || buttons == BoxButtons::Ok) {
          answer = cancelAnswer;
        } else {
          answer = selected == 0 ? BoxAnswer::Yes : BoxAnswer::No;
        }
        break;
      }
    } while (SDL_PollEvent(&event));
  }
  SuppressHeldInput();
  SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
  if (buttons == BoxButtons::YesNo) NoteBoxAnswer(*answer);
  return *answer;
}

void SetBoxKeys(int decideKey, int cancelKey, uint32_t decidePadMask, uint32_t cancelPadMask) {
  gWindow.boxDecideKey = decideKey >= 0 && decideKey < kKeyCount ? decideKey : -1;
  gWindow.boxCancelKey = cancelKey >= 0 && cancelKey < kKeyCount ? cancelKey : -1;
  gWindow.boxDecidePad = decidePadMask;
  gWindow.boxCancelPad = cancelPadMask;
}
