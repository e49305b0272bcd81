#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/key_config.h"
#include "scenes/title.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_support.h"

namespace {

class TitleTest : public testing::Test {
 protected:
  SceneId Frame(int ms, const std::vector<int>& keys = {}) {
    return driver.Frame(
        ms, keys, [this](const InputSnapshot& input) { return TitleScreen(title, input, -1); });
  }

  void CreateSaveFile() {
    std::filesystem::create_directory("gamedata");
    WriteFile("gamedata/savedata.wgd", "not a save file");
  }

  // The menu texts and the top of the highlight bar (-1 when no bar) of the current frame.
  std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (int y : {60, 76, 92}) {
      for (const std::string& text : TextsAt(60, y)) entries.push_back(text);
    }
    return entries;
  }
  int BarTop() {
    for (const DrawRecord& rect : FilledRects()) {
      if (rect.color == ColorWhite && rect.x1 == 60 && rect.x2 == 200 && rect.blendAmount == 128 &&
          rect.y2 - rect.y1 == 16) {
        return rect.y1;
      }
    }
    return -1;
  }

  ScopedTempDir dir;
  FrameDriver driver;
  TitleMemory title;
};

TEST_F(TitleTest, TwoEntriesWithoutASaveFileAndWrapBothWays) {
  EXPECT_EQ(Frame(1000), Title);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ゲームスタート", "キーコンフィグ"}));
  EXPECT_EQ(BarTop(), 60);
  Frame(1010, {kKeyUp});  // Up on the first entry wraps to the last
  EXPECT_EQ(BarTop(), 76);
  Frame(1020);
  Frame(1030, {kKeyDown});  // Down on the last wraps to the first
  EXPECT_EQ(BarTop(), 60);
  // The darkened background: the whole screen in half-transparent black.
  std::vector<DrawRecord> rects = FilledRects();
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ((std::vector<int>{rects[0].x1, rects[0].y1, rects[0].x2, rects[0].y2,
                              rects[0].blendAmount, static_cast<int>(rects[0].color)}),
            (std::vector<int>{0, 0, 640, 480, 128, 0}));
}

TEST_F(TitleTest, ThreeEntriesWithASaveFileEvenOneThatCannotBeLoaded) {
  CreateSaveFile();
  Frame(1000);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"ロードゲーム", "ゲームスタート", "キーコンフィグ"}));
  EXPECT_EQ(Frame(1010, {kKeyReturn}), LoadGame);
  EXPECT_EQ(BarTop(), -1);  // no bar in the frame that leaves
  Frame(1020);
  Frame(1030, {kKeyDown});
  EXPECT_EQ(Frame(1040, {kKeyDown, kKeyReturn}), Field);
  Frame(1050);
  Frame(1060, {kKeyUp});
  Frame(1070);
  Frame(1080, {kKeyUp});  // wraps from the first entry to the third
  EXPECT_EQ(Frame(1090, {kKeyReturn}), KeyConfig);
}

TEST_F(TitleTest, HeldDownStepsEvery150Ms) {
  CreateSaveFile();
  Frame(1000);
  Frame(1010, {kKeyDown});
  EXPECT_EQ(BarTop(), 76);
  Frame(1159, {kKeyDown});
  EXPECT_EQ(BarTop(), 76);
  Frame(1160, {kKeyDown});
  EXPECT_EQ(BarTop(), 92);
  Frame(1310, {kKeyDown});
  EXPECT_EQ(BarTop(), 60);
}

TEST_F(TitleTest, BarStaysOnKeyConfigAfterAVisit) {
  Frame(1000);
  Frame(1010, {kKeyDown});
  EXPECT_EQ(Frame(1020, {kKeyDown, kKeyReturn}), KeyConfig);

  // Through the key configuration screen and out by its last row.
  KeyConfigMemory keyConfig;
  auto keyConfigFrame = [&](int ms, const std::vector<int>& keys) {
    return driver.Frame(ms, keys, [&](InputSnapshot& input) {
      return KeyConfigScreen(keyConfig, input, driver.bindings, "config.txt");
    });
  };
  int ms = 1030;
  for (int i = 0; i < 3; ++i) {
    keyConfigFrame(ms += 10, {});
    keyConfigFrame(ms += 10, {kKeyDown});
  }
  keyConfigFrame(ms += 10, {});
  ASSERT_EQ(keyConfigFrame(ms += 10, {kKeyReturn}), Title);

  Frame(ms += 10, {kKeyReturn});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ゲームスタート", "キーコンフィグ"}));
  EXPECT_EQ(BarTop(), 76);
}

TEST_F(TitleTest, SaveFileAppearingKeepsTheCursorIndex) {
  Frame(1000);
  Frame(1010, {kKeyDown});
  EXPECT_EQ(BarTop(), 76);
  CreateSaveFile();
  EXPECT_EQ(Frame(1020), Title);
  EXPECT_EQ(BarTop(), 76);
  EXPECT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Frame(1030, {kKeyReturn}), Field);
}

}  // namespace
