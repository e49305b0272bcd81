// Drawing shared by both hosts: images, rectangles, blend mode and text from a glyph cache.
// Everything goes to gRender.renderer, whatever the host made it from.
#include <SDL_image.h>

#include <cstdarg>
#include <cstdio>

#include "platform/cp932.h"
#include "platform/font_path.h"
#include "platform/format.h"
#include "platform/render_internal.h"
#include "platform/text.h"

// The one state every function here shares: the renderer, font, glyph and image tables, colour
// key, blend mode, and the host's record list, rasterise switch and software target.
RenderState gRender;

namespace {

const std::string kErrorCaption = Sjis("エラー");

// The font's size in points, next to the 16 px line height the text layout uses.
constexpr int kFontPointSize = 16;

// The glyph of a code point, rendered on first use (crisp: mono hinting, no smoothing) and
// cached as a white texture that each draw tints.
const Glyph& GlyphFor(uint32_t codePoint) {
  auto found = gRender.glyphs.find(codePoint);
  if (found != gRender.glyphs.end()) return found->second;
  // A glyph the font lacks or fails to render keeps a null texture; that entry is cached too, so
  // the font is asked only once and DrawCharCell draws a box for it.
  Glyph glyph;
  if (gRender.font != nullptr && gRender.renderer != nullptr &&
      TTF_GlyphIsProvided32(gRender.font, codePoint)) {
    SDL_Surface* surface =
        TTF_RenderGlyph32_Solid(gRender.font, codePoint, SDL_Color{255, 255, 255, 255});
    if (surface != nullptr) {
      glyph.texture = SDL_CreateTextureFromSurface(gRender.renderer, surface);
      glyph.width = surface->w;
      glyph.height = surface->h;
      // Blended, so only the glyph's own pixels cover what lies beneath.
      if (glyph.texture != nullptr) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(surface);
    }
  }
  return gRender.glyphs.emplace(codePoint, glyph).first->second;
}

// Draws one character cell; characters that cannot be shown become a hollow box.
void DrawCharCell(int x, int y, const SjisChar& ch, SDL_Color color) {
  // Code point 0 means the character could not be decoded: no table, or an unmapped byte pair.
  const Glyph* glyph = ch.codePoint != 0 ? &GlyphFor(ch.codePoint) : nullptr;
  if (glyph == nullptr || glyph->texture == nullptr) {
    // A blank or control character without a glyph leaves its cell empty rather than boxed.
    if (ch.codePoint != 0 && ch.codePoint <= 0x20) return;  // blanks and control bytes
    // The box is inset 1 px at the sides and 2 px at the top: in an 8 px cell it is 6 px wide.
    RenderOutlineRect(SDL_Rect{x + 1, y + 2, ch.advance - 2, kGlyphHeight - 3}, color);
    return;
  }
  // The white glyph is tinted to the text colour by colour modulation.
  SDL_SetTextureColorMod(glyph->texture, color.r, color.g, color.b);
  // The glyph is centred in its cell: a 12 px glyph in a 16 px cell starts 2 px in.
  SDL_Rect target{x + (ch.advance - glyph->width) / 2, y + (kGlyphHeight - glyph->height) / 2,
                  glyph->width, glyph->height};
  SDL_RenderCopy(gRender.renderer, glyph->texture, nullptr, &target);
}

// Color holds only RGB, so alpha comes from the caller.
SDL_Color ToSdlColor(Color color, Uint8 alpha) {
  return SDL_Color{static_cast<Uint8>(color >> 16 & 0xFF), static_cast<Uint8>(color >> 8 & 0xFF),
                   static_cast<Uint8>(color & 0xFF), alpha};
}

Uint8 CurrentAlpha() {
  // Opaque mode always draws at full alpha, whatever amount was last set.
  return gRender.blendMode == BlendAlpha ? static_cast<Uint8>(gRender.blendAmount) : 255;
}

// A new record of a drawing call when the host keeps them (the offscreen host), else null.
DrawRecord* NewRecord(DrawRecord::Kind kind, int x1, int y1, int x2, int y2) {
  if (gRender.records == nullptr) return nullptr;
  DrawRecord& record = gRender.records->emplace_back();
  record.kind = kind;
  record.x1 = x1;
  record.y1 = y1;
  record.x2 = x2;
  record.y2 = y2;
  // The blend state is stored with each call so that a replay draws it the same way.
  record.blendMode = gRender.blendMode;
  record.blendAmount = gRender.blendAmount;
  return &record;
}

// Normalises two corners with exclusive x2, y2 into a rectangle; false when it is empty.
bool RectFromCorners(int x1, int y1, int x2, int y2, SDL_Rect& rect) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  rect = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
  // A zero-sized rectangle such as (5,5)-(5,9) is rejected: its width is 0.
  return rect.w > 0 && rect.h > 0;
}

