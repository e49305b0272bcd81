// The new-game set-up from gamedata/init.wgd, and the placement of enemies.
#include "data/new_game.h"

#include <string>

#include "data/messages.h"
#include "data/numbers.h"
#include "data/scan.h"
#include "platform/platform.h"

namespace {

struct InitSettings {
  int32_t x = 0, y = 0;  // hero's start tile
  int32_t level = 0, money = 0, experience = 0;
};

// Reads the settings and marks the revealed tiles in `explored`. Returns "" when the settings
// can start a game, else the reason (Shift-JIS) to refuse them: one of the six numbers before
// the tiles missing, the hero off the map, a level without a row. A revealed tile is not worth
// refusing the game for: one off the map, or one that a count larger than the list promises,
// is skipped and added to `skipped`.
std::string ParseInit(std::string_view text, const World& world, InitSettings& s,
                      std::vector<std::vector<int32_t>>& explored, Problems& skipped) {
  TextCursor in{text};
  int32_t count = 0;
  if (!ScanInt(in, s.x) || !ScanInt(in, s.y) || !ScanInt(in, s.level) || !ScanInt(in, s.money) ||
      !ScanInt(in, s.experience) || !ScanInt(in, count)) {
    return kInitNumbersMissing;
  }
  if (!OnMap(world.tileMap, s.x, s.y)) return kHeroOffMap + PositionText(s.x, s.y);
  if (!NamesRow(s.level, world.levels.size())) return kNoLevelRow + std::to_string(s.level);
  int32_t listed = 0;
  for (; listed < count; ++listed) {
    int32_t x = 0, y = 0;
    if (!ScanInt(in, x) || !ScanInt(in, y)) break;
    // explored is as wide as row 0 of the map; OnMap checks the row itself.
    if (!OnMap(world.tileMap, x, y) || x >= MapWidth(world.tileMap)) {
      skipped.Add(RecordLabel(kLabelRevealed, listed) + kOffMap + PositionText(x, y));
      continue;
    }
    explored[y][x] = 1;
  }
  if (listed < count) skipped.Add(FewerTilesListed(count, listed));
  return "";
}

}  // namespace

bool ParseNewGameSettings(std::string_view text, NewGameSettings& out) {
  TextCursor in{text};
  NewGameSettings s;
  int32_t count = 0;
  if (!ScanInt(in, s.x) || !ScanInt(in, s.y) || !ScanInt(in, s.level) || !ScanInt(in, s.money) ||
      !ScanInt(in, s.experience) || !ScanInt(in, count)) {
    return false;
  }
  for (int32_t listed = 0; listed < count; ++listed) {
    TilePos tile;
    if (!ScanInt(in, tile.x) || !ScanInt(in, tile.y)) break;
    s.revealed.push_back(tile);
  }
  out = std::move(s);
  return true;
}

std::string NewGameSettingsText(const NewGameSettings& s) {
  std::string out = std::to_string(s.x) + " " + std::to_string(s.y) + " " +
                    std::to_string(s.level) + " " + std::to_string(s.money) + " " +
                    std::to_string(s.experience) + " " + std::to_string(s.revealed.size()) + "\n";
  for (const TilePos& t : s.revealed) out += std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
  return out;
}

std::string CheckNewGameSettings(std::string_view text, const World& world,
                                 std::vector<std::string>* skipped) {
  InitSettings settings;
  std::vector<std::vector<int32_t>> explored(MapRows(world.tileMap),
                                             std::vector<int32_t>(MapWidth(world.tileMap), 0));
  Problems found;
  std::string refusal = ParseInit(text, world, settings, explored, found);
  if (skipped != nullptr) *skipped = found.lines;
  return refusal;
}

// The revealed grid is rebuilt for the current map before anything else, even when the
// settings then fail; a failure leaves every other member as it was.
int NewGameSetup(GameState& state, const World& world,
                 const std::vector<std::vector<int>>& characterFrames, const char* path,
                 bool reportSkipped) {
  state.explored.assign(MapRows(world.tileMap), std::vector<int32_t>(MapWidth(world.tileMap), 0));
  std::string text;
  if (!ReadTextFile(path, text)) {
    ShowErrorBox(kInitFailed);
    return -1;
  }
  InitSettings settings;
  std::vector<std::vector<int32_t>> explored = state.explored;
  Problems skipped;
  std::string refusal = ParseInit(text, world, settings, explored, skipped);
  if (!refusal.empty()) {
    ShowErrorBox(kInitFailed + "\n" + refusal);
    return -1;
  }
  if (reportSkipped) ReportProblems(kInitFailed, skipped);
  state.explored = std::move(explored);
  state.hero = Hero{};
  state.hero.x = settings.x;
  state.hero.y = settings.y;
  state.hero.level = settings.level;
  state.hero.money = settings.money;
  state.hero.experience = settings.experience;
  state.hero.hp = world.levels[settings.level].maxHp;
  if (!characterFrames.empty()) state.hero.frames = characterFrames[0];
  state.cursor = TilePos{settings.x, settings.y};
  state.enemies.clear();
  state.flags.clear();
  state.round = 1;
  return 0;
}

std::vector<Enemy> PlaceEnemies(const std::vector<EnemySpawn>& spawns,
                                const std::vector<EnemyDef>& enemyTable, TilePos heroTile) {
  std::vector<Enemy> enemies;
  for (const EnemySpawn& spawn : spawns) {
    if (spawn.x == heroTile.x && spawn.y == heroTile.y) continue;
    enemies.push_back(MakeEnemy(spawn.x, spawn.y, spawn.kind, enemyTable));
  }
  return enemies;
}
