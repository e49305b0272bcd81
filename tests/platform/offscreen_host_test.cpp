// The offscreen host's clock, input, message boxes, records and hooks; RandomUpTo.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace {

// Each test resets the host before and after it runs. That way hooks, a close request, queued
// answers or the random seed that one test leaves behind cannot change the next one.
class OffscreenHostTest : public testing::Test {
 protected:
  void SetUp() override { OffscreenReset(); }
  void TearDown() override { OffscreenReset(); }
};

// ClearBackBuffer begins a frame, and the clock reads frame count times the current step. Reading
// the clock does not move it. With a 25 ms step, frame 2 reads 2 * 25 = 50 rather than 16 + 25,
// and frame 3 reads 75 whatever was pinned before it.
TEST_F(OffscreenHostTest, ClockAdvancesOneStepPerFrame) {
  EXPECT_EQ(MillisecondClock(), 0);
  ClearBackBuffer();
  EXPECT_EQ(MillisecondClock(), 16);
  EXPECT_EQ(MillisecondClock(), 16);
  OffscreenSetFrameMs(25);
  ClearBackBuffer();
  EXPECT_EQ(OffscreenFrame(), 2);
  EXPECT_EQ(MillisecondClock(), 50);
  OffscreenSetClock(1234);
  EXPECT_EQ(MillisecondClock(), 1234);
  ClearBackBuffer();
  EXPECT_EQ(MillisecondClock(), 75);  // the pin lasts until the next frame
}

// Three frames of 0x40000000 make 0xC0000000. Keeping the low 31 bits leaves 0x40000000, and
// pinning -1 leaves 0x7FFFFFFF.
TEST_F(OffscreenHostTest, ClockKeepsThirtyOneBits) {
  OffscreenSetFrameMs(0x40000000);
  ClearBackBuffer();
  ClearBackBuffer();
  ClearBackBuffer();  // 3 * 2^30 wraps past 2^31
  EXPECT_EQ(MillisecondClock(), 0x40000000);
  OffscreenSetClock(-1);
  EXPECT_EQ(MillisecondClock(), 0x7FFFFFFF);
}

// RandomUpTo(n) gives 0..n inclusive, and n of zero or below gives 0. Over 2000 draws each of the
// four values should come up about 500 times; 350 leaves room for chance.
TEST_F(OffscreenHostTest, RandomUpToStaysInRangeAndRepeatsPerSeed) {
  std::array<int, 4> seen{};
  for (int i = 0; i < 2000; ++i) {
    int value = RandomUpTo(3);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 3);
    ++seen[static_cast<size_t>(value)];
  }
  for (int count : seen) EXPECT_GT(count, 350);  // each of 4 values about 500 times
  EXPECT_EQ(RandomUpTo(0), 0);
  EXPECT_EQ(RandomUpTo(-5), 0);
  int big = RandomUpTo(0x7FFFFFFF);
  EXPECT_GE(big, 0);

  // Each draw reseeds first, so the same seed must give the same 20 values.
  auto draw = [](uint32_t seed) {
    OffscreenSeed(seed);
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(RandomUpTo(99));
    return values;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
  // The reset seed is 1; mt19937 with seed 1 gives 1791095845 first, and 1791095845 % 100 = 45.
  OffscreenReset();
  EXPECT_EQ(RandomUpTo(99), 45);
}

// Only codes 28 and 200 count as held. The pad reads as absent until a bit is set, then reports
// one pad; only pad 1 carries bits.
TEST_F(OffscreenHostTest, ScriptedKeyboardAndPad) {
  std::array<uint8_t, kKeyCount> keys{};
  OffscreenSetKeys({28, 200, -4, 300});  // codes outside 0..255 are ignored
  ReadKeyboard(keys.data());
  int held = 0;
  for (uint8_t key : keys) held += key != 0 ? 1 : 0;
  EXPECT_EQ(held, 2);
  EXPECT_NE(keys[28], 0);
  EXPECT_NE(keys[200], 0);
  OffscreenSetKeys({});
  ReadKeyboard(keys.data());
  EXPECT_EQ(keys[28], 0);

  EXPECT_EQ(PadCount(), 0);
  EXPECT_EQ(ReadPad(1), 0u);
  OffscreenSetPad(0x10);
  EXPECT_EQ(PadCount(), 1);
  EXPECT_EQ(ReadPad(1), 0x10u);
  EXPECT_EQ(ReadPad(2), 0u);
  OffscreenSetPad(0);
  EXPECT_EQ(PadCount(), 1);  // stays connected
}

