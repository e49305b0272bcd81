// The message window's full page (four lines of 80 bytes, kana and kanji) drawn once per
// iteration: through the game's glyph cache (DrawText), and the way a game would without one,
// rasterising each line through SDL2_ttf every frame (render, make a texture, copy, free) on a
// software renderer of the same size and format as the offscreen host's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "bench/message_lines.h"
#include "platform/font_path.h"
#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

constexpr int kFirstLineY = 416;  // pixels, the window's first line
constexpr int kLineHeight = 16;   // pixels

void BM_TextGlyphCache(benchmark::State& state) {
  OffscreenReset();
  std::array<std::string, 4> lines;
  const auto page = FullPageUtf8();
  for (size_t i = 0; i < page.size(); ++i) lines[i] = Sjis(page[i]);
  if (lines[0].size() != 80) {
    state.SkipWithError("the page is not 80 bytes a line");
    return;
  }
  const Color white = MakeColor(255, 255, 255);
  ClearBackBuffer();
  for (const std::string& line : lines) DrawText(0, kFirstLineY, line, white);  // fills the cache
  for (auto _ : state) {
    for (size_t i = 0; i < lines.size(); ++i) {
      DrawText(0, kFirstLineY + kLineHeight * static_cast<int>(i), lines[i], white);
    }
    benchmark::DoNotOptimize(OffscreenPixel(0, kFirstLineY));  // flushes the renderer
    if (OffscreenFrameRecords().size() > 4096) {  // the host keeps each call until a new frame
      state.PauseTiming();
      ClearBackBuffer();
      state.ResumeTiming();
    }
  }
  state.counters["bytes_per_frame"] = 320;
}

void BM_TextTtfEachFrame(benchmark::State& state) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
  TTF_Font* font = renderer != nullptr ? TTF_OpenFont(kFontPath, 16) : nullptr;
  if (font == nullptr) {
    state.SkipWithError("no software renderer or font");
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    const auto lines = FullPageUtf8();  // the strings as SDL2_ttf takes them
    const SDL_Color white{255, 255, 255, 255};
    for (auto _ : state) {
      for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* surface = TTF_RenderUTF8_Solid(font, lines[i].c_str(), white);
        if (surface == nullptr) continue;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_Rect where{0, kFirstLineY + kLineHeight * static_cast<int>(i), surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
      }
      SDL_RenderFlush(renderer);
    }
    state.counters["bytes_per_frame"] = 320;
  }
  if (font != nullptr) TTF_CloseFont(font);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (target != nullptr) SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(BM_TextGlyphCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextTtfEachFrame)->Unit(benchmark::kMicrosecond);