const ImageEntry* FindImage(int handle) {
  if (handle < 0 || handle >= static_cast<int>(gRender.images.size())) return nullptr;
  const ImageEntry& entry = gRender.images[static_cast<size_t>(handle)];
  // A handle is valid only when it and the texture it names are both in range.
  if (entry.texture < 0 || entry.texture >= static_cast<int>(gRender.textures.size()))
    return nullptr;
  return &entry;
}

// The texture to draw an image with: transparency from the colour key, or the plain pixels.
SDL_Texture* TextureFor(const ImageEntry& entry, bool transparent) {
  ImageTexture& texture = gRender.textures[static_cast<size_t>(entry.texture)];
  // The keyed texture is the default: used for transparent draws and whenever no surface was kept.
  if (transparent || texture.surface == nullptr) return texture.keyed;
  // The opaque copy is made on the first non-transparent draw and then kept, so images only ever
  // drawn transparent never get one.
  if (texture.opaque == nullptr) {
    SDL_Surface* plain = SDL_DuplicateSurface(texture.surface);
    // When the copy fails, the keyed texture is used instead.
    if (plain == nullptr) return texture.keyed;
    // The colour key is switched off so that key-coloured pixels show as their own colour.
    SDL_SetColorKey(plain, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(plain, SDL_BLENDMODE_NONE);
    texture.opaque = SDL_CreateTextureFromSurface(gRender.renderer, plain);
    SDL_FreeSurface(plain);
    if (texture.opaque != nullptr) SDL_SetTextureScaleMode(texture.opaque, SDL_ScaleModeNearest);
  }
  return texture.opaque != nullptr ? texture.opaque : texture.keyed;
}

void CopyImage(const ImageEntry& entry, const SDL_Rect& target, bool transparent) {
  SDL_Texture* texture = TextureFor(entry, transparent);
  if (texture == nullptr) return;
  // Blending is needed for the key's see-through pixels and for alpha mode; otherwise the pixels
  // are copied straight.
  SDL_SetTextureBlendMode(texture, transparent || gRender.blendMode == BlendAlpha
                                       ? SDL_BLENDMODE_BLEND
                                       : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, CurrentAlpha());
  // The source rectangle picks the image's cell out of a shared sheet.
  SDL_RenderCopy(gRender.renderer, texture, &entry.source, &target);
}

// Loads a picture as a texture under the colour key in force; the index into
// gRender.textures, or -1.
int LoadTexture(const char* path) {
  if (gRender.renderer == nullptr || path == nullptr) return -1;
  SDL_Surface* loaded = IMG_Load(path);
  if (loaded == nullptr) return -1;
  // Converted first so that the key matches the exact colour even in palette images.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) return -1;
  // The key is mapped in the converted format, so it matches exactly one ARGB colour.
  SDL_SetColorKey(
      surface, SDL_TRUE,
      SDL_MapRGB(surface->format, gRender.colorKey.r, gRender.colorKey.g, gRender.colorKey.b));
  // The surface is kept beside the keyed texture so that the opaque copy can be made later;
  // RenderClose frees both.
  SDL_Texture* keyed = SDL_CreateTextureFromSurface(gRender.renderer, surface);
  if (keyed == nullptr) {
    SDL_FreeSurface(surface);
    return -1;
  }
  SDL_SetTextureScaleMode(keyed, SDL_ScaleModeNearest);
  gRender.textures.push_back(ImageTexture{surface, keyed, nullptr});
  return static_cast<int>(gRender.textures.size()) - 1;
}

int AddImage(int texture, SDL_Rect source) {
  // Handles are indices into gRender.images; several handles may share one texture.
  gRender.images.push_back(ImageEntry{texture, source});
  return static_cast<int>(gRender.images.size()) - 1;
}

}  // namespace

