// The tag-language files: events and shops, read by one shared scanner.
#pragma once

#include <vector>

#include "data/game_state.h"

std::vector<EventDef> LoadEvents(const char* path);
std::vector<ShopDef> LoadShops(const char* path);
