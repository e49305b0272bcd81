// Where a world's files sit, relative to the world folder. Each path is named once, here: the
// data files the game reads, and the two files it writes (the save file and config.txt).
//
// The game runs with the world folder as its working directory (docs/CONVENTIONS.md), so these
// paths are what it opens. The two files it writes are opened through SaveFilePath and
// ConfigFilePath: beside the world while that folder is writable, else in the player's own
// data folder, one per world. The replay runner, the tests and the editor never call
// SetWriteFolder and keep writing beside the world.
#pragma once

#include <string>

constexpr const char* kTerrainPath = "gamedata/landdata.wgd";
constexpr const char* kWorldMapPath = "gamedata/worldmap.smp";
constexpr const char* kLevelsPath = "gamedata/lvtable.wgd";
constexpr const char* kEventsPath = "gamedata/event.wtl";
constexpr const char* kItemsPath = "gamedata/itemdata.wgd";
constexpr const char* kShopsPath = "gamedata/shop.wtl";
constexpr const char* kEnemiesPath = "gamedata/enemydata.wgd";
constexpr const char* kSpawnsPath = "gamedata/enemyposition.wgd";
constexpr const char* kInitPath = "gamedata/init.wgd";

// The files the game writes: the save file in gamedata/, config.txt in the world folder itself
// (or both in the write folder).
constexpr const char* kSaveFileName = "savedata.wgd";
constexpr const char* kConfigFileName = "config.txt";

// The save file and config.txt as the game opens them now. Before SetWriteFolder:
// "gamedata/savedata.wgd" and "config.txt", relative to the world folder. Called by the title
// (is there a save?), the load, the field's save command and the key bindings' reader and
// writer.
const char* SaveFilePath();
const char* ConfigFilePath();
// Writes go to `folder` from now on (save file and config.txt side by side in it); empty:
// beside the world again.
void SetWriteFolder(const std::string& folder);
// SetWriteFolder(folder) for a world that is played from a folder the game may not write (the
// current folder): the first time, the config.txt shipped with the world is copied there, so
// the world's own bindings hold and no "missing config.txt" box greets the player. Called once
// by the program entry before the game starts.
void UseWriteFolder(const std::string& folder);
