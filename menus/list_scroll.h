// The scrolling list of the item, shop and equipment screens: a window of a few rows over a
// longer list, a cursor row inside the window, Up and Down with menu key repeat, and the ▲ ▼
// marks that tell more entries lie above or below.
//
// What the three screens do alike lives here. The differences are deliberate:
// - Window size: items 15 rows, shop 10, equipment 5; each screen places its own marks.
// - Up on the top row: the item and shop lists scroll back by one while the window can, and
//   only wrap to the end of the list from the very top; the equipment list always jumps to the
//   end (ListWindow::upScrollsByOne).
// - When Decide is judged: the shop buys the entry selected before this frame's move, the item
//   and equipment screens use the entry the moved cursor selects (the screens call
//   StepListCursor before or after their Decide test).
// - What survives a closing: the shop starts at the top at every opening, the equipment list
//   at every choice of a slot; the item list keeps its window across closings and even a new
//   game, which ClampListWindow meets when the list has shrunk since.
#pragma once

#include "ui/input.h"

struct ListWindow {
  int rows;             // entries shown at once
  bool upScrollsByOne;  // Up on the top row scrolls back by one before wrapping
};

// Pulls the remembered window back until it ends at the last entry (or starts at 0).
void ClampListWindow(int& firstRow, int count, const ListWindow& window);

// Draws ▲ at (x, aboveY) when entries lie above the window and ▼ at (x, belowY) when entries
// lie below it.
void DrawListMarks(int x, int aboveY, int belowY, int firstRow, int count,
                   const ListWindow& window);

// Up then Down, on one repeat timer, move the cursor row; stepping off either end of the
// window scrolls it by one where the list goes on, else wraps to the other end of the list.
// The cursor ends on an entry, or on row 0 of an empty list.
void StepListCursor(int& cursorRow, int& firstRow, int count, const ListWindow& window,
                    const InputSnapshot& input, int now, int& lastStep);
