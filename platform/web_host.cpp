// The browser's half of what the window host does differently from the desktop
// (window_wait.cpp): waiting for the next frame and making written files durable. Everything
// else of the window host runs in the browser as it is, on emscripten's SDL2.
#include <emscripten.h>

#include "platform/window_internal.h"

namespace {

// A frame may start this much before its scheduled time when the browser's animation frame
// comes: display refreshes jitter around 16.7 ms, and waiting for the one after would halve
// the frame rate.
constexpr uint64_t kEarlyStartDivisor = 4;  // a quarter of a 60 Hz frame

}  // namespace

// Suspends the game (through ASYNCIFY) until the browser's next animation frame: the browser
// shows the canvas and delivers input only while the game is suspended.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
  await new Promise(function (resume) { requestAnimationFrame(function () { resume(); }); });
});

// The game yields to the browser at least once every frame, even a late one; it then waits
// for animation frames until the next frame's start is near. A hidden page has no animation
// frames, so the game pauses with it.
void WaitForFrameStart(uint64_t deadline) {
  uint64_t early = SDL_GetPerformanceFrequency() / kLogicFramesPerSecond / kEarlyStartDivisor;
  do {
    WaitForAnimationFrame();
  } while (SDL_GetPerformanceCounter() + early < deadline);
}

// The page (web/storage.js) writes the storage folder back to IndexedDB.
void MakeDurable() {
  EM_ASM({
    if (Module.velkSyncStorage) Module.velkSyncStorage();
  });
}
