// The rules a world and a play-through must keep once the data files have been accepted:
// what lets every screen index the tables and the map without a check of its own. Shared by
// the fuzz targets and the monkey run. Each returns "" when every rule holds, otherwise a
// line naming the first broken one.
#pragma once

#include <string>

#include "data/game_state.h"

// For a world that CheckWorld accepted: the map rectangular, each tile's own coordinates,
// terrain and chip consistent, every terrain row with a chip cell, the level table not empty,
// the item table within its limit (so the inventory can hold every item), items and enemies
// named, every enemy kind with frames, every row number that one table
// gives into another names a row, every placed enemy on the map. (An item kind or enemy
// behaviour outside its enumeration is allowed: the screens treat it as "none of these".)
std::string WorldViolation(const World& world);

// For a GameState after a successful new-game set-up or load, and after every frame of play:
// explored has the map's shape and holds only 0 and 1; the hero, the field cursor and every
// enemy stand on the map; the hero's level names a row; equipment is -1 or an item; the
// inventory has no negative count and no entry beyond the item table; every
// enemy kind names a row and carries that row's frames; the flag list stays within its limit.
std::string GameViolation(const GameState& state, const World& world);
