// What the game's rules make of a whole world beyond the world check: where the hero can walk,
// which enemies can ever meet him, and how the story's flags lead from the prologue to the
// ending. The editor's problems and the bundled world's test share these.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game_state.h"
#include "editor/story_graph.h"

// A terrain cost of this or more closes a tile.
constexpr int32_t kClosedCost = 99;

// [y][x], 1 = yes. As many rows as the map, each as wide as row 0.
using TileGrid = std::vector<std::vector<uint8_t>>;

// The hero's move cost on a tile; kClosedCost for a tile off the map or without a terrain row.
int32_t HeroCost(const World& world, int32_t x, int32_t y);
// Tiles the hero can walk to from `start` over terrain he can enter (enemies can be beaten or
// walked around, so they do not close a way). Nothing when the start is off the map.
TileGrid HeroReach(const World& world, TilePos start);
// Tiles a chaser starting on `start` can walk to by its own costs: a tile it may enter costs
// less than 99 and no more than its whole Move (a dearer tile is never in its range).
TileGrid ChaserReach(const World& world, TilePos start, int32_t move);

// Answers "can an enemy of this kind on this tile ever come to blows with the hero?" for many
// enemies against one hero reach: it stands, or chases with some Sight, on or within its own
// walking reach of a tile beside one the hero can walk to.
class MeetingCheck {
 public:
  MeetingCheck(const World& world, const TileGrid& heroReach);
  bool CanMeetHero(TilePos at, int32_t kind);

 private:
  const World& world_;
  TileGrid beside_;                 // tiles next to (or on) a tile the hero can walk to
  std::vector<uint32_t> seen_;      // flood marks, [y * width + x] == stamp_ when seen
  uint32_t stamp_ = 0;
};

bool EventCanFire(const EventDef& event, const FlagList& flags);
bool EventEndsGame(const EventDef& event);

// The story played on paper: starting from the prologue's flag, fire every event (from row
// 2 on) whose tile the hero can reach and whose flags allow it, until nothing new happens.
struct StoryRun {
  bool ended = false;               // an event that ends the game could fire
  std::vector<int32_t> fired;       // events that set their flag, in the order they fired
  std::vector<FlagList> states;     // every flag state the story passes, the first included
  FlagList flags;                   // the flags set at the end
  std::vector<bool> canFire;        // per event: fires in one of those states (0, 1: by role)
};
StoryRun PlayStory(const World& world, const TileGrid& heroReach);

// The story's graph (story_graph.h) from a run.
StoryGraph BuildStoryGraph(const World& world, const TileGrid& heroReach, const StoryRun& run);
