// The check of a whole world after start-up has read it.
#include "data/world_check.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "data/messages.h"

namespace {

// The problems found in one file: the first is shown, the others only counted, so the player
// gets one box per file.
struct Problems {
  std::string first;  // Shift-JIS, empty when none
  int32_t count = 0;
  void Add(const std::string& line) {
    if (count++ == 0) first = line;
  }
};

void Report(const std::string& fileMessage, const Problems& problems) {
  if (problems.count == 0) return;
  std::string text = fileMessage + "\n" + problems.first;
  if (problems.count > 1) {
    text += kOthersBefore + std::to_string(problems.count - 1) + kOthersAfter;
  }
  ShowErrorBox(text);
}

bool Valid(int32_t id, size_t size) { return id >= 0 && static_cast<size_t>(id) < size; }

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
std::string Position(int32_t x, int32_t y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ')';
  return text;
}

// A tile left out (-1 in either coordinate) never matches the hero; anything else must be on
// the map.
bool PlacedOffMap(const TileMap& map, int32_t x, int32_t y) {
  return x != -1 && y != -1 && !OnMap(map, x, y);
}

// Events keep their place in the list (events 0 and 1 have fixed roles), so only the parts
// that name nothing are taken out: an object, an onflag, a position.
void CheckEvents(World& world) {
  Problems problems;
  for (size_t i = 0; i < world.events.size(); ++i) {
    EventDef& event = world.events[i];
    std::string label = RecordLabel(kLabelEvent, static_cast<int32_t>(i));
    if (PlacedOffMap(world.tileMap, event.x, event.y)) {
      problems.Add(label + kOffMap + Position(event.x, event.y));
      event.x = event.y = -1;
    }
    if (event.onFlag >= kFlagLimit) {
      problems.Add(label + kFlagTooLarge + std::to_string(event.onFlag));
      event.onFlag = -1;
    }
    std::erase_if(event.objects, [&](const EventObject& object) {
      if (object.type == PlaceEnemy) {
        if (!Valid(object.item, world.enemies.size())) {
          problems.Add(label + kNoEnemyKind + std::to_string(object.item));
          return true;
        }
        if (!OnMap(world.tileMap, object.x, object.y)) {
          problems.Add(label + kOffMap + Position(object.x, object.y));
          return true;
        }
      } else if (object.type == GiveItem && !Valid(object.item, world.items.size())) {
        problems.Add(label + kNoItem + std::to_string(object.item));
        return true;
      }
      return false;
    });
  }
  Report(kEventsFailed, problems);
}

void CheckShops(World& world) {
  Problems problems;
  std::vector<ShopDef> kept;
  for (size_t i = 0; i < world.shops.size(); ++i) {
    ShopDef& shop = world.shops[i];
    std::string label = RecordLabel(kLabelShop, static_cast<int32_t>(i));
    if (PlacedOffMap(world.tileMap, shop.x, shop.y)) {
      problems.Add(label + kOffMap + Position(shop.x, shop.y));
      continue;
    }
    std::erase_if(shop.items, [&](int32_t id) {
      if (Valid(id, world.items.size())) return false;
      problems.Add(label + kNoItem + std::to_string(id));
      return true;
    });
    kept.push_back(std::move(shop));
  }
  world.shops = std::move(kept);
  Report(kShopsFailed, problems);
}

void CheckSpawns(World& world) {
  Problems problems;
  std::vector<EnemySpawn> kept;
  for (size_t i = 0; i < world.spawns.size(); ++i) {
    const EnemySpawn& spawn = world.spawns[i];
    std::string label = RecordLabel(kLabelSpawn, static_cast<int32_t>(i));
    if (!Valid(spawn.kind, world.enemies.size())) {
      problems.Add(label + kNoEnemyKind + std::to_string(spawn.kind));
    } else if (!OnMap(world.tileMap, spawn.x, spawn.y)) {
      problems.Add(label + kOffMap + Position(spawn.x, spawn.y));
    } else {
      kept.push_back(spawn);
    }
  }
  world.spawns = std::move(kept);
  Report(kSpawnsFailed, problems);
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
  for (const auto& row : world.tileMap) {
    for (const Tile& tile : row) {
      if (!Valid(tile.terrain, world.terrain.size())) {
        ShowErrorBox(kWorldMapFailed + "\n" + Position(tile.x, tile.y) + " " + kNoTerrainRow +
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
