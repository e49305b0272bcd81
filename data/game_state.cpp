// The shared rules over the records: items, flags, effective stats, making enemies.
#include "data/game_state.h"

#include <cstddef>
#include <limits>

#include "data/numbers.h"

void AddItem(Hero& hero, int32_t id) {
  if (id < 0 || id >= kItemLimit) return;
  if (hero.inventory.size() <= static_cast<size_t>(id)) hero.inventory.resize(id + 1, 0);
  int32_t& count = hero.inventory[id];
  if (count < std::numeric_limits<int32_t>::max()) ++count;
}

bool FlagIsSet(const FlagList& flags, int32_t n) {
  // Taken as an unsigned index, so a negative number is never set.
  return static_cast<uint32_t>(n) < flags.size() && flags[static_cast<uint32_t>(n)] != 0;
}

void SetFlag(FlagList& flags, int32_t n) {
  if (n < 0 || n >= kFlagLimit) return;
  if (flags.size() <= static_cast<size_t>(n)) flags.resize(n + 1, 0);
  flags[n] = 1;
}

int32_t StatBonus(const ItemDef& item, int stat) {
  if (stat < 0 || stat >= kStatCount) return -1;
  return item.bonus[stat];
}

// Level value plus the bonus of every worn item. A level or item id that names no row adds
// nothing; the sum saturates instead of overflowing.
int32_t EffectiveStat(const Hero& hero, int stat, const LevelTable& levels,
                      const std::vector<ItemDef>& items) {
  if (stat < 0 || stat >= kStatCount) return 0;
  int64_t sum = 0;
  if (NamesRow(hero.level, levels.size())) sum = levels[hero.level].stats[stat];
  for (int32_t id : hero.equipment) {
    if (NamesRow(id, items.size())) sum += items[id].bonus[stat];
  }
  return ClampToInt32(sum);
}

Enemy MakeEnemy(int32_t x, int32_t y, int32_t kind, const std::vector<EnemyDef>& enemyTable) {
  Enemy enemy;
  enemy.x = x;
  enemy.y = y;
  enemy.kind = kind;
  if (NamesRow(kind, enemyTable.size())) enemy.frames = enemyTable[kind].frames;
  return enemy;
}

GameState MakeEmptyGameState() { return GameState{}; }
