// The window host: a real SDL2 window of 640x480 logical pixels, scaled by whole multiples,
// keyboard and the first game controller, and frame pacing. Drawing itself is render.cpp's:
// recorded during the frame and rasterised into a canvas texture when PresentFrame shows a
// frame that differs from the one on screen. Message boxes are message_box.cpp's; the
// player's extras (fast-forward, screenshots, the window icon, recording) window_extras.cpp's.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "platform/display_check.h"
#include "platform/key_codes.h"
#include "platform/keyboard_map.h"
#include "platform/random.h"
#include "platform/render_internal.h"
#include "platform/text.h"
#include "platform/window_extras.h"
#include "platform/window_internal.h"

namespace {

constexpr int kStickDeadZone = 12000;   // of 32767: the stick counts as a direction past this
constexpr int kRecordFrameMs = 16;      // clock step per frame while recording, as the runner's
constexpr uint32_t kPadDown = 1u << 0;  // joypad bits
constexpr uint32_t kPadLeft = 1u << 1;
constexpr uint32_t kPadRight = 1u << 2;
constexpr uint32_t kPadUp = 1u << 3;

}  // namespace

WindowHost gWindow;

// Before the window exists (or when it cannot be made) problems go to standard error and to
// SDL's own simple box, which needs no renderer.
void ReportWithoutWindow(const std::string& captionUtf8, const std::string& textUtf8) {
  std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, captionUtf8.c_str(), textUtf8.c_str(), nullptr);
}

static void BuildScancodeKeys() {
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

static void OpenPad(int deviceIndex) {
  if (gWindow.pad != nullptr || !SDL_IsGameController(deviceIndex)) return;
  gWindow.pad = SDL_GameControllerOpen(deviceIndex);
  if (gWindow.pad != nullptr)
    gWindow.padInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gWindow.pad));
}

static void ClosePad() {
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
// Presses latched until now answered the box too, so they are forgotten.
void SuppressHeldInput() {
  for (size_t i = 0; i < gWindow.suppressedKeys.size(); ++i) {
    if (gWindow.keyLatch.held.test(i)) gWindow.suppressedKeys[i] = true;
  }
  LatchForgetPresses(gWindow.keyLatch);
  gWindow.suppressedPad = CurrentPadBits();
  gWindow.padTapped = gWindow.padFrame = 0;
}

// The joypad bit of a controller button, 0 for a button the game has no bit for.
static uint32_t PadBitOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kPadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kPadUp;
    default: break;
  }
  return button >= 0 && button < kPadButtons ? 1u << (kPadFirstButtonBit + button) : 0;
}

// The direction bit a stick position past the dead zone stands for, 0 for none.
static uint32_t PadBitOfAxis(int axis, int value) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    if (value < -kStickDeadZone) return kPadLeft;
    if (value > kStickDeadZone) return kPadRight;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    if (value < -kStickDeadZone) return kPadUp;
    if (value > kStickDeadZone) return kPadDown;
  }
  return 0;
}

// Key and pad transitions as the events bring them, so that a press shorter than a frame is
// kept for the next frame's input. Keys the host took for itself (F11, F12) and keys hidden
// after a message box do not count as presses; a hidden key is shown again once released.
static void LatchInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (event.key.repeat) break;
      auto scancode = static_cast<size_t>(event.key.keysym.scancode);
      if (scancode >= gWindow.suppressedKeys.size()) break;
      if (gWindow.suppressedKeys[scancode]) {
        gWindow.keyLatch.held.set(scancode);
      } else {
        LatchPress(gWindow.keyLatch, scancode);
      }
      break;
    }
    case SDL_KEYUP: {
      auto scancode = static_cast<size_t>(event.key.keysym.scancode);
      if (scancode >= gWindow.suppressedKeys.size()) break;
      LatchRelease(gWindow.keyLatch, scancode);
      gWindow.suppressedKeys[scancode] = false;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (gWindow.pad != nullptr && event.cbutton.which == gWindow.padInstance)
        gWindow.padTapped |= PadBitOfButton(event.cbutton.button);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (gWindow.pad != nullptr && event.cbutton.which == gWindow.padInstance)
        gWindow.suppressedPad &= ~PadBitOfButton(event.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (gWindow.pad != nullptr && event.caxis.which == gWindow.padInstance)
        gWindow.padTapped |= PadBitOfAxis(event.caxis.axis, event.caxis.value);
      break;
    default: break;
  }
}

