// What the window host shares with its message box (message_box.cpp): the host's state and the
// event, present and input steps that the box's own modal loop repeats. Only the window host's
// files include this header.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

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
// Presents and paces the frame.
void FinishPresent();
