// Placing things by tile, carrying blocks of the map with what stands in them, and the search:
// the pure functions on a small world's rows, and their one-step undo through the model.
#include "editor/map_edits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/model.h"
#include "editor/world_search.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace {

// A 6 x 4 map of terrain 0 with terrain 1 in the middle (x 1..3, y 1..2):
//   event 0 and 1 (prologue, defeat) have no tile; event 2 on (1,1) needs flag 3, sets flag 4
//   and places enemy 1 on (2,1) (inside the middle) and on (5,3) (outside); shop 0 on (2,2)
//   sells item 1; spawn 0 of enemy 0 on (1,2); the hero starts on (3,1); event 3 on (5,0).
WorldRows Fixture() {
  WorldRows r;
  r.terrain.resize(4);
  r.map.assign(4, std::vector<int32_t>(6, 0));
  for (int32_t y = 1; y <= 2; ++y) {
    for (int32_t x = 1; x <= 3; ++x) r.map[y][x] = 1;
  }
  r.map[1][1] = 2;
  r.events.resize(4);
  r.events[0].message = Sjis("はじまり");
  r.events[2].x = 1;
  r.events[2].y = 1;
  r.events[2].flags = {3};
  r.events[2].onFlag = 4;
  r.events[2].message = Sjis("長老「Dragon の封印じゃ");
  r.events[2].objects = {EventObject{PlaceEnemy, 1, 2, 1}, EventObject{PlaceEnemy, 1, 5, 3}};
  r.events[3].x = 5;
  r.events[3].y = 0;
  r.events[3].notFlags = {3};
  r.items.resize(2);
  r.items[0].name = Sjis("薬草");
  r.items[1].name = Sjis("上薬草");
  r.enemies.resize(2);
  r.enemies[0].name = Sjis("スライム");
  r.enemies[1].name = Sjis("黒竜");
  r.shops.push_back(ShopDef{2, 2, {1}});
  r.spawns.push_back(EnemySpawn{1, 2, 0});
  r.newGame.x = 3;
  r.newGame.y = 1;
  return r;
}

TEST(MapEdits, CopyTakesTheTilesAndWhatStandsInTheBlock) {
  WorldRows r = Fixture();
  MapClip clip = CopyMapRegion(r, MapRect{1, 1, 2, 2});
  ASSERT_EQ(clip.width, 2);
  ASSERT_EQ(clip.height, 2);
  EXPECT_EQ(clip.tiles, (std::vector<std::vector<int32_t>>{{2, 1}, {1, 1}}));
  ASSERT_EQ(clip.events.size(), 1u);
  EXPECT_EQ(clip.events[0], r.events[2]);
  ASSERT_EQ(clip.shops.size(), 1u);
  ASSERT_EQ(clip.spawns.size(), 1u);
  EXPECT_TRUE(CopyMapRegion(r, MapRect{5, 3, 2, 1}).Empty()) << "a block partly off the map";
  EXPECT_EQ(RectBetween(TilePos{3, 2}, TilePos{1, 0}), (MapRect{1, 0, 3, 3}));
}

