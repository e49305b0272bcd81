// The battle between the hero and one enemy of the map: a small state machine run once per
// frame (Intro, Command, Attack, ItemUse, Flee) that draws its own screen over the background
// and reports Victory, Defeat or Escaped to the field.
#include "battle/battle.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/numbers.h"
#include "platform/colors.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/input.h"
#include "ui/screen_parts.h"

namespace {

const std::string kHeroName = Sjis("ポルン");
const std::string kAppears = Sjis("が現れた");
const std::string kAttackCommand = Sjis("攻撃");
const std::string kItemCommand = Sjis("道具");
const std::string kFleeCommand = Sjis("逃走");
const std::string kHeroAttacks = Sjis("ポルンの攻撃 ");
const std::string kHeroCritical = Sjis("ポルンの致命的な攻撃 ");
const std::string kHeroFalls = Sjis("ポルンは転んでしまった\n");
const std::string kOnTarget = Sjis("に");
const std::string kEnemyAttacks = Sjis("の攻撃 ポルンに");
const std::string kEnemyCritical = Sjis("の致命的な攻撃 ポルンに");
const std::string kEnemyFalls = Sjis("は転んでしまった\n");
const std::string kDamage = Sjis("のダメージ");
const std::string kDefeated = Sjis("は倒れた\n");
const std::string kHeroDefeated = Sjis("ポルンは倒れた\n");
const std::string kNoEscape = Sjis("この戦闘からは逃げられない\n");

constexpr int kCommandCount = 3;
constexpr int kStripTop = 432;  // pixels
constexpr int kRowHeight = 16;  // pixels
constexpr size_t kStandingFrame = 7;

// Hit points after a strike; a negative damage (possible in the flee strike) heals.
void TakeDamage(int32_t& hp, int32_t damage) {
  hp = ClampToInt32(static_cast<int64_t>(hp) - damage);
}

int DrawStrike() { return RandomUpTo(100) + 50; }

// One line of the battle message. The flee strike's damage lines carry no line break, so a
// following "defeated" or "cannot escape" line continues on the same line.
std::string StrikeLine(bool heroStrikes, const std::string& enemyName, const Strike& strike,
                       bool breakAfterDamage) {
  if (strike.kind == Strike::Fall) return heroStrikes ? kHeroFalls : enemyName + kEnemyFalls;
  std::string line;
  if (heroStrikes) {
    line = (strike.kind == Strike::Critical ? kHeroCritical : kHeroAttacks) + enemyName + kOnTarget;
  } else {
    line = enemyName + (strike.kind == Strike::Critical ? kEnemyCritical : kEnemyAttacks);
  }
  line += std::to_string(strike.damage) + kDamage;
  if (breakAfterDamage) line += "\n";
  return line;
}

struct Combatants {
  Hero& hero;
  const EnemyDef& enemy;
  const World& world;
};

int32_t HeroStat(const Combatants& c, Stat stat) {
  return EffectiveStat(c.hero, stat, c.world.levels, c.world.items);
}

// The hero's blow on the enemy, as one message line.
std::string HeroStrikes(BattleState& battle, const Combatants& c) {
  Strike strike = ExchangeStrike(HeroStat(c, Attack), c.enemy.block, DrawStrike());
  TakeDamage(battle.enemyHp, strike.damage);
  return StrikeLine(true, c.enemy.name, strike, true);
}

// The enemy's blow on the hero, as one message line.
std::string EnemyStrikes(const Combatants& c) {
  Strike strike = ExchangeStrike(c.enemy.attack, HeroStat(c, Block), DrawStrike());
  TakeDamage(c.hero.hp, strike.damage);
  return StrikeLine(false, c.enemy.name, strike, true);
}

void EndBattle(BattleState& battle) {
  battle.started = false;
  battle.messagePending = false;
}

// Shows the phase's message: the text on its first frame, "" on the later ones. True in the
// frame it is dismissed. A dismissal in the very frame the text is handed over (Cancel closes a
// one-page message at once) counts as well, so the battle never waits on an emptied window.
bool ShowMessage(BattleState& battle, MessageWindowState& window, const InputSnapshot& input,
                 const std::string& text) {
  bool first = !battle.messagePending;
  battle.messagePending = true;
  return MessageWindow(window, false, input, first ? text : std::string()) == 1;
}

void DrawCommandStrip(const BattleState& battle, const Combatants& c) {
  DrawTranslucentRect(0, kStripTop, kScreenWidth, kScreenHeight, ColorBlack, kBackdropAlpha);
  DrawImage(0, kStripTop + kRowHeight * battle.commandCursor, battle.cursorImage, true);
  DrawText(16, kStripTop, kAttackCommand, ColorWhite);
  DrawText(16, kStripTop + kRowHeight, kItemCommand, ColorWhite);
  DrawText(16, kStripTop + 2 * kRowHeight, kFleeCommand, ColorWhite);
  DrawTextFormatted(80, kStripTop, ColorWhite, "%s:%d", kHeroName.c_str(), c.hero.hp);
  DrawTextFormatted(80, kStripTop + kRowHeight, ColorWhite, "%s:%d", c.enemy.name.c_str(),
                    battle.enemyHp);
}

void RunCommand(BattleState& battle, const Combatants& c, const InputSnapshot& input, int now) {
  DrawCommandStrip(battle, c);
  if (MenuRepeat(input, Down, now, battle.lastStep)) battle.commandCursor += 1;
  if (MenuRepeat(input, Up, now, battle.lastStep)) battle.commandCursor -= 1;
  if (battle.commandCursor < 0) battle.commandCursor = kCommandCount - 1;
  if (battle.commandCursor >= kCommandCount) battle.commandCursor = 0;
  if (ActionPressed(input, Decide)) {
    battle.phase = static_cast<BattlePhase>(battle.commandCursor + 2);
  }
}

// The exchange of blows: the faster side strikes first (a tie goes to the hero) and the other
// strikes back only if still standing.
std::string ExchangeBlows(BattleState& battle, const Combatants& c) {
  std::string message;
  if (HeroStat(c, Speed) >= c.enemy.speed) {
    message += HeroStrikes(battle, c);
    if (battle.enemyHp > 0) message += EnemyStrikes(c);
  } else {
    message += EnemyStrikes(c);
    if (c.hero.hp > 0) message += HeroStrikes(battle, c);
  }
  if (battle.enemyHp <= 0) message += c.enemy.name + kDefeated;
  if (c.hero.hp <= 0) message += kHeroDefeated;
  return message;
}

BattleResult RunAttack(BattleState& battle, MessageWindowState& window, const Combatants& c,
                       const InputSnapshot& input) {
  std::string message;
  if (!battle.messagePending) message = ExchangeBlows(battle, c);
  if (!ShowMessage(battle, window, input, message)) return BattleResult::Running;
  if (battle.enemyHp <= 0) {
    GainVictory(c.hero, c.enemy.level, c.world.levels);
    EndBattle(battle);
    return BattleResult::Victory;
  }
  if (c.hero.hp <= 0) {
    EndBattle(battle);
    return BattleResult::Defeat;
  }
  battle.messagePending = false;
  battle.phase = BattlePhase::Command;
  return BattleResult::Running;
}

// Using an item costs the hero the turn: the enemy strikes once and the hero does not. Should
// the player use an item and close the screen in the same frame, the enemy's strike still
// comes first; the command strip returns once its message is dismissed. The keys of the frame
// that used the item belong to the item screen, so the strike's message starts with input
// that has nothing newly pressed (a Cancel that closed the screen must not also wipe it).
BattleResult RunItemUse(BattleState& battle, ItemScreenMemory& itemScreen,
                        MessageWindowState& window, const Combatants& c,
                        const InputSnapshot& input) {
  if (!battle.messagePending) {
    battle.itemUsed = false;
    const MenuResult items = ItemScreen(itemScreen, window, c.hero, battle.itemUsed, c.world.items,
                                        c.world.levels, input);
    if (!battle.itemUsed) {
      if (items == MenuResult::Closed) battle.phase = BattlePhase::Command;
      return BattleResult::Running;
    }
    std::string message = EnemyStrikes(c);
    if (c.hero.hp <= 0) message += kHeroDefeated;
    InputSnapshot quiet = input;
    ResetInputSnapshot(quiet);
    if (!ShowMessage(battle, window, quiet, message)) return BattleResult::Running;
  } else if (!ShowMessage(battle, window, input, "")) {
    return BattleResult::Running;
  }
  if (c.hero.hp <= 0) {
    EndBattle(battle);
    return BattleResult::Defeat;
  }
  battle.messagePending = false;
  battle.phase = BattlePhase::Command;
  return BattleResult::Running;
}

// Escape succeeds without a blow when the hero is at least as fast as the enemy. A slower hero
// takes one flee strike first, and a non-escapable enemy can never be fled from.
BattleResult RunFlee(BattleState& battle, MessageWindowState& window, const Combatants& c,
                     const InputSnapshot& input) {
  std::string message;
  if (!battle.messagePending) {
    if (HeroStat(c, Speed) >= c.enemy.speed) {
      if (c.enemy.escapable) {
        EndBattle(battle);
        return BattleResult::Escaped;
      }
      message = kNoEscape;
    } else {
      Strike strike = FleeStrike(c.enemy.attack, HeroStat(c, Block), DrawStrike());
      TakeDamage(c.hero.hp, strike.damage);
      message = StrikeLine(false, c.enemy.name, strike, false);
      if (c.hero.hp <= 0) message += kHeroDefeated;
      if (!c.enemy.escapable) message += kNoEscape;
    }
  }
  if (!ShowMessage(battle, window, input, message)) return BattleResult::Running;
  if (c.hero.hp <= 0) {
    EndBattle(battle);
    return BattleResult::Defeat;
  }
  if (c.enemy.escapable) {
    EndBattle(battle);
    return BattleResult::Escaped;
  }
  battle.messagePending = false;
  battle.phase = BattlePhase::Command;
  return BattleResult::Running;
}

}  // namespace

