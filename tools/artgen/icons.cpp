// velkarune-icongen OUT_DIR: the desktop icons, the hero standing and facing down, centred on a
// square and scaled nearest-neighbour (crisp pixels) to every hicolor size. Writes
// OUT_DIR/<N>x<N>/apps/org.velkarune.Velkarune.png. The window host draws its window icon
// from the same frame the same way.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tools/artgen/characters.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};  // pixels
constexpr int kBase = 32;           // pixels: the 24x32 frame centred on a 32x32 square
constexpr int kStandingColumn = 1;  // middle step
constexpr int kFacingDownRow = 2;

int WriteIcon(const Canvas& sheet, int size, const std::string& path) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return -1;
  const int left = (kBase - kFrameWidth) / 2;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < size; ++x) {
      int sx = x * kBase / size - left;
      int sy = y * kBase / size;
      uint32_t pixel = 0;
      if (sx >= 0 && sx < kFrameWidth && sy < kFrameHeight) {
        Rgb c =
            GetPixel(sheet, kStandingColumn * kFrameWidth + sx, kFacingDownRow * kFrameHeight + sy);
        if (!(c == kColorKey)) pixel = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
      }
      row[x] = pixel;
    }
  }
  int result = IMG_SavePNG(icon, path.c_str());
  SDL_FreeSurface(icon);
  if (result != 0) std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
  return result == 0 ? 0 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velkarune-icongen OUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  Canvas sheet = PaintCharacters();
  int failures = 0;
  for (int size : kSizes) {
    std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size);
    ::mkdir(dir.c_str(), 0755);
    ::mkdir(folder.c_str(), 0755);
    ::mkdir((folder + "/apps").c_str(), 0755);
    failures += WriteIcon(sheet, size, folder + "/apps/org.velkarune.Velkarune.png") != 0;
  }
  return failures == 0 ? 0 : 1;
}
