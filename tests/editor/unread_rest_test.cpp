// Nothing an author wrote is lost by saving: a file the game does not read in full keeps its
// unread rest byte for byte whatever else is edited, and a world save writes every changed
// file or none of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/paths.h"
#include "editor/model.h"
#include "editor/terrain_names.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

void CopyWorld() {
  fs::create_directories("world");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "world/gamedata");
  CopyTree(SourcePath("game/img"), "world/img");
}

std::string PathOf(DataFile f) { return std::string("world/") + DataFilePath(f); }

std::vector<std::string> AllBytes() {
  std::vector<std::string> out;
  for (int i = 0; i < kDataFileCount; ++i)
    out.push_back(ReadFile(PathOf(static_cast<DataFile>(i))));
  return out;
}

// One damaged file: `bad` (UTF-8, Shift-JIS on disk) replaces `good` in it, and from there to
// the end the game reads nothing. `edit` changes something else, in the same file where it
// has rows that read.
struct Damage {
  const char* name;
  DataFile file;
  const char* good;
  const char* bad;
  std::function<std::string(WorldModel&)> edit;
};

std::string EditTerrain(WorldModel& m) {
  TerrainDef t = m.Rows().terrain.at(0);
  t.moveCost = {7, 7};
  return m.SetTerrain(0, t);
}
std::string EditLevel(WorldModel& m) {
  LevelRow l = m.Rows().levels.at(1);
  l.maxHp = 77;
  return m.SetLevel(1, l);
}
std::string EditItem(WorldModel& m) {
  ItemDef i = m.Rows().items.at(0);
  i.price = 77;
  return m.SetItem(0, i);
}
std::string EditEnemy(WorldModel& m) {
  EnemyDef e = m.Rows().enemies.at(0);
  e.hp = 77;
  return m.SetEnemy(0, e);
}
std::string EditSpawn(WorldModel& m) {
  EnemySpawn s = m.Rows().spawns.at(0);
  s.x = 7;
  return m.SetSpawn(0, s);
}
std::string EditEvent(WorldModel& m) {
  EventDef e = m.Rows().events.at(2);
  e.message = "edited";
  return m.SetEvent(2, e);
}
std::string EditShop(WorldModel& m) {
  ShopDef s = m.Rows().shops.at(0);
  s.items.pop_back();
  return m.SetShop(0, s);
}

const Damage kDamages[] = {
    {"terrain", DataFile::Terrain, "2 2\n", "2 x2\n", EditTerrain},
    {"levels", DataFile::Levels, "50 46 5 9 5 7 5\n", "50 46 5 9 5 7 five\n", EditLevel},
    {"items", DataFile::Items, "きのたて 2 60", "きのたて 2 6O", EditItem},
    {"enemies", DataFile::Enemies, "ゴブリン 15 4 1 6 2 4 5 2 2 1", "ゴブリン 15 4 1 6 2 4 5 2 2 x",
     EditEnemy},
    {"spawns", DataFile::Spawns, "5 16 1", "5 16 one", EditSpawn},
    {"events", DataFile::Events, "<br>竜が現れた！", "<br>竜が>現れた！", EditEvent},
    {"shops", DataFile::Shops, "</shop>\n",
     "</shop>\n<shop>\n  <position_x>1></position_x>\n</shop>\n", EditShop},
    // The map and the new-game settings read whole or not at all: no row of them is edited.
    {"map", DataFile::Map, "24 18\n", "24 19\n", EditItem},
    {"new game", DataFile::NewGame, "0 100 0", "0 1OO 0", EditItem},
};

// Writes the damage into the world; returns the file's bytes from the damage to the end.
std::string Damaged(const Damage& d) {
  std::string path = PathOf(d.file);
  std::string bytes = ReadFile(path);
  size_t at = bytes.find(Sjis(d.good));
  EXPECT_NE(at, std::string::npos) << d.name;
  if (at == std::string::npos) return "";
  bytes.replace(at, Sjis(d.good).size(), Sjis(d.bad));
  WriteFile(path, bytes);
  // The rest starts at the damaged record's line (or the file's start for whole files).
  if (d.file == DataFile::Map || d.file == DataFile::NewGame) return bytes;
  if (d.file == DataFile::Shops) return bytes.substr(bytes.find("<shop>", at));
  if (d.file == DataFile::Events) return bytes.substr(bytes.rfind("<event>", at));
  size_t line = bytes.rfind('\n', at);
  return bytes.substr(line == std::string::npos ? 0 : line + 1);
}

