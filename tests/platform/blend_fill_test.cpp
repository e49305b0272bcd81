// The offscreen host blends translucent boxes itself; the result must be exactly what SDL's
// software renderer would have drawn, or screenshots and pixel checks would drift.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/render_internal.h"

namespace {

SDL_Surface* PatternSurface() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < surface->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      // Every channel runs through many values, alpha included.
      row[x] = static_cast<uint32_t>((x * 4 + y) & 0xFF) << 24 | ((x * 37 + y * 11) & 0xFF) << 16 |
               ((y * 5 + x) & 0xFF) << 8 | ((x * y) & 0xFF);
    }
  }
  return surface;
}

TEST(BlendFill, MatchesTheSoftwareRendererPixelForPixel) {
  const SDL_Color colors[] = {{0, 0, 0, 128},   {0, 0, 255, 100}, {255, 255, 255, 128},
                              {12, 200, 77, 1}, {0, 0, 0, 254},   {90, 10, 250, 0}};
  // Inside, overlapping the edges, and wholly outside the surface.
  const SDL_Rect rects[] = {{3, 4, 32, 32}, {-10, 30, 90, 40}, {70, 70, 5, 5}};
  for (const SDL_Color& color : colors) {
    for (const SDL_Rect& rect : rects) {
      SDL_Surface* expected = PatternSurface();
      SDL_Surface* actual = PatternSurface();
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
      ASSERT_NE(renderer, nullptr);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer, &rect);
      SDL_RenderFlush(renderer);
      BlendFillSoftware(actual, rect, color);
      SDL_Surface* original = PatternSurface();
      int differing = 0;
      int changed = 0;
      for (int i = 0; i < expected->w * expected->h; ++i) {
        differing += static_cast<uint32_t*>(expected->pixels)[i] !=
                     static_cast<uint32_t*>(actual->pixels)[i];
        changed += static_cast<uint32_t*>(expected->pixels)[i] !=
                   static_cast<uint32_t*>(original->pixels)[i];
      }
      SDL_FreeSurface(original);
      // The renderer really drew: a visible box inside the surface changes pixels.
      if (color.a >= 100 && rect.x < 64) {
        EXPECT_GT(changed, 0);
      }
      EXPECT_EQ(differing, 0) << "colour " << int(color.r) << "," << int(color.g) << ","
                              << int(color.b) << " alpha " << int(color.a) << " rect x " << rect.x;
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(expected);
      SDL_FreeSurface(actual);
    }
  }
}

}  // namespace
