#include "field/field_loop.h"

#include <string>

#include "platform/text.h"
#include "data/save_file.h"
#include "field/enemy_turn.h"
#include "field/events.h"
#include "field/move_range.h"
#include "menus/status_screen.h"

namespace {

const std::string kConfirmTitleText =
    Sjis("タイトルに戻ってよろしいでしょうか？\n(自動セーブはされません)");
const std::string kConfirmTitleCaption = Sjis("確認");

constexpr int kWalkFramesPerTile = 7;  // frames, counted by stepFrames 0..6

// Everything one frame's step needs, bundled to keep the state functions short.
struct FieldFrameParts {
  FieldContext& context;
  FieldScreens& screens;
  MessageWindowState& window;
  const InputSnapshot& input;
  GameState& state;
  const World& world;
  int background;
};

void DrawView(FieldFrameParts& f, ViewMode mode = ViewMode::Standing, int walkingEnemy = -1,
              TilePos walkTarget = {}, bool showEnemyInfo = false) {
  DrawFieldView(f.screens.view, f.context.camera, mode, walkingEnemy, walkTarget, f.state.cursor,
                showEnemyInfo, f.state, f.world);
}

void Reveal(FieldFrameParts& f) {
  RevealSight(f.state.hero, f.state.explored, f.world.levels, f.world.items);
}

// A hero action that costs a turn has completed: the round passes and the enemies act.
void EndHeroTurn(FieldFrameParts& f) {
  f.state.round += 1;
  f.context.state = EnemyPhase;
}

void MenuStep(FieldFrameParts& f) {
  DrawView(f);
  const MenuSide side = CommandMenuSide(f.state.cursor, f.context.camera);
  const int chosen = CommandMenu(f.screens.menu, side, f.state.round, f.input);
  if (chosen == 0) return;
  f.context.state = chosen;
  if (chosen == SelectDestination) {
    const Hero& hero = f.state.hero;
    const Mover mover{{hero.x, hero.y}, 0, true};
    const int allowance = EffectiveStat(hero, Move, f.world.levels, f.world.items);
    f.context.reachGrid = MoveRange(mover, allowance, f.state.enemies, {hero.x, hero.y},
                                    f.world.tileMap, f.world.terrain);
  }
}

bool Reachable(const ReachGrid& reach, TilePos tile) {
  return tile.y >= 0 && static_cast<size_t>(tile.y) < reach.size() && tile.x >= 0 &&
         static_cast<size_t>(tile.x) < reach[tile.y].size() && reach[tile.y][tile.x] == 1;
}

// Cancel is tested before Decide; the cursor stays wherever the player left it.
void SelectDestinationStep(FieldFrameParts& f) {
  const TileMap& map = f.world.tileMap;
  GridCursorStep(f.context.cursorTimer, f.state.cursor, f.input, MapRows(map), MapWidth(map));
  DrawView(f);
  DrawMoveRange(f.context.camera, f.context.reachGrid, map);
  if (ActionPressed(f.input, Cancel)) {
    f.context.state = Menu;
    return;
  }
  if (!ActionPressed(f.input, Decide) || !Reachable(f.context.reachGrid, f.state.cursor)) return;
  const Hero& hero = f.state.hero;
  std::vector<TilePos> path = FindPath(Mover{{hero.x, hero.y}, 0, true}, f.state.cursor,
                                       f.state.enemies, {hero.x, hero.y}, map, f.world.terrain);
  if (path.size() < 2) return;
  f.context.path = std::move(path);
  f.context.pathPos = static_cast<int>(f.context.path.size()) - 1;
  f.context.stepFrames = 0;
  f.context.state = HeroWalk;
}

// One of the 7 frames of a one-tile step; no input is read while walking.
void HeroWalkStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  if (context.pathPos < 1 || static_cast<size_t>(context.pathPos) >= context.path.size()) {
    context.state = Menu;  // no step left to take
    DrawView(f);
    return;
  }
  const TilePos next = context.path[context.pathPos - 1];
  DrawView(f, ViewMode::HeroWalking, -1, next);
  context.stepFrames += 1;
  if (context.stepFrames < kWalkFramesPerTile) return;
  context.stepFrames = 0;
  f.state.hero.x = next.x;
  f.state.hero.y = next.y;
  Reveal(f);
  if (context.pathPos - 1 == 0) {
    EndHeroTurn(f);
  } else {
    context.pathPos -= 1;
  }
}

// However often the equipment changed, closing the screen costs one round.
void StatusStep(FieldFrameParts& f) {
  DrawView(f);
  StatusScreen(f.state.hero, f.world.items, f.world.levels);
  if (EquipmentScreen(f.screens.equipment, f.state.hero, f.context.equipmentClosed,
                      f.world.items, f.input)) {
    f.context.equipmentChanged = true;
  }
  if (!f.context.equipmentClosed) return;
  f.context.equipmentClosed = false;
  f.context.state = Menu;
  if (f.context.equipmentChanged) {
    f.context.equipmentChanged = false;
    f.state.round += 1;
    Reveal(f);  // the Sight bonus may have changed
    f.context.state = EnemyPhase;
  }
}

void ShopStep(FieldFrameParts& f) {
  DrawView(f);
  const int next = ShopScreen(f.screens.shop, f.window, f.state.hero, f.context.traded,
                              f.world.shops, f.world.items, f.input);
  f.context.state = next;
  if (next == Menu && f.context.traded) {
    f.context.traded = false;
    EndHeroTurn(f);
  }
}

