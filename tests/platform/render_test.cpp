// Drawing on the offscreen host: glyphs, images and the colour key, grids, blending.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;

class RenderTest : public testing::Test {
 protected:
  void SetUp() override {
    OffscreenReset();
    ClearBackBuffer();
  }
  void TearDown() override { OffscreenReset(); }
};

// Writes a picture whose pixel (x, y) is colourAt(x, y) (0xRRGGBB) as BMP or PNG.
template <typename ColourAt>
void WriteImage(const std::string& path, int width, int height, ColourAt colourAt) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      uint32_t colour = colourAt(x, y);
      row[x * 3] = static_cast<uint8_t>(colour >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(colour >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(colour);
    }
  }
  bool png = path.size() > 4 && path.substr(path.size() - 4) == ".png";
  ASSERT_EQ(png ? IMG_SavePNG(surface, path.c_str()) : SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

int CountLitPixels(int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) lit += OffscreenPixel(x, y) != 0 ? 1 : 0;
  }
  return lit;
}

TEST_F(RenderTest, TextDrawsTintedGlyphsInsideTheirCells) {
  DrawText(100, 100, Sjis("決"), MakeColor(0, 255, 0));
  int lit = CountLitPixels(100, 100, 116, 116);
  EXPECT_GT(lit, 20);
  EXPECT_EQ(CountLitPixels(116, 100, 140, 116) + CountLitPixels(90, 90, 140, 100), 0);
  for (int y = 100; y < 116; ++y) {
    for (int x = 100; x < 116; ++x) {
      uint32_t pixel = OffscreenPixel(x, y);
      EXPECT_TRUE(pixel == 0 || pixel == 0x00FF00) << x << "," << y;  // crisp: no smoothing
    }
  }
}

TEST_F(RenderTest, NarrowGlyphsAreCentredInAWideCell) {
  DrawText(0, 0, Sjis("▲"), MakeColor(255, 255, 255));
  int left = CountLitPixels(0, 0, 4, 16);
  int right = CountLitPixels(12, 0, 16, 16);
  EXPECT_GT(CountLitPixels(4, 0, 12, 16), 0);
  EXPECT_LE(std::abs(left - right), 4);
}

TEST_F(RenderTest, InvalidBytesDrawAVisibleReplacement) {
  const std::string texts[] = {"\x80", "\xFF", "\x82", "\x81\x20", "\xEF\xFC"};
  for (const std::string& text : texts) {
    ClearBackBuffer();
    DrawText(200, 200, text, MakeColor(255, 255, 255));
    int cell = TextWidth(text, static_cast<int>(text.size()));
    EXPECT_GT(CountLitPixels(200, 200, 200 + cell, 216), 0) << static_cast<int>(text[0] & 0xFF);
  }
}

TEST_F(RenderTest, ColourKeyAppliesToImagesLoadedAfterIt) {
  ScopedTempDir dir;
  // Left half the key colour (0,117,117), right half blue; a black frame on the chips.
  WriteImage("chara.bmp", 8, 8,
             [](int x, int) { return x < 4 ? uint32_t{0x007575} : uint32_t{0x0000FF}; });
  WriteImage("chips.png", 8, 8, [](int x, int) { return x < 4 ? 0u : uint32_t{0x00FF00}; });
  int chips = LoadImage("chips.png");
  SetColorKey(0, 117, 117);
  int chara = LoadImage("chara.bmp");
  int charaAgain = LoadImage("chara.bmp");
  ASSERT_GE(chips, 0);
  ASSERT_GE(chara, 0);
  DrawRect(0, 0, 100, 100, kRed, true);
  DrawImage(10, 10, chips, true);
  DrawImage(30, 30, chara, true);
  EXPECT_EQ(OffscreenPixel(11, 11), kRed);  // black of the chips stays transparent
  EXPECT_EQ(OffscreenPixel(16, 11), 0x00FF00u);
  EXPECT_EQ(OffscreenPixel(31, 31), kRed);  // (0,117,117) of the sheet is transparent
  EXPECT_EQ(OffscreenPixel(36, 31), 0x0000FFu);
  DrawImage(50, 50, charaAgain, false);  // without transparency the key shows
  EXPECT_EQ(OffscreenPixel(51, 51), 0x007575u);
}

TEST_F(RenderTest, BlackIsOpaqueUnderAnotherKey) {
  ScopedTempDir dir;
  WriteImage("black.png", 4, 4, [](int, int) { return 0u; });
  SetColorKey(0, 117, 117);
  int image = LoadImage("black.png");
  DrawRect(0, 0, 20, 20, kRed, true);
  DrawImage(0, 0, image, true);
  EXPECT_EQ(OffscreenPixel(1, 1), 0u);
}