TEST(EditorUnreadRest, SavingKeepsTheUnreadRestOfEveryDamagedFileByteForByte) {
  for (const Damage& d : kDamages) {
    ScopedTempDir dir;
    CopyWorld();
    std::string rest = Damaged(d);
    WorldModel model;
    std::string error;
    ASSERT_TRUE(model.Open("world", &error)) << error;
    EXPECT_EQ(model.Rows().unread[static_cast<int>(d.file)], rest) << d.name;
    // The problems name the bad line and lead to the raw text.
    std::string bytes = ReadFile(PathOf(d.file));
    std::string head = bytes.substr(0, bytes.size() - rest.size());
    int32_t line = 1 + static_cast<int32_t>(std::count(head.begin(), head.end(), '\n'));
    EXPECT_EQ(model.UnreadLine(d.file), line) << d.name;
    bool shown = false;
    for (const Problem& p : model.FindProblems()) {
      shown = shown || (p.unreadFile == static_cast<int>(d.file) &&
                        p.file == DataFilePath(d.file) && p.line >= line);
    }
    EXPECT_TRUE(shown) << d.name;

    EXPECT_EQ(d.edit(model), "") << d.name;
    // Nor can a resize rewrite a map or new-game file that does not read.
    if (d.file == DataFile::Map || d.file == DataFile::NewGame) {
      EXPECT_NE(model.ResizeMap(30, 30, Anchor::Centre, 0), "") << d.name;
      model.StrokePaint(0, 0, 1);
    }
    ASSERT_TRUE(model.Save(&error)) << d.name << ": " << error;
    std::string after = ReadFile(PathOf(d.file));
    ASSERT_GE(after.size(), rest.size()) << d.name;
    EXPECT_EQ(after.substr(after.size() - rest.size()), rest) << d.name;

    // The saved world opens with the edit and the same rest, and the game reads it so.
    WorldModel again;
    ASSERT_TRUE(again.Open("world", &error)) << error;
    EXPECT_EQ(again.Rows().unread, model.Rows().unread) << d.name;
    EXPECT_EQ(again.Rows().items, model.Rows().items) << d.name;
    EXPECT_EQ(again.Rows().events, model.Rows().events) << d.name;
    EXPECT_EQ(again.Rows().terrain, model.Rows().terrain) << d.name;
  }
}

// An edit that would take a row from the unread rest (or push one into it) is refused; mending
// the rest in its raw text reads it, clears the problem, and saving writes the mended text.
TEST(EditorUnreadRest, MendingTheRawTextReadsTheRestAndClearsTheProblem) {
  ScopedTempDir dir;
  CopyWorld();
  const Damage& d = kDamages[2];  // items
  std::string rest = Damaged(d);
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  ASSERT_EQ(model.Rows().items.size(), 4u);
  // A new row after the last one that reads is written in front of the rest.
  EXPECT_EQ(model.InsertRow(Table::Items, 4), "");
  EXPECT_EQ(model.Rows().unread[static_cast<int>(DataFile::Items)], rest);
  ASSERT_TRUE(model.Undo());

  std::string mended = rest;
  mended.replace(mended.find("6O"), 2, "60");
  EXPECT_EQ(model.SetUnreadText(DataFile::Items, mended), "");
  EXPECT_EQ(model.Rows().items.size(), 7u);
  EXPECT_EQ(model.Rows().unread[static_cast<int>(DataFile::Items)], "");
  for (const Problem& p : model.FindProblems()) EXPECT_EQ(p.unreadFile, -1) << ProblemLine(p);
  ASSERT_TRUE(model.Save(&error)) << error;
  for (const Problem& p : model.FindProblems()) EXPECT_EQ(p.unreadFile, -1) << ProblemLine(p);
  WorldModel again;
  ASSERT_TRUE(again.Open("world", &error));
  EXPECT_EQ(again.Rows().items.size(), 7u);
  // Undo gives the rest back.
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Rows().unread[static_cast<int>(DataFile::Items)], rest);
}

// An event record left open at the end of the file is unread too, and kept.
TEST(EditorUnreadRest, AnUnclosedLastRecordIsKept) {
  ScopedTempDir dir;
  CopyWorld();
  std::string path = PathOf(DataFile::Events);
  std::string tail = "<event>\n  <flag>3</flag>\n";
  WriteFile(path, ReadFile(path) + tail);
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  EXPECT_EQ(model.Rows().unread[static_cast<int>(DataFile::Events)], tail);
  EXPECT_EQ(EditEvent(model), "");
  ASSERT_TRUE(model.Save(&error)) << error;
  std::string after = ReadFile(path);
  EXPECT_EQ(after.substr(after.size() - tail.size()), tail);
}

