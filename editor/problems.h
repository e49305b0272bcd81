// What is wrong with a world: everything the game's world check reports, the readers' own
// complaints, and the editor's further checks (reachability, enemies that can never meet the
// hero, the story's dead ends). Each problem names its file and line and where to jump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/new_game.h"

enum class JumpKind : int32_t { None, Tile, Row };

struct Problem {
  std::string file;     // relative to the world folder, e.g. "gamedata/event.wtl"
  int32_t line = 0;     // 1-based line in that file, 0 when the problem has no line
  std::string message;  // UTF-8
  JumpKind jump = JumpKind::None;
  int32_t x = -1, y = -1;  // JumpKind::Tile: the tile
  int32_t table = -1;      // JumpKind::Row: a Table value (editor/model.h)
  int32_t row = -1;        // JumpKind::Row: the row
  int32_t unreadFile = -1;  // a DataFile (editor/model.h) whose unread rest holds the fault
  bool warning = false;     // a departure from the world's own conventions, not a fault
};

// "file:line: message" (":line" left out when the line is 0), as --check prints it.
std::string ProblemLine(const Problem& problem);
