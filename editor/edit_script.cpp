// The edit script of --edit: each command read with the game's own readers and applied through
// the model, so a script can do nothing the window could not.
#include "editor/edit_script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/new_game.h"
#include "data/scan.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "editor/editor_text.h"
#include "editor/model.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The words naming the tables, in the order the model's Table enum lists them.
constexpr const char* kTableWords[] = {"terrain", "level", "item", "enemy",
                                       "spawn",   "event", "shop"};

// Maps a command's first word to the Table at the same index in kTableWords, so "spawn" (index 4)
// gives the fifth enum value. Any other word gives false and leaves *table untouched.
bool TableNamed(std::string_view word, Table* table) {
  for (size_t i = 0; i < std::size(kTableWords); ++i) {
    if (word == kTableWords[i]) {
      *table = static_cast<Table>(i);
      return true;
    }
  }
  return false;
}

// The file's name without its folder ("itemdata.wgd").
std::string FileName(Table table) {
  return std::filesystem::path(DataFilePath(TableFile(table))).filename().string();
}

// Empty text counts as blank too, so an empty remainder after a parsed record means nothing was
// left unread.
bool Blank(std::string_view text) {
  for (char c : text) {
    if (!IsSpaceByte(c)) return false;
  }
  return true;
}

// Splits at runs of IsSpaceByte bytes, so leading, trailing or repeated blanks make no empty
// fields: "  tile 3  4 " gives "tile", "3", "4". The views point into `line`, which must outlive
// them.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsSpaceByte(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !IsSpaceByte(line[end])) ++end;
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

// A whole field as a decimal integer (an optional '-', then digits) that fits in 32 bits.
bool Number(std::string_view field, int32_t* value) {
  const char* end = field.data() + field.size();
  // from_chars takes a leading '-' but no '+' or blanks. ptr == end refuses trailing text such as
  // "12x", and a value beyond 32 bits fails with an error code, as does an empty field.
  auto [ptr, ec] = std::from_chars(field.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

// Row `field` of `table`: a number, or "+" for the row after the last (the table's row count),
// so that a script adds rows without counting the ones before.
bool RowNumber(const WorldModel& model, Table table, std::string_view field, int32_t* n) {
  if (field == "+") {
    *n = static_cast<int32_t>(RowCount(model.Rows(), table));
    return true;
  }
  return Number(field, n);
}

// "" when every character of the UTF-8 `text` has a Shift-JIS form, else the reason naming
// the first that has none.
std::string WithoutSjis(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the UTF-8 sequence length: below 0x80 one byte, 110xxxxx two,
    // 1110xxxx three, 11110xxx four. A continuation byte or any other lead gives 0, which refuses
    // the line.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    bool whole = length > 0 && at + length <= text.size();
    // Each following byte must be a continuation byte (10xxxxxx), and the sequence must not run
    // past the end of the text.
    for (size_t k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(text[at + k]) & 0xC0) == 0x80;
    }
    if (!whole) return _("the line is not UTF-8");
    std::string_view character = text.substr(at, length);
    // A character passes only when converting it to Shift-JIS and back gives the same bytes.
    // Whatever Sjis makes of a character without a form fails this round trip.
    if (Utf8(Sjis(character)) != character) {
      return Format(_("'%.*s' has no Shift-JIS form"), static_cast<int>(character.size()),
                    character.data());
    }
    at += length;
  }
  return "";
}

// The one row the reader made of `text`: false when it made none or more, or left something
// unread.
template <typename Row>
bool OneRow(const std::vector<Row>& rows, const TableScan& scan, std::string_view text) {
  // scan.end is where the reader stopped. Anything but blanks after it means the text held more
  // than one record, or trailing text the reader did not take.
  return rows.size() == 1 && scan.problem.empty() && Blank(text.substr(scan.end));
}

