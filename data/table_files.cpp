// Readers of the whitespace-separated table files. Each reads records until one does not
// convert completely; that record and everything after it are ignored without a message.
#include "data/table_files.h"

#include <string>

#include "platform/platform.h"
#include "data/messages.h"
#include "data/scan.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

// Reads `count` integers into `values`; false as soon as one does not convert.
bool ScanInts(TextCursor& cursor, int32_t* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!ScanInt(cursor, values[i])) return false;
  }
  return true;
}

}  // namespace

// A row whose second number is missing is dropped: its enemies' cost would be undefined.
int LoadTerrainTable(const char* path, const std::vector<int>& mapChips,
                     std::vector<TerrainDef>& out) {
  out.clear();
  std::string text;
  if (!ReadTextFile(path, text)) return -1;
  TextCursor cursor{text};
  int32_t costs[2];
  while (ScanInts(cursor, costs, 2)) {
    TerrainDef row;
    size_t n = out.size();
    row.chip = n < mapChips.size() ? mapChips[n] : -1;  // the world check reports -1
    row.moveCost = {costs[0], costs[1]};
    out.push_back(row);
  }
  return 0;
}

int LoadLevelTable(const char* path, LevelTable& out) {
  out.clear();
  std::string text;
  if (!ReadTextFile(path, text)) return -1;
  TextCursor cursor{text};
  int32_t values[7];
  while (ScanInts(cursor, values, 7)) {
    LevelRow row;
    row.exp = values[0];
    row.maxHp = values[1];
    for (int s = 0; s < kStatCount; ++s) row.stats[s] = values[2 + s];
    out.push_back(row);
  }
  return 0;
}

// A name longer than 255 bytes ends the table like any record that does not convert. Rows
// beyond kItemLimit are left out with one message, so that every item id the other files name
// is one the inventory can hold: a purchase, a gift or a worn item is never lost.
std::vector<ItemDef> LoadItemTable(const char* path) {
  std::vector<ItemDef> items;
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kItemsFailed);
    return items;
  }
  TextCursor cursor{text};
  ItemDef item;
  int32_t values[7];
  while (ScanName(cursor, item.name, kMaxNameBytes) && ScanInts(cursor, values, 7)) {
    if (items.size() >= static_cast<size_t>(kItemLimit)) {
      ShowErrorBox(kItemsFailed + "\n" + kTooManyItems);
      break;
    }
    item.kind = values[0];
    item.price = values[1];
    for (int s = 0; s < kStatCount; ++s) item.bonus[s] = values[2 + s];
    items.push_back(item);
  }
  return items;
}

// The frames are copied from the character sheet while reading, so a row whose character
// number names no character cannot be kept. It ends the table there, rather than being
// skipped, so that every enemy kind before it keeps its row number and every kind after it
// is reported by the world check where another file uses it; the player is told once.
std::vector<EnemyDef> LoadEnemyTable(const char* path,
                                     const std::vector<std::vector<int>>& characterFrames) {
  std::vector<EnemyDef> enemies;
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kEnemiesFailed);
    return enemies;
  }
  TextCursor cursor{text};
  EnemyDef enemy;
  int32_t values[10];
  while (ScanName(cursor, enemy.name, kMaxNameBytes) && ScanInts(cursor, values, 10)) {
    int32_t character = values[8];
    if (character < 0 || static_cast<size_t>(character) >= characterFrames.size()) {
      ShowErrorBox(kEnemiesFailed + "\n" +
                   RecordLabel(kLabelEnemy, static_cast<int32_t>(enemies.size())) +
                   kNoCharacter + std::to_string(character));
      break;
    }
    enemy.hp = values[0];
    enemy.move = values[1];
    enemy.behaviour = values[2];
    enemy.attack = values[3];
    enemy.block = values[4];
    enemy.speed = values[5];
    enemy.sight = values[6];
    enemy.level = values[7];
    enemy.frames = characterFrames[character];
    enemy.escapable = values[9] != 0;
    enemies.push_back(enemy);
  }
  return enemies;
}

std::vector<EnemySpawn> LoadEnemySpawns(const char* path) {
  std::vector<EnemySpawn> spawns;
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kSpawnsFailed);
    return spawns;
  }
  TextCursor cursor{text};
  int32_t values[3];
  while (ScanInts(cursor, values, 3)) spawns.push_back(EnemySpawn{values[0], values[1], values[2]});
  return spawns;
}
