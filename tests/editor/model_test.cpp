// The editor's model: every world file round-trips through open and save; every kind of edit
// and its undo give back the exact bytes; references follow row deletion and moves, or the
// edit is refused with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data/map_file.h"
#include "data/new_game.h"
#include "data/paths.h"
#include "data/scan.h"
#include "data/table_files.h"
#include "data/tag_files.h"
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
    // A scratch copy of the unchanged world holds the very same bytes.
    ASSERT_TRUE(model.SaveCopyTo("copy", &error)) << error;
    EXPECT_EQ(AllBytes("copy"), before) << world;
    // The canonical form of every file reads back as the same rows.
    const WorldRows& r = model.Rows();
    fs::create_directories("canon/gamedata");
    CopyTree(SourcePath("game/img"), "canon/img");
    WriteFile(std::string("canon/") + kTerrainPath, TerrainTableText(r.terrain));
    WriteFile(std::string("canon/") + kWorldMapPath, MapGridText(r.map));
    WriteFile(std::string("canon/") + kLevelsPath, LevelTableText(r.levels));
    WriteFile(std::string("canon/") + kEventsPath, EventsText(r.events));
    WriteFile(std::string("canon/") + kItemsPath, ItemTableText(r.items));
    WriteFile(std::string("canon/") + kShopsPath, ShopsText(r.shops));
    WriteFile(std::string("canon/") + kEnemiesPath, EnemyTableText(r.enemies));
    WriteFile(std::string("canon/") + kSpawnsPath, EnemySpawnsText(r.spawns));
    WriteFile(std::string("canon/") + kInitPath, NewGameSettingsText(r.newGame));
    WorldModel canon;
    ASSERT_TRUE(canon.Open("canon", &error)) << error;
    const WorldRows& c = canon.Rows();
    EXPECT_EQ(c.terrain, r.terrain) << world;
    EXPECT_EQ(c.map, r.map) << world;
    EXPECT_EQ(c.levels, r.levels) << world;
    EXPECT_EQ(c.events, r.events) << world;
    EXPECT_EQ(c.items, r.items) << world;
    EXPECT_EQ(c.shops, r.shops) << world;
    EXPECT_EQ(c.enemies, r.enemies) << world;
    EXPECT_EQ(c.spawns, r.spawns) << world;
    EXPECT_EQ(c.newGame, r.newGame) << world;
    EXPECT_TRUE(canon.FindProblems().empty()) << world;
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
    for (int i = 0; i < kDataFileCount; ++i) {
      out.push_back(model.FileBytes(static_cast<DataFile>(i)));
    }
    return out;
  };
  const std::vector<std::string> original = bytes();
  struct Edit {
    const char* what;
    std::function<std::string(WorldModel&)> apply;
  };
  const std::vector<Edit> edits = {
      {"paint stroke",
       [](WorldModel& m) {
         m.BeginStroke();
         m.StrokePaint(1, 1, 2);
         m.StrokePaint(2, 1, 2);
         m.StrokePaint(3, 1, 3);
         m.EndStroke();
         return std::string();
       }},
      {"rectangle",
       [](WorldModel& m) {
         return m.PaintTiles({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
       }},
      {"flood fill", [](WorldModel& m) { return m.FloodFill(14, 3, 0); }},
      {"resize", [](WorldModel& m) { return m.ResizeMap(30, 20, Anchor::BottomRight, 0); }},
      {"terrain cell",
       [](WorldModel& m) {
         TerrainDef t = m.Rows().terrain[1];
         t.moveCost[1] = 7;
         return m.SetTerrain(1, t);
       }},
      {"level cell",
       [](WorldModel& m) {
         LevelRow r = m.Rows().levels[2];
         r.maxHp = 99;
         return m.SetLevel(2, r);
       }},
      {"item cell",
       [](WorldModel& m) {
         ItemDef item = m.Rows().items[3];
         item.name = Sjis("はがねのつるぎ");
         return m.SetItem(3, item);
       }},
      {"enemy cell",
       [](WorldModel& m) {
         EnemyDef e = m.Rows().enemies[1];
         e.escapable = false;
         return m.SetEnemy(1, e);
       }},
      {"spawn",
       [](WorldModel& m) {
         return m.SetSpawn(0, EnemySpawn{9, 3, 1});
       }},
      {"event",
       [](WorldModel& m) {
         EventDef e = m.Rows().events[2];
         e.message = Sjis("やあ。\nまたね。");
         e.notFlags.push_back(5);
         return m.SetEvent(2, e);
       }},
      {"shop",
       [](WorldModel& m) {
         ShopDef s = m.Rows().shops[0];
         s.items.erase(s.items.begin());
         return m.SetShop(0, s);
       }},
      {"new game",
       [](WorldModel& m) {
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

namespace {

struct EdgeCase {
  int32_t from, to, flag;
  bool forbids;
  bool operator==(const EdgeCase&) const = default;
};

// The story as data: events are nodes, each flag an edge from the event that sets it to the
// events that need or forbid it; a broken link shows as a flag nobody sets and events that
// can never fire.
TEST(EditorStory, GraphHoldsTheFlagsBetweenEvents) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  StoryGraph graph = model.Story();
  ASSERT_EQ(graph.nodes.size(), 5u);
  std::vector<EdgeCase> edges;
  for (const StoryEdge& e : graph.edges) edges.push_back({e.from, e.to, e.flag, e.forbids});
  std::sort(edges.begin(), edges.end(), [](const EdgeCase& a, const EdgeCase& b) {
    return std::tie(a.from, a.to, a.flag) < std::tie(b.from, b.to, b.flag);
  });
  EXPECT_EQ(
      edges,
      (std::vector<EdgeCase>{
          {0, 2, 0, false}, {2, 2, 1, true}, {2, 3, 1, false}, {3, 3, 2, true}, {3, 4, 2, false}}));
  for (const StoryNode& n : graph.nodes) EXPECT_TRUE(n.canFire) << n.event;
  EXPECT_TRUE(graph.nodes[4].endsGame);
  EXPECT_TRUE(graph.flagsNobodySets.empty());
  EXPECT_TRUE(graph.endingReachable);

  // Event 3 now sets flag 5: the ending waits for a flag nobody sets.
  EventDef gate = model.Rows().events[3];
  gate.onFlag = 5;
  ASSERT_EQ(model.SetEvent(3, gate), "");
  graph = model.Story();
  EXPECT_EQ(graph.flagsNobodySets, std::vector<int32_t>{2});
  EXPECT_FALSE(graph.nodes[4].canFire);
  EXPECT_TRUE(graph.nodes[3].canFire);
  EXPECT_FALSE(graph.endingReachable);
  // The problems say so, pointing at the ending's row and its line in event.wtl.
  bool found = false;
  for (const Problem& p : model.FindProblems()) {
    if (p.message.find("event 4 can never fire") == std::string::npos) continue;
    found = true;
    EXPECT_EQ(p.file, "gamedata/event.wtl");
    EXPECT_EQ(p.jump, JumpKind::Row);
    EXPECT_EQ(p.table, static_cast<int32_t>(Table::Events));
    EXPECT_EQ(p.row, 4);
    EXPECT_GT(p.line, 0);
    EXPECT_EQ(p.x, 22);
    EXPECT_EQ(p.y, 16);
  }
  EXPECT_TRUE(found);
}

// Growing the map by one tile on each side (anchored at the centre) moves everything placed
// on it by one tile right and down; shrinking back from the top-left corner undoes that.
TEST(EditorModel, ResizeMovesWhatStandsOnTheMapWithTheAnchor) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  int32_t lake = model.TerrainAt(14, 3);
  ASSERT_EQ(model.ResizeMap(26, 20, Anchor::Centre, 0), "");
  EXPECT_EQ(model.MapWidth(), 26);
  EXPECT_EQ(model.MapHeight(), 20);
  EXPECT_EQ(model.TerrainAt(15, 4), lake);
  EXPECT_EQ(model.TerrainAt(0, 0), 0);
  EXPECT_EQ(model.Rows().newGame.x, 4);
  EXPECT_EQ(model.Rows().newGame.y, 9);
  EXPECT_EQ(model.Rows().newGame.revealed[0], (TilePos{4, 9}));
  EXPECT_EQ(model.Rows().spawns[0], (EnemySpawn{9, 4, 0}));
  EXPECT_EQ(model.Rows().events[3].x, 21);
  EXPECT_EQ(model.Rows().events[3].objects[0].x, 22);  // the dragon's tile
  EXPECT_EQ(model.Rows().events[0].x, -1);             // no tile stays no tile
  EXPECT_EQ(model.Rows().shops[0].x, 7);
  EXPECT_TRUE(model.FindProblems().empty());
  EXPECT_NE(model.ResizeMap(0, 5, Anchor::TopLeft, 0), "");
  EXPECT_NE(model.ResizeMap(16385, 1, Anchor::TopLeft, 0), "");
}

// A scratch copy for a play-test holds the world as the model has it, images included, and
// leaves the model's own folder and dirty state alone.
TEST(EditorModel, ScratchCopyHoldsTheEditedWorld) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  ASSERT_EQ(model.PaintTiles({{0, 0, 2}}), "");
  const std::string before = ReadFile("world/gamedata/worldmap.smp");
  ASSERT_TRUE(model.SaveCopyTo("scratch", &error)) << error;
  EXPECT_TRUE(model.Dirty());
  EXPECT_EQ(ReadFile("world/gamedata/worldmap.smp"), before);
  EXPECT_EQ(ReadFile("scratch/gamedata/worldmap.smp"), model.FileBytes(DataFile::Map));
  EXPECT_EQ(ReadFile("scratch/gamedata/itemdata.wgd"), ReadFile("world/gamedata/itemdata.wgd"));
  EXPECT_EQ(ReadFile("scratch/img/mapchip.png"), ReadFile(SourcePath("game/img/mapchip.png")));
  WorldModel copy;
  ASSERT_TRUE(copy.Open("scratch", &error));
  EXPECT_EQ(copy.TerrainAt(0, 0), 2);
}

// Saving event.wtl changes only the records that changed: the others keep their bytes (their
// own layout and the blank lines after them) and the file keeps its CR LF line ends; a new or
// changed record is written in the canonical layout. A record moved ahead of the others is
// written anew, and the file always reads back as the model's rows.
TEST(EditorModel, UnchangedEventsKeepTheirLayoutWhenTheFileIsSaved) {
  ScopedTempDir dir;
  CopyWorld("tests/worlds/small/gamedata");
  const std::string path = "world/gamedata/event.wtl";
  // Two tags on a line, a blank line between records, CR LF throughout.
  std::string text = ReadFile(path);
  auto replace = [&](const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("<coordinate_x>12</coordinate_x>\n  <coordinate_y>4</coordinate_y>",
          "<coordinate_x>12</coordinate_x> <coordinate_y>4</coordinate_y>");
  replace("</event>\n<event>\n", "</event>\n\n<event>\n");
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  WriteFile(path, crlf);
  std::vector<size_t> starts;
  std::vector<EventDef> before = ParseEvents(text, nullptr, &starts);
  ASSERT_GE(before.size(), 5u);

  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  EventDef changed = model.Rows().events[3];
  changed.message = Sjis("地面が揺れた。");
  ASSERT_EQ(model.SetEvent(3, changed), "");
  const int32_t added = static_cast<int32_t>(before.size());
  ASSERT_EQ(model.InsertRow(Table::Events, added), "");
  EventDef sign;
  sign.x = 3;
  sign.y = 3;
  sign.message = Sjis("古い看板だ。");
  ASSERT_EQ(model.SetEvent(added, sign), "");
  ASSERT_TRUE(model.Save(&error)) << error;

  std::string saved = ReadFile(path);
  for (size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && saved[at - 1] == '\r') << "a line end without CR at byte " << at;
  }
  std::string now = TextMode(saved);
  // Records 0-2 as they were, record 3 canonical, record 4 on as it was, the new one last.
  EXPECT_EQ(now.substr(0, starts[3]), text.substr(0, starts[3]));
  std::string tail = text.substr(starts[4]);
  std::string expected = text.substr(0, starts[3]) + EventsText({changed}) + tail;
  if (expected.back() != '\n') expected += '\n';
  EXPECT_EQ(now, expected + EventsText({sign}));
  EXPECT_EQ(ParseEvents(now), model.Rows().events);

  // The last record moved ahead of the others (after the prologue and the defeat, which keep
  // their places): the file still reads back as the rows.
  ASSERT_EQ(model.MoveRow(Table::Events, added, 2), "");
  ASSERT_TRUE(model.Save(&error)) << error;
  std::vector<EventDef> moved = ParseEvents(TextMode(ReadFile(path)));
  EXPECT_EQ(moved, model.Rows().events);
  ASSERT_GT(moved.size(), 2u);
  EXPECT_EQ(moved[2].message, sign.message);
}

}  // namespace
