// The offscreen host: the shared renderer on a 640x480 software surface, no display. The clock
// advances a fixed step per frame, input and message-box answers come from the caller, and
// every drawing call and message box is recorded.
#include <SDL_image.h>

#include <algorithm>
#include <deque>

#include "platform/host_offscreen.h"
#include "platform/random.h"
#include "platform/render_internal.h"
#include "platform/text.h"

namespace {

// Defaults that OffscreenReset restores; with a 16 ms step frame n reads n*16 ms, so frame 3 reads
// 48.
constexpr int kDefaultFrameMs = 16;
constexpr uint32_t kDefaultSeed = 1;

// Everything this host holds for the life of the program. One instance, below.
struct OffscreenHost {
  int openCount = 0;  // InitPlatform calls not yet matched by ShutdownPlatform
  // Kept apart from openCount: when InitPlatform fails after SDL_Init, SDL stays up and a retry
  // skips SDL_Init; SDL_Quit runs only when a successful open is finally shut down.
  bool sdlStarted = false;
  SDL_Surface* backBuffer = nullptr;  // what the renderer draws into
  SDL_Surface* presented = nullptr;   // copy of the back buffer at the last PresentFrame
  // Chooses whether OffscreenSaveFramePng writes presented or backBuffer; false until the first
  // rasterised PresentFrame.
  bool hasPresented = false;
  SDL_Renderer* renderer = nullptr;
  int frame = 0;                  // frames begun so far
  int frameMs = kDefaultFrameMs;  // clock step per frame, ms
  // Set by OffscreenSetClock, cleared by each ClearBackBuffer, so a pinned reading lasts until the
  // next frame begins.
  bool clockPinned = false;
  int pinnedClock = 0;        // ms, while clockPinned
  std::vector<int> heldKeys;  // DirectInput codes
  uint32_t pad = 0;           // joypad bits of pad 1
  int padCount = 0;
  std::deque<BoxAnswer> answers;  // for the next Yes/No boxes
  std::vector<BoxRecord> boxes;
  std::vector<DrawRecord> records;  // drawing calls of the current frame
  bool closeRequested = false;
  std::function<void(int)> frameHook;
  std::function<void(int)> presentHook;
  std::function<void(const BoxRecord&)> boxHook;
  BoxKeys boxKeys;
  std::string caption;
};

// The one instance every function here works on; its input, hooks and records outlive
// ShutdownPlatform until OffscreenReset clears them.
OffscreenHost gOffscreen;

// Destroys the renderer before the back buffer it draws into; each pointer is checked and nulled,
// so it undoes a partly made open and may run twice.
void ReleaseSurfaces() {
  if (gOffscreen.renderer != nullptr) SDL_DestroyRenderer(gOffscreen.renderer);
  gOffscreen.renderer = nullptr;
  if (gOffscreen.backBuffer != nullptr) SDL_FreeSurface(gOffscreen.backBuffer);
  gOffscreen.backBuffer = nullptr;
  if (gOffscreen.presented != nullptr) SDL_FreeSurface(gOffscreen.presented);
  gOffscreen.presented = nullptr;
  gOffscreen.hasPresented = false;
}

}  // namespace

// ---- platform.h: window and frame ----------------------------------------------------------

void SetWindowedMode(bool) {}
void SetWindowCaption(const char* caption) {
  gOffscreen.caption = caption != nullptr ? caption : "";
}
void SetWindowIcon(int) {}
void SetBoundKeys(const int32_t*, int) {}  // no keys of its own: fast-forward is the window's

// Nested calls only count up. The first creates two ARGB8888 surfaces of screen size and a
// software renderer on the back buffer; on failure it undoes them and returns -1 with openCount
// still 0.
int InitPlatform() {
  if (gOffscreen.openCount > 0) {
    ++gOffscreen.openCount;
    return 0;
  }
  if (!gOffscreen.sdlStarted) {
    if (SDL_Init(0) != 0) return -1;
    gOffscreen.sdlStarted = true;
  }
  gOffscreen.backBuffer =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  gOffscreen.presented =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (gOffscreen.backBuffer != nullptr && gOffscreen.presented != nullptr) {
    // Blending off on the source makes the PresentFrame blit copy pixels, alpha included, rather
    // than blend them onto presented.
    SDL_SetSurfaceBlendMode(gOffscreen.backBuffer, SDL_BLENDMODE_NONE);
    gOffscreen.renderer = SDL_CreateSoftwareRenderer(gOffscreen.backBuffer);
  }
  // RenderOpen runs only once a renderer exists; RenderClose and ReleaseSurfaces then undo
  // whatever was made.
  if (gOffscreen.renderer == nullptr || RenderOpen(gOffscreen.renderer) != 0) {
    RenderClose();
    ReleaseSurfaces();
    return -1;
  }
  // From here the shared renderer appends to this host's records and draws into the back buffer;
  // ShutdownPlatform unhooks both.
  gRender.records = &gOffscreen.records;
  gRender.softwareTarget = gOffscreen.backBuffer;
  RenderClear();
  gOffscreen.openCount = 1;
  return 0;
}

