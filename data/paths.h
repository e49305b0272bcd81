// Where the game's files sit, relative to the game folder. Each path is named once, here.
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
constexpr const char* kSavePath = "gamedata/savedata.wgd";
