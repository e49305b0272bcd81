// The map layer of the field: camera, explored tiles, darkness beyond sight, hero, enemies in
// sight, the cursor, the movement range over it; and RevealSight, which grows the explored grid.
#pragma once

#include "data/game_state.h"
#include "field/field_context.h"

enum class ViewMode { Standing, HeroWalking, EnemyWalking };

struct FieldViewMemory {
  int walkAnim = 0;  // 0..6, animation counter of whoever walks
  bool cursorLoaded = false;
  int mapCursorImage = -1;  // img/cursor.png, loaded on the first frame
};

// Moves `camera` after the cursor (small maps pinned at 0,0; one-tile scroll; recentring).
void UpdateCamera(TilePos& camera, TilePos cursor, const TileMap& map);

// Draws the map layer and updates `camera`. `walkingEnemy` is the enemy index in
// EnemyWalking; `walkTarget` the tile the walker steps onto. With `showEnemyInfo` the enemy
// panel of the map inspection mode is drawn last.
void DrawFieldView(FieldViewMemory& memory, TilePos& camera, ViewMode mode, int walkingEnemy,
                   TilePos walkTarget, TilePos cursor, bool showEnemyInfo, const GameState& state,
                   const World& world);

// The translucent blue boxes over the reachable tiles in view, drawn over the map layer.
void DrawMoveRange(TilePos camera, const ReachGrid& reach, const TileMap& map);

// Marks every tile within the hero's effective Sight (a Manhattan diamond) as explored.
void RevealSight(const Hero& hero, std::vector<std::vector<int32_t>>& explored,
                 const LevelTable& levels, const std::vector<ItemDef>& items);
