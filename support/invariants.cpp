/*
 * Checks a loaded world and a running game against the rules that let the screens index tables and
 * the map without checks of their own. WorldViolation runs MapViolation first and then each table
 * in a fixed order, and GameViolation walks the state the same way. Each stops at the first rule
 * that fails and builds its text through Broken, so which message appears depends on that order.
 * An empty string means every rule held.
 */
#include "support/invariants.h"

#include <cstddef>

#include "data/numbers.h"

namespace {

// Builds the report of the first broken rule, with the record and value that break it.
std::string Broken(const std::string& rule, long long where = -1, long long value = -1) {
  // Adds " (row N)" only for a non-negative row and " value V" for any value but -1, so a value of
  // exactly -1 is never shown; Broken("spawn kind", 4, 9) gives "spawn kind (row 4) value 9".
  std::string out = rule;
  if (where >= 0) out += " (row " + std::to_string(where) + ")";
  if (value != -1) out += " value " + std::to_string(value);
  return out;
}

// An empty map passes, because the loop never runs and map[0] is never read. Every row is compared
// with row 0, so rows of widths 3, 3, 2 fail at row 2.
std::string MapViolation(const World& world) {
  const TileMap& map = world.tileMap;
  for (size_t y = 0; y < map.size(); ++y) {
    if (map[y].size() != map[0].size()) return Broken("map row of another width", y);
    for (size_t x = 0; x < map[y].size(); ++x) {
      const Tile& tile = map[y][x];
      // A tile must carry its own position, so the tile at map[5][2] holds x 2 and y 5; the report
      // gives y as the row and x as the value.
      if (tile.x != static_cast<int32_t>(x) || tile.y != static_cast<int32_t>(y)) {
        return Broken("tile with wrong coordinates", y, static_cast<long long>(x));
      }
      if (!NamesRow(tile.terrain, world.terrain.size())) {
        return Broken("tile terrain names no terrain row", y, tile.terrain);
      }
      // The terrain table is only indexed after NamesRow has accepted the number just above.
      if (tile.chip != world.terrain[tile.terrain].chip) return Broken("tile chip differs", y);
    }
  }
  return "";
}

}  // namespace

std::string WorldViolation(const World& world) {
  // The map is checked first, so a world broken in both its map and its tables reports only the
  // map.
  if (std::string map = MapViolation(world); !map.empty()) return map;
  for (size_t i = 0; i < world.terrain.size(); ++i) {
    if (world.terrain[i].chip < 0) return Broken("terrain row without a map chip", i);
  }
  if (world.levels.empty()) return "empty level table";
  if (world.items.size() > static_cast<size_t>(kItemLimit)) return "item table beyond its limit";
  for (size_t i = 0; i < world.items.size(); ++i) {
    const ItemDef& item = world.items[i];
    // Lengths are counted in bytes of the stored string, 1 to 255. Any of the six ASCII
    // white-space characters is refused.
    if (item.name.empty() || item.name.size() > 255) return Broken("item name length", i);
    if (item.name.find_first_of(" \t\n\r\v\f") != std::string::npos) {
      return Broken("item name with white space", i);
    }
  }
  for (size_t i = 0; i < world.enemies.size(); ++i) {
    const EnemyDef& enemy = world.enemies[i];
    if (enemy.name.empty() || enemy.name.size() > 255) return Broken("enemy name length", i);
    if (enemy.frames.empty()) return Broken("enemy kind without frames", i);
  }
  for (size_t i = 0; i < world.spawns.size(); ++i) {
    const EnemySpawn& spawn = world.spawns[i];
    if (!NamesRow(spawn.kind, world.enemies.size())) return Broken("spawn kind", i, spawn.kind);
    if (!OnMap(world.tileMap, spawn.x, spawn.y)) return Broken("spawn off the map", i);
  }
  for (size_t i = 0; i < world.events.size(); ++i) {
    const EventDef& event = world.events[i];
    // -1 is accepted, and so is 0 up to kFlagLimit - 1, so an onflag of kFlagLimit fails.
    if (event.onFlag < -1 || event.onFlag >= kFlagLimit) {
      return Broken("event onflag", i, event.onFlag);
    }
    for (const EventObject& object : event.objects) {
      // Only PlaceEnemy and GiveItem objects have their item field checked as a row number; other
      // object types pass unchecked.
      if (object.type == PlaceEnemy) {
        if (!NamesRow(object.item, world.enemies.size())) {
          return Broken("event places an unknown enemy kind", i, object.item);
        }
        if (!OnMap(world.tileMap, object.x, object.y)) {
          return Broken("event places an enemy off the map", i);
        }
      } else if (object.type == GiveItem && !NamesRow(object.item, world.items.size())) {
        return Broken("event gives an unknown item", i, object.item);
      }
    }
  }
  for (size_t i = 0; i < world.shops.size(); ++i) {
    for (int32_t item : world.shops[i].items) {
      if (!NamesRow(item, world.items.size())) return Broken("shop sells an unknown item", i, item);
    }
  }
  return "";
}

std::string GameViolation(const GameState& state, const World& world) {
  const TileMap& map = world.tileMap;
  // The row count is compared first; its report has no row and gives the number of explored rows
  // as the value.
  if (state.explored.size() != map.size()) {
    return Broken("explored rows differ from the map", -1,
                  static_cast<long long>(state.explored.size()));
  }
  for (size_t y = 0; y < state.explored.size(); ++y) {
    if (state.explored[y].size() != static_cast<size_t>(MapWidth(map))) {
      return Broken("explored row of another width", y);
    }
    for (int32_t entry : state.explored[y]) {
      if (entry != 0 && entry != 1) return Broken("explored entry not 0 or 1", y, entry);
    }
  }
  const Hero& hero = state.hero;
  if (!OnMap(map, hero.x, hero.y)) return "hero off the map";
  if (!OnMap(map, state.cursor.x, state.cursor.y)) return "field cursor off the map";
  if (!NamesRow(hero.level, world.levels.size())) return Broken("hero level", -1, hero.level);
  for (int slot = 0; slot < kEquipmentSlots; ++slot) {
    int32_t item = hero.equipment[slot];
    if (item != -1 && !NamesRow(item, world.items.size())) {
      return Broken("equipment names no item", slot, item);
    }
  }
  // The inventory may be shorter than the item table but not longer.
  if (hero.inventory.size() > world.items.size()) {
    return Broken("inventory longer than the item table", -1,
                  static_cast<long long>(hero.inventory.size()));
  }
  for (size_t i = 0; i < hero.inventory.size(); ++i) {
    if (hero.inventory[i] < 0) return Broken("negative inventory count", i, hero.inventory[i]);
  }
  for (size_t i = 0; i < state.enemies.size(); ++i) {
    const Enemy& enemy = state.enemies[i];
    if (!NamesRow(enemy.kind, world.enemies.size())) return Broken("enemy kind", i, enemy.kind);
    if (!OnMap(map, enemy.x, enemy.y)) return Broken("enemy off the map", i);
    // kind is checked before it indexes world.enemies, and the frames must equal that row's list
    // element for element.
    if (enemy.frames != world.enemies[enemy.kind].frames) return Broken("enemy frames", i);
  }
  if (state.flags.size() > static_cast<size_t>(kFlagLimit)) return "flag list beyond its limit";
  return "";
}
