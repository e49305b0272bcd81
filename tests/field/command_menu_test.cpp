/*
 * Drives the hero's nine-entry command menu on the offscreen host and checks what it returns,
 * where its selection moves and what it draws. Each test resets the host, builds a menu memory,
 * makes an input snapshot, clears the back buffer and calls CommandMenu once per frame, then reads
 * the returned field state, memory.menuIndex or the frame's draw records. The entries sit in two
 * columns, 0 to 4 and 5 to 8. CommandMenuSide is checked on its own: it picks the panel's side
 * from the cursor and the camera.
 */
#include "field/command_menu.h"

#include <gtest/gtest.h>

#include "platform/colors.h"
#include "platform/host_offscreen.h"
#include "platform/text.h"
#include "tests/field/field_fixture.h"

namespace {

// A memory with started set stands for a menu opened before; a default memory instead starts its
// repeat timer at the first call, as the repeat test relies on.
CommandMenuMemory OpenedAt(int index) {
  CommandMenuMemory memory;
  memory.started = true;
  memory.menuIndex = index;
  return memory;
}

TEST(CommandMenu, MoveTable) {
  // Left and Right swap columns on the same row, and index 4 stays put because column 1 has no
  // fifth row; Up and Down wrap within a column, so 4 goes Down to 0 and 5 goes Up to 8.
  const int expected[9][4] = {
      // Left, Right, Up, Down
      {5, 5, 4, 1}, {6, 6, 0, 2}, {7, 7, 1, 3}, {8, 8, 2, 4}, {4, 4, 3, 0},
      {0, 0, 8, 6}, {1, 1, 5, 7}, {2, 2, 6, 8}, {3, 3, 7, 5},
  };
  const Action directions[4] = {Left, Right, Up, Down};
  OffscreenReset();
  for (int from = 0; from < 9; ++from) {
    for (int d = 0; d < 4; ++d) {
      CommandMenuMemory memory = OpenedAt(from);
      auto input = MakeInput({directions[d]});
      ClearBackBuffer();
      // A direction alone keeps the menu open, so the call returns Menu.
      EXPECT_EQ(CommandMenu(memory, MenuLeft, 1, input->snapshot), Menu);
      EXPECT_EQ(memory.menuIndex, expected[from][d]) << "from " << from << " direction " << d;
    }
  }
}

// Each entry hands back the step that carries its command out; the steps of the entries are
// 100 x (entry + 1), the numbers the field's states have always had.
TEST(CommandMenu, DecideOnEachEntryReturnsItsStep) {
  // Listed in entry order; the loop checks that the Decide result, CommandState and 100 x (entry +
  // 1) all agree.
  const FieldState steps[kHeroCommandCount] = {
      SelectDestination, Status, Investigate, Shop, Items, Rest, MapView, Save, ConfirmTitle};
  OffscreenReset();
  for (int entry = 0; entry < kHeroCommandCount; ++entry) {
    SCOPED_TRACE(entry);
    CommandMenuMemory memory = OpenedAt(entry);
    auto decide = MakeInput({Decide});
    ClearBackBuffer();
    EXPECT_EQ(CommandMenu(memory, MenuLeft, 1, decide->snapshot), steps[entry]);
    EXPECT_EQ(CommandState(entry), steps[entry]);
    EXPECT_EQ(static_cast<int32_t>(steps[entry]), 100 * (entry + 1));
  }
  // Indices outside 0 to 8 on either side give Menu rather than a command.
  EXPECT_EQ(CommandState(-1), Menu);
  EXPECT_EQ(CommandState(kHeroCommandCount), Menu);
}

TEST(CommandMenu, DirectionsApplyInOrderAndDecideReturnsTheCommand) {
  OffscreenReset();
  CommandMenuMemory memory = OpenedAt(0);
  auto leftDown = MakeInput({Left, Down});
  ClearBackBuffer();
  CommandMenu(memory, MenuLeft, 1, leftDown->snapshot);
  EXPECT_EQ(memory.menuIndex, 6);  // Left to 5, then Down to 6

  auto cancel = MakeInput({Cancel});
  ClearBackBuffer();
  // Cancel returns Menu and leaves the selection where it was.
  EXPECT_EQ(CommandMenu(memory, MenuLeft, 1, cancel->snapshot), Menu);
  EXPECT_EQ(memory.menuIndex, 6);

  auto decide = MakeInput({Decide});
  ClearBackBuffer();
  // Index 6 is the map entry, so Decide returns MapView.
  EXPECT_EQ(CommandMenu(memory, MenuLeft, 1, decide->snapshot), MapView);
  // The selection is kept for the next opening.
  auto nothing = MakeInput({});
  ClearBackBuffer();
  EXPECT_EQ(CommandMenu(memory, MenuRight, 1, nothing->snapshot), Menu);
  EXPECT_EQ(memory.menuIndex, 6);
}

TEST(CommandMenu, HeldDirectionRepeatsEvery150Ms) {
  OffscreenReset();
  CommandMenuMemory memory;  // first opening: the timer starts at this frame's clock
  struct Step {
    int clock;
    bool pressed;  // false: held from the frame before
    int index;
  } steps[] = {{1000, true, 1},  {1100, false, 1}, {1149, false, 1}, {1150, false, 2},
               {1299, false, 2}, {1300, false, 3}, {1450, false, 4}, {1600, false, 0}};
  for (const Step& step : steps) {
    // A pressed step has Down new in this snapshot; a held step also lists Down as down the frame
    // before. Trace: the press at 1000 moves 0 to 1, the held key repeats once 150 ms have passed
    // since the last move (1149 no, 1150 yes), and at 1600 index 4 wraps to 0.
    auto input = step.pressed ? MakeInput({Down}) : MakeInput({Down}, {Down});
    ClearBackBuffer();
    // The clock is set before the call because the menu reads it during the call.
    OffscreenSetClock(step.clock);
    CommandMenu(memory, MenuLeft, 1, input->snapshot);
    EXPECT_EQ(memory.menuIndex, step.index) << "at " << step.clock;
  }
}

TEST(CommandMenu, DrawsPanelRoundEntriesAndTriangleOnEitherSide) {
  struct Case {
    MenuSide side;
    int panelLeft, roundX, column0, column1, triangleX;
  } cases[] = {{MenuLeft, 0, 0, 16, 112, 96}, {MenuRight, 460, 464, 474, 570, 556}};
  for (const Case& c : cases) {
    OffscreenReset();
    // Entry 7 is row 2 of column 1, so the triangle is drawn at that row's y of 48.
    CommandMenuMemory memory = OpenedAt(7);  // column 1, row 2
    auto input = MakeInput({});
    ClearBackBuffer();
    CommandMenu(memory, c.side, 12, input->snapshot);
    const auto& records = OffscreenFrameRecords();
    // Twelve records: backdrop, round text, nine entries and the triangle, in that order.
    ASSERT_EQ(records.size(), 12u);
    EXPECT_EQ(records[0].kind, DrawRecord::Rect);
    // The panel is 180 by 96, starting at x 0 on the left and at 460 on the right.
    EXPECT_EQ((std::array<int, 4>{records[0].x1, records[0].y1, records[0].x2, records[0].y2}),
              (std::array<int, 4>{c.panelLeft, 0, c.panelLeft + 180, 96}));
    EXPECT_EQ(records[0].blendMode, BlendAlpha);
    EXPECT_EQ(records[0].blendAmount, 128);
    EXPECT_EQ(records[0].color, ColorBlack);
    EXPECT_EQ(records[1].text, "Round:12");
    EXPECT_EQ(records[1].x1, c.roundX);
    EXPECT_EQ(records[1].y1, 0);
    EXPECT_EQ(records[1].blendMode, BlendOpaque);
    const char* texts[9] = {"移動", "ステータス", "調査",   "店",      "アイテム",
                            "休養", "マップ",     "セーブ", "タイトル"};
    for (int i = 0; i < 9; ++i) {
      const DrawRecord& entry = records[2 + i];
      // The labels are compared in their Sjis form, the form the draw records hold.
      EXPECT_EQ(entry.text, Sjis(texts[i]));
      EXPECT_EQ(entry.x1, i < 5 ? c.column0 : c.column1);
      // Rows are 16 pixels apart and start one row below the round text at y 0.
      EXPECT_EQ(entry.y1, 16 * (i % 5 + 1));
      EXPECT_EQ(entry.color, ColorWhite);
    }
    EXPECT_EQ(records[11].kind, DrawRecord::Image);
    EXPECT_EQ(records[11].x1, c.triangleX);
    EXPECT_EQ(records[11].y1, 48);
  }
}

TEST(CommandMenuSide, PanelGoesAwayFromTheCursor) {
  struct Case {
    TilePos cursor, camera;
    MenuSide side;
  } cases[] = {
      {{11, 3}, {0, 0}, MenuLeft},   // view column 11
      {{10, 3}, {0, 0}, MenuRight},  // view column 10
      {{0, 0}, {0, 0}, MenuRight},
      {{2, 0}, {-9, -7}, MenuLeft},  // negative camera: view column 11
      {{1, 0}, {-9, -7}, MenuRight},
      {{35, 0}, {20, 0}, MenuLeft},
  };
  for (const Case& c : cases) {
    // The view column is cursor.x minus camera.x: 11 or more puts the panel on the left, 10 or
    // less on the right, e.g. 2 - (-9) = 11 gives left.
    EXPECT_EQ(CommandMenuSide(c.cursor, c.camera), c.side)
        << c.cursor.x << " with camera " << c.camera.x;
  }
}

}  // namespace
