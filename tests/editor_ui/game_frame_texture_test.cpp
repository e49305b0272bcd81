// The message preview's picture reaches the shell's renderer as the game drew it.
#include "editor/ui/game_frame_texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "editor/ui/panels/offscreen_frame.h"
#include "platform/text.h"
#include "ui/message_window.h"

namespace {

// The page is drawn twice: once by DrawGameFrame into a pixel buffer as the expected picture, and
// once through the shell's source into holder's texture, which is then copied onto a surface and
// compared pixel by pixel.
TEST(GameFrameTexture, HoldsTheGamesPixels) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  // A software renderer draws into target, so what the texture shows can be read back from
  // target->pixels without any window.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  GameFrameTexture holder;
  holder.renderer = renderer;
  auto source = GameFrameSource(holder);

  std::vector<MessagePage> pages = MessagePages(Sjis("宝箱を開けた。\nやくそうを手に入れた！"));
  ASSERT_EQ(pages.size(), 1u);
  std::vector<uint32_t> expected = DrawGameFrame([&] { DrawMessagePage(pages[0]); });
  PanelImage image = source([&] { DrawMessagePage(pages[0]); });
  ASSERT_EQ(image.texture, static_cast<ImTextureID>(holder.texture));
  ASSERT_NE(holder.texture, nullptr);

  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, holder.texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::vector<uint32_t> shown(expected.size());
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(target->pixels) + y * target->pitch);
    for (int x = 0; x < kScreenWidth; ++x) {
      // The top byte of an ARGB8888 pixel is alpha; forcing it full means only the colour channels
      // are compared with expected.
      shown[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] = row[x] | 0xFF000000u;
    }
  }
  EXPECT_TRUE(shown == expected);
  // The strip is not all one colour: text was drawn into it.
  uint32_t first = expected[static_cast<size_t>(420) * kScreenWidth];
  bool varied = false;
  for (int x = 0; x < kScreenWidth && !varied; ++x) {
    for (int y = 416; y < 448 && !varied; ++y) {
      varied = expected[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] != first;
    }
  }
  EXPECT_TRUE(varied);

  // Freeing the texture also clears holder.texture, as checked next.
  FreeGameFrameTexture(holder);
  EXPECT_EQ(holder.texture, nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
