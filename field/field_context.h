// The field's step (FieldState) and its program-lifetime memory (FieldContext).
#pragma once

#include <cstdint>
#include <vector>

#include "field/field_state.h"
#include "ui/input.h"
#include "ui/scene.h"

// What one step of the field asks for: the state of the next frame, and the scene to run next
// (Field to stay; the field reopens on Menu after any other). A step that never leaves the
// field returns its next state alone.
struct FieldStep {
  FieldState next;
  SceneId scene;
  FieldStep(FieldState nextState, SceneId nextScene = Field) : next(nextState), scene(nextScene) {}
};

using ReachGrid = std::vector<std::vector<uint8_t>>;  // [y][x], 1 = the mover may end here

struct FieldContext {
  FieldState state = Menu;    // assigned by the field loop only
  TilePos camera;             // top-left tile of the view
  bool messageOpen = false;   // a message of the current state waits to be dismissed
  int selectedEvent = -1;     // EventDef index chosen by Investigate, -1 = none
  ReachGrid reachGrid;        // last movement range
  std::vector<TilePos> path;  // last path: goal first, walker's start last
  int pathPos = 0;            // index in path of the tile the walker stands on
  int stepFrames = 0;         // frames spent on the current one-tile step, 0..6
  int currentEnemy = 0;       // index in enemies of the enemy whose turn it is
  bool enemyPhaseStarted = false;
  bool equipmentChanged = false;  // since the status screen was opened
  bool itemUsed = false;          // raised by the item screen
  bool traded = false;            // raised by the shop screen
  GridCursorTimer cursorTimer;    // repeat timer of the field cursor
};
