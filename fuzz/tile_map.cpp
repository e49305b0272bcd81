// The world map: "W H" then W*H terrain ids. A map is either refused with the reader's box or
// read whole: H rows of W tiles, each tile knowing its own place, its terrain and that
// terrain's chip. Against the fixed terrain table (4 rows) the world check accepts the map
// exactly when every id names a row.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/map_file.h"
#include "data/world_check.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  path = FuzzTempPath("worldmap.smp");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  if (LoadTileMap(path.c_str(), world.terrain, world.tileMap) != 0) {
    FUZZ_CHECK(world.tileMap.empty());
    FUZZ_CHECK(OffscreenBoxes().size() <= 1);
    return 0;
  }
  FUZZ_CHECK(OffscreenBoxes().empty());
  FUZZ_CHECK(!world.tileMap.empty());
  // Every cell is a number of at least one digit after the two of the header.
  size_t cells = world.tileMap.size() * world.tileMap[0].size();
  FUZZ_CHECK((cells + 2) * 2 <= size + 1);
  bool known = true;
  for (const auto& row : world.tileMap) {
    for (const Tile& tile : row) {
      known =
          known && tile.terrain >= 0 && tile.terrain < static_cast<int32_t>(world.terrain.size());
    }
  }
  // The fixed spawns, events and shops may now lie off this map: the check takes them out.
  int checked = CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount);
  FUZZ_CHECK(checked == (known ? 0 : -1));
  if (checked == 0) FuzzRequire(WorldViolation(world));
  return 0;
}
