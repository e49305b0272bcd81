// The two-line text that describes an item: what the item and shop screens show in the message
// strip and what the world editor shows beside the item table.
#pragma once

#include <string>

#include "data/game_state.h"

// The description of an item by its kind; "" for an unknown kind. Shift-JIS.
std::string ItemDescription(const ItemDef& item);
