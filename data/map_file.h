// The world map file: "W H" then W*H terrain ids.
#pragma once

#include <vector>

#include "data/game_state.h"

// The grid [y][x]; empty after a failure it has already reported, and for a height of 0.
std::vector<std::vector<int32_t>> ReadMapGrid(const char* path);
// 0 and the TileMap, or -1 when the grid is empty.
int LoadTileMap(const char* path, const std::vector<TerrainDef>& terrain, TileMap& out);
