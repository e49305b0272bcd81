// The world editor's model: rows, history, saving and checking of one world folder.
#include "editor/model.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "data/atomic_file.h"
#include "data/map_file.h"
#include "data/messages.h"
#include "data/numbers.h"
#include "data/paths.h"
#include "data/scan.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "data/world_check.h"
#include "data/world_rules.h"
#include "editor/editor_text.h"
#include "editor/image_header.h"
#include "editor/map_edits.h"
#include "editor/terrain_names.h"
#include "editor/world_analysis.h"
#include "platform/format.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPaths[kDataFileCount] = {kTerrainPath, kWorldMapPath, kLevelsPath,
                                                kEventsPath,  kItemsPath,    kShopsPath,
                                                kEnemiesPath, kSpawnsPath,   kInitPath};

constexpr int kChipSize = 32;        // pixels
constexpr int kCharacterWidth = 24;  // pixels

int Index(DataFile f) { return static_cast<int>(f); }
uint32_t Bit(DataFile f) { return 1u << Index(f); }

std::vector<int> Identity(int32_t count) {
  std::vector<int> out(static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
  return out;
}

// The rows of every file read from text.
struct Parsed {
  WorldRows rows;
  std::array<std::vector<size_t>, kDataFileCount> starts;  // record start offsets
  // Events, shops: for each record, the start offsets of its objects or items.
  std::array<std::vector<std::vector<size_t>>, kDataFileCount> parts;
  std::array<size_t, kDataFileCount> end{};                // where reading stopped
  std::array<size_t, kDataFileCount> rest{};               // where the unread rest starts
  std::array<std::string, kDataFileCount> problem;         // the reader's own message
  std::array<bool, kDataFileCount> malformed{};            // events, shops: the reader's box
  bool mapRead = false;
  bool newGameRead = false;
};

bool BlankFrom(std::string_view text, size_t at) {
  for (; at < text.size(); ++at) {
    if (!IsSpaceByte(text[at])) return false;
  }
  return true;
}

// The rows of one file from its text, where reading stopped, and where the part of the text
// no row came from starts (text.size() when every byte was read or is blank).
void ParseFile(DataFile f, std::string_view text, int32_t chips, int32_t characters, Parsed& p) {
  TableScan scan;
  int i = Index(f);
  p.starts[i].clear();
  p.parts[i].clear();
  p.end[i] = 0;
  p.rest[i] = text.size();
  p.problem[i].clear();
  p.malformed[i] = false;
  switch (f) {
    case DataFile::Terrain: p.rows.terrain = ParseTerrainTable(text, Identity(chips), &scan); break;
    case DataFile::Levels: p.rows.levels = ParseLevelTable(text, &scan); break;
    case DataFile::Items: p.rows.items = ParseItemTable(text, &scan); break;
    case DataFile::Enemies: {
      std::vector<std::vector<int>> frames(static_cast<size_t>(std::max(characters, 0)));
      p.rows.enemies = ParseEnemyTable(text, frames, &scan);
      break;
    }
    case DataFile::Spawns: p.rows.spawns = ParseEnemySpawns(text, &scan); break;
    case DataFile::Map: {
      std::string why;
      p.mapRead = ParseMapGrid(text, p.rows.map, &why);
      if (!p.mapRead) {
        p.problem[i] = why;
        if (!BlankFrom(text, 0)) p.rest[i] = 0;
      }
      return;
    }
    case DataFile::Events:
    case DataFile::Shops: {
      size_t kept = 0;
      bool malformed = false;
      if (f == DataFile::Events) {
        p.rows.events = ParseEvents(text, &malformed, &p.starts[i], &p.end[i], &kept, &p.parts[i]);
      } else {
        p.rows.shops = ParseShops(text, &malformed, &p.starts[i], &p.end[i], &kept, &p.parts[i]);
      }
      p.malformed[i] = malformed;
      while (kept < text.size() && IsSpaceByte(text[kept])) ++kept;
      p.rest[i] = kept;
      if (!malformed) p.end[i] = kept;
      return;
    }
    case DataFile::NewGame:
      p.newGameRead = ParseNewGameSettings(text, p.rows.newGame);
      if (!p.newGameRead && !BlankFrom(text, 0)) p.rest[i] = 0;
      return;
  }
  p.starts[i] = std::move(scan.starts);
  size_t end = scan.end;
  while (end < text.size() && IsSpaceByte(text[end])) ++end;
  p.end[i] = end;
  p.rest[i] = end;
  p.problem[i] = std::move(scan.problem);
}

// The offset in `raw` of `textOffset` in TextMode(raw).
size_t RawOffset(std::string_view raw, size_t textOffset) {
  size_t r = 0;
  for (size_t t = 0; r < raw.size() && t < textOffset; ++r) {
    if (!(raw[r] == '\r' && r + 1 < raw.size() && raw[r + 1] == '\n')) ++t;
  }
  return r;
}

// ParseFile on a file's bytes, keeping the unread rest of them byte for byte in
// p.rows.unread.
void SplitFile(DataFile f, std::string_view raw, int32_t chips, int32_t characters, Parsed& p) {
  std::string text = TextMode(raw);
  ParseFile(f, text, chips, characters, p);
  int i = Index(f);
  size_t rest = p.rest[i];
  p.rows.unread[i] = rest < text.size() ? std::string(raw.substr(RawOffset(raw, rest))) : "";
}

// The files whose unread rest stands for the whole file: they have no rows until it reads.
bool WholeFileUnread(DataFile f) { return f == DataFile::Map || f == DataFile::NewGame; }

// The canonical text of one file's rows.
std::string CanonicalText(DataFile f, const WorldRows& r) {
  switch (f) {
    case DataFile::Terrain: return TerrainTableText(r.terrain);
    case DataFile::Map: return MapGridText(r.map);
    case DataFile::Levels: return LevelTableText(r.levels);
    case DataFile::Events: return EventsText(r.events);
    case DataFile::Items: return ItemTableText(r.items);
    case DataFile::Shops: return ShopsText(r.shops);
    case DataFile::Enemies: return EnemyTableText(r.enemies);
    case DataFile::Spawns: return EnemySpawnsText(r.spawns);
    case DataFile::NewGame: return NewGameSettingsText(r.newGame);
  }
  return "";
}

bool SameFile(DataFile f, const WorldRows& a, const WorldRows& b);

// The file on disk that saving replaces: its bytes, the rows they hold and how they were read.
struct OnDisk {
  const WorldRows& rows;
  const std::array<std::string, kDataFileCount>& bytes;
  const Parsed& parsed;
};

// The records of event.wtl or shop.wtl as saving writes them when the file on disk holds some
// of them unchanged: each such record keeps its own bytes (its layout and what follows it up
// to the next record), and only a new or changed one is written in the canonical layout, so
// that a save changes the lines of the records that changed and no others. A record kept must
// come after the last one kept in the file's order; one moved before it is written anew.
// "" when nothing of the file on disk is kept: the whole text is then canonical.
template <typename Record>
std::string KeptLayoutText(const std::vector<Record>& now, const std::vector<Record>& before,
                           const std::string& raw, const std::vector<size_t>& starts,
                           size_t rest, std::string (*canonical)(const std::vector<Record>&)) {
  std::string text = TextMode(raw);  // `starts` and `rest` are offsets in it
  if (before.empty() || starts.size() != before.size() || rest > text.size() ||
      starts.back() > rest) {
    return "";
  }
  std::string out = text.substr(0, starts[0]);  // what comes before the first record
  size_t next = 0;                               // the first record on disk not yet passed
  bool kept = false;
  for (const Record& record : now) {
    size_t k = next;
    while (k < before.size() && !(before[k] == record)) ++k;
    if (!out.empty() && out.back() != '\n') out += '\n';
    if (k < before.size()) {
      size_t end = k + 1 < starts.size() ? starts[k + 1] : rest;
      out.append(text, starts[k], end - starts[k]);
      next = k + 1;
      kept = true;
    } else {
      out += canonical({record});
    }
  }
  if (!kept) return "";
  // A file written with CR LF line ends keeps them throughout.
  size_t feed = raw.find('\n');
  if (feed != std::string::npos && feed > 0 && raw[feed - 1] == '\r') {
    std::string crlf;
    for (char c : out) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    out = std::move(crlf);
  }
  return out;
}

// What saving writes for one file: its rows, then its unread rest. The rows of event.wtl and
// shop.wtl keep the layout they have on disk where they are unchanged (when that reads back
// as the same rows); every other file, and a record new or changed, is written canonically.
std::string ComposedText(DataFile f, const WorldRows& r, const OnDisk& disk) {
  const std::string& unread = r.unread[Index(f)];
  if (WholeFileUnread(f) && !unread.empty()) return unread;
  if (f == DataFile::Events || f == DataFile::Shops) {
    int i = Index(f);
    std::string kept =
        f == DataFile::Events
            ? KeptLayoutText(r.events, disk.rows.events, disk.bytes[i], disk.parsed.starts[i],
                             disk.parsed.rest[i], &EventsText)
            : KeptLayoutText(r.shops, disk.rows.shops, disk.bytes[i], disk.parsed.starts[i],
                             disk.parsed.rest[i], &ShopsText);
    if (!kept.empty()) {
      Parsed check;
      SplitFile(f, kept + unread, 0, 0, check);
      if (SameFile(f, check.rows, r)) return kept + unread;
    }
  }
  return CanonicalText(f, r) + unread;
}

bool SameFile(DataFile f, const WorldRows& a, const WorldRows& b) {
  if (a.unread[Index(f)] != b.unread[Index(f)]) return false;
  switch (f) {
    case DataFile::Terrain: return a.terrain == b.terrain;
    case DataFile::Map: return a.map == b.map;
    case DataFile::Levels: return a.levels == b.levels;
    case DataFile::Events: return a.events == b.events;
    case DataFile::Items: return a.items == b.items;
    case DataFile::Shops: return a.shops == b.shops;
    case DataFile::Enemies: return a.enemies == b.enemies;
    case DataFile::Spawns: return a.spawns == b.spawns;
    case DataFile::NewGame: return a.newGame == b.newGame;
  }
  return true;
}

void CopyFile(DataFile f, WorldRows& to, const WorldRows& from) {
  to.unread[Index(f)] = from.unread[Index(f)];
  switch (f) {
    case DataFile::Terrain: to.terrain = from.terrain; break;
    case DataFile::Map: to.map = from.map; break;
    case DataFile::Levels: to.levels = from.levels; break;
    case DataFile::Events: to.events = from.events; break;
    case DataFile::Items: to.items = from.items; break;
    case DataFile::Shops: to.shops = from.shops; break;
    case DataFile::Enemies: to.enemies = from.enemies; break;
    case DataFile::Spawns: to.spawns = from.spawns; break;
    case DataFile::NewGame: to.newGame = from.newGame; break;
  }
}

struct CellChange {
  int32_t x, y, before, after;
};

// One undo step: whole copies of the files in `files`, or single map cells.
struct Step {
  std::string label;
  uint32_t files = 0;
  WorldRows before, after;        // only the members in `files` are filled
  std::vector<CellChange> cells;  // map paint
  bool renumbers = false;         // terrain, item or enemy rows changed their numbers
  uint64_t numberingBefore = 0, numberingAfter = 0;  // State::numbering around the step
};

std::string RowName(Table t) {
  switch (t) {
    case Table::Terrain: return _("terrain");
    case Table::Levels: return _("level");
    case Table::Items: return _("item");
    case Table::Enemies: return _("enemy");
    case Table::Spawns: return _("spawn");
    case Table::Events: return _("event");
    case Table::Shops: return _("shop");
  }
  return _("row");
}

}  // namespace

