#include "editor/ui/editor_app.h"

#include <SDL.h>
#include <imgui.h>
// A field being typed in is let go (ClearActiveID) so that its text reaches the model before a
// save, a play-test or closing.
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "editor/command_line.h"
#include "editor/model.h"
#include "editor/playtest.h"
#include "editor/ui/game_frame_texture.h"
#include "editor/ui/imgui_host.h"
#include "editor/ui/map_view.h"
#include "editor/ui/panels/panels.h"
#include "editor/ui/world_sprites.h"
#include "platform/platform.h"

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 800;  // pixels of the window when it opens
constexpr float kToolsWidth = 290;                     // pixels of the left column
constexpr float kPanelsWidth = 470;                    // pixels of the right column

// The big views that share the middle of the window, and the tables that share the right
// column above the problems; one of each is shown at a time.
enum class CentreView : int32_t { Map, Events, Shops, Story };
enum class TableView : int32_t { Terrain, Levels, Items, Enemies, Spawns };

struct ViewChoice {
  const char* label;
  SDL_Scancode key;  // with Ctrl
};
constexpr ViewChoice kCentreViews[] = {{"マップ", SDL_SCANCODE_1},
                                       {"イベント", SDL_SCANCODE_2},
                                       {"店", SDL_SCANCODE_3},
                                       {"ストーリー", SDL_SCANCODE_4}};
constexpr ViewChoice kTableViews[] = {{"地形", SDL_SCANCODE_5},
                                      {"レベル", SDL_SCANCODE_6},
                                      {"アイテム", SDL_SCANCODE_7},
                                      {"敵", SDL_SCANCODE_8},
                                      {"敵の配置", SDL_SCANCODE_9}};

// What to do once unsaved changes have been saved or discarded.
enum class AfterAsking : int32_t { Nothing, Quit, Open, OpenRecent, New };

// What the folder dialog is for.
enum class FolderTask : int32_t { Open, SaveAs, SaveCopy, New };

constexpr size_t kRecentLimit = 8;  // worlds in File > Recent worlds

struct EditorApp {
  ImGuiHost host;
  WorldModel model;
  bool worldOpen = false;
  WorldSprites sprites;
  MapViewMemory map;
  PlayTestMemory playTest;
  PanelsMemory panels;
  PanelImages images;          // the world's pictures and game frames for the panels
  GameFrameTexture gameFrame;  // the texture the message preview is drawn into
  CentreView centre = CentreView::Map;
  TableView table = TableView::Terrain;
  std::string status;                          // the status line (UTF-8)
  std::string openPath;                        // the open dialog's folder field
  bool openRequested = false;                  // show the open dialog in the next frame
  FolderTask folderTask = FolderTask::Open;    // what the folder dialog does
  std::vector<std::string> recent;             // absolute folders, the latest first
  std::string recentChoice;                    // the recent world to open after asking
  // An action waiting for the field being typed in to reach the model (run after the frame
  // in which the field was let go).
  std::function<void()> afterCommit;
  bool commitRequested = false;
  AfterAsking pending = AfterAsking::Nothing;  // waiting for Save / Discard / Cancel
  bool askRequested = false;                   // show that question in the next frame
  bool retile = true;  // put every window back in its place in the next frame
  bool quit = false;
};

std::string WorldName(const EditorApp& app) {
  if (!app.worldOpen) return "no world";
  std::filesystem::path folder = std::filesystem::absolute(app.model.Folder()).lexically_normal();
  std::string name = folder.filename().string();
  if (name.empty()) name = folder.parent_path().filename().string();
  return name;
}

// Unsaved: the model's rows differ from the files, or a field holds typed text the model
// does not have (being typed, or refused).
bool Unsaved(const EditorApp& app) {
  return app.worldOpen && (app.model.Dirty() || TypingUnsaved(app.panels));
}

// "*world - velkarune-editor" while there are unsaved changes.
std::string Title(const EditorApp& app) {
  std::string title = WorldName(app) + " - velkarune-editor";
  return Unsaved(app) ? "*" + title : title;
}

