// Readers of the whitespace-separated table files: terrain, levels, items, enemies and the
// enemy positions. Each shows its own error box when the file cannot be opened.
#pragma once

#include <vector>

#include "data/game_state.h"

// -1 when the file cannot be opened (the caller shows the terrain message); else 0.
int LoadTerrainTable(const char* path, const std::vector<int>& mapChips,
                     std::vector<TerrainDef>& out);
// -1 when the file cannot be opened (the caller shows the level message); else 0.
int LoadLevelTable(const char* path, LevelTable& out);
// Empty table (after its box) when the file cannot be opened.
std::vector<ItemDef> LoadItemTable(const char* path);
std::vector<EnemyDef> LoadEnemyTable(const char* path,
                                     const std::vector<std::vector<int>>& characterFrames);
std::vector<EnemySpawn> LoadEnemySpawns(const char* path);
