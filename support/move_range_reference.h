// Straightforward versions of the movement range and the path search, written step by step
// as the rules read: a depth-first relaxation for the range and two linearly scanned node lists
// for the A* search, with their own reading of the terrain costs and the map's extent (nothing
// of field/move_range.cpp but its types). Slow (deep recursion, quadratic scans) and kept only
// as the yardstick the game's own versions are compared with, in tests and benchmarks.
#pragma once

#include <vector>

#include "field/move_range.h"

std::vector<std::vector<int32_t>> ReferenceMoveRangeCosts(const Mover& mover, int allowance,
                                                          const std::vector<Enemy>& enemies,
                                                          TilePos hero, const TileMap& map,
                                                          const std::vector<TerrainDef>& terrain);
ReachGrid ReferenceMoveRange(const Mover& mover, int allowance, const std::vector<Enemy>& enemies,
                             TilePos hero, const TileMap& map,
                             const std::vector<TerrainDef>& terrain);
std::vector<TilePos> ReferenceFindPath(const Mover& mover, TilePos goal,
                                       const std::vector<Enemy>& enemies, TilePos hero,
                                       const TileMap& map, const std::vector<TerrainDef>& terrain);