// Paste: new rows at the shifted tiles, the same items and enemies named, the enemies an event
// places inside the block shifted and the one outside kept; or a refusal that changes nothing.
TEST(MapEdits, PasteAddsShiftedCopiesOrIsRefused) {
  const WorldRows base = Fixture();
  MapClip clip = CopyMapRegion(base, MapRect{1, 1, 2, 2});
  struct Case {
    TilePos at;
    std::string refusal;  // part of the reason, "" = done
  };
  // The clip holds event 2 at (0,0) of the block, the spawn at (0,1) and the shop at (1,1).
  const Case cases[] = {
      {{3, 2}, ""},
      {{4, 1}, ""},
      {{5, 2}, "does not fit"},  // past the right edge
      {{0, 3}, "does not fit"},  // past the bottom
      {{0, 0}, "the shop would land on (1,1) where event 2 stands"},
      {{2, 1}, "the spawn would land on (2,2) where shop 0 stands"},
      {{0, 1}, "the shop would land on (1,2) where spawn 0 stands"},
  };
  for (const Case& c : cases) {
    WorldRows r = base;
    std::string why = PasteMapClip(r, clip, c.at);
    if (c.refusal.empty()) {
      EXPECT_EQ(why, "") << c.at.x << "," << c.at.y;
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.at.x << "," << c.at.y << ": " << why;
      EXPECT_EQ(r.map, base.map);
      EXPECT_EQ(r.events, base.events);
      EXPECT_EQ(r.shops, base.shops);
      EXPECT_EQ(r.spawns, base.spawns);
    }
  }
  WorldRows r = base;
  ASSERT_EQ(PasteMapClip(r, clip, TilePos{3, 2}), "");
  EXPECT_EQ(r.map[2][3], 2);
  EXPECT_EQ(r.map[3][4], 1);
  ASSERT_EQ(r.events.size(), 5u);
  const EventDef& e = r.events[4];
  EXPECT_EQ(e.x, 3);
  EXPECT_EQ(e.y, 2);
  EXPECT_EQ(e.flags, base.events[2].flags);
  EXPECT_EQ(e.onFlag, 4);
  EXPECT_EQ(e.objects[0], (EventObject{PlaceEnemy, 1, 4, 2}));
  EXPECT_EQ(e.objects[1], (EventObject{PlaceEnemy, 1, 5, 3}));
  ASSERT_EQ(r.shops.size(), 2u);
  EXPECT_EQ(r.shops[1], (ShopDef{4, 3, {1}}));
  ASSERT_EQ(r.spawns.size(), 2u);
  EXPECT_EQ(r.spawns[1], (EnemySpawn{3, 3, 0}));
  EXPECT_EQ(r.newGame, base.newGame) << "a paste does not carry the hero's start";
}

// Cut: the block filled, what stood in it deleted, later events moving up; refused over the
// prologue or the defeat.
TEST(MapEdits, CutDeletesWhatStandsInTheBlock) {
  WorldRows r = Fixture();
  ASSERT_EQ(CutMapRegion(r, MapRect{1, 1, 2, 2}, 3), "");
  EXPECT_EQ(r.map[1][1], 3);
  EXPECT_EQ(r.map[2][2], 3);
  EXPECT_EQ(r.map[1][3], 1) << "outside the block";
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_EQ(r.events[2].x, 5) << "event 3 moved up to 2";
  EXPECT_TRUE(r.shops.empty());
  EXPECT_TRUE(r.spawns.empty());

  WorldRows withPrologue = Fixture();
  withPrologue.events[0].x = withPrologue.events[0].y = 0;
  const WorldRows before = withPrologue;
  EXPECT_NE(CutMapRegion(withPrologue, MapRect{0, 0, 2, 2}, 3).find("prologue"), std::string::npos);
  EXPECT_EQ(withPrologue.events, before.events);
  EXPECT_EQ(withPrologue.map, before.map);
}

// Move: the rows keep their numbers and move along (with the hero's start); what stays behind
// gets the fill terrain; refused onto something that does not move.
TEST(MapEdits, MoveCarriesTheRowsAndKeepsTheirNumbers) {
  const WorldRows base = Fixture();
  struct Case {
    MapRect block;
    TilePos to;
    std::string refusal;
  };
  const Case cases[] = {
      {{1, 1, 3, 2}, {2, 2}, ""},  // overlapping its old place, onto its own shop's tile
      {{1, 1, 3, 2}, {3, 2}, ""},
      {{1, 1, 3, 2}, {4, 2}, "does not fit"},
      {{1, 1, 1, 1}, {5, 0}, "the event would land on (5,0) where event 3 stands"},
      {{1, 2, 1, 1}, {2, 2}, "the spawn would land on (2,2) where shop 0 stands"},
  };
  for (const Case& c : cases) {
    WorldRows r = base;
    std::string why = MoveMapRegion(r, c.block, c.to, 0);
    if (c.refusal.empty()) {
      EXPECT_EQ(why, "") << c.to.x << "," << c.to.y;
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.to.x << "," << c.to.y << ": " << why;
      EXPECT_EQ(r.map, base.map);
      EXPECT_EQ(r.events, base.events);
    }
  }
  WorldRows r = base;
  ASSERT_EQ(MoveMapRegion(r, MapRect{1, 1, 3, 2}, TilePos{2, 2}, 0), "");
  EXPECT_EQ(r.map[1][1], 0) << "left behind";
  EXPECT_EQ(r.map[2][2], 2) << "the old (1,1)";
  EXPECT_EQ(r.map[3][4], 1);
  ASSERT_EQ(r.events.size(), base.events.size());
  EXPECT_EQ(r.events[2].x, 2);
  EXPECT_EQ(r.events[2].y, 2);
  EXPECT_EQ(r.events[2].objects[0], (EventObject{PlaceEnemy, 1, 3, 2}));
  EXPECT_EQ(r.events[2].objects[1], (EventObject{PlaceEnemy, 1, 5, 3}));
  EXPECT_EQ(r.events[3], base.events[3]);
  EXPECT_EQ(r.shops[0], (ShopDef{3, 3, {1}}));
  EXPECT_EQ(r.spawns[0], (EnemySpawn{2, 3, 0}));
  EXPECT_EQ(r.newGame.x, 4);
  EXPECT_EQ(r.newGame.y, 2);
}