// The World the game's checks take, built from rows.
World ToWorld(const WorldRows& r) {
  World w;
  w.terrain = r.terrain;
  w.tileMap.resize(r.map.size());
  for (size_t y = 0; y < r.map.size(); ++y) {
    std::vector<Tile>& row = w.tileMap[y];
    row.resize(r.map[y].size());
    for (size_t x = 0; x < r.map[y].size(); ++x) {
      Tile& t = row[x];
      t.x = static_cast<int32_t>(x);
      t.y = static_cast<int32_t>(y);
      t.terrain = r.map[y][x];
      t.chip = NamesRow(t.terrain, r.terrain.size()) ? r.terrain[t.terrain].chip : -1;
    }
  }
  w.levels = r.levels;
  w.events = r.events;
  w.items = r.items;
  w.shops = r.shops;
  w.enemies = r.enemies;
  w.spawns = r.spawns;
  return w;
}

const char* DataFilePath(DataFile file) {
  int i = Index(file);
  return i >= 0 && i < kDataFileCount ? kPaths[i] : "";
}

size_t RowCount(const WorldRows& r, Table t) {
  switch (t) {
    case Table::Terrain: return r.terrain.size();
    case Table::Levels: return r.levels.size();
    case Table::Items: return r.items.size();
    case Table::Enemies: return r.enemies.size();
    case Table::Spawns: return r.spawns.size();
    case Table::Events: return r.events.size();
    case Table::Shops: return r.shops.size();
  }
  return 0;
}

DataFile TableFile(Table table) {
  switch (table) {
    case Table::Terrain: return DataFile::Terrain;
    case Table::Levels: return DataFile::Levels;
    case Table::Items: return DataFile::Items;
    case Table::Enemies: return DataFile::Enemies;
    case Table::Spawns: return DataFile::Spawns;
    case Table::Events: return DataFile::Events;
    case Table::Shops: return DataFile::Shops;
  }
  return DataFile::Terrain;
}

struct WorldModel::State {
  std::string folder;
  WorldRows rows;
  WorldRows saved;                                   // the rows the files on disk hold
  std::array<std::string, kDataFileCount> original;  // bytes on disk
  std::array<bool, kDataFileCount> present{};
  Parsed parsed;  // of the bytes on disk: record offsets and the readers' messages
  int32_t chips = 0, characters = 0;
  std::vector<Step> undo, redo;
  bool inStroke = false;
  std::vector<CellChange> stroke;
  uint64_t revision = 0;
  std::vector<std::string> terrainNames;  // editor-names.txt: the names now
  std::vector<std::string> savedNames;    // and as the file on disk holds them
  std::string namesText;                  // that file's bytes on disk
  // Names the numbering of the terrain, item and enemy rows: a new value for every step that
  // inserts, deletes or moves such rows, the old one back when it is undone. A copied map
  // block names rows by number, and is only pasted while the numbers it was copied with hold.
  uint64_t numbering = 0, lastNumbering = 0;
  bool renumbering = false;  // the next Apply inserts, deletes or moves such rows
  mutable uint64_t dirtyRevision = ~0ull;
  mutable bool dirty = false;

  void Changed() { ++revision; }

  // What saving writes for file f now, laid out against the file on disk.
  std::string Composed(DataFile f) const {
    return ComposedText(f, rows, OnDisk{saved, original, parsed});
  }

  // Records an edit of the files in `files` done by `edit`; no step when nothing changed.
  template <typename Edit>
  std::string Apply(const std::string& label, uint32_t files, Edit edit) {
    Step step;
    step.label = label;
    step.files = files;
    step.renumbers = renumbering;
    renumbering = false;
    for (int i = 0; i < kDataFileCount; ++i) {
      if (files & (1u << i)) CopyFile(static_cast<DataFile>(i), step.before, rows);
    }
    std::string refusal = edit(rows);
    if (refusal.empty()) refusal = KeepsUnread(files, step.before);
    bool same = true;
    for (int i = 0; i < kDataFileCount; ++i) {
      if (!(files & (1u << i))) continue;
      DataFile f = static_cast<DataFile>(i);
      if (!refusal.empty()) CopyFile(f, rows, step.before);
      if (!SameFile(f, rows, step.before)) same = false;
      CopyFile(f, step.after, rows);
    }
    if (!refusal.empty() || same) return refusal;
    if (step.renumbers) {
      step.numberingBefore = numbering;
      numbering = step.numberingAfter = ++lastNumbering;
    }
    undo.push_back(std::move(step));
    redo.clear();
    Changed();
    return "";
  }

  // A file that does not read in full is only rewritten when its rows and unread rest read
  // back the same from the text saving would write: the rest must stay unread, and no row may
  // be taken from it. Otherwise the reason to mend the rest first.
  std::string KeepsUnread(uint32_t files, const WorldRows& before) const {
    for (int i = 0; i < kDataFileCount; ++i) {
      DataFile f = static_cast<DataFile>(i);
      if (!(files & (1u << i)) || rows.unread[i].empty() || SameFile(f, rows, before)) continue;
      Parsed check;
      SplitFile(f, Composed(f), chips, characters, check);
      if (!SameFile(f, check.rows, rows)) {
        return Format(
            _("%s does not read in full: mend its unread rest (problems, raw text) first"),
            kPaths[i]);
      }
    }
    return "";
  }

  void Restore(const Step& step, bool forward) {
    const WorldRows& from = forward ? step.after : step.before;
    for (int i = 0; i < kDataFileCount; ++i) {
      if (step.files & (1u << i)) CopyFile(static_cast<DataFile>(i), rows, from);
    }
    if (forward) {
      for (const CellChange& c : step.cells) rows.map[c.y][c.x] = c.after;
    } else {
      for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it) {
        rows.map[it->y][it->x] = it->before;
      }
    }
    if (step.renumbers) numbering = forward ? step.numberingAfter : step.numberingBefore;
    Changed();
  }

  bool OnMapCell(int32_t x, int32_t y) const {
    return y >= 0 && static_cast<size_t>(y) < rows.map.size() && x >= 0 &&
           static_cast<size_t>(x) < rows.map[y].size();
  }
};

WorldModel::WorldModel() : s_(std::make_unique<State>()) {}
WorldModel::~WorldModel() = default;