// Row n of `table` becomes `row`; n equal to the row count appends it.
template <typename Row>
std::string PutRow(WorldModel& model, Table table, int32_t n, const Row& row,
                   std::string (WorldModel::*set)(int32_t, const Row&)) {
  size_t count = RowCount(model.Rows(), table);
  // n may run from 0 to the row count inclusive. With 3 rows, n = 3 appends and n = 4 is refused.
  if (n < 0 || static_cast<size_t>(n) > count) {
    return Format(_("%s has %zu rows: row %d is beyond its end"), FileName(table).c_str(), count,
                  n);
  }
  if (static_cast<size_t>(n) == count) {
    // An append first inserts a row, then the setter overwrites it. If the setter then refuses,
    // the inserted row stays in the model, which is why a refused script's model is not saved.
    std::string why = model.InsertRow(table, n);
    if (!why.empty()) return why;
  }
  // Calls the member setter passed in, such as &WorldModel::SetItem, so one template serves every
  // row type. The setter's "" or reason becomes the command's result.
  return (model.*set)(n, row);
}

std::string NotOneRow(Table table) {
  return Format(_("this is not exactly one record of %s"), FileName(table).c_str());
}

// A table row given on the command's line, as Shift-JIS.
std::string SetTableRow(WorldModel& model, Table table, int32_t n, std::string_view text) {
  TableScan scan;
  // Each table is read by its own game reader and stored through its matching setter. Events and
  // shops fall through to the refusal because they arrive as multi-line tag records through
  // SetTagRecord.
  switch (table) {
    case Table::Terrain: {
      auto rows = ParseTerrainTable(text, {}, &scan);
      if (!OneRow(rows, scan, text)) return NotOneRow(table);
      return PutRow(model, table, n, rows[0], &WorldModel::SetTerrain);
    }
    case Table::Levels: {
      auto rows = ParseLevelTable(text, &scan);
      if (!OneRow(rows, scan, text)) return NotOneRow(table);
      return PutRow(model, table, n, rows[0], &WorldModel::SetLevel);
    }
    case Table::Items: {
      auto rows = ParseItemTable(text, &scan);
      if (!OneRow(rows, scan, text)) return NotOneRow(table);
      return PutRow(model, table, n, rows[0], &WorldModel::SetItem);
    }
    case Table::Enemies: {
      // As the model reads the file: a character the sheet does not hold ends the table.
      std::vector<std::vector<int>> frames(
          static_cast<size_t>(std::max(model.CharacterCount(), 0)));
      auto rows = ParseEnemyTable(text, frames, &scan);
      if (!OneRow(rows, scan, text)) {
        std::string why = NotOneRow(table);
        // Only the enemy reader's problem text is added to the message. It is turned to UTF-8 with
        // its line feeds made spaces, so the message stays on the one "file:line: message" line.
        if (!scan.problem.empty()) {
          std::string problem = Utf8(scan.problem);
          for (char& c : problem) c = c == '\n' ? ' ' : c;
          why += " (" + problem + ")";
        }
        return why;
      }
      return PutRow(model, table, n, rows[0], &WorldModel::SetEnemy);
    }
    case Table::Spawns: {
      auto rows = ParseEnemySpawns(text, &scan);
      if (!OneRow(rows, scan, text)) return NotOneRow(table);
      return PutRow(model, table, n, rows[0], &WorldModel::SetSpawn);
    }
    case Table::Events:
    case Table::Shops: break;
  }
  return NotOneRow(table);
}

