// The small fixture world read with the game's own readers; stand-in image handles replace
// the pictures (map chip n = 1000 + n, character c has the frames 100c .. 100c + 11).
#pragma once

#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/map_file.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "tests/support/test_support.h"

inline std::vector<int> FakeMapChips(int count) {
  std::vector<int> chips;
  for (int n = 0; n < count; ++n) chips.push_back(1000 + n);
  return chips;
}

inline std::vector<std::vector<int>> FakeCharacters(int count) {
  std::vector<std::vector<int>> characters(count);
  for (int c = 0; c < count; ++c) {
    for (int f = 0; f < 12; ++f) characters[c].push_back(100 * c + f);
  }
  return characters;
}

// Reads every table of `gamedata` (a folder path) in start-up order.
inline World ReadWorld(const std::string& gamedata, int chips = 10, int characters = 4) {
  World world;
  auto path = [&](const char* name) { return gamedata + "/" + name; };
  LoadTerrainTable(path("landdata.wgd").c_str(), FakeMapChips(chips), world.terrain);
  LoadTileMap(path("worldmap.smp").c_str(), world.terrain, world.tileMap);
  LoadLevelTable(path("lvtable.wgd").c_str(), world.levels);
  world.events = LoadEvents(path("event.wtl").c_str());
  world.items = LoadItemTable(path("itemdata.wgd").c_str());
  world.shops = LoadShops(path("shop.wtl").c_str());
  world.enemies = LoadEnemyTable(path("enemydata.wgd").c_str(), FakeCharacters(characters));
  world.spawns = LoadEnemySpawns(path("enemyposition.wgd").c_str());
  return world;
}

inline World SmallWorld() { return ReadWorld(SourcePath("tests/worlds/small/gamedata")); }
