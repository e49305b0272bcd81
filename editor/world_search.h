// The editor's search (Ctrl+F): event messages, item and enemy names, and flag uses, each hit
// naming the row it is in and, where it has one, its tile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model.h"

struct SearchHit {
  Table table = Table::Events;  // the row's table
  int32_t row = 0;
  int32_t x = -1, y = -1;  // its tile, -1 when it has none
  std::string text;  // what matched, in UTF-8, one line ("event 5: 長老「よく来たな…")
};

// Every place `query` (UTF-8) occurs: a message or name holding it (ASCII letters in either
// case), and, when the query is a flag number ("12" or "flag 12"), every event that needs,
// forbids or sets that flag. Hits come in table order: events, items, enemies, spawns of a
// matching enemy, shops selling a matching item. An empty query finds nothing.
std::vector<SearchHit> SearchWorld(const WorldRows& rows, const std::string& query);
