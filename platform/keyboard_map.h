// SDL scancode -> DirectInput key code, for the window host.
#pragma once

#include <SDL.h>

#include <cstdint>

struct ScancodeKey {
  SDL_Scancode scancode;
  uint8_t key;  // DirectInput key code
};

// The DirectInput code of the key at `scancode`, 0 for keys the game has no code for.
// `japaneseLayout`: the board's layout types ^ @ : at the US = [ ' places.
int KeyCodeOfScancode(SDL_Scancode scancode, bool japaneseLayout);