// A record of the tag files, as Shift-JIS: exactly one, nothing around it.
std::string SetTagRecord(WorldModel& model, Table table, int32_t n, std::string_view text) {
  bool malformed = false;
  std::vector<size_t> starts;
  size_t kept = 0;
  if (table == Table::Events) {
    // The reader reports where each record starts and, through `kept`, where reading stopped. The
    // record must stand alone, with only blanks before starts[0] and after `kept`.
    auto events = ParseEvents(text, &malformed, &starts, nullptr, &kept);
    // events.size() is tested before starts[0] is read, and the short-circuit keeps an empty
    // result from indexing starts.
    if (malformed || events.size() != 1 || !Blank(text.substr(0, starts[0])) ||
        !Blank(text.substr(kept))) {
      return NotOneRow(table);
    }
    return PutRow(model, table, n, events[0], &WorldModel::SetEvent);
  }
  // Every table but Events reaches the shop reader. ApplyEditScript calls this function only for
  // events and shops.
  auto shops = ParseShops(text, &malformed, &starts, nullptr, &kept);
  if (malformed || shops.size() != 1 || !Blank(text.substr(0, starts[0])) ||
      !Blank(text.substr(kept))) {
    return NotOneRow(table);
  }
  return PutRow(model, table, n, shops[0], &WorldModel::SetShop);
}

// init.wgd's numbers on one line: the six, then exactly COUNT tile pairs.
std::string SetStart(WorldModel& model, const std::vector<std::string_view>& fields,
                     std::string_view text) {
  NewGameSettings settings;
  int32_t value = 0;
  // Every field after "start" must be a plain integer, so a non-number gives the init.wgd message
  // before the reader runs.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (!Number(fields[i], &value))
      return Format(_("this is not exactly the numbers of %s"), "init.wgd");
  }
  int32_t count = 0;
  // fields[6] is COUNT, after "start" X Y LEVEL MONEY EXP. COUNT must equal the pairs the reader
  // found, and the field count must be 7 + 2·COUNT. For example, "start 3 4 1 0 0 2 5 5 6 6" has
  // 11 fields and COUNT 2.
  if (!ParseNewGameSettings(text, settings) || !Number(fields[6], &count) ||
      static_cast<size_t>(count) != settings.revealed.size() ||
      fields.size() != 7 + 2 * settings.revealed.size()) {
    return Format(_("this is not exactly the numbers of %s"), "init.wgd");
  }
  return model.SetNewGame(settings);
}

// The columns of each table's file, in order, by the names a `set` command uses.
std::vector<std::string_view> ColumnNames(Table table) {
  // The names must follow the order and number of fields that RowText writes for each table.
  // SetColumns refuses a row whose field count differs.
  switch (table) {
    case Table::Terrain: return {"hero", "chasers"};
    case Table::Levels: return {"exp", "hp", "move", "attack", "block", "speed", "sight"};
    case Table::Items:
      return {"name", "kind", "price", "move", "attack", "block", "speed", "sight"};
    case Table::Enemies:
      return {"name",  "hp",    "move",  "behaviour", "attack",   "block",
              "speed", "sight", "level", "character", "escapable"};
    case Table::Spawns: return {"x", "y", "kind"};
    case Table::Events:
    case Table::Shops: break;
  }
  return {};
}

