#include "field/field_loop.h"

#include <string>

#include "data/save_file.h"
#include "field/enemy_turn.h"
#include "field/events.h"
#include "field/move_range.h"
#include "menus/status_screen.h"
#include "platform/text.h"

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
FieldState EndHeroTurn(FieldFrameParts& f) {
  f.state.round += 1;
  return EnemyPhase;
}

FieldState MenuStep(FieldFrameParts& f) {
  DrawView(f);
  const MenuSide side = CommandMenuSide(f.state.cursor, f.context.camera);
  const FieldState chosen = CommandMenu(f.screens.menu, side, f.state.round, f.input);
  if (chosen == SelectDestination) {
    const Hero& hero = f.state.hero;
    const Mover mover{{hero.x, hero.y}, 0, true};
    const int allowance = EffectiveStat(hero, Move, f.world.levels, f.world.items);
    f.context.reachGrid = MoveRange(mover, allowance, f.state.enemies, {hero.x, hero.y},
                                    f.world.tileMap, f.world.terrain);
  }
  return chosen;
}

bool Reachable(const ReachGrid& reach, TilePos tile) {
  return tile.y >= 0 && static_cast<size_t>(tile.y) < reach.size() && tile.x >= 0 &&
         static_cast<size_t>(tile.x) < reach[tile.y].size() && reach[tile.y][tile.x] == 1;
}

// Cancel is tested before Decide; the cursor stays wherever the player left it.
FieldState SelectDestinationStep(FieldFrameParts& f) {
  const TileMap& map = f.world.tileMap;
  GridCursorStep(f.context.cursorTimer, f.state.cursor, f.input, MapRows(map), MapWidth(map));
  DrawView(f);
  DrawMoveRange(f.context.camera, f.context.reachGrid, map);
  if (ActionPressed(f.input, Cancel)) return Menu;
  if (!ActionPressed(f.input, Decide) || !Reachable(f.context.reachGrid, f.state.cursor)) {
    return SelectDestination;
  }
  const Hero& hero = f.state.hero;
  std::vector<TilePos> path = FindPath(Mover{{hero.x, hero.y}, 0, true}, f.state.cursor,
                                       f.state.enemies, {hero.x, hero.y}, map, f.world.terrain);
  if (path.size() < 2) return SelectDestination;
  f.context.path = std::move(path);
  f.context.pathPos = static_cast<int>(f.context.path.size()) - 1;
  f.context.stepFrames = 0;
  return HeroWalk;
}

// One of the 7 frames of a one-tile step; no input is read while walking.
FieldState HeroWalkStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  if (context.pathPos < 1 || static_cast<size_t>(context.pathPos) >= context.path.size()) {
    DrawView(f);
    return Menu;  // no step left to take
  }
  const TilePos next = context.path[context.pathPos - 1];
  DrawView(f, ViewMode::HeroWalking, -1, next);
  context.stepFrames += 1;
  if (context.stepFrames < kWalkFramesPerTile) return HeroWalk;
  context.stepFrames = 0;
  f.state.hero.x = next.x;
  f.state.hero.y = next.y;
  Reveal(f);
  if (context.pathPos - 1 == 0) return EndHeroTurn(f);
  context.pathPos -= 1;
  return HeroWalk;
}

// However often the equipment changed, closing the screen costs one round.
FieldState StatusStep(FieldFrameParts& f) {
  DrawView(f);
  StatusScreen(f.state.hero, f.world.items, f.world.levels);
  if (EquipmentScreen(f.screens.equipment, f.state.hero, f.context.equipmentChanged, f.world.items,
                      f.input) == MenuResult::Open) {
    return Status;
  }
  if (!f.context.equipmentChanged) return Menu;
  f.context.equipmentChanged = false;
  f.state.round += 1;
  Reveal(f);  // the Sight bonus may have changed
  return EnemyPhase;
}

FieldState ShopStep(FieldFrameParts& f) {
  DrawView(f);
  const MenuResult shop = ShopScreen(f.screens.shop, f.window, f.state.hero, f.context.traded,
                                     f.world.shops, f.world.items, f.input);
  if (shop == MenuResult::NoShop) return NoShop;
  if (shop == MenuResult::Open) return Shop;
  if (!f.context.traded) return Menu;
  f.context.traded = false;
  return EndHeroTurn(f);
}

FieldState ItemsStep(FieldFrameParts& f) {
  DrawView(f);
  const MenuResult items = ItemScreen(f.screens.items, f.window, f.state.hero, f.context.itemUsed,
                                      f.world.items, f.world.levels, f.input);
  if (items == MenuResult::Open) return Items;
  if (!f.context.itemUsed) return Menu;
  f.context.itemUsed = false;
  return EndHeroTurn(f);
}

