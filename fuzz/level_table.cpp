// The level table: rows of seven numbers. The world check refuses only an empty table.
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
  path = FuzzTempPath("lvtable.wgd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  FUZZ_CHECK(LoadLevelTable(path.c_str(), world.levels) == 0);
  FUZZ_CHECK(OffscreenBoxes().empty());
  // A row is seven numbers of at least one digit with white space between them: the reader
  // never makes up rows the bytes cannot hold.
  FUZZ_CHECK(world.levels.size() * 14 <= size + 1);
  int checked = CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount);
  FUZZ_CHECK(checked == (world.levels.empty() ? -1 : 0));
  if (checked == 0) FuzzRequire(WorldViolation(world));
  return 0;
}
