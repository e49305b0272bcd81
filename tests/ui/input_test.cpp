/*
 * Tests key-binding loading and saving, new-press and hold detection with joypad precedence, menu
 * repeat timing and grid-cursor stepping. The offscreen host records each message box, and each
 * fixture's SetUp clears that record. ConfigFileTest's ScopedTempDir member makes every relative
 * `config.txt` live in a fresh working directory. Snapshots are built from InitialInputSnapshot
 * with a pointer to a KeyBindings that must outlive them.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_offscreen.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_support.h"
#include "ui/input.h"

namespace {

// The text a save of the defaults must produce: the keyboard row, then the pad row, seven numbers
// to a line, each line ending in a newline.
const char kDefaultConfig[] = "208 203 205 200 28 1 42\n1 2 4 8 16 32 64\n";
const char kReadFailed[] = "コンフィグファイルの読み込みに失敗しました。デフォルト設定を使用します";
const char kWriteFailed[] = "コンフィグファイルの書き込みに失敗しました";

// Takes the expected defaults from SetDefaultKeyBindings itself, with a throwaway snapshot, so the
// tests follow whatever the game sets.
KeyBindings Defaults() {
  KeyBindings bindings{};
  InputSnapshot snapshot;
  SetDefaultKeyBindings(snapshot, bindings);
  return bindings;
}

// The fourteen numbers that the parsing and saving tests write or expect back, in file order.
KeyBindings Custom() {
  KeyBindings bindings{};
  bindings.keyboardRow = {31, 30, 32, 17, 44, 45, 57};
  bindings.padRow = {1, 2, 4, 8, 128, 256, 512};
  return bindings;
}

// Fails the test if any recorded box lacks the error caption, and keeps the texts in the order
// shown, so both the count and the order are compared.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const BoxRecord& box : OffscreenBoxes()) {
    EXPECT_EQ(box.caption, "エラー");
    texts.push_back(box.text);
  }
  return texts;
}

class ConfigFileTest : public testing::Test {
 protected:
  void SetUp() override { OffscreenReset(); }
  ScopedTempDir dir;
};

TEST_F(ConfigFileTest, MissingFileGivesOneBoxAndWritesTheDefaults) {
  KeyBindings bindings = Defaults();
  LoadKeyBindings(bindings, "config.txt");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kReadFailed});
  EXPECT_EQ(ReadFile("config.txt"), kDefaultConfig);
  EXPECT_EQ(bindings.keyboardRow, Defaults().keyboardRow);
  EXPECT_EQ(bindings.padRow, Defaults().padRow);
}

TEST_F(ConfigFileTest, ShortFileResetsBothRowsAndIsRewritten) {
  // Seven numbers are fewer than the fourteen needed, so both rows go back to the defaults, not
  // only the pad row.
  WriteFile("config.txt", "31 30 32 17 44 45 57\n");
  KeyBindings bindings = Defaults();
  LoadKeyBindings(bindings, "config.txt");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kReadFailed});
  EXPECT_EQ(bindings.keyboardRow, Defaults().keyboardRow);
  EXPECT_EQ(bindings.padRow, Defaults().padRow);
  EXPECT_EQ(ReadFile("config.txt"), kDefaultConfig);
}

TEST_F(ConfigFileTest, FourteenNumbersWithAnySpacingAndTrailingJunk) {
  // Any whitespace separates numbers: the first seven read here are 31 30 32 17 44 45 57 and the
  // next seven are 1 2 4 8 128 256 512, so "junk 99" after them is never read.
  const std::string text = "  31 30\n\n32\t17 44 45 57 1\r\n2 4 8 128 256 512 junk 99 \n";
  WriteFile("config.txt", text);
  KeyBindings bindings = Defaults();
  LoadKeyBindings(bindings, "config.txt");
  EXPECT_TRUE(OffscreenBoxes().empty());
  EXPECT_EQ(bindings.keyboardRow, Custom().keyboardRow);
  EXPECT_EQ(bindings.padRow, Custom().padRow);
  EXPECT_EQ(ReadFile("config.txt"), text);  // not rewritten after a good read
  // Message boxes answer to the loaded Decide and Cancel.
  BoxKeys boxKeys = OffscreenBoxKeys();
  // Decide and Cancel are entries 4 and 5 of each row, so Custom gives the keys 44 and 45 and the
  // pad masks 128 and 256.
  EXPECT_EQ((std::vector<int64_t>{boxKeys.decideKey, boxKeys.cancelKey, boxKeys.decidePadMask,
                                  boxKeys.cancelPadMask}),
            (std::vector<int64_t>{44, 45, 128, 256}));
}

TEST_F(ConfigFileTest, SaveWritesTwoLines) {
  ASSERT_EQ(SaveKeyBindings(Custom(), "config.txt"), 0);
  EXPECT_EQ(ReadFile("config.txt"), "31 30 32 17 44 45 57\n1 2 4 8 128 256 512\n");
  EXPECT_TRUE(OffscreenBoxes().empty());
}

TEST_F(ConfigFileTest, UnwritableFileShowsOneBoxAndKeepsTheBindings) {
  EXPECT_EQ(SaveKeyBindings(Custom(), "no-such-folder/config.txt"), -1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kWriteFailed});

  OffscreenClearBoxes();
  KeyBindings bindings = Defaults();
  // Loading fails to read, then fails to write the defaults back, so two boxes appear: the read
  // box, then the write box.
  LoadKeyBindings(bindings, "no-such-folder/config.txt");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kReadFailed, kWriteFailed}));
  EXPECT_EQ(bindings.keyboardRow, Defaults().keyboardRow);
  EXPECT_EQ(bindings.padRow, Defaults().padRow);
}

TEST_F(ConfigFileTest, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  // config.txt is a folder here, so the finished temporary file cannot replace it.
  std::filesystem::create_directory("config.txt");
  // The file inside the folder shows that the failed replace left the old contents untouched.
  WriteFile("config.txt/keep", "old");
  EXPECT_EQ(SaveKeyBindings(Custom(), "config.txt"), -1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kWriteFailed});
  EXPECT_EQ(ReadFile("config.txt/keep"), "old");
  // The temporary file is the target's name plus ".tmp", and it must be gone after both a failed
  // save and a good one.
  EXPECT_FALSE(std::filesystem::exists("config.txt.tmp"));

  // A good save leaves only the new file.
  OffscreenClearBoxes();
  ASSERT_EQ(SaveKeyBindings(Custom(), "other.txt"), 0);
  EXPECT_EQ(ReadFile("other.txt"), "31 30 32 17 44 45 57\n1 2 4 8 128 256 512\n");
  EXPECT_FALSE(std::filesystem::exists("other.txt.tmp"));
}

TEST_F(ConfigFileTest, KeyCodesOutsideTheKeyStateAreNeverHeldOrPressed) {
  // Codes outside the key array (300, -5, 99999999999) load with no box and are stored as written,
  // as the Down check shows.
  WriteFile("config.txt", "300 203 205 200 -5 99999999999 42\n1 2 4 8 16 32 64\n");
  KeyBindings bindings = Defaults();
  LoadKeyBindings(bindings, "config.txt");
  ASSERT_TRUE(OffscreenBoxes().empty());
  EXPECT_EQ(bindings.keyboardRow[Down], 300);

  InputSnapshot snapshot = InitialInputSnapshot();
  snapshot.bindings = &bindings;
  // Every key is down and none was down before, so any bound in-range key is both held and
  // pressed; only the out-of-range codes must give neither.
  snapshot.keys.fill(1);
  snapshot.prevKeys.fill(0);
  for (Action action : {Down, Decide, Cancel}) {
    EXPECT_FALSE(ActionHeld(snapshot, action)) << action;
    EXPECT_FALSE(ActionPressed(snapshot, action)) << action;
  }
  EXPECT_TRUE(ActionPressed(snapshot, Left));  // a good code beside them still works
}

struct ActionCase {
  const char* name;
  std::vector<int> keys, prevKeys;
  uint32_t pad, prevPad;
  Action action;
  bool pressed, held;
};

// prevKeys is zeroed, so a key listed only in `keys` counts as a new press.
InputSnapshot Snapshot(const KeyBindings& bindings, const ActionCase& c) {
  InputSnapshot s = InitialInputSnapshot();
  s.bindings = &bindings;
  s.prevKeys.fill(0);
  for (int k : c.keys) s.keys[k] = 1;
  for (int k : c.prevKeys) s.prevKeys[k] = 1;
  s.pad = c.pad;
  s.prevPad = c.prevPad;
  return s;
}

TEST(ActionTest, PressedAndHeldWithJoypadPrecedence) {
  const KeyBindings bindings = Defaults();
  // With the defaults, pad bit 16 is Decide and bit 32 is Cancel. While the current pad mask is
  // non-zero the keyboard is ignored, so Down is neither held nor pressed in case 4 and Dash gives
  // nothing in the last case. A pad of 0 with prevPad 16 lets the keyboard's Down count again.
  const ActionCase cases[] = {
      {"new key press", {kKeyDown}, {}, 0, 0, Down, true, true},
      {"key held since last frame", {kKeyReturn}, {kKeyReturn}, 0, 0, Decide, false, true},
      {"key not held", {}, {}, 0, 0, Cancel, false, false},
      {"button held, arrow pressed: arrow ignored", {kKeyDown}, {}, 16, 16, Down, false, false},
      {"button held, arrow pressed: button held", {kKeyDown}, {}, 16, 16, Decide, false, true},
      {"button released: keyboard counts again", {kKeyDown}, {}, 0, 16, Down, true, true},
      {"direction held, new button: button pressed", {}, {}, 1 | 32, 1, Cancel, true, true},
      {"direction held, new button: direction only held", {}, {}, 1 | 32, 1, Down, false, true},
      {"pad bits set: unbound action", {kKeyLShift}, {}, 1, 0, Dash, false, false},
  };
  for (const ActionCase& c : cases) {
    InputSnapshot s = Snapshot(bindings, c);
    EXPECT_EQ(ActionPressed(s, c.action), c.pressed) << c.name;
    EXPECT_EQ(ActionHeld(s, c.action), c.held) << c.name;
  }
}

// A key already down in the initial snapshot is held but not pressed; prevPad starts with every
// bit set.
TEST(ActionTest, KeyHeldOnTheFirstFrameIsNotPressed) {
  KeyBindings bindings{};
  InputSnapshot s = InitialInputSnapshot();
  SetDefaultKeyBindings(s, bindings);
  s.keys[kKeyReturn] = 1;
  EXPECT_FALSE(ActionPressed(s, Decide));
  EXPECT_TRUE(ActionHeld(s, Decide));
  EXPECT_EQ(s.pad, 0u);
  EXPECT_EQ(s.prevPad, 0xFFFFFFFFu);
  EXPECT_EQ(s.padId, 1);
}

TEST(MenuRepeatTest, PressStepsAtOnceHeldEvery150Ms) {
  const KeyBindings bindings = Defaults();
  struct Case {
    const char* name;
    bool pressed, held;
    int now;
    bool steps;
  } cases[] = {
      {"press right after a step", true, true, 1001, true},
      {"held 149 ms", false, true, 1149, false},
      {"held 150 ms", false, true, 1150, true},
      {"not held", false, false, 5000, false},
  };
  for (const Case& c : cases) {
    ActionCase input{c.name, {}, {}, 0, 0, Down, false, false};
    if (c.held) input.keys = {kKeyDown};
    if (c.held && !c.pressed) input.prevKeys = {kKeyDown};
    InputSnapshot s = Snapshot(bindings, input);
    // With lastStep 1000, a new press steps even at 1001, and a held key steps once now − lastStep
    // reaches 150 (1149 no, 1150 yes). lastStep changes only on a step.
    int lastStep = 1000;
    EXPECT_EQ(MenuRepeat(s, Down, c.now, lastStep), c.steps) << c.name;
    EXPECT_EQ(lastStep, c.steps ? c.now : 1000) << c.name;
  }
}

class GridCursorTest : public testing::Test {
 protected:
  void SetUp() override { OffscreenReset(); }

  // One frame at `ms` with `keys` held (held since the last frame unless listed as new).
  void Step(int ms, const std::vector<int>& keys, const std::vector<int>& newKeys = {}) {
    ClearBackBuffer();
    OffscreenSetClock(ms);
    snapshot.keys.fill(0);
    snapshot.prevKeys.fill(0);
    // A key in `keys` is down in both frames, so it is held; a key in `newKeys` is down only now,
    // so it is a new press.
    for (int k : keys) snapshot.keys[k] = snapshot.prevKeys[k] = 1;
    for (int k : newKeys) {
      snapshot.keys[k] = 1;
      snapshot.prevKeys[k] = 0;
    }
    GridCursorStep(timer, cursor, snapshot, rows, width);
  }

  KeyBindings bindings = Defaults();
  // `bindings` is declared before `snapshot`, so it is already built when the lambda stores its
  // address.
  InputSnapshot snapshot = [this] {
    InputSnapshot s = InitialInputSnapshot();
    s.bindings = &bindings;
    return s;
  }();
  GridCursorTimer timer;
  TilePos cursor{4, 4};
  int rows = 10;
  int width = 6;
};

TEST_F(GridCursorTest, FirstCallSetsTheTimerAndPressesMoveDiagonally) {
  // The first call only starts the timer. New Up and Left at 1010 move (4,4) to (3,3), and holding
  // Down and Right until 1160 (150 ms later) moves the cursor back.
  Step(1000, {});
  EXPECT_TRUE(timer.started);
  EXPECT_EQ(timer.lastStep, 1000);
  Step(1010, {}, {kKeyUp, kKeyLeft});
  EXPECT_EQ(cursor, (TilePos{3, 3}));
  EXPECT_EQ(timer.lastStep, 1010);
  // Held together, both repeat on the same timer.
  Step(1160, {kKeyDown, kKeyRight});
  EXPECT_EQ(cursor, (TilePos{4, 4}));
}

TEST_F(GridCursorTest, DashRepeatsEvery80MsOtherwise150) {
  // With Dash, 1079 − 1000 = 79 is too early and 80 steps. Without Dash, 1160 − 1080 = 80 is still
  // short of 150, and 1230 steps.
  Step(1000, {});
  Step(1079, {kKeyDown, kKeyLShift});
  EXPECT_EQ(cursor, (TilePos{4, 4}));
  Step(1080, {kKeyDown, kKeyLShift});
  EXPECT_EQ(cursor, (TilePos{4, 5}));
  EXPECT_EQ(timer.lastStep, 1080);
  Step(1160, {kKeyDown});  // 80 ms without Dash: too early
  EXPECT_EQ(cursor, (TilePos{4, 5}));
  Step(1230, {kKeyDown});
  EXPECT_EQ(cursor, (TilePos{4, 6}));
}

TEST_F(GridCursorTest, EdgeOfTheMapNeitherMovesNorResetsTheTimer) {
  // (5,9) is the last column and row of the 6×10 map, so Right and Down are blocked and lastStep
  // stays 1000.
  cursor = {5, 9};
  Step(1000, {});
  Step(1200, {kKeyRight, kKeyDown});
  EXPECT_EQ(cursor, (TilePos{5, 9}));
  EXPECT_EQ(timer.lastStep, 1000);
  Step(1210, {}, {kKeyLeft});
  EXPECT_EQ(cursor, (TilePos{4, 9}));
}

TEST_F(GridCursorTest, EmptyMapNeverMovesTheCursor) {
  // Maps with no rows, and rows with no width, both leave the cursor at (1,1) for a new press and
  // for a held repeat.
  for (auto [r, w] : {std::pair{0, 0}, std::pair{3, 0}}) {
    rows = r;
    width = w;
    cursor = {1, 1};
    Step(1000, {}, {kKeyUp, kKeyLeft});
    Step(1300, {kKeyDown, kKeyRight});
    EXPECT_EQ(cursor, (TilePos{1, 1})) << r << "x" << w;
  }
}

}  // namespace
