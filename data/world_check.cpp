// The check of a whole world after start-up has read it.
#include "data/world_check.h"

#include <algorithm>
#include <string>

#include "data/messages.h"
#include "data/numbers.h"
#include "data/paths.h"
#include "platform/platform.h"

namespace {

// Where the check's results go: message boxes (start-up) or a list (the world editor).
struct Report {
  std::vector<WorldFinding>* findings = nullptr;  // null: show boxes
  void Note(Problems& problems, const char* file, int32_t row, int32_t x, int32_t y,
            const std::string& line, int32_t part = -1) {
    problems.Add(line);
    if (findings != nullptr) findings->push_back(WorldFinding{file, row, part, x, y, line, false});
  }
  void Show(const std::string& fileMessage, const Problems& problems) {
    if (findings == nullptr) ReportProblems(fileMessage, problems);
  }
  // A problem that stops start-up. True when the check is to stop here.
  bool Fatal(const std::string& box, const char* file, int32_t row, int32_t x, int32_t y,
             const std::string& line) {
    if (findings == nullptr) {
      ShowErrorBox(box);
      return true;
    }
    findings->push_back(WorldFinding{file, row, -1, x, y, line, true});
    return false;
  }
};

// A tile left out (-1 in either coordinate) never matches the hero; anything else must be on
// the map.
bool PlacedOffMap(const TileMap& map, int32_t x, int32_t y) {
  return x != -1 && y != -1 && !OnMap(map, x, y);
}

// Events keep their place in the list (events 0 and 1 have fixed roles), so only the parts
// that name nothing are taken out: an object, an onflag, a position. A flag or notflag
// beyond the flag limit stays (the flag is never set, so the event never fires, or the
// notflag never stops it) but is reported: it is a story step lost.
void CheckEvents(World& world, Report& report) {
  Problems problems;
  for (size_t i = 0; i < world.events.size(); ++i) {
    EventDef& event = world.events[i];
    std::string label = RecordLabel(kLabelEvent, static_cast<int32_t>(i));
    int32_t row = static_cast<int32_t>(i);
    if (PlacedOffMap(world.tileMap, event.x, event.y)) {
      report.Note(problems, kEventsPath, row, -1, -1,
                  label + kOffMap + PositionText(event.x, event.y));
      event.x = event.y = -1;
    }
    if (event.onFlag >= kFlagLimit) {
      report.Note(problems, kEventsPath, row, event.x, event.y,
                  label + kFlagTooLarge + std::to_string(event.onFlag));
      event.onFlag = -1;
    }
    for (const std::vector<int32_t>* numbers : {&event.flags, &event.notFlags}) {
      for (int32_t n : *numbers) {
        if (n >= kFlagLimit) {
          report.Note(problems, kEventsPath, row, event.x, event.y,
                      label + kFlagTooLarge + std::to_string(n));
        }
      }
    }
    // erase_if tests each object in its own place before moving any, so its place is its
    // offset from the front.
    const EventObject* first = event.objects.data();
    std::erase_if(event.objects, [&](const EventObject& object) {
      int32_t part = static_cast<int32_t>(&object - first);
      if (object.type == PlaceEnemy) {
        if (!NamesRow(object.item, world.enemies.size())) {
          report.Note(problems, kEventsPath, row, event.x, event.y,
                      label + kNoEnemyKind + std::to_string(object.item), part);
          return true;
        }
        if (!OnMap(world.tileMap, object.x, object.y)) {
          report.Note(problems, kEventsPath, row, event.x, event.y,
                      label + kOffMap + PositionText(object.x, object.y), part);
          return true;
        }
      } else if (object.type == GiveItem && !NamesRow(object.item, world.items.size())) {
        report.Note(problems, kEventsPath, row, event.x, event.y,
                    label + kNoItem + std::to_string(object.item), part);
        return true;
      }
      return false;
    });
  }
  report.Show(kEventsFailed, problems);
}

void CheckShops(World& world, Report& report) {
  Problems problems;
  std::vector<ShopDef> kept;
  for (size_t i = 0; i < world.shops.size(); ++i) {
    ShopDef& shop = world.shops[i];
    std::string label = RecordLabel(kLabelShop, static_cast<int32_t>(i));
    int32_t row = static_cast<int32_t>(i);
    if (PlacedOffMap(world.tileMap, shop.x, shop.y)) {
      report.Note(problems, kShopsPath, row, -1, -1,
                  label + kOffMap + PositionText(shop.x, shop.y));
      continue;
    }
    const int32_t* first = shop.items.data();
    std::erase_if(shop.items, [&](const int32_t& id) {
      if (NamesRow(id, world.items.size())) return false;
      report.Note(problems, kShopsPath, row, shop.x, shop.y, label + kNoItem + std::to_string(id),
                  static_cast<int32_t>(&id - first));
      return true;
    });
    kept.push_back(std::move(shop));
  }
  world.shops = std::move(kept);
  report.Show(kShopsFailed, problems);
}

void CheckSpawns(World& world, Report& report) {
  Problems problems;
  std::vector<EnemySpawn> kept;
  for (size_t i = 0; i < world.spawns.size(); ++i) {
    const EnemySpawn& spawn = world.spawns[i];
    std::string label = RecordLabel(kLabelSpawn, static_cast<int32_t>(i));
    int32_t row = static_cast<int32_t>(i);
    if (!NamesRow(spawn.kind, world.enemies.size())) {
      report.Note(problems, kSpawnsPath, row, spawn.x, spawn.y,
                  label + kNoEnemyKind + std::to_string(spawn.kind));
    } else if (!OnMap(world.tileMap, spawn.x, spawn.y)) {
      report.Note(problems, kSpawnsPath, row, -1, -1,
                  label + kOffMap + PositionText(spawn.x, spawn.y));
    } else {
      kept.push_back(spawn);
    }
  }
  world.spawns = std::move(kept);
  report.Show(kSpawnsFailed, problems);
}

}  // namespace

