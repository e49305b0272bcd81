// The map inspection mode's enemy panel.
#pragma once

#include "data/game_state.h"

// Draws the panel (name and stats at x 440) when an enemy stands on `cursor` within the hero's
// effective Sight; otherwise draws nothing.
void DrawEnemyInfoPanel(TilePos cursor, const GameState& state, const World& world);