SjisChar NextSjisChar(std::string_view text, size_t pos, const std::vector<uint32_t>* decode) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  bool usable = decode != nullptr && decode->size() == 65536;
  // Two bytes only when a lead byte is followed by a non-zero byte; a lead byte at the end of the
  // text is read as one narrow character.
  if (IsSjisLeadByte(byte(pos)) && pos + 1 < text.size() && byte(pos + 1) != 0) {
    // The table has one entry for each possible byte pair, indexed by lead << 8 | trail; single
    // bytes use entries 0..255.
    uint32_t code = usable ? (*decode)[static_cast<size_t>(byte(pos) << 8 | byte(pos + 1))] : 0;
    return SjisChar{code, 2, kWideCellWidth};
  }
  // Without a usable table the code point is 0 but the byte count and advance are still right,
  // which is all TextWidth needs.
  uint32_t code = usable ? (*decode)[byte(pos)] : 0;
  return SjisChar{code, 1, kNarrowCellWidth};
}

int RenderOpen(SDL_Renderer* renderer) {
  gRender.renderer = renderer;
  // The flags make start-up happen once across reopenings and tell RenderClose what to undo.
  if (!gRender.ttfStarted) {
    if (TTF_Init() != 0) return -1;
    gRender.ttfStarted = true;
  }
  if (!gRender.imgStarted) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    gRender.imgStarted = true;
  }
  if (gRender.font == nullptr) {
#ifdef __EMSCRIPTEN__
    // In the browser the font file is read whole into memory first: freetype's many small
    // reads and seeks, each a trip through the page's file system, took 40-90 ms.
    size_t size = 0;
    // SDL_RWFromConstMem does not copy, so these bytes must outlive the font; RenderClose frees
    // them only after closing it.
    gRender.fontBytes = SDL_LoadFile(kFontPath, &size);
    SDL_RWops* bytes = gRender.fontBytes != nullptr
                           ? SDL_RWFromConstMem(gRender.fontBytes, static_cast<int>(size))
                           : nullptr;
    // Passing 1 lets the font close the RWops when the font itself is closed.
    gRender.font = bytes != nullptr ? TTF_OpenFontRW(bytes, 1, kFontPointSize) : nullptr;
#else
    gRender.font = TTF_OpenFont(kFontPath, kFontPointSize);
#endif
    // TTF stays started on failure; RenderClose undoes it.
    if (gRender.font == nullptr) return -1;
    TTF_SetFontHinting(gRender.font, TTF_HINTING_MONO);
  }
  // The decode table is built only once, on the first open.
  if (gRender.decode.empty()) gRender.decode = Cp932DecodeTable();
  return 0;
}

void RenderClose() {
  // Every texture and surface made here is released and each cache emptied, so a later RenderOpen
  // starts afresh.
  for (auto& [code, glyph] : gRender.glyphs) {
    if (glyph.texture != nullptr) SDL_DestroyTexture(glyph.texture);
  }
  gRender.glyphs.clear();
  for (ImageTexture& texture : gRender.textures) {
    if (texture.keyed != nullptr) SDL_DestroyTexture(texture.keyed);
    if (texture.opaque != nullptr) SDL_DestroyTexture(texture.opaque);
    if (texture.surface != nullptr) SDL_FreeSurface(texture.surface);
  }
  gRender.textures.clear();
  gRender.images.clear();
  // Forgotten so that LoadImageGrid cannot reuse a texture index that no longer exists.
  gRender.lastImageTexture = -1;
  gRender.lastImagePath.clear();
  if (gRender.font != nullptr) TTF_CloseFont(gRender.font);
  gRender.font = nullptr;
  // Freed only after the font is closed, since the font reads from these bytes.
  SDL_free(gRender.fontBytes);
  gRender.fontBytes = nullptr;
  if (gRender.imgStarted) IMG_Quit();
  gRender.imgStarted = false;
  if (gRender.ttfStarted) TTF_Quit();
  gRender.ttfStarted = false;
  gRender.renderer = nullptr;
}