// Fullscreen covers the display the window is on. A window manager is asked for it; without
// one nobody would answer (SDL would draw for the display's size on a window that kept its
// own), so the host itself moves the window to the display's corner and gives it the
// display's size. Leaving fullscreen sets the windowed size again explicitly: without a
// window manager no size event follows the restore either (the window then stays in the
// display's corner: SDL does not always learn where it was moved to).
static void SetFullscreen(bool on) {
  if (on == gWindow.fullscreen) return;
  if (on) {
    SDL_GetWindowSize(gWindow.window, &gWindow.windowedWidth, &gWindow.windowedHeight);
  }
  gWindow.fullscreen = on;
  if (on) {
    SDL_Rect bounds{};
    int display = SDL_GetWindowDisplayIndex(gWindow.window);
    gWindow.fullscreenByHand = !WindowManagerRuns(gWindow.window) && display >= 0 &&
                               SDL_GetDisplayBounds(display, &bounds) == 0;
    if (gWindow.fullscreenByHand) {
      SDL_SetWindowPosition(gWindow.window, bounds.x, bounds.y);
      SDL_SetWindowSize(gWindow.window, bounds.w, bounds.h);
    } else {
      SDL_SetWindowFullscreen(gWindow.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return;
  }
  if (!gWindow.fullscreenByHand) SDL_SetWindowFullscreen(gWindow.window, 0);
  gWindow.fullscreenByHand = false;
  if (gWindow.windowedWidth > 0 && gWindow.windowedHeight > 0)
    SDL_SetWindowSize(gWindow.window, gWindow.windowedWidth, gWindow.windowedHeight);
}

// A key the host took for itself is no press of the game's, and stays hidden until released.
static void HideHostKey(SDL_Scancode scancode) {
  gWindow.suppressedKeys[static_cast<size_t>(scancode)] = true;
  gWindow.keyLatch.tapped.reset(static_cast<size_t>(scancode));
}

// Window-level events every loop handles the same way: closing, hot-plug, the fullscreen keys,
// layout changes. Returns true when the event was a key that toggled fullscreen.
bool HandleCommonEvent(const SDL_Event& event) {
  LatchInputEvent(event);
  switch (event.type) {
    case SDL_QUIT: gWindow.closed = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) gWindow.closed = true;
      // Anything that may have spoilt or rescaled the picture: show the frame again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        gWindow.windowStale = true;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (event.cdevice.which == gWindow.padInstance) {
        ClosePad();
        for (int i = 0; i < SDL_NumJoysticks() && gWindow.pad == nullptr; ++i) OpenPad(i);
      }
      break;
    case SDL_KEYMAPCHANGED: BuildScancodeKeys(); break;
    case SDL_KEYDOWN: {
      if (event.key.repeat) break;
      SDL_Scancode scancode = event.key.keysym.scancode;
      bool altEnter = (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
                      (event.key.keysym.mod & KMOD_ALT) != 0;
      if (scancode == SDL_SCANCODE_F11 || altEnter) {
        SetFullscreen(!gWindow.fullscreen);
        HideHostKey(scancode);
        gWindow.windowStale = true;
        return true;
      }
      if (scancode == SDL_SCANCODE_F12) {
        SaveScreenshot();
        HideHostKey(scancode);
        return true;
      }
      break;
    }
    default: break;
  }
  return false;
}

// Copies `texture` into the window, scaled by a whole multiple and centred; a box may then be
// drawn over it before FinishPresent.
void PresentTexture(SDL_Texture* texture) {
  SDL_SetRenderTarget(gWindow.renderer, nullptr);
  // The window's size is asked anew every time: after a resize or a fullscreen toggle that
  // came without a size event (no window manager) the picture still fills the window at the
  // largest whole scale, centred.
  PlaceFrameInWindow();
  SDL_SetRenderDrawColor(gWindow.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gWindow.renderer);
  SDL_RenderCopy(gWindow.renderer, texture, nullptr, nullptr);
}

void FinishPresent() {
  SDL_RenderPresent(gWindow.renderer);
  gWindow.windowStale = true;  // whatever was drawn over `shown` is on screen now
}

// Shows the frame just run: rasterised only when its drawing differs from what `shown`
// holds, and presented only when it differs or the window needs the picture again.
static void ShowFrame() {
  if (!gWindow.shownValid || !SameDrawing(gWindow.frameRecords, gWindow.shownRecords)) {
    SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
    RasteriseRecords(gWindow.frameRecords);
    std::swap(gWindow.canvas, gWindow.shown);
    std::swap(gWindow.frameRecords, gWindow.shownRecords);
    gWindow.shownValid = true;
    gWindow.windowStale = true;
  }
  if (gWindow.windowStale) {
    PresentTexture(gWindow.shown);
    FinishPresent();
    gWindow.windowStale = false;
  }
  SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
}

// ---- platform.h: window and frame ----------------------------------------------------------

void SetWindowedMode(bool windowed) { gWindow.windowed = windowed; }

void SetWindowCaption(const char* caption) {
  gWindow.caption = caption != nullptr ? caption : "";
  if (gWindow.window != nullptr) SDL_SetWindowTitle(gWindow.window, Utf8(gWindow.caption).c_str());
}

// The game names an icon resource; the window's icon is drawn from the world's hero instead
// (window_extras.cpp), once the window exists.
void SetWindowIcon(int) {}

void SetBoundKeys(const int32_t* keyCodes, int count) {
  gWindow.boundKeys.fill(false);
  for (int i = 0; keyCodes != nullptr && i < count; ++i) {
    if (keyCodes[i] >= 0 && keyCodes[i] < kKeyCount)
      gWindow.boundKeys[static_cast<size_t>(keyCodes[i])] = true;
  }
  ShowBoundKeysBesideWindow(keyCodes, count);
}

// True when the renderer draws through OpenGL that is only Mesa's rasteriser on the CPU
// (llvmpipe, softpipe, swrast). SDL's own software renderer then costs less, and its blends
// round exactly as the replay runner's do (llvmpipe's differ by one step here and there):
// under Xvfb a picture changing every few frames cost about 11 % of a core through
// llvmpipe and 7 % with the software renderer, an unchanging one the same.
static bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  std::string glName = reinterpret_cast<const char*>(name);
  for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
    if (glName.find(software) != std::string::npos) return true;
  }
  return false;
}

