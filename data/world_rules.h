// The rules of the world's tiles that the game plays by and the world editor checks by: what
// entering a tile costs, which tiles are next to one another, which event investigation fires
// on a tile, and which shop stands there. Both call these, so the editor cannot judge a world
// by other rules than the game's.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/game_state.h"

// A terrain cost of this or more closes a tile to the mover whose cost it is.
constexpr int32_t kClosedCost = 99;

// The four steps to the tiles next to one: up, left, right, down. Searches that care about the
// order in which they meet neighbours walk this table in an order of their own.
constexpr std::array<TilePos, 4> kNeighbourSteps{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

// The terrain table's two cost columns.
constexpr int kHeroCostColumn = 0;
constexpr int kChaserCostColumn = 1;

// The cost of stepping onto tile (x, y) in terrain cost column `column`. A tile off the map, a
// terrain id without a row or a column other than 0 and 1 costs kClosedCost; a negative cost
// counts as 0 (a negative step would let a route cost less the longer it gets).
int32_t TerrainCost(const TileMap& map, const std::vector<TerrainDef>& terrain, int x, int y,
                    int column);

// The event's flags are all set and none of its notflags is.
bool EventAllowed(const EventDef& event, const FlagList& flags);
// Holds an EndGame object: applying the event ends the game before its onflag is set.
bool EventEndsGame(const EventDef& event);
// Index of the event that investigation fires on `tile`: the first allowed event of the list
// that stands on the tile, or -1. A later event on the same tile fires only in a state in
// which every earlier one there is not allowed.
int FindEventAt(TilePos tile, const std::vector<EventDef>& events, const FlagList& flags);

// What an event does once it fires: its objects in order (an enemy placed where none stands,
// an item given), then its onflag is set. True when an EndGame object ended the game (the
// onflag is then not set). The field applies it, and the world editor to put a play-test at a
// step of the story.
bool ApplyEventOutcome(const EventDef& event, GameState& state,
                       const std::vector<EnemyDef>& enemyTable);

// The first shop of the list on `tile`, or nullptr.
const ShopDef* ShopAt(TilePos tile, const std::vector<ShopDef>& shops);