bool WorldModel::Open(const std::string& dir, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(fs::path(dir) / "gamedata", ec)) {
    if (error) *error = Format(_("no gamedata folder in %s"), dir.c_str());
    return false;
  }
  auto s = std::make_unique<State>();
  s->folder = dir;
  int w = 0, h = 0;
  if (ImageHeaderSize(dir + "/img/mapchip.png", w, h)) {
    s->chips = (w / kChipSize) * (h / kChipSize);
  }
  if (ImageHeaderSize(dir + "/img/chara.bmp", w, h)) s->characters = (w / kCharacterWidth) / 3;
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    s->present[i] = ReadFileBytes((dir + "/" + kPaths[i]).c_str(), s->original[i]);
    SplitFile(f, s->original[i], s->chips, s->characters, s->parsed);
  }
  s->rows = s->parsed.rows;
  s->saved = s->rows;
  ReadFileBytes((dir + "/" + kTerrainNamesPath).c_str(), s->namesText);
  s->terrainNames = s->savedNames = ParseTerrainNames(s->namesText);
  s->revision = s_->revision + 1;
  s->numbering = s->lastNumbering = s_->lastNumbering + 1;
  s_ = std::move(s);
  return true;
}

const std::string& WorldModel::Folder() const { return s_->folder; }
const WorldRows& WorldModel::Rows() const { return s_->rows; }
int32_t WorldModel::MapWidth() const {
  return s_->rows.map.empty() ? 0 : static_cast<int32_t>(s_->rows.map[0].size());
}
int32_t WorldModel::MapHeight() const { return static_cast<int32_t>(s_->rows.map.size()); }
int32_t WorldModel::TerrainAt(int32_t x, int32_t y) const {
  return s_->OnMapCell(x, y) ? s_->rows.map[y][x] : -1;
}
int32_t WorldModel::MapChipCount() const { return s_->chips; }
int32_t WorldModel::CharacterCount() const { return s_->characters; }

// --- Map -------------------------------------------------------------------------------

void WorldModel::BeginStroke() {
  if (s_->inStroke) EndStroke();
  s_->inStroke = true;
  s_->stroke.clear();
}

void WorldModel::StrokePaint(int32_t x, int32_t y, int32_t terrain) {
  if (!s_->OnMapCell(x, y)) return;
  int32_t& cell = s_->rows.map[y][x];
  if (cell == terrain) return;
  s_->stroke.push_back(CellChange{x, y, cell, terrain});
  cell = terrain;
  s_->Changed();
  if (!s_->inStroke) EndStroke();  // a lone paint is its own step
}

void WorldModel::EndStroke() {
  s_->inStroke = false;
  if (s_->stroke.empty()) return;
  Step step;
  step.label = _("paint");
  step.cells = std::move(s_->stroke);
  s_->stroke.clear();
  s_->undo.push_back(std::move(step));
  s_->redo.clear();
}

std::string WorldModel::PaintTiles(const std::vector<TilePaint>& tiles) {
  if (s_->inStroke) EndStroke();
  BeginStroke();
  for (const TilePaint& t : tiles) StrokePaint(t.x, t.y, t.terrain);
  EndStroke();
  return "";
}

std::string WorldModel::FloodFill(int32_t x, int32_t y, int32_t terrain) {
  if (!s_->OnMapCell(x, y)) return _("the tile is off the map");
  int32_t from = s_->rows.map[y][x];
  if (from == terrain) return "";
  std::vector<TilePaint> tiles;
  std::vector<TilePos> open{{x, y}};
  std::vector<std::vector<uint8_t>> seen(s_->rows.map.size());
  for (size_t r = 0; r < seen.size(); ++r) seen[r].assign(s_->rows.map[r].size(), 0);
  seen[y][x] = 1;
  while (!open.empty()) {
    TilePos p = open.back();
    open.pop_back();
    tiles.push_back(TilePaint{p.x, p.y, terrain});
    for (const TilePos& step : kNeighbourSteps) {
      int32_t nx = p.x + step.x, ny = p.y + step.y;
      if (!s_->OnMapCell(nx, ny) || seen[ny][nx] || s_->rows.map[ny][nx] != from) continue;
      seen[ny][nx] = 1;
      open.push_back(TilePos{nx, ny});
    }
  }
  return PaintTiles(tiles);
}

std::string WorldModel::ResizeMap(int32_t width, int32_t height, Anchor anchor,
                                  int32_t fillTerrain) {
  if (width < 1 || height < 1 || width > kMapSideLimit || height > kMapSideLimit ||
      static_cast<int64_t>(width) * height > kMapCellLimit) {
    return _("a map is 1 to 16384 tiles a side and at most 4194304 tiles in all");
  }
  if (s_->inStroke) EndStroke();
  int32_t oldW = MapWidth(), oldH = MapHeight();
  int a = static_cast<int>(anchor);
  int32_t dx = (width - oldW) * (a % 3) / 2;
  int32_t dy = (height - oldH) * (a / 3) / 2;
  uint32_t files = Bit(DataFile::Map) | Bit(DataFile::NewGame) | Bit(DataFile::Events) |
                   Bit(DataFile::Shops) | Bit(DataFile::Spawns);
  return s_->Apply(_("resize the map"), files, [&](WorldRows& r) {
    std::vector<std::vector<int32_t>> map(height, std::vector<int32_t>(width, fillTerrain));
    for (int32_t y = 0; y < oldH; ++y) {
      for (int32_t x = 0; x < static_cast<int32_t>(r.map[y].size()); ++x) {
        int32_t nx = x + dx, ny = y + dy;
        if (nx >= 0 && nx < width && ny >= 0 && ny < height) map[ny][nx] = r.map[y][x];
      }
    }
    r.map = std::move(map);
    auto move = [&](int32_t& x, int32_t& y) {
      if (x == -1 || y == -1) return;
      x += dx;
      y += dy;
    };
    r.newGame.x += dx;
    r.newGame.y += dy;
    for (TilePos& t : r.newGame.revealed) {
      t.x += dx;
      t.y += dy;
    }
    for (EventDef& e : r.events) {
      move(e.x, e.y);
      for (EventObject& o : e.objects) {
        if (o.type == PlaceEnemy) move(o.x, o.y);
      }
    }
    for (ShopDef& s : r.shops) move(s.x, s.y);
    for (EnemySpawn& s : r.spawns) {
      s.x += dx;
      s.y += dy;
    }
    return std::string();
  });
}

// --- What stands on the map ------------------------------------------------------------

namespace {

// The files a block edit touches: the map and everything that stands on it.
uint32_t StandingFiles() {
  return Bit(DataFile::Map) | Bit(DataFile::Events) | Bit(DataFile::Shops) | Bit(DataFile::Spawns) |
         Bit(DataFile::NewGame);
}

const char* PlaceName(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::Spawn: return _("place a spawn");
    case PlaceKind::Event: return _("place an event");
    case PlaceKind::Shop: return _("place a shop");
  }
  return _("place");
}

}  // namespace

std::string WorldModel::PlaceOnTile(PlaceKind kind, TilePos tile, int32_t enemy,
                                    int32_t markTerrain) {
  if (s_->inStroke) EndStroke();
  return s_->Apply(PlaceName(kind), StandingFiles(),
                   [&](WorldRows& r) { return ::PlaceOnTile(r, kind, tile, enemy, markTerrain); });
}

MapClip WorldModel::CopyRegion(const MapRect& rect) const {
  MapClip clip = CopyMapRegion(s_->rows, rect);
  clip.numbering = s_->numbering;
  return clip;
}

std::string WorldModel::CutRegion(const MapRect& rect, int32_t fillTerrain, MapClip* clip) {
  if (s_->inStroke) EndStroke();
  MapClip copied = CopyRegion(rect);
  std::string why = s_->Apply(_("cut a block"), StandingFiles(),
                              [&](WorldRows& r) { return CutMapRegion(r, rect, fillTerrain); });
  if (why.empty() && clip) *clip = std::move(copied);
  return why;
}

std::string WorldModel::PasteClip(const MapClip& clip, TilePos at) {
  if (clip.numbering != s_->numbering) {
    return _(
        "terrain, item or enemy rows were added, deleted or moved since the block was "
        "copied: copy it again");
  }
  if (s_->inStroke) EndStroke();
  return s_->Apply(_("paste a block"), StandingFiles(),
                   [&](WorldRows& r) { return PasteMapClip(r, clip, at); });
}

std::string WorldModel::MoveRegion(const MapRect& rect, TilePos to, int32_t fillTerrain) {
  if (s_->inStroke) EndStroke();
  return s_->Apply(_("move a block"), StandingFiles(),
                   [&](WorldRows& r) { return MoveMapRegion(r, rect, to, fillTerrain); });
}

// --- Rows ------------------------------------------------------------------------------

