// The event file in the tag language. Whatever the bytes, start-up goes on; after the world
// check every object names a known enemy kind or item and places enemies on the map, and no
// onflag is beyond the flag limit or below -1.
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
  path = FuzzTempPath("event.wtl");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  world.events = LoadEvents(path.c_str());
  FUZZ_CHECK(OffscreenBoxes().size() <= 1);
  // Each event in the list was appended by its own "</event>".
  FUZZ_CHECK(world.events.size() * 8 <= size);
  for (const EventDef& event : world.events) {
    FUZZ_CHECK(event.onFlag >= -1);
    for (unsigned char c : event.message) FUZZ_CHECK(c != ' ' && c != '\t');
  }
  size_t count = world.events.size();
  FUZZ_CHECK(CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount) == 0);
  FUZZ_CHECK(world.events.size() == count);  // events keep their row numbers
  FuzzRequire(WorldViolation(world));
  return 0;
}
