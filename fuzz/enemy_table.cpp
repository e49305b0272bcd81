// The enemy table: a name and ten numbers per enemy, its frames copied from the character
// its tenth number names. Every kept enemy carries one character's frames; against the fixed
// world (spawns and events naming kinds 0 and 1) the world check lets start-up go on.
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
  path = FuzzTempPath("enemydata.wgd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  world.enemies = LoadEnemyTable(path.c_str(), FuzzCharacterFrames());
  FUZZ_CHECK(OffscreenBoxes().size() <= 1);
  FUZZ_CHECK(world.enemies.size() * 22 <= size + 1);
  for (const EnemyDef& enemy : world.enemies) {
    bool known = false;
    for (const auto& frames : FuzzCharacterFrames()) known = known || enemy.frames == frames;
    FUZZ_CHECK(known);
  }
  FUZZ_CHECK(CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount) == 0);
  FuzzRequire(WorldViolation(world));
  return 0;
}