namespace {

std::string CheckEnemy(const EnemyDef& e, int32_t characters) {
  if (!NameFitsTable(e.name)) return _("a name is 1 to 255 bytes without spaces");
  if (e.character < 0 || e.character >= characters) {
    return Format(_("character %d is not on the character sheet (%d characters)"), e.character,
                  characters);
  }
  return "";
}

std::string CheckEvent(const EventDef& e) {
  if (!MessageFitsEvents(e.message)) return _("a message may not hold '<', '>', spaces or tabs");
  if (e.onFlag < -1) return _("onflag is a flag number or -1 for none");
  return "";
}

}  // namespace

#define VELK_SET_ROW(Method, Type, member, tableFile, label, check)                           \
  std::string WorldModel::Method(int32_t row, const Type& value) {                            \
    if (!NamesRow(row, s_->rows.member.size())) return _("no such row");                      \
    std::string why = check;                                                                  \
    if (!why.empty()) return why;                                                             \
    if (s_->inStroke) EndStroke();                                                            \
    return s_->Apply(Format(_("edit %s %d"), label, row), Bit(tableFile), [&](WorldRows& r) { \
      r.member[row] = value;                                                                  \
      return std::string();                                                                   \
    });                                                                                       \
  }

// The chip of a terrain row is its row number and an enemy's frames come from its character:
// neither is the file's, so the values given for them are not kept.
std::string WorldModel::SetTerrain(int32_t row, const TerrainDef& value) {
  if (!NamesRow(row, s_->rows.terrain.size())) return _("no such row");
  TerrainDef kept = value;
  kept.chip = s_->rows.terrain[row].chip;
  return SetTerrainRow(row, kept);
}
std::string WorldModel::SetEnemy(int32_t row, const EnemyDef& value) {
  EnemyDef kept = value;
  kept.frames.clear();
  return SetEnemyRow(row, kept);
}
VELK_SET_ROW(SetTerrainRow, TerrainDef, terrain, DataFile::Terrain, _("terrain"), std::string())
VELK_SET_ROW(SetLevel, LevelRow, levels, DataFile::Levels, _("level"), std::string())
VELK_SET_ROW(SetItem, ItemDef, items, DataFile::Items, _("item"),
             NameFitsTable(value.name) ? "" : _("a name is 1 to 255 bytes without spaces"))
VELK_SET_ROW(SetEnemyRow, EnemyDef, enemies, DataFile::Enemies, _("enemy"),
             CheckEnemy(value, s_->characters))
VELK_SET_ROW(SetSpawn, EnemySpawn, spawns, DataFile::Spawns, _("spawn"), std::string())
VELK_SET_ROW(SetEvent, EventDef, events, DataFile::Events, _("event"), CheckEvent(value))
VELK_SET_ROW(SetShop, ShopDef, shops, DataFile::Shops, _("shop"), std::string())
#undef VELK_SET_ROW

std::string WorldModel::SetNewGame(const NewGameSettings& value) {
  if (s_->inStroke) EndStroke();
  return s_->Apply(_("edit the new-game settings"), Bit(DataFile::NewGame), [&](WorldRows& r) {
    r.newGame = value;
    return std::string();
  });
}

namespace {

// Calls `visit` with every reference to a row of `table` found in the other files.
void ForEachReference(WorldRows& r, Table table,
                      const std::function<void(int32_t&, const std::string&)>& visit) {
  switch (table) {
    case Table::Terrain:
      for (size_t y = 0; y < r.map.size(); ++y) {
        for (size_t x = 0; x < r.map[y].size(); ++x) {
          visit(r.map[y][x], Format(_("map tile (%zu,%zu)"), x, y));
        }
      }
      break;
    case Table::Levels: visit(r.newGame.level, _("new-game level")); break;
    case Table::Items:
      for (size_t i = 0; i < r.shops.size(); ++i) {
        for (int32_t& id : r.shops[i].items) visit(id, Format(_("shop %zu"), i));
      }
      for (size_t i = 0; i < r.events.size(); ++i) {
        for (size_t k = 0; k < r.events[i].objects.size(); ++k) {
          EventObject& o = r.events[i].objects[k];
          if (o.type == GiveItem) {
            visit(o.item, Format(_("event %zu object %zu"), i, k));
          }
        }
      }
      break;
    case Table::Enemies:
      for (size_t i = 0; i < r.spawns.size(); ++i) {
        visit(r.spawns[i].kind, Format(_("spawn %zu"), i));
      }
      for (size_t i = 0; i < r.events.size(); ++i) {
        for (size_t k = 0; k < r.events[i].objects.size(); ++k) {
          EventObject& o = r.events[i].objects[k];
          if (o.type == PlaceEnemy) {
            visit(o.item, Format(_("event %zu object %zu"), i, k));
          }
        }
      }
      break;
    case Table::Spawns:
    case Table::Events:
    case Table::Shops: break;
  }
}

// The files that hold references to `table`'s rows.
uint32_t ReferringFiles(Table table) {
  switch (table) {
    case Table::Terrain: return Bit(DataFile::Map);
    case Table::Levels: return Bit(DataFile::NewGame);
    case Table::Items: return Bit(DataFile::Shops) | Bit(DataFile::Events);
    case Table::Enemies: return Bit(DataFile::Spawns) | Bit(DataFile::Events);
    default: return 0;
  }
}

// Maps every reference that names a row (of `rows` rows) through `f`.
void RemapReferences(WorldRows& r, Table table, size_t rows,
                     const std::function<int32_t(int32_t)>& f) {
  ForEachReference(r, table, [&](int32_t& id, const std::string&) {
    if (NamesRow(id, rows)) id = f(id);
  });
}

// Calls `op` with the table's vector.
template <typename Op>
void WithTable(WorldRows& r, Table t, Op op) {
  switch (t) {
    case Table::Terrain: op(r.terrain); break;
    case Table::Levels: op(r.levels); break;
    case Table::Items: op(r.items); break;
    case Table::Enemies: op(r.enemies); break;
    case Table::Spawns: op(r.spawns); break;
    case Table::Events: op(r.events); break;
    case Table::Shops: op(r.shops); break;
  }
}

// A new row that the writers can write: names need a byte, enemies a character.
template <typename T>
T NewRow() {
  return T{};
}
template <>
ItemDef NewRow<ItemDef>() {
  ItemDef item;
  item.name = "?";
  return item;
}
// A new enemy can be met and fought as it is: it has hit points and a level (its character,
// one no other enemy wears, is chosen by InsertRow, which knows the sheet).
template <>
EnemyDef NewRow<EnemyDef>() {
  EnemyDef enemy;
  enemy.name = "?";
  enemy.hp = 10;
  enemy.level = 1;
  return enemy;
}

// The first character of the sheet past the hero's (0) that no enemy wears; else character 1,
// else 0 (a sheet of the hero alone: the problems then say so).
int32_t FreeCharacter(const std::vector<EnemyDef>& enemies, int32_t characters) {
  for (int32_t c = 1; c < characters; ++c) {
    bool used = std::any_of(enemies.begin(), enemies.end(),
                            [&](const EnemyDef& e) { return e.character == c; });
    if (!used) return c;
  }
  return characters > 1 ? 1 : 0;
}

// Rows a copied map block names by number: terrain (its tiles), items (shops' wares, events'
// gifts) and enemies (spawns, events' enemies).
bool RenumbersClips(Table table) {
  return table == Table::Terrain || table == Table::Items || table == Table::Enemies;
}

}  // namespace

std::vector<std::string> WorldModel::ReferencesTo(Table table, int32_t row) const {
  std::vector<std::string> out;
  WorldRows& r = s_->rows;  // ForEachReference only reads through the visitor below
  int32_t tiles = 0;
  ForEachReference(r, table, [&](int32_t& id, const std::string& where) {
    if (id != row) return;
    if (table == Table::Terrain) {
      ++tiles;
    } else {
      out.push_back(where);
    }
  });
  if (tiles > 0) out.push_back(Format(_("map: %d tiles"), tiles));
  return out;
}

std::string WorldModel::InsertRow(Table table, int32_t at) {
  size_t rows = RowCount(s_->rows, table);
  if (at < 0 || static_cast<size_t>(at) > rows) return _("no such row");
  if (table == Table::Events && at < 2 && rows >= 2) {
    return _("events 0 and 1 are the prologue and the defeat: insert after them");
  }
  if (table == Table::Items && rows >= static_cast<size_t>(kItemLimit)) {
    return Format(_("the item table is full (%d items)"), kItemLimit);
  }
  if (table == Table::Enemies && s_->characters < 1) {
    return _("img/chara.bmp holds no character for a new enemy");
  }
  if (s_->inStroke) EndStroke();
  s_->renumbering = RenumbersClips(table);
  return s_->Apply(
      Format(_("insert %s %d"), RowName(table).c_str(), at),
      Bit(TableFile(table)) | ReferringFiles(table), [&](WorldRows& r) {
        RemapReferences(r, table, rows, [&](int32_t id) { return id >= at ? id + 1 : id; });
        if (table == Table::Enemies) {
          EnemyDef enemy = NewRow<EnemyDef>();
          enemy.character = FreeCharacter(r.enemies, s_->characters);
          r.enemies.insert(r.enemies.begin() + at, enemy);
        } else {
          WithTable(r, table, [&](auto& v) {
            using T = typename std::decay_t<decltype(v)>::value_type;
            v.insert(v.begin() + at, NewRow<T>());
          });
        }
        if (table == Table::Terrain) {
          for (size_t n = 0; n < r.terrain.size(); ++n) {
            r.terrain[n].chip =
                NamesRow(static_cast<int32_t>(n), s_->chips) ? static_cast<int>(n) : -1;
          }
        }
        return std::string();
      });
}

