// Where the 640x480 frame goes in drawing buffers of real screens (CSS size x device pixel
// ratio): whole steps where they fill most of the room, the largest sharp fit elsewhere,
// centred and never cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/frame_fit.h"

namespace {

struct Case {
  const char* screen;
  int32_t roomWidth, roomHeight;  // device pixels
  FramePlacement want;            // x, y, width, height, wholeStep
};

TEST(FrameFit, RealScreens) {
  const Case cases[] = {
      {"the frame's own size", 640, 480, {0, 0, 640, 480, 1}},
      {"desktop 1920x1080", 1920, 1080, {320, 60, 1280, 960, 2}},
      {"laptop 1366x768: one step would fill 63 %", 1366, 768, {171, 0, 1024, 768, 0}},
      {"laptop 1536x730 at 125 %", 1920, 913, {351, 0, 1217, 913, 0}},
      {"phone 390x654 at 3 (upright, controls below)", 1170, 1962, {0, 542, 1170, 877, 0}},
      {"phone 844x390 at 3 (lying): two steps fill 82 %", 2532, 1170, {626, 105, 1280, 960, 2}},
      {"desktop at 2.625", 5040, 2835, {920, 217, 3200, 2400, 5}},
      {"exactly 80 %", 800, 600, {80, 60, 640, 480, 1}},
      {"just under 80 %", 801, 601, {0, 0, 801, 600, 0}},
      {"smaller than the frame: shrunk whole", 320, 300, {0, 30, 320, 240, 0}},
      {"one pixel short", 639, 480, {0, 0, 639, 479, 0}},
      {"a sliver", 1000, 1, {499, 0, 1, 1, 0}},
      {"empty", 0, 480, {0, 0, 0, 0, 0}},
      {"negative", -5, -5, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    FramePlacement got = PlaceFrame(c.roomWidth, c.roomHeight, 640, 480);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.wholeStep, c.want.wholeStep);
  }
}

// Every room from tiny to large: the frame lies inside it, centred, keeps its shape within a
// pixel, touches two opposite sides unless a whole step was taken, and a whole step is exact.
TEST(FrameFit, AlwaysWholeCentredAndInside) {
  for (int32_t w = 1; w <= 4000; w += 37) {
    for (int32_t h = 1; h <= 3000; h += 29) {
      FramePlacement p = PlaceFrame(w, h, 640, 480);
      ASSERT_GE(p.x, 0) << w << "x" << h;
      ASSERT_GE(p.y, 0) << w << "x" << h;
      ASSERT_LE(p.x + p.width, w) << w << "x" << h;
      ASSERT_LE(p.y + p.height, h) << w << "x" << h;
      ASSERT_LE(std::abs((w - p.width) - 2 * p.x), 1) << w << "x" << h;
      ASSERT_LE(std::abs((h - p.height) - 2 * p.y), 1) << w << "x" << h;
      ASSERT_LE(std::abs(p.width * 3 - p.height * 4), 4) << w << "x" << h;
      if (p.wholeStep > 0) {
        ASSERT_EQ(p.width, 640 * p.wholeStep) << w << "x" << h;
        ASSERT_EQ(p.height, 480 * p.wholeStep) << w << "x" << h;
      } else {
        ASSERT_TRUE(p.width == w || p.height == h) << w << "x" << h;
      }
    }
  }
  // No overflow at the largest sizes.
  FramePlacement huge = PlaceFrame(INT32_MAX, INT32_MAX, 640, 480);
  EXPECT_GT(huge.wholeStep, 0);
  EXPECT_LE(huge.width, INT32_MAX);
}

}  // namespace
