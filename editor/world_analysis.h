// What the game's rules make of a whole world beyond the world check: where the hero can walk,
// which enemies can ever meet him, and how the story's flags lead from the prologue to the
// ending. The editor's problems and the bundled world's test share these.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game_state.h"
#include "data/world_rules.h"
#include "editor/story_graph.h"

// [y][x], 1 = yes. As many rows as the map, each as wide as row 0.
using TileGrid = std::vector<std::vector<uint8_t>>;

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
  TileGrid beside_;             // tiles next to (or on) a tile the hero can walk to
  std::vector<uint32_t> seen_;  // flood marks, [y * width + x] == stamp_ when seen
  uint32_t stamp_ = 0;
};

// The bundled world's convention, which the game itself does not hold a world to: the tile of
// an event or a shop wears a chip of its own (a person, a signpost, a shop's front), so its
// terrain row lies mostly under such tiles. A row is marked when at least as many of its tiles
// hold an event or shop as hold none. A world follows the convention when some event or shop
// stands on a marked row; then the events and shops whose tiles are on unmarked rows are
// listed (by row, in order). A world whose events and shops all stand on plain ground does not
// follow it and lists nothing; so do events and shops without a tile on the map.
struct UnmarkedPlaces {
  std::vector<size_t> events, shops;
};
UnmarkedPlaces FindUnmarkedPlaces(const World& world);

// The story played on paper by the game's own rules: from the flags the prologue leaves, the
// hero investigates every tile he can walk to in every flag state the story can reach, and on
// each the event the game fires there (FindEventAt) either ends the game or sets its flag.
// The states are every set of flags reachable that way, so an event counts as firing only when
// some order of investigations makes it the first allowed event on its tile. Tiles whose events
// share no flags are followed apart (each tile with the tiles that set flags it reads), so
// independent one-time events add states instead of multiplying them.
struct StoryRun {
  bool ended = false;          // an event that ends the game fires in some state
  bool complete = true;        // false: some part of the story was cut short
  size_t stateCount = 0;       // flag states followed, part by part (see PlayStory)
  std::vector<int32_t> fired;  // events that fire and set a flag, in the order found
  FlagList flags;              // every flag some event sets in some state
  std::vector<bool> canFire;   // per event: fires in some state (0, 1: by role)
  // Per event: an earlier event on its tile that fired instead in a state that allowed this
  // one (the first such state found), -1 = none.
  std::vector<int32_t> shadowedBy;
  // Per event: false when its tile's part of the story had more flag states than were
  // followed, so that it may fire after all although canFire says no.
  std::vector<bool> judged;
};
// The flag states followed of one part of the story at the most, and of all parts together:
// events that read and set many flags of one another can make more states than any check
// could visit.
constexpr size_t kStoryStateLimit = 65536;
constexpr size_t kStoryStateBudget = 4 * kStoryStateLimit;
StoryRun PlayStory(const World& world, const TileGrid& heroReach);

// A story place that answers nothing at some step of the story. In the order the run fired
// the story's flag-setting events, each tile holding one of them is asked in every flag state on
// the way (before the first, then after each): where no event is allowed, a player who asks
// there is told that nothing was found, and takes the place for scenery. Only tiles on rows that
// mark places (see FindUnmarkedPlaces) are asked: plain ground may well fall silent once its
// one-time event is done, a drawn chest or person should not. Each tile is listed
// once, at its first silent step, in the order of the tiles' first flag-setting events.
struct SilentPlace {
  TilePos tile;
  int32_t event = -1;  // the tile's first flag-setting event in file order
  int32_t after = -1;  // the event fired last before that step, -1 = none yet
};
std::vector<SilentPlace> FindSilentStoryPlaces(const World& world, const StoryRun& run);

// The story's graph (story_graph.h) from a run.
StoryGraph BuildStoryGraph(const World& world, const TileGrid& heroReach, const StoryRun& run);
