#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/key_config.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_support.h"

namespace {

class KeyConfigTest : public testing::Test {
 protected:
  SceneId Frame(const std::vector<int>& keys = {}, uint32_t pad = 0) {
    ms += 10;
    return driver.Frame(
        ms, keys,
        [this](InputSnapshot& input) {
          return KeyConfigScreen(memory, input, driver.bindings, "config.txt");
        },
        pad);
  }
  // A tap of one key: a frame with it held after a frame without.
  SceneId Tap(int key) {
    Frame();
    return Frame({key});
  }
  int BarTop() {
    for (const DrawRecord& rect : FilledRects()) {
      if (rect.color == ColorWhite && rect.x1 == 120 && rect.blendAmount == 128) return rect.y1;
    }
    return -1;
  }

  ScopedTempDir dir;
  FrameDriver driver;
  KeyConfigMemory memory;
  int ms = 1000;
};

TEST_F(KeyConfigTest, HeldLeftShiftOnTheDecideRowBecomesDecide) {
  Frame();
  EXPECT_EQ(TextsAt(120, 0), std::vector<std::string>{"キーボード"});
  EXPECT_EQ(TextsAt(120, 20), std::vector<std::string>{"RETURN"});
  EXPECT_EQ(TextsAt(0, 20), std::vector<std::string>{"決定"});
  EXPECT_EQ(TextsAt(120, 80), std::vector<std::string>{"キーコンフィグの終了"});
  EXPECT_EQ(BarTop(), 20);

  EXPECT_EQ(Frame({kKeyLShift, kKeyZ}), KeyConfig);  // the lowest held code wins
  EXPECT_EQ(driver.bindings.keyboardRow[Decide], kKeyLShift);
  EXPECT_EQ(OffscreenBoxKeys().decideKey, kKeyLShift);
  Frame();
  EXPECT_EQ(TextsAt(120, 20), std::vector<std::string>{"LShift"});
  EXPECT_FALSE(std::filesystem::exists("config.txt"));  // saved only when leaving
}

TEST_F(KeyConfigTest, ArrowKeysAreNeverAssigned) {
  Frame();
  const std::vector<int> arrows = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
  Frame(arrows);  // the new Up press moves the bar (already at the top)
  Frame(arrows);  // held, no repeat yet: nothing fires, and no arrow is taken
  EXPECT_EQ(driver.bindings.keyboardRow[Decide], kKeyReturn);
  std::vector<int> withZ = arrows;
  withZ.push_back(kKeyZ);
  Frame(withZ);
  EXPECT_EQ(driver.bindings.keyboardRow[Decide], kKeyZ);
  EXPECT_EQ(memory.row, 0);
}

TEST_F(KeyConfigTest, JoypadPageOnlyWithAPad) {
  Frame();
  Tap(kKeyRight);
  Frame();
  EXPECT_EQ(memory.page, 0);
  EXPECT_TRUE(TextsAt(210, 0).empty());
  EXPECT_EQ(TextsAt(120, 0), std::vector<std::string>{"キーボード"});

  OffscreenSetPadCount(1);
  Frame();
  EXPECT_EQ(TextsAt(210, 0), std::vector<std::string>{"→"});
  Tap(kKeyRight);
  Frame();
  EXPECT_EQ(memory.page, 1);
  EXPECT_EQ(TextsAt(120, 0), std::vector<std::string>{"ジョイパッド0"});
  EXPECT_EQ(TextsAt(100, 0), std::vector<std::string>{"←"});
  EXPECT_TRUE(TextsAt(210, 0).empty());
  EXPECT_EQ(TextsAt(120, 20), std::vector<std::string>{"ボタン1"});
  EXPECT_EQ(TextsAt(120, 40), std::vector<std::string>{"ボタン2"});
  EXPECT_EQ(TextsAt(120, 60), std::vector<std::string>{"ボタン3"});
}

TEST_F(KeyConfigTest, JoypadButtonsTakenOnlyWithoutADirection) {
  OffscreenSetPadCount(1);
  memory.page = 1;
  Frame({}, 1u << 7 | 1u << 0);  // button 4 with down held: nothing taken
  EXPECT_EQ(driver.bindings.padRow[Decide], 16);
  Frame({}, 1u << 9 | 1u << 7);  // buttons 4 and 6: the lowest bit wins
  EXPECT_EQ(driver.bindings.padRow[Decide], 1 << 7);
  driver.bindings.padRow[Cancel] = 0;  // as if config.txt held a 0
  Frame();
  EXPECT_EQ(TextsAt(120, 20), std::vector<std::string>{"ボタン4"});
  EXPECT_EQ(TextsAt(120, 40), std::vector<std::string>{"--"});
}

TEST_F(KeyConfigTest, ThePressThatOpenedTheScreenDoesNothing) {
  memory.row = 3;  // the bar already on the last row
  driver.input.keys.fill(0);
  driver.input.prevKeys.fill(0);  // Return came down in the title's frame
  EXPECT_EQ(Frame({kKeyReturn}), KeyConfig);
  EXPECT_FALSE(std::filesystem::exists("config.txt"));
  EXPECT_EQ(Frame(), KeyConfig);
  EXPECT_EQ(Frame({kKeyReturn}), Title);
}

TEST_F(KeyConfigTest, LeavingThroughTheLastRowSavesAndResetsTheRow) {
  Frame();
  Tap(kKeyDown);
  Tap(kKeyDown);
  Frame({kKeyZ});  // Dash row: Z
  Tap(kKeyDown);
  Frame();  // the bar is drawn before the frame's input is judged
  EXPECT_EQ(BarTop(), 80);
  EXPECT_FALSE(std::filesystem::exists("config.txt"));
  EXPECT_EQ(Tap(kKeyReturn), Title);
  EXPECT_EQ(ReadFile("config.txt"), "208 203 205 200 28 1 44\n1 2 4 8 16 32 64\n");
  EXPECT_EQ(memory.row, 0);

  // The next visit starts on row 0 and ignores the Return still held.
  EXPECT_EQ(Frame({kKeyReturn}), KeyConfig);
  EXPECT_EQ(BarTop(), 20);
}

}  // namespace