TEST(MapEdits, PlaceOnTileAppendsARowThereOrIsRefused) {
  const WorldRows base = Fixture();
  struct Case {
    PlaceKind kind;
    TilePos tile;
    int32_t enemy, mark;
    std::string refusal;
  };
  const Case cases[] = {
      {PlaceKind::Spawn, {4, 3}, 1, -1, ""},
      {PlaceKind::Spawn, {1, 2}, 1, -1, "spawn 0 already stands"},
      {PlaceKind::Spawn, {4, 3}, 2, -1, "enemy 2 is no row"},
      {PlaceKind::Event, {1, 1}, -1, 3, ""},  // events may share a tile
      {PlaceKind::Event, {6, 0}, -1, 3, "off the map"},
      {PlaceKind::Event, {0, 0}, -1, 4, "terrain 4 is no row"},
      {PlaceKind::Shop, {0, 3}, -1, 3, ""},
      {PlaceKind::Shop, {2, 2}, -1, -1, "shop 0 already stands"},
  };
  for (const Case& c : cases) {
    WorldRows r = base;
    std::string why = PlaceOnTile(r, c.kind, c.tile, c.enemy, c.mark);
    if (!c.refusal.empty()) {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
      EXPECT_EQ(r.map, base.map);
      EXPECT_EQ(r.spawns, base.spawns);
      EXPECT_EQ(r.events, base.events);
      EXPECT_EQ(r.shops, base.shops);
      continue;
    }
    ASSERT_EQ(why, "");
    int32_t x = c.tile.x, y = c.tile.y;
    switch (c.kind) {
      case PlaceKind::Spawn: EXPECT_EQ(r.spawns.back(), (EnemySpawn{x, y, c.enemy})); break;
      case PlaceKind::Event:
        ASSERT_EQ(r.events.size(), base.events.size() + 1);
        EXPECT_EQ(r.events.back().x, x);
        EXPECT_EQ(r.events.back().y, y);
        break;
      case PlaceKind::Shop: EXPECT_EQ(r.shops.back(), (ShopDef{x, y, {}})); break;
    }
    EXPECT_EQ(r.map[y][x], c.mark >= 0 ? c.mark : base.map[y][x]);
  }
  WorldRows r = base;
  r.map[0][5] = 3;  // under event 3
  EXPECT_EQ(UsualMarkTerrain(r, PlaceKind::Event), 2) << "(1,1) and (5,0): the lower row wins";
  r.events[0].x = 5;
  r.events[0].y = 0;
  EXPECT_EQ(UsualMarkTerrain(r, PlaceKind::Event), 2) << "two events on (5,0): one place";
  r.events[1].x = 4;
  r.events[1].y = 0;
  r.map[0][4] = 3;
  EXPECT_EQ(UsualMarkTerrain(r, PlaceKind::Event), 3) << "(4,0) and (5,0) against (1,1)";
  EXPECT_EQ(UsualMarkTerrain(r, PlaceKind::Shop), 1);
}

TEST(WorldSearch, FindsTextsNamesAndFlagUses) {
  const WorldRows r = Fixture();
  struct Case {
    std::string query;
    std::vector<std::string> hits;  // the hits' texts, in order
  };
  const Case cases[] = {
      {"封印", {"event 2: 長老「Dragon の封印じゃ"}},
      {"dragon", {"event 2: 長老「Dragon の封印じゃ"}},
      {"薬草", {"item 0: 薬草", "item 1: 上薬草", "shop 0 sells 上薬草"}},
      {"スライム", {"enemy 0: スライム", "spawn 0: スライム at (1,2)"}},
      {"3", {"event 2: needs flag 3", "event 3: must not have flag 3"}},
      {"flag 4", {"event 2: sets flag 4"}},
      {"", {}},
      {"なし", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const SearchHit& hit : SearchWorld(r, c.query)) texts.push_back(hit.text);
    EXPECT_EQ(texts, c.hits) << c.query;
  }
  std::vector<SearchHit> spawn = SearchWorld(r, "スライム");
  ASSERT_EQ(spawn.size(), 2u);
  EXPECT_EQ(spawn[1].table, Table::Spawns);
  EXPECT_EQ(spawn[1].x, 1);
  EXPECT_EQ(spawn[1].y, 2);
}

