// The game-over and ending screens: fade in from black over 2 s, Decide after 1 s.
#pragma once

#include <cstdint>

#include "ui/input.h"
#include "ui/scene.h"

struct ClosingMemory {
  bool running = false;
  int start = 0;  // ms, clock reading on entry
};

// Amount of the black sheet over the texts, e = ms since entry: 255 at 0, 0 from 2000 on.
int FadeAmount(int elapsedMs);
SceneId GameOverScreen(ClosingMemory& memory, const InputSnapshot& input);
SceneId EndingScreen(ClosingMemory& memory, const InputSnapshot& input, int32_t round);
