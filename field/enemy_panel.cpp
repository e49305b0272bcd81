#include "field/enemy_panel.h"

#include <cstdlib>

#include "platform/colors.h"
#include "platform/platform.h"
#include "ui/screen_parts.h"

namespace {

constexpr int kPanelX = 440;       // pixels, left edge of the panel and of its text
constexpr int kPanelBottom = 128;  // pixels, eight lines of 16
constexpr int kLineHeight = 16;    // pixels

}  // namespace

// The panel shows exactly the enemies the view draws: those within the hero's effective Sight.
// Of several enemies on one tile the first in the list is shown; one whose kind names no row of
// the enemy table shows nothing.
void DrawEnemyInfoPanel(TilePos cursor, const GameState& state, const World& world) {
  const Hero& hero = state.hero;
  const int32_t sight = EffectiveStat(hero, Sight, world.levels, world.items);
  if (std::abs(cursor.x - hero.x) + std::abs(cursor.y - hero.y) > sight) return;

  const Enemy* shown = nullptr;
  for (const Enemy& enemy : state.enemies) {
    if (enemy.x == cursor.x && enemy.y == cursor.y) {
      shown = &enemy;
      break;
    }
  }
  if (shown == nullptr || shown->kind < 0 ||
      shown->kind >= static_cast<int32_t>(world.enemies.size())) {
    return;
  }
  const EnemyDef& def = world.enemies[shown->kind];

  DrawTranslucentRect(kPanelX, 0, kScreenWidth, kPanelBottom, ColorBlack, kBackdropAlpha);

  int y = 0;
  DrawTextFormatted(kPanelX, y, ColorWhite, "Name   %s", def.name.c_str());
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "Lv     %d", def.level);
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "HP     %d", def.hp);
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "Move   %d", def.move);
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "Attack %d", def.attack);
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "Block  %d", def.block);
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "Speed  %d", def.speed);
  DrawTextFormatted(kPanelX, y += kLineHeight, ColorWhite, "Sight  %d", def.sight);
}
