// Start-up on a copy of the bundled world with one file spoiled: which files stop it, and the
// message each problem shows (the data files' own texts, defined once).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "data/save_file.h"
#include "platform/host_offscreen.h"
#include "tests/support/frame_driver.h"
#include "tests/support/test_support.h"

namespace {

struct StartUpCase {
  const char* why;
  const char* file;  // under gamedata/, replaced (or removed when text is null)
  const char* text;
  int result;
  std::vector<std::string> boxes;  // UTF-8
};

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const BoxRecord& box : OffscreenBoxes()) texts.push_back(box.text);
  return texts;
}

TEST(StartUp, SpoiledFilesStopItOrAreReportedOnce) {
  // The bundled terrain table with rows 0 and 3 made negative.
  std::string terrain = ReadFile(SourcePath("game/gamedata/landdata.wgd"));
  ASSERT_EQ(terrain.substr(0, 16), "2 2\n1 1\n3 2\n3 3\n");
  terrain.replace(0, 16, "-1 2\n1 1\n3 2\n2 -5\n");
  const StartUpCase cases[] = {
      {"the bundled world", nullptr, nullptr, 0, {}},
      {"no terrain table", "landdata.wgd", nullptr, -1, {"地形データの読み込みに失敗しました"}},
      {"no map",
       "worldmap.smp",
       nullptr,
       -1,
       {"マップの読み込みに失敗しました", "ワールドマップの読み込みに失敗しました"}},
      {"no level table", "lvtable.wgd", nullptr, -1, {"経験値テーブルの読み込みに失敗しました"}},
      {"a map beyond the size limit",
       "worldmap.smp",
       "2049 2048\n0 0 0\n",
       -1,
       {"マップの読み込みに失敗しました\n"
        "マップが大きすぎます（上限 4194304マス、一辺 16384マス）: 2049×2048",
        "ワールドマップの読み込みに失敗しました"}},
      {"negative terrain costs",
       "landdata.wgd",
       terrain.c_str(),
       0,
       {"地形データの読み込みに失敗しました\n"
        "地形 0: 移動コストが負の値です（0として扱います）: -1 2（ほか1件）"}},
  };
  for (const StartUpCase& c : cases) {
    ScopedTempDir dir;
    CopyTree(SourcePath("game"), dir.path());
    if (c.file != nullptr) {
      std::string path = std::string("gamedata/") + c.file;
      if (c.text == nullptr) {
        ASSERT_EQ(std::remove(path.c_str()), 0) << c.why;
      } else {
        WriteFile(path, c.text);
      }
    }
    OffscreenClearBoxes();
    auto program = std::make_unique<Program>();
    EXPECT_EQ(StartUp(*program), c.result) << c.why;
    ShutdownPlatform();  // StartUp opened it once more
    EXPECT_EQ(BoxTexts(), c.boxes) << c.why;
  }
}

// A settings file that lists a revealed tile off the map, and one more tile than it holds, no
// longer keeps the game from starting: a new game starts with the tiles it could use, and the
// player is told once in the run, not again at the next new game or load.
TEST(SceneLoop, SkippedRevealedTilesAreToldOnceAndTheGameStarts) {
  ScopedTempDir dir;
  CopyTree(SourcePath("game"), dir.path());
  WriteFile("gamedata/init.wgd", "11 39\n0 60 0\n3\n11 39\n99 99\n");
  OffscreenClearBoxes();
  auto program = std::make_unique<Program>();
  ASSERT_EQ(StartUp(*program), 0);
  SetDefaultKeyBindings(program->input, program->bindings);
  const std::vector<std::string> told = {
      "設定の読み込みに失敗しました\n探索済みマス 1: マップの外の座標です: (99,99)（ほか1件）"};

  int ms = 0;
  auto frame = [&](std::vector<int> keys) {
    OffscreenSetClock(ms += 100);
    OffscreenSetKeys(keys);
    RunFrame(*program);
  };
  for (int round = 0; round < 2; ++round) {
    program->scene = Title;
    frame({});
    frame({kKeyReturn});  // ゲームスタート
    EXPECT_EQ(program->scene, Field) << round;
    EXPECT_EQ(BoxTexts(), told) << round;
    EXPECT_EQ(program->game.hero.x, 11);
    EXPECT_EQ(program->game.explored[39][11], 1);
  }
  // A load runs the same set-up first: it goes on to the field without another box.
  const GameState& game = program->game;
  ASSERT_EQ(WriteSaveFile(game.round, game.hero, game.explored, game.enemies, game.flags), 0);
  program->scene = Title;
  frame({});
  frame({kKeyReturn});  // ロードゲーム, the first entry now that a save exists
  EXPECT_EQ(program->scene, LoadGame);
  frame({});
  EXPECT_EQ(program->scene, Field);
  EXPECT_EQ(BoxTexts(), told);
  ShutdownPlatform();
}

}  // namespace
