// The turn-based battle between the hero and one enemy of the map.
#pragma once

#include <cstdint>
#include <string>

#include "data/game_state.h"
#include "menus/item_screen.h"
#include "ui/message_window.h"

enum class BattlePhase { Intro = 0, Command = 1, Attack = 2, ItemUse = 3, Flee = 4 };
enum class BattleResult { Running = 0, Victory = 1, Defeat = 2, Escaped = 3 };

struct BattleState {
  bool firstCall = true;  // cursorImage and lastStep not set up yet
  bool started = false;   // a battle is in progress
  BattlePhase phase = BattlePhase::Intro;
  int commandCursor = 0;  // 0 攻撃, 1 道具, 2 逃走
  bool messagePending = false;
  int32_t enemyHp = 0;
  int lastStep = 0;       // ms, MenuRepeat of the command strip
  int cursorImage = -1;   // the menu arrow, -1 until loaded
  bool itemUsed = false;  // out-flag of the item screen inside the battle
};

// One strike: r = RandomUpTo(100) + 50.
struct Strike {
  enum Kind { Fall, Ordinary, Critical } kind;
  int32_t damage;
};
// The exchange of blows: fractional factor r / 100.0, truncated, floored at 0.
Strike ExchangeStrike(int32_t attack, int32_t block, int r);
// The flee strike: integer factor r / 100, not floored.
Strike FleeStrike(int32_t attack, int32_t block, int r);

// The spoils of a victory over an enemy of `enemyLevel`: experience L_e^2 - L_h^2 (1 when that
// is not above 0), at most one level up, money 10 * L_e. Sums saturate at the int32 range.
void GainVictory(Hero& hero, int32_t enemyLevel, const LevelTable& levels);

// Called once per frame by the field while it returns Running.
BattleResult Battle(BattleState& battle, ItemScreenMemory& itemScreen, MessageWindowState& window,
                    Hero& hero, int enemyIndex, const std::vector<Enemy>& mapEnemies,
                    const World& world, int background, const InputSnapshot& input);