void RenderClear() {
  if (gRender.renderer == nullptr) return;
  // Blending off, so the clear writes opaque black whatever mode the last draw left.
  SDL_SetRenderDrawBlendMode(gRender.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(gRender.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gRender.renderer);
}

// Blends a translucent colour straight into ARGB8888 pixels, clipped to the surface, without the
// renderer.
void BlendFillSoftware(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color color) {
  SDL_Rect clipped;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&rect, &whole, &clipped)) return;
  // SDL's blend: premultiply the colour, then each channel c becomes c * (255 - a) / 255 + the
  // premultiplied value, alpha included.
  auto mul = [](unsigned x, unsigned y) { return x * y / 255; };
  // With a = 128 and red 255, the added red is 128 and the kept part is 127/255: an old red of 100
  // becomes 49 + 128 = 177, and full alpha stays 255.
  const unsigned a = color.a;
  const unsigned inverse = 255 - a;
  // The order blue, green, red, alpha matches bytes 0 to 3 of an ARGB8888 pixel value.
  const unsigned add[4] = {mul(color.b, a), mul(color.g, a), mul(color.r, a), a};
  // Each channel's result is looked up in a table of 256 values built per call, already shifted
  // into place, so a pixel costs four lookups ORed together.
  uint32_t table[4][256];
  for (unsigned channel = 0; channel < 4; ++channel) {
    for (unsigned v = 0; v < 256; ++v) {
      table[channel][v] = (mul(inverse, v) + add[channel]) << (8 * channel);
    }
  }
  for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
    // Each row starts at its own pitch offset, which may be wider than 4 bytes times the width.
    auto* pixel =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch) +
        clipped.x;
    for (int x = 0; x < clipped.w; ++x, ++pixel) {
      const uint32_t p = *pixel;
      *pixel = table[0][p & 0xFF] | table[1][p >> 8 & 0xFF] | table[2][p >> 16 & 0xFF] |
               table[3][p >> 24];
    }
  }
}

