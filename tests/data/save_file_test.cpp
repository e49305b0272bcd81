#include <gtest/gtest.h>

#include <sys/stat.h>

#include "data/new_game.h"
#include "data/save_file.h"
#include "tests/data/data_fixture.h"
#include "tests/data/world_fixture.h"

namespace {

// A world of 2 rows and 3 columns with 4 items, 3 enemy kinds and 2 levels.
World TinyWorld() {
  World world;
  world.terrain.resize(1);
  world.tileMap.assign(2, std::vector<Tile>(3));
  world.levels.resize(2);
  world.items.resize(4);
  world.enemies.resize(3);
  for (int k = 0; k < 3; ++k) world.enemies[k].frames = {10 * k, 10 * k + 1};
  return world;
}

// The game state of the save file's worked example.
GameState ExampleState() {
  GameState state = MakeEmptyGameState();
  Hero& hero = state.hero;
  hero.x = 5;
  hero.y = 7;
  hero.level = 1;
  hero.money = 250;
  hero.experience = 40;
  hero.hp = 18;
  hero.inventory = {0, 2};
  hero.equipment = {-1, 3, -1, -1, -1};
  state.explored = {{1, 0, 0}, {1, 0, 0}};
  state.enemies = {Enemy{2, 0, 2, {}}};
  state.flags = {0, 1};
  state.round = 12;
  return state;
}

const char kExampleFile[] =
    "5 7\n1 250 40 18\n2\n0\n2\n-1\n3\n-1\n-1\n-1\n1 0 0\n1 0 0\n1\n2 0 2\n2\n0\n1\n12\n";

int Write(const GameState& s, const std::string& path) {
  return WriteSaveFile(s.round, s.hero, s.explored, s.enemies, s.flags, path.c_str());
}

}  // namespace

using SaveFile = DataTest;

TEST_F(SaveFile, WorkedExampleLineByLine) {
  ASSERT_EQ(Write(ExampleState(), "save.wgd"), 0);
  EXPECT_EQ(ReadFile("save.wgd"), kExampleFile);
  struct stat info;
  EXPECT_NE(stat("save.wgd.tmp", &info), 0);  // the temporary file is gone
}