// The recent worlds live in $XDG_CONFIG_HOME (else ~/.config)/velkarune/editor-recent.txt,
// one folder a line.
std::string RecentFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else if (home != nullptr && home[0] != '\0') {
    base = std::string(home) + "/.config";
  } else {
    return "";
  }
  return base + "/velkarune/editor-recent.txt";
}

std::vector<std::string> LoadRecent() {
  std::vector<std::string> out;
  std::ifstream in(RecentFile());
  std::string line;
  while (out.size() < kRecentLimit && std::getline(in, line)) {
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// Puts the model's folder first in the recent worlds (a failure to remember is not reported).
void RememberWorld(EditorApp& app) {
  std::error_code ec;
  std::string dir = std::filesystem::absolute(app.model.Folder(), ec).lexically_normal().string();
  if (ec || dir.empty()) return;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  app.recent.erase(std::remove(app.recent.begin(), app.recent.end(), dir), app.recent.end());
  app.recent.insert(app.recent.begin(), dir);
  if (app.recent.size() > kRecentLimit) app.recent.resize(kRecentLimit);
  std::string file = RecentFile();
  if (file.empty()) return;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::string text;
  for (const std::string& r : app.recent) text += r + "\n";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void OpenWorld(EditorApp& app, const std::string& dir) {
  std::string error;
  if (!app.model.Open(dir, &error)) {
    app.status = "Could not open " + dir + ": " + error;
    return;
  }
  RememberWorld(app);
  app.worldOpen = true;
  std::string problems;
  LoadWorldSprites(app.host.renderer, dir, app.sprites, problems);
  FreeMapView(app.map);
  app.map = MapViewMemory{};
  app.panels = PanelsMemory{};
  JumpMapView(app.map, TilePos{app.model.Rows().newGame.x, app.model.Rows().newGame.y});
  app.status = problems.empty() ? "Opened " + dir : problems;
}

bool Save(EditorApp& app) {
  if (!app.worldOpen) return false;
  std::string error;
  if (!app.model.Save(&error)) {
    app.status = "Save failed, no file was changed: " + error;
    return false;
  }
  if (!app.panels.fieldRefusals.empty() || app.panels.messageRefused) {
    app.status = "Saved; a field still holds text the world refused: mend it or take it back";
    return false;
  }
  app.status = "Saved";
  return true;
}

// Runs `action` now, or, while a field is being typed in, lets the field go first so its text
// reaches the model, and runs `action` after that frame.
void AfterTyping(EditorApp& app, std::function<void()> action) {
  if (ImGui::GetCurrentContext() != nullptr && ImGui::GetActiveID() != 0) {
    app.afterCommit = std::move(action);
    app.commitRequested = true;
    return;
  }
  action();
}

void Start(EditorApp& app, AfterAsking after) {
  if (after == AfterAsking::Quit) app.quit = true;
  if (after == AfterAsking::Open) {
    app.folderTask = FolderTask::Open;
    app.openRequested = true;
  }
  if (after == AfterAsking::New) {
    app.folderTask = FolderTask::New;
    app.openRequested = true;
  }
  if (after == AfterAsking::OpenRecent) OpenWorld(app, app.recentChoice);
}

// Runs `after` now, or first asks what to do with unsaved changes.
void Request(EditorApp& app, AfterAsking after) {
  if (Unsaved(app)) {
    app.pending = after;
    app.askRequested = true;
    return;
  }
  Start(app, after);
}

void Finish(EditorApp& app) {
  AfterAsking after = app.pending;
  app.pending = AfterAsking::Nothing;
  app.panels.fieldRefusals.clear();  // what the author chose to discard
  app.panels.messageRefused = false;
  Start(app, after);
}

void SaveAsOrCopy(EditorApp& app, const std::string& dir, bool copy) {
  std::string error;
  bool done = copy ? app.model.SaveCopyTo(dir, &error) : app.model.SaveAs(dir, &error);
  if (!done) {
    app.status = (copy ? "Save a copy failed: " : "Save As failed: ") + error;
    return;
  }
  if (!copy) RememberWorld(app);
  app.status = (copy ? "Saved a copy to " : "Saved as ") + dir;
}

void NewWorldIn(EditorApp& app, const std::string& dir) {
  std::string error = WriteStarterWorld(dir);
  if (!error.empty()) {
    app.status = "New world failed: " + error;
    return;
  }
  OpenWorld(app, dir);
}

void PlayTest(EditorApp& app, bool fromMouse) {
  if (!app.worldOpen) return;
  if (fromMouse && !app.map.hovering) {
    app.status = "Shift+F5: point at a tile of the map first";
    return;
  }
  TilePos start = app.map.hover;
  std::string result = StartPlayTest(app.model, app.playTest, fromMouse ? &start : nullptr);
  app.status = result.empty() ? "Play-test started on " + PlayTestFolder() : result;
}

void Undo(EditorApp& app) {
  if (app.worldOpen && app.model.Undo()) app.status = "Undone";
}
void Redo(EditorApp& app) {
  if (app.worldOpen && app.model.Redo()) app.status = "Redone";
}

// Shortcuts that work while no text field has the keyboard. They are taken from SDL's key
// events rather than from ImGui's key state, which keeps only whether a key is down at the
// frame's start: a press and release within one frame would be lost.
void Shortcut(EditorApp& app, const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) return;
  bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0, shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  SDL_Scancode code = key.keysym.scancode;
  // These work while a field is typed in: the field's text is taken first.
  if (ctrl && code == SDL_SCANCODE_S) {
    AfterTyping(app, [&app] { Save(app); });
    return;
  }
  if (ctrl && code == SDL_SCANCODE_O) AfterTyping(app, [&app] { Request(app, AfterAsking::Open); });
  if (ctrl && code == SDL_SCANCODE_Q) AfterTyping(app, [&app] { Request(app, AfterAsking::Quit); });
  if (code == SDL_SCANCODE_F5) AfterTyping(app, [&app, shift] { PlayTest(app, shift); });
  if (ImGui::GetIO().WantTextInput) return;
  if (ctrl && code == SDL_SCANCODE_Z) shift ? Redo(app) : Undo(app);
  if (ctrl && code == SDL_SCANCODE_Y) Redo(app);
  for (size_t i = 0; ctrl && i < std::size(kCentreViews); ++i) {
    if (code == kCentreViews[i].key) app.centre = static_cast<CentreView>(i);
  }
  for (size_t i = 0; ctrl && i < std::size(kTableViews); ++i) {
    if (code == kTableViews[i].key) app.table = static_cast<TableView>(i);
  }
  if (ctrl || alt) return;
  struct ToolKey {
    SDL_Scancode key;
    MapTool tool;
  };
  static constexpr ToolKey kToolKeys[] = {
      {SDL_SCANCODE_B, MapTool::Brush}, {SDL_SCANCODE_R, MapTool::Rectangle},
      {SDL_SCANCODE_F, MapTool::Fill},  {SDL_SCANCODE_I, MapTool::Eyedropper},
      {SDL_SCANCODE_M, MapTool::Move},  {SDL_SCANCODE_V, MapTool::Reveal}};
  for (const ToolKey& k : kToolKeys) {
    if (code == k.key) app.map.tool = k.tool;
  }
  if (code == SDL_SCANCODE_G) app.map.grid = !app.map.grid;
}

void MenuBar(EditorApp& app) {
  if (!ImGui::BeginMainMenuBar()) return;
  if (ImGui::BeginMenu("File")) {
    if (ImGui::MenuItem("New world...")) Request(app, AfterAsking::New);
    if (ImGui::MenuItem("Open folder...", "Ctrl+O")) Request(app, AfterAsking::Open);
    if (ImGui::BeginMenu("Recent worlds", !app.recent.empty())) {
      for (const std::string& dir : app.recent) {
        if (ImGui::MenuItem(dir.c_str())) {
          app.recentChoice = dir;
          Request(app, AfterAsking::OpenRecent);
        }
      }
      ImGui::EndMenu();
    }
    if (ImGui::MenuItem("Save", "Ctrl+S", false, app.worldOpen)) Save(app);
    if (ImGui::MenuItem("Save As...", nullptr, false, app.worldOpen)) {
      app.folderTask = FolderTask::SaveAs;
      app.openRequested = true;
    }
    if (ImGui::MenuItem("Save a copy to...", nullptr, false, app.worldOpen)) {
      app.folderTask = FolderTask::SaveCopy;
      app.openRequested = true;
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Play-test", "F5", false, app.worldOpen)) PlayTest(app, false);
    // From the menu the mouse is on the menu: the tile it last pointed at on the map.
    std::string fromTile = "Play-test from the tile under the mouse";
    if (app.map.pointedAt) {
      fromTile +=
          " (" + std::to_string(app.map.hover.x) + ", " + std::to_string(app.map.hover.y) + ")";
    }
    if (ImGui::MenuItem(fromTile.c_str(), "Shift+F5", false, app.worldOpen && app.map.pointedAt)) {
      TilePos start = app.map.hover;
      std::string result = StartPlayTest(app.model, app.playTest, &start);
      app.status = result.empty() ? "Play-test started on " + PlayTestFolder() : result;
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Quit", "Ctrl+Q")) Request(app, AfterAsking::Quit);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Edit")) {
    std::string undo = "Undo " + app.model.UndoLabel(), redo = "Redo " + app.model.RedoLabel();
    if (ImGui::MenuItem(undo.c_str(), "Ctrl+Z", false, app.worldOpen && app.model.CanUndo()))
      Undo(app);
    if (ImGui::MenuItem(redo.c_str(), "Ctrl+Y", false, app.worldOpen && app.model.CanRedo()))
      Redo(app);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("View")) {
    ImGui::MenuItem("Grid", "G", &app.map.grid);
    ImGui::MenuItem("Things on the map", nullptr, &app.map.overlays);
    ImGui::MenuItem("Revealed tiles", nullptr, &app.map.showRevealed);
    for (float zoom : kZoomSteps) {
      std::string label = std::to_string(static_cast<int>(zoom * 100)) + " %";
      if (ImGui::MenuItem(label.c_str(), nullptr, app.map.zoom == zoom)) SetMapZoom(app.map, zoom);
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Tile the windows")) app.retile = true;
    ImGui::EndMenu();
  }
  ImGui::EndMainMenuBar();
}

// Places a window of the tiled layout: where it belongs when `retile`, else where the author
// left it.
void Place(bool retile, ImVec2 pos, ImVec2 size) {
  ImGuiCond cond = retile ? ImGuiCond_Always : ImGuiCond_FirstUseEver;
  ImGui::SetNextWindowPos(pos, cond);
  ImGui::SetNextWindowSize(size, cond);
}

void ToolsWindow(EditorApp& app, ImVec2 pos, ImVec2 size) {
  Place(app.retile, pos, size);
  if (ImGui::Begin("Map tools")) {
    if (ImGui::CollapsingHeader("Minimap", ImGuiTreeNodeFlags_DefaultOpen)) {
      DrawMinimap(app.model, app.sprites, app.map, app.host.renderer);
    }
    if (ImGui::CollapsingHeader("New game")) DrawNewGameSettings(app.model, app.map);
    if (ImGui::CollapsingHeader("Paint", ImGuiTreeNodeFlags_DefaultOpen)) {
      DrawMapPalette(app.model, app.sprites, app.map);
    }
  }
  ImGui::End();
}

void MapWindow(EditorApp& app) {
  if (ImGui::Begin("マップ", nullptr,
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse)) {
    ImGui::Text("%d x %d tiles   %d %%", app.model.MapWidth(), app.model.MapHeight(),
                static_cast<int>(app.map.zoom * 100));
    if (app.map.hovering) {
      ImGui::SameLine();
      ImGui::Text("   tile %d, %d", app.map.hover.x, app.map.hover.y);
    }
    DrawMapCanvas(app.model, app.sprites, app.map);
  }
  ImGui::End();
}

const char* FolderDialogTitle(FolderTask task) {
  switch (task) {
    case FolderTask::Open: return "Open a world folder";
    case FolderTask::SaveAs: return "Save the world as";
    case FolderTask::SaveCopy: return "Save a copy of the world to";
    case FolderTask::New: return "New world in";
  }
  return "";
}

void OpenDialog(EditorApp& app) {
  const char* title = FolderDialogTitle(app.folderTask);
  if (app.openRequested) {
    ImGui::OpenPopup(title);
    if (app.openPath.empty()) app.openPath = std::filesystem::current_path().string();
    app.openRequested = false;
  }
  ImGui::SetNextWindowSize(ImVec2(560, 420), ImGuiCond_Appearing);
  if (!ImGui::BeginPopupModal(title)) return;
  ImGui::TextUnformatted(app.folderTask == FolderTask::Open
                             ? "A world folder holds gamedata/ and img/."
                             : "The world's gamedata/ and img/ go into this folder (made if "
                               "missing); type a new name at the end of the path.");
  ImGui::SetNextItemWidth(-1);
  bool enter = ImGui::InputText("##path", &app.openPath, ImGuiInputTextFlags_EnterReturnsTrue);
  ImGui::BeginChild("folders", ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 1.5f), true);
  std::error_code error;
  std::filesystem::path here(app.openPath);
  if (ImGui::Selectable("..")) app.openPath = here.parent_path().string();
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(here, error)) {
    std::error_code ignored;
    if (entry.is_directory(ignored)) folders.push_back(entry.path().filename().string());
  }
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders) {
    if (ImGui::Selectable((name + "/").c_str())) app.openPath = (here / name).string();
  }
  ImGui::EndChild();
  const char* action = app.folderTask == FolderTask::Open  ? "Open"
                       : app.folderTask == FolderTask::New ? "Create"
                                                           : "Save";
  if (ImGui::Button(action, ImVec2(120, 0)) || enter) {
    switch (app.folderTask) {
      case FolderTask::Open: OpenWorld(app, app.openPath); break;
      case FolderTask::SaveAs: SaveAsOrCopy(app, app.openPath, false); break;
      case FolderTask::SaveCopy: SaveAsOrCopy(app, app.openPath, true); break;
      case FolderTask::New: NewWorldIn(app, app.openPath); break;
    }
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(120, 0))) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

void AskDialog(EditorApp& app) {
  if (app.askRequested) {
    ImGui::OpenPopup("Unsaved changes");
    app.askRequested = false;
  }
  if (!ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_AlwaysAutoResize))
    return;
  ImGui::Text("%s has changes that are not saved.", WorldName(app).c_str());
  if (ImGui::Button("Save", ImVec2(110, 0))) {
    ImGui::CloseCurrentPopup();
    if (Save(app))
      Finish(app);
    else
      app.pending = AfterAsking::Nothing;
  }
  ImGui::SameLine();
  if (ImGui::Button("Discard", ImVec2(110, 0))) {
    ImGui::CloseCurrentPopup();
    Finish(app);
  }
  ImGui::SameLine();
  if (ImGui::Button("Cancel", ImVec2(110, 0)) || ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE)) {
    ImGui::CloseCurrentPopup();
    app.pending = AfterAsking::Nothing;
  }
  ImGui::EndPopup();
}