std::string WorldModel::DuplicateRow(Table table, int32_t row) {
  size_t rows = RowCount(s_->rows, table);
  if (!NamesRow(row, rows)) return _("no such row");
  std::string why = InsertRow(table, row + 1);
  if (!why.empty()) return why;
  // One step: the insert and the copy together.
  Step inserted = std::move(s_->undo.back());
  s_->undo.pop_back();
  WithTable(s_->rows, table, [&](auto& v) {
    v[row + 1] = v[row];
    if constexpr (std::is_same_v<std::decay_t<decltype(v[0])>, TerrainDef>) {
      v[row + 1].chip = NamesRow(row + 1, s_->chips) ? row + 1 : -1;
    }
  });
  for (int i = 0; i < kDataFileCount; ++i) {
    if (inserted.files & (1u << i)) CopyFile(static_cast<DataFile>(i), inserted.after, s_->rows);
  }
  inserted.label = Format(_("duplicate %s %d"), RowName(table).c_str(), row);
  s_->undo.push_back(std::move(inserted));
  s_->Changed();
  return "";
}

std::string WorldModel::DeleteRow(Table table, int32_t row) {
  size_t rows = RowCount(s_->rows, table);
  if (!NamesRow(row, rows)) return _("no such row");
  if (table == Table::Events && row < 2) {
    return Format(row == 0 ? _("event %d is the prologue and cannot be deleted")
                           : _("event %d is the defeat and cannot be deleted"),
                  row);
  }
  std::vector<std::string> refs = ReferencesTo(table, row);
  if (!refs.empty()) {
    std::string users;
    for (size_t i = 0; i < refs.size() && i < 5; ++i) users += (i ? _(", ") : "") + refs[i];
    if (refs.size() > 5) users += Format(_(" and %zu more"), refs.size() - 5);
    return Format(_("%s %d is still used by %s"), RowName(table).c_str(), row, users.c_str());
  }
  if (s_->inStroke) EndStroke();
  s_->renumbering = RenumbersClips(table);
  return s_->Apply(
      Format(_("delete %s %d"), RowName(table).c_str(), row),
      Bit(TableFile(table)) | ReferringFiles(table), [&](WorldRows& r) {
        RemapReferences(r, table, rows, [&](int32_t id) { return id > row ? id - 1 : id; });
        WithTable(r, table, [&](auto& v) { v.erase(v.begin() + row); });
        if (table == Table::Terrain) {
          for (size_t n = 0; n < r.terrain.size(); ++n) {
            r.terrain[n].chip =
                NamesRow(static_cast<int32_t>(n), s_->chips) ? static_cast<int>(n) : -1;
          }
        }
        return std::string();
      });
}

std::string WorldModel::MoveRow(Table table, int32_t from, int32_t to) {
  size_t rows = RowCount(s_->rows, table);
  if (!NamesRow(from, rows) || !NamesRow(to, rows)) return _("no such row");
  if (from == to) return "";
  if (table == Table::Events && (from < 2 || to < 2)) {
    return _("events 0 and 1 are the prologue and the defeat and keep their places");
  }
  if (s_->inStroke) EndStroke();
  s_->renumbering = RenumbersClips(table);
  return s_->Apply(Format(_("move %s %d"), RowName(table).c_str(), from),
                   Bit(TableFile(table)) | ReferringFiles(table), [&](WorldRows& r) {
                     RemapReferences(r, table, rows, [&](int32_t id) {
                       if (id == from) return to;
                       if (from < to && id > from && id <= to) return id - 1;
                       if (from > to && id >= to && id < from) return id + 1;
                       return id;
                     });
                     WithTable(r, table, [&](auto& v) {
                       auto moved = v[from];
                       v.erase(v.begin() + from);
                       v.insert(v.begin() + to, std::move(moved));
                     });
                     if (table == Table::Terrain) {
                       for (size_t n = 0; n < r.terrain.size(); ++n) {
                         r.terrain[n].chip = NamesRow(static_cast<int32_t>(n), s_->chips)
                                                 ? static_cast<int>(n)
                                                 : -1;
                       }
                     }
                     return std::string();
                   });
}

// --- History ---------------------------------------------------------------------------

bool WorldModel::CanUndo() const { return !s_->undo.empty() || !s_->stroke.empty(); }
bool WorldModel::CanRedo() const { return !s_->redo.empty(); }

bool WorldModel::Undo() {
  if (s_->inStroke) EndStroke();
  if (s_->undo.empty()) return false;
  Step step = std::move(s_->undo.back());
  s_->undo.pop_back();
  s_->Restore(step, false);
  s_->redo.push_back(std::move(step));
  return true;
}

bool WorldModel::Redo() {
  if (s_->inStroke) EndStroke();
  if (s_->redo.empty()) return false;
  Step step = std::move(s_->redo.back());
  s_->redo.pop_back();
  s_->Restore(step, true);
  s_->undo.push_back(std::move(step));
  return true;
}

std::string WorldModel::UndoLabel() const { return s_->undo.empty() ? "" : s_->undo.back().label; }
std::string WorldModel::RedoLabel() const { return s_->redo.empty() ? "" : s_->redo.back().label; }

bool WorldModel::Dirty() const {
  if (s_->dirtyRevision != s_->revision) {
    s_->dirty = !ChangedFiles().empty() || s_->terrainNames != s_->savedNames;
    s_->dirtyRevision = s_->revision;
  }
  return s_->dirty;
}
uint64_t WorldModel::Revision() const { return s_->revision; }

// --- Saving ----------------------------------------------------------------------------

std::vector<DataFile> WorldModel::ChangedFiles() const {
  std::vector<DataFile> out;
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    if (!SameFile(f, s_->rows, s_->saved)) out.push_back(f);
  }
  return out;
}

std::string WorldModel::FileBytes(DataFile file) const {
  int i = Index(file);
  if (i < 0 || i >= kDataFileCount) return "";
  if (SameFile(file, s_->rows, s_->saved)) return s_->original[i];
  return s_->Composed(file);
}

int32_t WorldModel::UnreadLine(DataFile file) const {
  int i = Index(file);
  if (i < 0 || i >= kDataFileCount || s_->rows.unread[i].empty()) return 0;
  std::string bytes = FileBytes(file);
  size_t head = bytes.size() - std::min(bytes.size(), s_->rows.unread[i].size());
  return 1 + static_cast<int32_t>(std::count(bytes.begin(), bytes.begin() + head, '\n'));
}

std::string WorldModel::SetUnreadText(DataFile file, const std::string& bytes) {
  int i = Index(file);
  if (i < 0 || i >= kDataFileCount) return _("no such file");
  if (s_->inStroke) EndStroke();
  return s_->Apply(Format(_("mend %s"), kPaths[i]), Bit(file), [&](WorldRows& r) {
    bool whole = WholeFileUnread(file) && !r.unread[i].empty();
    Parsed p;
    SplitFile(file, whole ? bytes : CanonicalText(file, r) + bytes, s_->chips, s_->characters, p);
    CopyFile(file, r, p.rows);
    return std::string();
  });
}

namespace {

// "gamedata/shop.wtl: Permission denied", the path relative to `folder` where it lies in it.
std::string WriteFailure(const std::string& folder, const FileWriteFailure& failure) {
  std::string path = failure.path;
  if (path.compare(0, folder.size() + 1, folder + "/") == 0) path.erase(0, folder.size() + 1);
  return Format(_("cannot write %s: %s"), path.c_str(), std::strerror(failure.error));
}

}  // namespace

bool WorldModel::Save(std::string* error) {
  if (s_->inStroke) EndStroke();
  std::vector<DataFile> changed = ChangedFiles();
  std::vector<FileWrite> writes;
  for (DataFile f : changed) {
    writes.push_back(FileWrite{s_->folder + "/" + kPaths[Index(f)], s_->Composed(f)});
  }
  // The terrain names go in the same all-or-nothing write as the data files.
  bool names = s_->terrainNames != s_->savedNames;
  if (names) {
    writes.push_back(FileWrite{s_->folder + "/" + kTerrainNamesPath,
                               TerrainNamesText(s_->namesText, s_->terrainNames)});
  }
  FileWriteFailure failure;
  if (!WriteFilesAtomically(writes, &failure)) {
    if (error) *error = WriteFailure(s_->folder, failure);
    return false;
  }
  for (size_t k = 0; k < changed.size(); ++k) {
    DataFile f = changed[k];
    int i = Index(f);
    s_->original[i] = std::move(writes[k].bytes);
    s_->present[i] = true;
    CopyFile(f, s_->saved, s_->rows);
    // Offsets and messages now describe the text written.
    SplitFile(f, s_->original[i], s_->chips, s_->characters, s_->parsed);
  }
  if (names) {
    s_->namesText = std::move(writes.back().bytes);
    s_->savedNames = s_->terrainNames;
  }
  s_->Changed();
  return true;
}

