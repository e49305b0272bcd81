// The new-game set-up from gamedata/init.wgd, and the placement of enemies.
#pragma once

#include <vector>

#include "data/game_state.h"

constexpr const char* kInitPath = "gamedata/init.wgd";

// 0, or -1 after the "設定の読み込みに失敗しました" box (explored is reset either way).
int NewGameSetup(GameState& state, const World& world,
                 const std::vector<std::vector<int>>& characterFrames,
                 const char* path = kInitPath);
std::vector<Enemy> PlaceEnemies(const std::vector<EnemySpawn>& spawns,
                                const std::vector<EnemyDef>& enemyTable, TilePos heroTile);