void RenderFillRect(const SDL_Rect& rect, SDL_Color color) {
  if (gRender.renderer == nullptr) return;
  SDL_Surface* target = gRender.softwareTarget;
  // The software path is taken only for translucent fills on an ARGB8888 target the host supplied.
  if (color.a != 255 && target != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Drawing still queued in the renderer would otherwise land on top of this fill.
    SDL_RenderFlush(gRender.renderer);  // earlier queued drawing lands first
    BlendFillSoftware(target, rect, color);
    return;
  }
  // An opaque fill overwrites the pixels; a translucent one blends.
  SDL_SetRenderDrawBlendMode(gRender.renderer,
                             color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(gRender.renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(gRender.renderer, &rect);
}

void RenderOutlineRect(const SDL_Rect& rect, SDL_Color color) {
  if (gRender.renderer == nullptr) return;
  SDL_SetRenderDrawBlendMode(gRender.renderer,
                             color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(gRender.renderer, color.r, color.g, color.b, color.a);
  SDL_RenderDrawRect(gRender.renderer, &rect);
}

// Characters advance 8 or 16 px; "\n" starts the next line 16 px lower at the first x.
void RenderText(int x, int y, std::string_view sjis, SDL_Color color) {
  if (gRender.renderer == nullptr) return;
  int penX = x;
  for (size_t pos = 0; pos < sjis.size();) {
    // A newline is handled before decoding, so it never draws a cell.
    if (sjis[pos] == '\n') {
      penX = x;
      y += kGlyphHeight;
      ++pos;
      continue;
    }
    SjisChar ch = NextSjisChar(sjis, pos, &gRender.decode);
    DrawCharCell(penX, y, ch, color);
    penX += ch.advance;
    pos += static_cast<size_t>(ch.bytes);
  }
}

// ---- platform.h: images --------------------------------------------------------------------

int LoadImage(const char* path) {
  int texture = LoadTexture(path);
  if (texture < 0) return -1;
  // The path, texture and colour key are remembered so that a LoadImageGrid of the same file under
  // the same key reuses this texture instead of loading it again.
  gRender.lastImagePath = path;
  gRender.lastImageTexture = texture;
  gRender.lastImageKey = gRender.colorKey;
  SDL_Surface* surface = gRender.textures[static_cast<size_t>(texture)].surface;
  // A plain image's handle covers the whole picture.
  return AddImage(texture, SDL_Rect{0, 0, surface->w, surface->h});
}

int LoadImageGrid(const char* path, int count, int across, int down, int cellWidth, int cellHeight,
                  std::vector<int>& handles) {
  // A count of 0 is allowed: nothing is appended and 0 is returned.
  if (count < 0 || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
  // Multiplied in 64 bits so that large grid sizes cannot overflow.
  if (static_cast<int64_t>(across) * down < count) return -1;
  const SDL_Color& key = gRender.colorKey;
  const SDL_Color& lastKey = gRender.lastImageKey;
  const bool sameAsLast = gRender.lastImageTexture >= 0 && path != nullptr &&
                          gRender.lastImagePath == path && key.r == lastKey.r &&
                          key.g == lastKey.g && key.b == lastKey.b;
  // Reused only for the file loaded last under the same colour key; the key is fixed in the
  // texture when it is loaded.
  int texture = sameAsLast ? gRender.lastImageTexture : LoadTexture(path);
  if (texture < 0) return -1;
  for (int i = 0; i < count; ++i) {
    // Row by row: with 4 cells across, each 16x16, cell 5 starts at (16, 16).
    handles.push_back(AddImage(
        texture, SDL_Rect{i % across * cellWidth, i / across * cellHeight, cellWidth, cellHeight}));
  }
  return 0;
}

int ImageSize(int handle, int* width, int* height) {
  const ImageEntry* entry = FindImage(handle);
  // Both outputs become 0 for an unknown handle, so callers may read them either way.
  if (width != nullptr) *width = entry != nullptr ? entry->source.w : 0;
  if (height != nullptr) *height = entry != nullptr ? entry->source.h : 0;
  return entry != nullptr ? 0 : -1;
}

void SetColorKey(int r, int g, int b) {
  // Each channel is clamped to 0..255.
  auto channel = [](int value) {
    return static_cast<Uint8>(value < 0 ? 0 : value > 255 ? 255 : value);
  };
  gRender.colorKey = SDL_Color{channel(r), channel(g), channel(b), 255};
}

// ---- platform.h: drawing -------------------------------------------------------------------

Color MakeColor(int r, int g, int b) {
  auto channel = [](int value) {
    return static_cast<Color>(value < 0 ? 0 : value > 255 ? 255 : value);
  };
  // Clamped, then packed: (300, -4, 16) gives 0xFF0010.
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

void SetBlendMode(int mode, int amount) {
  // Any mode other than alpha means opaque at full amount.
  if (mode == BlendAlpha) {
    gRender.blendMode = BlendAlpha;
    gRender.blendAmount = amount < 0 ? 0 : amount > 255 ? 255 : amount;
  } else {
    gRender.blendMode = BlendOpaque;
    gRender.blendAmount = 255;
  }
}

void DrawImage(int x, int y, int handle, bool transparent) {
  // Recorded before any check, so the records keep even calls that draw nothing, such as unknown
  // handles.
  if (DrawRecord* record = NewRecord(DrawRecord::Image, x, y, 0, 0)) {
    record->handle = handle;
    record->transparent = transparent;
  }
  // With rasterising off the call is only recorded.
  if (!gRender.rasterise) return;
  const ImageEntry* entry = FindImage(handle);
  if (entry == nullptr || gRender.renderer == nullptr) return;
  CopyImage(*entry, SDL_Rect{x, y, entry->source.w, entry->source.h}, transparent);
}

void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
  if (DrawRecord* record = NewRecord(DrawRecord::ImageStretched, x1, y1, x2, y2)) {
    record->handle = handle;
    record->transparent = transparent;
  }
  if (!gRender.rasterise) return;
  const ImageEntry* entry = FindImage(handle);
  SDL_Rect target;
  if (entry == nullptr || gRender.renderer == nullptr) return;
  // The stretch target uses the same exclusive corners as DrawRect.
  if (!RectFromCorners(x1, y1, x2, y2, target)) return;
  CopyImage(*entry, target, transparent);
}

void DrawRect(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (DrawRecord* record = NewRecord(DrawRecord::Rect, x1, y1, x2, y2)) {
    record->color = color;
    record->filled = filled;
  }
  SDL_Rect rect;
  if (!gRender.rasterise || !RectFromCorners(x1, y1, x2, y2, rect)) return;
  // Rectangles take their alpha from the blend mode; text does not.
  SDL_Color sdlColor = ToSdlColor(color, CurrentAlpha());
  if (filled) {
    RenderFillRect(rect, sdlColor);
  } else {
    RenderOutlineRect(rect, sdlColor);
  }
}

// ---- platform.h: text ----------------------------------------------------------------------

void DrawText(int x, int y, std::string_view text, Color color) {
  if (DrawRecord* record = NewRecord(DrawRecord::Text, x, y, 0, 0)) {
    record->color = color;
    record->text = std::string(text);
  }
  if (!gRender.rasterise) return;
  // Text is always drawn at full alpha, whatever the blend mode.
  RenderText(x, y, text, ToSdlColor(color, 255));
}

void DrawTextFormatted(int x, int y, Color color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatArgs(format, args);
  va_end(args);
  DrawText(x, y, text, color);
}

// The widest line of the first byteCount bytes (all of them when byteCount is larger). A lead
// byte whose second byte lies beyond byteCount counts as a one-byte character.
int TextWidth(std::string_view text, int byteCount) {
  if (byteCount <= 0) return 0;
  // A cut that falls between the two bytes of a character leaves its lead byte to be counted as
  // one narrow character.
  if (static_cast<size_t>(byteCount) < text.size())
    text = text.substr(0, static_cast<size_t>(byteCount));
  int widest = 0;
  int width = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\n') {
      width = 0;
      ++pos;
      continue;
    }
    // No decode table is passed: only the advance is needed.
    SjisChar ch = NextSjisChar(text, pos, nullptr);
    width += ch.advance;
    // The widest line is kept: "ab\nabcd" is 32 px wide.
    if (width > widest) widest = width;
    pos += static_cast<size_t>(ch.bytes);
  }
  return widest;
}

int TextWidthFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatArgs(format, args);
  va_end(args);
  return TextWidth(text, static_cast<int>(text.size()));
}

// ---- replaying recorded drawing ------------------------------------------------------------

void RasteriseRecords(const std::vector<DrawRecord>& records) {
  // The state is saved so that the replay leaves the host's settings as they were.
  std::vector<DrawRecord>* savedRecords = gRender.records;
  const bool savedRasterise = gRender.rasterise;
  const int savedMode = gRender.blendMode;
  const int savedAmount = gRender.blendAmount;
  // Records are switched off so that the replayed calls do not append to a list, possibly the one
  // being read.
  gRender.records = nullptr;
  gRender.rasterise = true;
  // Each replay starts from a black screen, as a frame does.
  RenderClear();
  for (const DrawRecord& record : records) {
    // Each record draws under the blend state it was made with.
    gRender.blendMode = record.blendMode;
    gRender.blendAmount = record.blendAmount;
    switch (record.kind) {
      case DrawRecord::Text: DrawText(record.x1, record.y1, record.text, record.color); break;
      case DrawRecord::Rect:
        DrawRect(record.x1, record.y1, record.x2, record.y2, record.color, record.filled);
        break;
      case DrawRecord::Image:
        DrawImage(record.x1, record.y1, record.handle, record.transparent);
        break;
      case DrawRecord::ImageStretched:
        DrawImageStretched(record.x1, record.y1, record.x2, record.y2, record.handle,
                           record.transparent);
        break;
    }
  }
  // The saved state is put back, including the blend mode the scenes last set.
  gRender.records = savedRecords;
  gRender.rasterise = savedRasterise;
  gRender.blendMode = savedMode;
  gRender.blendAmount = savedAmount;
}

bool SameDrawing(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b) {
  // Equal only when both have the same calls in the same order, every recorded field included.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const DrawRecord& x = a[i];
    const DrawRecord& y = b[i];
    if (x.kind != y.kind || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 || x.y2 != y.y2 ||
        x.handle != y.handle || x.color != y.color || x.filled != y.filled ||
        x.transparent != y.transparent || x.blendMode != y.blendMode ||
        x.blendAmount != y.blendAmount || x.text != y.text) {
      return false;
    }
  }
  return true;
}

// ---- platform.h: the error box ----------------------------------------------------------

void ShowErrorBox(std::string_view text) { ShowMessageBox(text, kErrorCaption, BoxButtons::Ok); }
