#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/closing_scenes.h"
#include "tests/support/frame_driver.h"

namespace {

class ClosingTest : public testing::Test {
 protected:
  SceneId GameOverFrame(int ms, const std::vector<int>& keys = {}) {
    return driver.Frame(
        ms, keys, [this](const InputSnapshot& input) { return GameOverScreen(memory, input); });
  }
  SceneId EndingFrame(int ms, const std::vector<int>& keys = {}) {
    return driver.Frame(
        ms, keys, [this](const InputSnapshot& input) { return EndingScreen(memory, input, 57); });
  }
  // The blend amount of the black sheet drawn over the whole screen in this frame.
  int SheetAmount() {
    std::vector<DrawRecord> rects = FilledRects();
    for (const DrawRecord& rect : rects) {
      if (rect.x1 == 0 && rect.y1 == 0 && rect.x2 == 640 && rect.y2 == 480 &&
          rect.color == ColorBlack) {
        return rect.blendAmount;
      }
    }
    return -1;
  }

  FrameDriver driver;
  ClosingMemory memory;
};

TEST_F(ClosingTest, FadeFromBlackOverTwoSeconds) {
  const struct {
    int elapsed, amount;
  } cases[] = {{0, 255}, {8, 254}, {500, 192}, {1000, 128}, {1999, 1}, {2000, 0}, {5000, 0}};
  for (const auto& c : cases) EXPECT_EQ(FadeAmount(c.elapsed), c.amount) << c.elapsed;

  GameOverFrame(3000);
  EXPECT_EQ(SheetAmount(), 255);
  GameOverFrame(3500);
  EXPECT_EQ(SheetAmount(), 192);
  GameOverFrame(5000);
  EXPECT_EQ(SheetAmount(), 0);
}

TEST_F(ClosingTest, GameOverIsCentredAndTakesDecideOnlyAfterOneSecond) {
  EXPECT_EQ(GameOverFrame(3000), GameOver);
  EXPECT_EQ(TextsAt((640 - 9 * 8) / 2, 232), std::vector<std::string>{"GAME OVER"});
  EXPECT_EQ(GameOverFrame(3900, {kKeyReturn}), GameOver);
  EXPECT_EQ(GameOverFrame(3950), GameOver);
  EXPECT_EQ(GameOverFrame(4100, {kKeyReturn}), Title);

  // The next visit starts a new fade.
  EXPECT_EQ(GameOverFrame(9000), GameOver);
  EXPECT_EQ(SheetAmount(), 255);
}

TEST_F(ClosingTest, DecideHeldDownFromTheFieldDoesNotLeave) {
  driver.input.keys[kKeyReturn] = 1;  // held in the field's last frame
  driver.input.prevKeys[kKeyReturn] = 1;
  driver.End();
  for (int ms : {3000, 4500, 6000}) EXPECT_EQ(GameOverFrame(ms, {kKeyReturn}), GameOver) << ms;
  GameOverFrame(6010);
  EXPECT_EQ(GameOverFrame(6020, {kKeyReturn}), Title);
}

TEST_F(ClosingTest, ClockWrappingDuringTheScreenRestartsTheFade) {
  GameOverFrame(2147483000);
  GameOverFrame(100);  // the 31-bit clock went round
  EXPECT_EQ(SheetAmount(), 255);
  EXPECT_EQ(GameOverFrame(1200, {kKeyReturn}), Title);
}

TEST_F(ClosingTest, EndingShowsTheRoundCounterAndCredits) {
  EXPECT_EQ(EndingFrame(3000), Ending);
  EXPECT_EQ(TextsAt(0, 0), std::vector<std::string>{"Thank you for playing Velkarune"});
  EXPECT_EQ(TextsAt(0, 16), std::vector<std::string>{"Clear Round:57"});
  EXPECT_EQ(TextsAt(0, 192),
            std::vector<std::string>{"それ以外についてはReadMeを参照してください..."});
  for (int y : {48, 64, 96, 112, 144, 160}) {
    std::vector<std::string> line = TextsAt(0, y);
    ASSERT_EQ(line.size(), 1u) << y;
    EXPECT_FALSE(line[0].empty()) << y;
    EXPECT_LE(TextWidth(line[0], static_cast<int>(line[0].size())), 640) << line[0];
  }
  EXPECT_EQ(EndingFrame(3900, {kKeyReturn}), Ending);
  EXPECT_EQ(EndingFrame(3950), Ending);
  EXPECT_EQ(EndingFrame(4100, {kKeyReturn}), Title);
}

}  // namespace
