#include "field/command_menu.h"

#include <array>
#include <string>

#include "platform/colors.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

constexpr int kRowsPerColumn = 5;
constexpr int kLineHeight = 16;   // pixels
constexpr int kColumnPitch = 96;  // pixels between the two columns

const std::array<std::string, kHeroCommandCount> kEntryTexts = {
    Sjis("移動"), Sjis("ステータス"), Sjis("調査"),   Sjis("店"),       Sjis("アイテム"),
    Sjis("休養"), Sjis("マップ"),     Sjis("セーブ"), Sjis("タイトル"),
};

// Pixel positions of one side of the screen.
struct MenuLayout {
  int panelLeft;  // the panel spans panelLeft..panelLeft + 180, rows 0..96
  int roundX;     // "Round:%d"
  int entryX;     // column 0 texts; column 1 is kColumnPitch further right
  int triangleX;  // triangle of column 0
};
constexpr MenuLayout kLeftLayout{0, 0, 16, 0};
constexpr MenuLayout kRightLayout{460, 464, 474, 460};
constexpr int kPanelWidth = 180;
constexpr int kPanelHeight = 96;

// The four directions wrap inside the two-column grid of 5 + 4 entries; the empty cell of
// column 1, row 4 is skipped (Left/Right on アイテム stay, Up/Down wrap within the column).
int StepLeft(int index) {
  index -= 5;
  if (index < 0) index += 10;
  if (index == 9) index = 4;
  return index;
}
int StepRight(int index) {
  index += 5;
  if (index >= 9) index -= (index == 9 ? 5 : 10);
  return index;
}
int StepUp(int index) {
  index -= 1;
  if (index < 0 || index % 5 == 4) {
    index += 5;
    if (index >= 9) index = 8;
  }
  return index;
}
int StepDown(int index) {
  index += 1;
  if (index % 5 == 0) index -= 5;
  if (index == 9) index = 5;
  return index;
}

}  // namespace

MenuSide CommandMenuSide(TilePos cursor, TilePos camera) {
  return static_cast<int64_t>(cursor.x) > static_cast<int64_t>(camera.x) + 10 ? MenuLeft
                                                                              : MenuRight;
}

FieldState CommandMenu(CommandMenuMemory& memory, MenuSide side, int32_t round,
                       const InputSnapshot& input) {
  const int now = MillisecondClock();
  if (!memory.started) {
    memory.started = true;
    memory.menuStepTime = now;
    memory.cursorImage = LoadMenuArrow();
  }
  if (memory.menuIndex < 0 || memory.menuIndex >= kHeroCommandCount) memory.menuIndex = 0;
  const MenuLayout& layout = side == MenuLeft ? kLeftLayout : kRightLayout;

  DrawTranslucentRect(layout.panelLeft, 0, layout.panelLeft + kPanelWidth, kPanelHeight, ColorBlack,
                      kBackdropAlpha);
  DrawTextFormatted(layout.roundX, 0, ColorWhite, "Round:%d", round);
  for (int i = 0; i < kHeroCommandCount; ++i) {
    DrawText(layout.entryX + kColumnPitch * (i / kRowsPerColumn),
             kLineHeight * (i % kRowsPerColumn + 1), kEntryTexts[i], ColorWhite);
  }
  DrawImage(layout.triangleX + kColumnPitch * (memory.menuIndex / kRowsPerColumn),
            kLineHeight * (memory.menuIndex % kRowsPerColumn + 1), memory.cursorImage, true);

  // Each direction works on the index the one before left; all share one repeat timer.
  int& index = memory.menuIndex;
  if (MenuRepeat(input, Left, now, memory.menuStepTime)) index = StepLeft(index);
  if (MenuRepeat(input, Right, now, memory.menuStepTime)) index = StepRight(index);
  if (MenuRepeat(input, Up, now, memory.menuStepTime)) index = StepUp(index);
  if (MenuRepeat(input, Down, now, memory.menuStepTime)) index = StepDown(index);
  if (ActionPressed(input, Decide)) return CommandState(memory.menuIndex);
  return Menu;
}