// Row n of `table` as its file writes it (one line, no line feed); "" when there is no row n.
std::string RowText(const WorldRows& r, Table table, int32_t n) {
  // "" doubles as the signal that row n does not exist, which SetColumns relies on.
  if (n < 0 || static_cast<size_t>(n) >= RowCount(r, table)) return "";
  std::string text;
  switch (table) {
    // Each row is written by its table's own writer as a one-row table. The trailing line ends are
    // stripped so the fields can be split and rejoined on one line.
    case Table::Terrain: text = TerrainTableText({r.terrain[n]}); break;
    case Table::Levels: text = LevelTableText({r.levels[n]}); break;
    case Table::Items: text = ItemTableText({r.items[n]}); break;
    case Table::Enemies: text = EnemyTableText({r.enemies[n]}); break;
    case Table::Spawns: text = EnemySpawnsText({r.spawns[n]}); break;
    case Table::Events:
    case Table::Shops: break;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// `set TABLE N COLUMN VALUE...`: row N as its file writes it, the named columns replaced, read
// back by the game's reader like any row the script gives whole.
std::string SetColumns(WorldModel& model, const std::vector<std::string_view>& f) {
  Table table;
  int32_t n = 0;
  // The command needs a table, a row and at least one column/value pair, so an odd field count of
  // 5 or more. "set item 2 price 50" has 5 fields; "set item 2 price" has 4 and is refused.
  if (f.size() < 5 || f.size() % 2 == 0 || !TableNamed(f[1], &table) ||
      table == Table::Events || table == Table::Shops || !Number(f[2], &n)) {
    return _("set takes a table (item, enemy, spawn, level, terrain), a row and pairs of column "
             "and value");
  }
  // N is read with Number, so '+' is not accepted here. An existing row is needed to start from.
  std::string text = RowText(model.Rows(), table, n);
  if (text.empty()) {
    return Format(_("%s has %zu rows: row %d is beyond its end"), FileName(table).c_str(),
                  RowCount(model.Rows(), table), n);
  }
  std::vector<std::string_view> names = ColumnNames(table);
  std::vector<std::string> columns;
  for (std::string_view field : Fields(text)) columns.emplace_back(field);
  if (columns.size() != names.size()) return NotOneRow(table);
  // Pairs start at field 3. A later pair naming the same column wins, so "set item 2 price 50
  // price 60" leaves price 60.
  for (size_t i = 3; i + 1 < f.size(); i += 2) {
    auto at = std::find(names.begin(), names.end(), f[i]);
    if (at == names.end()) {
      std::string known;
      for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
      return Format(_("%s has no column '%.*s' (its columns: %s)"), FileName(table).c_str(),
                    static_cast<int>(f[i].size()), f[i].data(), known.c_str());
    }
    columns[at - names.begin()] = std::string(f[i + 1]);
  }
  std::string row;
  for (const std::string& column : columns) row += (row.empty() ? "" : " ") + column;
  // The rebuilt line goes through SetTableRow, so the game's reader judges the new values exactly
  // as it judges a whole row given by the script.
  return SetTableRow(model, table, n, row);
}

// The rest of `line` after its first `skip` fields.
std::string_view AfterFields(std::string_view line, size_t skip) {
  // Skips blanks and then one field, `skip` times. The rest keeps its leading blanks: skipping 2
  // in "item 3  a b" leaves "  a b".
  size_t at = 0;
  for (size_t k = 0; k < skip; ++k) {
    while (at < line.size() && IsSpaceByte(line[at])) ++at;
    while (at < line.size() && !IsSpaceByte(line[at])) ++at;
  }
  return line.substr(at);
}

std::string TileOffMap(int32_t x, int32_t y) {
  return Format(_("tile (%d,%d) is off the map"), x, y);
}

// One command of a single line (Shift-JIS `line`, fields already split).
std::string ApplyLine(WorldModel& model, std::string_view line,
                      const std::vector<std::string_view>& f) {
  std::string_view word = f[0];
  // Room for the most numbers any command here parses: rect's X0 Y0 X1 Y1 T.
  int32_t v[5] = {};
  auto numbers = [&](size_t count) {
    // The field count must be exact: tile needs 4 fields and rect needs 6.
    if (f.size() != count + 1) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!Number(f[i + 1], &v[i])) return false;
    }
    return true;
  };
  auto terrainRow = [&](int32_t t) {
    return t >= 0 && static_cast<size_t>(t) < model.Rows().terrain.size();
  };
  if (word == "tile" || word == "rect") {
    bool tile = word == "tile";
    if (!numbers(tile ? 3 : 5)) {
      return tile ? _("tile takes X Y TERRAIN") : _("rect takes X0 Y0 X1 Y1 TERRAIN");
    }
    // A tile is handled as a rect whose two corners are the same point.
    int32_t x0 = v[0], y0 = v[1], x1 = tile ? v[0] : v[2], y1 = tile ? v[1] : v[3];
    int32_t terrain = v[tile ? 2 : 4];
    // A negative TerrainAt is read as off the map. Both corners are checked before any tile is
    // built.
    if (model.TerrainAt(x0, y0) < 0) return TileOffMap(x0, y0);
    if (model.TerrainAt(x1, y1) < 0) return TileOffMap(x1, y1);
    if (!terrainRow(terrain)) return Format(_("there is no terrain row %d"), terrain);
    std::vector<TilePaint> tiles;
    // The corners may come in any order, since min and max order the loops. "rect 5 5 2 3 T"
    // paints x 2..5 and y 3..5, which is 12 tiles.
    for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
      for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        tiles.push_back(TilePaint{x, y, terrain});
      }
    }
    // The whole rectangle goes to the model in one call.
    return model.PaintTiles(tiles);
  }
  if (word == "delete") {
    Table table;
    // delete accepts every table, events and shops included, but not '+' for the row.
    if (f.size() != 3 || !TableNamed(f[1], &table) || !Number(f[2], &v[0])) {
      return _("delete takes a table (item, enemy, spawn, level, terrain, event, shop) and a row");
    }
    return model.DeleteRow(table, v[0]);
  }
  if (word == "set") return SetColumns(model, f);
  if (word == "start") {
    // With fewer than 7 fields there is no COUNT, so this check keeps SetStart's read of fields[6]
    // in range.
    if (f.size() < 7) return Format(_("this is not exactly the numbers of %s"), "init.wgd");
    return SetStart(model, f, AfterFields(line, 1));
  }
  Table table;
  // Events and shops never get here, because ApplyEditScript handles their multi-line records
  // first.
  if (TableNamed(word, &table) && table != Table::Events && table != Table::Shops) {
    if (f.size() < 2 || !RowNumber(model, table, f[1], &v[0])) {
      return Format(_("%.*s takes a row number and the row"), static_cast<int>(word.size()),
                    word.data());
    }
    // The row is everything after the table word and the row field, already in Shift-JIS.
    return SetTableRow(model, table, v[0], AfterFields(line, 2));
  }
  return Format(_("unknown command '%.*s'"), static_cast<int>(word.size()), word.data());
}

