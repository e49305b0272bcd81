// How the cells of the character sheet become characters: cell k of a sheet W cells across
// belongs to character (k / 3) mod (W / 3), in increasing k.
#include <gtest/gtest.h>

#include <numeric>

#include "app/program.h"

namespace {

std::vector<int> Cells(int count) {
  std::vector<int> cells(count);
  std::iota(cells.begin(), cells.end(), 0);  // the handle of cell k is k
  return cells;
}

TEST(CharacterSheet, ASheet216PixelsWideHoldsThreeCharactersOfTwelveFrames) {
  // 9 cells across, 4 down: character c's frame 3r + s is the cell in row r, column 3c + s.
  const auto characters = DistributeCharacterCells(Cells(36), 9);
  ASSERT_EQ(characters.size(), 3u);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(characters[c].size(), 12u);
    for (int r = 0; r < 4; ++r) {
      for (int s = 0; s < 3; ++s) EXPECT_EQ(characters[c][3 * r + s], 9 * r + 3 * c + s);
    }
  }
}

TEST(CharacterSheet, ATenthColumnGoesToCharacterZeroAndShiftsLaterRows) {
  // 240 px: 10 cells across, still three characters.
  const auto characters = DistributeCharacterCells(Cells(40), 10);
  ASSERT_EQ(characters.size(), 3u);
  // Row 0: cells 0-2, 3-5, 6-8 to characters 0, 1, 2; cell 9 (the tenth column) to character 0;
  // row 1 then goes on from there: cells 10 and 11 to character 0, 12-14 to character 1 ...
  EXPECT_EQ(characters[0],
            (std::vector<int>{0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 28, 29, 36, 37, 38}));
  EXPECT_EQ(characters[1], (std::vector<int>{3, 4, 5, 12, 13, 14, 21, 22, 23, 30, 31, 32, 39}));
  EXPECT_EQ(characters[2], (std::vector<int>{6, 7, 8, 15, 16, 17, 24, 25, 26, 33, 34, 35}));
}

TEST(CharacterSheet, ASheetNarrowerThanOneCharacterHoldsNone) {
  EXPECT_TRUE(DistributeCharacterCells(Cells(8), 2).empty());
  EXPECT_TRUE(DistributeCharacterCells({}, 0).empty());
}

}  // namespace
