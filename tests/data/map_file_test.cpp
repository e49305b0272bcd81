#include <gtest/gtest.h>

#include "data/map_file.h"
#include "tests/data/data_fixture.h"

namespace {

std::vector<TerrainDef> ThreeTerrains() {
  std::vector<TerrainDef> terrain(3);
  for (int i = 0; i < 3; ++i) terrain[i].chip = 50 + i;
  return terrain;
}

}  // namespace

using MapFile = DataTest;

TEST_F(MapFile, ThreeByTwoOnManyLinesOrOne) {
  for (const char* text :
       {"3 2\n0 0 1\n1 2 2\n", "3 2 0 0 1 1 2 2", "3 2\r\n0 0 1\r\n1 2 2 7 7\r\n"}) {
    TileMap map;
    ASSERT_EQ(LoadTileMap(Put("map.smp", text).c_str(), ThreeTerrains(), map), 0) << text;
    ASSERT_EQ(MapRows(map), 2);
    ASSERT_EQ(MapWidth(map), 3);
    const Tile& tile = map[1][2];
    EXPECT_EQ(tile.x, 2);
    EXPECT_EQ(tile.y, 1);
    EXPECT_EQ(tile.terrain, 2);
    EXPECT_EQ(tile.chip, 52);
    EXPECT_EQ(map[0][2].terrain, 1);
    EXPECT_EQ(map[0][2].chip, 51);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MapFile, BrokenGridsShowTheMapMessageAndGiveNothing) {
  // The last one promises millions of rows that the file never holds.
  const char* cases[] = {"3 2\n0 0 1\n1 2\n", "3", "x 2", "3 2 0 0 one 1 2 2", "-3 2", "3 -2", "",
                         "2048 2048 0"};
  for (const char* text : cases) {
    OffscreenClearBoxes();
    EXPECT_TRUE(ReadMapGrid(Put("map.smp", text).c_str()).empty()) << text;
    EXPECT_EQ(Boxes(), (Texts{"マップの読み込みに失敗しました"})) << text;
    TileMap map;
    EXPECT_EQ(LoadTileMap(Put("map.smp", text).c_str(), ThreeTerrains(), map), -1);
    EXPECT_TRUE(map.empty());
  }
  OffscreenClearBoxes();
  EXPECT_TRUE(ReadMapGrid(Missing().c_str()).empty());
  EXPECT_EQ(Boxes(), (Texts{"マップの読み込みに失敗しました"}));
}

// A map beyond the size limits is refused before anything is read, with a line that says so
// and names the limits.
TEST_F(MapFile, TooLargeMapsSayWhy) {
  struct Case {
    const char* header;
    const char* size;  // as the message shows it
  };
  const Case cases[] = {
      {"2049 2048", "2049×2048"},  // one column more than 4,194,304 tiles
      {"16385 1", "16385×1"},      // too wide
      {"1 20000 0", "1×20000"},    // too high
      {"0 20000", "0×20000"},      // too high, even with no tile in it
      {" 0001 0003500084", "1×3500084"},
  };
  for (const Case& c : cases) {
    OffscreenClearBoxes();
    EXPECT_TRUE(ReadMapGrid(Put("map.smp", c.header).c_str()).empty()) << c.header;
    EXPECT_EQ(Boxes(),
              (Texts{std::string("マップの読み込みに失敗しました\n"
                                 "マップが大きすぎます（上限 4194304マス、一辺 16384マス）: ") +
                     c.size}))
        << c.header;
  }
}

TEST_F(MapFile, ZeroWidthAndZeroHeight) {
  TileMap map;
  ASSERT_EQ(LoadTileMap(Put("map.smp", "0 3").c_str(), ThreeTerrains(), map), 0);
  EXPECT_EQ(MapRows(map), 3);
  EXPECT_EQ(MapWidth(map), 0);
  // Height 0 is read without error, but there is no map.
  EXPECT_EQ(LoadTileMap(Put("map.smp", "4 0").c_str(), ThreeTerrains(), map), -1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MapFile, TerrainIdWithoutARowGetsNoChip) {
  TileMap map;
  ASSERT_EQ(LoadTileMap(Put("map.smp", "2 1 0 7").c_str(), ThreeTerrains(), map), 0);
  EXPECT_EQ(map[0][1].terrain, 7);
  EXPECT_EQ(map[0][1].chip, -1);
}
