// The item table: a name and seven numbers per item. Against the fixed world whose shops and
// events name items 0..3, the world check always lets start-up go on and takes out what
// names a missing item.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/table_files.h"
#include "data/world_check.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  path = FuzzTempPath("itemdata.wgd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  world.items = LoadItemTable(path.c_str());
  // Only a table cut at its limit is reported.
  FUZZ_CHECK(world.items.size() <= static_cast<size_t>(kItemLimit));
  if (world.items.size() < static_cast<size_t>(kItemLimit)) FUZZ_CHECK(OffscreenBoxes().empty());
  // A name and seven numbers with white space between: at least 16 bytes but the last.
  FUZZ_CHECK(world.items.size() * 16 <= size + 1);
  FUZZ_CHECK(CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount) == 0);
  FuzzRequire(WorldViolation(world));
  return 0;
}
