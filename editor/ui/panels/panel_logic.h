// What the panels show, worked out without ImGui so tests can check it: the item description
// as the game words it, the level curves and where they turn back, the story graph's layout,
// the jump a problem asks for and the animation of a character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "editor/problems.h"
#include "editor/story_graph.h"

// The two-line text the item screen shows for `item`, in UTF-8 ("" for an unknown kind).
std::string ItemDescriptionUtf8(const ItemDef& item);

// One curve of the level table against the level (row 0 = level 1).
struct LevelCurve {
  const char* name;            // English label, shown through _()
  std::vector<float> values;   // per row
  std::vector<float> steps;    // per row: the rise from the row before (0 for row 0)
  std::vector<int32_t> drops;  // rows whose value is below the row before (a curve that turns back)
};
// Experience, HP, Attack, Block and Speed, in that order.
std::vector<LevelCurve> LevelCurves(const LevelTable& levels);

// Where the story view draws each event and each flag nobody sets. Columns follow the flags:
// an event sits one column right of the furthest event whose flag it needs, so a chain reads
// left to right; within a column events keep their file order.
struct StoryPlace {
  int32_t column = 0;
  int32_t row = 0;
};
struct StoryLayout {
  std::vector<StoryPlace> events;        // per StoryGraph node
  std::vector<StoryPlace> missingFlags;  // per StoryGraph::flagsNobodySets entry (column 0)
  int32_t columns = 0;
  int32_t rows = 0;
};
StoryLayout LayOutStory(const StoryGraph& graph);

// How the story view marks an event.
enum class StoryMark : int32_t {
  Fires,        // can fire in some state of the story
  NeverFires,   // no reachable state lets it fire
  Unreachable,  // on a tile the hero cannot walk to from the start
  Unjudged,     // did not fire in the states followed, but its part had more than those
};
StoryMark MarkOf(const StoryNode& node);

// The event rows that can never fire (never firing or unreachable), in order (for the view's
// legend and the tests).
std::vector<int32_t> DeadEvents(const StoryGraph& graph);

// The character frame shown on `frameCounter`: a walk cycle facing down, 8 frames a step.
int32_t WalkFrame(int frameCounter);

// The label "file:line" of a problem's place ("file" alone without a line).
std::string ProblemPlace(const Problem& problem);