namespace {

// Stops at the first fatal problem when showing boxes; goes on to the end when listing.
int RunCheck(World& world, int mapChipCount, int characterCount, Report& report) {
  bool failed = false;
  for (size_t n = 0; n < world.terrain.size(); ++n) {
    if (static_cast<int64_t>(n) >= mapChipCount) {
      std::string line = RecordLabel(kLabelTerrain, static_cast<int32_t>(n)) + kNoMapChip;
      failed = true;
      if (report.Fatal(kTerrainFailed + "\n" + line, kTerrainPath, static_cast<int32_t>(n), -1, -1,
                       line)) {
        return -1;
      }
    }
  }
  // The move rules take a negative cost as 0; a world author should hear of it all the same.
  Problems negativeCosts;
  for (size_t n = 0; n < world.terrain.size(); ++n) {
    const auto& cost = world.terrain[n].moveCost;
    if (cost[0] < 0 || cost[1] < 0) {
      report.Note(negativeCosts, kTerrainPath, static_cast<int32_t>(n), -1, -1,
                  RecordLabel(kLabelTerrain, static_cast<int32_t>(n)) + kNegativeCost +
                      std::to_string(cost[0]) + " " + std::to_string(cost[1]));
    }
  }
  report.Show(kTerrainFailed, negativeCosts);
  for (const auto& row : world.tileMap) {
    for (const Tile& tile : row) {
      if (!NamesRow(tile.terrain, world.terrain.size())) {
        std::string line =
            PositionText(tile.x, tile.y) + " " + kNoTerrainRow + std::to_string(tile.terrain);
        failed = true;
        if (report.Fatal(kWorldMapFailed + "\n" + line, kWorldMapPath, -1, tile.x, tile.y, line)) {
          return -1;
        }
      }
    }
  }
  if (world.levels.empty()) {
    failed = true;
    if (report.Fatal(kLevelsFailed + "\n" + kLevelTableEmpty, kLevelsPath, -1, -1, -1,
                     kLevelTableEmpty)) {
      return -1;
    }
  }
  // The hero is character 0 of the sheet.
  if (characterCount < 1) {
    failed = true;
    if (report.Fatal(kNoCharacters, "img/chara.bmp", -1, -1, -1, kNoCharacters)) return -1;
  }
  CheckEvents(world, report);
  CheckShops(world, report);
  CheckSpawns(world, report);
  return failed ? -1 : 0;
}

}  // namespace

int CheckWorld(World& world, int mapChipCount, int characterCount) {
  Report report;
  return RunCheck(world, mapChipCount, characterCount, report);
}

std::vector<WorldFinding> FindWorldProblems(const World& world, int mapChipCount,
                                            int characterCount) {
  std::vector<WorldFinding> findings;
  Report report{&findings};
  World copy = world;
  RunCheck(copy, mapChipCount, characterCount, report);
  return findings;
}