// A world save writes every changed file or none: moving item 0 down changes the items, the
// events and the shop; with the shop's temporary unwritable (a folder in its place, which
// stops root as well), no file changes, the model stays dirty and the reason names the file.
// With the shop itself a folder, the renames already done are taken back.
TEST(EditorUnreadRest, AWorldSaveIsAllOrNothing) {
  for (bool failRename : {false, true}) {
    ScopedTempDir dir;
    CopyWorld();
    WorldModel model;
    std::string error;
    ASSERT_TRUE(model.Open("world", &error));
    std::vector<std::string> before = AllBytes();
    ASSERT_EQ(model.MoveRow(Table::Items, 0, 1), "");
    ASSERT_EQ(model.ChangedFiles(),
              (std::vector<DataFile>{DataFile::Events, DataFile::Items, DataFile::Shops}));
    std::string shop = PathOf(DataFile::Shops);
    std::string blocker = failRename ? shop : shop + ".tmp";
    if (failRename) {
      ASSERT_TRUE(fs::remove(shop));
    }
    ASSERT_TRUE(fs::create_directories(blocker + "/inside"));
    EXPECT_FALSE(model.Save(&error)) << failRename;
    EXPECT_NE(error.find(failRename ? "gamedata/shop.wtl" : "gamedata/shop.wtl.tmp"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(std::strerror(EISDIR)), std::string::npos) << error;
    EXPECT_TRUE(model.Dirty());
    fs::remove_all(blocker);
    if (failRename) WriteFile(shop, before[static_cast<int>(DataFile::Shops)]);
    EXPECT_EQ(AllBytes(), before) << failRename;
    for (int i = 0; i < kDataFileCount; ++i) {
      EXPECT_FALSE(fs::exists(PathOf(static_cast<DataFile>(i)) + ".tmp")) << i;
    }
    // Once the way is clear, the same save goes through.
    ASSERT_TRUE(model.Save(&error)) << error;
    EXPECT_FALSE(model.Dirty());
    EXPECT_NE(AllBytes()[static_cast<int>(DataFile::Shops)],
              before[static_cast<int>(DataFile::Shops)]);
  }
}

// The terrain names are saved with the data files, all or nothing: a names file that cannot be
// written leaves the edited item table as it was.
TEST(EditorUnreadRest, TheTerrainNamesJoinTheAllOrNothingSave) {
  ScopedTempDir dir;
  CopyWorld();
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  std::vector<std::string> before = AllBytes();
  ASSERT_EQ(EditItem(model), "");
  model.SetTerrainName(0, "grass");
  std::string blocker = "world/" + std::string(kTerrainNamesPath) + ".tmp";
  ASSERT_TRUE(fs::create_directories(blocker + "/inside"));
  EXPECT_FALSE(model.Save(&error));
  EXPECT_NE(error.find(kTerrainNamesPath), std::string::npos) << error;
  EXPECT_EQ(AllBytes(), before);
  fs::remove_all(blocker);
  ASSERT_TRUE(model.Save(&error)) << error;
  EXPECT_FALSE(model.Dirty());
  EXPECT_NE(AllBytes(), before);
}

// Save As moves the model to the new folder with nothing unsaved; the old folder is untouched.
TEST(EditorUnreadRest, SaveAsMovesTheWorldToTheNewFolder) {
  ScopedTempDir dir;
  CopyWorld();
  std::vector<std::string> before = AllBytes();
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  ASSERT_EQ(EditItem(model), "");
  ASSERT_TRUE(model.SaveAs("other", &error)) << error;
  EXPECT_EQ(model.Folder(), "other");
  EXPECT_FALSE(model.Dirty());
  EXPECT_EQ(AllBytes(), before);
  WorldModel again;
  ASSERT_TRUE(again.Open("other", &error)) << error;
  EXPECT_EQ(again.Rows().items, model.Rows().items);
  EXPECT_TRUE(fs::exists("other/img/mapchip.png"));
}

// A name with a byte that is not Shift-JIS, and a table with no rows, are reported at their
// file and line.
TEST(EditorChecks, ABadByteAndAnEmptyTableAreReported) {
  ScopedTempDir dir;
  CopyWorld();
  WriteFile(PathOf(DataFile::Items),
            "herb -1 10 20 0 0 0 0\nab\xFF"
            "c -1 30 50 0 0 0 0\n");
  WriteFile(PathOf(DataFile::Enemies), "\n");
  WriteFile(PathOf(DataFile::Spawns), "");
  WorldModel model;
  std::string error;
  ASSERT_TRUE(model.Open("world", &error));
  std::vector<std::string> lines;
  for (const Problem& p : model.FindProblems()) lines.push_back(ProblemLine(p));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(
      has("gamedata/itemdata.wgd:2: item 1: the name holds 0xFF, a byte that is not "
          "Shift-JIS"));
  EXPECT_TRUE(has("gamedata/enemydata.wgd: the table has no rows"));
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("gamedata/enemyposition"), std::string::npos) << line;
}

}  // namespace
