// The browser's half of what the window host does differently from the desktop
// (window_wait.cpp): waiting for the next frame and for events, the canvas's size and the
// frame's place in it, making written files durable and showing the icon as the page's
// favicon. Everything else of the window host runs in the browser as it is, on emscripten's
// SDL2.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <string>

#include "platform/frame_fit.h"
#include "platform/key_names.h"
#include "platform/text.h"
#include "platform/window_internal.h"

namespace {

constexpr int kEventPollMs = 10;  // the message box looks for events this often

// Performance counter when the game last got its turn back; 0 before the first frame.
uint64_t gFrameStart = 0;
// Where the frame went in the canvas last (reported to the page when it changes).
FramePlacement gPlaced;
bool gFullscreenLeftToPage = false;

// The keys (DirectInput codes) the page's on-screen buttons hold or tapped, by velk_page_key.
PressLatch<kKeyCount> gPageKeys;

}  // namespace

// The JavaScript below is left as written (clang-format would break its operators).
// clang-format off
// Suspends the game (through ASYNCIFY) until the browser's next animation frame: the browser
// shows the canvas and delivers input only while the game is suspended.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
  await new Promise(function (resume) { requestAnimationFrame(function () { resume(); }); });
});

// Suspends the game for `ms` milliseconds of a timer (the message box, which waits for keys
// and needs no refresh).
EM_ASYNC_JS(void, WaitForTimer, (int ms), {
  await new Promise(function (resume) { setTimeout(resume, ms); });
});

// The page's figures of the frames (Module.velkFrames, read by the browser benchmark and
// tests): logic frames finished, how many of them were drawn, when the first was drawn (ms
// since navigation), and the game's own work of the frames after the first, summed (ms:
// input, logic, drawing and presenting; not the time spent waiting for the browser).
EM_JS(void, NoteFrameFinished, (double workMs, int drawn), {
  var frames = Module.velkFrames ||
      (Module.velkFrames = { count: 0, drawn: 0, firstAt: 0, workMs: 0 });
  if (frames.count === 0) {
    frames.firstAt = performance.now();
    if (Module.velkFirstFrame) Module.velkFirstFrame();
  } else {
    frames.workMs += workMs;
  }
  frames.count++;
  if (drawn) frames.drawn++;
});

// The canvas's size in device pixels as the page wants it (web/page.js), 0 when it says none.
EM_JS(int, WantedCanvasWidth, (), {
  return Module.velkCanvasPixels ? Module.velkCanvasPixels.width | 0 : 0;
});
EM_JS(int, WantedCanvasHeight, (), {
  return Module.velkCanvasPixels ? Module.velkCanvasPixels.height | 0 : 0;
});

// The browser benchmark's switch (Module.velkRedrawEveryFrame): every drawn frame is
// rasterised, even when its drawing is the one shown already.
EM_JS(int, RedrawEveryFrame, (), { return Module.velkRedrawEveryFrame ? 1 : 0; });

// Where the frame lies in the canvas (device pixels), for the page's tests.
EM_JS(void, NoteFramePlaced, (int x, int y, int width, int height, int wholeStep), {
  Module.velkFramePlacement = { x: x, y: y, width: width, height: height, wholeStep: wholeStep };
});
// clang-format on

namespace {

// True when the page wants the canvas at a size the window does not have yet.
bool CanvasSizeWanted(int& width, int& height) {
  width = WantedCanvasWidth();
  height = WantedCanvasHeight();
  if (width <= 0 || height <= 0 || gWindow.window == nullptr) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(gWindow.window, &w, &h);
  return w != width || h != height;
}

}  // namespace

// A drawn frame waits for the browser's refresh that shows it, and for more refreshes until
// the next frame is due; a frame that was not drawn (late, or fast-forwarded) goes on at once
// (PaceWaitsForRefresh). A hidden page has no refreshes, so the game pauses with it.
void WaitForFrameStart(uint64_t, bool drawn) {
  uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  NoteFrameFinished(gFrameStart == 0 ? 0.0
                                     : static_cast<double>(now - gFrameStart) * 1000.0 /
                                           static_cast<double>(frequency),
                    drawn ? 1 : 0);
  bool refreshed = false;
  while (PaceWaitsForRefresh(gWindow.pacer, static_cast<int64_t>(SDL_GetPerformanceCounter()),
                             drawn, refreshed)) {
    WaitForAnimationFrame();
    refreshed = true;
  }
  // A canvas resized by the page is blank until the frame is presented again.
  int width = 0, height = 0;
  if (CanvasSizeWanted(width, height)) gWindow.windowStale = true;
  if (RedrawEveryFrame()) gWindow.shownValid = false;
  gFrameStart = SDL_GetPerformanceCounter();
}