// The script's lines, each without its line feed and carriage return.
std::vector<std::string_view> Lines(std::string_view script) {
  if (script.substr(0, 3) == "\xEF\xBB\xBF") script.remove_prefix(3);  // a byte-order mark
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < script.size();) {
    size_t end = script.find('\n', at);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(at, end - at);
    // A script with CRLF line ends gives the same lines as one with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // At the end, `at` passes script.size(), so a final line feed adds no empty last line. Inner
    // empty lines are kept, which keeps line numbers right.
    at = end + 1;
  }
  return lines;
}

// "DIR/file", without doubling a trailing slash.
std::string Join(const std::string& dir, const std::string& file) {
  if (dir.empty()) return file;
  return dir.back() == '/' ? dir + file : dir + "/" + file;
}

bool ReadStandardInput(std::string& out) {
  // Reads 64 KiB at a time until fread gives 0, at end of input or on an error. ferror then tells
  // the two apart.
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) out.append(buffer, got);
  return std::ferror(stdin) == 0;
}

}  // namespace

int32_t ApplyEditScript(WorldModel& model, std::string_view script, EditScriptStop* stop) {
  std::vector<std::string_view> lines = Lines(script);
  int32_t applied = 0;
  auto refuse = [&](size_t index, std::string reason) {
    stop->line = static_cast<int32_t>(index + 1);
    stop->reason = std::move(reason);
    return -1;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string_view> f = Fields(lines[i]);
    // Blank and comment lines are skipped before the Shift-JIS check, so a comment may hold any
    // characters. Fields gives no empty fields, so f[0][0] exists.
    if (f.empty() || f[0][0] == '#') continue;
    // The check runs on the UTF-8 line, before conversion, so the message can name the offending
    // character as the author wrote it.
    std::string why = WithoutSjis(lines[i]);
    if (!why.empty()) return refuse(i, why);
    Table table;
    if (TableNamed(f[0], &table) && (table == Table::Events || table == Table::Shops)) {
      int32_t n = 0;
      if (f.size() != 2 || !RowNumber(model, table, f[1], &n)) {
        return refuse(
            i, Format(_("%s takes a row number alone on its line"), kTableWords[int(table)]));
      }
      // The record runs from the next line through the first line holding the closing tag anywhere
      // on it. Each line is converted and given back its '\n'.
      const char* close = table == Table::Events ? "</event>" : "</shop>";
      std::string record;
      size_t end = i + 1;
      for (; end < lines.size(); ++end) {
        why = WithoutSjis(lines[end]);
        if (!why.empty()) return refuse(end, why);
        record += Sjis(lines[end]);
        record += '\n';
        if (lines[end].find(close) != std::string_view::npos) break;
      }
      // The script ended without the closing tag.
      if (end == lines.size()) {
        return refuse(i, Format(_("no line after it holds %s"), close));
      }
      why = SetTagRecord(model, table, n, record);
      if (!why.empty()) return refuse(i, why);
      // Jumps to the closing line, and the loop's ++i moves past it. The whole record counts as
      // one applied command.
      i = end;
    } else {
      // The line is converted before it is split, so the field views point into `line`, which
      // lives until ApplyLine returns.
      std::string line = Sjis(lines[i]);
      why = ApplyLine(model, line, Fields(line));
      if (!why.empty()) return refuse(i, why);
    }
    ++applied;
  }
  return applied;
}

