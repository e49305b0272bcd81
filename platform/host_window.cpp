// The window host: a real SDL2 window of 640x480 logical pixels, scaled by whole multiples,
// keyboard and the first game controller, frame pacing, and message boxes drawn inside the
// window. Drawing itself is render.cpp's, into a canvas texture that PresentFrame shows.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/render_internal.h"
#include "platform/text.h"

namespace {

const std::string kYesLabel = Sjis("はい");
const std::string kNoLabel = Sjis("いいえ");
const std::string kOkLabel = "OK";

constexpr int kStickDeadZone = 12000;    // of 32767: the stick counts as a direction past this
constexpr int kFastPresentLimit = 30;    // presents in a row well under a refresh: no real vsync
constexpr uint32_t kPadDown = 1u << 0;   // joypad bits
constexpr uint32_t kPadLeft = 1u << 1;
constexpr uint32_t kPadRight = 1u << 2;
constexpr uint32_t kPadUp = 1u << 3;
constexpr int kPadFirstButtonBit = 4;    // SDL controller button n -> bit 4 + n
constexpr int kPadButtons = 11;          // A B X Y back guide start LS RS LB RB

// DirectInput key codes of the keys the message box and the fullscreen toggle look at.
constexpr int kKeyReturn = 28;
constexpr int kKeySpace = 57;
constexpr int kKeyEscape = 1;
constexpr int kKeyPadEnter = 156;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyUp = 200;
constexpr int kKeyDown = 208;
constexpr int kKeyTab = 15;

// Everything this host holds for the life of the program. One instance, below.
struct WindowHost {
  bool windowed = true;
  std::string caption = "Velkarune";  // Shift-JIS as the game passed it
  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;  // the back buffer the game draws into
  SDL_Texture* shown = nullptr;   // the frame presented last (message boxes are drawn over it)
  bool closed = false;            // the window has been closed: PumpMessages gives -1
  bool fullscreen = false;
  // Pacing: vsync when the renderer has it, else (or when presents come back at once) a
  // 60 Hz limiter on the performance counter.
  bool limiter = false;
  int fastPresents = 0;       // presents in a row that took far less than a refresh
  uint64_t lastPresent = 0;   // performance counter at the last present
  uint64_t nextDeadline = 0;  // performance counter the limiter waits for; 0 = not started
  SDL_GameController* pad = nullptr;  // joypad 1; null = none connected
  SDL_JoystickID padInstance = -1;
  std::array<uint8_t, SDL_NUM_SCANCODES> scancodeKeys{};  // DirectInput code, 0 = none
  std::array<bool, SDL_NUM_SCANCODES> suppressedKeys{};  // held keys hidden until released
  uint32_t suppressedPad = 0;  // held pad bits hidden until released
  int boxDecideKey = -1;       // DirectInput codes, -1 none
  int boxCancelKey = -1;
  uint32_t boxDecidePad = 0;   // joypad masks, 0 none
  uint32_t boxCancelPad = 0;
};

WindowHost gWindow;

// Before the window exists (or when it cannot be made) problems go to standard error and to
// SDL's own simple box, which needs no renderer.
void ReportWithoutWindow(const std::string& captionUtf8, const std::string& textUtf8) {
  std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, captionUtf8.c_str(), textUtf8.c_str(), nullptr);
}

void BuildScancodeKeys() {
  bool japanese = SDL_GetKeyFromScancode(SDL_SCANCODE_LEFTBRACKET) == SDLK_AT;
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    gWindow.scancodeKeys[static_cast<size_t>(i)] =
        static_cast<uint8_t>(KeyCodeOfScancode(static_cast<SDL_Scancode>(i), japanese));
  }
}

int KeyOfScancode(SDL_Scancode scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return gWindow.scancodeKeys[static_cast<size_t>(scancode)];
}

void OpenPad(int deviceIndex) {
  if (gWindow.pad != nullptr || !SDL_IsGameController(deviceIndex)) return;
  gWindow.pad = SDL_GameControllerOpen(deviceIndex);
  if (gWindow.pad != nullptr)
    gWindow.padInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gWindow.pad));
}

void ClosePad() {
  if (gWindow.pad != nullptr) SDL_GameControllerClose(gWindow.pad);
  gWindow.pad = nullptr;
  gWindow.padInstance = -1;
  gWindow.suppressedPad = 0;
}

// The joypad bits of the controller as it is now.
uint32_t CurrentPadBits() {
  if (gWindow.pad == nullptr) return 0;
  SDL_GameController* pad = gWindow.pad;
  uint32_t bits = 0;
  int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickDeadZone)
    bits |= kPadDown;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickDeadZone)
    bits |= kPadLeft;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickDeadZone)
    bits |= kPadRight;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickDeadZone)
    bits |= kPadUp;
  for (int button = 0; button < kPadButtons; ++button) {
    if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)))
      bits |= 1u << (kPadFirstButtonBit + button);
  }
  return bits;
}

