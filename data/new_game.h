// The new-game set-up from gamedata/init.wgd, and the placement of enemies.
#pragma once

#include <vector>

#include "data/game_state.h"
#include "data/paths.h"

// 0, or -1 after the "設定の読み込みに失敗しました" box: alone when the file cannot be read,
// else with a second line naming the reason (one of the six numbers before the tiles missing,
// the hero off the map, a level without a row). explored is reset either way.
// Revealed tiles off the map, or fewer tiles than the count promises, are skipped and the
// set-up goes on; when `reportSkipped` is set, one box with the same first line says so.
int NewGameSetup(GameState& state, const World& world,
                 const std::vector<std::vector<int>>& characterFrames,
                 const char* path = kInitPath, bool reportSkipped = true);
std::vector<Enemy> PlaceEnemies(const std::vector<EnemySpawn>& spawns,
                                const std::vector<EnemyDef>& enemyTable, TilePos heroTile);