void StatusLine(EditorApp& app, ImVec2 pos, float width) {
  ImGui::SetNextWindowPos(pos);
  ImGui::SetNextWindowSize(ImVec2(width, 0));
  ImGui::Begin("##status", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::TextUnformatted(app.status.c_str());
  ImGui::End();
}

// The pictures the panels show: chips and character frames from the world's sheets, and the
// game's own drawing copied into a texture of the window's renderer.
void SetUpPanelImages(EditorApp& app) {
  app.images.mapChip = [&app](int32_t cell) {
    PanelImage image;
    UvRect uv;
    if (ChipUv(app.sprites, cell, uv)) {
      image.texture = static_cast<ImTextureID>(app.sprites.chips);
      image.uv0 = ImVec2(uv.u0, uv.v0);
      image.uv1 = ImVec2(uv.u1, uv.v1);
    }
    return image;
  };
  app.images.characterFrame = [&app](int32_t character, int32_t frame) {
    PanelImage image;
    UvRect uv;
    if (CharacterUv(app.sprites, character, frame, uv)) {
      image.texture = static_cast<ImTextureID>(app.sprites.characters);
      image.uv0 = ImVec2(uv.u0, uv.v0);
      image.uv1 = ImVec2(uv.u1, uv.v1);
    }
    return image;
  };
  app.gameFrame.renderer = app.host.renderer;
  app.images.gameFrame = GameFrameSource(app.gameFrame);
}

// A problem's jump: a tile centres the map, a row brings its table's panel forward.
void Jump(EditorApp& app, const JumpRequest& jump) {
  if (jump.kind == JumpKind::Tile) {
    app.centre = CentreView::Map;
    JumpMapView(app.map, TilePos{jump.x, jump.y});
  } else if (jump.kind == JumpKind::Row) {
    ShowRow(app.panels, jump.table, jump.row);
    switch (jump.table) {
      case Table::Terrain: app.table = TableView::Terrain; break;
      case Table::Levels: app.table = TableView::Levels; break;
      case Table::Items: app.table = TableView::Items; break;
      case Table::Enemies: app.table = TableView::Enemies; break;
      case Table::Spawns: app.table = TableView::Spawns; break;
      case Table::Events: app.centre = CentreView::Events; break;
      case Table::Shops: app.centre = CentreView::Shops; break;
    }
  }
}

// A strip of buttons choosing which view of a group is shown (Ctrl+digit does the same).
template <typename View, size_t N>
void Switcher(const char* id, const ViewChoice (&choices)[N], View& chosen, ImVec2 pos,
              float width) {
  ImGui::SetNextWindowPos(pos);
  ImGui::SetNextWindowSize(ImVec2(width, 0));
  ImGui::Begin(id, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) ImGui::SameLine();
    bool on = chosen == static_cast<View>(i);
    if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    std::string label = std::string(choices[i].label) + "##" + std::to_string(i);
    if (ImGui::Button(label.c_str())) chosen = static_cast<View>(i);
    if (ImGui::IsItemHovered()) {
      ImGui::SetTooltip("Ctrl+%s", SDL_GetScancodeName(choices[i].key));
    }
    if (on) ImGui::PopStyleColor();
  }
  ImGui::End();
}

