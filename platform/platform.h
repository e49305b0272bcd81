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

// Called by StartUp before InitPlatform: windowed (true) or fullscreen, the title-bar text
// (Shift-JIS) and the icon's resource number.
void SetWindowedMode(bool windowed);
void SetWindowCaption(const char* caption);
void SetWindowIcon(int resourceId);

// Opens the window (or the offscreen surface), the font and the renderer. 0 or -1. Called by
// StartUp once, before any image is loaded; on -1 the program ends.
int InitPlatform();
// Releases everything InitPlatform made. Called once after the scene loop ends.
void ShutdownPlatform();

// Later drawing goes to the back buffer (the only buffer we have; kept for the start-up order).
// Called by StartUp right after InitPlatform.
void SelectBackBuffer();
// Handles window events; 0, or -1 once the window has been closed. Called by the scene loop
// once before the first frame and after each PresentFrame.
int PumpMessages();
// Whole back buffer to black. Called by the scene loop as the first step of every frame.
void ClearBackBuffer();
// Shows the back buffer. Called by the scene loop as the last step of every frame. The only
// thing that paces the frame loop (vsync or a 60 Hz limiter on the window host; nothing on the
// offscreen host, whose clock is frame-driven).
void PresentFrame();

// Makes the file just written at `path` outlast the program: nothing where a finished write is
// already on disk (the desktop); on the web the page stores that one file in the browser's
// storage. Called right after the save file or config.txt has been written whole and renamed
// into place.
void MakeDurable(const char* path);

// ---- message boxes ----------------------------------------------------------------------

enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

// A modal box drawn by the platform inside the game window over the last presented frame.
// Texts are Shift-JIS. Yes/No boxes start on No. Closing the window answers No. Called by the
// field loop (save, return to the title) in the middle of a frame; returns when answered.
BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons);

// The game's error box: an OK box captioned "エラー". Called by the data readers, start-up and
// config.txt handling whenever a file is missing or wrong; returns when dismissed.
void ShowErrorBox(std::string_view text);

// The keys and joypad buttons that answer a message box besides Return, Space and Escape:
// Decide answers with the selected button, Cancel answers No (OK in an OK box). Called by the
// game whenever its key bindings have been set or loaded (and again after they change).
// Key codes are DirectInput codes (outside 0..255: none); masks are joypad bits (0: none).
void SetBoxKeys(int decideKey, int cancelKey, uint32_t decidePadMask, uint32_t cancelPadMask);

// The keyboard codes the game's key bindings use (count entries; codes outside 0..255 are
// ignored). A host keeps its own keys (fast-forward on Tab) off every key bound here. Called
// with SetBoxKeys.
void SetBoundKeys(const int32_t* keyCodes, int count);

// ---- images -----------------------------------------------------------------------------

// Loads png, bmp or jpg; the colour key in force now becomes the image's transparent colour.
// -1 when the file cannot be read. Called by StartUp for the world's sheets and by the screens
// that load their own small images (the menu arrow) on their first frame.
int LoadImage(const char* path);
// Cuts the image into `count` cells of cellWidth x cellHeight, row by row from the top-left,
// `across` cells per row and `down` rows; appends the handles to `handles`. 0 or -1. Called by
// StartUp for the map chips and the character sheet.
int LoadImageGrid(const char* path, int count, int across, int down, int cellWidth, int cellHeight,
                  std::vector<int>& handles);
// Size in pixels of an image; 0 or -1 (unknown handle: width and height become 0). Called by
// StartUp to cut the sheets into cells.
int ImageSize(int handle, int* width, int* height);
// In images loaded from now on this colour is transparent. Until the first call: black.
// Called by StartUp between the map chips and the other images.
void SetColorKey(int r, int g, int b);

// ---- drawing ----------------------------------------------------------------------------

// Every drawing call below is made by the scenes while they draw a frame, between the scene
// loop's ClearBackBuffer and PresentFrame.

using Color = uint32_t;  // 0x00RRGGBB
Color MakeColor(int r, int g, int b);

enum BlendMode { BlendOpaque = 0, BlendAlpha = 1 };
// mode 0 opaque (amount 255), mode 1 alpha, amount 0..255. Applies to rectangles and images
// until the next call; every screen that turns alpha on turns it off again after its box.
void SetBlendMode(int mode, int amount);

// The image at (x, y), its own size; `transparent` draws with its colour key. Unknown handles
// draw nothing.
void DrawImage(int x, int y, int handle, bool transparent);
// The image stretched to (x1, y1)-(x2, y2), x2 and y2 exclusive: the battle's enemy sprite.
void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
// x2 and y2 are exclusive.
void DrawRect(int x1, int y1, int x2, int y2, Color color, bool filled);

// ---- text -------------------------------------------------------------------------------
// Shift-JIS text in the game's font: one-byte characters advance 8 px, two-byte 16 px,
// lines are 16 px high.

// Text with its top-left corner at (x, y). Drawn by the scenes while they draw a frame.
void DrawText(int x, int y, std::string_view text, Color color);
// printf-style; the arguments are formatted into Shift-JIS bytes like the format itself.
void DrawTextFormatted(int x, int y, Color color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Width in pixels of the first byteCount bytes of text. Called by the message window (wrapping
// at 640 px) and by screens that centre or right-align a text.
int TextWidth(std::string_view text, int byteCount);
int TextWidthFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- clock, random numbers, input ---------------------------------------------------------

// Milliseconds from an arbitrary origin, 31 bits (wraps to 0 after 2^31 - 1). Called by the
// key repeat, the cursor steps and the screens' timed animations, any number of times a frame.
int MillisecondClock();
// Uniform integer 0..max inclusive (0 when max <= 0). The game's only randomness: called by the
// battle for its strikes and escapes.
int RandomUpTo(int max);

constexpr int kKeyCount = 256;
// One byte per DirectInput key code (key_codes.h), non-zero = held. Called by the scene loop
// once a frame, and by the key configuration screen while it waits for a key.
void ReadKeyboard(uint8_t keys[kKeyCount]);
// Joypad bits: 0 down, 1 left, 2 right, 3 up, 4 + n button n + 1. padNumber 1 = first pad.
// Called with ReadKeyboard.
uint32_t ReadPad(int padNumber);
// Joypads connected now. Called by the key configuration screen to show or hide the pad page.
int PadCount();
