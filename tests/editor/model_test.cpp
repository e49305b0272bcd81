// The editor's model: every world file round-trips through open and save; every kind of edit
// and its undo give back the exact bytes; references follow row deletion and moves, or the
// edit is refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/paths.h"
#include "editor/model.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A copy of a world (gamedata/ and the bundled images) in the current temporary folder.
void CopyWorld(const std::string& gamedataFrom) {
  fs::create_directories("world");
  CopyTree(SourcePath(gamedataFrom), "world/gamedata");
  CopyTree(SourcePath("game/img"), "world/img");
}

std::vector<std::string> AllBytes(const std::string& dir) {
  std::vector<std::string> out;
  for (int i = 0; i < kDataFileCount; ++i) {
    out.push_back(ReadFile(dir + "/" + DataFilePath(static_cast<DataFile>(i))));
  }
  return out;
}

TEST(EditorModel, EveryWorldRoundTripsByteForByteThroughOpenAndSave) {
  for (const char* world : {"game/gamedata", "tests/worlds/small/gamedata"}) {
    ScopedTempDir dir;
    CopyWorld(world);
    std::vector<std::string> before = AllBytes("world");
    WorldModel model;
    std::string error;
    ASSERT_TRUE(model.Open("world", &error)) << error;
    EXPECT_FALSE(model.Dirty());
    EXPECT_TRUE(model.ChangedFiles().empty()) << world;
    ASSERT_TRUE(model.Save(&error)) << error;
    EXPECT_EQ(AllBytes("world"), before) << world;
    // The canonical form of every file reads back as the same rows.
    for (int i = 0; i < kDataFileCount; ++i) {
      DataFile f = static_cast<DataFile>(i);
      WriteFile(std::string("world/") + DataFilePath(f), "");
    }
    ASSERT_TRUE(model.SaveCopyTo("copy", &error)) << error;
    WorldModel copy;
    ASSERT_TRUE(copy.Open("copy", &error)) << error;
    EXPECT_EQ(copy.Rows().terrain, model.Rows().terrain);
    EXPECT_EQ(copy.Rows().map, model.Rows().map);
    EXPECT_EQ(copy.Rows().events, model.Rows().events) << world;
  }
}

// Hand-written spacing is kept while a file is unchanged; a changed file is written whole in
// the canonical form, and the other files keep their bytes.
TEST(EditorModel, OnlyChangedFilesAreWrittenAndInCanonicalForm) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WriteFile("world/gamedata/landdata.wgd", "1   1\r\n1 1\n\n2  2\n3 4\n99 99   \n");
  std::vector<std::string> before = AllBytes("world");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  ASSERT_EQ(model.Rows().terrain.size(), 5u);
  TerrainDef forest = model.Rows().terrain[2];
  forest.moveCost = {3, 3};
  EXPECT_EQ(model.SetTerrain(2, forest), "");
  EXPECT_TRUE(model.Dirty());
  ASSERT_EQ(model.ChangedFiles(), std::vector<DataFile>{DataFile::Terrain});
  ASSERT_TRUE(model.Save(&error)) << error;
  EXPECT_FALSE(model.Dirty());
  std::vector<std::string> after = AllBytes("world");
  EXPECT_EQ(after[static_cast<int>(DataFile::Terrain)], "1 1\n1 1\n3 3\n3 4\n99 99\n");
  for (int i = 1; i < kDataFileCount; ++i) EXPECT_EQ(after[i], before[i]) << i;
  // Undo after the save: dirty again, and saving brings the rows (not the spacing) back.
  ASSERT_TRUE(model.Undo());
  EXPECT_TRUE(model.Dirty());
}

