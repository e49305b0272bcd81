// The search window (Ctrl+F): a field, and the hits of SearchWorld as a list; a click on a hit
// asks to show its row, the map button beside a hit with a tile asks to centre the map there.
#pragma once
#include <string>
#include <vector>

#include "editor/ui/panels/panels.h"
#include "editor/world_search.h"

struct SearchMemory {
  bool open = false;
  bool focusField = false;  // give the field the keyboard in the next frame
  std::string query;        // UTF-8
  uint64_t revision = 0;    // model revision `hits` were found in
  std::string searched;     // the query `hits` were found for
  std::vector<SearchHit> hits;
};

// Opens the window (or brings it forward) with the keyboard in its field.
void OpenSearch(SearchMemory& search);
// The window, when open; the jump a click asks for, else kind None.
JumpRequest DrawSearchWindow(const WorldModel& model, SearchMemory& search);