// Start-up loads a sheet whole and then cuts the same file into cells: the cells share the
// whole picture's texture only while the colour key is the one it was loaded under.
TEST_F(RenderTest, AGridOfTheFileJustLoadedHonoursTheKeyInForce) {
  ScopedTempDir dir;
  // Left cell keyed colour (0,117,117), right cell black.
  WriteImage("sheet.png", 8, 4, [](int x, int) { return x < 4 ? 0x007575u : 0x000000u; });
  ASSERT_GE(LoadImage("sheet.png"), 0);  // under the default key, black
  std::vector<int> sameKey;
  ASSERT_EQ(LoadImageGrid("sheet.png", 2, 2, 1, 4, 4, sameKey), 0);
  SetColorKey(0, 117, 117);
  std::vector<int> newKey;
  ASSERT_EQ(LoadImageGrid("sheet.png", 2, 2, 1, 4, 4, newKey), 0);

  DrawRect(0, 0, 64, 8, kRed, true);
  DrawImage(0, 0, sameKey[0], true);  // (0,117,117) is opaque under the black key
  DrawImage(8, 0, sameKey[1], true);  // black is transparent
  DrawImage(16, 0, newKey[0], true);  // (0,117,117) is transparent now
  DrawImage(24, 0, newKey[1], true);  // and black opaque
  EXPECT_EQ(OffscreenPixel(1, 1), 0x007575u);
  EXPECT_EQ(OffscreenPixel(9, 1), kRed);
  EXPECT_EQ(OffscreenPixel(17, 1), kRed);
  EXPECT_EQ(OffscreenPixel(25, 1), 0x000000u);
}

TEST_F(RenderTest, GridCellsRunRowByRow) {
  ScopedTempDir dir;
  // 3 x 2 cells of 4 x 2 px; cell i has red = 10 * (i + 1).
  WriteImage("grid.png", 12, 4, [](int x, int y) {
    int cell = y / 2 * 3 + x / 4;
    return static_cast<uint32_t>(10 * (cell + 1)) << 16;
  });
  std::vector<int> handles{99};
  ASSERT_EQ(LoadImageGrid("grid.png", 5, 3, 2, 4, 2, handles), 0);
  ASSERT_EQ(handles.size(), 6u);
  EXPECT_EQ(handles[0], 99);  // appended
  for (int i = 0; i < 5; ++i) {
    int width = 0, height = 0;
    EXPECT_EQ(ImageSize(handles[i + 1], &width, &height), 0);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    DrawImage(0, 0, handles[i + 1], true);
    EXPECT_EQ(OffscreenPixel(0, 0), static_cast<uint32_t>(10 * (i + 1)) << 16) << i;
    EXPECT_EQ(OffscreenPixel(4, 0), 0u);  // only the cell is drawn
  }
  EXPECT_EQ(LoadImageGrid("missing.png", 1, 1, 1, 4, 4, handles), -1);
  EXPECT_EQ(LoadImage("missing.png"), -1);
}

TEST_F(RenderTest, UnknownHandlesAreHarmless) {
  int width = 7, height = 7;
  EXPECT_EQ(ImageSize(-1, &width, &height), -1);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(ImageSize(123456, &width, &height), -1);
  DrawImage(0, 0, -1, true);
  DrawImageStretched(0, 0, 10, 10, 123456, true);
  EXPECT_EQ(CountLitPixels(0, 0, 10, 10), 0);
}

TEST_F(RenderTest, StretchingUsesNearestPixels) {
  ScopedTempDir dir;
  WriteImage("two.png", 2, 1, [](int x, int) { return x == 0 ? kRed : uint32_t{0x0000FF}; });
  int image = LoadImage("two.png");
  DrawImageStretched(0, 0, 20, 10, image, true);
  EXPECT_EQ(OffscreenPixel(0, 0), kRed);
  EXPECT_EQ(OffscreenPixel(9, 9), kRed);
  EXPECT_EQ(OffscreenPixel(10, 0), 0x0000FFu);
  EXPECT_EQ(OffscreenPixel(19, 9), 0x0000FFu);
  EXPECT_EQ(OffscreenPixel(20, 0), 0u);
  EXPECT_EQ(OffscreenPixel(0, 10), 0u);
}

TEST_F(RenderTest, RectanglesEndBeforeX2AndY2) {
  DrawRect(10, 10, 20, 15, kRed, true);
  EXPECT_EQ(CountLitPixels(0, 0, 40, 40), 10 * 5);
  ClearBackBuffer();
  DrawRect(10, 10, 20, 15, kRed, false);
  EXPECT_EQ(OffscreenPixel(10, 10), kRed);
  EXPECT_EQ(OffscreenPixel(19, 14), kRed);
  EXPECT_EQ(OffscreenPixel(12, 12), 0u);
  EXPECT_EQ(CountLitPixels(0, 0, 40, 40), 2 * 10 + 2 * 3);
}

TEST_F(RenderTest, AlphaBlendAppliesToRectanglesAndImages) {
  ScopedTempDir dir;
  WriteImage("white.png", 4, 4, [](int, int) { return uint32_t{0xFFFFFF}; });
  int image = LoadImage("white.png");
  SetBlendMode(BlendAlpha, 128);
  DrawRect(0, 0, 4, 4, MakeColor(255, 255, 255), true);
  DrawImage(10, 0, image, true);
  SetBlendMode(BlendOpaque, 255);
  for (uint32_t pixel : {OffscreenPixel(1, 1), OffscreenPixel(11, 1)}) {
    uint32_t red = pixel >> 16;
    EXPECT_GE(red, 126u);
    EXPECT_LE(red, 130u);
  }
  SetBlendMode(BlendAlpha, 0);
  DrawRect(20, 0, 24, 4, kRed, true);
  SetBlendMode(BlendOpaque, 255);
  EXPECT_EQ(OffscreenPixel(21, 1), 0u);
  const std::vector<DrawRecord>& records = OffscreenFrameRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].blendMode, BlendAlpha);
  EXPECT_EQ(records[0].blendAmount, 128);
  EXPECT_EQ(records[2].blendAmount, 0);
}

}  // namespace
