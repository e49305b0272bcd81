// The map view's arithmetic: which tiles are visible (only those are drawn, so a huge map
// stays fast), the line a fast brush stroke fills in, and the reveal tool's strokes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "editor/ui/map_view.h"

void PrintTo(const TilePos& tile, std::ostream* out) {
  *out << "(" << tile.x << "," << tile.y << ")";
}

namespace {

struct VisibleCase {
  float scroll, view, tile;
  int32_t mapTiles, first, end;
};

TEST(MapView, VisibleRangeCoversTheViewAndNoMore) {
  const VisibleCase cases[] = {
      {0, 100, 32, 10, 0, 4},             // 100 px show tiles 0..3 (3 1/8 tiles)
      {40, 100, 32, 10, 1, 5},            // scrolled into tile 1: its part and tiles up to 4
      {32, 64, 32, 10, 1, 3},             // exactly aligned: two whole tiles
      {0, 1000, 32, 10, 0, 10},           // a view larger than the map stops at its edge
      {500, 100, 32, 10, 10, 10},         // scrolled past the map: nothing
      {-50, 100, 32, 10, 0, 2},           // scrolled before the map's start
      {16384, 504, 8, 1024, 1024, 1024},  // 25 %: past the end of a 1024-tile map
      {4096, 504, 8, 1024, 512, 575},     // 25 % in the middle of 1024: 63 columns, not 1024
      {0, 100, 0, 10, 0, 0},              // no tile size: nothing
      {0, 100, 32, 0, 0, 0},              // no map: nothing
  };
  for (const VisibleCase& c : cases) {
    int32_t first = -1, end = -1;
    VisibleRange(c.scroll, c.view, c.tile, c.mapTiles, first, end);
    EXPECT_EQ(first, c.first) << "scroll " << c.scroll << " view " << c.view << " tile " << c.tile;
    EXPECT_EQ(end, c.end) << "scroll " << c.scroll << " view " << c.view << " tile " << c.tile;
  }
}

TEST(MapView, TileLineJoinsBothEndsWithoutGaps) {
  struct Case {
    TilePos from, to;
    std::vector<TilePos> expected;
  };
  const Case cases[] = {
      {{3, 3}, {3, 3}, {{3, 3}}},
      {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{2, 5}, {2, 3}, {{2, 5}, {2, 4}, {2, 3}}},
      {{0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
      {{0, 0}, {-2, 1}, {{0, 0}, {-1, 1}, {-2, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TileLine(c.from, c.to), c.expected) << c.from.x << "," << c.from.y;
  }
  // A long steep line: every step moves to a neighbouring tile (diagonals included).
  std::vector<TilePos> line = TileLine({5, 40}, {-7, -3});
  ASSERT_GE(line.size(), 2u);
  EXPECT_EQ(line.front(), (TilePos{5, 40}));
  EXPECT_EQ(line.back(), (TilePos{-7, -3}));
  EXPECT_EQ(line.size(), 44u);  // the longer side plus one
  for (size_t i = 1; i < line.size(); ++i) {
    EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
    EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
  }
}

TEST(MapView, RevealStrokesMarkOnceAndClear) {
  const std::vector<TilePos> revealed{{1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(ApplyRevealStroke(revealed, {{2, 1}, {5, 5}, {5, 5}}, true),
            (std::vector<TilePos>{{1, 1}, {2, 1}, {3, 1}, {5, 5}}));
  EXPECT_EQ(ApplyRevealStroke(revealed, {{2, 1}, {9, 9}}, false),
            (std::vector<TilePos>{{1, 1}, {3, 1}}));
  EXPECT_EQ(ApplyRevealStroke({}, {}, true), std::vector<TilePos>{});
}

}  // namespace
