// The world map file: "W H" then W*H terrain ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/game_state.h"

// The grid [y][x]; empty after a failure it has already reported, and for a height of 0.
std::vector<std::vector<int32_t>> ReadMapGrid(const char* path);
// 0 and the TileMap, or -1 when the grid is empty.
int LoadTileMap(const char* path, const std::vector<TerrainDef>& terrain, TileMap& out);
// The grid reader's rules on `text` as ReadTextFile gives it: false (and the second line of
// the message, possibly empty, in *why) where ReadMapGrid would fail.
bool ParseMapGrid(std::string_view text, std::vector<std::vector<int32_t>>& grid,
                  std::string* why = nullptr);
// The canonical text: "W H", then one line of W numbers for each row, each line ending in
// "\n". W is row 0's width; every row must be that wide.
std::string MapGridText(const std::vector<std::vector<int32_t>>& grid);