Strike ExchangeStrike(int32_t attack, int32_t block, int r) {
  if (r == 50) return {Strike::Fall, 0};
  if (r == 150) {
    int64_t damage = 3 * static_cast<int64_t>(attack) - block;
    return {Strike::Critical, ClampToInt32(std::max<int64_t>(damage, 0))};
  }
  // The factor is the double quotient r / 100.0 and the product is truncated toward zero, so
  // 25 * 1.16 gives 28 (28.999...), not 29.
  double product = static_cast<double>(static_cast<int64_t>(attack) - block) * (r / 100.0);
  int64_t damage = static_cast<int64_t>(product);
  return {Strike::Ordinary, ClampToInt32(std::max<int64_t>(damage, 0))};
}

// The flee strike keeps its own arithmetic: a whole-number factor r / 100 (0 below 100, 1 from
// 100 to 149) and no floor at 0, so a hero whose block exceeds the enemy's attack is healed.
Strike FleeStrike(int32_t attack, int32_t block, int r) {
  if (r == 50) return {Strike::Fall, 0};
  if (r == 150) return {Strike::Critical, ClampToInt32(3 * static_cast<int64_t>(attack) - block)};
  int64_t damage = (static_cast<int64_t>(attack) - block) * (r / 100);
  return {Strike::Ordinary, ClampToInt32(damage)};
}

