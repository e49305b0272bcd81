// Where the data files the game reads sit, relative to the world folder. Each path is named
// once, here; the two files the game writes (the save file and config.txt) are named by
// SaveFilePath and ConfigFilePath in platform/paths.h.
#pragma once

constexpr const char* kTerrainPath = "gamedata/landdata.wgd";
constexpr const char* kWorldMapPath = "gamedata/worldmap.smp";
constexpr const char* kLevelsPath = "gamedata/lvtable.wgd";
constexpr const char* kEventsPath = "gamedata/event.wtl";
constexpr const char* kItemsPath = "gamedata/itemdata.wgd";
constexpr const char* kShopsPath = "gamedata/shop.wtl";
constexpr const char* kEnemiesPath = "gamedata/enemydata.wgd";
constexpr const char* kSpawnsPath = "gamedata/enemyposition.wgd";
constexpr const char* kInitPath = "gamedata/init.wgd";
