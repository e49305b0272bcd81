// The key configuration screen: rebinds Decide, Cancel and Dash on the keyboard page and,
// with a joypad connected, on the joypad page; leaving through the last row saves config.txt.
#pragma once

#include "ui/input.h"
#include "ui/scene.h"

struct KeyConfigMemory {
  bool started = false;  // lastStep set on the first frame
  int row = 0;           // 0 Decide, 1 Cancel, 2 Dash, 3 end of configuration
  int page = 0;          // 0 keyboard, 1 joypad; kept when the screen is left
  int lastStep = 0;      // ms, MenuRepeat
  bool rearmed = false;  // the snapshot has been re-armed on this visit or page
};

// Reads input itself and writes the snapshot. Returns KeyConfig to stay, Title when left.
SceneId KeyConfigScreen(KeyConfigMemory& memory, InputSnapshot& input, KeyBindings& bindings,
                        const char* configPath = ConfigFilePath());
