// The operations the game takes from its platform: window, frame, images, drawing, text,
// input, clock and random numbers. Game code calls nothing of SDL directly.
//
// Two hosts implement the host-specific half of this interface and are chosen at link time:
// host_window.cpp (the real SDL2 window, `velkarune`) and host_offscreen.cpp (a software
// surface driven by a script: tests, velkarune-replay, benchmarks). Drawing is shared
// (render.cpp) and goes to one SDL_Renderer either way.
//
// Conventions: image handles are ints, -1 = none; coordinates are pixels, origin top-left,
// screen 640x480; every text is Shift-JIS bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kScreenWidth = 640;   // pixels
constexpr int kScreenHeight = 480;  // pixels

// ---- window and frame -------------------------------------------------------------------

// Called by StartUp before InitPlatform.
void SetWindowedMode(bool windowed);
void SetWindowCaption(const char* caption);
void SetWindowIcon(int resourceId);

// Opens the window (or the offscreen surface), the font and the renderer. 0 or -1.
int InitPlatform();
// Releases everything InitPlatform made. Called once after the scene loop ends.
void ShutdownPlatform();

// Later drawing goes to the back buffer (the only buffer we have; kept for the start-up order).
void SelectBackBuffer();
// Handles window events; 0, or -1 once the window has been closed. Called by the scene loop
// once before the first frame and after each PresentFrame.
int PumpMessages();
// Whole back buffer to black. First step of every frame.
void ClearBackBuffer();
// Shows the back buffer. The only thing that paces the frame loop (vsync or a 60 Hz limiter
// on the window host; nothing on the offscreen host, whose clock is frame-driven).
void PresentFrame();

// ---- message boxes ----------------------------------------------------------------------

enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

// A modal box drawn by the platform inside the game window over the last presented frame.
// Texts are Shift-JIS. Yes/No boxes start on No. Closing the window answers No.
BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons);

// The game's error box: an OK box captioned "エラー".
void ShowErrorBox(std::string_view text);

// The keys and joypad buttons that answer a message box besides Return, Space and Escape:
// Decide answers with the selected button, Cancel answers No (OK in an OK box). Called by the
// game whenever its key bindings have been set or loaded (and again after they change).
// Key codes are DirectInput codes (outside 0..255: none); masks are joypad bits (0: none).
void SetBoxKeys(int decideKey, int cancelKey, uint32_t decidePadMask, uint32_t cancelPadMask);

// ---- images -----------------------------------------------------------------------------

// Loads png, bmp or jpg; the colour key in force now becomes the image's transparent colour.
// -1 when the file cannot be read.
int LoadImage(const char* path);
// Cuts the image into `count` cells of cellWidth x cellHeight, row by row from the top-left,
// `across` cells per row and `down` rows; appends the handles to `handles`. 0 or -1.
int LoadImageGrid(const char* path, int count, int across, int down, int cellWidth,
                  int cellHeight, std::vector<int>& handles);
// Size in pixels of an image; 0 or -1 (unknown handle: width and height become 0).
int ImageSize(int handle, int* width, int* height);
// In images loaded from now on this colour is transparent. Until the first call: black.
void SetColorKey(int r, int g, int b);

// ---- drawing ----------------------------------------------------------------------------

using Color = uint32_t;  // 0x00RRGGBB
Color MakeColor(int r, int g, int b);

enum BlendMode { BlendOpaque = 0, BlendAlpha = 1 };
// mode 0 opaque (amount 255), mode 1 alpha, amount 0..255. Applies to rectangles and images.
void SetBlendMode(int mode, int amount);

void DrawImage(int x, int y, int handle, bool transparent);
void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
// x2 and y2 are exclusive.
void DrawRect(int x1, int y1, int x2, int y2, Color color, bool filled);

// ---- text -------------------------------------------------------------------------------
// Shift-JIS text in the game's font: one-byte characters advance 8 px, two-byte 16 px,
// lines are 16 px high.

void DrawText(int x, int y, std::string_view text, Color color);
void DrawTextFormatted(int x, int y, Color color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int TextWidth(std::string_view text, int byteCount);
int TextWidthFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- clock, random numbers, input ---------------------------------------------------------

// Milliseconds from an arbitrary origin, 31 bits (wraps to 0 after 2^31 - 1).
int MillisecondClock();
// Uniform integer 0..max inclusive (0 when max <= 0).
int RandomUpTo(int max);

constexpr int kKeyCount = 256;
// One byte per DirectInput key code, non-zero = held.
void ReadKeyboard(uint8_t keys[kKeyCount]);
// Joypad bits: 0 down, 1 left, 2 right, 3 up, 4 + n button n + 1. padNumber 1 = first pad.
uint32_t ReadPad(int padNumber);
int PadCount();
