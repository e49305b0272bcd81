// The world's own pictures as the editor draws them: img/mapchip.png cut into 32x32 chips
// (chip i belongs to terrain row i) and img/chara.bmp into 24x32 character frames, with the
// colour keys the game loads them with.
#pragma once
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

constexpr int kChipPixels = 32;
constexpr int kFramePixelsWide = 24;
constexpr int kFramePixelsHigh = 32;
constexpr int kStandingFrame = 7;  // facing down, middle step

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct WorldSprites {
  SDL_Texture* chips = nullptr;  // nullptr when the picture could not be read
  int chipsAcross = 0, chipCount = 0;
  std::vector<uint32_t> chipColours;  // average colour of each chip (0xAABBGGRR), minimap
  SDL_Texture* characters = nullptr;
  int charactersAcross = 0;  // characters side by side (three columns each)
  int frameRows = 0;         // rows of frames (facings)
  int textureWidth = 0, textureHeight = 0;
  int characterWidth = 0, characterHeight = 0;  // pixels of the character sheet
};

// Loads both pictures of the world folder `dir`; a missing one leaves its texture empty
// (the map view then draws coloured squares) and adds a line to `problems` (UTF-8).
void LoadWorldSprites(SDL_Renderer* renderer, const std::string& dir, WorldSprites& sprites,
                      std::string& problems);
void FreeWorldSprites(WorldSprites& sprites);
// The texture coordinates of map chip `chip`; false when the sheet has no such chip.
bool ChipUv(const WorldSprites& sprites, int chip, UvRect& uv);
// The coordinates of character `character`'s frame `frame` (3 x facing + step).
bool CharacterUv(const WorldSprites& sprites, int character, int frame, UvRect& uv);
