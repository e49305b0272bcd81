// The map view's tools driven with a mouse, frame by frame, on a headless ImGui: every tool's
// edit reaches the model as one undoable step, and undoing it gives the map back.
#include <gtest/gtest.h>
#include <imgui.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "editor/model.h"
#include "editor/ui/map_view.h"
#include "editor/ui/world_sprites.h"

namespace {

constexpr float kPadding = 8;  // ImGui's window padding: the canvas starts here, pixels

class MapEditTest : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("velk-map-edit-" + std::to_string(getpid()))).string();
    fs::remove_all(dir_);
    fs::copy(fs::path(VELK_SOURCE_DIR) / "game", dir_, fs::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(model_.Open(dir_, &error)) << error;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    view_.zoom = 1.0f;
    Frame(ImVec2(-1, -1), false);  // lays the view out
  }
  void TearDown() override {
    ImGui::DestroyContext();
    std::filesystem::remove_all(dir_);
  }

  // One frame with the mouse at `mouse` (pixels) and the buttons as given.
  void Frame(ImVec2 mouse, bool left, bool right = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = mouse;
    io.MouseDown[0] = left;
    io.MouseDown[1] = right;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Map", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    DrawMapCanvas(model_, sprites_, view_);
    ImGui::End();
    ImGui::Render();
  }
  ImVec2 At(TilePos t) const {
    return ImVec2(kPadding + (t.x + 0.5f) * 32 - view_.scrollX,
                  kPadding + (t.y + 0.5f) * 32 - view_.scrollY);
  }
  // Presses the left button on `from`, moves over `path` and lets go on the last tile.
  void Drag(TilePos from, const std::vector<TilePos>& path) {
    Frame(At(from), false);
    Frame(At(from), true);
    for (const TilePos& t : path) Frame(At(t), true);
    Frame(At(path.empty() ? from : path.back()), false);
    Frame(At(path.empty() ? from : path.back()), false);
  }
  int32_t At(int32_t x, int32_t y) const { return model_.TerrainAt(x, y); }

  std::string dir_;
  WorldModel model_;
  WorldSprites sprites_;  // no pictures: the view draws coloured squares
  MapViewMemory view_;
};

TEST_F(MapEditTest, BrushStrokeFillsTheGapsAndUndoesInOneStep) {
  const auto before = model_.Rows().map;
  view_.tool = MapTool::Brush;
  view_.terrain = 1;
  // The mouse jumps from (1, 2) to (6, 2) within one frame: the tiles between are painted too.
  Drag(TilePos{1, 2}, {TilePos{6, 2}});
  for (int32_t x = 1; x <= 6; ++x) EXPECT_EQ(At(x, 2), 1) << "x " << x;
  EXPECT_EQ(At(0, 2), before[2][0]);
  EXPECT_EQ(At(7, 2), before[2][7]);
  EXPECT_TRUE(model_.Dirty());
  ASSERT_TRUE(model_.Undo());
  EXPECT_EQ(model_.Rows().map, before);
  EXPECT_FALSE(model_.CanUndo());
}

TEST_F(MapEditTest, RectangleFillAndEyedropper) {
  const auto before = model_.Rows().map;
  view_.tool = MapTool::Rectangle;
  view_.terrain = 1;
  Drag(TilePos{4, 3}, {TilePos{3, 3}, TilePos{2, 5}});
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      bool inside = x >= 2 && x <= 4 && y >= 3 && y <= 5;
      EXPECT_EQ(At(x, y), inside ? 1 : before[y][x]) << x << "," << y;
    }
  }
  ASSERT_TRUE(model_.Undo());
  EXPECT_EQ(model_.Rows().map, before);

  // The right button picks a tile's terrain with any tool.
  view_.terrain = -5;
  Frame(At(TilePos{10, 10}), false, true);
  Frame(At(TilePos{10, 10}), false, false);
  EXPECT_EQ(view_.terrain, before[10][10]);

  // Fill paints the tile's connected area of one terrain and nothing else.
  view_.tool = MapTool::Fill;
  view_.terrain = before[0][0] == 1 ? 2 : 1;
  Drag(TilePos{0, 0}, {});
  EXPECT_EQ(At(0, 0), view_.terrain);
  EXPECT_NE(model_.Rows().map, before);
  ASSERT_TRUE(model_.Undo());
  EXPECT_EQ(model_.Rows().map, before);
}

TEST_F(MapEditTest, MoveToolDragsTheStartAndASpawn) {
  const NewGameSettings start = model_.Rows().newGame;
  view_.scrollX = view_.scrollY = 0;
  JumpMapView(view_, TilePos{start.x, start.y});
  Frame(ImVec2(-1, -1), false);
  view_.tool = MapTool::Move;
  TilePos to{start.x + 2, start.y - 1};
  Drag(TilePos{start.x, start.y}, {TilePos{start.x + 1, start.y}, to});
  EXPECT_EQ(model_.Rows().newGame.x, to.x);
  EXPECT_EQ(model_.Rows().newGame.y, to.y);
  EXPECT_EQ(model_.Rows().newGame.revealed, start.revealed);
  ASSERT_TRUE(model_.Undo());
  EXPECT_EQ(model_.Rows().newGame, start);

  // A press on a tile where nothing stands moves nothing.
  const auto spawns = model_.Rows().spawns;
  ASSERT_FALSE(spawns.empty());
  EnemySpawn spawn = spawns[0];
  JumpMapView(view_, TilePos{spawn.x, spawn.y});
  Frame(ImVec2(-1, -1), false);
  Drag(TilePos{spawn.x, spawn.y}, {TilePos{spawn.x, spawn.y + 1}});
  EXPECT_EQ(model_.Rows().spawns[0].y, spawn.y + 1);
  EXPECT_EQ(model_.Rows().spawns[0].kind, spawn.kind);
  ASSERT_TRUE(model_.Undo());
  EXPECT_EQ(model_.Rows().spawns, spawns);
}

TEST_F(MapEditTest, RevealStrokeIsOneStep) {
  const NewGameSettings start = model_.Rows().newGame;
  view_.tool = MapTool::Reveal;
  view_.scrollX = view_.scrollY = 0;
  Frame(ImVec2(-1, -1), false);
  // Tiles (0, 0) to (2, 0) are not revealed in the bundled world.
  for (int32_t x = 0; x <= 2; ++x) {
    for (const TilePos& t : start.revealed) ASSERT_FALSE(t == (TilePos{x, 0}));
  }
  Drag(TilePos{0, 0}, {TilePos{1, 0}, TilePos{2, 0}});
  std::vector<TilePos> expected = start.revealed;
  expected.insert(expected.end(), {TilePos{0, 0}, TilePos{1, 0}, TilePos{2, 0}});
  EXPECT_EQ(model_.Rows().newGame.revealed, expected);
  // A stroke that starts on a revealed tile clears.
  Drag(TilePos{1, 0}, {TilePos{2, 0}});
  expected.resize(expected.size() - 2);
  EXPECT_EQ(model_.Rows().newGame.revealed, expected);
  ASSERT_TRUE(model_.Undo());
  ASSERT_TRUE(model_.Undo());
  EXPECT_EQ(model_.Rows().newGame, start);
}

}  // namespace