// SDL's own yield after every present (an extra trip through the browser's timers) is not
// wanted: the frame loop yields where the pacing says.
void PrepareHost() { SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0"); }

// Not resizable: SDL would size the canvas's drawing buffer to its CSS size, ignoring the
// device pixel ratio. The page tells the size in device pixels instead (PlaceFrameInWindow).
uint32_t HostWindowFlags() { return 0; }

// The window (the canvas's drawing buffer) takes the size in device pixels the page wants;
// the frame is placed in it by PlaceFrame (whole steps or the largest sharp fit, centred) and
// drawn at that scale, sampled nearest.
void PlaceFrameInWindow() {
  // The page switches fullscreen itself (web/page.js) and the canvas follows it like any
  // resize. SDL's own handler would mark the window fullscreen, after which SDL no longer
  // resizes it and tries to switch the canvas alone instead.
  if (!gFullscreenLeftToPage) {
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
    gFullscreenLeftToPage = true;
  }
  int width = 0, height = 0;
  if (CanvasSizeWanted(width, height)) SDL_SetWindowSize(gWindow.window, width, height);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(gWindow.renderer, &outputWidth, &outputHeight);
  FramePlacement placed = PlaceFrame(outputWidth, outputHeight, kScreenWidth, kScreenHeight);
  SDL_RenderSetLogicalSize(gWindow.renderer, 0, 0);  // viewport: the whole output, scale 1
  SDL_Rect viewport{placed.x, placed.y, placed.width, placed.height};
  SDL_RenderSetViewport(gWindow.renderer, &viewport);
  SDL_RenderSetScale(gWindow.renderer, static_cast<float>(placed.width) / kScreenWidth,
                     static_cast<float>(placed.height) / kScreenHeight);
  if (placed.x != gPlaced.x || placed.y != gPlaced.y || placed.width != gPlaced.width ||
      placed.height != gPlaced.height) {
    NoteFramePlaced(placed.x, placed.y, placed.width, placed.height, placed.wholeStep);
    gPlaced = placed;
  }
}

// Polls, handing the browser its turn between looks: events arrive only then.
int WaitForEvent(SDL_Event* event, int timeoutMs) {
  uint64_t start = SDL_GetTicks64();
  for (;;) {
    if (SDL_PollEvent(event)) return 1;
    if (SDL_GetTicks64() - start >= static_cast<uint64_t>(timeoutMs)) return 0;
    WaitForTimer(kEventPollMs);
  }
}

// The page (web/storage.js) stores the file just written in IndexedDB, that file alone.
void MakeDurable(const char* path) {
  // clang-format off
  EM_ASM({
    if (Module.velkStoreFile) Module.velkStoreFile(UTF8ToString($0));
  }, path);
}

// The icon becomes the page's favicon (web/page.js, which makes it once the first frame has
// been shown); ARGB8888 words are B, G, R, A bytes.
void ShowIconBesideWindow(SDL_Surface* icon) {
  if (icon == nullptr || icon->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (SDL_LockSurface(icon) != 0) return;
  EM_ASM({
    if (Module.velkSetFavicon) {
      Module.velkSetFavicon(HEAPU8.slice($0, $0 + $2 * $3), $1, $2, $3);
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

// A touch button tapped between two frames presses its key for the next frame, as a key does.
void AddHostHeldKeys(uint8_t keys[kKeyCount], bool frameStart) {
  if (frameStart) LatchTakeFrame(gPageKeys);
  for (size_t i = 0; i < gPageKeys.held.size(); ++i) {
    if (LatchDown(gPageKeys, i)) keys[i] = 0x80;
  }
}

// Called by the page: its on-screen button for a bound key went down (1) or up (0). Codes
// outside 0..255 are ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void velk_page_key(int code, int down) {
  if (code < 0 || code >= kKeyCount) return;
  if (down != 0) {
    LatchPress(gPageKeys, static_cast<size_t>(code));
  } else {
    LatchRelease(gPageKeys, static_cast<size_t>(code));
  }
}
