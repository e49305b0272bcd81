/*
 * Loads the world's map chip sheet and character sheet, each colour-keyed as the game keys it, and
 * uploads them as textures for the map view. While the chip surface is still in memory, each
 * chip's mean colour is taken for the minimap; after that the surfaces are freed and only the
 * textures stay. ChipUv and CharacterUv turn a chip or frame index into normalized texture
 * coordinates on those textures. Reloading frees the previous textures first, so a sheet that
 * fails to load leaves its fields zeroed.
 */
#include "editor/ui/world_sprites.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

// The game keys map chips on black and characters on this colour.
constexpr SDL_Color kChipKey{0, 0, 0, 255};
constexpr SDL_Color kCharacterKey{0, 117, 117, 255};

// The conversion to ABGR8888 lets MeanColour read each pixel as one Uint32, and the key is mapped
// in that converted format. Returns nullptr if either the load or the conversion fails.
SDL_Surface* LoadKeyed(const std::string& path, SDL_Color key) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) return nullptr;
  SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, key.r, key.g, key.b));
  return surface;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  // Nearest scaling keeps chip edges sharp when the map is zoomed.
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

// The mean colour of one chip's opaque pixels, as ImGui packs colours.
uint32_t MeanColour(SDL_Surface* surface, int left, int top) {
  uint64_t r = 0, g = 0, b = 0, count = 0;
  Uint32 key = 0;
  bool keyed = SDL_GetColorKey(surface, &key) == 0;
  for (int y = top; y < top + kChipPixels; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                        y * surface->pitch);
    for (int x = left; x < left + kChipPixels; ++x) {
      Uint32 pixel = row[x];
      // The mask drops alpha, so the key matches on colour alone.
      if (keyed && (pixel & 0x00FFFFFF) == (key & 0x00FFFFFF)) continue;
      Uint8 pr, pg, pb;
      SDL_GetRGB(pixel, surface->format, &pr, &pg, &pb);
      r += pr;
      g += pg;
      b += pb;
      ++count;
    }
  }
  // A chip that is entirely key colour gives opaque black.
  if (count == 0) return 0xFF000000u;
  // The result is packed as 0xAABBGGRR. For example, means r=200, g=100, b=50 give 0xFF3264C8.
  return 0xFF000000u | static_cast<uint32_t>(b / count) << 16 |
         static_cast<uint32_t>(g / count) << 8 | static_cast<uint32_t>(r / count);
}

}  // namespace

void LoadWorldSprites(SDL_Renderer* renderer, const std::string& dir, WorldSprites& sprites,
                      std::string& problems) {
  FreeWorldSprites(sprites);
  const std::string chipPath = dir + "/img/mapchip.png";
  if (SDL_Surface* surface = LoadKeyed(chipPath, kChipKey)) {
    // Only whole chips count, so partial edge strips are ignored. A 256x96 sheet gives 8 across
    // and 3 rows, which is 24 chips.
    sprites.chipsAcross = surface->w / kChipPixels;
    sprites.chipCount = sprites.chipsAcross * (surface->h / kChipPixels);
    sprites.textureWidth = surface->w;
    sprites.textureHeight = surface->h;
    // The surface is locked so its pixels can be read directly.
    SDL_LockSurface(surface);
    for (int i = 0; i < sprites.chipCount; ++i) {
      // Chip i sits at column i % across and row i / across. With 8 across, chip 10 starts at left
      // 64, top 32.
      sprites.chipColours.push_back(MeanColour(surface, i % sprites.chipsAcross * kChipPixels,
                                               i / sprites.chipsAcross * kChipPixels));
    }
    SDL_UnlockSurface(surface);
    sprites.chips = MakeTexture(renderer, surface);
    SDL_FreeSurface(surface);
  } else {
    problems += "img/mapchip.png: " + std::string(IMG_GetError()) + "\n";
  }
  const std::string characterPath = dir + "/img/chara.bmp";
  if (SDL_Surface* surface = LoadKeyed(characterPath, kCharacterKey)) {
    // Each character takes three step columns, so a 288-pixel-wide sheet holds 288 / 24 / 3 = 4
    // characters.
    sprites.charactersAcross = surface->w / kFramePixelsWide / 3;
    sprites.frameRows = surface->h / kFramePixelsHigh;
    sprites.characterWidth = surface->w;
    sprites.characterHeight = surface->h;
    sprites.characters = MakeTexture(renderer, surface);
    SDL_FreeSurface(surface);
  } else {
    problems += "img/chara.bmp: " + std::string(IMG_GetError()) + "\n";
  }
}

void FreeWorldSprites(WorldSprites& sprites) {
  if (sprites.chips != nullptr) SDL_DestroyTexture(sprites.chips);
  if (sprites.characters != nullptr) SDL_DestroyTexture(sprites.characters);
  sprites = WorldSprites{};
}

bool ChipUv(const WorldSprites& sprites, int chip, UvRect& uv) {
  if (sprites.chips == nullptr || chip < 0 || chip >= sprites.chipCount) return false;
  float w = static_cast<float>(sprites.textureWidth), h = static_cast<float>(sprites.textureHeight);
  int left = chip % sprites.chipsAcross * kChipPixels,
      top = chip / sprites.chipsAcross * kChipPixels;
  // For chip 10 on a 256x96 sheet this gives u 0.25 to 0.375 and v 0.333 to 0.667.
  uv = UvRect{left / w, top / h, (left + kChipPixels) / w, (top + kChipPixels) / h};
  return true;
}

// The sheet holds its characters side by side, three step columns each, one row per facing;
// so frame f of character c sits in row f / 3, column 3c + f % 3 (as the game cuts it).
bool CharacterUv(const WorldSprites& sprites, int character, int frame, UvRect& uv) {
  if (sprites.characters == nullptr || character < 0 || character >= sprites.charactersAcross ||
      frame < 0 || frame / 3 >= sprites.frameRows) {
    return false;
  }
  float w = static_cast<float>(sprites.characterWidth);
  float h = static_cast<float>(sprites.characterHeight);
  // For character 1, frame 7, the frame is in row 2 and column 4, so left is 96 and top is 64.
  int left = (3 * character + frame % 3) * kFramePixelsWide, top = frame / 3 * kFramePixelsHigh;
  uv = UvRect{left / w, top / h, (left + kFramePixelsWide) / w, (top + kFramePixelsHigh) / h};
  return true;
}
