/*
 * Puts into code the rules the game and the world editor share: what entering a tile costs, which
 * event fires where, which shop stands on a tile and what a fired event does. FindEventAt calls
 * EventAllowed on each event standing on the tile, and ApplyEventOutcome walks the objects in
 * order and sets the onflag only when no EndGame object stopped it. None of these keeps state
 * between calls.
 */
#include "data/world_rules.h"

#include <algorithm>

int32_t TerrainCost(const TileMap& map, const std::vector<TerrainDef>& terrain, int x, int y,
                    int column) {
  // Any failed check closes the tile, so neither the map row nor moveCost[column] is indexed out
  // of range.
  if (!OnMap(map, x, y) || column < 0 || column > 1) return kClosedCost;
  int32_t id = map[y][x].terrain;
  if (id < 0 || static_cast<size_t>(id) >= terrain.size()) return kClosedCost;
  // Example: a cost of -3 gives 0, and a cost of 5 gives 5.
  return std::max<int32_t>(0, terrain[id].moveCost[column]);
}

bool EventAllowed(const EventDef& event, const FlagList& flags) {
  for (int32_t flag : event.flags) {
    if (!FlagIsSet(flags, flag)) return false;
  }
  for (int32_t flag : event.notFlags) {
    if (FlagIsSet(flags, flag)) return false;
  }
  return true;
}

bool EventEndsGame(const EventDef& event) {
  return std::any_of(event.objects.begin(), event.objects.end(),
                     [](const EventObject& object) { return object.type == EndGame; });
}

// An event without a tile (negative x or y, -1 in the file) is never found, wherever the hero
// stands.
int FindEventAt(TilePos tile, const std::vector<EventDef>& events, const FlagList& flags) {
  for (size_t i = 0; i < events.size(); ++i) {
    const EventDef& event = events[i];
    // An event at (-1, -1) is skipped even when the tile asked about is (-1, -1).
    if (event.x < 0 || event.y < 0) continue;
    if (event.x != tile.x || event.y != tile.y) continue;
    if (EventAllowed(event, flags)) return static_cast<int>(i);
  }
  return -1;
}

const ShopDef* ShopAt(TilePos tile, const std::vector<ShopDef>& shops) {
  for (const ShopDef& shop : shops) {
    if (shop.x == tile.x && shop.y == tile.y) return &shop;
  }
  return nullptr;
}

namespace {

bool EnemyStandsOn(const std::vector<Enemy>& enemies, int32_t x, int32_t y) {
  for (const Enemy& enemy : enemies) {
    if (enemy.x == x && enemy.y == y) return true;
  }
  return false;
}

}  // namespace

// An object naming no enemy row or a negative item id is skipped like an unknown type: there
// is nothing sound it could place or give.
bool ApplyEventOutcome(const EventDef& event, GameState& state,
                       const std::vector<EnemyDef>& enemyTable) {
  for (const EventObject& object : event.objects) {
    switch (object.type) {
      case PlaceEnemy:
        // A tile that already holds an enemy gets no second one, and that includes an enemy this
        // same event has just placed.
        if (object.item >= 0 && object.item < static_cast<int32_t>(enemyTable.size()) &&
            !EnemyStandsOn(state.enemies, object.x, object.y)) {
          state.enemies.push_back(MakeEnemy(object.x, object.y, object.item, enemyTable));
        }
        break;
      case GiveItem:
        if (object.item >= 0) AddItem(state.hero, object.item);
        break;
      // Returns at once, so later objects and the onflag are skipped.
      case EndGame: return true;
      default: break;
    }
  }
  if (event.onFlag >= 0) SetFlag(state.flags, event.onFlag);
  return false;
}