// Each kind of edit, then undo, leaves every file's bytes exactly as they were; redo gives the
// edit back.
TEST(EditorModel, EveryEditThenUndoGivesBackTheExactBytes) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  auto bytes = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < kDataFileCount; ++i) out.push_back(model.FileBytes(static_cast<DataFile>(i)));
    return out;
  };
  const std::vector<std::string> original = bytes();
  struct Edit {
    const char* what;
    std::function<std::string(WorldModel&)> apply;
  };
  const std::vector<Edit> edits = {
      {"paint stroke", [](WorldModel& m) {
         m.BeginStroke();
         m.StrokePaint(1, 1, 2);
         m.StrokePaint(2, 1, 2);
         m.StrokePaint(3, 1, 3);
         m.EndStroke();
         return std::string();
       }},
      {"rectangle", [](WorldModel& m) {
         return m.PaintTiles({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
       }},
      {"flood fill", [](WorldModel& m) { return m.FloodFill(14, 3, 0); }},
      {"resize", [](WorldModel& m) { return m.ResizeMap(30, 20, Anchor::BottomRight, 0); }},
      {"terrain cell", [](WorldModel& m) {
         TerrainDef t = m.Rows().terrain[1];
         t.moveCost[1] = 7;
         return m.SetTerrain(1, t);
       }},
      {"level cell", [](WorldModel& m) {
         LevelRow r = m.Rows().levels[2];
         r.maxHp = 99;
         return m.SetLevel(2, r);
       }},
      {"item cell", [](WorldModel& m) {
         ItemDef item = m.Rows().items[3];
         item.name = Sjis("はがねのつるぎ");
         return m.SetItem(3, item);
       }},
      {"enemy cell", [](WorldModel& m) {
         EnemyDef e = m.Rows().enemies[1];
         e.escapable = false;
         return m.SetEnemy(1, e);
       }},
      {"spawn", [](WorldModel& m) { return m.SetSpawn(0, EnemySpawn{9, 3, 1}); }},
      {"event", [](WorldModel& m) {
         EventDef e = m.Rows().events[2];
         e.message = Sjis("やあ。\nまたね。");
         e.notFlags.push_back(5);
         return m.SetEvent(2, e);
       }},
      {"shop", [](WorldModel& m) {
         ShopDef s = m.Rows().shops[0];
         s.items.erase(s.items.begin());
         return m.SetShop(0, s);
       }},
      {"new game", [](WorldModel& m) {
         NewGameSettings s = m.Rows().newGame;
         s.money = 5000;
         s.revealed.push_back(TilePos{0, 0});
         return m.SetNewGame(s);
       }},
      {"insert item", [](WorldModel& m) { return m.InsertRow(Table::Items, 0); }},
      {"duplicate enemy", [](WorldModel& m) { return m.DuplicateRow(Table::Enemies, 0); }},
      {"delete spawn", [](WorldModel& m) { return m.DeleteRow(Table::Spawns, 1); }},
      {"move item", [](WorldModel& m) { return m.MoveRow(Table::Items, 0, 5); }},
      {"move enemy", [](WorldModel& m) { return m.MoveRow(Table::Enemies, 2, 0); }},
      {"insert event", [](WorldModel& m) { return m.InsertRow(Table::Events, 2); }},
  };
  for (const Edit& e : edits) {
    ASSERT_EQ(e.apply(model), "") << e.what;
    std::vector<std::string> edited = bytes();
    EXPECT_NE(edited, original) << e.what << " changed nothing";
    EXPECT_TRUE(model.Dirty()) << e.what;
    ASSERT_TRUE(model.Undo()) << e.what;
    EXPECT_EQ(bytes(), original) << e.what;
    EXPECT_FALSE(model.Dirty()) << e.what;
    ASSERT_TRUE(model.Redo()) << e.what;
    EXPECT_EQ(bytes(), edited) << e.what;
    ASSERT_TRUE(model.Undo()) << e.what;
  }
  EXPECT_FALSE(model.CanUndo());
}

TEST(EditorModel, ReferencesFollowDeletionAndMovesOrTheEditIsRefused) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  // Items 0-6 are all on sale: deleting one is refused and names the shop.
  std::string why = model.DeleteRow(Table::Items, 3);
  EXPECT_NE(why.find("shop 0"), std::string::npos) << why;
  // Enemy kind 2 is placed by event 3: refused, naming the event.
  why = model.DeleteRow(Table::Enemies, 2);
  EXPECT_NE(why.find("event 3 object 0"), std::string::npos) << why;
  // Terrain 4 (the lake) covers tiles of the map.
  why = model.DeleteRow(Table::Terrain, 4);
  EXPECT_NE(why.find("map: 24 tiles"), std::string::npos) << why;
  EXPECT_NE(model.DeleteRow(Table::Events, 1), "");
  EXPECT_NE(model.MoveRow(Table::Events, 2, 0), "");
  EXPECT_FALSE(model.CanUndo());

  // Moving item 0 to the end re-points the shop's list and the event's gift.
  ASSERT_EQ(model.MoveRow(Table::Items, 0, 6), "");
  EXPECT_EQ(model.Rows().shops[0].items, (std::vector<int32_t>{6, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(model.Rows().events[2].objects[0].item, 6);
  // Moving enemy 2 to the front: the event's dragon and the spawns' kinds follow.
  ASSERT_EQ(model.MoveRow(Table::Enemies, 2, 0), "");
  EXPECT_EQ(model.Rows().events[3].objects[0].item, 0);
  std::vector<int32_t> kinds;
  for (const EnemySpawn& s : model.Rows().spawns) kinds.push_back(s.kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 2, 1}));
  // A terrain row nobody uses is deleted and the later rows' tiles shift down.
  ASSERT_EQ(model.InsertRow(Table::Terrain, 1), "");
  EXPECT_EQ(model.TerrainAt(14, 3), 5);  // the lake moved to row 5
  ASSERT_EQ(model.DeleteRow(Table::Terrain, 1), "");
  EXPECT_EQ(model.TerrainAt(14, 3), 4);
  // Deleting a level row below the hero's start level shifts it.
  NewGameSettings s = model.Rows().newGame;
  s.level = 3;
  ASSERT_EQ(model.SetNewGame(s), "");
  ASSERT_EQ(model.DeleteRow(Table::Levels, 0), "");
  EXPECT_EQ(model.Rows().newGame.level, 2);
  EXPECT_NE(model.DeleteRow(Table::Levels, 2), "");  // the start level itself
}

TEST(EditorModel, ValuesTheGameCouldNotReadBackAreRefused) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  ItemDef item = model.Rows().items[0];
  for (const char* name : {"", "two words", "tab\there"}) {
    item.name = name;
    EXPECT_NE(model.SetItem(0, item), "") << name;
  }
  item.name = std::string(256, 'a');
  EXPECT_NE(model.SetItem(0, item), "");
  EnemyDef enemy = model.Rows().enemies[0];
  enemy.character = model.CharacterCount();
  EXPECT_NE(model.SetEnemy(0, enemy), "");
  EventDef event = model.Rows().events[2];
  for (const char* message : {"a<b", "a>b", "a b"}) {
    event.message = message;
    EXPECT_NE(model.SetEvent(2, event), "") << message;
  }
  EXPECT_FALSE(model.CanUndo());
  EXPECT_FALSE(model.Dirty());
}

}  // namespace
