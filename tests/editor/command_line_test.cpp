// The editor's command line: --check on a table of broken worlds, --new writing a world the
// game's start-up accepts, --edit scripts refused whole or saved as the game reads them, and
// bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/map_file.h"
#include "data/new_game.h"
#include "data/paths.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "data/world_check.h"
#include "data/world_rules.h"
#include "editor/command_line.h"
#include "editor/model.h"
#include "platform/host_offscreen.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "tests/support/test_support.h"
#include "ui/input.h"

namespace fs = std::filesystem;

namespace {

struct EditorRun {
  int status = 0;
  std::string out;  // stdout
  std::string err;  // stderr
};

EditorRun Editor(std::vector<std::string> args) {
  args.insert(args.begin(), "velkarune-editor");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EditorRun run;
  run.status = EditorCommandLine(static_cast<int>(argv.size()), argv.data());
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  return run;
}

void SmallWorld() {
  fs::create_directories("w");
  CopyTree(SourcePath("tests/worlds/small/gamedata"), "w/gamedata");
  CopyTree(SourcePath("game/img"), "w/img");
}

struct BrokenWorld {
  const char* why;
  const char* file;   // under w/, replaced (removed when text is null)
  const char* text;   // UTF-8, turned into Shift-JIS
  const char* first;  // the first line --check prints ("" = prints nothing)
  int lines;          // lines it prints
};

TEST(EditorCheck, PrintsEveryProblemAsFileLineMessage) {
  const BrokenWorld cases[] = {
      {"the small world is sound", nullptr, nullptr, "", 0},
      {"a spawn off the map and one of an unknown kind", "gamedata/enemyposition.wgd",
       "8 3 0\n15 10 1\n40 2 0\n5 16 7\n",
       "w/gamedata/enemyposition.wgd:3: 敵配置 2: マップの外の座標です: (40,2)", 2},
      {"map tiles naming no terrain row", "gamedata/landdata.wgd", "1 1\n1 1\n2 2\n3 4\n",
       "w/gamedata/worldmap.smp:5: (14,3) 地形データにない地形番号です: 4", 24},
      {"an item table with a line that does not read", "gamedata/itemdata.wgd",
       "やくそう -1 10 20 0 0 0 0\n上やくそう -1 30 50 0 0 0 0\n\n  どうのつるぎ 1 100 0 five\n",
       "w/gamedata/itemdata.wgd:4: this record does not read: the game ignores it and the rest "
       "of the file",
       0},
      {"a shop in the lake", "gamedata/shop.wtl",
       "<shop>\n<position_x>6</position_x><position_y>8</position_y><id>0</id>\n</shop>\n"
       "<shop>\n<position_x>16</position_x>\n<position_y>4</position_y>\n</shop>\n",
       "w/gamedata/shop.wtl:4: shop 1 at (16,4) cannot be reached from the start", 1},
      {"an event waiting for a flag nobody sets", "gamedata/event.wtl",
       "<event><onflag>0</onflag><message>a</message></event>\n<event></event>\n"
       "<event>\n<flag>7</flag>\n<coordinate_x>12</coordinate_x><coordinate_y>4</coordinate_y>\n"
       "<object><object_type>2</object_type></object></event>\n",
       "w/gamedata/event.wtl:3: event 2 can never fire: its flags are never set (or a notflag "
       "always is)",
       3},
      {"an event file whose tags do not match", "gamedata/event.wtl",
       "<event><onflag>0</onflag></event>\n<event>\n<message>b</flag>\n</event>\n",
       "w/gamedata/event.wtl:3: イベントファイルが不正です: the game reads no further", 0},
      {"no new-game settings", "gamedata/init.wgd", nullptr,
       "w/gamedata/init.wgd: the file is missing", 0},
  };
  for (const BrokenWorld& c : cases) {
    ScopedTempDir dir;
    SmallWorld();
    if (c.file != nullptr) {
      std::string path = std::string("w/") + c.file;
      if (c.text == nullptr) {
        fs::remove(path);
      } else {
        WriteFile(path, Sjis(c.text));
      }
    }
    EditorRun run = Editor({"--check", "w"});
    EXPECT_EQ(run.status, c.file == nullptr ? 0 : 1) << c.why << "\n" << run.out;
    std::string first = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(first, c.first) << c.why << "\n" << run.out;
    if (c.lines > 0) {
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.lines) << c.why << run.out;
    }
  }
}