void ShutdownPlatform() {
  if (gOffscreen.openCount == 0) return;
  if (--gOffscreen.openCount > 0) return;
  RenderClose();
  gRender.softwareTarget = nullptr;
  ReleaseSurfaces();
  gRender.records = nullptr;
  if (gOffscreen.sdlStarted) SDL_Quit();
  gOffscreen.sdlStarted = false;
}

void SelectBackBuffer() {}

int PumpMessages() { return gOffscreen.closeRequested ? -1 : 0; }

// Begins a frame: the counter the clock reads advances, a pin ends, the records empty, and the
// frame hook runs last so it sees the new number and can set this frame's input.
void ClearBackBuffer() {
  ++gOffscreen.frame;
  gOffscreen.clockPinned = false;
  gOffscreen.records.clear();
  if (gRender.rasterise) RenderClear();
  if (gOffscreen.frameHook) gOffscreen.frameHook(gOffscreen.frame);
}

void PresentFrame() {
  // Flushing before the blit puts every queued drawing into presented; with rasterising off,
  // presented and hasPresented stay as they were.
  if (gOffscreen.renderer != nullptr && gRender.rasterise) {
    SDL_RenderFlush(gOffscreen.renderer);
    SDL_BlitSurface(gOffscreen.backBuffer, nullptr, gOffscreen.presented, nullptr);
    gOffscreen.hasPresented = true;
  }
  if (gOffscreen.presentHook) gOffscreen.presentHook(gOffscreen.frame);
}

// ---- platform.h: message boxes -------------------------------------------------------------

BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, BoxButtons buttons) {
  // Ok boxes never consume a queued answer; a Yes/No box takes the front one, and any queued value
  // other than Yes counts as No.
  BoxAnswer answer = BoxAnswer::Ok;
  if (buttons == BoxButtons::YesNo) {
    answer = BoxAnswer::No;
    if (!gOffscreen.answers.empty()) {
      if (gOffscreen.answers.front() == BoxAnswer::Yes) answer = BoxAnswer::Yes;
      gOffscreen.answers.pop_front();
    }
  }
  gOffscreen.boxes.push_back(
      BoxRecord{Utf8(caption), Utf8(text), buttons, answer, gOffscreen.frame});
  if (gOffscreen.boxHook) gOffscreen.boxHook(gOffscreen.boxes.back());
  return answer;
}

void SetBoxKeys(int decideKey, int cancelKey, uint32_t decidePadMask, uint32_t cancelPadMask) {
  gOffscreen.boxKeys = BoxKeys{decideKey, cancelKey, decidePadMask, cancelPadMask};
}

// ---- platform.h: clock and input -----------------------------------------------------------

// Files written here are plain files of the machine running the tests: nothing to flush.
void MakeDurable(const char*) {}

int MillisecondClock() {
  if (gOffscreen.clockPinned) return gOffscreen.pinnedClock;
  // The product is taken in 64 bits and masked to 31 bits, so the reading stays non-negative and
  // wraps past 2^31-1 ms instead of overflowing.
  int64_t ms = static_cast<int64_t>(gOffscreen.frame) * gOffscreen.frameMs;
  return static_cast<int>(ms & 0x7FFFFFFF);
}

void ReadKeyboard(uint8_t keys[kKeyCount]) {
  // Each in-range held code reads 0x80 and every other key 0; out-of-range codes are dropped.
  std::fill(keys, keys + kKeyCount, uint8_t{0});
  for (int code : gOffscreen.heldKeys) {
    if (code >= 0 && code < kKeyCount) keys[code] = 0x80;
  }
}

uint32_t ReadPad(int padNumber) {
  // Only pad 1 ever reports bits, and only while padCount is at least 1.
  return padNumber == 1 && gOffscreen.padCount >= 1 ? gOffscreen.pad : 0;
}

int PadCount() { return gOffscreen.padCount; }

// ---- host_offscreen.h ----------------------------------------------------------------------

