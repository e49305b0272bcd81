// Tactics-style movement: the range a mover may reach within its allowance over terrain costs,
// and the A* path to a chosen tile.
#pragma once

#include <vector>

#include "data/game_state.h"
#include "data/world_rules.h"
#include "field/field_context.h"

// Who moves: the hero is blocked by every enemy; an enemy only by the hero's tile.
struct Mover {
  TilePos start;
  int costColumn = 0;  // 0 hero, else the enemy's behaviour value
  bool isHero = true;
};

// 1 on the tiles that block `mover`: every enemy's tile for the hero, the hero's tile for an
// enemy. Rows x width of row 0 of the map; positions off that extent are ignored.
std::vector<std::vector<uint8_t>> BlockedTiles(const Mover& mover,
                                               const std::vector<Enemy>& enemies, TilePos hero,
                                               const TileMap& map);

// The cost grid [y][x]: the cheapest cost of reaching each tile within the allowance
// (kClosedCost where never reached). Rows x width of row 0 of the map.
std::vector<std::vector<int32_t>> MoveRangeCosts(const Mover& mover, int allowance,
                                                 const std::vector<Enemy>& enemies, TilePos hero,
                                                 const TileMap& map,
                                                 const std::vector<TerrainDef>& terrain);
// 1 where the cost is <= limit (the field asks with limit = allowance).
ReachGrid MoveRange(const Mover& mover, int allowance, const std::vector<Enemy>& enemies,
                    TilePos hero, const TileMap& map, const std::vector<TerrainDef>& terrain);
// Goal first, start last; a single tile means no move.
std::vector<TilePos> FindPath(const Mover& mover, TilePos goal, const std::vector<Enemy>& enemies,
                              TilePos hero, const TileMap& map,
                              const std::vector<TerrainDef>& terrain);
