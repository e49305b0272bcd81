// What the shared drawing module (render.cpp) and the two hosts (host_window.cpp,
// host_offscreen.cpp) share: the renderer they draw with, the loaded images, the glyph cache
// and the Shift-JIS decoding. Only the platform's own files include this header.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw_record.h"
#include "platform/platform.h"

constexpr int kGlyphHeight = 16;     // pixels, line height of every text
constexpr int kNarrowCellWidth = 8;  // pixels, advance of a one-byte character
constexpr int kWideCellWidth = 16;   // pixels, advance of a two-byte character

// One loaded picture; several images may share a texture (the cells of LoadImageGrid).
struct ImageTexture {
  SDL_Surface* surface = nullptr;  // ARGB8888 copy kept for the opaque texture
  SDL_Texture* keyed = nullptr;    // colour key turned into transparency
  SDL_Texture* opaque = nullptr;   // made on the first non-transparent draw; may be null
};

struct ImageEntry {
  int texture = -1;   // index into RenderState::textures
  SDL_Rect source{};  // pixels inside that texture
};

struct Glyph {
  SDL_Texture* texture = nullptr;  // white glyph on transparent; null = nothing to draw
  int width = 0;                   // pixels
  int height = 0;                  // pixels
};

// One character of a Shift-JIS text, as the drawing and the measuring see it.
struct SjisChar {
  uint32_t codePoint;  // Unicode code point; 0 = no valid character (a replacement box is drawn)
  int bytes;           // 1 or 2
  int advance;         // pixels: 8 for one byte, 16 for two
};

// Splits off the character at text[pos] (pos < text.size()). A lead byte followed by a non-zero
// byte forms a two-byte character; every other byte is one character. `decode` maps
// (lead << 8 | trail) and single bytes (0..255) to code points, 0 = invalid; when null every
// code point comes out 0.
SjisChar NextSjisChar(std::string_view text, size_t pos, const std::vector<uint32_t>* decode);

// Everything the drawing module owns. One instance, gRender, lives for the whole program; the
// hosts open and close it with RenderOpen / RenderClose.
struct RenderState {
  SDL_Renderer* renderer = nullptr;  // the renderer both hosts draw with; null = closed
  TTF_Font* font = nullptr;
  void* fontBytes = nullptr;  // the browser: the font file read whole, which the font reads from
  bool ttfStarted = false;
  bool imgStarted = false;
  std::vector<uint32_t> decode;  // 65536 entries: Shift-JIS -> code point, 0 = invalid
  std::unordered_map<uint32_t, Glyph> glyphs;  // code point -> cached glyph
  std::vector<ImageTexture> textures;
  std::vector<ImageEntry> images;    // image handle -> entry
  SDL_Color colorKey{0, 0, 0, 255};  // transparent colour of images loaded from now on
  int blendMode = BlendOpaque;
  int blendAmount = 255;                       // 0..255
  std::vector<DrawRecord>* records = nullptr;  // offscreen host: drawing calls are appended here
  bool rasterise = true;  // false: drawing calls are only recorded (offscreen host benchmarks)
  // Offscreen host: the ARGB8888 surface its software renderer draws into. Translucent boxes
  // are blended straight into it (see BlendFillSoftware), null on the window host.
  SDL_Surface* softwareTarget = nullptr;
  // The picture LoadImage loaded last: start-up loads each sheet whole and then cuts the same
  // file into a grid, and the grid shares that texture instead of decoding the file again.
  std::string lastImagePath;
  int lastImageTexture = -1;  // index into textures, -1 = none
  SDL_Color lastImageKey{0, 0, 0, 255};
};

extern RenderState gRender;

// Opens the font and the image loaders and builds the decoding table for `renderer`. 0 or -1.
int RenderOpen(SDL_Renderer* renderer);
// Frees every texture, glyph and the font; image handles become unknown.
void RenderClose();
// Whole current render target to black.
void RenderClear();

// Drawing helpers for the hosts' own screens (the message box): no draw records.
void RenderFillRect(const SDL_Rect& rect, SDL_Color color);
// Blends a translucent box into an ARGB8888 surface with exactly the arithmetic of SDL's
// software renderer, through per-channel tables: the darkness and move-range boxes cover up
// to 600 tiles a frame, and per-pixel multiplies made them the bulk of an offscreen frame.
void BlendFillSoftware(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color);
void RenderOutlineRect(const SDL_Rect& rect, SDL_Color color);
void RenderText(int x, int y, std::string_view sjis, SDL_Color color);
// Clears the current render target and draws the recorded calls into it, each under the blend
// mode it was recorded with: the very pixels the calls would have drawn when they were made.
void RasteriseRecords(const std::vector<DrawRecord>& records);
// Whether two recorded frames draw the same.
bool SameDrawing(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b);
