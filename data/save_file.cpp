// The one save slot: every field written explicitly as decimal text, read back in order.
#include "data/save_file.h"

#include <string>

#include "data/atomic_file.h"
#include "data/messages.h"
#include "data/numbers.h"
#include "data/scan.h"
#include "platform/platform.h"

namespace {

void AppendLine(std::string& out, std::initializer_list<int32_t> values) {
  bool first = true;
  for (int32_t v : values) {
    if (!first) out += ' ';
    out += std::to_string(v);
    first = false;
  }
  out += '\n';
}

// A flag list no longer than this is written entry by entry, the form that saves of worlds
// with small flag numbers keep, so those files stay as they are. A longer list would cost two
// bytes a flag, megabytes for a world that numbers flags by map position, so it is written as
// its length negated, then the number of flags set and their numbers in ascending order. The
// sign of the length tells the reader which form follows.
constexpr size_t kFlagEntriesWritten = 65536;

void AppendFlags(std::string& out, const FlagList& flags) {
  if (flags.size() <= kFlagEntriesWritten) {
    AppendLine(out, {static_cast<int32_t>(flags.size())});
    for (uint8_t f : flags) AppendLine(out, {f});
    return;
  }
  int32_t set = 0;
  for (uint8_t f : flags) set += f != 0 ? 1 : 0;
  AppendLine(out, {-static_cast<int32_t>(flags.size())});
  AppendLine(out, {set});
  for (size_t n = 0; n < flags.size(); ++n) {
    if (flags[n] != 0) AppendLine(out, {static_cast<int32_t>(n)});
  }
}

std::string SaveText(int32_t round, const Hero& hero,
                     const std::vector<std::vector<int32_t>>& explored,
                     const std::vector<Enemy>& enemies, const FlagList& flags) {
  std::string out;
  AppendLine(out, {hero.x, hero.y});
  AppendLine(out, {hero.level, hero.money, hero.experience, hero.hp});
  AppendLine(out, {static_cast<int32_t>(hero.inventory.size())});
  for (int32_t count : hero.inventory) AppendLine(out, {count});
  for (int32_t id : hero.equipment) AppendLine(out, {id});
  for (const auto& row : explored) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (x > 0) out += ' ';
      out += std::to_string(row[x]);
    }
    out += '\n';
  }
  AppendLine(out, {static_cast<int32_t>(enemies.size())});
  for (const Enemy& e : enemies) AppendLine(out, {e.x, e.y, e.kind});
  AppendFlags(out, flags);
  AppendLine(out, {round});
  return out;
}

// Reads the flag part in either form that AppendFlags writes. Any entry other than 0 counts
// as set, as FlagIsSet reads it.
bool ParseFlags(TextCursor& in, FlagList& flags) {
  int32_t length = 0;
  if (!ScanInt(in, length)) return false;
  if (length >= 0) {
    if (length > kFlagLimit) return false;
    // Grown as the entries arrive, so a count that the file does not back costs nothing.
    flags.clear();
    for (int32_t n = 0; n < length; ++n) {
      int32_t value = 0;
      if (!ScanInt(in, value)) return false;
      flags.push_back(value != 0 ? 1 : 0);
    }
    return true;
  }
  int64_t entries = -static_cast<int64_t>(length);
  int32_t set = 0;
  if (entries > kFlagLimit || !ScanInt(in, set) || set < 0 || set > entries) return false;
  flags.assign(static_cast<size_t>(entries), 0);
  for (int32_t i = 0; i < set; ++i) {
    int32_t n = 0;
    if (!ScanInt(in, n) || !NamesRow(n, flags.size())) return false;
    flags[static_cast<size_t>(n)] = 1;
  }
  return true;
}

// Reads the save text over `state`; false as soon as a number is missing or names nothing.
bool ParseSave(std::string_view text, const World& world, GameState& state) {
  TextCursor in{text};
  Hero& hero = state.hero;
  if (!ScanInt(in, hero.x) || !ScanInt(in, hero.y)) return false;
  if (!OnMap(world.tileMap, hero.x, hero.y)) return false;
  if (!ScanInt(in, hero.level) || !ScanInt(in, hero.money) || !ScanInt(in, hero.experience) ||
      !ScanInt(in, hero.hp)) {
    return false;
  }
  if (!NamesRow(hero.level, world.levels.size())) return false;

  int32_t length = 0;
  if (!ScanInt(in, length)) return false;
  hero.inventory.clear();
  for (int32_t i = 0; i < length; ++i) {
    int32_t count = 0;
    if (!ScanInt(in, count)) return false;
    if (count <= 0) continue;  // adds nothing and does not lengthen the inventory
    if (!NamesRow(i, world.items.size())) return false;
    if (hero.inventory.size() <= static_cast<size_t>(i)) hero.inventory.resize(i + 1, 0);
    hero.inventory[i] = count;
  }
  for (int32_t& slot : hero.equipment) {
    if (!ScanInt(in, slot)) return false;
    if (slot == -1) continue;
    if (!NamesRow(slot, world.items.size())) return false;
    // The worn item is added and taken back out: only the inventory's length changes.
    if (hero.inventory.size() <= static_cast<size_t>(slot)) hero.inventory.resize(slot + 1, 0);
  }

  // The revealed tiles have the current map's shape: rows of the map, each as wide as row 0.
  state.explored.assign(MapRows(world.tileMap), std::vector<int32_t>(MapWidth(world.tileMap), 0));
  for (auto& row : state.explored) {
    for (int32_t& entry : row) {
      if (!ScanInt(in, entry) || (entry != 0 && entry != 1)) return false;
    }
  }

  int32_t count = 0;
  if (!ScanInt(in, count)) return false;
  state.enemies.clear();
  for (int32_t i = 0; i < count; ++i) {
    int32_t x = 0, y = 0, kind = 0;
    if (!ScanInt(in, x) || !ScanInt(in, y) || !ScanInt(in, kind)) return false;
    if (!OnMap(world.tileMap, x, y) || !NamesRow(kind, world.enemies.size())) return false;
    state.enemies.push_back(MakeEnemy(x, y, kind, world.enemies));
  }

  if (!ParseFlags(in, state.flags)) return false;
  return ScanInt(in, state.round);
}

}  // namespace

int WriteSaveFile(int32_t round, const Hero& hero,
                  const std::vector<std::vector<int32_t>>& explored,
                  const std::vector<Enemy>& enemies, const FlagList& flags, const char* path) {
  std::string text = SaveText(round, hero, explored, enemies, flags);
  if (!WriteFileAtomically(path, text)) {
    ShowErrorBox(kSaveFailed);
    return -1;
  }
  MakeDurable(path);
  return 0;
}

int ReadSaveFile(GameState& state, const World& world, const char* path) {
  std::string text;
  GameState loaded = state;
  if (!ReadTextFile(path, text) || !ParseSave(text, world, loaded)) {
    ShowErrorBox(kLoadFailed);
    return -1;
  }
  state = std::move(loaded);
  return 0;
}
