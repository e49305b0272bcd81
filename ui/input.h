// Input: seven abstract Actions bound to keyboard keys and joypad bits, the per-frame
// InputSnapshot, the pressed/held tests, menu key repeat and the map cursor step.
#pragma once

#include <array>
#include <cstdint>

#include "data/paths.h"
#include "data/tile_pos.h"
#include "platform/platform.h"

enum Action { Down = 0, Left = 1, Right = 2, Up = 3, Decide = 4, Cancel = 5, Dash = 6 };
constexpr int kActionCount = 7;

struct KeyBindings {
  std::array<int32_t, kActionCount> keyboardRow;  // DirectInput key code per Action
  std::array<int32_t, kActionCount> padRow;       // joypad bit mask per Action
};

struct InputSnapshot {
  uint32_t pad = 0;                           // joypad bits read this frame
  uint32_t prevPad = 0xFFFFFFFFu;             // joypad bits of the previous frame
  std::array<uint8_t, kKeyCount> keys{};      // key states this frame, non-zero = held
  std::array<uint8_t, kKeyCount> prevKeys{};  // key states of the previous frame
  int padId = 1;                              // joypad number for ReadPad; always 1
  const KeyBindings* bindings = nullptr;
};

// The state the program starts with: pad 0, prevPad all bits, keys 0, prevKeys all 1.
InputSnapshot InitialInputSnapshot();
// The snapshot "re-armed": nothing counts as newly pressed in the next test.
void ResetInputSnapshot(InputSnapshot& snapshot);

void SetDefaultKeyBindings(InputSnapshot& snapshot, KeyBindings& bindings);
// Reads config.txt at `path`; on a missing or short file shows the read-failure box, falls
// back to the defaults and rewrites the file.
void LoadKeyBindings(KeyBindings& bindings, const char* path = ConfigFilePath());
// Writes config.txt at `path`. 0 or -1 (the failure box has been shown).
int SaveKeyBindings(const KeyBindings& bindings, const char* path = ConfigFilePath());

// Tells the platform which keys and buttons answer its message boxes (Decide and Cancel).
// SetDefaultKeyBindings and LoadKeyBindings call it; so does whoever changes the bindings.
void ApplyBoxKeys(const KeyBindings& bindings);

bool ActionPressed(const InputSnapshot& snapshot, Action action);
bool ActionHeld(const InputSnapshot& snapshot, Action action);

// Menu key repeat: a direction steps when pressed, or when held and now - lastStep >= 150 ms.
// A step sets lastStep = now. Returns whether it stepped.
bool MenuRepeat(const InputSnapshot& snapshot, Action direction, int now, int& lastStep);
constexpr int kMenuRepeatMs = 150;
constexpr int kDashRepeatMs = 80;

// The repeat timer of GridCursorStep; set on its very first call.
struct GridCursorTimer {
  bool started = false;
  int lastStep = 0;  // ms
};

// Moves `cursor` with key repeat (Up, Left, Down, Right, all judged against one timer; 80 ms
// while Dash is held, else 150 ms), never leaving a map of `rows` rows of `firstRowWidth`
// tiles (maps are rectangular). A map with no rows or an empty first row never moves it.
void GridCursorStep(GridCursorTimer& timer, TilePos& cursor, const InputSnapshot& snapshot,
                    int rows, int firstRowWidth);
