// The enemy positions: three numbers per spawn. The world check keeps exactly the spawns of
// a known kind on the map, in file order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/numbers.h"
#include "data/table_files.h"
#include "data/world_check.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  path = FuzzTempPath("enemyposition.wgd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  world.spawns = LoadEnemySpawns(path.c_str());
  FUZZ_CHECK(OffscreenBoxes().empty());
  // Three numbers of at least one digit each, with white space between and after them, take 6
  // bytes per spawn. The last spawn may lack the trailing space, hence size + 1: "5 0 0" is 5
  // bytes and 1 * 6 <= 6.
  FUZZ_CHECK(world.spawns.size() * 6 <= size + 1);
  std::vector<EnemySpawn> expected;
  for (const EnemySpawn& spawn : world.spawns) {
    // The expected list is taken before CheckWorld changes the spawns. A spawn stays if its kind
    // names one of the 2 enemy rows and its position lies on the 6 x 5 map.
    if (NamesRow(spawn.kind, world.enemies.size()) && OnMap(world.tileMap, spawn.x, spawn.y)) {
      expected.push_back(spawn);
    }
  }
  bool dropped = expected.size() != world.spawns.size();
  FUZZ_CHECK(CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount) == 0);
  // One box reports all dropped spawns together, and none is shown when nothing was dropped.
  FUZZ_CHECK(OffscreenBoxes().size() == (dropped ? 1u : 0u));
  FUZZ_CHECK(world.spawns.size() == expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    FUZZ_CHECK(world.spawns[i].x == expected[i].x && world.spawns[i].y == expected[i].y &&
               world.spawns[i].kind == expected[i].kind);
  }
  FuzzRequire(WorldViolation(world));
  return 0;
}