FieldState MapViewStep(FieldFrameParts& f) {
  const TileMap& map = f.world.tileMap;
  GridCursorStep(f.context.cursorTimer, f.state.cursor, f.input, MapRows(map), MapWidth(map));
  DrawView(f, ViewMode::Standing, -1, {}, true);
  return ActionPressed(f.input, Cancel) ? Menu : MapView;
}

// Whether currentEnemy names an enemy of the list. Checked every frame: the list may have
// shrunk since the index was set.
bool EnemyInList(const FieldContext& context, const GameState& state) {
  return context.currentEnemy >= 0 &&
         static_cast<size_t>(context.currentEnemy) < state.enemies.size();
}

// The bookkeeping of the enemy phase around one enemy's decision or walk frame. The phase
// starts with the first enemy and ends, back in the command menu, once every enemy has acted.
FieldState EnemyStep(FieldFrameParts& f, FieldState current) {
  FieldContext& context = f.context;
  if (!context.enemyPhaseStarted) {
    context.currentEnemy = 0;
    context.enemyPhaseStarted = true;
  }
  const bool enemyLeft = EnemyInList(context, f.state);
  const bool walking = current == EnemyWalk && enemyLeft && context.pathPos >= 1 &&
                       static_cast<size_t>(context.pathPos) < context.path.size();
  if (walking) {
    DrawView(f, ViewMode::EnemyWalking, context.currentEnemy, EnemyWalkTarget(context));
  } else {
    DrawView(f);
  }
  if (!enemyLeft) {
    context.enemyPhaseStarted = false;
    return Menu;
  }
  if (current != EnemyWalk) return EnemyDecide(context, f.state, f.world);
  if (walking) return EnemyWalkStep(context, f.state, f.world);
  context.currentEnemy += 1;  // a walk without a path to follow ends this enemy's turn
  return EnemyPhase;
}

// The battle runs inside the field's frame; the field view is not drawn.
FieldState FightingStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  if (!EnemyInList(context, f.state)) {
    return EnemyStep(f, EnemyPhase);  // the enemy is gone: carry on with the phase
  }
  const BattleResult result =
      Battle(f.screens.battle, f.screens.items, f.window, f.state.hero, context.currentEnemy,
             f.state.enemies, f.world, f.background, f.input);
  switch (result) {
    case BattleResult::Victory:
      // The enemy behind moves up to currentEnemy and acts next.
      f.state.enemies.erase(f.state.enemies.begin() + context.currentEnemy);
      return EndHeroTurn(f);
    case BattleResult::Escaped: context.currentEnemy += 1; return EndHeroTurn(f);
    case BattleResult::Defeat: context.enemyPhaseStarted = false; return DefeatEvent;
    case BattleResult::Running: break;
  }
  return Fighting;
}

FieldStep RunStep(FieldFrameParts& f) {
  FieldContext& context = f.context;
  switch (context.state) {
    case Menu: return MenuStep(f);
    case SelectDestination: return SelectDestinationStep(f);
    case HeroWalk: return HeroWalkStep(f);
    case Status: return StatusStep(f);
    case Investigate:
      DrawView(f);
      return InvestigateFrame(context, f.window, f.input, f.state, f.world);
    case Prologue:
    case DefeatEvent:
      if (context.state == Prologue) Reveal(f);
      DrawView(f);
      return RoleEventFrame(context.state, context, f.window, f.input, f.state, f.world);
    case Shop: return ShopStep(f);
    case NoShop: DrawView(f); return NoShopFrame(context, f.window, f.input);
    case Items: return ItemsStep(f);
    case Rest: DrawView(f); return RestFrame(context, f.window, f.input, f.state, f.world);
    case MapView: return MapViewStep(f);
    case Save:
      WriteSaveFile(f.state.round, f.state.hero, f.state.explored, f.state.enemies, f.state.flags);
      return Menu;
    case ConfirmTitle:
      if (ShowMessageBox(kConfirmTitleText, kConfirmTitleCaption, BoxButtons::YesNo) ==
          BoxAnswer::Yes) {
        return {Menu, Title};
      }
      return Menu;
    case EnemyPhase:
    case EnemyWalk: return EnemyStep(f, context.state);
    case Fighting: return FightingStep(f);
  }
  // A value no step knows: fall back to the command menu.
  return MenuStep(f);
}

}  // namespace

SceneId FieldFrame(FieldContext& context, FieldScreens& screens, MessageWindowState& window,
                   const InputSnapshot& input, GameState& state, const World& world, int background,
                   bool newGameFlag) {
  if (newGameFlag) context.state = Prologue;
  FieldFrameParts parts{context, screens, window, input, state, world, background};
  const FieldStep step = RunStep(parts);
  // Whatever ends the field leaves it ready to open with the command menu.
  context.state = step.scene == Field ? step.next : Menu;
  return step.scene;
}
