// The world editor's model on a world with one file of arbitrary bytes (the first byte chooses
// which): opening it, listing its problems and drawing its story never fail, and after an
// edit the files the model would save read back as the model's own rows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/map_file.h"
#include "data/new_game.h"
#include "data/paths.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "editor/model.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

std::string folder;  // this process's world
std::string copy;    // its scratch copy

void Write(const std::string& path, const std::string& bytes) {
  FuzzWriteFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The fuzz world's files in canonical form, and image headers that give 8 map-chip cells
// (64 x 128 pixels) and 3 characters (216 pixels wide).
void WriteBaseWorld() {
  World w = FuzzWorld();
  std::vector<std::vector<int32_t>> grid;
  for (const auto& row : w.tileMap) {
    grid.emplace_back();
    for (const Tile& t : row) grid.back().push_back(t.terrain);
  }
  for (EnemyDef& e : w.enemies) e.character = 1;
  NewGameSettings start;
  start.x = 1;
  start.y = 1;
  Write(folder + "/" + kTerrainPath, TerrainTableText(w.terrain));
  Write(folder + "/" + kWorldMapPath, MapGridText(grid));
  Write(folder + "/" + kLevelsPath, LevelTableText(w.levels));
  Write(folder + "/" + kEventsPath, EventsText(w.events));
  Write(folder + "/" + kItemsPath, ItemTableText(w.items));
  Write(folder + "/" + kShopsPath, ShopsText(w.shops));
  Write(folder + "/" + kEnemiesPath, EnemyTableText(w.enemies));
  Write(folder + "/" + kSpawnsPath, EnemySpawnsText(w.spawns));
  Write(folder + "/" + kInitPath, NewGameSettingsText(start));
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x80", 24);
  std::string bmp(26, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[18] = static_cast<char>(216);
  bmp[22] = static_cast<char>(128);
  for (const std::string& dir : {folder, copy}) {
    Write(dir + "/img/mapchip.png", png);
    Write(dir + "/img/chara.bmp", bmp);
  }
}

void RemoveWorlds() {
  std::error_code ignored;
  fs::remove_all(fs::path(folder).parent_path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  std::string base =
      (fs::temp_directory_path() / ("velk-fuzz-editor-" + std::to_string(getpid()))).string();
  folder = base + "/world";
  copy = base + "/copy";
  fs::create_directories(folder + "/gamedata");
  fs::create_directories(folder + "/img");
  fs::create_directories(copy + "/gamedata");
  fs::create_directories(copy + "/img");
  std::atexit(RemoveWorlds);
  WriteBaseWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DataFile file = static_cast<DataFile>(data[0] % kDataFileCount);
  std::string path = folder + "/" + DataFilePath(file);
  FuzzWriteFile(path, data + 1, size - 1);
  WorldModel model;
  std::string error;
  FUZZ_CHECK(model.Open(folder, &error));
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  FUZZ_CHECK(model.FileBytes(file) == bytes);  // kept as it came, until edited
  for (const Problem& p : model.FindProblems()) FUZZ_CHECK(!p.file.empty() && p.line >= 0);
  StoryGraph story = model.Story();
  FUZZ_CHECK(story.nodes.size() == model.Rows().events.size());
  // An edit of the file, written to the scratch copy, reads back as the model's rows.
  NewGameSettings s = model.Rows().newGame;
  s.money = s.money == 1 ? 2 : 1;
  // A new-game file that does not read in full is kept as it is and refuses edits (saving
  // must never shorten it); any other refusal is a fault.
  std::string refused = model.SetNewGame(s);
  FUZZ_CHECK(refused.empty() || !model.Rows().unread[static_cast<int>(DataFile::NewGame)].empty());
  if (model.MapWidth() > 0) model.PaintTiles({{0, 0, model.TerrainAt(0, 0) == 0 ? 1 : 0}});
  if (refused.empty()) FUZZ_CHECK(model.Dirty());
  // The files a save would leave (written here without the fsync of a real save, which would
  // cost most of each run).
  for (int i = 0; i < kDataFileCount; ++i) {
    DataFile f = static_cast<DataFile>(i);
    Write(copy + "/" + DataFilePath(f), model.FileBytes(f));
  }
  WorldModel reread;
  FUZZ_CHECK(reread.Open(copy, &error));
  FUZZ_CHECK(reread.Rows().newGame == model.Rows().newGame);
  FUZZ_CHECK(reread.Rows().map == model.Rows().map);
  while (model.Undo()) {
  }
  FUZZ_CHECK(!model.Dirty());
  WriteBaseWorld();
  return 0;
}
