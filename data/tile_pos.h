// A tile of the map by column and row: the hero, the enemies, the field cursor and the camera.
#pragma once

#include <cstdint>

struct TilePos {
  int32_t x = 0;  // column
  int32_t y = 0;  // row
  bool operator==(const TilePos&) const = default;
};
