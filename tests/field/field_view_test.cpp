#include "field/field_view.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "platform/colors.h"
#include "platform/host_offscreen.h"
#include "tests/field/field_fixture.h"

namespace {

using Spot = std::pair<int, int>;  // pixels

TEST(UpdateCamera, FollowsTheCursorByTheViewRules) {
  struct Case {
    const char* what;
    int width, height;
    TilePos camera, cursor, expected;
  } cases[] = {
      {"small map pinned", 20, 15, {5, 5}, {19, 14}, {0, 0}},
      {"one column too wide", 21, 15, {0, 0}, {20, 0}, {1, 0}},
      {"one tile past the right", 40, 30, {0, 0}, {20, 3}, {1, 0}},
      {"one tile past the bottom", 40, 30, {0, 0}, {3, 15}, {0, 1}},
      {"one tile past the left and top", 40, 30, {5, 5}, {4, 4}, {4, 4}},
      {"inside the view", 40, 30, {5, 5}, {24, 19}, {5, 5}},
      {"far away recentres", 40, 30, {0, 0}, {30, 20}, {20, 13}},
      {"5 beyond the right edge", 40, 30, {0, 0}, {24, 3}, {14, -4}},
      {"near the corner goes negative", 40, 30, {20, 20}, {2, 2}, {-8, -5}},
  };
  for (const Case& c : cases) {
    World world = PlainWorld(c.width, c.height);
    TilePos camera = c.camera;
    UpdateCamera(camera, c.cursor, world.tileMap);
    EXPECT_EQ(camera, c.expected) << c.what;
  }
}

struct ViewRig {
  World world = PlainWorld(7, 7);
  GameState state = FixtureState(world, 3, 3);
  FieldViewMemory memory;
  TilePos camera;
};

std::vector<DrawRecord> Draw(ViewRig& rig, ViewMode mode = ViewMode::Standing,
                             int walkingEnemy = -1, TilePos target = {}) {
  ClearBackBuffer();
  DrawFieldView(rig.memory, rig.camera, mode, walkingEnemy, target, rig.state.cursor, false,
                rig.state, rig.world);
  return OffscreenFrameRecords();
}

std::vector<Spot> ImagesOf(const std::vector<DrawRecord>& records, int handle) {
  std::vector<Spot> spots;
  for (const DrawRecord& r : records) {
    if (r.kind == DrawRecord::Image && r.handle == handle) spots.push_back({r.x1, r.y1});
  }
  return spots;
}

TEST(DrawFieldView, ExploredTilesDarkBeyondSightAndEnemiesOnlyWithinIt) {
  OffscreenReset();
  ViewRig rig;  // hero on (3, 3), Sight 3, everything explored but the bottom row
  for (int y = 0; y < 6; ++y) rig.state.explored[y].assign(7, 1);
  rig.state.enemies = {FixtureEnemy(rig.world, 3, 0, 0),   // three up: in sight
                       FixtureEnemy(rig.world, 5, 4, 0),   // two right, one down: in sight
                       FixtureEnemy(rig.world, 5, 5, 1)};  // two right, two down: beyond
  const std::vector<DrawRecord> records = Draw(rig);

  int tiles = 0;
  std::set<Spot> dark;
  size_t lastDark = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const DrawRecord& r = records[i];
    if (r.kind == DrawRecord::Image && r.handle == kChipBase) ++tiles;
    if (r.kind == DrawRecord::Rect) {
      EXPECT_EQ(r.blendMode, BlendAlpha);
      EXPECT_EQ(r.blendAmount, 128);
      EXPECT_EQ(r.color, ColorBlack);
      EXPECT_EQ(r.x2 - r.x1, 32);
      dark.insert({r.x1 / 32, r.y1 / 32});
      lastDark = i;
    }
  }
  EXPECT_EQ(tiles, 42);  // 7 x 6 explored tiles; the bottom row stays black
  EXPECT_FALSE(dark.count({3, 0}));
  EXPECT_FALSE(dark.count({5, 4}));
  EXPECT_TRUE(dark.count({5, 5}));
  EXPECT_TRUE(dark.count({0, 0}));
  EXPECT_FALSE(dark.count({6, 6}));   // unexplored: not darkened, not drawn
  EXPECT_EQ(dark.size(), 42u - 24u);  // explored tiles outside the diamond (its 25th is unexplored)

  // Hero standing frame, the two enemies in sight, then the cursor on the hero's tile.
  EXPECT_EQ(ImagesOf(records, kHeroFrameBase + 7), (std::vector<Spot>{{100, 96}}));
  EXPECT_EQ(ImagesOf(records, kEnemyFrameBase + 7), (std::vector<Spot>{{100, 0}, {164, 128}}));
  EXPECT_TRUE(ImagesOf(records, kEnemyFrameBase + 107).empty());
  EXPECT_GT(records.size(), lastDark + 4);
  EXPECT_EQ(records[lastDark + 1].handle, kHeroFrameBase + 7);
  EXPECT_EQ(records.back().kind, DrawRecord::Image);
  EXPECT_EQ(records.back().handle, rig.memory.mapCursorImage);
  EXPECT_EQ((Spot{records.back().x1, records.back().y1}), (Spot{96, 96}));
  EXPECT_TRUE(rig.memory.cursorLoaded);