// A line of a small-world file replaced (text may hold further lines).
struct LineEdit {
  const char* file;  // under w/
  int line;          // 1-based
  const char* text;  // UTF-8, turned into Shift-JIS
};

void EditLine(const LineEdit& edit) {
  std::string path = std::string("w/") + edit.file;
  std::string bytes = ReadFile(path), out;
  int line = 1;
  for (size_t at = 0; at <= bytes.size();) {
    size_t end = std::min(bytes.find('\n', at), bytes.size());
    out += line == edit.line ? Sjis(edit.text) : bytes.substr(at, end - at);
    if (end < bytes.size()) out += '\n';
    at = end + 1;
    ++line;
  }
  WriteFile(path, out);
}

// Where a fault sits inside a record or the map, --check names that line and says it once;
// an event or shop off the world's marked chips is a warning that leaves the exit status 0.
TEST(EditorCheck, NamesTheLineOfTheFaultOnceAndWarnsOfUnmarkedTiles) {
  // The small world: event 2 at (12,4) gives item 0 (object at line 15), event 3 at (20,10)
  // places enemy 2 (object at line 29), event 4 at (22,16); shop 0 at (6,8) sells items 0-6
  // (one <id> a line from line 4); the map is 24 wide, row y on line y + 2; terrain rows 0-4.
  const char* row4Short = "0 0 0 0 0 0 0 0 0 0 1 0 0 0 4 4 4 4 4 4 0 0 0";
  const char* row6Long = "0 0 0 0 0 0 0 0 0 0 1 0 0 0 4 4 4 4 4 4 0 0 0 0 0";
  const LineEdit markedRow = {"gamedata/landdata.wgd", 5, "99 99\n1 1"};  // row 5: 1/1
  const LineEdit mark20x10 = {"gamedata/worldmap.smp", 12,
                              "0 0 2 2 2 2 0 0 0 0 1 0 0 0 0 0 0 0 0 0 5 0 0 0"};
  const LineEdit mark22x16 = {"gamedata/worldmap.smp", 18,
                              "0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 5 0"};
  const LineEdit mark12x4 = {"gamedata/worldmap.smp", 6,
                             "0 0 0 0 0 0 0 0 0 0 1 0 5 0 4 4 4 4 4 4 0 0 0 0"};
  const LineEdit mark6x8 = {"gamedata/worldmap.smp", 10,
                            "1 1 1 1 1 1 5 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"};
  struct Case {
    const char* why;
    std::vector<LineEdit> edits;
    const char* first;  // the first line --check prints ("" = prints nothing)
    int lines;          // lines it prints
    int status;
  };
  const Case cases[] = {
      {"an event gives an item that does not exist",
       {{"gamedata/event.wtl", 17, "    <object_item>99</object_item>"}},
       "w/gamedata/event.wtl:15: イベント 2: アイテムデータにないアイテム番号です: 99",
       1,
       1},
      {"an event places an enemy kind that does not exist",
       {{"gamedata/event.wtl", 31, "    <object_item>9</object_item>"}},
       "w/gamedata/event.wtl:29: イベント 3: 敵データにない敵の種類です: 9",
       1,
       1},
      {"a shop sells an item that does not exist",
       {{"gamedata/shop.wtl", 9, "  <id>99</id>"}},
       "w/gamedata/shop.wtl:9: 店 0: アイテムデータにないアイテム番号です: 99",
       1,
       1},
      {"a short map row leaves the map unread",
       {{"gamedata/worldmap.smp", 6, row4Short}},
       "w/gamedata/worldmap.smp:6: the map does not read: row 4 holds 23 numbers, not the 24 of "
       "the first line",
       1,
       1},
      {"a short map row made up by a long one reads, shifted",
       {{"gamedata/worldmap.smp", 6, row4Short}, {"gamedata/worldmap.smp", 8, row6Long}},
       "w/gamedata/worldmap.smp:6: map row 4 holds 23 numbers, not the 24 of the first line: the "
       "game reads the numbers in one run, so every tile after it moves",
       1,
       1},
      {"an event and the shop on plain ground where the other events stand on a marked chip",
       {markedRow, mark20x10, mark22x16},
       "w/gamedata/event.wtl:8: warning: event 2 at (12,4) stands on unmarked ground (terrain 0), "
       "where this world's events and shops stand on chips of their own",
       3,  // and the marked place (20,10), silent until its flag is set
       0},
      {"every event and the shop on the marked chip, two of them silent at some step",
       {markedRow, mark20x10, mark22x16, mark12x4, mark6x8},
       "w/gamedata/event.wtl:8: warning: nothing answers at (12,4) once event 2 has fired (event "
       "2's place): a player who asks there finds nothing and may never come back",
       2,
       0},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    SmallWorld();
    for (const LineEdit& edit : c.edits) EditLine(edit);
    EditorRun run = Editor({"--check", "w"});
    EXPECT_EQ(run.status, c.status) << c.why << "\n" << run.out;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.first) << c.why << "\n" << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.lines) << c.why << run.out;
  }
}