const std::vector<std::string>& WorldModel::TerrainNames() const { return s_->terrainNames; }

std::string WorldModel::TerrainName(int32_t row) const {
  return NamesRow(row, s_->terrainNames.size()) ? s_->terrainNames[row] : std::string();
}

// A name is one line of the names file: line breaks become spaces, the ends are trimmed.
void WorldModel::SetTerrainName(int32_t row, const std::string& name) {
  if (row < 0 || row >= static_cast<int32_t>(s_->rows.terrain.size())) return;
  std::string line = name;
  for (char& c : line) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  size_t start = line.find_first_not_of(' '), end = line.find_last_not_of(' ');
  line = start == std::string::npos ? "" : line.substr(start, end - start + 1);
  std::vector<std::string>& names = s_->terrainNames;
  if (names.size() <= static_cast<size_t>(row)) names.resize(static_cast<size_t>(row) + 1);
  names[row] = line;
  while (!names.empty() && names.back().empty()) names.pop_back();
  s_->Changed();
}

bool WorldModel::SaveCopyTo(const std::string& dir, std::string* error) const {
  std::error_code ec;
  fs::create_directories(fs::path(dir) / "gamedata", ec);
  if (ec) {
    if (error) *error = Format(_("cannot make %s/gamedata: %s"), dir.c_str(), ec.message().c_str());
    return false;
  }
  std::vector<FileWrite> writes;
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    bool changed = !SameFile(f, s_->rows, s_->saved);
    if (!changed && !s_->present[i]) continue;
    writes.push_back(FileWrite{dir + "/" + kPaths[i], FileBytes(f)});
  }
  FileWriteFailure failure;
  if (!WriteFilesAtomically(writes, &failure)) {
    if (error) *error = WriteFailure(dir, failure);
    return false;
  }
  // The world's key bindings go along: without them the game opens on its missing-config box.
  fs::path config = fs::path(s_->folder) / "config.txt";
  if (fs::is_regular_file(config, ec) &&
      !fs::equivalent(config, fs::path(dir) / "config.txt", ec)) {
    fs::copy_file(config, fs::path(dir) / "config.txt", fs::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error) *error = Format(_("cannot copy config.txt to %s: %s"), dir.c_str(), ec.message().c_str());
      return false;
    }
  }
  ec.clear();
  fs::path images = fs::path(s_->folder) / "img";
  if (fs::is_directory(images, ec) && !fs::equivalent(images, fs::path(dir) / "img", ec)) {
    fs::copy(images, fs::path(dir) / "img",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error) *error = Format(_("cannot copy the images to %s/img: %s"), dir.c_str(), ec.message().c_str());
      return false;
    }
  }
  return true;
}

bool WorldModel::SaveAs(const std::string& dir, std::string* error) {
  if (s_->inStroke) EndStroke();
  if (!SaveCopyTo(dir, error)) return false;
  s_->folder = dir;
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    bool changed = !SameFile(f, s_->rows, s_->saved);
    if (!changed && !s_->present[i]) continue;
    s_->original[i] = FileBytes(f);
    s_->present[i] = true;
    CopyFile(f, s_->saved, s_->rows);
    SplitFile(f, s_->original[i], s_->chips, s_->characters, s_->parsed);
  }
  s_->Changed();
  return true;
}

// --- Checking --------------------------------------------------------------------------

namespace {

// Line numbers of one file's text, found by binary search over its line breaks.
class LineIndex {
 public:
  explicit LineIndex(std::string text) : text_(std::move(text)) {
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\n') breaks_.push_back(i);
    }
  }
  int32_t LineAt(size_t offset) const {
    return 1 + static_cast<int32_t>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) -
                                    breaks_.begin());
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<size_t> breaks_;
};

}  // namespace

struct ProblemFinder {
  const WorldModel::State& s;
  std::vector<Problem> out;
  std::map<int, std::unique_ptr<LineIndex>> lines;
  std::map<int, std::vector<size_t>> starts;  // record offsets per file, as it stands now
  std::map<int, std::vector<std::vector<size_t>>> parts;  // their objects' or items' offsets
  std::vector<size_t> mapNumbers;             // offsets of the map's numbers, header included
  bool mapNumbersMade = false;

  bool Unchanged(DataFile f) const { return SameFile(f, s.rows, s.saved); }

  const LineIndex& Lines(DataFile f) {
    auto& slot = lines[Index(f)];
    if (!slot) {
      std::string bytes = Unchanged(f) ? s.original[Index(f)] : s.Composed(f);
      slot = std::make_unique<LineIndex>(TextMode(bytes));
    }
    return *slot;
  }

  const std::vector<size_t>& Starts(DataFile f) {
    auto it = starts.find(Index(f));
    if (it != starts.end()) return it->second;
    if (Unchanged(f)) {
      parts[Index(f)] = s.parsed.parts[Index(f)];
      return starts[Index(f)] = s.parsed.starts[Index(f)];
    }
    Parsed p;
    ParseFile(f, Lines(f).text(), s.chips, s.characters, p);
    parts[Index(f)] = std::move(p.parts[Index(f)]);
    return starts[Index(f)] = p.starts[Index(f)];
  }

  // The line of a record, or of one of its objects or items when `part` names one.
  int32_t RowLine(DataFile f, int32_t row, int32_t part = -1) {
    const std::vector<size_t>& st = Starts(f);
    if (!NamesRow(row, st.size())) return 0;
    const std::vector<std::vector<size_t>>& pt = parts[Index(f)];
    if (part >= 0 && NamesRow(row, pt.size()) && NamesRow(part, pt[row].size())) {
      return Lines(f).LineAt(pt[row][part]);
    }
    return Lines(f).LineAt(st[row]);
  }

  int32_t TileLine(int32_t x, int32_t y) {
    if (!mapNumbersMade) {
      mapNumbersMade = true;
      const std::string& text = Lines(DataFile::Map).text();
      for (size_t i = 0; i < text.size();) {
        while (i < text.size() && IsSpaceByte(text[i])) ++i;
        if (i >= text.size()) break;
        mapNumbers.push_back(i);
        while (i < text.size() && !IsSpaceByte(text[i])) ++i;
      }
    }
    int64_t width = s.rows.map.empty() ? 0 : static_cast<int64_t>(s.rows.map[0].size());
    int64_t index = 2 + static_cast<int64_t>(y) * width + x;
    if (x < 0 || y < 0 || index >= static_cast<int64_t>(mapNumbers.size())) return 0;
    return Lines(DataFile::Map).LineAt(mapNumbers[static_cast<size_t>(index)]);
  }

  void Add(DataFile f, int32_t line, const std::string& message) {
    Problem p;
    p.file = kPaths[Index(f)];
    p.line = line;
    p.message = message;
    out.push_back(std::move(p));
  }
  void AddRow(Table t, int32_t row, const std::string& message, int32_t x = -1, int32_t y = -1,
              int32_t part = -1) {
    Problem p;
    DataFile f = TableFile(t);
    p.file = kPaths[Index(f)];
    p.line = RowLine(f, row, part);
    p.message = message;
    p.jump = JumpKind::Row;
    p.table = static_cast<int32_t>(t);
    p.row = row;
    p.x = x;
    p.y = y;
    out.push_back(std::move(p));
  }
  void AddTile(int32_t x, int32_t y, const std::string& message) {
    Problem p;
    p.file = kWorldMapPath;
    p.line = TileLine(x, y);
    p.message = message;
    p.jump = JumpKind::Tile;
    p.x = x;
    p.y = y;
    out.push_back(std::move(p));
  }
};

namespace {

std::optional<Table> TableOfPath(const char* path) {
  std::string p = path ? path : "";
  if (p == kTerrainPath) return Table::Terrain;
  if (p == kLevelsPath) return Table::Levels;
  if (p == kItemsPath) return Table::Items;
  if (p == kEnemiesPath) return Table::Enemies;
  if (p == kSpawnsPath) return Table::Spawns;
  if (p == kEventsPath) return Table::Events;
  if (p == kShopsPath) return Table::Shops;
  return std::nullopt;
}

// The first byte of `text` that is not part of a Shift-JIS character, or -1 when every byte is:
// ASCII, half-width kana (0xA1-0xDF), or a lead byte (0x81-0x9F, 0xE0-0xFC) with its trail
// byte (0x40-0x7E, 0x80-0xFC).
int32_t NotShiftJis(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    unsigned char t = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (lead && ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) {
      ++i;
      continue;
    }
    return c;
  }
  return -1;
}

std::string Hex(int32_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte & 0xFF));
  return text;
}

