/*
 * Implements the shared harness pieces. A broken rule prints its message and traps so libFuzzer
 * keeps the input, and every temporary path handed out is recorded so one exit handler can remove
 * it. The fixed world is rebuilt in code on each FuzzWorld call, from four terrain rows, a 6 x 5
 * grid, three level rows, four items, two enemies and three events. Its sprite numbers come from
 * the two fixed tables. FuzzOpenPlatform must run before the targets read any file.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/host_offscreen.h"
#include "platform/platform.h"

void FuzzFail(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "broken rule at %s:%d: %s\n", file, line, rule);
  std::fflush(stderr);
  // A trap raises a signal instead of exiting normally, so libFuzzer counts the run as a crash and
  // saves the input that caused it.
  __builtin_trap();
}

void FuzzRequire(const std::string& report) {
  if (report.empty()) return;
  std::fprintf(stderr, "broken rule: %s\n", report.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

void FuzzOpenPlatform() {
  OffscreenReset();
  // This exits with status 1 instead of trapping, because it runs before any input has been read.
  if (InitPlatform() != 0) {
    std::fprintf(stderr, "the offscreen platform could not be opened\n");
    std::exit(1);
  }
}

namespace {

// The temporary files of this process, removed when it ends normally (a crash leaves them in
// the temporary folder, where a human wants to look anyway). libFuzzer gives its entry point
// no user data, so the harness keeps this list at namespace scope.
std::vector<std::string> tempFiles;

void RemoveTempFiles() {
  for (const std::string& path : tempFiles) {
    std::remove(path.c_str());
    // Each recorded path is removed together with any ".tmp" file beside it.
    std::remove((path + ".tmp").c_str());
  }
}

std::vector<std::vector<int>> MakeCharacterFrames() {
  std::vector<std::vector<int>> out(kFuzzCharacterCount);
  for (int c = 0; c < kFuzzCharacterCount; ++c) {
    // Character c gets twelve consecutive frame numbers starting at 200 + 12c, so character 1
    // holds 212..223. No frame number overlaps the map chips 100..107.
    for (int f = 0; f < 12; ++f) out[c].push_back(200 + 12 * c + f);
  }
  return out;
}

const std::vector<int> kMapChips = {100, 101, 102, 103, 104, 105, 106, 107};
const std::vector<std::vector<int>> kCharacterFrames = MakeCharacterFrames();

}  // namespace

std::string FuzzTempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/velk-fuzz-" +
                     std::to_string(getpid()) + "-" + name;
  // The handler is registered only with the first path, so it runs once per process however many
  // paths are made.
  if (tempFiles.empty()) std::atexit(RemoveTempFiles);
  tempFiles.push_back(path);
  return path;
}

void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A file that failed to open or a short write stops the run here.
  FUZZ_CHECK(out.good());
}

std::string FuzzReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

const std::vector<int>& FuzzMapChips() { return kMapChips; }

const std::vector<std::vector<int>>& FuzzCharacterFrames() { return kCharacterFrames; }

World FuzzWorld() {
  World world;
  // Row i gives terrain i its two cost columns. Terrain 2 costs 99 in both, and terrain 3 costs 3
  // in column 0 but 2 in column 1.
  const int32_t costs[4][2] = {{1, 1}, {2, 3}, {99, 99}, {3, 2}};
  for (int i = 0; i < 4; ++i) {
    world.terrain.push_back(TerrainDef{FuzzMapChips()[i], {costs[i][0], costs[i][1]}});
  }
  const int32_t grid[5][6] = {{0, 0, 1, 1, 2, 0},
                              {0, 3, 3, 1, 0, 0},
                              {0, 0, 0, 0, 2, 1},
                              {2, 2, 0, 3, 0, 0},
                              {0, 1, 1, 0, 0, 0}};
  for (int32_t y = 0; y < 5; ++y) {
    std::vector<Tile> row;
    for (int32_t x = 0; x < 6; ++x) {
      int32_t terrain = grid[y][x];
      // Each tile takes its terrain's chip, so grid[3][3] = 3 gives chip 103.
      row.push_back(Tile{x, y, terrain, world.terrain[terrain].chip});
    }
    world.tileMap.push_back(row);
  }
  world.levels = {LevelRow{0, 20, {4, 5, 3, 4, 3}}, LevelRow{30, 28, {4, 7, 4, 5, 3}},
                  LevelRow{80, 36, {5, 9, 5, 6, 4}}};
  world.items = {ItemDef{"herb", Consumable, 10, {30, 0, 0, 0, 0}},
                 ItemDef{"cap", Head, 40, {0, 0, 2, 0, 1}},
                 ItemDef{"sword", RightHand, 90, {0, 5, 0, 0, 0}},
                 ItemDef{"mail", Body, 120, {-1, 0, 6, -1, 0}}};
  EnemyDef slime{"slime", 8, 2, Stand, 3, 1, 2, 2, 1, true, FuzzCharacterFrames()[1]};
  EnemyDef wolf{"wolf", 14, 4, Chase, 6, 2, 6, 4, 2, false, FuzzCharacterFrames()[2]};
  world.enemies = {slime, wolf};
  world.spawns = {EnemySpawn{5, 0, 0}, EnemySpawn{3, 4, 1}};
  EventDef prologue;
  prologue.message = "start";
  EventDef defeat;
  defeat.message = "lost";
  EventDef chest;
  chest.x = 2;
  chest.y = 2;
  chest.onFlag = 0;
  chest.notFlags = {0};
  chest.message = "chest";
  chest.objects = {EventObject{GiveItem, 2, -1, -1}, EventObject{PlaceEnemy, 1, 4, 4}};
  world.events = {prologue, defeat, chest};
  world.shops = {ShopDef{1, 3, {0, 1, 3, 0}}};
  return world;
}
