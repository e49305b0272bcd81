// velkarune-artgen OUT_DIR: paints every image of the game into OUT_DIR (mapchip.png,
// chara.bmp, back.jpg, cursor.png, sankaku.png). The output is the same on every run, so
// the committed images in game/img can be checked against a fresh run.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "tools/artgen/backdrop.h"
#include "tools/artgen/characters.h"
#include "tools/artgen/map_chips.h"

namespace {

// Map chips use black as their transparent colour: a stray black pixel in a terrain's cell
// would be a hole. (Cells past the last terrain stay black: nothing draws them.)
bool ChipUsesBlack(const Canvas& c) {
  for (int i = 0; i < MapChipCount(); ++i) {
    int ox = (i % kChipsAcross) * kChipSize, oy = (i / kChipsAcross) * kChipSize;
    for (int y = 0; y < kChipSize; ++y)
      for (int x = 0; x < kChipSize; ++x)
        if (GetPixel(c, ox + x, oy + y) == Rgb{}) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velkarune-artgen OUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != (IMG_INIT_PNG | IMG_INIT_JPG)) {
    std::fprintf(stderr, "artgen: SDL_image lacks png or jpg: %s\n", IMG_GetError());
    return 1;
  }
  Canvas chips = PaintMapChips();
  if (ChipUsesBlack(chips)) {
    std::fprintf(stderr, "artgen: a map chip uses the transparent black\n");
    return 1;
  }
  int failures = 0;
  failures += SavePng(chips, dir + "/mapchip.png") != 0;
  failures += SaveBmp(PaintCharacters(), dir + "/chara.bmp") != 0;
  failures += SaveJpg(PaintBackdrop(), dir + "/back.jpg", 88) != 0;
  failures += SavePng(PaintCursor(), dir + "/cursor.png") != 0;
  failures += SavePng(PaintMenuArrow(), dir + "/sankaku.png") != 0;
  IMG_Quit();
  return failures == 0 ? 0 : 1;
}
