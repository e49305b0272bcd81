// The browser's half of what the window host does differently from the desktop
// (window_wait.cpp): waiting for the next frame, making written files durable and showing the
// icon as the page's favicon. Everything else of the window host runs in the browser as it is,
// on emscripten's SDL2.
#include <emscripten.h>

#include "platform/window_internal.h"

namespace {

// A frame may start this much before its scheduled time when the browser's animation frame
// comes: display refreshes jitter around 16.7 ms, and waiting for the one after would halve
// the frame rate.
constexpr uint64_t kEarlyStartDivisor = 4;  // a quarter of a 60 Hz frame

// Performance counter when the game last got its turn back; 0 before the first frame.
uint64_t gFrameStart = 0;

}  // namespace

// The JavaScript below is left as written (clang-format would break its operators).
// clang-format off
// Suspends the game (through ASYNCIFY) until the browser's next animation frame: the browser
// shows the canvas and delivers input only while the game is suspended.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
  await new Promise(function (resume) { requestAnimationFrame(function () { resume(); }); });
});

// The page's figures of the frames (Module.velkFrames, read by the browser benchmark):
// frames finished, when the first was drawn (ms since navigation), and the game's own work
// of the frames after the first, summed (ms: input, logic, drawing and presenting; not the
// time spent waiting for the browser).
EM_JS(void, NoteFrameFinished, (double workMs), {
  var frames = Module.velkFrames || (Module.velkFrames = { count: 0, firstAt: 0, workMs: 0 });
  if (frames.count === 0) frames.firstAt = performance.now();
  else frames.workMs += workMs;
  frames.count++;
});
// clang-format on

// The game yields to the browser at least once every frame, even a late one; it then waits
// for animation frames until the next frame's start is near. A hidden page has no animation
// frames, so the game pauses with it.
void WaitForFrameStart(uint64_t deadline) {
  uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  NoteFrameFinished(gFrameStart == 0 ? 0.0
                                     : static_cast<double>(now - gFrameStart) * 1000.0 /
                                           static_cast<double>(frequency));
  uint64_t early = frequency / kLogicFramesPerSecond / kEarlyStartDivisor;
  do {
    WaitForAnimationFrame();
  } while (SDL_GetPerformanceCounter() + early < deadline);
  gFrameStart = SDL_GetPerformanceCounter();
}

// The page (web/storage.js) writes the storage folder back to IndexedDB.
void MakeDurable() {
  // clang-format off
  EM_ASM({
    if (Module.velkSyncStorage) Module.velkSyncStorage();
  });
}

// The icon becomes the page's favicon (web/page.js); ARGB8888 words are B, G, R, A bytes.
void ShowIconBesideWindow(SDL_Surface* icon) {
  if (icon == nullptr || icon->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (SDL_LockSurface(icon) != 0) return;
  EM_ASM({
    if (Module.velkSetFavicon) {
      Module.velkSetFavicon(HEAPU8.subarray($0, $0 + $2 * $3), $1, $2, $3);
    }
  }, icon->pixels, icon->w, icon->h, icon->pitch);
  // clang-format on
  SDL_UnlockSurface(icon);
}
