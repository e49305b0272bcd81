// The desktop's half of what the window host does differently in the browser (web_host.cpp):
// waiting for the next frame, making written files durable and the icon.
#include "platform/window_internal.h"

// Sleeps until the performance counter reaches `deadline`: SDL_Delay for the bulk, then a
// short spin for the last millisecond.
void WaitForFrameStart(uint64_t deadline) {
  uint64_t frequency = SDL_GetPerformanceFrequency();
  for (uint64_t now = SDL_GetPerformanceCounter(); now < deadline;
       now = SDL_GetPerformanceCounter()) {
    uint64_t waitMs = (deadline - now) * 1000 / frequency;
    if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
    else if (waitMs == 1) SDL_Delay(0);
  }
}

// A file renamed into place is as durable as the desktop makes it: nothing more to do.
void MakeDurable() {}

// The window's own icon is all the desktop shows.
void ShowIconBesideWindow(SDL_Surface*) {}
