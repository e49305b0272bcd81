// Edits of the map that carry what stands on it: placing a spawn, an event or a shop on a tile,
// and copying, cutting, pasting and moving rectangular blocks of tiles together with the events,
// shops and spawns standing in them. Pure functions of a world's rows: the model wraps each in
// one undo step. Each returns "" when done, else the reason it was refused (UTF-8) and leaves
// the rows as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tile_pos.h"
#include "editor/model.h"

// A block of tiles: its top-left tile and its size in tiles.
struct MapRect {
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  bool operator==(const MapRect&) const = default;
};
// The block between two corner tiles, both included (a drag in either direction).
MapRect RectBetween(TilePos a, TilePos b);
bool InRect(const MapRect& rect, int32_t x, int32_t y);

// A copied block. The events, shops and spawns keep the positions they had when copied; a
// paste shifts them, and the enemies the events place inside the block, by the distance from
// `source` to the paste's corner (an enemy an event places outside the block stays where it
// was). The items and enemies they name are the world's rows, so a paste into the same world
// sells and places the same ones.
struct MapClip {
  MapRect source;  // where it was copied from
  int32_t width = 0, height = 0;
  std::vector<std::vector<int32_t>> tiles;  // [y][x] terrain rows
  std::vector<EventDef> events;             // in row order
  std::vector<ShopDef> shops;
  std::vector<EnemySpawn> spawns;
  uint64_t numbering = 0;  // the model's row numbering it was copied under (WorldModel)
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The block's tiles and what stands in it. Empty when the block is not wholly on the map.
MapClip CopyMapRegion(const WorldRows& rows, const MapRect& rect);
// Removes the block: its tiles get `fillTerrain`, the events, shops and spawns in it are
// deleted (later rows move up; nothing in the world refers to these rows by number). Refused
// when the block is not on the map or holds event 0 or 1 (the prologue and the defeat).
std::string CutMapRegion(WorldRows& rows, const MapRect& rect, int32_t fillTerrain);
// Puts a copy of `clip` with its top-left tile on `at`: the tiles are painted and the clip's
// events, shops and spawns are appended as new rows. Refused when the block would not lie
// wholly on the map, or when anything of the clip would land on a tile where an event, shop or
// spawn already stands: a paste never deletes or covers what an author placed.
std::string PasteMapClip(WorldRows& rows, const MapClip& clip, TilePos at);
// Moves the block so that its top-left tile is `to`: the events, shops, spawns and the hero's
// start in it move along and keep their row numbers (the order events are tried in stays); the
// tiles left behind get `fillTerrain`. Refused like a paste (off the map, or onto a tile where
// something that does not move stands).
std::string MoveMapRegion(WorldRows& rows, const MapRect& rect, TilePos to, int32_t fillTerrain);

// What a place tool puts on the clicked tile.
enum class PlaceKind : int32_t { Spawn, Event, Shop };
// Appends a spawn of enemy `enemy`, an empty event or a shop with nothing on sale on `tile`;
// with `markTerrain` >= 0 the tile is painted that terrain row too (the marked chip the bundled
// world shows under every event and shop). Refused off the map, for an enemy or terrain that is
// no row, and where a spawn (for a spawn) or a shop (for a shop) already stands: the game would
// only ever use one of them. Events may share a tile (the first that may fire, fires).
std::string PlaceOnTile(WorldRows& rows, PlaceKind kind, TilePos tile, int32_t enemy,
                        int32_t markTerrain);
// The terrain row that most often lies under the world's event (or shop) tiles, each tile
// counted once however many events stand on it; the lower row between equals; -1 when there
// are none: what the place tool offers to paint.
int32_t UsualMarkTerrain(const WorldRows& rows, PlaceKind kind);
