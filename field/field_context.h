// The field's step (FieldState) and its program-lifetime memory (FieldContext).
#pragma once

#include <cstdint>
#include <vector>

#include "app/input.h"

// The current step of the field. The hero commands are 100 x (menu entry + 1).
enum FieldState : int32_t {
  Menu = 0,
  SelectDestination = 100,
  HeroWalk = 150,
  Status = 200,
  Investigate = 300,
  Prologue = 310,
  DefeatEvent = 320,
  Shop = 400,
  NoShop = 410,
  Items = 500,
  Rest = 600,
  MapView = 700,
  Save = 800,
  ConfirmTitle = 900,
  EnemyPhase = 10000,
  EnemyWalk = 10500,
  Fighting = 11000,
};

using ReachGrid = std::vector<std::vector<uint8_t>>;  // [y][x], 1 = the mover may end here

struct FieldContext {
  int32_t state = Menu;           // FieldState
  TilePos camera;                 // top-left tile of the view
  bool messageOpen = false;       // a message of the current state waits to be dismissed
  int selectedEvent = -1;         // EventDef index chosen by Investigate, -1 = none
  ReachGrid reachGrid;            // last movement range
  std::vector<TilePos> path;      // last path: goal first, walker's start last
  int pathPos = 0;                // index in path of the tile the walker stands on
  int stepFrames = 0;             // frames spent on the current one-tile step, 0..6
  int currentEnemy = 0;           // index in enemies of the enemy whose turn it is
  bool enemyPhaseStarted = false;
  bool equipmentChanged = false;  // since the status screen was opened
  bool equipmentClosed = false;   // raised by the equipment screen when left
  bool itemUsed = false;          // raised by the item screen
  bool traded = false;            // raised by the shop screen
  GridCursorTimer cursorTimer;    // repeat timer of the field cursor
};
