// Readers and writers of the whitespace-separated table files: terrain, levels, items,
// enemies and the enemy positions. Each path reader shows its own error box when the file
// cannot be opened; the text readers below do the same reading on bytes already in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

// What a text reader saw besides the rows: where each kept record starts, where reading
// stopped (the first byte of the record that did not convert, or the text's end) and the
// message the path reader shows for the text (Shift-JIS, empty when none).
struct TableScan {
  std::vector<size_t> starts;  // byte offsets into the text
  size_t end = 0;
  std::string problem;
};

// The readers' rules on `text` as ReadTextFile gives it. `scan` may be null.
std::vector<TerrainDef> ParseTerrainTable(std::string_view text, const std::vector<int>& mapChips,
                                          TableScan* scan = nullptr);
LevelTable ParseLevelTable(std::string_view text, TableScan* scan = nullptr);
std::vector<ItemDef> ParseItemTable(std::string_view text, TableScan* scan = nullptr);
std::vector<EnemyDef> ParseEnemyTable(std::string_view text,
                                      const std::vector<std::vector<int>>& characterFrames,
                                      TableScan* scan = nullptr);
std::vector<EnemySpawn> ParseEnemySpawns(std::string_view text, TableScan* scan = nullptr);

// The canonical text of each table: one record a line, fields separated by one space, names
// as their bytes, each line ending in "\n". The reader gives the same rows back provided
// every name is 1 to 255 bytes without whitespace (NameFitsTable) and every enemy's character
// is one the sheet has.
std::string TerrainTableText(const std::vector<TerrainDef>& rows);
std::string LevelTableText(const LevelTable& rows);
std::string ItemTableText(const std::vector<ItemDef>& rows);
std::string EnemyTableText(const std::vector<EnemyDef>& rows);
std::string EnemySpawnsText(const std::vector<EnemySpawn>& rows);
// True when the table readers read `name` back as the same bytes.
bool NameFitsTable(std::string_view name);
