// Readers and writers of the whitespace-separated table files. Each reader reads records until
// one does not convert completely; that record and everything after it are ignored without a
// message.
#include "data/table_files.h"

#include <string>

#include "data/messages.h"
#include "data/scan.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

// Reads `count` integers into `values`; false as soon as one does not convert.
bool ScanInts(TextCursor& cursor, int32_t* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!ScanInt(cursor, values[i])) return false;
  }
  return true;
}

// Notes the start of a record about to be read (its first non-space byte).
void NoteStart(TableScan* scan, const TextCursor& cursor) {
  if (scan == nullptr) return;
  size_t pos = cursor.pos;
  while (pos < cursor.text.size() && IsSpaceByte(cursor.text[pos])) ++pos;
  scan->starts.push_back(pos);
}
void NoteEnd(TableScan* scan, size_t end) {
  if (scan != nullptr) scan->end = end;
}

void AppendInts(std::string& out, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    out += ' ';
    out += std::to_string(v);
  }
}

// "a b c\n" for a record without a name.
void AppendRecord(std::string& out, std::initializer_list<int32_t> values) {
  std::string line;
  AppendInts(line, values);
  out.append(line, 1, std::string::npos);
  out += '\n';
}

}  // namespace

// A row whose second number is missing is dropped: its enemies' cost would be undefined.
std::vector<TerrainDef> ParseTerrainTable(std::string_view text, const std::vector<int>& mapChips,
                                          TableScan* scan) {
  std::vector<TerrainDef> out;
  TextCursor cursor{text};
  int32_t costs[2];
  for (;;) {
    size_t before = cursor.pos;
    NoteStart(scan, cursor);
    if (!ScanInts(cursor, costs, 2)) {
      if (scan) scan->starts.pop_back();
      NoteEnd(scan, before);
      break;
    }
    TerrainDef row;
    size_t n = out.size();
    row.chip = n < mapChips.size() ? mapChips[n] : -1;  // the world check reports -1
    row.moveCost = {costs[0], costs[1]};
    out.push_back(row);
  }
  return out;
}

int LoadTerrainTable(const char* path, const std::vector<int>& mapChips,
                     std::vector<TerrainDef>& out) {
  out.clear();
  std::string text;
  if (!ReadTextFile(path, text)) return -1;
  out = ParseTerrainTable(text, mapChips);
  return 0;
}

LevelTable ParseLevelTable(std::string_view text, TableScan* scan) {
  LevelTable out;
  TextCursor cursor{text};
  int32_t values[7];
  for (;;) {
    size_t before = cursor.pos;
    NoteStart(scan, cursor);
    if (!ScanInts(cursor, values, 7)) {
      if (scan) scan->starts.pop_back();
      NoteEnd(scan, before);
      break;
    }
    LevelRow row;
    row.exp = values[0];
    row.maxHp = values[1];
    for (int s = 0; s < kStatCount; ++s) row.stats[s] = values[2 + s];
    out.push_back(row);
  }
  return out;
}

int LoadLevelTable(const char* path, LevelTable& out) {
  out.clear();
  std::string text;
  if (!ReadTextFile(path, text)) return -1;
  out = ParseLevelTable(text);
  return 0;
}

// A name longer than 255 bytes ends the table like any record that does not convert. Rows
// beyond kItemLimit are left out with one message, so that every item id the other files name
// is one the inventory can hold: a purchase, a gift or a worn item is never lost.
std::vector<ItemDef> ParseItemTable(std::string_view text, TableScan* scan) {
  std::vector<ItemDef> items;
  TextCursor cursor{text};
  ItemDef item;
  int32_t values[7];
  for (;;) {
    size_t before = cursor.pos;
    NoteStart(scan, cursor);
    if (!ScanName(cursor, item.name, kMaxNameBytes) || !ScanInts(cursor, values, 7)) {
      if (scan) scan->starts.pop_back();
      NoteEnd(scan, before);
      break;
    }
    if (items.size() >= static_cast<size_t>(kItemLimit)) {
      if (scan) {
        scan->starts.pop_back();
        scan->end = before;
        scan->problem = kItemsFailed + "\n" + kTooManyItems;
      }
      break;
    }
    item.kind = values[0];
    item.price = values[1];
    for (int s = 0; s < kStatCount; ++s) item.bonus[s] = values[2 + s];
    items.push_back(item);
  }
  return items;
}