// A line of the map file whose count of numbers differs from the width its first line gives.
struct MisfitRow {
  int32_t line = 0;   // 1-based, in the file
  int32_t row = 0;    // the map row the line was meant to be (blank lines not counted)
  int32_t count = 0;  // numbers on it
  int32_t width = 0;
};

// The first such line after a first line of just "W H": the game reads the numbers in one
// run whatever the lines, so a short or long line moves every tile after it (and a short one
// near the end leaves the map unread).
std::optional<MisfitRow> FindMisfitRow(std::string_view text) {
  std::optional<int32_t> width;
  int32_t row = 0, lineNumber = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    int64_t count = 0;
    size_t first = 0;  // where the line's first number starts
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && IsSpaceByte(line[i])) ++i;
      size_t start = i;
      while (i < line.size() && !IsSpaceByte(line[i])) ++i;
      if (i == start) continue;
      if (count++ == 0) first = start;
    }
    if (count == 0) continue;
    if (!width) {
      TextCursor cursor{line.substr(first)};
      int32_t w = 0;
      if (count != 2 || !ScanInt(cursor, w) || w <= 0) return std::nullopt;
      width = w;
      continue;
    }
    if (count != *width) {
      return MisfitRow{lineNumber, row, static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)),
                       *width};
    }
    ++row;
  }
  return std::nullopt;
}

std::string At(int32_t x, int32_t y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace

std::vector<Problem> WorldModel::FindProblems() const {
  const State& s = *s_;
  ProblemFinder find{s, {}, {}, {}, {}, {}, false};

  // The files and images themselves.
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    if (!s.present[i] && find.Unchanged(f)) find.Add(f, 0, _("the file is missing"));
  }
  {
    Problem p;
    int w = 0, h = 0;
    if (!ImageHeaderSize(s.folder + "/img/mapchip.png", w, h)) {
      p.file = "img/mapchip.png";
      p.message = _("the map-chip image is missing or not a PNG/BMP");
      find.out.push_back(p);
    }
    if (!ImageHeaderSize(s.folder + "/img/chara.bmp", w, h)) {
      p.file = "img/chara.bmp";
      p.message = _("the character image is missing or not a PNG/BMP");
      find.out.push_back(p);
    }
  }

  // What the readers leave unread, in the files as saving would write them: the line where
  // the reader stops and its reason. Saving keeps the unread rest as it is.
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    if (s.rows.unread[i].empty()) continue;
    Parsed p;
    const LineIndex& lines = find.Lines(f);
    ParseFile(f, lines.text(), s.chips, s.characters, p);
    std::string why = Utf8(p.problem[i]);
    std::replace(why.begin(), why.end(), '\n', ' ');
    std::string msg;
    switch (f) {
      case DataFile::Map:
        msg = why.empty() ? std::string(_("the map does not read"))
                          : Format(_("the map does not read: %s"), why.c_str());
        break;
      case DataFile::NewGame: msg = _("the new-game settings do not read"); break;
      case DataFile::Events:
      case DataFile::Shops:
        msg = !p.malformed[i]
                  ? std::string(_("this record is never closed: the game ignores it"))
                  : Format(_("%s: the game reads no further"),
                           Utf8(f == DataFile::Events ? kEventsMalformed : kShopsMalformed).c_str());
        break;
      default:
        msg = !why.empty()
                  ? Format(_("%s; the game reads no further"), why.c_str())
                  : std::string(
                        _("this record does not read: the game ignores it and the rest of the file"));
        break;
    }
    Problem problem;
    problem.file = kPaths[i];
    problem.line = lines.LineAt(p.end[i]);
    problem.message = msg;
    problem.unreadFile = i;
    // A map that does not read for want of numbers: the line that came up short says where.
    if (f == DataFile::Map && why.empty()) {
      if (std::optional<MisfitRow> misfit = FindMisfitRow(lines.text())) {
        problem.line = misfit->line;
        problem.message = Format(_("the map does not read: row %d holds %d numbers, not the %d "
                                   "of the first line"),
                                 misfit->row, misfit->count, misfit->width);
      }
    }
    find.out.push_back(std::move(problem));
  }
  // A map that reads all the same: its tiles are not where its lines show them. A map as the
  // editor writes it has none, so only the file as read is looked at.
  if (s.rows.unread[Index(DataFile::Map)].empty() && find.Unchanged(DataFile::Map) &&
      !s.rows.map.empty()) {
    if (std::optional<MisfitRow> misfit = FindMisfitRow(find.Lines(DataFile::Map).text())) {
      find.Add(DataFile::Map, misfit->line,
               Format(_("map row %d holds %d numbers, not the %d of the first line: the game "
                        "reads the numbers in one run, so every tile after it moves"),
                      misfit->row, misfit->count, misfit->width));
    }
  }
  if (s.rows.map.empty() && s.rows.unread[Index(DataFile::Map)].empty() &&
      (s.present[Index(DataFile::Map)] || !find.Unchanged(DataFile::Map))) {
    find.Add(DataFile::Map, 1, _("the map has no rows: the game does not start"));
  }

  // Texts the game draws as Shift-JIS: a byte outside it shows as nothing the author meant.
  auto sjis = [&](Table t, size_t row, const std::string& what, const std::string& text) {
    int32_t bad = NotShiftJis(text);
    if (bad >= 0) {
      find.AddRow(t, static_cast<int32_t>(row),
                  Format(_("%s %d: the %s holds %s, a byte that is not Shift-JIS"),
                         RowName(t).c_str(), static_cast<int>(row), what.c_str(), Hex(bad).c_str()));
    }
  };
  for (size_t i = 0; i < s.rows.items.size(); ++i) sjis(Table::Items, i, _("name"), s.rows.items[i].name);
  for (size_t i = 0; i < s.rows.enemies.size(); ++i) {
    sjis(Table::Enemies, i, _("name"), s.rows.enemies[i].name);
  }
  for (size_t i = 0; i < s.rows.events.size(); ++i) {
    sjis(Table::Events, i, _("message"), s.rows.events[i].message);
  }
  // Tables a world needs rows of (an empty level table the game's check reports itself).
  for (DataFile f : {DataFile::Terrain, DataFile::Items, DataFile::Enemies}) {
    int i = Index(f);
    if (!s.present[i] && find.Unchanged(f)) continue;  // reported as missing
    bool empty = (f == DataFile::Terrain && s.rows.terrain.empty()) ||
                 (f == DataFile::Items && s.rows.items.empty()) ||
                 (f == DataFile::Enemies && s.rows.enemies.empty());
    if (empty && s.rows.unread[i].empty()) find.Add(f, 0, _("the table has no rows"));
  }

  // The game's own world check. Without a map no position can be judged: the map's own
  // problem says so once.
  World world = ToWorld(s.rows);
  bool noMap = world.tileMap.empty();
  for (const WorldFinding& w : FindWorldProblems(world, s.chips, s.characters)) {
    if (noMap && w.text.find(kOffMap) != std::string::npos) continue;
    std::string msg = Utf8(w.text);
    std::optional<Table> table = TableOfPath(w.file);
    if (table && w.row >= 0) {
      find.AddRow(*table, w.row, msg, w.x, w.y, w.part);
    } else if (w.file != nullptr && std::string(w.file) == kWorldMapPath && w.x >= 0) {
      find.AddTile(w.x, w.y, msg);
    } else {
      Problem p;
      p.file = w.file ? w.file : "";
      if (table) p.line = 0;
      p.message = msg;
      find.out.push_back(std::move(p));
    }
  }

  // Events and shops on ground the world leaves plain elsewhere: the game finds them, but a
  // player of this world looks for marked tiles. A warning, not a fault.
  UnmarkedPlaces unmarked = FindUnmarkedPlaces(world);
  for (size_t i : unmarked.events) {
    const EventDef& e = world.events[i];
    find.AddRow(Table::Events, static_cast<int32_t>(i),
                Format(_("warning: event %zu at %s stands on unmarked ground (terrain %d), "
                         "where this world's events and shops stand on chips of their own"),
                       i, At(e.x, e.y).c_str(), world.tileMap[e.y][e.x].terrain),
                e.x, e.y);
    find.out.back().warning = true;
  }
  for (size_t i : unmarked.shops) {
    const ShopDef& shop = world.shops[i];
    find.AddRow(Table::Shops, static_cast<int32_t>(i),
                Format(_("warning: shop %zu at %s stands on unmarked ground (terrain %d), "
                         "where this world's events and shops stand on chips of their own"),
                       i, At(shop.x, shop.y).c_str(), world.tileMap[shop.y][shop.x].terrain),
                shop.x, shop.y);
    find.out.back().warning = true;
  }

  // Enemies the game reads but an author would not mean: no hit points, no level, or the
  // hero's own sprite (character 0).
  for (size_t i = 0; i < s.rows.enemies.size(); ++i) {
    const EnemyDef& e = s.rows.enemies[i];
    int32_t row = static_cast<int32_t>(i);
    if (e.hp <= 0) {
      find.AddRow(Table::Enemies, row, Format(_("enemy %zu has no hit points (HP 0 or less)"), i));
    }
    if (e.level < 1)
      find.AddRow(Table::Enemies, row, Format(_("enemy %zu has level 0 or less"), i));
    if (e.character == 0) {
      find.AddRow(Table::Enemies, row, Format(_("enemy %zu wears the hero's sprite"), i));
    }
  }

  // The new-game settings, as start-up reads them.
  std::string init = TextMode(FileBytes(DataFile::NewGame));
  std::vector<std::string> skipped;
  std::string refusal = CheckNewGameSettings(init, world, &skipped);
  if (!refusal.empty() && !(noMap && refusal.find(kHeroOffMap) != std::string::npos)) {
    find.Add(DataFile::NewGame, 1, Utf8(refusal));
  }
  for (const std::string& line : skipped) find.Add(DataFile::NewGame, 0, Utf8(line));
  if (!refusal.empty() || world.tileMap.empty()) return std::move(find.out);

  // Reachability from the start, enemies and the story.
  TilePos start{s.rows.newGame.x, s.rows.newGame.y};
  if (TerrainCost(world.tileMap, world.terrain, start.x, start.y, kHeroCostColumn) >= kClosedCost) {
    find.Add(DataFile::NewGame, 1,
             Format(_("the hero starts on closed ground %s"), At(start.x, start.y).c_str()));
  }
  TileGrid reach = HeroReach(world, start);
  auto reached = [&](int32_t x, int32_t y) {
    return y >= 0 && static_cast<size_t>(y) < reach.size() && x >= 0 &&
           static_cast<size_t>(x) < reach[y].size() && reach[y][x] != 0;
  };
  for (size_t i = 0; i < world.events.size(); ++i) {
    const EventDef& e = world.events[i];
    if (e.x == -1 || e.y == -1 || !OnMap(world.tileMap, e.x, e.y)) continue;
    if (!reached(e.x, e.y)) {
      find.AddRow(
          Table::Events, static_cast<int32_t>(i),
          Format(_("event %zu at %s cannot be reached from the start"), i, At(e.x, e.y).c_str()),
          e.x, e.y);
    }
  }
  for (size_t i = 0; i < world.shops.size(); ++i) {
    const ShopDef& shop = world.shops[i];
    if (!OnMap(world.tileMap, shop.x, shop.y)) continue;
    if (!reached(shop.x, shop.y)) {
      find.AddRow(Table::Shops, static_cast<int32_t>(i),
                  Format(_("shop %zu at %s cannot be reached from the start"), i,
                         At(shop.x, shop.y).c_str()),
                  shop.x, shop.y);
    }
  }
  MeetingCheck meeting(world, reach);
  for (size_t i = 0; i < world.spawns.size(); ++i) {
    const EnemySpawn& sp = world.spawns[i];
    if (!NamesRow(sp.kind, world.enemies.size()) || !OnMap(world.tileMap, sp.x, sp.y)) continue;
    if (!meeting.CanMeetHero(TilePos{sp.x, sp.y}, sp.kind)) {
      find.AddRow(Table::Spawns, static_cast<int32_t>(i),
                  Format(_("spawn %zu (enemy %d) at %s can never meet the hero"), i, sp.kind,
                         At(sp.x, sp.y).c_str()),
                  sp.x, sp.y);
    }
  }
  for (size_t i = 0; i < world.events.size(); ++i) {
    const std::vector<EventObject>& objects = world.events[i].objects;
    for (size_t k = 0; k < objects.size(); ++k) {
      const EventObject& o = objects[k];
      if (o.type != PlaceEnemy || !NamesRow(o.item, world.enemies.size()) ||
          !OnMap(world.tileMap, o.x, o.y)) {
        continue;
      }
      if (!meeting.CanMeetHero(TilePos{o.x, o.y}, o.item)) {
        find.AddRow(Table::Events, static_cast<int32_t>(i),
                    Format(_("event %zu places enemy %d at %s where it can never meet the hero"), i,
                           o.item, At(o.x, o.y).c_str()),
                    o.x, o.y, static_cast<int32_t>(k));
      }
    }
  }

  StoryRun run = PlayStory(world, reach);
  StoryGraph graph = BuildStoryGraph(world, reach, run);
  // Where the story has more flag states than were followed, an event that did not fire in
  // those may still fire: such events are named once and not judged.
  std::string unjudged;
  bool endingUnjudged = false;
  for (const StoryNode& node : graph.nodes) {
    if (node.judged || node.canFire) continue;
    unjudged += (unjudged.empty() ? "" : _(", ")) + std::to_string(node.event);
    endingUnjudged = endingUnjudged || node.endsGame;
  }
  if (!unjudged.empty()) {
    find.Add(DataFile::Events, 0,
             Format(_("the story has too many flag states to follow them all (more than %zu in "
                      "one part): whether events %s can fire is not judged"),
                    kStoryStateLimit, unjudged.c_str()));
  }
  for (const StoryNode& node : graph.nodes) {
    if (node.event < 2 || node.canFire || !node.judged) continue;
    const EventDef& e = world.events[node.event];
    std::string why = !node.onTile      ? _("it has no tile")
                      : !node.reachable ? _("its tile cannot be reached")
                      : node.shadowedBy >= 0
                          ? Format(_("event %d on the same tile comes first"), node.shadowedBy)
                          : _("its flags are never set (or a notflag always is)");
    find.AddRow(Table::Events, node.event,
                Format(_("event %d can never fire: %s"), node.event, why.c_str()), e.x, e.y);
  }
  for (int32_t flag : graph.flagsNobodySets) {
    for (size_t i = 0; i < world.events.size(); ++i) {
      const auto& needs = world.events[i].flags;
      if (std::find(needs.begin(), needs.end(), flag) == needs.end()) continue;
      find.AddRow(Table::Events, static_cast<int32_t>(i),
                  Format(_("flag %d is needed by event %zu but no event sets it"), flag, i),
                  world.events[i].x, world.events[i].y);
    }
  }
  if (!run.ended && !endingUnjudged) {
    find.Add(DataFile::Events, 0, _("no event that ends the game can ever fire"));
  }
  // Story places that fall silent at some step: the game is right, the player is lost.
  for (const SilentPlace& p : FindSilentStoryPlaces(world, run)) {
    std::string when = p.after < 0 ? std::string(_("before any event of the story has fired"))
                                   : Format(_("once event %d has fired"), p.after);
    find.AddRow(Table::Events, p.event,
                Format(_("warning: nothing answers at %s %s (event %d's place): a player who "
                         "asks there finds nothing and may never come back"),
                       At(p.tile.x, p.tile.y).c_str(), when.c_str(), p.event),
                p.tile.x, p.tile.y);
    find.out.back().warning = true;
  }
  return std::move(find.out);
}

