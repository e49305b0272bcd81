// One enemy's turn in the enemy phase: stand, or chase the hero, and fight when it ends its
// turn orthogonally next to the hero.
#pragma once

#include "data/game_state.h"
#include "field/field_context.h"

// The decision of the enemy at context.currentEnemy (state EnemyPhase, one frame). Ends with
// the next enemy (currentEnemy + 1), EnemyWalk, or Fighting.
void EnemyDecide(FieldContext& context, GameState& state, const World& world);
// One frame of the walk (state EnemyWalk): 7 frames per tile; at the goal, Fighting when
// adjacent, else the next enemy.
void EnemyWalkStep(FieldContext& context, GameState& state, const World& world);
// The tile the walking enemy steps onto (path entry before pathPos).
TilePos EnemyWalkTarget(const FieldContext& context);
