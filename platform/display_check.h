// Whether SDL's video has a display to show a window on. Without an X or Wayland display SDL
// falls back to a driver that shows nothing (offscreen, dummy), and a program that opened its
// window there would run on unseen. Such a driver is accepted only when SDL_VIDEODRIVER names
// it. Both windows check it right after SDL_Init: the game's (host_window.cpp) and the
// editor's (editor/ui/imgui_host.cpp).
#pragma once

#include <SDL.h>

#include <string>

// What a program says on standard error, after its own name, when there is no display.
constexpr const char* kNoDisplayMessage =
    "no display found: set DISPLAY (X11) or WAYLAND_DISPLAY, or choose a video driver with "
    "SDL_VIDEODRIVER";

// True when SDL's video runs on a driver that shows nothing (asked for or not).
inline bool DriverShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || SDL_strcasecmp(driver, "offscreen") == 0 ||
         SDL_strcasecmp(driver, "dummy") == 0;
}

// True when SDL's video runs on a driver that shows nothing and SDL_VIDEODRIVER (a driver
// name or a comma-separated list of them) did not ask for it.
inline bool VideoShowsNothing() {
  if (!DriverShowsNothing()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string list = asked != nullptr ? asked : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (SDL_strcasecmp(list.substr(start, comma - start).c_str(), driver) == 0) return false;
    start = comma + 1;
  }
  return true;
}