  // The hero steps one tile closer: the far enemy comes into sight.
  rig.state.hero.y = 4;
  EXPECT_EQ(ImagesOf(Draw(rig), kEnemyFrameBase + 107), (std::vector<Spot>{{164, 160}}));
}

TEST(DrawFieldView, WalkingPosesSlideFivePixelsPerFrameAndCycleSteps) {
  struct Case {
    TilePos target;
    int firstFrame;  // frame of walkAnim 0
    int dx, dy;      // pixels per walkAnim step
  } cases[] = {{{2, 3}, 9, -5, 0}, {{4, 3}, 3, 5, 0}, {{3, 2}, 0, 0, -5}, {{3, 4}, 6, 0, 5}};
  for (const Case& c : cases) {
    OffscreenReset();
    ViewRig rig;
    for (int a = 0; a < 7; ++a) {
      const std::vector<DrawRecord> records = Draw(rig, ViewMode::HeroWalking, -1, c.target);
      const int frame = kHeroFrameBase + c.firstFrame + a % 3;
      EXPECT_EQ(ImagesOf(records, frame), (std::vector<Spot>{{100 + c.dx * a, 96 + c.dy * a}}))
          << "walkAnim " << a;
      int heroImages = 0;  // the pose alone, no standing frame besides
      for (int f = 0; f < 12; ++f) heroImages += ImagesOf(records, kHeroFrameBase + f).size();
      EXPECT_EQ(heroImages, 1);
    }
    EXPECT_EQ(rig.memory.walkAnim, 0);
  }
}

TEST(DrawFieldView, WalkingEnemyOutOfSightIsHiddenButStillCounts) {
  OffscreenReset();
  ViewRig rig;
  rig.state.enemies = {FixtureEnemy(rig.world, 0, 0, 1), FixtureEnemy(rig.world, 3, 1, 1)};
  // Enemy 0 is six tiles away: not drawn, yet the counter advances.
  std::vector<DrawRecord> records = Draw(rig, ViewMode::EnemyWalking, 0, {1, 0});
  EXPECT_TRUE(ImagesOf(records, kEnemyFrameBase + 100 + 3).empty());
  EXPECT_EQ(ImagesOf(records, kEnemyFrameBase + 107), (std::vector<Spot>{{100, 32}}));
  EXPECT_EQ(rig.memory.walkAnim, 1);
  // Enemy 1 walks down within sight: drawn once, in its walking pose (frame 6 + 1, 5 px down).
  records = Draw(rig, ViewMode::EnemyWalking, 1, {3, 2});
  EXPECT_EQ(ImagesOf(records, kEnemyFrameBase + 100 + 6 + 1), (std::vector<Spot>{{100, 37}}));
  EXPECT_EQ(rig.memory.walkAnim, 2);
  // A walker number outside the list: everyone stands and the counter stays.
  records = Draw(rig, ViewMode::EnemyWalking, 5, {3, 2});
  EXPECT_EQ(ImagesOf(records, kEnemyFrameBase + 107).size(), 1u);
  EXPECT_EQ(rig.memory.walkAnim, 2);
}

TEST(DrawFieldView, NegativeCameraShiftsTheMapAndShortFrameListsDrawNothing) {
  OffscreenReset();
  ViewRig rig;
  rig.world = PlainWorld(30, 20);
  rig.state = FixtureState(rig.world, 1, 1);
  rig.state.explored[0][0] = 1;
  rig.state.hero.frames.resize(7);  // no standing frame 7
  rig.state.enemies = {FixtureEnemy(rig.world, 2, 1, 0)};
  rig.state.enemies[0].frames.clear();
  rig.state.cursor = {2, 2};
  rig.camera = {20, 10};
  const std::vector<DrawRecord> records = Draw(rig);
  EXPECT_EQ(rig.camera, (TilePos{-8, -5}));
  EXPECT_EQ(ImagesOf(records, kChipBase), (std::vector<Spot>{{256, 160}}));
  // Only the tile and the cursor: no hero, no enemy frame to draw.
  int images = 0;
  for (const DrawRecord& r : records) images += r.kind == DrawRecord::Image;
  EXPECT_EQ(images, 2);
  EXPECT_EQ((Spot{records.back().x1, records.back().y1}), (Spot{320, 224}));
}

std::vector<std::string> Explored(const GameState& state) {
  std::vector<std::string> rows;
  for (const auto& row : state.explored) {
    std::string line;
    for (int32_t cell : row) line += cell ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

TEST(RevealSight, MarksTheDiamondInsideTheGrid) {
  World world = PlainWorld(6, 4);
  world.levels[0].stats[Sight] = 2;
  GameState state = FixtureState(world, 1, 1);
  RevealSight(state.hero, state.explored, world.levels, world.items);
  EXPECT_EQ(Explored(state), (std::vector<std::string>{"###...", "####..", "###...", ".#...."}));

  world.levels[0].stats[Sight] = 0;
  state = FixtureState(world, 5, 3);
  RevealSight(state.hero, state.explored, world.levels, world.items);
  EXPECT_EQ(Explored(state), (std::vector<std::string>{"......", "......", "......", ".....#"}));

  // A helmet of enormous Sight reveals the whole map without running for ages.
  world.items[0].bonus[Sight] = INT_MAX;
  state.hero.equipment[Head] = 0;
  RevealSight(state.hero, state.explored, world.levels, world.items);
  EXPECT_EQ(Explored(state), std::vector<std::string>(4, "######"));
}

}  // namespace