// Keys and buttons held at this moment are hidden from the game until they are released, so
// the press that answered a box or toggled fullscreen is not also taken by the game.
void SuppressHeldInput() {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
    if (state[i]) gWindow.suppressedKeys[static_cast<size_t>(i)] = true;
  }
  gWindow.suppressedPad = CurrentPadBits();
}

void ToggleFullscreen() {
  gWindow.fullscreen = !gWindow.fullscreen;
  SDL_SetWindowFullscreen(gWindow.window, gWindow.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Window-level events every loop handles the same way: closing, hot-plug, the fullscreen keys,
// layout changes. Returns true when the event was a key that toggled fullscreen.
bool HandleCommonEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      gWindow.closed = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) gWindow.closed = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (event.cdevice.which == gWindow.padInstance) {
        ClosePad();
        for (int i = 0; i < SDL_NumJoysticks() && gWindow.pad == nullptr; ++i) OpenPad(i);
      }
      break;
    case SDL_KEYMAPCHANGED:
      BuildScancodeKeys();
      break;
    case SDL_KEYDOWN: {
      if (event.key.repeat) break;
      SDL_Scancode scancode = event.key.keysym.scancode;
      bool altEnter = (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
                      (event.key.keysym.mod & KMOD_ALT) != 0;
      if (scancode == SDL_SCANCODE_F11 || altEnter) {
        ToggleFullscreen();
        gWindow.suppressedKeys[scancode] = true;
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

void PaceFrame() {
  uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t period = frequency / 60;
  uint64_t now = SDL_GetPerformanceCounter();
  if (gWindow.nextDeadline == 0 || now > gWindow.nextDeadline + period) {
    gWindow.nextDeadline = now + period;  // first frame, or far behind: start again from now
    return;
  }
  while (now < gWindow.nextDeadline) {
    uint64_t waitMs = (gWindow.nextDeadline - now) * 1000 / frequency;
    if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
    now = SDL_GetPerformanceCounter();
    if (waitMs <= 1) break;
  }
  gWindow.nextDeadline += period;
}

// ---- the message box -----------------------------------------------------------------------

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
  inner = std::max(inner, std::min(TextWidth(caption, static_cast<int>(caption.size())),
                                   kBoxTextWidth));
  for (const std::string& line : layout.lines)
    inner = std::max(inner, TextWidth(line, static_cast<int>(line.size())));
  int width = std::max(inner + 2 * kBoxPadding, 240);
  int height = kBoxCaptionHeight + kBoxPadding + static_cast<int>(layout.lines.size()) * kGlyphHeight +
               kBoxPadding + kBoxButtonHeight + kBoxPadding;
  height = std::min(height, kScreenHeight);
  layout.frame = SDL_Rect{(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height};
  return layout;
}

void DrawBox(const BoxLayout& layout, std::string_view caption, BoxButtons buttons, int selected) {
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color black{0, 0, 0, 255};
  const SDL_Rect& frame = layout.frame;
  RenderFillRect(frame, SDL_Color{16, 16, 48, 255});
  RenderFillRect(SDL_Rect{frame.x, frame.y, frame.w, kBoxCaptionHeight}, SDL_Color{48, 48, 128, 255});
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

// Copies `texture` into the window, scaled by a whole multiple and centred; a box may then be
// drawn over it before FinishPresent.
void PresentTexture(SDL_Texture* texture) {
  SDL_SetRenderTarget(gWindow.renderer, nullptr);
  SDL_SetRenderDrawColor(gWindow.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gWindow.renderer);
  SDL_RenderCopy(gWindow.renderer, texture, nullptr, nullptr);
}

// Presents; then watches whether vsync really paces the presents, and turns the limiter on
// when it does not (a virtual display may report vsync and return at once).
void FinishPresent() {
  SDL_RenderPresent(gWindow.renderer);
  uint64_t now = SDL_GetPerformanceCounter();
  uint64_t quarterRefresh = SDL_GetPerformanceFrequency() / 240;
  if (!gWindow.limiter && gWindow.lastPresent != 0) {
    gWindow.fastPresents = now - gWindow.lastPresent < quarterRefresh ? gWindow.fastPresents + 1 : 0;
    if (gWindow.fastPresents >= kFastPresentLimit) gWindow.limiter = true;
  }
  if (gWindow.limiter) PaceFrame();
  gWindow.lastPresent = SDL_GetPerformanceCounter();
}

}  // namespace

// ---- platform.h: window and frame ----------------------------------------------------------

void SetWindowedMode(bool windowed) { gWindow.windowed = windowed; }

void SetWindowCaption(const char* caption) {
  gWindow.caption = caption != nullptr ? caption : "";
  if (gWindow.window != nullptr) SDL_SetWindowTitle(gWindow.window, Utf8(gWindow.caption).c_str());
}

// The game names an icon resource; this build has no resources, so the window keeps the
// desktop's default icon.
void SetWindowIcon(int) {}

int InitPlatform() {
  if (gWindow.window != nullptr) return 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    ReportWithoutWindow("Velkarune", std::string("SDL could not start: ") + SDL_GetError());
    return -1;
  }
  gWindow.sdlStarted = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (gWindow.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  gWindow.fullscreen = !gWindow.windowed;
  gWindow.window = SDL_CreateWindow(Utf8(gWindow.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, flags);
  if (gWindow.window != nullptr) {
    gWindow.renderer = SDL_CreateRenderer(
        gWindow.window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (gWindow.renderer == nullptr)
      gWindow.renderer = SDL_CreateRenderer(gWindow.window, -1,
                                            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (gWindow.renderer != nullptr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gWindow.renderer, &info);
    gWindow.limiter = (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
    SDL_RenderSetLogicalSize(gWindow.renderer, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(gWindow.renderer, SDL_TRUE);
    for (SDL_Texture** texture : {&gWindow.canvas, &gWindow.shown}) {
      *texture = SDL_CreateTexture(gWindow.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
      if (*texture != nullptr) {
        SDL_SetTextureScaleMode(*texture, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(gWindow.renderer, *texture);
        RenderClear();
      }
    }
  }
  if (gWindow.canvas == nullptr || gWindow.shown == nullptr ||
      RenderOpen(gWindow.renderer) != 0) {
    std::string reason = SDL_GetError();
    RenderClose();
    ShutdownPlatform();
    ReportWithoutWindow("Velkarune", "The window could not be opened: " + reason);
    return -1;
  }
  SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
  RenderClear();
  RenderSeed(static_cast<uint32_t>(std::time(nullptr)) ^
             static_cast<uint32_t>(SDL_GetPerformanceCounter()));
  BuildScancodeKeys();
  gWindow.closed = false;
  return 0;
}

void ShutdownPlatform() {
  RenderClose();
  ClosePad();
  for (SDL_Texture** texture : {&gWindow.canvas, &gWindow.shown}) {
    if (*texture != nullptr) SDL_DestroyTexture(*texture);
    *texture = nullptr;
  }
  if (gWindow.renderer != nullptr) SDL_DestroyRenderer(gWindow.renderer);
  gWindow.renderer = nullptr;
  if (gWindow.window != nullptr) SDL_DestroyWindow(gWindow.window);
  gWindow.window = nullptr;
  if (gWindow.sdlStarted) SDL_Quit();
  gWindow.sdlStarted = false;
}

void SelectBackBuffer() {
  if (gWindow.renderer != nullptr) SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
}

int PumpMessages() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleCommonEvent(event);
  return gWindow.closed ? -1 : 0;
}

void ClearBackBuffer() { RenderClear(); }

void PresentFrame() {
  if (gWindow.renderer == nullptr) return;
  PresentTexture(gWindow.canvas);
  FinishPresent();
  std::swap(gWindow.canvas, gWindow.shown);
  SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
}

// ---- platform.h: message boxes -------------------------------------------------------------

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
    if (!SDL_WaitEventTimeout(&event, 100)) continue;
    do {
      if (HandleCommonEvent(event)) continue;
      if (gWindow.closed) {
        answer = cancelAnswer;
        break;
      }
      BoxStep step = BoxStepForEvent(event);
      if (step.move == 2) selected = (selected + 1) % buttonCount;
      else if (step.move != 0) selected = std::clamp(selected + step.move, 0, buttonCount - 1);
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
  return *answer;
}

void SetBoxKeys(int decideKey, int cancelKey, uint32_t decidePadMask, uint32_t cancelPadMask) {
  gWindow.boxDecideKey = decideKey >= 0 && decideKey < kKeyCount ? decideKey : -1;
  gWindow.boxCancelKey = cancelKey >= 0 && cancelKey < kKeyCount ? cancelKey : -1;
  gWindow.boxDecidePad = decidePadMask;
  gWindow.boxCancelPad = cancelPadMask;
}

// ---- platform.h: clock and input -----------------------------------------------------------

int MillisecondClock() { return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFF); }

void ReadKeyboard(uint8_t keys[kKeyCount]) {
  std::fill(keys, keys + kKeyCount, uint8_t{0});
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
    size_t index = static_cast<size_t>(i);
    if (!state[i]) {
      gWindow.suppressedKeys[index] = false;
      continue;
    }
    if (gWindow.suppressedKeys[index]) continue;
    int key = gWindow.scancodeKeys[index];
    if (key != 0) keys[key] = 0x80;
  }
}

uint32_t ReadPad(int padNumber) {
  if (padNumber != 1) return 0;
  uint32_t bits = CurrentPadBits();
  gWindow.suppressedPad &= bits;
  return bits & ~gWindow.suppressedPad;
}

int PadCount() { return gWindow.pad != nullptr ? 1 : 0; }
