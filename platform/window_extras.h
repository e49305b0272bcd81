// The window host's comforts for the player, apart from the frame itself: fast-forward, the
// F12 screenshot, the window icon, the recording of a session and whether a window manager
// will answer a fullscreen request. Only the window host's
// files include this header.
#pragma once

#include <SDL.h>

// Tab is held in the focused window and no key binding uses it.
bool FastForwardHeld();
// Writes the frame on screen (640x480, without any scaling) as a PNG into the player's
// pictures folder; says nothing in the window.
void SaveScreenshot();
// Gives the window the world's hero as its icon (standing, facing down; the same picture the
// art generator draws for the desktop icons). Leaves the desktop's icon when that fails.
void SetIconFromHero();
// False when the window lives on an X display that no window manager looks after: nobody
// would answer a request for fullscreen, and the host must size the window itself.
bool WindowManagerRuns(SDL_Window* window);
