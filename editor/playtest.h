// Play-testing: the world as it stands is written to a scratch folder and the game is started
// on it as a separate process, so the editor stays open and the author's files are untouched.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/tile_pos.h"

class WorldModel;

struct PlayTestMemory {
  std::vector<int> running;  // process ids of games started and not yet reaped
};

// The game's program: `velkarune` beside the editor's own program, else the one on PATH.
std::string GameProgram();
// The scratch folder of this editor process: $TMPDIR (else /tmp)/velkarune-playtest-PID.
std::string PlayTestFolder();
// A play-test from a step of the story: the game as it stands at the first step at which
// `event` may fire, the hero on its tile at level row `level`.
struct StoryStep {
  int32_t event = -1;
  int32_t level = 0;
};
// That game, from a new game of the world as the model holds it (init.wgd read from
// `initPath`, where the scratch copy wrote it): the enemies placed and the prologue applied as a
// new game does, then the outcomes (flags, items given, enemies placed) of the story's
// flag-setting events in the order the world's check fires them, until `event` is allowed.
// The hero then stands on the event's tile (an enemy there is left out), at the level's full
// HP with at least its experience, and the whole map is explored. "" when made, else the
// reason (UTF-8).
std::string StoryStepState(const WorldModel& model, const StoryStep& step, const char* initPath,
                           GameState& state);
// Writes StoryStepState's game as the save file of the world copy in `folder` (its init.wgd
// read), with the game's own writer. "" or the reason.
std::string WriteStoryStepSave(const WorldModel& model, const StoryStep& step,
                               const std::string& folder);
// Writes the scratch copy (with the hero's start moved to `start` when it is given; with a
// save file of StoryStepState's game when `step` is given, which the title's Continue loads)
// and starts the game on it. "" when started, else the reason (UTF-8).
std::string StartPlayTest(const WorldModel& model, PlayTestMemory& memory, const TilePos* start,
                          const StoryStep* step = nullptr);
// Removes the scratch folder (when the editor exits; a game still running keeps its open files).
void RemovePlayTestFolder();
// Reaps games that have ended; call once a frame.
void ReapPlayTests(PlayTestMemory& memory);