// The flag part of a save: up to 65,536 entries it is written entry by entry, as every save
// before larger flag numbers was, so old saves read as they always did. A longer list is
// written as its length negated, the number of flags set and their numbers, so a flag
// numbered from a map position costs a line, not megabytes. Each form loads back exactly.
TEST_F(SaveFile, FlagListsOfEverySizeRoundTripAndStaySmall) {
  struct Case {
    const char* why;
    size_t length;             // entries in the list
    std::vector<int32_t> set;  // flags set, ascending
    bool entryByEntry;
  };
  const Case cases[] = {
      {"no flags", 0, {}, true},
      {"a few flags", 4, {1, 3}, true},
      {"the old limit", 65536, {0, 65535}, true},
      {"one entry more", 65537, {2, 65536}, false},
      {"unset flags at the end keep the length", 70000, {5}, false},
      {"map-position numbers up to the limit",
       static_cast<size_t>(kFlagLimit),
       {7, 4000000, kFlagLimit - 1},
       false},
  };
  World world = TinyWorld();
  GameState state = ExampleState();
  state.hero.x = 2;  // on the tiny map
  state.hero.y = 1;
  state.flags.clear();
  ASSERT_EQ(Write(state, "save.wgd"), 0);
  std::string noFlags = ReadFile("save.wgd");
  const std::string tail = "0\n12\n";  // flag count 0, round 12
  ASSERT_EQ(noFlags.substr(noFlags.size() - tail.size()), tail);
  std::string head = noFlags.substr(0, noFlags.size() - tail.size());

  for (const Case& c : cases) {
    state.flags.assign(c.length, 0);
    for (int32_t n : c.set) state.flags[static_cast<size_t>(n)] = 1;
    std::string flagPart;
    if (c.entryByEntry) {
      flagPart = std::to_string(c.length) + "\n";
      for (uint8_t f : state.flags) flagPart += std::to_string(f) + "\n";
    } else {
      flagPart = "-" + std::to_string(c.length) + "\n" + std::to_string(c.set.size()) + "\n";
      for (int32_t n : c.set) flagPart += std::to_string(n) + "\n";
    }
    ASSERT_EQ(Write(state, "save.wgd"), 0) << c.why;
    // Sizes first: a file written entry by entry where it should not be is megabytes long.
    std::string written = ReadFile("save.wgd");
    std::string expected = head + flagPart + "12\n";
    EXPECT_EQ(written.size(), expected.size()) << c.why;
    EXPECT_TRUE(written == expected) << c.why;

    GameState loaded = MakeEmptyGameState();
    loaded.explored.assign(2, std::vector<int32_t>(3, 0));
    ASSERT_EQ(ReadSaveFile(loaded, world, "save.wgd"), 0) << c.why;
    EXPECT_TRUE(loaded.flags == state.flags) << c.why;
    for (int32_t n : c.set) EXPECT_TRUE(FlagIsSet(loaded.flags, n)) << c.why << " " << n;
    EXPECT_EQ(loaded.round, 12) << c.why;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveFile, EdgesOfTheLayout) {
  GameState state = MakeEmptyGameState();
  state.explored = {{1}, {0}};
  ASSERT_EQ(Write(state, "save.wgd"), 0);
  // Empty inventory: length 0 and no lines; five equipment lines; one-tile rows without a
  // trailing space; no enemies: the flag count follows at once.
  EXPECT_EQ(ReadFile("save.wgd"), "0 0\n0 0 0 0\n0\n-1\n-1\n-1\n-1\n-1\n1\n0\n0\n0\n1\n");
}

TEST_F(SaveFile, ReadsTheWorkedExampleOverTheSetUpState) {
  World world = TinyWorld();
  GameState state = MakeEmptyGameState();
  state.hero.frames = {7, 8};
  state.explored.assign(2, std::vector<int32_t>(3, 0));
  state.cursor = {1, 1};
  // The hero's tile (5, 7) is off this 3x2 map, so move it on first.
  std::string text = kExampleFile;
  text.replace(0, 3, "2 1");
  WriteFile("save.wgd", text);
  ASSERT_EQ(ReadSaveFile(state, world, "save.wgd"), 0);
  GameState expected = ExampleState();
  EXPECT_EQ(state.hero.x, 2);
  EXPECT_EQ(state.hero.y, 1);
  EXPECT_EQ(state.hero.level, expected.hero.level);
  EXPECT_EQ(state.hero.money, 250);
  EXPECT_EQ(state.hero.experience, 40);
  EXPECT_EQ(state.hero.hp, 18);
  // The worn item 3 lengthens the inventory but is not counted in it.
  EXPECT_EQ(state.hero.inventory, (std::vector<int32_t>{0, 2, 0, 0}));
  EXPECT_EQ(state.hero.equipment, expected.hero.equipment);
  EXPECT_EQ(state.hero.frames, (std::vector<int>{7, 8}));
  EXPECT_EQ(state.explored, expected.explored);
  ASSERT_EQ(state.enemies.size(), 1u);
  EXPECT_EQ(state.enemies[0].x, 2);
  EXPECT_EQ(state.enemies[0].kind, 2);
  EXPECT_EQ(state.enemies[0].frames, (std::vector<int>{20, 21}));
  EXPECT_EQ(state.flags, expected.flags);
  EXPECT_EQ(state.round, 12);
  EXPECT_EQ(state.cursor, (TilePos{1, 1}));  // the scene loop places the cursor
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveFile, RoundTripThroughAPlayedGame) {
  World world = SmallWorld();
  auto characters = FakeCharacters(4);
  GameState played = MakeEmptyGameState();
  ASSERT_EQ(NewGameSetup(played, world, characters,
                         SourcePath("tests/worlds/small/gamedata/init.wgd").c_str()),
            0);
  played.enemies = PlaceEnemies(world.spawns, world.enemies, {played.hero.x, played.hero.y});
  played.hero.x = 12;
  played.hero.y = 4;
  played.hero.level = 2;
  played.hero.money = 1234;
  played.hero.experience = 77;
  played.hero.hp = 9;
  AddItem(played.hero, 0);
  AddItem(played.hero, 0);
  AddItem(played.hero, 5);
  played.hero.equipment = {2, 3, -1, 5, 6};
  for (int x = 0; x < 24; ++x) played.explored[8][x] = 1;
  played.enemies.erase(played.enemies.begin() + 1);
  played.enemies.push_back(MakeEnemy(21, 10, 2, world.enemies));
  SetFlag(played.flags, 0);
  SetFlag(played.flags, 2);
  played.round = 57;
  played.cursor = {20, 3};
  ASSERT_EQ(WriteSaveFile(played.round, played.hero, played.explored, played.enemies, played.flags,
                          "save.wgd"),
            0);

  GameState loaded = MakeEmptyGameState();
  ASSERT_EQ(NewGameSetup(loaded, world, characters,
                         SourcePath("tests/worlds/small/gamedata/init.wgd").c_str()),
            0);
  ASSERT_EQ(ReadSaveFile(loaded, world, "save.wgd"), 0);
  loaded.hero.inventory.resize(played.hero.inventory.size(), 0);  // trailing zeros may go
  EXPECT_EQ(loaded.hero.x, played.hero.x);
  EXPECT_EQ(loaded.hero.y, played.hero.y);
  EXPECT_EQ(loaded.hero.level, played.hero.level);
  EXPECT_EQ(loaded.hero.money, played.hero.money);
  EXPECT_EQ(loaded.hero.experience, played.hero.experience);
  EXPECT_EQ(loaded.hero.hp, played.hero.hp);
  EXPECT_EQ(loaded.hero.inventory, played.hero.inventory);
  EXPECT_EQ(loaded.hero.equipment, played.hero.equipment);
  EXPECT_EQ(loaded.hero.frames, played.hero.frames);
  EXPECT_EQ(loaded.explored, played.explored);
  ASSERT_EQ(loaded.enemies.size(), played.enemies.size());
  for (size_t i = 0; i < loaded.enemies.size(); ++i) {
    EXPECT_EQ(loaded.enemies[i].x, played.enemies[i].x);
    EXPECT_EQ(loaded.enemies[i].y, played.enemies[i].y);
    EXPECT_EQ(loaded.enemies[i].kind, played.enemies[i].kind);
    EXPECT_EQ(loaded.enemies[i].frames, played.enemies[i].frames);
  }
  EXPECT_EQ(loaded.flags, played.flags);
  EXPECT_EQ(loaded.round, played.round);
}

// Every broken or out-of-range file is a failed load that leaves the game as it was.
TEST_F(SaveFile, BadFilesFailWithoutChangingTheState) {
  World world = TinyWorld();
  struct Case {
    const char* why;
    std::string from;  // a piece of the good file...
    std::string to;    // ...replaced by this
  };
  const std::string good =
      "2 1\n1 250 40 18\n2\n0\n2\n-1\n3\n-1\n-1\n-1\n1 0 0\n1 0 0\n1\n2 0 2\n2\n0\n1\n12\n";
  const Case cases[] = {
      {"short file", "\n12\n", "\n"},
      {"non-number", "250", "lots"},
      {"hero off the map", "2 1\n1 250", "3 1\n1 250"},
      {"level without a row", "\n1 250", "\n2 250"},
      {"inventory beyond the items", "\n2\n0\n2\n", "\n5\n0\n2\n0\n0\n1\n"},
      {"equipment without a row", "\n3\n-1\n", "\n4\n-1\n"},
      {"negative equipment", "\n3\n-1\n", "\n-2\n-1\n"},
      {"explored not 0 or 1", "1 0 0\n1 0 0", "1 0 0\n1 2 0"},
      {"enemy kind without a row", "2 0 2\n", "2 0 3\n"},
      {"enemy off the map", "2 0 2\n", "2 2 2\n"},
      {"negative flag count", "\n2\n0\n1\n12\n", "\n-1\n12\n"},
      {"huge flag count", "\n2\n0\n1\n12\n", "\n99999999\n0\n1\n12\n"},
      {"set flags: a flag beyond its list", "\n2\n0\n1\n12\n", "\n-3\n1\n3\n12\n"},
      {"set flags: a negative flag", "\n2\n0\n1\n12\n", "\n-3\n1\n-1\n12\n"},
      {"set flags: more than the list holds", "\n2\n0\n1\n12\n", "\n-2\n3\n0\n1\n12\n"},
      {"set flags: a negative count", "\n2\n0\n1\n12\n", "\n-3\n-1\n12\n"},
      {"set flags: fewer than counted", "\n2\n0\n1\n12\n", "\n-3\n2\n1\n"},
      {"set flags: a list beyond the limit", "\n2\n0\n1\n12\n", "\n-16777217\n0\n12\n"},
      {"set flags: the most negative length", "\n2\n0\n1\n12\n", "\n-2147483648\n0\n12\n"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.why;
    text.replace(at, c.from.size(), c.to);
    WriteFile("save.wgd", text);
    OffscreenClearBoxes();
    GameState state = ExampleState();
    GameState before = state;
    EXPECT_EQ(ReadSaveFile(state, world, "save.wgd"), -1) << c.why;
    EXPECT_EQ(Boxes(), (Texts{"ロードに失敗しました"})) << c.why;
    EXPECT_EQ(state.hero.x, before.hero.x) << c.why;
    EXPECT_EQ(state.hero.inventory, before.hero.inventory) << c.why;
    EXPECT_EQ(state.explored, before.explored) << c.why;
    EXPECT_EQ(state.enemies.size(), before.enemies.size()) << c.why;
    EXPECT_EQ(state.flags, before.flags) << c.why;
    EXPECT_EQ(state.round, before.round) << c.why;
  }
  // The untouched file itself loads.
  WriteFile("save.wgd", good);
  GameState state = MakeEmptyGameState();
  EXPECT_EQ(ReadSaveFile(state, world, "save.wgd"), 0);
}

TEST_F(SaveFile, MissingFileIsAFailedLoad) {
  GameState state = ExampleState();
  EXPECT_EQ(ReadSaveFile(state, TinyWorld(), Missing().c_str()), -1);
  EXPECT_EQ(Boxes(), (Texts{"ロードに失敗しました"}));
  EXPECT_EQ(state.round, 12);
}

TEST_F(SaveFile, FailedWriteKeepsThePreviousFile) {
  WriteFile("save.wgd", "previous save\n");
  // The temporary file cannot be created: a folder stands in its place.
  ASSERT_EQ(mkdir("save.wgd.tmp", 0755), 0);
  EXPECT_EQ(Write(ExampleState(), "save.wgd"), -1);
  EXPECT_EQ(ReadFile("save.wgd"), "previous save\n");
  EXPECT_EQ(Boxes(), (Texts{"セーブに失敗しました"}));
  // The target cannot be replaced: it is a folder.
  OffscreenClearBoxes();
  ASSERT_EQ(mkdir("folder.wgd", 0755), 0);
  WriteFile("folder.wgd/inside", "kept");
  EXPECT_EQ(Write(ExampleState(), "folder.wgd"), -1);
  EXPECT_EQ(ReadFile("folder.wgd/inside"), "kept");
  EXPECT_EQ(Boxes(), (Texts{"セーブに失敗しました"}));
  struct stat info;
  EXPECT_NE(stat("folder.wgd.tmp", &info), 0);  // no temporary file left behind
}
