// The world editor's core: opening the bundled world into the model, and the whole --check of
// a world with a 1024 x 1024 map (read every file, the game's world check, reachability, the
// enemies and the story).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/command_line.h"
#include "editor/model.h"

namespace fs = std::filesystem;

namespace {

void BM_EditorOpenBundledWorld(benchmark::State& state) {
  const std::string world = std::string(VELK_SOURCE_DIR) + "/game";
  for (auto _ : state) {
    WorldModel model;
    std::string error;
    if (!model.Open(world, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(model.Rows().map.size());
  }
}
BENCHMARK(BM_EditorOpenBundledWorld)->Unit(benchmark::kMillisecond);

// The temporary folder of the large world, removed when the run ends.
struct ScratchFolder {
  std::string path;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

// The starter world grown to 1024 x 1024 open tiles, written once per run.
std::string LargeWorld() {
  static ScratchFolder scratch;
  static std::string folder;
  if (!folder.empty()) return folder;
  std::string pattern = (fs::temp_directory_path() / "velk-bench-editor-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "";
  scratch.path = pattern;
  std::string dir = pattern + "/world";
  std::string prog = "velkarune-editor", mode = "--new";
  char* argv[] = {prog.data(), mode.data(), dir.data()};
  if (EditorCommandLine(3, argv) != 0) return "";
  WorldModel model;
  std::string error;
  if (!model.Open(dir, &error) || !model.ResizeMap(1024, 1024, Anchor::TopLeft, 1).empty() ||
      !model.Save(&error)) {
    return "";
  }
  folder = dir;
  return folder;
}

void BM_EditorCheck1024World(benchmark::State& state) {
  std::string dir = LargeWorld();
  if (dir.empty()) {
    state.SkipWithError("the large world could not be written");
    return;
  }
  std::string prog = "velkarune-editor", mode = "--check";
  for (auto _ : state) {
    char* argv[] = {prog.data(), mode.data(), dir.data()};
    int status = EditorCommandLine(3, argv);
    if (status != 0) state.SkipWithError("the large world has problems");
  }
}
BENCHMARK(BM_EditorCheck1024World)->Unit(benchmark::kMillisecond);

}  // namespace
