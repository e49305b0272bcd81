// The new-game set-up from gamedata/init.wgd, and the placement of enemies.
#include "data/new_game.h"

#include <string>

#include "platform/platform.h"
#include "data/messages.h"
#include "data/scan.h"

namespace {

struct InitSettings {
  int32_t x = 0, y = 0;  // hero's start tile
  int32_t level = 0, money = 0, experience = 0;
};

// Reads the settings and marks the revealed tiles in `explored`. False when a number is
// missing, a tile lies off the map or the level has no row.
bool ParseInit(std::string_view text, const World& world, InitSettings& s,
               std::vector<std::vector<int32_t>>& explored) {
  TextCursor in{text};
  int32_t count = 0;
  if (!ScanInt(in, s.x) || !ScanInt(in, s.y) || !ScanInt(in, s.level) ||
      !ScanInt(in, s.money) || !ScanInt(in, s.experience) || !ScanInt(in, count)) {
    return false;
  }
  if (!OnMap(world.tileMap, s.x, s.y)) return false;
  if (s.level < 0 || static_cast<size_t>(s.level) >= world.levels.size()) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t x = 0, y = 0;
    if (!ScanInt(in, x) || !ScanInt(in, y)) return false;
    // explored is as wide as row 0 of the map; OnMap checks the row itself.
    if (!OnMap(world.tileMap, x, y) || x >= MapWidth(world.tileMap)) return false;
    explored[y][x] = 1;
  }
  return true;
}

}  // namespace

// The revealed grid is rebuilt for the current map before anything else, even when the
// settings then fail; a failure leaves every other member as it was.
int NewGameSetup(GameState& state, const World& world,
                 const std::vector<std::vector<int>>& characterFrames, const char* path) {
  state.explored.assign(MapRows(world.tileMap),
                        std::vector<int32_t>(MapWidth(world.tileMap), 0));
  std::string text;
  InitSettings settings;
  std::vector<std::vector<int32_t>> explored = state.explored;
  if (!ReadTextFile(path, text) || !ParseInit(text, world, settings, explored)) {
    ShowErrorBox(kInitFailed);
    return -1;
  }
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
