// The check of a whole world after start-up has read it.
#include "data/world_check.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "data/messages.h"
#include "data/numbers.h"

namespace {

// A tile left out (-1 in either coordinate) never matches the hero; anything else must be on
// the map.
bool PlacedOffMap(const TileMap& map, int32_t x, int32_t y) {
  return x != -1 && y != -1 && !OnMap(map, x, y);
}

// Events keep their place in the list (events 0 and 1 have fixed roles), so only the parts
// that name nothing are taken out: an object, an onflag, a position. A flag or notflag
// beyond the flag limit stays (the flag is never set, so the event never fires, or the
// notflag never stops it) but is reported: it is a story step lost.
void CheckEvents(World& world) {
  Problems problems;
  for (size_t i = 0; i < world.events.size(); ++i) {
    EventDef& event = world.events[i];
    std::string label = RecordLabel(kLabelEvent, static_cast<int32_t>(i));
    if (PlacedOffMap(world.tileMap, event.x, event.y)) {
      problems.Add(label + kOffMap + PositionText(event.x, event.y));
      event.x = event.y = -1;
    }
    if (event.onFlag >= kFlagLimit) {
      problems.Add(label + kFlagTooLarge + std::to_string(event.onFlag));
      event.onFlag = -1;
    }
    for (const std::vector<int32_t>* numbers : {&event.flags, &event.notFlags}) {
      for (int32_t n : *numbers) {
        if (n >= kFlagLimit) problems.Add(label + kFlagTooLarge + std::to_string(n));
      }
    }
    std::erase_if(event.objects, [&](const EventObject& object) {
      if (object.type == PlaceEnemy) {
        if (!NamesRow(object.item, world.enemies.size())) {
          problems.Add(label + kNoEnemyKind + std::to_string(object.item));
          return true;
        }
        if (!OnMap(world.tileMap, object.x, object.y)) {
          problems.Add(label + kOffMap + PositionText(object.x, object.y));
          return true;
        }
      } else if (object.type == GiveItem && !NamesRow(object.item, world.items.size())) {
        problems.Add(label + kNoItem + std::to_string(object.item));
        return true;
      }
      return false;
    });
  }
  ReportProblems(kEventsFailed, problems);
}

void CheckShops(World& world) {
  Problems problems;
  std::vector<ShopDef> kept;
  for (size_t i = 0; i < world.shops.size(); ++i) {
    ShopDef& shop = world.shops[i];
    std::string label = RecordLabel(kLabelShop, static_cast<int32_t>(i));
    if (PlacedOffMap(world.tileMap, shop.x, shop.y)) {
      problems.Add(label + kOffMap + PositionText(shop.x, shop.y));
      continue;
    }
    std::erase_if(shop.items, [&](int32_t id) {
      if (NamesRow(id, world.items.size())) return false;
      problems.Add(label + kNoItem + std::to_string(id));
      return true;
    });
    kept.push_back(std::move(shop));
  }
  world.shops = std::move(kept);
  ReportProblems(kShopsFailed, problems);
}

void CheckSpawns(World& world) {
  Problems problems;
  std::vector<EnemySpawn> kept;
  for (size_t i = 0; i < world.spawns.size(); ++i) {
    const EnemySpawn& spawn = world.spawns[i];
    std::string label = RecordLabel(kLabelSpawn, static_cast<int32_t>(i));
    if (!NamesRow(spawn.kind, world.enemies.size())) {
      problems.Add(label + kNoEnemyKind + std::to_string(spawn.kind));
    } else if (!OnMap(world.tileMap, spawn.x, spawn.y)) {
      problems.Add(label + kOffMap + PositionText(spawn.x, spawn.y));
    } else {
      kept.push_back(spawn);
    }
  }
  world.spawns = std::move(kept);
  ReportProblems(kSpawnsFailed, problems);
}

}  // namespace

int CheckWorld(World& world, int mapChipCount, int characterCount) {
  for (size_t n = 0; n < world.terrain.size(); ++n) {
    if (static_cast<int64_t>(n) >= mapChipCount) {
      ShowErrorBox(kTerrainFailed + "\n" + RecordLabel(kLabelTerrain, static_cast<int32_t>(n)) +
                   kNoMapChip);
      return -1;
    }
  }
  // The move rules take a negative cost as 0; a world author should hear of it all the same.
  Problems negativeCosts;
  for (size_t n = 0; n < world.terrain.size(); ++n) {
    const auto& cost = world.terrain[n].moveCost;
    if (cost[0] < 0 || cost[1] < 0) {
      negativeCosts.Add(RecordLabel(kLabelTerrain, static_cast<int32_t>(n)) + kNegativeCost +
                        std::to_string(cost[0]) + " " + std::to_string(cost[1]));
    }
  }
  ReportProblems(kTerrainFailed, negativeCosts);
  for (const auto& row : world.tileMap) {
    for (const Tile& tile : row) {
      if (!NamesRow(tile.terrain, world.terrain.size())) {
        ShowErrorBox(kWorldMapFailed + "\n" + PositionText(tile.x, tile.y) + " " + kNoTerrainRow +
                     std::to_string(tile.terrain));
        return -1;
      }
    }
  }
  if (world.levels.empty()) {
    ShowErrorBox(kLevelsFailed + "\n" + kLevelTableEmpty);
    return -1;
  }
  // The hero is character 0 of the sheet.
  if (characterCount < 1) {
    ShowErrorBox(kNoCharacters);
    return -1;
  }
  CheckEvents(world);
  CheckShops(world);
  CheckSpawns(world);
  return 0;
}
