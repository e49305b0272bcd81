// Play-testing: the world as it stands is written to a scratch folder and the game is started
// on it as a separate process, so the editor stays open and the author's files are untouched.
#pragma once
#include <string>
#include <vector>

#include "data/tile_pos.h"

class WorldModel;

struct PlayTestMemory {
  std::vector<int> running;  // process ids of games started and not yet reaped
};

// The game's program: `velkarune` beside the editor's own program, else the one on PATH.
std::string GameProgram();
// The scratch folder of this editor process: $TMPDIR (else /tmp)/velkarune-playtest-PID.
std::string PlayTestFolder();
// Writes the scratch copy (with the hero's start moved to `start` when it is given) and
// starts the game on it. "" when started, else the reason (UTF-8).
std::string StartPlayTest(const WorldModel& model, PlayTestMemory& memory, const TilePos* start);
// Removes the scratch folder (when the editor exits; a game still running keeps its open files).
void RemovePlayTestFolder();
// Reaps games that have ended; call once a frame.
void ReapPlayTests(PlayTestMemory& memory);