int EditWorld(const std::string& dir, const std::string& scriptPath) {
  WorldModel model;
  std::string error;
  if (!model.Open(dir, &error)) {
    std::fprintf(stderr, "velkarune-editor: %s\n", error.c_str());
    return 2;
  }
  std::string script;
  bool stdinScript = scriptPath == "-";
  if (!(stdinScript ? ReadStandardInput(script) : ReadFileBytes(scriptPath.c_str(), script))) {
    std::fprintf(stderr, _("velkarune-editor: cannot read the script %s\n"), scriptPath.c_str());
    return 2;
  }
  std::string name = stdinScript ? "<stdin>" : scriptPath;
  EditScriptStop stop;
  int32_t applied = ApplyEditScript(model, script, &stop);
  // On a refused line the half-changed model is dropped and nothing is saved.
  if (applied < 0) {
    std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), stop.line, stop.reason.c_str());
    std::fprintf(stderr, _("velkarune-editor: nothing was written to %s\n"), dir.c_str());
    return 1;
  }
  // A script of only blanks and comments exits 0 without being checked or saved.
  if (applied == 0) {
    std::printf(_("velkarune-editor: %s holds no command: nothing was written to %s\n"),
                name.c_str(), dir.c_str());
    return 0;
  }
  bool faults = false;
  // Each problem is printed with its path under `dir`, in the "file:line: message" form of
  // --check. Warnings are printed too, but they do not stop the save.
  for (Problem p : model.FindProblems()) {
    p.file = Join(dir, p.file);
    std::printf("%s\n", ProblemLine(p).c_str());
    faults = faults || !p.warning;
  }
  if (faults) {
    // stdout is flushed first so the problem lines come before the stderr message when both go to
    // one terminal.
    std::fflush(stdout);
    std::fprintf(stderr,
                 _("velkarune-editor: after the script the world has problems (above) that are "
                   "not warnings: nothing was written to %s\n"),
                 dir.c_str());
    return 1;
  }
  if (!model.Save(&error)) {
    std::fprintf(stderr, "velkarune-editor: %s\n", error.c_str());
    std::fprintf(stderr, _("velkarune-editor: nothing was written to %s\n"), dir.c_str());
    return 1;
  }
  std::printf(_("velkarune-editor: applied %d command(s) of %s and saved %s\n"), applied,
              name.c_str(), dir.c_str());
  return 0;
}
