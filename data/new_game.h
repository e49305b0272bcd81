// The new-game set-up from gamedata/init.wgd, and the placement of enemies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/game_state.h"
#include "data/paths.h"

// 0, or -1 after the "設定の読み込みに失敗しました" box: alone when the file cannot be read,
// else with a second line naming the reason (one of the six numbers before the tiles missing,
// the hero off the map, a level without a row). explored is reset either way.
// Revealed tiles off the map, or fewer tiles than the count promises, are skipped and the
// set-up goes on; when `reportSkipped` is set, one box with the same first line says so.
int NewGameSetup(GameState& state, const World& world,
                 const std::vector<std::vector<int>>& characterFrames, const char* path = kInitPath,
                 bool reportSkipped = true);
std::vector<Enemy> PlaceEnemies(const std::vector<EnemySpawn>& spawns,
                                const std::vector<EnemyDef>& enemyTable, TilePos heroTile);

// init.wgd as written in the file, before it is checked against a world: the hero's start,
// level row, money, experience and the revealed tiles listed (as many pairs as the count
// promises and the file holds).
struct NewGameSettings {
  int32_t x = 0, y = 0;  // hero's start tile
  int32_t level = 0;     // LevelTable row
  int32_t money = 0;
  int32_t experience = 0;
  std::vector<TilePos> revealed;
  bool operator==(const NewGameSettings&) const = default;
};
// `text` as ReadTextFile gives it. False when one of the six numbers is missing.
bool ParseNewGameSettings(std::string_view text, NewGameSettings& out);
// The canonical text: the six numbers on one line, then one revealed tile a line.
std::string NewGameSettingsText(const NewGameSettings& settings);
// The reasons start-up gives for these settings on `world`: the refusal that stops the game
// ("" when none) and the skipped revealed tiles (Shift-JIS, one entry each).
std::string CheckNewGameSettings(std::string_view text, const World& world,
                                 std::vector<std::string>* skipped);