int InitPlatform() {
  if (gWindow.window != nullptr) return 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  PrepareHost();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    ReportWithoutWindow("Velkarune", std::string("SDL could not start: ") + SDL_GetError());
    return -1;
  }
  gWindow.sdlStarted = true;
  // No display: said once on standard error (no box could be seen), and start-up fails.
  if (VideoShowsNothing()) {
    std::fprintf(stderr, "velkarune: %s\n", kNoDisplayMessage);
    ShutdownPlatform();
    return -1;
  }
  // Made windowed and then turned fullscreen as F11 does, so that it is fullscreen with or
  // without a window manager.
  gWindow.fullscreen = false;
  gWindow.fullscreenByHand = false;
  gWindow.window =
      SDL_CreateWindow(Utf8(gWindow.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, HostWindowFlags());
  if (gWindow.window != nullptr && !gWindow.windowed) SetFullscreen(true);
  if (gWindow.window != nullptr) {
    gWindow.renderer = SDL_CreateRenderer(
        gWindow.window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // A renderer the player asked for by name (SDL_RENDER_DRIVER) is kept as it is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (gWindow.renderer != nullptr && (asked == nullptr || asked[0] == '\0') &&
        DrawsThroughSoftwareGl(gWindow.renderer)) {
      SDL_DestroyRenderer(gWindow.renderer);
      gWindow.renderer = nullptr;
    }
    if (gWindow.renderer == nullptr)
      gWindow.renderer = SDL_CreateRenderer(gWindow.window, -1,
                                            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (gWindow.renderer != nullptr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gWindow.renderer, &info);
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
  if (gWindow.canvas == nullptr || gWindow.shown == nullptr || RenderOpen(gWindow.renderer) != 0) {
    std::string reason = SDL_GetError();
    RenderClose();
    ShutdownPlatform();
    ReportWithoutWindow("Velkarune", "The window could not be opened: " + reason);
    return -1;
  }
  SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
  RenderClear();
  SeedRandom(gWindow.recorder.file != nullptr
                 ? gWindow.recordSeed
                 : static_cast<uint32_t>(std::time(nullptr)) ^
                       static_cast<uint32_t>(SDL_GetPerformanceCounter()));
  BuildScancodeKeys();
  SetIconFromHero();
  gWindow.pacer = FramePacer{};
  gWindow.pacer.frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
  gWindow.closed = false;
  return 0;
}

void ShutdownPlatform() {
  if (RecorderClose(gWindow.recorder) != 0)
    std::fprintf(stderr, "velkarune: the recording could not be written whole\n");
  gRender.records = nullptr;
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

// Begins a frame: its drawing is only recorded until PresentFrame decides to show it.
void ClearBackBuffer() {
  ++gWindow.frame;
  gWindow.frameRecords.clear();
  gRender.records = &gWindow.frameRecords;
  gRender.rasterise = false;
  gWindow.frameKeysRead = false;
  gWindow.framePadRead = false;
  gWindow.fastForward = FastForwardHeld();
}

void PresentFrame() {
  if (gWindow.renderer == nullptr) return;
  gRender.records = nullptr;
  gRender.rasterise = true;
  if (gWindow.recorder.file != nullptr) {
    if (!gWindow.frameKeysRead) gWindow.frameKeys.fill(0);
    RecorderFrame(gWindow.recorder, gWindow.frameKeys.data(),
                  gWindow.framePadRead ? gWindow.framePad : 0);
  }
  int64_t now = static_cast<int64_t>(SDL_GetPerformanceCounter());
  bool drawn = PaceFrameDone(gWindow.pacer, now, gWindow.fastForward);
  if (drawn) ShowFrame();
  WaitForFrameStart(static_cast<uint64_t>(PaceNextStart(gWindow.pacer)), drawn);
}

// ---- platform.h: clock and input -----------------------------------------------------------

// While recording, the clock is the frame count times 16 ms, as velkarune-replay's, so the
// replayed key repeats and fades fall in the same frames.
int MillisecondClock() {
  if (gWindow.recorder.file != nullptr)
    return static_cast<int>(gWindow.frame * kRecordFrameMs & 0x7FFFFFFF);
  return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFF);
}

// The frame's first read takes the presses latched since the frame before; a second read in
// the same frame (the key configuration reads again) reports the same presses.
void ReadKeyboard(uint8_t keys[kKeyCount]) {
  std::fill(keys, keys + kKeyCount, uint8_t{0});
  bool frameStart = !gWindow.frameKeysRead;
  if (frameStart) LatchTakeFrame(gWindow.keyLatch);
  for (size_t index = 0; index < gWindow.scancodeKeys.size(); ++index) {
    if (gWindow.suppressedKeys[index] || !LatchDown(gWindow.keyLatch, index)) continue;
    int key = gWindow.scancodeKeys[index];
    if (key != 0) keys[key] = 0x80;
  }
  AddHostHeldKeys(keys, frameStart);
  if (frameStart) {
    std::copy(keys, keys + kKeyCount, gWindow.frameKeys.begin());
    gWindow.frameKeysRead = true;
  }
}

// As the keyboard: a button pressed and released since the frame before counts for this frame.
uint32_t ReadPad(int padNumber) {
  if (padNumber != 1) return 0;
  if (!gWindow.framePadRead) {
    gWindow.padFrame = gWindow.padTapped;
    gWindow.padTapped = 0;
  }
  uint32_t held = CurrentPadBits();
  gWindow.suppressedPad &= held;
  uint32_t bits = (held | gWindow.padFrame) & ~gWindow.suppressedPad;
  if (!gWindow.framePadRead) {
    gWindow.framePad = bits;
    gWindow.framePadRead = true;
  }
  return bits;
}

int PadCount() { return gWindow.pad != nullptr ? 1 : 0; }