void GainVictory(Hero& hero, int32_t enemyLevel, const LevelTable& levels) {
  int64_t gain =
      static_cast<int64_t>(enemyLevel) * enemyLevel - static_cast<int64_t>(hero.level) * hero.level;
  if (gain <= 0) gain = 1;
  hero.experience = ClampToInt32(static_cast<int64_t>(hero.experience) + gain);
  int64_t next = static_cast<int64_t>(hero.level) + 1;
  if (next >= 0 && next < static_cast<int64_t>(levels.size()) &&
      levels[static_cast<size_t>(next)].exp <= hero.experience) {
    hero.level = static_cast<int32_t>(next);
  }
  hero.money =
      ClampToInt32(static_cast<int64_t>(hero.money) + 10 * static_cast<int64_t>(enemyLevel));
}

// An enemy index that names no map enemy, or an enemy whose kind names no row of the enemy
// table, cannot be fought: the battle ends at once as an escape, so the field goes on and the
// enemy (if any) stays where it is.
BattleResult Battle(BattleState& battle, ItemScreenMemory& itemScreen, MessageWindowState& window,
                    Hero& hero, int enemyIndex, const std::vector<Enemy>& mapEnemies,
                    const World& world, int background, const InputSnapshot& input) {
  if (battle.firstCall) {
    battle.firstCall = false;
    battle.cursorImage = LoadMenuArrow();
    battle.lastStep = MillisecondClock();
  }
  int now = MillisecondClock();

  if (enemyIndex < 0 || static_cast<size_t>(enemyIndex) >= mapEnemies.size()) {
    EndBattle(battle);
    return BattleResult::Escaped;
  }
  const Enemy& engaged = mapEnemies[static_cast<size_t>(enemyIndex)];
  if (engaged.kind < 0 || static_cast<size_t>(engaged.kind) >= world.enemies.size()) {
    EndBattle(battle);
    return BattleResult::Escaped;
  }
  const EnemyDef& enemy = world.enemies[static_cast<size_t>(engaged.kind)];
  Combatants c{hero, enemy, world};

  if (!battle.started) {
    battle.started = true;
    battle.phase = BattlePhase::Intro;
    battle.commandCursor = 0;
    battle.messagePending = false;
    battle.enemyHp = enemy.hp;
  }
  battle.commandCursor = std::clamp(battle.commandCursor, 0, kCommandCount - 1);

  DrawImage(0, 0, background, true);
  if (engaged.frames.size() > kStandingFrame) {
    DrawImageStretched(284, 32, 356, 128, engaged.frames[kStandingFrame], true);
  }

  switch (battle.phase) {
    case BattlePhase::Intro:
      if (ShowMessage(battle, window, input, enemy.name + kAppears)) {
        battle.messagePending = false;
        battle.phase = BattlePhase::Command;
      }
      return BattleResult::Running;
    case BattlePhase::Command: RunCommand(battle, c, input, now); return BattleResult::Running;
    case BattlePhase::Attack: return RunAttack(battle, window, c, input);
    case BattlePhase::ItemUse: return RunItemUse(battle, itemScreen, window, c, input);
    case BattlePhase::Flee: return RunFlee(battle, window, c, input);
  }
  // A phase value outside the five: back to the command strip.
  battle.messagePending = false;
  battle.phase = BattlePhase::Command;
  return BattleResult::Running;
}
