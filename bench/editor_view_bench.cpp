// The editor's map view on a 1024x1024 map: one whole frame (ImGui's layout, the visible tiles,
// grid and overlays, rasterised by SDL's software renderer on the dummy video driver and
// presented) at 100 % and at 25 %. Painting must never stutter: the goal is under 16 ms.
// And painting on a 2048x2048 map with the problems panel beside it, whose checks run on
// their own thread: the longest frame of a few seconds of brush strokes (goal: under 50 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/model.h"
#include "editor/ui/imgui_host.h"
#include "editor/ui/map_view.h"
#include "editor/ui/panels/panels.h"
#include "editor/ui/world_sprites.h"

namespace {

constexpr int32_t kMapSide = 1024;                       // tiles
constexpr int kWindowWidth = 1280, kWindowHeight = 800;  // pixels, the editor's opening size

// A copy of the bundled world whose map is `side` tiles square, every terrain row in use.
std::string MakeBigWorld(int32_t side = kMapSide) {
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
  map << side << ' ' << side << "\n";
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      map << ((x / 3 + y / 5 + (x ^ y) % 7) % rows) << (x + 1 < side ? ' ' : '\n');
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

constexpr int32_t kPaintMapSide = 2048;  // tiles
constexpr int kStrokeFrames = 60;        // frames of one brush stroke before the button lifts

// One frame of the editor's middle and right: the map with the mouse where the script puts
// it, the problems panel beside it, and the title's unsaved-changes test, as the shell draws
// them every frame.
void PaintFrame(BenchEditor& editor, PanelsMemory& panels, ImVec2 mouse, bool down) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = mouse;
  io.MouseDown[0] = down;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(290, 60));
  ImGui::SetNextWindowSize(ImVec2(kWindowWidth - 290 - 470, kWindowHeight - 90));
  ImGui::Begin("Map");
  DrawMapCanvas(editor.model, editor.sprites, editor.view);
  ImGui::End();
  ImGui::SetNextWindowPos(ImVec2(kWindowWidth - 470, 60));
  ImGui::SetNextWindowSize(ImVec2(470, kWindowHeight - 90));
  DrawProblemsPanel(editor.model, panels);
  benchmark::DoNotOptimize(editor.model.Dirty());
  EndImGuiFrame(editor.host);
}

// Seconds of CPU the calling thread has used: a frame's own work, whatever else the machine
// runs meanwhile.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Brush strokes in circles over the middle of a 2048x2048 map, one frame per iteration, each
// stroke a paint of its own; every edit makes the world's checks due again. Reported: the
// longest frame (ms, wall clock: a freeze is what the author sees; on a busy machine it also
// holds the time other programs had the core), the longest frame's work on the window's
// thread (ms of its CPU, which the machine's load does not change), how many check runs
// finished meanwhile (they did run, on their own thread), the last run's time, and what one
// snapshot for a run costs the window's thread.
void BM_EditorPaint2048(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  BenchEditor editor;
  editor.dir = MakeBigWorld(kPaintMapSide);
  std::string error;
  if (OpenImGuiHost(editor.host, "bench", kWindowWidth, kWindowHeight, true) != 0 ||
      !editor.model.Open(editor.dir, &error) || editor.model.MapWidth() != kPaintMapSide) {
    state.SkipWithError(("the 2048x2048 world could not be opened: " + error).c_str());
  } else {
    std::string problems;
    LoadWorldSprites(editor.host.renderer, editor.dir, editor.sprites, problems);
    PanelsMemory panels;
    JumpMapView(editor.view, TilePos{kPaintMapSide / 2, kPaintMapSide / 2});
    ImVec2 centre(290 + (kWindowWidth - 290 - 470) / 2.0f, 60 + (kWindowHeight - 90) / 2.0f);
    PaintFrame(editor, panels, centre, false);  // the font atlas and the first layout
    double longest = 0.0, longestWork = 0.0;
    int frame = 0, runs = 0;
    uint64_t checked = panels.problemsCheck.revision;
    for (auto _ : state) {
      float angle = static_cast<float>(frame) * 0.15f;
      float radius = 60.0f + static_cast<float>(frame % 240);
      ImVec2 mouse(centre.x + radius * std::cos(angle), centre.y + radius * 0.8f * std::sin(angle));
      bool down = frame % kStrokeFrames != kStrokeFrames - 1;  // lifted for one frame a stroke
      auto start = std::chrono::steady_clock::now();
      double work = ThreadSeconds();
      PaintFrame(editor, panels, mouse, down);
      longestWork = std::max(longestWork, ThreadSeconds() - work);
      double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, seconds);
      if (panels.problemsCheck.revision != checked) {
        checked = panels.problemsCheck.revision;
        ++runs;
      }
      ++frame;
    }
    double snapshot = ThreadSeconds();
    benchmark::DoNotOptimize(editor.model.Snapshot());
    snapshot = ThreadSeconds() - snapshot;
    state.counters["longest_frame_ms"] = longest * 1000.0;
    state.counters["longest_frame_cpu_ms"] = longestWork * 1000.0;
    state.counters["check_runs"] = runs;
    state.counters["last_check_ms"] = panels.problemsCheck.lastCost * 1000.0;
    state.counters["snapshot_cpu_ms"] = snapshot * 1000.0;
  }
  FreeMapView(editor.view);
  FreeWorldSprites(editor.sprites);
  CloseImGuiHost(editor.host);
  std::filesystem::remove_all(editor.dir);
}
// 600 frames; scripts/bench --quick (VELK_BENCH_QUICK) only sees that it runs: five frames.
[[maybe_unused]] const bool kPaintRegistered = [] {
  bool quick = std::getenv("VELK_BENCH_QUICK") != nullptr;
  benchmark::RegisterBenchmark("BM_EditorPaint2048", BM_EditorPaint2048)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(quick ? 5 : 600)
      ->UseRealTime();
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
