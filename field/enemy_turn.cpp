#include "field/enemy_turn.h"

#include <cstdlib>

#include "field/move_range.h"

namespace {

constexpr int kFramesPerStep = 7;  // frames one tile of a walk lasts

bool Adjacent(const Enemy& enemy, const Hero& hero) {
  return std::abs(enemy.x - hero.x) + std::abs(enemy.y - hero.y) == 1;
}

FieldState NextEnemy(FieldContext& context) {
  context.currentEnemy += 1;
  return EnemyPhase;
}

// The enemy whose turn it is, or nullptr when currentEnemy or its kind names no row: such an
// enemy simply passes its turn, so a phase always comes to an end.
Enemy* CurrentEnemy(const FieldContext& context, GameState& state, const World& world) {
  if (context.currentEnemy < 0 || context.currentEnemy >= static_cast<int>(state.enemies.size())) {
    return nullptr;
  }
  Enemy& enemy = state.enemies[context.currentEnemy];
  if (enemy.kind < 0 || enemy.kind >= static_cast<int32_t>(world.enemies.size())) {
    return nullptr;
  }
  return &enemy;
}

FieldState EndTurn(FieldContext& context, const Enemy& enemy, const Hero& hero) {
  return Adjacent(enemy, hero) ? Fighting : NextEnemy(context);
}

// The first of the hero's four sides, in the order up, left, right, down, that lies on the map
// and inside the enemy's range. False when none does.
bool ChooseTarget(const ReachGrid& reach, const Hero& hero, const TileMap& map, TilePos& target) {
  const TilePos sides[4] = {
      {hero.x, hero.y - 1}, {hero.x - 1, hero.y}, {hero.x + 1, hero.y}, {hero.x, hero.y + 1}};
  for (const TilePos& side : sides) {
    if (side.y < 0 || side.y >= MapRows(map) || side.x < 0 || side.x >= MapWidth(map)) {
      continue;
    }
    if (side.y >= static_cast<int>(reach.size()) ||
        side.x >= static_cast<int>(reach[side.y].size())) {
      continue;
    }
    if (reach[side.y][side.x] == 1) {
      target = side;
      return true;
    }
  }
  return false;
}

}  // namespace

// Only behaviour 1 chases. Every other value, 0 and any value the enemy table should not hold,
// stands: it never moves and fights only when it already stands beside the hero.
FieldState EnemyDecide(FieldContext& context, GameState& state, const World& world) {
  Enemy* enemy = CurrentEnemy(context, state, world);
  if (enemy == nullptr) {
    return NextEnemy(context);
  }
  const EnemyDef& def = world.enemies[enemy->kind];
  const Hero& hero = state.hero;
  if (def.behaviour != Chase) {
    return EndTurn(context, *enemy, hero);
  }

  const int distance = std::abs(enemy->x - hero.x) + std::abs(enemy->y - hero.y);
  if (distance > def.sight) {
    return NextEnemy(context);
  }

  const TilePos heroTile{hero.x, hero.y};
  const Mover mover{{enemy->x, enemy->y}, def.behaviour, false};
  context.reachGrid =
      MoveRange(mover, def.move, state.enemies, heroTile, world.tileMap, world.terrain);

  // A chaser that cannot reach the hero's side this turn stays put rather than come closer.
  TilePos target;
  if (!ChooseTarget(context.reachGrid, hero, world.tileMap, target)) {
    return NextEnemy(context);
  }

  std::vector<TilePos> path =
      FindPath(mover, target, state.enemies, heroTile, world.tileMap, world.terrain);
  if (path.size() < 2) {
    // The target is its own tile, or another enemy holds it: no move.
    return EndTurn(context, *enemy, hero);
  }
  context.path = std::move(path);
  context.pathPos = static_cast<int>(context.path.size()) - 1;
  context.stepFrames = 0;
  return EnemyWalk;
}

FieldState EnemyWalkStep(FieldContext& context, GameState& state, const World& world) {
  Enemy* enemy = CurrentEnemy(context, state, world);
  if (enemy == nullptr || context.pathPos < 1 ||
      context.pathPos >= static_cast<int>(context.path.size())) {
    return NextEnemy(context);
  }
  context.stepFrames += 1;
  if (context.stepFrames < kFramesPerStep) return EnemyWalk;
  context.stepFrames = 0;
  const TilePos next = context.path[context.pathPos - 1];
  enemy->x = next.x;
  enemy->y = next.y;
  if (context.pathPos - 1 == 0) return EndTurn(context, *enemy, state.hero);
  context.pathPos -= 1;
  return EnemyWalk;
}

TilePos EnemyWalkTarget(const FieldContext& context) {
  const int size = static_cast<int>(context.path.size());
  if (context.pathPos >= 1 && context.pathPos < size) {
    return context.path[context.pathPos - 1];
  }
  // No walk in progress: the walker's own tile, so no step is drawn.
  if (context.pathPos >= 0 && context.pathPos < size) {
    return context.path[context.pathPos];
  }
  return TilePos{};
}
