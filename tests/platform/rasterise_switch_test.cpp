// The offscreen host's rasterise switch: with it off the drawing calls are recorded as before
// but no pixel changes; OffscreenReset turns it back on.
#include <gtest/gtest.h>

#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

class RasteriseSwitchTest : public testing::Test {
 protected:
  void SetUp() override { OffscreenReset(); }
  void TearDown() override { OffscreenReset(); }
};

constexpr uint32_t kWhite = 0xFFFFFF;

// Every kind of drawing call once, each over its own part of the screen.
void DrawOneOfEach() {
  DrawRect(0, 0, 32, 32, MakeColor(255, 255, 255), true);
  DrawText(100, 100, Sjis("あいう"), MakeColor(255, 255, 255));
}

TEST_F(RasteriseSwitchTest, OffRecordsTheCallsButDrawsNothing) {
  ClearBackBuffer();
  OffscreenSetRasterise(false);
  DrawOneOfEach();
  ASSERT_EQ(OffscreenFrameRecords().size(), 2u);
  EXPECT_EQ(OffscreenFrameRecords()[0].kind, DrawRecord::Rect);
  EXPECT_EQ(OffscreenFrameTextsUtf8(), std::vector<std::string>{"あいう"});
  EXPECT_EQ(OffscreenPixel(10, 10), 0u);
  bool anyGlyphPixel = false;
  for (int y = 100; y < 116; ++y)
    for (int x = 100; x < 148; ++x) anyGlyphPixel = anyGlyphPixel || OffscreenPixel(x, y) != 0;
  EXPECT_FALSE(anyGlyphPixel);

  // Clearing the frame is rasterising too: what the buffer held stays.
  OffscreenSetRasterise(true);
  DrawOneOfEach();
  OffscreenSetRasterise(false);
  ClearBackBuffer();
  EXPECT_TRUE(OffscreenFrameRecords().empty());
  EXPECT_EQ(OffscreenPixel(10, 10), kWhite);
}

TEST_F(RasteriseSwitchTest, ResetTurnsRasterisingBackOn) {
  OffscreenSetRasterise(false);
  OffscreenReset();
  ClearBackBuffer();
  DrawOneOfEach();
  EXPECT_EQ(OffscreenPixel(10, 10), kWhite);
}

}  // namespace
