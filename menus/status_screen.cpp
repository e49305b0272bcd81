// The status panel at the top left of the field: level, experience to the next level, money,
// hit points and the five effective stats. Recomputed every frame, so it follows equipment
// changes made in the equipment window at once.
#include "menus/status_screen.h"

#include <algorithm>
#include <cstdint>

#include "data/numbers.h"
#include "platform/colors.h"
#include "platform/platform.h"
#include "ui/screen_parts.h"

namespace {

constexpr int kLineHeight = 16;  // pixels

// Experience still needed for the next level; -1 at the last row of the level table (and for a
// level that names no row). May be 0 or negative: levels rise only after a won battle.
int32_t ExperienceToNext(const Hero& hero, const LevelTable& levels) {
  int64_t next = static_cast<int64_t>(hero.level) + 1;
  if (hero.level < 0 || next >= static_cast<int64_t>(levels.size())) return -1;
  int64_t needed = static_cast<int64_t>(levels[static_cast<size_t>(next)].exp) - hero.experience;
  return ClampToInt32(needed);
}

}  // namespace

void StatusScreen(const Hero& hero, const std::vector<ItemDef>& items, const LevelTable& levels) {
  bool hasRow = NamesRow(hero.level, levels.size());
  int32_t next = ExperienceToNext(hero, levels);
  int32_t maxHp = hasRow ? levels[static_cast<size_t>(hero.level)].maxHp : 0;

  DrawTranslucentRect(0, 0, 200, 144, ColorBlack, kBackdropAlpha);

  DrawTextFormatted(0, 0, ColorWhite, "Lv         %lld", static_cast<long long>(hero.level) + 1);
  if (next == -1) {
    DrawTextFormatted(0, kLineHeight, ColorWhite, "Next       --");
  } else {
    DrawTextFormatted(0, kLineHeight, ColorWhite, "Next       %d", next);
  }
  DrawTextFormatted(0, 2 * kLineHeight, ColorWhite, "Money      %d", hero.money);
  DrawTextFormatted(0, 3 * kLineHeight, ColorWhite, "HP         %d/%d", hero.hp, maxHp);
  DrawTextFormatted(0, 4 * kLineHeight, ColorWhite, "Move       %d",
                    EffectiveStat(hero, Move, levels, items));
  DrawTextFormatted(0, 5 * kLineHeight, ColorWhite, "Attack     %d",
                    EffectiveStat(hero, Attack, levels, items));
  DrawTextFormatted(0, 6 * kLineHeight, ColorWhite, "Block      %d",
                    EffectiveStat(hero, Block, levels, items));
  DrawTextFormatted(0, 7 * kLineHeight, ColorWhite, "Speed      %d",
                    EffectiveStat(hero, Speed, levels, items));
  DrawTextFormatted(0, 8 * kLineHeight, ColorWhite, "Sight      %d",
                    EffectiveStat(hero, Sight, levels, items));
}
