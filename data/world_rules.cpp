#include "data/world_rules.h"

#include <algorithm>

int32_t TerrainCost(const TileMap& map, const std::vector<TerrainDef>& terrain, int x, int y,
                    int column) {
  if (!OnMap(map, x, y) || column < 0 || column > 1) return kClosedCost;
  int32_t id = map[y][x].terrain;
  if (id < 0 || static_cast<size_t>(id) >= terrain.size()) return kClosedCost;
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
