// velkarune-editor --edit DIR SCRIPT: a world changed by a script of commands, each applied
// through the editor's model as the window would apply it, then checked and saved at once.
//
// SCRIPT is UTF-8 text ("-" reads standard input); its texts become the game's Shift-JIS, and
// a character without a Shift-JIS form refuses its line. One command a line, fields separated
// by blanks; blank lines and lines whose first non-blank character is '#' are skipped.
//   tile X Y T               paint tile (X,Y) with terrain row T
//   rect X0 Y0 X1 Y1 T       paint every tile from (X0,Y0) to (X1,Y1), both included, with T
//   item N ROW               row N of itemdata.wgd becomes ROW, the rest of the line written as
//   enemy N ROW              one record of that file; likewise enemydata.wgd,
//   spawn N ROW              enemyposition.wgd, lvtable.wgd and landdata.wgd. N equal to the
//   level N ROW              table's row count appends a row, and so does N given as '+'.
//   terrain N ROW
//   set TABLE N COLUMN VALUE [COLUMN VALUE]...
//                            row N of item, enemy, spawn, level or terrain with the named
//                            columns changed (the row as its file writes it, read back by the
//                            game's reader): item name kind price move attack block speed
//                            sight; enemy name hp move behaviour attack block speed sight level
//                            character escapable; spawn x y kind; level exp hp move attack
//                            block speed sight; terrain hero chasers
//   event N                  on a line of its own, then one <event>...</event> record as
//                            event.wtl writes it, up to the line holding </event> (lines in
//                            the record are the record's own: '#' is no comment there)
//   shop N                   likewise one <shop>...</shop> record of shop.wtl ('+' appends
//                            either)
//   delete TABLE N           deletes row N of item, enemy, spawn, level, terrain, event or shop
//   start X Y LEVEL MONEY EXP COUNT [X Y]...
//                            the new-game settings: init.wgd's numbers on one line, COUNT
//                            revealed tiles after the six numbers
// The first line that does not read, or that the model refuses, stops the script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class WorldModel;

// Where a script stopped.
struct EditScriptStop {
  int32_t line = 0;    // 1-based line of the script
  std::string reason;  // UTF-8
};

// Applies the commands of `script` (UTF-8 bytes) to `model` in order and gives how many it
// applied, or -1 with the line that stopped it in *stop (the model then holds the commands
// before it, and half of that line's command at most: the caller throws the model away).
int32_t ApplyEditScript(WorldModel& model, std::string_view script, EditScriptStop* stop);

// The --edit mode: opens the world in `dir`, applies the script at `scriptPath`, and saves
// when the world then has no problem but warnings. Prints as the command line does and gives
// the exit status: 0 saved (or nothing to do), 1 a line refused or a problem found (nothing
// written), 2 no world in `dir` or the script cannot be read.
int EditWorld(const std::string& dir, const std::string& scriptPath);
