// The story as data: events are nodes, flags are edges from the event that sets a flag to each
// event that needs it (or forbids it). The window draws it; the problems list its dead ends.
#pragma once

#include <cstdint>
#include <vector>

struct StoryNode {
  int32_t event = 0;             // event row
  std::vector<int32_t> needs;    // flag
  std::vector<int32_t> forbids;  // notflag
  int32_t sets = -1;             // onflag, -1 = none
  bool onTile = false;           // has a tile to investigate (events 0 and 1 fire by role)
  bool reachable = false;        // its tile can be walked to from the start
  bool canFire = false;          // fires in some state the story can reach
  int32_t shadowedBy = -1;       // an earlier event on its tile that fires instead where
                                 // this one is allowed, -1 = none
  bool judged = true;            // false: too many flag states to say it never fires
  bool endsGame = false;         // holds an EndGame object
};

struct StoryEdge {
  int32_t from = 0;  // node index (= event row) that sets the flag
  int32_t to = 0;    // node index that needs (or forbids) it
  int32_t flag = 0;
  bool forbids = false;  // true: `to` stops firing once `from` has fired
};

struct StoryGraph {
  std::vector<StoryNode> nodes;  // one per event, in event order
  std::vector<StoryEdge> edges;
  std::vector<int32_t> flagsNobodySets;  // needed by some event, set by none (ascending)
  bool endingReachable = false;          // some event ending the game can fire
  bool complete = true;                  // false: the story has more flag states than were
                                         // followed, so what never fired may fire after all
};
