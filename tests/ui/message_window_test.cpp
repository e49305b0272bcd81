#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_offscreen.h"
#include "platform/text.h"
#include "tests/support/frame_driver.h"
#include "ui/message_window.h"

namespace {

enum Press { None, PressDecide, PressCancel };

class MessageWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    OffscreenReset();
    SetDefaultKeyBindings(snapshot, bindings);
  }

  // One frame: the window is called with a snapshot in which `press` is a new press.
  int Call(const std::string& utf8, Press press = None, bool instant = false) {
    ClearBackBuffer();
    snapshot.keys.fill(0);
    snapshot.prevKeys.fill(0);
    if (press == PressDecide) snapshot.keys[kKeyReturn] = 1;
    if (press == PressCancel) snapshot.keys[kKeyEscape] = 1;
    return MessageWindow(window, instant, snapshot, Sjis(utf8));
  }

  // Lines as drawn in the current frame, UTF-8 (empty when the lines were not drawn).
  std::vector<std::string> Drawn() {
    std::vector<std::string> lines;
    for (int y : {416, 432, 448, 464}) {
      std::vector<std::string> at = TextsAt(0, y);
      if (!at.empty()) lines.push_back(at.back());
    }
    return lines;
  }

  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const std::string& line : window.lines) lines.push_back(Utf8(line));
    return lines;
  }

  KeyBindings bindings{};
  InputSnapshot snapshot = InitialInputSnapshot();
  MessageWindowState window;
};

TEST_F(MessageWindowTest, ALineExactly640PixelsWideIsKept) {
  const std::string full(80, 'a');
  EXPECT_EQ(Call(full + "b", None, true), 0);
  EXPECT_EQ(TextWidth(Sjis(full), 80), 640);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{full, "b", "", ""}));
  EXPECT_EQ(window.pages.size(), 1u);
  // The translucent strip under the lines.
  std::vector<DrawRecord> rects = FilledRects();
  ASSERT_FALSE(rects.empty());
  const DrawRecord& box = rects.front();
  EXPECT_EQ((std::vector<int>{box.x1, box.y1, box.x2, box.y2, box.blendAmount}),
            (std::vector<int>{0, 416, 640, 480, 128}));
}

TEST_F(MessageWindowTest, TwoByteCharacterThatDoesNotFitGoesWholeToTheNextLine) {
  const std::string head(79, 'a');  // 632 px: a 16 px character would make 648
  Call(head + "あい", None, true);
  EXPECT_EQ(Lines(), (std::vector<std::string>{head, "あい", "", ""}));
  EXPECT_EQ(window.lines[0].size(), 79u);
}

TEST_F(MessageWindowTest, TypesOneCharacterPerFrameAndPagesFiveLines) {
  EXPECT_EQ(Call("一\n二\n三\n四\n\n五"), 0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"一", "", "", ""}));
  Call("", PressDecide);  // Decide during typing does nothing; "\n" costs no frame
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"一", "二", "", ""}));
  Call("");
  Call("");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"一", "二", "三", "四"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call(""), 0);  // waits on the full page
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"一", "二", "三", "四"}));

  EXPECT_EQ(Call("", PressCancel), 0);  // turns the page; the "\n" that ended it is dropped
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"", "", "", ""}));
  Call("");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "五", "", ""}));
  EXPECT_EQ(Call("", PressDecide), 1);
  EXPECT_TRUE(Drawn().empty());  // the closing frame draws no lines
}

TEST_F(MessageWindowTest, CancelDuringTypingFinishesAndTurnsThePageInTheSameFrame) {
  Call("1\n2\n3\n4\n5\n6");
  EXPECT_EQ(Call("", PressCancel), 0);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"", "", "", ""}));
  ASSERT_EQ(window.page, 1u);
  EXPECT_EQ(PageText(window.pages[1]), "5\n6");
  // On the last page Cancel closes the message in the frame it is pressed.
  EXPECT_EQ(Call("", PressCancel), 1);
}

TEST_F(MessageWindowTest, MessageEndingInLineBreakOnAFullPageClosesWithOnePress) {
  Call("1\n2\n3\n4\n", None, false);
  for (int i = 0; i < 4; ++i) Call("");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Call("", PressDecide), 1);
}

TEST_F(MessageWindowTest, EmptyTextWithNothingPendingClosesOnTheFirstPress) {
  EXPECT_EQ(Call(""), 0);
  EXPECT_FALSE(FilledRects().empty());
  EXPECT_EQ(Call("", PressDecide, true), 0);  // never in instant mode
  EXPECT_EQ(Call("", PressDecide), 1);
}

// An instant caller passes its text every frame: the first page stays on screen whole, also in
// frames in which Decide or Cancel is pressed, and the result is always 0.
TEST_F(MessageWindowTest, InstantShowsTheFirstPageWholeAndNeverReturnsOne) {
  const std::string text = "1\n2\n3\n4\n5";
  const Press presses[] = {None, PressDecide, PressCancel, PressDecide, None};
  for (Press press : presses) {
    EXPECT_EQ(Call(text, press, true), 0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"1", "2", "3", "4"})) << press;
  }
}

TEST_F(MessageWindowTest, NewTextRestartsFromAnyState) {
  Call("1\n2\n3\n4\n5", PressCancel);
  Call("x");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"x", "", "", ""}));
  EXPECT_EQ(Call("", PressDecide), 1);
}

}  // namespace
