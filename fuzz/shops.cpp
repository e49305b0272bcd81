// The shop file in the tag language. Whatever the bytes, start-up goes on; after the world
// check every shop sells known items only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/tag_files.h"
#include "data/world_check.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  path = FuzzTempPath("shop.wtl");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  world.shops = LoadShops(path.c_str());
  FUZZ_CHECK(OffscreenBoxes().size() <= 1);
  // Each shop in the list was appended by its own "</shop>".
  FUZZ_CHECK(world.shops.size() * 7 <= size);
  FUZZ_CHECK(CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount) == 0);
  FuzzRequire(WorldViolation(world));
  return 0;
}