StoryGraph WorldModel::Story() const {
  World world = ToWorld(s_->rows);
  TileGrid reach = HeroReach(world, TilePos{s_->rows.newGame.x, s_->rows.newGame.y});
  StoryRun run = PlayStory(world, reach);
  return BuildStoryGraph(world, reach, run);
}

std::unique_ptr<WorldModel> WorldModel::Snapshot() const {
  // The history and the rows as first read are set aside while the rest is copied: nothing
  // reads them after opening, and on a large map each is as big as the map. So are the map as
  // saved and its bytes on disk once the map has been edited: the checks then only need to
  // know that it differs.
  State& live = *s_;
  int map = Index(DataFile::Map);
  bool mapEdited = !SameFile(DataFile::Map, live.rows, live.saved);
  struct SetAside {
    State& state;
    bool map;
    std::vector<Step> undo, redo;
    std::vector<CellChange> stroke;
    WorldRows opened;
    std::vector<std::vector<int32_t>> savedMap;
    std::string mapBytes;
    SetAside(State& s, bool withMap)
        : state(s),
          map(withMap),
          undo(std::move(s.undo)),
          redo(std::move(s.redo)),
          stroke(std::move(s.stroke)),
          opened(std::move(s.parsed.rows)) {
      if (!map) return;
      savedMap = std::move(s.saved.map);
      mapBytes = std::move(s.original[Index(DataFile::Map)]);
    }
    ~SetAside() {
      state.undo = std::move(undo);
      state.redo = std::move(redo);
      state.stroke = std::move(stroke);
      state.parsed.rows = std::move(opened);
      if (!map) return;
      state.saved.map = std::move(savedMap);
      state.original[Index(DataFile::Map)] = std::move(mapBytes);
    }
  };
  auto copy = std::make_unique<WorldModel>();
  {
    SetAside aside(live, mapEdited);
    *copy->s_ = live;
  }
  State& c = *copy->s_;
  c.inStroke = false;
  if (mapEdited) {
    // A stand-in that differs from the edited map, as the map on disk does.
    c.saved.map.assign(c.rows.map.empty() ? 1 : 0, {});
    c.original[map].clear();
  }
  return copy;
}