// The bundled world stands every event and shop on a marked chip and passes quietly; its
// signpost event moved one tile east onto the grass is warned of, and only that.
TEST(EditorCheck, TheBundledWorldIsQuietUntilAnEventStandsOnGrass) {
  ScopedTempDir dir;
  fs::create_directories("w");
  CopyTree(SourcePath("game/gamedata"), "w/gamedata");
  CopyTree(SourcePath("game/img"), "w/img");
  EditorRun run = Editor({"--check", "w"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EditLine({"gamedata/event.wtl", 237, "  <coordinate_x>47</coordinate_x>"});
  run = Editor({"--check", "w"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "w/gamedata/event.wtl:236: warning: event 22 at (47,23) stands on unmarked ground "
            "(terrain 0), where this world's events and shops stand on chips of their own\n");
}

TEST(EditorCheck, BadArgumentsExitWithTwoAndNoArgumentsOpenTheWindow) {
  EXPECT_EQ(Editor({}).status, -1);
  EXPECT_EQ(Editor({"some/world"}).status, -1);
  EXPECT_EQ(Editor({"--check"}).status, 2);
  EXPECT_EQ(Editor({"--check", "a", "b"}).status, 2);
  EXPECT_EQ(Editor({"--frobnicate", "a"}).status, 2);
  EXPECT_EQ(Editor({"--edit", "a"}).status, 2);
  ScopedTempDir dir;
  EXPECT_EQ(Editor({"--check", "no-such-world"}).status, 2);
  WriteFile("s.txt", "tile 1 1 0\n");
  EXPECT_EQ(Editor({"--edit", "no-such-world", "s.txt"}).status, 2);
  ASSERT_EQ(Editor({"--new", "w"}).status, 0);
  EXPECT_EQ(Editor({"--edit", "w", "no-such-script"}).status, 2);
}

// The game fires only the first allowed event of a tile: a plain event put on the starter
// world's ending tile, before the ending and allowed whenever it is, hides the ending for good.
TEST(EditorCheck, AnEndingShadowedOnItsTileIsNoEnding) {
  ScopedTempDir dir;
  ASSERT_EQ(Editor({"--new", "w"}).status, 0);
  {
    WorldModel model;
    std::string error;
    ASSERT_TRUE(model.Open("w", &error)) << error;
    EventDef ending = model.Rows().events[2];
    ASSERT_TRUE(EventEndsGame(ending));
    EventDef plain;
    plain.x = ending.x;
    plain.y = ending.y;
    plain.message = Sjis("看板がある");
    ASSERT_EQ(model.InsertRow(Table::Events, 2), "");
    ASSERT_EQ(model.SetEvent(2, plain), "");
    ASSERT_TRUE(model.Save(&error)) << error;
  }
  EditorRun run = Editor({"--check", "w"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("event.wtl:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(": event 3 can never fire: event 2 on the same tile comes first\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(": no event that ends the game can ever fire\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
}

// The starter world passes its own check and the game's start-up: every file reads completely
// with the real image sizes, the world check shows nothing and a new game is set up.
TEST(EditorNew, WritesAWorldTheGameStartsOn) {
  ScopedTempDir dir;
  EditorRun made = Editor({"--new", "starter"});
  ASSERT_EQ(made.status, 0) << made.out;
  EXPECT_EQ(Editor({"--check", "starter"}).out, "");
  EXPECT_EQ(Editor({"--check", "starter"}).status, 0);
  EXPECT_EQ(Editor({"--new", "starter"}).status, 2);  // never over an existing world

  OffscreenClearBoxes();
  fs::path world = fs::absolute("starter");
  fs::current_path(world);
  int chipsWide = 0, chipsHigh = 0, charaWide = 0, charaHigh = 0;
  int chips = LoadImage("img/mapchip.png"), chara = LoadImage("img/chara.bmp");
  ASSERT_GE(chips, 0);
  ASSERT_GE(chara, 0);
  ImageSize(chips, &chipsWide, &chipsHigh);
  ImageSize(chara, &charaWide, &charaHigh);
  int chipCount = (chipsWide / 32) * (chipsHigh / 32), characters = charaWide / 24 / 3;
  std::vector<int> chipHandles(chipCount, 1);
  std::vector<std::vector<int>> frames(characters, std::vector<int>(12, 1));
  World w;
  ASSERT_EQ(LoadTerrainTable(kTerrainPath, chipHandles, w.terrain), 0);
  ASSERT_EQ(LoadTileMap(kWorldMapPath, w.terrain, w.tileMap), 0);
  ASSERT_EQ(LoadLevelTable(kLevelsPath, w.levels), 0);
  w.events = LoadEvents(kEventsPath);
  w.items = LoadItemTable(kItemsPath);
  w.shops = LoadShops(kShopsPath);
  w.enemies = LoadEnemyTable(kEnemiesPath, frames);
  w.spawns = LoadEnemySpawns(kSpawnsPath);
  EXPECT_EQ(CheckWorld(w, chipCount, characters), 0);
  GameState state = MakeEmptyGameState();
  EXPECT_EQ(NewGameSetup(state, w, frames), 0);
  EXPECT_TRUE(OffscreenBoxes().empty()) << OffscreenBoxes()[0].text;
  EXPECT_EQ(w.events.size(), 3u);
  EXPECT_FALSE(w.spawns.empty());
  fs::current_path(world.parent_path());
}

// A new world carries the key bindings the package installs, so the game's first screen on it
// is the title, not the box about a missing config.txt: the bytes of packaging/config.txt,
// which the game reads without a box as its own defaults. A config.txt already in the folder
// is the player's and stays.
TEST(EditorNew, WritesTheDefaultKeyBindings) {
  ScopedTempDir dir;
  ASSERT_EQ(Editor({"--new", "starter"}).status, 0);
  EXPECT_EQ(ReadFile("starter/config.txt"), ReadFile(SourcePath("packaging/config.txt")));
  OffscreenClearBoxes();
  InputSnapshot snapshot = InitialInputSnapshot();
  KeyBindings defaults, read;
  SetDefaultKeyBindings(snapshot, defaults);
  read.keyboardRow.fill(-1);
  read.padRow.fill(-1);
  LoadKeyBindings(read, "starter/config.txt");
  EXPECT_TRUE(OffscreenBoxes().empty());
  EXPECT_EQ(read.keyboardRow, defaults.keyboardRow);
  EXPECT_EQ(read.padRow, defaults.padRow);

  fs::create_directories("mine");
  WriteFile("mine/config.txt", "31 30 32 17 44 45 57\n1 2 4 8 16 32 64\n");
  ASSERT_EQ(Editor({"--new", "mine"}).status, 0);
  EXPECT_EQ(ReadFile("mine/config.txt"), "31 30 32 17 44 45 57\n1 2 4 8 16 32 64\n");
}

// Every data file's bytes, by path.
std::vector<std::string> DataBytes(const std::string& world) {
  std::vector<std::string> bytes;
  for (int f = 0; f < kDataFileCount; ++f) {
    bytes.push_back(ReadFile(world + "/" + DataFilePath(static_cast<DataFile>(f))));
  }
  return bytes;
}

// A script stops at its first line that does not read or that the model refuses, and a
// script that leaves the world with an error stops before saving: either way no file
// changes. The starter world: 24 x 18, one item (given by event 0), one enemy, one spawn,
// events 0-2, no shop.
TEST(EditorEdit, RefusesTheWholeScriptAtItsFirstBadLine) {
  struct Case {
    const char* why;
    const char* script;
    int status;
    const char* start;   // how stderr starts ("" = prints nothing there)
    const char* needle;  // in stderr or stdout
  };
  const Case cases[] = {
      {"an unknown command after a good one", "tile 2 2 1\n\n# fly\nfly 3 3\n", 1,
       "s.txt:4: ", "unknown command 'fly'"},
      {"an item row short of its prices", "item 0 薬草 -1 10 30 0 0\n", 1,
       "s.txt:1: ", "itemdata.wgd"},
      {"a spawn row with a field left over", "spawn 0 3 4 0 9\n", 1,
       "s.txt:1: ", "enemyposition.wgd"},
      {"a row beyond the end", "item 2 上薬草 -1 30 90 0 0 0 0\n", 1,
       "s.txt:1: ", "row 2 is beyond its end"},
      {"a name without a Shift-JIS form", "item 1 薬草\xF0\x9F\x98\x80 -1 10 30 0 0 0 0\n", 1,
       "s.txt:1: ", "has no Shift-JIS form"},
      {"an event record without its closing tag", "event 3\n<event>\n  <message>看板</message>\n",
       1, "s.txt:1: ", "</event>"},
      {"a tile off the map", "tile 24 3 1\n", 1, "s.txt:1: ", "off the map"},
      {"a delete the model refuses", "delete item 0\n", 1, "s.txt:1: ", "still used by"},
      {"a spawn of an enemy kind that does not exist", "spawn 0 12 4 5\n", 1,
       "velkarune-editor: ", "enemyposition.wgd:1: "},
      {"nothing but comments", "# nothing yet\n\n", 0, "", "holds no command"},
      {"a set of a column the table lacks", "set item 0 power 3\n", 1, "s.txt:1: ",
       "no column 'power'"},
      {"a set whose value the reader refuses", "set enemy 0 attack many\n", 1, "s.txt:1: ",
       "enemydata.wgd"},
      {"a set of a row beyond the end", "set spawn 5 x 3\n", 1, "s.txt:1: ",
       "row 5 is beyond its end"},
      {"a set without a value", "set level 0 hp\n", 1, "s.txt:1: ", "set takes"},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    ASSERT_EQ(Editor({"--new", "w"}).status, 0);
    std::vector<std::string> before = DataBytes("w");
    WriteFile("s.txt", c.script);
    EditorRun run = Editor({"--edit", "w", "s.txt"});
    EXPECT_EQ(run.status, c.status) << c.why << "\n" << run.out << run.err;
    EXPECT_EQ(run.err.substr(0, std::string(c.start).size()), c.start) << c.why << "\n" << run.err;
    std::string said = run.err + run.out;
    EXPECT_NE(said.find(c.needle), std::string::npos) << c.why << "\n" << said;
    EXPECT_TRUE(DataBytes("w") == before) << c.why;
  }
}

// Each command lands in its file as the game's readers read it back; a script that changes one
// file leaves every other file's bytes as they were.
TEST(EditorEdit, EachCommandLandsInItsFileAndTheRestKeepTheirBytes) {
  ScopedTempDir dir;
  ASSERT_EQ(Editor({"--new", "w"}).status, 0);
  std::vector<std::string> before = DataBytes("w");
  WriteFile("one.txt", "spawn 0 12 5 0\n");
  EditorRun run = Editor({"--edit", "w", "one.txt"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "velkarune-editor: applied 1 command(s) of one.txt and saved w\n");
  std::vector<std::string> after = DataBytes("w");
  for (int f = 0; f < kDataFileCount; ++f) {
    EXPECT_EQ(after[f] == before[f], static_cast<DataFile>(f) != DataFile::Spawns)
        << DataFilePath(static_cast<DataFile>(f));
  }

  WriteFile("all.txt",
            "# one of each\n"
            "tile 2 2 3\n"
            "rect 4 3 6 4 3\n"
            "terrain 2 5 4\n"
            "level 0 0 50 6 9 4 5 4\n"
            "item 1 上薬草 -1 30 90 0 0 0 0\n"
            "enemy 0 スライム 20 4 1 9 2 3 4 1 1 1\n"
            "set enemy 0 attack 11 escapable 0\n"
            "spawn 1 6 6 0\n"
            "delete spawn 0\n"
            "event 3\n"
            "<event>\n"
            "  <coordinate_x>10</coordinate_x><coordinate_y>10</coordinate_y>\n"
            "  <message>古い看板だ。</message>\n"
            "</event>\n"
            "shop 0\n"
            "<shop><position_x>8</position_x> <position_y>8</position_y>\n"
            "  <id>0</id> <id>1</id></shop>\n"
            "start 5 9 0 200 0 2 5 9 6 9\n"
            "# rows added without counting\n"
            "item + 毒消し -1 8 0 0 0 0 0\n"
            "event +\n"
            "<event><coordinate_x>11</coordinate_x><coordinate_y>10</coordinate_y>\n"
            "  <message>もう一つの看板だ。</message></event>\n");
  run = Editor({"--edit", "w", "all.txt"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("applied 14 command(s) of all.txt and saved w\n"), std::string::npos)
      << run.out;
  auto read = [&](const char* path) { return ReadFile(std::string("w/") + path); };
  std::vector<std::vector<int32_t>> map;
  ASSERT_TRUE(ParseMapGrid(read(kWorldMapPath), map, nullptr));
  EXPECT_EQ(map[2][2], 3);
  for (int32_t y = 2; y <= 5; ++y) {
    for (int32_t x = 3; x <= 7; ++x) {
      EXPECT_EQ(map[y][x], (y >= 3 && y <= 4 && x >= 4 && x <= 6) ? 3 : 1) << x << "," << y;
    }
  }
  std::vector<TerrainDef> terrain = ParseTerrainTable(read(kTerrainPath), {});
  ASSERT_GT(terrain.size(), 2u);
  EXPECT_EQ(terrain[2].moveCost[0], 5);
  EXPECT_EQ(terrain[2].moveCost[1], 4);
  LevelTable levels = ParseLevelTable(read(kLevelsPath));
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels[0].maxHp, 50);
  std::vector<ItemDef> items = ParseItemTable(read(kItemsPath));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].name, Sjis("上薬草"));
  EXPECT_EQ(items[1].price, 30);
  EXPECT_EQ(items[2].name, Sjis("毒消し"));
  std::vector<EnemyDef> enemies =
      ParseEnemyTable(read(kEnemiesPath), std::vector<std::vector<int>>(8));
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].hp, 20);  // the set after the whole row changed only its columns
  EXPECT_EQ(enemies[0].attack, 11);
  EXPECT_EQ(enemies[0].block, 2);
  EXPECT_FALSE(enemies[0].escapable);
  std::vector<EnemySpawn> spawns = ParseEnemySpawns(read(kSpawnsPath));
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].x, 6);
  EXPECT_EQ(spawns[0].y, 6);
  std::vector<EventDef> events = ParseEvents(read(kEventsPath));
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[3].x, 10);
  EXPECT_EQ(events[3].message, Sjis("古い看板だ。"));
  EXPECT_EQ(events[4].x, 11);
  EXPECT_EQ(events[4].message, Sjis("もう一つの看板だ。"));
  std::vector<ShopDef> shops = ParseShops(read(kShopsPath));
  ASSERT_EQ(shops.size(), 1u);
  EXPECT_EQ(shops[0].x, 8);
  EXPECT_EQ(shops[0].items, (std::vector<int32_t>{0, 1}));
  NewGameSettings start;
  ASSERT_TRUE(ParseNewGameSettings(read(kInitPath), start));
  EXPECT_EQ(start.money, 200);
  EXPECT_EQ(start.revealed, (std::vector<TilePos>{{5, 9}, {6, 9}}));
  EXPECT_EQ(ReadFile("w/config.txt"), ReadFile(SourcePath("packaging/config.txt")));
}

}  // namespace
