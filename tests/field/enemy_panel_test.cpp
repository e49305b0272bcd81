// The enemy information panel of the map inspection mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/enemy_panel.h"
#include "platform/colors.h"
#include "platform/host_offscreen.h"
#include "tests/field/field_fixture.h"

namespace {

// The hero's effective Sight is 3: 2 from level 0 plus 1 from the lens. Slime and Bat differ only
// in name, so the name line tells which enemy the panel picked.
World MakeWorld() {
  World world = PlainWorld(10, 10);
  LevelRow level;
  level.stats = {4, 5, 5, 5, 2};  // Sight 2 ...
  world.levels = {level};
  ItemDef lens;
  lens.kind = Head;
  lens.bonus = {0, 0, 0, 0, 1};  // ... and 1 more from the worn lens
  world.items = {lens};
  EnemyDef slime;
  slime.name = "Slime";
  slime.level = 3;
  slime.hp = 12;
  slime.move = 4;
  slime.attack = 7;
  slime.block = 2;
  slime.speed = 5;
  slime.sight = 6;
  EnemyDef bat = slime;
  bat.name = "Bat";
  world.enemies = {slime, bat};
  return world;
}

GameState MakeState(const World& world) {
  GameState state;
  state.hero.x = 5;
  state.hero.y = 5;
  state.hero.level = 0;
  // Item 0, the lens, is worn on the head, which adds its Sight bonus.
  state.hero.equipment[Head] = 0;
  // Kind 1 (Bat) and kind 0 (Slime) share (7, 5) with Bat first; (5, 8) lies at distance 3 and (5,
  // 9) at 4; kind 42 at (2, 5) names no table row.
  state.enemies = {MakeEnemy(7, 5, 1, world.enemies), MakeEnemy(7, 5, 0, world.enemies),
                   MakeEnemy(5, 8, 0, world.enemies), MakeEnemy(5, 9, 0, world.enemies),
                   MakeEnemy(2, 5, 42, world.enemies)};
  return state;
}

std::vector<DrawRecord> PanelRecords(TilePos cursor, const GameState& state, const World& world) {
  // Reset and clear before drawing, so the records returned come from this panel alone.
  OffscreenReset();
  ClearBackBuffer();
  DrawEnemyInfoPanel(cursor, state, world);
  return OffscreenFrameRecords();
}

TEST(EnemyInfoPanel, ShowsTheFirstEnemyOnTheCursorWithinTheHerosSight) {
  const World world = MakeWorld();
  const GameState state = MakeState(world);
  const std::vector<DrawRecord> records = PanelRecords({5, 8}, state, world);  // distance 3
  // Nine records: the backdrop, then eight text lines.
  ASSERT_EQ(records.size(), 9u);
  const DrawRecord& backdrop = records[0];
  EXPECT_EQ(backdrop.kind, DrawRecord::Rect);
  // A 200 by 128 backdrop against the right edge, from x 440 to 640.
  EXPECT_EQ(backdrop.x1, 440);
  EXPECT_EQ(backdrop.y1, 0);
  EXPECT_EQ(backdrop.x2, 640);
  EXPECT_EQ(backdrop.y2, 128);
  EXPECT_TRUE(backdrop.filled);
  EXPECT_EQ(backdrop.color, ColorBlack);
  EXPECT_EQ(backdrop.blendMode, BlendAlpha);
  EXPECT_EQ(backdrop.blendAmount, 128);

  // Each label is padded to seven characters so the values line up in one column.
  const std::vector<std::string> lines = {"Name   Slime", "Lv     3", "HP     12", "Move   4",
                                          "Attack 7",     "Block  2", "Speed  5",  "Sight  6"};
  for (size_t i = 0; i < lines.size(); ++i) {
    const DrawRecord& text = records[i + 1];
    EXPECT_EQ(text.kind, DrawRecord::Text);
    EXPECT_EQ(text.text, lines[i]);
    EXPECT_EQ(text.x1, 440);
    // Lines sit 16 pixels apart from y 0, so the eight of them fill the backdrop's 128.
    EXPECT_EQ(text.y1, static_cast<int>(16 * i));
    EXPECT_EQ(text.color, ColorWhite);
    EXPECT_EQ(text.blendMode, BlendOpaque);
  }

  // Of two enemies on one tile, the first of the list.
  const std::vector<DrawRecord> shared = PanelRecords({7, 5}, state, world);
  ASSERT_EQ(shared.size(), 9u);
  // Bat comes first in the state's list, so it is shown though Slime stands on the same tile.
  EXPECT_EQ(shared[1].text, "Name   Bat");
}

TEST(EnemyInfoPanel, DrawsNothingBeyondSightOrWithoutAnEnemy) {
  const World world = MakeWorld();
  const GameState state = MakeState(world);
  const TilePos cursors[] = {
      {5, 9},  // an enemy at distance 4, one beyond the effective Sight
      {5, 5},  // the hero's own tile
      {6, 6},  // an empty tile
      {2, 5},  // an enemy whose kind names no row of the table
  };
  for (const TilePos& cursor : cursors) {
    SCOPED_TRACE(testing::Message() << cursor.x << "," << cursor.y);
    // Not even the backdrop is drawn in these cases.
    EXPECT_TRUE(PanelRecords(cursor, state, world).empty());
  }
}

}  // namespace
