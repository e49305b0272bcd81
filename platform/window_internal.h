// What the window host shares with its message box (message_box.cpp): the host's state and the
// event, present and input steps that the box's own modal loop repeats. Only the window host's
// files include this header.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_record.h"
#include "platform/pacing.h"
#include "platform/platform.h"
#include "platform/press_latch.h"
#include "platform/recorder.h"

constexpr int kPadFirstButtonBit = 4;  // SDL controller button n -> joypad bit 4 + n
constexpr int kPadButtons = 11;        // A B X Y back guide start LS RS LB RB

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
  int windowedWidth = 0;  // pixels: the window's size before fullscreen, 0 = unknown
  int windowedHeight = 0;
  bool fullscreenByHand = false;  // fullscreen is the window sized to the display by the host
  FramePacer pacer;               // 60 logic frames a second on the performance counter
  bool fastForward = false;       // this frame runs fast-forwarded (Tab held, bound to no action)
  std::array<bool, 256> boundKeys{};  // DirectInput codes the game's bindings use
  int64_t frame = 0;                  // frames begun so far
  // Drawing is recorded during the frame and rasterised when it is shown, unless it is the
  // very drawing `shown` already holds: an unchanged picture costs no rasterising at all.
  std::vector<DrawRecord> frameRecords;  // drawing calls of the frame being run
  std::vector<DrawRecord> shownRecords;  // drawing calls that made `shown`
  bool shownValid = false;               // shownRecords describe `shown`
  bool windowStale = true;  // the window does not show `shown` as it is (exposed, resized,
                            // a message box drawn over it): present it again
  // Recording (--record): the keys and pad bits of each frame, as the game read them first.
  SessionRecorder recorder;
  uint32_t recordSeed = 0;
  std::array<uint8_t, 256> frameKeys{};
  bool frameKeysRead = false;
  uint32_t framePad = 0;
  bool framePadRead = false;
  SDL_GameController* pad = nullptr;  // joypad 1; null = none connected
  SDL_JoystickID padInstance = -1;
  std::array<uint8_t, SDL_NUM_SCANCODES> scancodeKeys{};  // DirectInput code, 0 = none
  // The keyboard by scancode, from the key events: a key tapped between two frames still
  // counts as down in the next frame's input (press_latch.h).
  PressLatch<SDL_NUM_SCANCODES> keyLatch;
  std::array<bool, SDL_NUM_SCANCODES> suppressedKeys{};  // held keys hidden until released
  uint32_t suppressedPad = 0;                            // held pad bits hidden until released
  uint32_t padTapped = 0;  // pad bits that went down since the frame's pad input was taken
  uint32_t padFrame = 0;   // pad bits that went down before this frame's input was taken
  int boxDecideKey = -1;   // DirectInput codes, -1 none
  int boxCancelKey = -1;
  uint32_t boxDecidePad = 0;  // joypad masks, 0 none
  uint32_t boxCancelPad = 0;
};

extern WindowHost gWindow;

// Before the window exists (or when it cannot be made) problems go to standard error and to
// SDL's own simple box, which needs no renderer.
void ReportWithoutWindow(const std::string& captionUtf8, const std::string& textUtf8);
// The DirectInput code of a scancode on the current layout, 0 = none.
int KeyOfScancode(SDL_Scancode scancode);
// Keys and buttons held at this moment are hidden from the game until they are released.
void SuppressHeldInput();
// Closing, hot-plug, the fullscreen keys, layout changes. True when the event toggled fullscreen.
bool HandleCommonEvent(const SDL_Event& event);
// Copies `texture` into the window, scaled and centred; something may be drawn over it before
// FinishPresent.
void PresentTexture(SDL_Texture* texture);
// Presents what has been drawn into the window; the window then no longer shows `shown` alone.
void FinishPresent();
// Returns once the performance counter has reached `deadline`, the start of the next logic
// frame; `drawn` says whether the frame just run was presented. The desktop sleeps
// (frame_wait.cpp); the browser's page waits for the browser's refreshes, at least one after
// a drawn frame, none after a late frame that was not drawn (web_host.cpp, pacing.h).
void WaitForFrameStart(uint64_t deadline, bool drawn);
// The host's settings before SDL starts, and the flags of its window: the desktop's window is
// resizable; the page's canvas is sized by the page, and the host follows it.
void PrepareHost();
uint32_t HostWindowFlags();
// Sets the renderer up to copy the 640x480 frame into the window and draw over it in the
// frame's own coordinates: the desktop scales it by whole steps (SDL's logical size); the
// page places it in its canvas of device pixels (frame_fit.h).
void PlaceFrameInWindow();
// Waits up to `timeoutMs` for an event (the message box's loop); 1 with one, 0 without.
int WaitForEvent(SDL_Event* event, int timeoutMs);
// Shows the window icon (ARGB8888) where the host shows one besides the window's own: the
// browser's page takes it as its favicon; the desktop has nothing more to do.
void ShowIconBesideWindow(SDL_Surface* icon);
// The game's key bindings (DirectInput codes, one per action in the order of ui/input.h) where
// the host shows them besides the key configuration screen: the browser's page lists the keys
// and lets its on-screen buttons press them; the desktop has nothing more to do.
void ShowBoundKeysBesideWindow(const int32_t* keyCodes, int count);
// Marks the keys the host's own controls hold, or pressed since the last frame (the page's
// on-screen buttons), in `keys`, as ReadKeyboard reports them; `frameStart` is true for the
// frame's first read, which takes the presses latched since the frame before. Nothing on the
// desktop.
void AddHostHeldKeys(uint8_t keys[kKeyCount], bool frameStart);
// A Yes/No box was answered (for the recording).
void NoteBoxAnswer(BoxAnswer answer);
