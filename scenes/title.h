// The title screen: darkened background, two or three entries, a translucent highlight bar.
#pragma once

#include "ui/input.h"
#include "ui/scene.h"

struct TitleMemory {
  bool started = false;  // lastStep set on the first frame
  int cursor = 0;        // never reset, so the title reopens on the entry last chosen
  int lastStep = 0;      // ms, MenuRepeat
};

// Returns Title to stay, Field (new game), LoadGame or KeyConfig.
SceneId TitleScreen(TitleMemory& memory, const InputSnapshot& input, int background);
