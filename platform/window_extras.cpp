// The window host's comforts for the player. See window_extras.h.
#include "platform/window_extras.h"

#include <SDL_image.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "platform/key_codes.h"
#include "platform/paths.h"
#include "platform/window_controls.h"
#include "platform/window_internal.h"

namespace {

// The hero's standing frame in img/chara.bmp: character 0, row 2 (facing down), column 1.
constexpr int kHeroX = 24;                              // pixels
constexpr int kHeroY = 64;                              // pixels
constexpr int kHeroWidth = 24;                          // pixels
constexpr int kHeroHeight = 32;                         // pixels
constexpr int kIconBase = 32;                           // pixels: the frame centred on a square
constexpr int kWindowIconSize = 64;                     // pixels
// The sampled pixel whose red, green and blue match these three values becomes fully transparent
// in the icon; every other sampled pixel is made fully opaque.
constexpr uint8_t kKeyR = 0, kKeyG = 117, kKeyB = 117;  // the sheet's transparent colour

// True whenever stat succeeds, whether the path is a file or a folder; any failure counts as
// absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool FastForwardHeld() {
  // Without a window, or when one of the game's bindings uses Tab, fast-forward never engages, so
  // a bound Tab keeps its action.
  if (gWindow.window == nullptr || gWindow.boundKeys[kKeyTab]) return false;
  if ((SDL_GetWindowFlags(gWindow.window) & SDL_WINDOW_INPUT_FOCUS) == 0) return false;
  // Reads SDL's live keyboard state rather than key events, so fast-forward lasts only while Tab
  // is physically down.
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  return state[SDL_SCANCODE_TAB] != 0;
}

void SaveScreenshot() {
  // Without a valid `shown` there is no presented frame to read back, so nothing is saved.
  if (gWindow.renderer == nullptr || !gWindow.shownValid) return;
  std::string folder = PicturesFolder();
  if (folder.empty() || MakeFolders(folder) != 0) {
    std::fprintf(stderr, "velkarune: no pictures folder for the screenshot\n");
    return;
  }
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string path = folder + "/velkarune-" + stamp + ".png";
  // Several shots in the same second get suffixes: velkarune-<stamp>.png, then -2, -3 and so on
  // until a name is free.
  for (int n = 2; Exists(path); ++n) {
    path = folder + "/velkarune-" + stamp + "-" + std::to_string(n) + ".png";
  }
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (picture == nullptr) return;
  // The pixels come from `shown`, the frame presented last. Afterwards the target must return to
  // `canvas`, or the game's next drawing would land in `shown`.
  SDL_SetRenderTarget(gWindow.renderer, gWindow.shown);
  SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
  int read = SDL_RenderReadPixels(gWindow.renderer, &whole, SDL_PIXELFORMAT_ARGB8888,
                                  picture->pixels, picture->pitch);
  SDL_SetRenderTarget(gWindow.renderer, gWindow.canvas);
  if (read != 0 || IMG_SavePNG(picture, path.c_str()) != 0) {
    std::fprintf(stderr, "velkarune: cannot write the screenshot %s\n", path.c_str());
  }
  SDL_FreeSurface(picture);
}

void SetIconFromHero() {
  SDL_Surface* loaded = IMG_Load("img/chara.bmp");
  if (loaded == nullptr) return;
  SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (sheet == nullptr) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kWindowIconSize, kWindowIconSize, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  // The sheet must reach past the frame at (24,64), which is 24x32, so it must be at least 48 wide
  // and 96 high. Otherwise no icon is set and the desktop's icon stays.
  if (icon != nullptr && sheet->w >= kHeroX + kHeroWidth && sheet->h >= kHeroY + kHeroHeight) {
    SDL_LockSurface(sheet);
    // Centres the 24-pixel-wide frame in a 32-pixel square: (32-24)/2 = 4 pixels of margin on each
    // side.
    const int left = (kIconBase - kHeroWidth) / 2;
    for (int y = 0; y < kWindowIconSize; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
      for (int x = 0; x < kWindowIconSize; ++x) {
        // Each icon pixel samples the 32-pixel square at half scale. Icon x=10 gives 10*32/64-4 =
        // 1, the frame's column 1, while icon x 0..7 gives negative sx and stays transparent. Icon
        // y 0..63 maps to sy 0..31, all within the frame's 32 rows.
        int sx = x * kIconBase / kWindowIconSize - left;
        int sy = y * kIconBase / kWindowIconSize;
        uint32_t pixel = 0;  // transparent
        if (sx >= 0 && sx < kHeroWidth && sy < kHeroHeight) {
          pixel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sheet->pixels) +
                                                    (kHeroY + sy) * sheet->pitch)[kHeroX + sx];
          uint8_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
          // Alpha is forced to 255 on kept pixels so the sheet's own alpha byte cannot leave them
          // see-through.
          pixel = (r == kKeyR && g == kKeyG && b == kKeyB) ? 0 : (pixel | 0xFF000000u);
        }
        row[x] = pixel;
      }
    }
    SDL_UnlockSurface(sheet);
    SDL_SetWindowIcon(gWindow.window, icon);
    ShowIconBesideWindow(icon);
  }
  if (icon != nullptr) SDL_FreeSurface(icon);
  SDL_FreeSurface(sheet);
}

// Hands the Yes/No answer to the session recorder held in gWindow.
void NoteBoxAnswer(BoxAnswer answer) { RecorderAnswer(gWindow.recorder, answer); }

int RecordSessionTo(const std::string& path) {
  std::random_device device;
  // The seed mixes a random_device draw with the steady clock's tick count.
  uint32_t seed =
      device() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // recordSeed is set only once the recorder has opened; on failure it keeps its earlier value and
  // -1 is returned.
  if (RecorderOpen(gWindow.recorder, path, seed) != 0) return -1;
  gWindow.recordSeed = seed;
  return 0;
}

// A window manager that follows the desktop's conventions names its check window in the root
// window's _NET_SUPPORTING_WM_CHECK. Xlib is already in the process (SDL talks to X through
// it); its functions are looked up here so that the game needs no link of its own to it.
bool WindowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Without WM info, or on any subsystem but X11, a window manager is assumed.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return true;
  // If any of the three functions cannot be found, `runs` stays true.
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(xlib, "XInternAtom"));
  auto getProperty =
      reinterpret_cast<decltype(&XGetWindowProperty)>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
  auto freeData = reinterpret_cast<decltype(&XFree)>(SDL_LoadFunction(xlib, "XFree"));
  bool runs = true;
  if (internAtom != nullptr && getProperty != nullptr && freeData != nullptr) {
    Display* display = info.info.x11.display;
    // With only_if_exists True the atom is None when no client has ever created it; then no
    // manager announced itself and `runs` stays false.
    Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    runs = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      // Asks for one 32-bit WINDOW item on the root window; a manager counts as running only when
      // exactly one such item comes back.
      if (getProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                      &format, &count, &after, &data) == Success) {
        runs = type == XA_WINDOW && format == 32 && count == 1;
      }
      // The returned buffer belongs to Xlib and is released with XFree.
      if (data != nullptr) freeData(data);
    }
  }
  // The looked-up function pointers are not used past this point.
  SDL_UnloadObject(xlib);
  return runs;
#else
  (void)window;
  return true;
#endif
}
