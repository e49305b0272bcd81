// The terrain table: rows of two costs, each row with its map-chip cell. Read against the
// fixed world (map terrains 0..3, 8 map-chip cells), the world check must accept the table
// exactly when it has a row for every terrain of the map and a cell for every row.
#include <cstddef>
#include <cstdint>
#include <string>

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
  path = FuzzTempPath("landdata.wgd");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  World world = FuzzWorld();
  FUZZ_CHECK(LoadTerrainTable(path.c_str(), FuzzMapChips(), world.terrain) == 0);
  FUZZ_CHECK(OffscreenBoxes().empty());
  for (size_t n = 0; n < world.terrain.size(); ++n) {
    int expected = n < FuzzMapChips().size() ? FuzzMapChips()[n] : -1;
    FUZZ_CHECK(world.terrain[n].chip == expected);
  }
  // The fixed map names terrains 0..3 and keeps the chips of the fixed table; give its tiles
  // the chips of the table just read, as the map reader would.
  for (auto& row : world.tileMap) {
    for (Tile& tile : row) {
      tile.chip =
          NamesRow(tile.terrain, world.terrain.size()) ? world.terrain[tile.terrain].chip : -1;
    }
  }
  bool usable =
      world.terrain.size() >= 4 && world.terrain.size() <= static_cast<size_t>(kFuzzMapChipCount);
  int checked = CheckWorld(world, kFuzzMapChipCount, kFuzzCharacterCount);
  FUZZ_CHECK(checked == (usable ? 0 : -1));
  if (checked == 0) FuzzRequire(WorldViolation(world));
  return 0;
}