void CentreWindow(EditorApp& app, ImVec2 pos, ImVec2 size) {
  Place(app.retile, pos, size);
  switch (app.centre) {
    case CentreView::Map: MapWindow(app); break;
    case CentreView::Events: DrawEventPanel(app.model, app.panels, app.images); break;
    case CentreView::Shops: DrawShopPanel(app.model, app.panels); break;
    case CentreView::Story: DrawStoryPanel(app.model, app.panels); break;
  }
}

void TableWindow(EditorApp& app, ImVec2 pos, ImVec2 size) {
  Place(app.retile, pos, size);
  switch (app.table) {
    case TableView::Terrain: DrawTerrainPanel(app.model, app.panels, app.images); break;
    case TableView::Levels: DrawLevelPanel(app.model, app.panels); break;
    case TableView::Items: DrawItemPanel(app.model, app.panels); break;
    case TableView::Enemies: DrawEnemyPanel(app.model, app.panels, app.images); break;
    case TableView::Spawns: DrawSpawnPanel(app.model, app.panels, app.images); break;
  }
}

void Frame(EditorApp& app) {
  MenuBar(app);
  ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Below the menu bar (the viewport's work area only learns of it a frame later).
  float menuHeight = ImGui::GetFrameHeight();
  ImVec2 origin(viewport->Pos.x, viewport->Pos.y + menuHeight);
  ImVec2 area(viewport->Size.x, viewport->Size.y - menuHeight);
  float statusHeight = ImGui::GetFrameHeightWithSpacing();
  float height = area.y - statusHeight;
  if (app.worldOpen) {
    float centreWidth = std::max(200.0f, area.x - kToolsWidth - kPanelsWidth);
    float switcherHeight = ImGui::GetFrameHeight() + 2 * ImGui::GetStyle().WindowPadding.y;
    float centreLeft = origin.x + kToolsWidth, right = centreLeft + centreWidth;
    float below = origin.y + switcherHeight, belowHeight = height - switcherHeight;
    ToolsWindow(app, origin, ImVec2(kToolsWidth, height));
    Switcher("##centre views", kCentreViews, app.centre, ImVec2(centreLeft, origin.y), centreWidth);
    CentreWindow(app, ImVec2(centreLeft, below), ImVec2(centreWidth, belowHeight));
    Switcher("##table views", kTableViews, app.table, ImVec2(right, origin.y), kPanelsWidth);
    float tableHeight = std::floor(belowHeight * 0.55f);
    TableWindow(app, ImVec2(right, below), ImVec2(kPanelsWidth, tableHeight));
    Place(app.retile, ImVec2(right, below + tableHeight),
          ImVec2(kPanelsWidth, belowHeight - tableHeight));
    Jump(app, DrawProblemsPanel(app.model, app.panels));
    DrawUnreadText(app.model, app.panels);
    DrawResizeDialog(app.model, app.map);
  } else {
    ImGui::SetNextWindowPos(ImVec2(origin.x + area.x / 2, origin.y + area.y / 2), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::Begin("Welcome", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    ImGui::TextUnformatted("No world is open.");
    if (ImGui::Button("Open a world folder...")) Request(app, AfterAsking::Open);
    ImGui::TextDisabled("velkarune-editor --new DIR writes a small starter world.");
    ImGui::End();
  }
  StatusLine(app, ImVec2(origin.x, origin.y + height), area.x);
  OpenDialog(app);
  AskDialog(app);
  app.retile = false;
}

}  // namespace

int RunEditorWindow(const std::string& dir) {
  EditorApp app;
  if (OpenImGuiHost(app.host, "velkarune-editor", kStartWidth, kStartHeight, false) != 0) return 1;
  // The offscreen platform draws the game's own pictures (the message preview).
  if (InitPlatform() != 0) std::fprintf(stderr, "velkarune-editor: no offscreen drawing\n");
  SetUpPanelImages(app);
  app.recent = LoadRecent();
  if (!dir.empty()) OpenWorld(app, dir);
  while (!app.quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ImGuiHostEvent(event);
      if (event.type == SDL_KEYDOWN) Shortcut(app, event.key);
      bool closing = event.type == SDL_QUIT ||
                     (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
      if (closing && app.pending == AfterAsking::Nothing) {
        AfterTyping(app, [&app] { Request(app, AfterAsking::Quit); });
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        app.retile = true;
      }
    }
    ReapPlayTests(app.playTest);
    BeginImGuiFrame();
    // The field let go here is drawn as left in this frame and hands its text to the model;
    // the waiting action runs once the frame is drawn.
    bool committing = app.commitRequested;
    if (committing) ImGui::ClearActiveID();
    app.commitRequested = false;
    Frame(app);
    SetHostTitle(app.host, Title(app));
    EndImGuiFrame(app.host);
    if (committing && app.afterCommit) {
      std::function<void()> action = std::move(app.afterCommit);
      app.afterCommit = nullptr;
      action();
    }
  }
  RemovePlayTestFolder();
  FreeMapView(app.map);
  FreeWorldSprites(app.sprites);
  FreeGameFrameTexture(app.gameFrame);
  CloseImGuiHost(app.host);
  ShutdownPlatform();
  return 0;
}
