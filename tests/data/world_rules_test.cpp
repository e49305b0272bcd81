// The rules of the world's tiles that the game and the editor share: which event investigation
// fires, which shop stands on a tile, what entering a tile costs.
#include "data/world_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

EventDef Event(int32_t x, int32_t y, std::vector<int32_t> flags, std::vector<int32_t> notFlags) {
  EventDef event;
  event.x = x;
  event.y = y;
  event.flags = std::move(flags);
  event.notFlags = std::move(notFlags);
  return event;
}

FlagList Flags(std::vector<int32_t> set) {
  FlagList flags;
  for (int32_t flag : set) SetFlag(flags, flag);
  return flags;
}

// Three events share tile (2, 1): the first needs flag 1, the second forbids flag 2, the third
// asks for nothing. An event without a tile and one at (-1, 1) are never found.
TEST(FindEventAt, FiresTheFirstAllowedEventOfTheTileInFileOrder) {
  const std::vector<EventDef> events = {
      Event(-1, -1, {}, {}), Event(-1, 1, {}, {}), Event(2, 1, {1}, {}),
      Event(2, 1, {}, {2}),  Event(2, 1, {}, {}),  Event(0, 0, {3}, {4}),
  };
  struct Case {
    TilePos tile;
    std::vector<int32_t> flags;
    int want;
  };
  const Case cases[] = {
      {{2, 1}, {}, 3},   // the first needs flag 1; the second is allowed
      {{2, 1}, {1}, 2},  // now the first is allowed and hides the others
      {{2, 1}, {2}, 4},  // the second is forbidden: the third, which always is allowed
      {{2, 1}, {1, 2}, 2}, {{0, 0}, {3}, 5}, {{0, 0}, {3, 4}, -1},  // a notflag set
      {{0, 0}, {}, -1},                                             // a flag missing
      {{-1, -1}, {}, -1},  // tile-less events are not found where their -1 points
      {{-1, 1}, {}, -1},   {{5, 5}, {}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindEventAt(c.tile, events, Flags(c.flags)), c.want)
        << c.tile.x << "," << c.tile.y << " with " << testing::PrintToString(c.flags);
  }
  // A flag that can never be set (negative, or past the flag limit) never allows an event and
  // never forbids one.
  EXPECT_EQ(FindEventAt({2, 1}, {Event(2, 1, {-3}, {}), Event(2, 1, {}, {kFlagLimit})}, {}), 1);
}

TEST(ShopAt, GivesTheFirstShopOnTheTile) {
  const std::vector<ShopDef> shops = {{1, 1, {0}}, {3, 2, {1}}, {3, 2, {2}}};
  EXPECT_EQ(ShopAt({3, 2}, shops), &shops[1]);
  EXPECT_EQ(ShopAt({1, 1}, shops), &shops[0]);
  EXPECT_EQ(ShopAt({2, 3}, shops), nullptr);
  EXPECT_EQ(ShopAt({1, 1}, {}), nullptr);
}

TEST(TerrainCost, ClosesWhatTheTableCannotPrice) {
  const std::vector<TerrainDef> terrain = {{-1, {2, 5}}, {-1, {-4, kClosedCost}}};
  const TileMap map = {{Tile{0, 0, 0, -1}, Tile{1, 0, 1, -1}, Tile{2, 0, 9, -1}}};
  EXPECT_EQ(TerrainCost(map, terrain, 0, 0, kHeroCostColumn), 2);
  EXPECT_EQ(TerrainCost(map, terrain, 0, 0, kChaserCostColumn), 5);
  EXPECT_EQ(TerrainCost(map, terrain, 1, 0, kHeroCostColumn), 0);  // negative counts as 0
  EXPECT_EQ(TerrainCost(map, terrain, 1, 0, kChaserCostColumn), kClosedCost);
  EXPECT_EQ(TerrainCost(map, terrain, 2, 0, kHeroCostColumn), kClosedCost);  // no such row
  EXPECT_EQ(TerrainCost(map, terrain, 3, 0, kHeroCostColumn), kClosedCost);  // off the map
  EXPECT_EQ(TerrainCost(map, terrain, 0, -1, kHeroCostColumn), kClosedCost);
  EXPECT_EQ(TerrainCost(map, terrain, 0, 0, 2), kClosedCost);  // no such column
}

}  // namespace
