// The records of one play-through and of the read-only tables, and the small rules that
// several screens apply to them. Plain data; records refer to each other by row number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tile_pos.h"

enum ItemKind : int32_t {
  Consumable = -1,
  Head = 0,
  RightHand = 1,
  LeftHand = 2,
  Body = 3,
  Feet = 4,
};
constexpr int kEquipmentSlots = 5;

enum Stat : int32_t { Move = 0, Attack = 1, Block = 2, Speed = 3, Sight = 4 };
constexpr int kStatCount = 5;

enum Behaviour : int32_t { Stand = 0, Chase = 1 };

enum EventObjectType : int32_t { PlaceEnemy = 0, GiveItem = 1, EndGame = 2 };

struct Hero {
  int32_t x = 0, y = 0;     // tile
  std::vector<int> frames;  // image handles, a copy of character 0's frames
  int32_t level = 0;        // 0-based LevelTable row (shown + 1)
  int32_t money = 0;
  int32_t experience = 0;  // total gained so far
  int32_t hp = 0;
  std::vector<int32_t> inventory;  // entry i = count of item i carried (worn items not counted)
  std::array<int32_t, kEquipmentSlots> equipment{-1, -1, -1, -1, -1};  // item id, -1 = empty
};

struct Enemy {
  int32_t x = 0, y = 0;     // tile
  int32_t kind = 0;         // EnemyDef row
  std::vector<int> frames;  // copy of its EnemyDef's frames
};

// Event flags: entry n is flag n, 1 = set, 0 = not set. One byte a flag, so even a list that
// reaches the flag limit stays small.
using FlagList = std::vector<uint8_t>;

struct GameState {
  Hero hero;
  std::vector<std::vector<int32_t>> explored;  // [y][x], 1 = revealed
  std::vector<Enemy> enemies;                  // in creation order
  FlagList flags;                              // grows on demand (SetFlag)
  int32_t round = 1;
  TilePos cursor;  // the field cursor
};

struct TerrainDef {
  int chip = -1;                      // map chip image handle
  std::array<int32_t, 2> moveCost{};  // [0] hero, [1] chasing enemies
  bool operator==(const TerrainDef&) const = default;
};

struct Tile {
  int32_t x = 0, y = 0;
  int32_t terrain = 0;  // TerrainDef row
  int chip = -1;        // copy of that row's chip
};
using TileMap = std::vector<std::vector<Tile>>;  // [y][x]

struct LevelRow {
  int32_t exp = 0;  // total experience at which this level is reached
  int32_t maxHp = 0;
  std::array<int32_t, kStatCount> stats{};  // base Move, Attack, Block, Speed, Sight
  bool operator==(const LevelRow&) const = default;
};
using LevelTable = std::vector<LevelRow>;

struct ItemDef {
  std::string name;  // Shift-JIS
  int32_t kind = Consumable;
  int32_t price = 0;
  std::array<int32_t, kStatCount> bonus{};  // consumables: bonus[Move] = hit points restored
  bool operator==(const ItemDef&) const = default;
};

struct EnemyDef {
  std::string name;  // Shift-JIS
  int32_t hp = 0;
  int32_t move = 0;
  int32_t behaviour = Stand;
  int32_t attack = 0, block = 0, speed = 0, sight = 0;
  int32_t level = 0;
  bool escapable = true;
  std::vector<int> frames;
  int32_t character = 0;  // character number as the file gives it (frames come from it)
  bool operator==(const EnemyDef&) const = default;
};

struct EnemySpawn {
  int32_t x = 0, y = 0;
  int32_t kind = 0;
  bool operator==(const EnemySpawn&) const = default;
};

struct EventObject {
  int32_t type = -1;  // EventObjectType; other values do nothing
  int32_t item = -1;  // PlaceEnemy: EnemyDef row; GiveItem: item id
  int32_t x = -1, y = -1;
  bool operator==(const EventObject&) const = default;
};

struct EventDef {
  std::vector<int32_t> flags;     // must all be set
  std::vector<int32_t> notFlags;  // none may be set
  int32_t onFlag = -1;            // set once fired, -1 = none
  std::string message;            // Shift-JIS, may hold "\n"
  int32_t x = -1, y = -1;         // tile where investigation fires it, -1 = none
  std::vector<EventObject> objects;
  bool operator==(const EventDef&) const = default;
};

struct ShopDef {
  int32_t x = -1, y = -1;
  std::vector<int32_t> items;  // item ids on sale, in file order
  bool operator==(const ShopDef&) const = default;
};

// Every read-only table, filled once at start-up.
struct World {
  std::vector<TerrainDef> terrain;
  TileMap tileMap;
  LevelTable levels;
  std::vector<EventDef> events;
  std::vector<ItemDef> items;
  std::vector<ShopDef> shops;
  std::vector<EnemyDef> enemies;
  std::vector<EnemySpawn> spawns;
};

// The largest map the map reader accepts: 4,194,304 tiles in all and 16,384 a side. A larger
// file could only exhaust memory and time.
constexpr int64_t kMapCellLimit = 4 * 1024 * 1024;
constexpr int32_t kMapSideLimit = 16384;  // tiles, per side (also bounds maps zero tiles wide)

// The map's extent: rows, and the width of row 0.
inline int MapRows(const TileMap& map) { return static_cast<int>(map.size()); }
inline int MapWidth(const TileMap& map) {
  return map.empty() ? 0 : static_cast<int>(map[0].size());
}
inline bool OnMap(const TileMap& map, int x, int y) {
  return y >= 0 && y < MapRows(map) && x >= 0 && x < static_cast<int>(map[y].size());
}

// Flag numbers run from 0 to kFlagLimit - 1: room for several flags on every tile of the
// largest map a world may have (kMapCellLimit), at one byte a flag (16 MB at the very most).
// The world check reports an event flag beyond it.
constexpr int32_t kFlagLimit = 16 * 1024 * 1024;
// Item ids run from 0 to kItemLimit - 1; the item table reader keeps no more rows than that,
// so every id a shop, an event or the equipment names can be carried.
constexpr int32_t kItemLimit = 65536;

// Adds one of item `id` (growing the inventory with zeros); a negative id or one at or beyond
// kItemLimit does nothing, and a count stops at the int32 maximum.
void AddItem(Hero& hero, int32_t id);
bool FlagIsSet(const FlagList& flags, int32_t n);
// A negative n, or n at or beyond kFlagLimit, is ignored.
void SetFlag(FlagList& flags, int32_t n);
int32_t StatBonus(const ItemDef& item, int stat);
int32_t EffectiveStat(const Hero& hero, int stat, const LevelTable& levels,
                      const std::vector<ItemDef>& items);
// A kind that names no row gives an enemy without frames.
Enemy MakeEnemy(int32_t x, int32_t y, int32_t kind, const std::vector<EnemyDef>& enemyTable);
GameState MakeEmptyGameState();
