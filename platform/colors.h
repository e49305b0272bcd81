// Colours shared by every screen.
#pragma once

#include "platform/platform.h"

inline const Color ColorWhite = MakeColor(255, 255, 255);  // text, highlight bars
inline const Color ColorBlack = MakeColor(0, 0, 0);        // translucent backdrops, fades