std::vector<ItemDef> LoadItemTable(const char* path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kItemsFailed);
    return {};
  }
  TableScan scan;
  std::vector<ItemDef> items = ParseItemTable(text, &scan);
  if (!scan.problem.empty()) ShowErrorBox(scan.problem);
  return items;
}

// The frames are copied from the character sheet while reading, so a row whose character
// number names no character cannot be kept. It ends the table there, rather than being
// skipped, so that every enemy kind before it keeps its row number and every kind after it
// is reported by the world check where another file uses it; the player is told once.
std::vector<EnemyDef> ParseEnemyTable(std::string_view text,
                                      const std::vector<std::vector<int>>& characterFrames,
                                      TableScan* scan) {
  std::vector<EnemyDef> enemies;
  TextCursor cursor{text};
  EnemyDef enemy;
  int32_t values[10];
  for (;;) {
    size_t before = cursor.pos;
    NoteStart(scan, cursor);
    if (!ScanName(cursor, enemy.name, kMaxNameBytes) || !ScanInts(cursor, values, 10)) {
      if (scan) scan->starts.pop_back();
      NoteEnd(scan, before);
      break;
    }
    int32_t character = values[8];
    if (character < 0 || static_cast<size_t>(character) >= characterFrames.size()) {
      if (scan) {
        scan->starts.pop_back();
        scan->end = before;
        scan->problem = kEnemiesFailed + "\n" +
                        RecordLabel(kLabelEnemy, static_cast<int32_t>(enemies.size())) +
                        kNoCharacter + std::to_string(character);
      }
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
    enemy.character = character;
    enemy.frames = characterFrames[character];
    enemy.escapable = values[9] != 0;
    enemies.push_back(enemy);
  }
  return enemies;
}

std::vector<EnemyDef> LoadEnemyTable(const char* path,
                                     const std::vector<std::vector<int>>& characterFrames) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kEnemiesFailed);
    return {};
  }
  TableScan scan;
  std::vector<EnemyDef> enemies = ParseEnemyTable(text, characterFrames, &scan);
  if (!scan.problem.empty()) ShowErrorBox(scan.problem);
  return enemies;
}

std::vector<EnemySpawn> ParseEnemySpawns(std::string_view text, TableScan* scan) {
  std::vector<EnemySpawn> spawns;
  TextCursor cursor{text};
  int32_t values[3];
  for (;;) {
    size_t before = cursor.pos;
    NoteStart(scan, cursor);
    if (!ScanInts(cursor, values, 3)) {
      if (scan) scan->starts.pop_back();
      NoteEnd(scan, before);
      break;
    }
    spawns.push_back(EnemySpawn{values[0], values[1], values[2]});
  }
  return spawns;
}

std::vector<EnemySpawn> LoadEnemySpawns(const char* path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kSpawnsFailed);
    return {};
  }
  return ParseEnemySpawns(text);
}

std::string TerrainTableText(const std::vector<TerrainDef>& rows) {
  std::string out;
  for (const TerrainDef& row : rows) AppendRecord(out, {row.moveCost[0], row.moveCost[1]});
  return out;
}

std::string LevelTableText(const LevelTable& rows) {
  std::string out;
  for (const LevelRow& r : rows) {
    AppendRecord(out, {r.exp, r.maxHp, r.stats[0], r.stats[1], r.stats[2], r.stats[3], r.stats[4]});
  }
  return out;
}

std::string ItemTableText(const std::vector<ItemDef>& rows) {
  std::string out;
  for (const ItemDef& r : rows) {
    out += r.name;
    AppendInts(out, {r.kind, r.price, r.bonus[0], r.bonus[1], r.bonus[2], r.bonus[3], r.bonus[4]});
    out += '\n';
  }
  return out;
}

std::string EnemyTableText(const std::vector<EnemyDef>& rows) {
  std::string out;
  for (const EnemyDef& r : rows) {
    out += r.name;
    AppendInts(out, {r.hp, r.move, r.behaviour, r.attack, r.block, r.speed, r.sight, r.level,
                     r.character, r.escapable ? 1 : 0});
    out += '\n';
  }
  return out;
}

std::string EnemySpawnsText(const std::vector<EnemySpawn>& rows) {
  std::string out;
  for (const EnemySpawn& r : rows) AppendRecord(out, {r.x, r.y, r.kind});
  return out;
}

bool NameFitsTable(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  for (char c : name) {
    if (IsSpaceByte(c)) return false;
  }
  return true;
}
