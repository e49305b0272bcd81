// The desktop's half of what the window host does differently in the browser (web_host.cpp):
// waiting for events, the window's size and the frame's place in it, making written files
// durable and the icon. The wait for the next frame is frame_wait.cpp.
#include "platform/window_internal.h"

// A file renamed into place is as durable as the desktop makes it: nothing more to do.
void MakeDurable(const char*) {}

// The window's own icon is all the desktop shows.
void ShowIconBesideWindow(SDL_Surface*) {}

// The key configuration screen is where the desktop shows the bindings; no other controls.
void ShowBoundKeysBesideWindow(const int32_t*, int) {}
void AddHostHeldKeys(uint8_t*, bool) {}

void PrepareHost() {}

uint32_t HostWindowFlags() { return SDL_WINDOW_RESIZABLE; }

// SDL scales the frame by the largest whole step that fits the window (integer scale is set
// when the renderer is made), centred.
void PlaceFrameInWindow() {
  SDL_RenderSetViewport(gWindow.renderer, nullptr);
  SDL_RenderSetLogicalSize(gWindow.renderer, kScreenWidth, kScreenHeight);
}

int WaitForEvent(SDL_Event* event, int timeoutMs) { return SDL_WaitEventTimeout(event, timeoutMs); }
