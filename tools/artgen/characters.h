// The character sheet: every character is a block of 3 walk steps x 4 facings of 24x32
// frames (rows: up, right, down, left), side by side on the colour key.
#pragma once

#include "tools/artgen/canvas.h"

constexpr int kFrameWidth = 24;   // pixels
constexpr int kFrameHeight = 32;  // pixels
constexpr Rgb kColorKey{0, 117, 117};

int CharacterCount();
Canvas PaintCharacters();

// The people of the world who stand on map chips rather than walk: each painted standing,
// facing down, on the colour key, outlined like the characters.
enum class Villager { Elder, Girl, PortElder, Sailor, Oracle };
Canvas PaintVillager(Villager who);
