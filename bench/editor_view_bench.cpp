// The editor's map view on a 1024x1024 map: one whole frame (ImGui's layout, the visible tiles,
// grid and overlays, rasterised by SDL's software renderer on the dummy video driver and
// presented) at 100 % and at 25 %. Painting must never stutter: the goal is under 16 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/model.h"
#include "editor/ui/imgui_host.h"
#include "editor/ui/map_view.h"
#include "editor/ui/world_sprites.h"

namespace {

constexpr int32_t kMapSide = 1024;                       // tiles
constexpr int kWindowWidth = 1280, kWindowHeight = 800;  // pixels, the editor's opening size

// A copy of the bundled world whose map is kMapSide square, every terrain row in use.
std::string MakeBigWorld() {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("velk-editor-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(VELK_SOURCE_DIR) / "game", dir, fs::copy_options::recursive);
  std::ifstream terrainFile(dir / "gamedata/landdata.wgd");
  int rows = 0;
  for (std::string line; std::getline(terrainFile, line);) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
  }
  if (rows <= 0) rows = 1;
  std::ofstream map(dir / "gamedata/worldmap.smp", std::ios::binary);
  map << kMapSide << ' ' << kMapSide << "\n";
  for (int32_t y = 0; y < kMapSide; ++y) {
    for (int32_t x = 0; x < kMapSide; ++x) {
      map << ((x / 3 + y / 5 + (x ^ y) % 7) % rows) << (x + 1 < kMapSide ? ' ' : '\n');
    }
  }
  return dir.string();
}

struct BenchEditor {
  ImGuiHost host;
  WorldModel model;
  WorldSprites sprites;
  MapViewMemory view;
  std::string dir;
  bool ready = false;
};

void MapFrame(BenchEditor& editor) {
  BeginImGuiFrame();
  ImGui::SetNextWindowPos(ImVec2(290, 20));
  ImGui::SetNextWindowSize(ImVec2(kWindowWidth - 290 - 470, kWindowHeight - 40));
  ImGui::Begin("Map");
  DrawMapCanvas(editor.model, editor.sprites, editor.view);
  ImGui::End();
  EndImGuiFrame(editor.host);
}

void MapViewFrame(benchmark::State& state, float zoom) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  BenchEditor editor;
  editor.dir = MakeBigWorld();
  std::string error;
  if (OpenImGuiHost(editor.host, "bench", kWindowWidth, kWindowHeight, true) != 0 ||
      !editor.model.Open(editor.dir, &error) || editor.model.MapWidth() != kMapSide) {
    state.SkipWithError(("the 1024x1024 world could not be opened: " + error).c_str());
  } else {
    std::string problems;
    LoadWorldSprites(editor.host.renderer, editor.dir, editor.sprites, problems);
    editor.view.zoom = zoom;
    editor.view.grid = true;
    JumpMapView(editor.view, TilePos{kMapSide / 2, kMapSide / 2});
    MapFrame(editor);  // the font atlas and the first layout are not counted
    for (auto _ : state) MapFrame(editor);
    int32_t x0, x1, y0, y1;
    float tile = kChipPixels * zoom;
    VisibleRange(editor.view.scrollX, editor.view.viewWidth, tile, kMapSide, x0, x1);
    VisibleRange(editor.view.scrollY, editor.view.viewHeight, tile, kMapSide, y0, y1);
    state.counters["tiles_drawn"] = static_cast<double>((x1 - x0) * (y1 - y0));
  }
  FreeMapView(editor.view);
  FreeWorldSprites(editor.sprites);
  CloseImGuiHost(editor.host);
  std::filesystem::remove_all(editor.dir);
}

void BM_EditorMapView100(benchmark::State& state) { MapViewFrame(state, 1.0f); }
void BM_EditorMapView25(benchmark::State& state) { MapViewFrame(state, 0.25f); }
BENCHMARK(BM_EditorMapView100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EditorMapView25)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
