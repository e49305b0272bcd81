#include "editor/ui/imgui_host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>

#include "editor/editor_text.h"
#include "platform/cp932.h"
#include "platform/display_check.h"
#include "platform/font_path.h"

namespace {

// Every character the game can show: each one code page 932 holds (so an event's rarer kanji
// such as 祠 are not drawn as "?"), plus Latin-1 for the editor's own labels.
const ImWchar* EditorGlyphRanges() {
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    for (uint32_t codePoint : Cp932DecodeTable()) {
      if (codePoint != 0 && codePoint <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(codePoint));
    }
    builder.BuildRanges(&ranges);
  }
  return ranges.Data;
}

// Where SDL's own events last put the pointer in the window, or nowhere. ImGui's backend asks
// the display server instead each frame, and while a button is held (a drag: a brush stroke,
// a split moved) that answer can stay at the press (seen under Xvfb), so the events win.
struct EventPointer {
  bool known = false;
  ImVec2 pos;
};
EventPointer eventPointer;

// The mouse buttons as the events handed over so far leave them. The editor hands ImGui its
// input a frame at a time (InputQueue), so a click can still wait behind typing while SDL's
// own state, which ImGui's backend reads, already has the button down: ImGui would see the
// click too early, where the pointer was before it moved.
struct EventButtons {
  bool down[3] = {};     // left, right, middle
  bool pressed[3] = {};  // went down since the last frame: a click shorter than a frame counts
};
EventButtons eventButtons;

int ImGuiButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Keeps an input method's candidate window at the text caret of the field being typed in.
void PlaceInputMethod(int x, int y) {
  SDL_Rect caret{x, y, 1, 16};
  SDL_SetTextInputRect(&caret);
}

}  // namespace

int OpenImGuiHost(ImGuiHost& host, const char* title, int width, int height, bool software) {
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "velkarune-editor: SDL: %s\n", SDL_GetError());
    return -1;
  }
  if (VideoShowsNothing()) {
    std::fprintf(stderr, "velkarune-editor: %s\n", kNoDisplayMessage);
    SDL_Quit();
    return -1;
  }
  // The window opens at the size asked for where the display's usable area (the screen less
  // panels and docks) holds it; on a smaller display it opens maximised, fitting that area. A
  // driver that shows nothing (the benchmarks' dummy) has no screen to fit.
  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Rect usable{};
  if (!DriverShowsNothing() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0 && (width > usable.w || height > usable.h)) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
    windowFlags |= SDL_WINDOW_MAXIMIZED;
  }
  host.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, windowFlags);
  if (host.window == nullptr) {
    std::fprintf(stderr, "velkarune-editor: window: %s\n", SDL_GetError());
    return -1;
  }
  Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
  host.renderer = SDL_CreateRenderer(host.window, -1, flags);
  if (host.renderer == nullptr && !software) {
    host.renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (host.renderer == nullptr) {
    std::fprintf(stderr, "velkarune-editor: renderer: %s\n", SDL_GetError());
    return -1;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the layout is fixed; nothing is written beside the world
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  // A steady caret: a blinking one would want a frame every few tenths of a second while a
  // field has the keyboard, and the window draws only when something changes.
  io.ConfigInputTextCursorBlink = false;
  ImGui::StyleColorsDark();
  ImFontConfig config;
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  if (io.Fonts->AddFontFromFileTTF(kFontPath, 16.0f, &config, EditorGlyphRanges()) == nullptr) {
    std::fprintf(stderr, _("velkarune-editor: no font at %s; Japanese will not show\n"), kFontPath);
    io.Fonts->AddFontDefault();
  }
  ImGui_ImplSDL2_InitForSDLRenderer(host.window);
  ImGui_ImplSDLRenderer_Init(host.renderer);
  io.ImeSetInputScreenPosFn = PlaceInputMethod;
  SDL_StartTextInput();
  return 0;
}

void CloseImGuiHost(ImGuiHost& host) {
  if (ImGui::GetCurrentContext() != nullptr) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (host.renderer != nullptr) SDL_DestroyRenderer(host.renderer);
  if (host.window != nullptr) SDL_DestroyWindow(host.window);
  host = ImGuiHost{};
  SDL_Quit();
}

bool ImGuiHostEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  ImGuiIO& io = ImGui::GetIO();
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    // The modifiers as they were at this key, not as they are now (the backend asks SDL now):
    // the key may have waited a frame or two behind others.
    Uint16 mod = event.key.keysym.mod;
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    int button = ImGuiButton(event.button.button);
    if (button >= 0) {
      eventButtons.down[button] = event.type == SDL_MOUSEBUTTONDOWN;
      if (eventButtons.down[button]) eventButtons.pressed[button] = true;
    }
  } else if (event.type == SDL_MOUSEMOTION) {
    eventPointer.known = true;
    eventPointer.pos =
        ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
  } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
    eventPointer.known = false;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantTextInput;
    default: return false;
  }
}

void BeginImGuiFrame() {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (eventPointer.known && io.MousePos.x > -FLT_MAX / 2) io.MousePos = eventPointer.pos;
  // A button is down once its press has been handed over, and until its release has been or
  // SDL no longer has it down (a release that never came as an event leaves no button stuck).
  Uint32 sdlButtons = SDL_GetMouseState(nullptr, nullptr);
  const Uint32 masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  for (int i = 0; i < 3; ++i) {
    io.MouseDown[i] =
        eventButtons.pressed[i] || (eventButtons.down[i] && (sdlButtons & masks[i]) != 0);
    eventButtons.pressed[i] = false;
  }
  ImGui::NewFrame();
}

void EndImGuiFrame(ImGuiHost& host) {
  DrawImGuiFrame(host);
  PresentImGuiFrame(host);
}

void DrawImGuiFrame(ImGuiHost& host) {
  ImGui::Render();
  SDL_SetRenderDrawColor(host.renderer, 30, 30, 34, 255);
  SDL_RenderClear(host.renderer);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void PresentImGuiFrame(ImGuiHost& host) { SDL_RenderPresent(host.renderer); }

bool SaveImGuiFrame(ImGuiHost& host, const std::string& path) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(host.renderer, &width, &height) != 0) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  bool saved = SDL_RenderReadPixels(host.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                    surface->pixels, surface->pitch) == 0 &&
               IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

void SetHostTitle(ImGuiHost& host, const std::string& utf8Title) {
  if (host.window == nullptr) return;
  const char* now = SDL_GetWindowTitle(host.window);
  if (now == nullptr || utf8Title != now) SDL_SetWindowTitle(host.window, utf8Title.c_str());
}