// Through the model: every block edit is one undo step over the map and what stands on it, and
// the references (the items a pasted shop sells, the enemy a pasted spawn places) stay valid.
TEST(MapEdits, ModelMakesEachBlockEditOneUndoStep) {
  ScopedTempDir dir;
  std::filesystem::create_directories("world");
  CopyTree(SourcePath("game/gamedata"), "world/gamedata");
  CopyTree(SourcePath("game/img"), "world/img");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error)) << error;
  const WorldRows before = model.Rows();
  // The village shop stands on (13,37).
  MapClip clip = model.CopyRegion(MapRect{12, 36, 3, 3});
  ASSERT_EQ(clip.shops.size(), 1u);
  EXPECT_EQ(model.PasteClip(clip, TilePos{30, 30}), "");
  EXPECT_EQ(model.UndoLabel(), "paste a block");
  EXPECT_EQ(model.Rows().shops.back().items, before.shops[0].items);
  EXPECT_TRUE(model.MoveRegion(MapRect{30, 30, 3, 3}, TilePos{33, 30}, 0).empty());
  MapClip cut;
  EXPECT_EQ(model.CutRegion(MapRect{33, 30, 3, 3}, 0, &cut), "");
  EXPECT_EQ(cut.shops.size(), 1u);
  EXPECT_EQ(model.PlaceOnTile(PlaceKind::Spawn, TilePos{30, 30}, 2, -1), "");
  EXPECT_EQ(model.UndoLabel(), "place a spawn");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(model.Undo()) << i;
  const WorldRows& after = model.Rows();
  EXPECT_EQ(after.map, before.map);
  EXPECT_EQ(after.events, before.events);
  EXPECT_EQ(after.shops, before.shops);
  EXPECT_EQ(after.spawns, before.spawns);
  EXPECT_EQ(after.newGame, before.newGame);
  EXPECT_FALSE(model.Dirty());

  // A block names terrain, items and enemies by number: once those rows move, the copy is
  // stale and refused; undoing the move makes it good again.
  ASSERT_EQ(model.MoveRow(Table::Terrain, 0, 1), "");
  EXPECT_NE(model.PasteClip(clip, TilePos{30, 30}).find("copy it again"), std::string::npos);
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.PasteClip(clip, TilePos{30, 30}), "");
  ASSERT_EQ(model.InsertRow(Table::Items, 0), "");
  EXPECT_NE(model.PasteClip(clip, TilePos{40, 30}).find("copy it again"), std::string::npos);
}

// A new enemy can be met as it is: hit points, a level and a sprite no other enemy wears; an
// enemy without them is named by the problems.
TEST(MapEdits, NewEnemiesStartValidAndInvalidOnesAreFlagged) {
  ScopedTempDir dir;
  std::filesystem::create_directories("world");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "world/gamedata");
  CopyTree(SourcePath("game/img"), "world/img");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error)) << error;
  size_t n = model.Rows().enemies.size();
  ASSERT_EQ(model.InsertRow(Table::Enemies, static_cast<int32_t>(n)), "");
  const EnemyDef& added = model.Rows().enemies[n];
  EXPECT_GT(added.hp, 0);
  EXPECT_GE(added.level, 1);
  EXPECT_NE(added.character, 0);
  for (size_t i = 0; i < n; ++i) EXPECT_NE(added.character, model.Rows().enemies[i].character);
  auto messages = [&] {
    std::vector<std::string> out;
    for (const Problem& p : model.FindProblems()) {
      if (p.message.rfind("enemy " + std::to_string(n) + " ", 0) == 0) out.push_back(p.message);
    }
    return out;
  };
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EnemyDef bad = added;
  bad.hp = 0;
  bad.level = 0;
  bad.character = 0;
  ASSERT_EQ(model.SetEnemy(static_cast<int32_t>(n), bad), "");
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "enemy " + std::to_string(n) + " has no hit points (HP 0 or less)",
                            "enemy " + std::to_string(n) + " has level 0 or less",
                            "enemy " + std::to_string(n) + " wears the hero's sprite"}));
}

}  // namespace
