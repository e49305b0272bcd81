// One enemy's turn in the enemy phase: stand, or chase the hero, and fight when it ends its
// turn orthogonally next to the hero.
#pragma once

#include "data/game_state.h"
#include "field/field_context.h"

// Both return the state of the next frame. An enemy's turn ends with the next enemy
// (currentEnemy + 1 and EnemyPhase) or with Fighting.

// The decision of the enemy at context.currentEnemy (state EnemyPhase, one frame): the next
// enemy, EnemyWalk (the path is left in context), or Fighting.
FieldState EnemyDecide(FieldContext& context, GameState& state, const World& world);
// One frame of the walk (state EnemyWalk): 7 frames per tile; at the goal, Fighting when
// adjacent, else the next enemy.
FieldState EnemyWalkStep(FieldContext& context, GameState& state, const World& world);
// The tile the walking enemy steps onto (path entry before pathPos).
TilePos EnemyWalkTarget(const FieldContext& context);