void OffscreenReset() {
  // Surfaces, renderer, openCount, sdlStarted and caption are left alone, so the platform stays
  // open or closed as it was.
  gOffscreen.frame = 0;
  gOffscreen.frameMs = kDefaultFrameMs;
  gOffscreen.clockPinned = false;
  gOffscreen.pinnedClock = 0;
  gOffscreen.heldKeys.clear();
  gOffscreen.pad = 0;
  gOffscreen.padCount = 0;
  gOffscreen.answers.clear();
  gOffscreen.boxes.clear();
  gOffscreen.records.clear();
  gOffscreen.closeRequested = false;
  gOffscreen.frameHook = nullptr;
  gOffscreen.presentHook = nullptr;
  gOffscreen.boxHook = nullptr;
  gOffscreen.boxKeys = BoxKeys{};
  gOffscreen.hasPresented = false;
  // These settings live outside gOffscreen, in gRender and behind their own setters, so they are
  // restored here one by one.
  gRender.rasterise = true;
  SeedRandom(kDefaultSeed);
  SetColorKey(0, 0, 0);
  SetBlendMode(BlendOpaque, 255);
}

// A negative step becomes 0, which holds the clock at 0 for every frame.
void OffscreenSetFrameMs(int ms) { gOffscreen.frameMs = ms < 0 ? 0 : ms; }

void OffscreenSetClock(int ms) {
  gOffscreen.clockPinned = true;
  // Masked to 31 bits like the frame clock, so the pinned reading is never negative.
  gOffscreen.pinnedClock = ms & 0x7FFFFFFF;
}

int OffscreenFrame() { return gOffscreen.frame; }

void OffscreenSeed(uint32_t seed) { SeedRandom(seed); }

void OffscreenSetRasterise(bool on) { gRender.rasterise = on; }

void OffscreenSetKeys(const std::vector<int>& heldKeyCodes) { gOffscreen.heldKeys = heldKeyCodes; }

void OffscreenSetPad(uint32_t bits) {
  gOffscreen.pad = bits;
  // Non-zero bits connect a pad if none was, but zero bits never disconnect one.
  if (bits != 0 && gOffscreen.padCount < 1) gOffscreen.padCount = 1;
}

void OffscreenSetPadCount(int count) { gOffscreen.padCount = count < 0 ? 0 : count; }

void OffscreenQueueAnswer(BoxAnswer answer) { gOffscreen.answers.push_back(answer); }

const std::vector<BoxRecord>& OffscreenBoxes() { return gOffscreen.boxes; }

void OffscreenClearBoxes() { gOffscreen.boxes.clear(); }

void OffscreenRequestClose() { gOffscreen.closeRequested = true; }

const std::vector<DrawRecord>& OffscreenFrameRecords() { return gOffscreen.records; }

std::vector<std::string> OffscreenFrameTextsUtf8() {
  std::vector<std::string> texts;
  for (const DrawRecord& record : gOffscreen.records) {
    if (record.kind == DrawRecord::Text) texts.push_back(Utf8(record.text));
  }
  return texts;
}

int OffscreenSaveFramePng(const char* path) {
  if (path == nullptr || gOffscreen.renderer == nullptr) return -1;
  SDL_RenderFlush(gOffscreen.renderer);
  SDL_Surface* image = gOffscreen.hasPresented ? gOffscreen.presented : gOffscreen.backBuffer;
  return IMG_SavePNG(image, path) == 0 ? 0 : -1;
}

uint32_t OffscreenPixel(int x, int y) {
  // No renderer or a point off the screen gives 0, the same as a black pixel.
  if (gOffscreen.renderer == nullptr || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
    return 0;
  SDL_RenderFlush(gOffscreen.renderer);
  const SDL_Surface* surface = gOffscreen.backBuffer;
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  // In ARGB8888 the low 24 bits are red, green and blue; the alpha byte is dropped.
  return pixel & 0x00FFFFFF;
}

void OffscreenSetFrameHook(std::function<void(int frame)> hook) {
  gOffscreen.frameHook = std::move(hook);
}

void OffscreenSetPresentHook(std::function<void(int frame)> hook) {
  gOffscreen.presentHook = std::move(hook);
}

void OffscreenSetBoxHook(std::function<void(const BoxRecord& box)> hook) {
  gOffscreen.boxHook = std::move(hook);
}

BoxKeys OffscreenBoxKeys() { return gOffscreen.boxKeys; }

const std::string& OffscreenWindowCaption() { return gOffscreen.caption; }
