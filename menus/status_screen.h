// The status panel: level, next, money, hit points and the five effective stats.
#pragma once

#include "data/game_state.h"

void StatusScreen(const Hero& hero, const std::vector<ItemDef>& items, const LevelTable& levels);
