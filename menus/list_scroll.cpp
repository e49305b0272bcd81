/*
 * Scrolls a list through a window of a fixed number of rows: firstRow is the list index in the top
 * row, cursorRow the row within the window. Callers clamp firstRow before drawing the marks and
 * stepping the cursor.
 */
#include "menus/list_scroll.h"

#include <algorithm>
#include <string>

#include "platform/colors.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

const std::string kMoreAbove = Sjis("▲");
const std::string kMoreBelow = Sjis("▼");

}  // namespace

void ClampListWindow(int& firstRow, int count, const ListWindow& window) {
  // With 20 entries and 15 rows, firstRow ends in 0..5; a list no longer than the window pins it
  // to 0.
  firstRow = std::clamp(firstRow, 0, std::max(0, count - window.rows));
}

void DrawListMarks(int x, int aboveY, int belowY, int firstRow, int count,
                   const ListWindow& window) {
  if (firstRow > 0) DrawText(x, aboveY, kMoreAbove, ColorWhite);
  if (firstRow + window.rows < count) DrawText(x, belowY, kMoreBelow, ColorWhite);
}

void StepListCursor(int& cursorRow, int& firstRow, int count, const ListWindow& window,
                    const InputSnapshot& input, int now, int& lastStep) {
  const int rows = window.rows;
  if (MenuRepeat(input, Up, now, lastStep)) cursorRow -= 1;
  if (MenuRepeat(input, Down, now, lastStep)) cursorRow += 1;
  // Moving above the top row either scrolls back by one or wraps to the last entry.
  if (cursorRow < 0) {
    if (window.upScrollsByOne && firstRow > 0) {
      firstRow -= 1;
      cursorRow = 0;
    } else if (count <= rows) {
      cursorRow = count - 1;
    } else {
      firstRow = count - rows;
      cursorRow = rows - 1;
    }
  } else if (cursorRow >= rows) {
    if (count <= rows) {
      cursorRow = 0;
    } else if (firstRow + rows < count) {
      firstRow += 1;
      cursorRow = rows - 1;
    } else {
      firstRow = 0;
      cursorRow = 0;
    }
  }
  // Catches a step past the end of a short list, which wraps to the top, and an empty list, where
  // count - 1 is -1.
  if (cursorRow >= count || cursorRow < 0) cursorRow = 0;
}