// One Yes is queued. The OK box returns Ok without taking it, the first question takes the Yes,
// and the second finds the queue empty and gets No. Boxes are recorded in UTF-8 with the number of
// the frame they came in: 0 before the first ClearBackBuffer, 1 after it. ShowErrorBox records an
// OK box with the caption shown.
TEST_F(OffscreenHostTest, MessageBoxesTakeQueuedAnswersAndAreRecorded) {
  const std::string caption = Sjis("確認");
  const std::string question = Sjis("タイトルに戻りますか？");
  OffscreenQueueAnswer(BoxAnswer::Yes);
  EXPECT_EQ(ShowMessageBox(Sjis("読み込みに失敗しました"), Sjis("エラー"), BoxButtons::Ok),
            BoxAnswer::Ok);  // an OK box leaves the queued answer alone
  EXPECT_EQ(ShowMessageBox(question, caption, BoxButtons::YesNo), BoxAnswer::Yes);
  EXPECT_EQ(ShowMessageBox(question, caption, BoxButtons::YesNo), BoxAnswer::No);
  ClearBackBuffer();
  ShowErrorBox(Sjis("セーブに失敗しました"));

  const std::vector<BoxRecord>& boxes = OffscreenBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].caption, "エラー");
  EXPECT_EQ(boxes[0].text, "読み込みに失敗しました");
  EXPECT_EQ(boxes[1].text, "タイトルに戻りますか？");
  EXPECT_EQ(boxes[1].buttons, BoxButtons::YesNo);
  EXPECT_EQ(boxes[1].answer, BoxAnswer::Yes);
  EXPECT_EQ(boxes[2].answer, BoxAnswer::No);
  EXPECT_EQ(boxes[2].frame, 0);
  EXPECT_EQ(boxes[3].caption, "エラー");
  EXPECT_EQ(boxes[3].buttons, BoxButtons::Ok);
  EXPECT_EQ(boxes[3].frame, 1);
  OffscreenClearBoxes();
  EXPECT_TRUE(OffscreenBoxes().empty());
}

// Records build up from the last ClearBackBuffer. Formatted text is stored as drawn, and the text
// list holds text records only, in UTF-8 and in draw order.
TEST_F(OffscreenHostTest, RecordsHoldTheCurrentFrameOnly) {
  ClearBackBuffer();
  DrawText(8, 16, Sjis("決定"), MakeColor(255, 255, 255));
  DrawTextFormatted(0, 32, MakeColor(1, 2, 3), "Clear Round:%d", 57);
  DrawRect(0, 0, 5, 6, MakeColor(9, 9, 9), false);
  const std::vector<DrawRecord>& records = OffscreenFrameRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].kind, DrawRecord::Text);
  EXPECT_EQ(records[0].x1, 8);
  EXPECT_EQ(records[0].y1, 16);
  EXPECT_EQ(records[0].text, Sjis("決定"));
  EXPECT_EQ(records[1].color, MakeColor(1, 2, 3));
  EXPECT_EQ(records[2].kind, DrawRecord::Rect);
  EXPECT_FALSE(records[2].filled);
  EXPECT_EQ(records[2].y2, 6);
  EXPECT_EQ(OffscreenFrameTextsUtf8(), (std::vector<std::string>{"決定", "Clear Round:57"}));
  ClearBackBuffer();
  EXPECT_TRUE(OffscreenFrameRecords().empty());
}

// The frame hook runs inside ClearBackBuffer with the new frame number. The box hook runs at each
// box, and the present hook runs at PresentFrame while that frame's records are still there.
TEST_F(OffscreenHostTest, HooksRunInsideTheFrame) {
  std::vector<std::string> events;
  OffscreenSetFrameHook([&](int frame) {
    events.push_back("frame " + std::to_string(frame));
    OffscreenSetKeys({57});
  });
  OffscreenSetPresentHook([&](int frame) {
    events.push_back("present " + std::to_string(frame) + " texts " +
                     std::to_string(OffscreenFrameTextsUtf8().size()));
  });
  OffscreenSetBoxHook([&](const BoxRecord& box) { events.push_back("box " + box.text); });
  ClearBackBuffer();
  std::array<uint8_t, kKeyCount> keys{};
  ReadKeyboard(keys.data());
  EXPECT_NE(keys[57], 0);  // keys set by the frame hook are read in the same frame
  DrawText(0, 0, "A", MakeColor(255, 255, 255));
  ShowMessageBox("B", "C", BoxButtons::Ok);
  PresentFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "box B", "present 1 texts 1"}));
  OffscreenReset();
  ClearBackBuffer();
  EXPECT_EQ(events.size(), 3u);  // reset removes the hooks
}

// A close request makes every later pump return -1 until reset.
TEST_F(OffscreenHostTest, CloseRequestEndsThePump) {
  EXPECT_EQ(PumpMessages(), 0);
  OffscreenRequestClose();
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(PumpMessages(), -1);
  OffscreenReset();
  EXPECT_EQ(PumpMessages(), 0);
}

// The saved PNG is the frame last presented, not the back buffer now being drawn; bytes 1 to 3 of
// a PNG signature spell PNG.
TEST_F(OffscreenHostTest, SavedFrameIsThePresentedOne) {
  ScopedTempDir dir;
  ClearBackBuffer();
  DrawRect(0, 0, 640, 480, MakeColor(0, 0, 255), true);
  PresentFrame();
  ClearBackBuffer();  // the next frame has begun and is still black
  ASSERT_EQ(OffscreenSaveFramePng("shot.png"), 0);
  std::string png = ReadFile("shot.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Load it back through the platform and look at one pixel.
  int image = LoadImage("shot.png");
  ASSERT_GE(image, 0);
  SetColorKey(1, 2, 3);
  DrawImage(0, 0, image, false);
  EXPECT_EQ(OffscreenPixel(100, 100), 0x0000FFu);
}

// A second InitPlatform returns 0, and one ShutdownPlatform after it leaves the platform drawing.
TEST_F(OffscreenHostTest, PlatformOpensNested) {
  EXPECT_EQ(InitPlatform(), 0);  // already open in the test main
  ShutdownPlatform();
  ClearBackBuffer();
  DrawRect(0, 0, 2, 2, MakeColor(255, 0, 0), true);
  EXPECT_EQ(OffscreenPixel(0, 0), 0xFF0000u);  // still open
}

}  // namespace
