// The tag-language files: events and shops, read by one shared scanner.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_state.h"

std::vector<EventDef> LoadEvents(const char* path);
std::vector<ShopDef> LoadShops(const char* path);

// The readers' rules on `text` as ReadTextFile gives it. *malformed (when given) tells whether
// the path reader would show its "malformed" box; the records read before that point are
// kept either way. `starts` (when given) receives, for each record kept, the byte offset of
// the '<' of its opening tag ("<event>" / "<shop>"). `stop` (when given) receives the offset
// of the last '>' read: on a malformed file, the one where reading stopped. `kept` (when
// given) receives the offset just past the closing tag of the last record kept (0 when none):
// what follows it is not part of any record the game keeps. `parts` (when given) receives, for
// each record kept, the offset of the '<' of each part it keeps, in order: the "<object>" of
// each of an event's objects, the "<id>" of each of a shop's items.
std::vector<EventDef> ParseEvents(std::string_view text, bool* malformed = nullptr,
                                  std::vector<size_t>* starts = nullptr, size_t* stop = nullptr,
                                  size_t* kept = nullptr,
                                  std::vector<std::vector<size_t>>* parts = nullptr);
std::vector<ShopDef> ParseShops(std::string_view text, bool* malformed = nullptr,
                                std::vector<size_t>* starts = nullptr, size_t* stop = nullptr,
                                size_t* kept = nullptr,
                                std::vector<std::vector<size_t>>* parts = nullptr);
// The canonical texts: one tag a line inside each record, indented by two spaces, every
// value that differs from the reader's default written; a message's line breaks as <br>.
// The reader gives the same records back provided every message passes MessageFitsEvents.
std::string EventsText(const std::vector<EventDef>& events);
std::string ShopsText(const std::vector<ShopDef>& shops);
// True when the event reader reads `message` back unchanged: no '<', '>', space or tab.
bool MessageFitsEvents(std::string_view message);
