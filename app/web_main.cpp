// velkarune in the browser: the page's program entry. The bundled world is preloaded into
// /game; /save is the browser's IndexedDB storage (mounted and read by web/storage.js before
// this runs), where config.txt and the save file are written.
#include <unistd.h>

#include <cstdio>

#include "app/program.h"
#include "data/paths.h"

namespace {

constexpr const char* kWorldFolder = "/game";
constexpr const char* kStorageFolder = "/save";

}  // namespace

int main() {
  if (::chdir(kWorldFolder) != 0) {
    std::fprintf(stderr, "velkarune: the world was not loaded into %s\n", kWorldFolder);
    return 1;
  }
  // The first visit starts from the world's own key bindings, as an installed game does.
  UseWriteFolder(kStorageFolder);
  return RunGame() == 0 ? 0 : 255;
}
