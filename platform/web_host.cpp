// The browser's half of what the window host does differently from the desktop
// (window_wait.cpp): waiting for the next frame, making written files durable and showing the
// icon as the page's favicon. Everything else of the window host runs in the browser as it is,
// on emscripten's SDL2.
#include <emscripten.h>

#include <array>
#include <string>

#include "platform/key_names.h"
#include "platform/text.h"
#include "platform/window_internal.h"

namespace {

// A frame may start this much before its scheduled time when the browser's animation frame
// comes: display refreshes jitter around 16.7 ms, and waiting for the one after would halve
// the frame rate.
constexpr uint64_t kEarlyStartDivisor = 4;  // a quarter of a 60 Hz frame

// Performance counter when the game last got its turn back; 0 before the first frame.
uint64_t gFrameStart = 0;

// The keys the page's on-screen buttons hold now (DirectInput codes), set by velk_page_key.
std::array<bool, kKeyCount> gPageKeys{};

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

// The page (web/storage.js) stores the file just written in IndexedDB, that file alone.
void MakeDurable(const char* path) {
  // clang-format off
  EM_ASM({
    if (Module.velkStoreFile) Module.velkStoreFile(UTF8ToString($0));
  }, path);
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

// The page (web/page.js) lists the keys in force under the picture, by the names the key
// configuration screen shows, and its on-screen buttons press these codes.
void ShowBoundKeysBesideWindow(const int32_t* keyCodes, int count) {
  std::string names;  // UTF-8, one per line
  for (int i = 0; i < count; ++i) {
    if (i > 0) names += '\n';
    names += Utf8(KeyName(keyCodes[i]));
  }
  // clang-format off
  EM_ASM({
    if (!Module.velkBoundKeys) return;
    Module.velkBoundKeys(Array.from(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1)),
                         UTF8ToString($2).split('\n'));
  }, keyCodes, count, names.c_str());
  // clang-format on
}

void AddHostHeldKeys(uint8_t keys[kKeyCount]) {
  for (size_t i = 0; i < gPageKeys.size(); ++i) {
    if (gPageKeys[i]) keys[i] = 0x80;
  }
}

// Called by the page: its on-screen button for a bound key went down (1) or up (0). Codes
// outside 0..255 are ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void velk_page_key(int code, int down) {
  if (code < 0 || code >= kKeyCount) return;
  gPageKeys[static_cast<size_t>(code)] = down != 0;
}
