/*
 * Gives each benchmark run a private copy of the bundled world and a Program started on it.
 * EnterGameCopy copies the world into a fresh temporary folder and makes it the working directory,
 * StartNewGame starts a game there on the field, and LeaveGameCopy removes the folder.
 */
#include "bench/bench_world.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "data/new_game.h"
#include "platform/host_offscreen.h"

namespace fs = std::filesystem;

std::string EnterGameCopy() {
  std::string pattern = (fs::temp_directory_path() / "velk-bench-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern then holds the new folder's path.
  if (mkdtemp(pattern.data()) == nullptr) return "";
  std::error_code error;
  fs::copy(fs::path(VELK_SOURCE_DIR) / "game", pattern, fs::copy_options::recursive, error);
  if (error || chdir(pattern.c_str()) != 0) {
    fs::remove_all(pattern, error);
    return "";
  }
  return pattern;
}

void LeaveGameCopy(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code error;
  // Steps out of the folder first, because it is still the working directory when removal starts.
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(folder, error);
}

std::unique_ptr<Program> StartNewGame() {
  OffscreenReset();
  auto program = std::make_unique<Program>();
  if (StartUp(*program) != 0) return nullptr;
  SetDefaultKeyBindings(program->input, program->bindings);
  if (NewGameSetup(program->game, program->world, program->sprites.characterFrames) != 0) {
    return nullptr;
  }
  program->gameSetUp = true;
  program->game.enemies = PlaceEnemies(program->world.spawns, program->world.enemies,
                                       TilePos{program->game.hero.x, program->game.hero.y});
  program->scene = Field;
  return program;
}