void ItemsStep(FieldFrameParts& f) {
  DrawView(f);
  const int next = ItemScreen(f.screens.items, f.window, f.state.hero, f.context.itemUsed,
                              f.world.items, f.world.levels, f.input);
  f.context.state = next;
  if (next != Items && f.context.itemUsed) {
    f.context.itemUsed = false;
    EndHeroTurn(f);
  }
}

void MapViewStep(FieldFrameParts& f) {
  const TileMap& map = f.world.tileMap;
  GridCursorStep(f.context.cursorTimer, f.state.cursor, f.input, MapRows(map), MapWidth(map));
  DrawView(f, ViewMode::Standing, -1, {}, true);
  if (ActionPressed(f.input, Cancel)) f.context.state = Menu;
}

// The bookkeeping of the enemy phase around one enemy's decision or walk frame. The index is
// checked every frame: the list may have shrunk since it was set.
void EnemyStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  const bool walking = context.state == EnemyWalk;
  const bool walkerValid = context.currentEnemy >= 0 &&
                           static_cast<size_t>(context.currentEnemy) < f.state.enemies.size() &&
                           context.pathPos >= 1 &&
                           static_cast<size_t>(context.pathPos) < context.path.size();
  if (walking && walkerValid) {
    DrawView(f, ViewMode::EnemyWalking, context.currentEnemy, EnemyWalkTarget(context));
  } else {
    DrawView(f);
  }
  if (!context.enemyPhaseStarted) {
    context.currentEnemy = 0;
    context.enemyPhaseStarted = true;
  }
  if (context.currentEnemy < 0 ||
      static_cast<size_t>(context.currentEnemy) >= f.state.enemies.size()) {
    context.state = Menu;
    context.enemyPhaseStarted = false;
    return;
  }
  if (!walking) {
    EnemyDecide(context, f.state, f.world);
  } else if (walkerValid) {
    EnemyWalkStep(context, f.state, f.world);
  } else {
    context.currentEnemy += 1;  // a walk without a path to follow ends this enemy's turn
    context.state = EnemyPhase;
  }
}

// The battle runs inside the field's frame; the field view is not drawn.
void FightingStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  if (context.currentEnemy < 0 ||
      static_cast<size_t>(context.currentEnemy) >= f.state.enemies.size()) {
    context.state = EnemyPhase;  // the enemy is gone: carry on with the phase
    EnemyStep(f);
    return;
  }
  const BattleResult result =
      Battle(f.screens.battle, f.screens.items, f.window, f.state.hero, context.currentEnemy,
             f.state.enemies, f.world, f.background, f.input);
  switch (result) {
    case BattleResult::Victory:
      // The enemy behind moves up to currentEnemy and acts next.
      f.state.enemies.erase(f.state.enemies.begin() + context.currentEnemy);
      EndHeroTurn(f);
      break;
    case BattleResult::Escaped:
      context.currentEnemy += 1;
      EndHeroTurn(f);
      break;
    case BattleResult::Defeat:
      context.enemyPhaseStarted = false;
      context.state = DefeatEvent;
      break;
    case BattleResult::Running:
      break;
  }
}

SceneId RunStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  switch (context.state) {
    case Menu:
      MenuStep(f);
      break;
    case SelectDestination:
      SelectDestinationStep(f);
      break;
    case HeroWalk:
      HeroWalkStep(f);
      break;
    case Status:
      StatusStep(f);
      break;
    case Investigate:
      DrawView(f);
      return InvestigateFrame(context, f.window, f.input, f.state, f.world);
    case Prologue:
      Reveal(f);
      DrawView(f);
      return PrologueFrame(context, f.window, f.input, f.state, f.world);
    case DefeatEvent:
      DrawView(f);
      return DefeatEventFrame(context, f.window, f.input, f.state, f.world);
    case Shop:
      ShopStep(f);
      break;
    case NoShop:
      DrawView(f);
      NoShopFrame(context, f.window, f.input);
      break;
    case Items:
      ItemsStep(f);
      break;
    case Rest:
      DrawView(f);
      RestFrame(context, f.window, f.input, f.state, f.world);
      break;
    case MapView:
      MapViewStep(f);
      break;
    case Save:
      WriteSaveFile(f.state.round, f.state.hero, f.state.explored, f.state.enemies,
                    f.state.flags);
      context.state = Menu;
      break;
    case ConfirmTitle:
      context.state = Menu;
      if (ShowMessageBox(kConfirmTitleText, kConfirmTitleCaption, BoxButtons::YesNo) ==
          BoxAnswer::Yes) {
        return Title;
      }
      break;
    case EnemyPhase:
    case EnemyWalk:
      EnemyStep(f);
      break;
    case Fighting:
      FightingStep(f);
      break;
    default:
      // A value no step knows: fall back to the command menu.
      context.state = Menu;
      MenuStep(f);
      break;
  }
  return Field;
}

}  // namespace

SceneId FieldFrame(FieldContext& context, FieldScreens& screens, MessageWindowState& window,
                   const InputSnapshot& input, GameState& state, const World& world,
                   int background, bool newGameFlag) {
  if (newGameFlag) context.state = Prologue;
  FieldFrameParts parts{context, screens, window, input, state, world, background};
  const SceneId next = RunStep(parts);
  // Whatever ends the field leaves it ready to open with the command menu.
  if (next != Field) context.state = Menu;
  return next;
}
