#include "editor/ui/editor_app.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "editor/editor_text.h"
#include "editor/model.h"
#include "editor/playtest.h"
#include "editor/ui/game_frame_texture.h"
#include "editor/ui/imgui_host.h"
#include "editor/ui/map_view.h"
#include "editor/ui/panels/panels.h"
#include "editor/ui/search_window.h"
#include "editor/ui/world_sprites.h"
#include "platform/format.h"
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
constexpr ViewChoice kCentreViews[] = {{N_("Map"), SDL_SCANCODE_1},
                                       {N_("Events"), SDL_SCANCODE_2},
                                       {N_("Shops"), SDL_SCANCODE_3},
                                       {N_("Story"), SDL_SCANCODE_4}};
constexpr ViewChoice kTableViews[] = {{N_("Terrain"), SDL_SCANCODE_5},
                                      {N_("Levels"), SDL_SCANCODE_6},
                                      {N_("Items"), SDL_SCANCODE_7},
                                      {N_("Enemies"), SDL_SCANCODE_8},
                                      {N_("Enemy positions"), SDL_SCANCODE_9}};

// What to do once unsaved changes have been saved or discarded.
enum class AfterAsking : int32_t { Nothing, Quit, Open };

struct EditorApp {
  ImGuiHost host;
  WorldModel model;
  bool worldOpen = false;
  WorldSprites sprites;
  MapViewMemory map;
  PlayTestMemory playTest;
  PanelsMemory panels;
  SearchMemory search;
  PanelImages images;          // the world's pictures and game frames for the panels
  GameFrameTexture gameFrame;  // the texture the message preview is drawn into
  CentreView centre = CentreView::Map;
  TableView table = TableView::Terrain;
  std::string status;                          // the status line (UTF-8)
  std::string openPath;                        // the open dialog's folder field
  bool openRequested = false;                  // show the open dialog in the next frame
  AfterAsking pending = AfterAsking::Nothing;  // waiting for Save / Discard / Cancel
  bool askRequested = false;                   // show that question in the next frame
  bool retile = true;  // put every window back in its place in the next frame
  bool quit = false;
};

std::string WorldName(const EditorApp& app) {
  if (!app.worldOpen) return _("no world");
  std::filesystem::path folder = std::filesystem::absolute(app.model.Folder()).lexically_normal();
  std::string name = folder.filename().string();
  if (name.empty()) name = folder.parent_path().filename().string();
  return name;
}

// "*world - velkarune-editor" while there are unsaved changes.
std::string Title(const EditorApp& app) {
  std::string title = WorldName(app) + " - velkarune-editor";
  return app.worldOpen && app.model.Dirty() ? "*" + title : title;
}

void OpenWorld(EditorApp& app, const std::string& dir) {
  std::string error;
  if (!app.model.Open(dir, &error)) {
    app.status = Format(_("Could not open %s: %s"), dir.c_str(), error.c_str());
    return;
  }
  app.worldOpen = true;
  std::string problems;
  LoadWorldSprites(app.host.renderer, dir, app.sprites, problems);
  FreeMapView(app.map);
  app.map = MapViewMemory{};
  app.panels = PanelsMemory{};
  app.search = SearchMemory{};
  JumpMapView(app.map, TilePos{app.model.Rows().newGame.x, app.model.Rows().newGame.y});
  app.status = problems.empty() ? Format(_("Opened %s"), dir.c_str()) : problems;
}

bool Save(EditorApp& app) {
  if (!app.worldOpen) return false;
  std::string error;
  if (!app.model.Save(&error)) {
    app.status = Format(_("Save failed: %s"), error.c_str());
    return false;
  }
  app.status = _("Saved");
  return true;
}

// Runs `after` now, or first asks what to do with unsaved changes.
void Request(EditorApp& app, AfterAsking after) {
  if (app.worldOpen && app.model.Dirty()) {
    app.pending = after;
    app.askRequested = true;
    return;
  }
  if (after == AfterAsking::Quit) app.quit = true;
  if (after == AfterAsking::Open) app.openRequested = true;
}

void Finish(EditorApp& app) {
  AfterAsking after = app.pending;
  app.pending = AfterAsking::Nothing;
  if (after == AfterAsking::Quit) app.quit = true;
  if (after == AfterAsking::Open) app.openRequested = true;
}

void PlayTest(EditorApp& app, bool fromMouse) {
  if (!app.worldOpen) return;
  if (fromMouse && !app.map.hovering) {
    app.status = _("Shift+F5: point at a tile of the map first");
    return;
  }
  TilePos start = app.map.hover;
  std::string result = StartPlayTest(app.model, app.playTest, fromMouse ? &start : nullptr);
  app.status =
      result.empty() ? Format(_("Play-test started on %s"), PlayTestFolder().c_str()) : result;
}

// Ctrl+C, Ctrl+X, Ctrl+V: the map view's block tools, while the map is shown.
void BlockKey(EditorApp& app, SDL_Scancode code) {
  if (!app.worldOpen || app.centre != CentreView::Map) return;
  std::string done = code == SDL_SCANCODE_C   ? CopySelection(app.model, app.map)
                     : code == SDL_SCANCODE_X ? CutSelection(app.model, app.map)
                                              : StartPaste(app.map);
  if (!done.empty()) {
    app.status = done;
    if (code == SDL_SCANCODE_V) app.map.tool = MapTool::Select;
  }
}

void Undo(EditorApp& app) {
  if (app.worldOpen && app.model.Undo()) app.status = _("Undone");
}
void Redo(EditorApp& app) {
  if (app.worldOpen && app.model.Redo()) app.status = _("Redone");
}

// Shortcuts that work while no text field has the keyboard. They are taken from SDL's key
// events rather than from ImGui's key state, which keeps only whether a key is down at the
// frame's start: a press and release within one frame would be lost.
void Shortcut(EditorApp& app, const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0 || ImGui::GetIO().WantTextInput) return;
  bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0, shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  SDL_Scancode code = key.keysym.scancode;
  if (ctrl && code == SDL_SCANCODE_Z) shift ? Redo(app) : Undo(app);
  if (ctrl && code == SDL_SCANCODE_Y) Redo(app);
  if (ctrl && code == SDL_SCANCODE_S) Save(app);
  if (ctrl && code == SDL_SCANCODE_O) Request(app, AfterAsking::Open);
  if (ctrl && code == SDL_SCANCODE_Q) Request(app, AfterAsking::Quit);
  if (ctrl && (code == SDL_SCANCODE_C || code == SDL_SCANCODE_X || code == SDL_SCANCODE_V)) {
    BlockKey(app, code);
  }
  if (ctrl && code == SDL_SCANCODE_F && app.worldOpen) OpenSearch(app.search);
  if (code == SDL_SCANCODE_ESCAPE) app.map.pasting = false;
  if (code == SDL_SCANCODE_F5) PlayTest(app, shift);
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
      {SDL_SCANCODE_M, MapTool::Move},  {SDL_SCANCODE_V, MapTool::Reveal},
      {SDL_SCANCODE_S, MapTool::Select}, {SDL_SCANCODE_P, MapTool::Place}};
  for (const ToolKey& k : kToolKeys) {
    if (code == k.key) app.map.tool = k.tool;
  }
  if (code == SDL_SCANCODE_G) app.map.grid = !app.map.grid;
}

// The author's language from the menu: the windows are put back in their places under their
// new titles, and the problems are found again in the new language.
void ChooseLanguage(EditorApp& app, EditorLanguage language) {
  SetEditorLanguage(language);
  app.retile = true;
  app.panels.problemsCheck = LiveCheck{};
}

void MenuBar(EditorApp& app) {
  if (!ImGui::BeginMainMenuBar()) return;
  if (ImGui::BeginMenu(_("File"))) {
    if (ImGui::MenuItem(_("Open folder..."), "Ctrl+O")) Request(app, AfterAsking::Open);
    if (ImGui::MenuItem(_("Save"), "Ctrl+S", false, app.worldOpen)) Save(app);
    ImGui::Separator();
    if (ImGui::MenuItem(_("Play-test"), "F5", false, app.worldOpen)) PlayTest(app, false);
    ImGui::MenuItem(_("Play-test from the tile under the mouse"), "Shift+F5", false, false);
    ImGui::Separator();
    if (ImGui::MenuItem(_("Quit"), "Ctrl+Q")) Request(app, AfterAsking::Quit);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu(_("Edit"))) {
    std::string undo = Format(_("Undo %s"), app.model.UndoLabel().c_str());
    std::string redo = Format(_("Redo %s"), app.model.RedoLabel().c_str());
    if (ImGui::MenuItem(undo.c_str(), "Ctrl+Z", false, app.worldOpen && app.model.CanUndo()))
      Undo(app);
    if (ImGui::MenuItem(redo.c_str(), "Ctrl+Y", false, app.worldOpen && app.model.CanRedo()))
      Redo(app);
    ImGui::Separator();
    bool onMap = app.worldOpen && app.centre == CentreView::Map;
    if (ImGui::MenuItem("Copy block", "Ctrl+C", false, onMap && app.map.selected))
      BlockKey(app, SDL_SCANCODE_C);
    if (ImGui::MenuItem("Cut block", "Ctrl+X", false, onMap && app.map.selected))
      BlockKey(app, SDL_SCANCODE_X);
    if (ImGui::MenuItem("Paste block", "Ctrl+V", false, onMap && !app.map.clip.Empty()))
      BlockKey(app, SDL_SCANCODE_V);
    ImGui::Separator();
    if (ImGui::MenuItem("Search...", "Ctrl+F", false, app.worldOpen)) OpenSearch(app.search);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu(_("View"))) {
    ImGui::MenuItem(_("Grid"), "G", &app.map.grid);
    ImGui::MenuItem(_("Things on the map"), nullptr, &app.map.overlays);
    ImGui::MenuItem(_("Revealed tiles"), nullptr, &app.map.showRevealed);
    for (float zoom : kZoomSteps) {
      std::string label = std::to_string(static_cast<int>(zoom * 100)) + " %";
      if (ImGui::MenuItem(label.c_str(), nullptr, app.map.zoom == zoom)) SetMapZoom(app.map, zoom);
    }
    ImGui::Separator();
    if (ImGui::MenuItem(_("Tile the windows"))) app.retile = true;
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu(_("Language"))) {
    // Each language is named in itself, so that an author finds their own from either.
    const std::pair<EditorLanguage, const char*> choices[] = {
        {EditorLanguage::Auto, _("From the locale")},
        {EditorLanguage::Japanese, "日本語"},
        {EditorLanguage::English, "English"}};
    for (const auto& [language, label] : choices) {
      if (ImGui::MenuItem(label, nullptr, ChosenEditorLanguage() == language)) {
        ChooseLanguage(app, language);
      }
    }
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
  if (ImGui::Begin(_("Map tools"))) {
    if (ImGui::CollapsingHeader(_("Minimap"), ImGuiTreeNodeFlags_DefaultOpen)) {
      DrawMinimap(app.model, app.sprites, app.map, app.host.renderer);
    }
    if (ImGui::CollapsingHeader(_("New game"))) DrawNewGameSettings(app.model, app.map);
    if (ImGui::CollapsingHeader(_("Paint"), ImGuiTreeNodeFlags_DefaultOpen)) {
      DrawMapPalette(app.model, app.sprites, app.map);
    }
  }
  ImGui::End();
}

void MapWindow(EditorApp& app) {
  if (ImGui::Begin(_("Map"), nullptr,
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse)) {
    ImGui::Text(_("%d x %d tiles   %d %%"), app.model.MapWidth(), app.model.MapHeight(),
                static_cast<int>(app.map.zoom * 100));
    if (app.map.hovering) {
      ImGui::SameLine();
      ImGui::Text(_("   tile %d, %d"), app.map.hover.x, app.map.hover.y);
    }
    DrawMapCanvas(app.model, app.sprites, app.map);
  }
  ImGui::End();
}

void OpenDialog(EditorApp& app) {
  if (app.openRequested) {
    ImGui::OpenPopup(_("Open a world folder"));
    if (app.openPath.empty()) app.openPath = std::filesystem::current_path().string();
    app.openRequested = false;
  }
  ImGui::SetNextWindowSize(ImVec2(560, 420), ImGuiCond_Appearing);
  if (!ImGui::BeginPopupModal(_("Open a world folder"))) return;
  ImGui::TextUnformatted(_("A world folder holds gamedata/ and img/."));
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
  if (ImGui::Button(_("Open"), ImVec2(120, 0)) || enter) {
    OpenWorld(app, app.openPath);
    ImGui::CloseCurrentPopup();
  }
  ImGui::SameLine();
  if (ImGui::Button(_("Cancel"), ImVec2(120, 0))) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

void AskDialog(EditorApp& app) {
  if (app.askRequested) {
    ImGui::OpenPopup(_("Unsaved changes"));
    app.askRequested = false;
  }
  if (!ImGui::BeginPopupModal(_("Unsaved changes"), nullptr, ImGuiWindowFlags_AlwaysAutoResize))
    return;
  ImGui::Text(_("%s has changes that are not saved."), WorldName(app).c_str());
  if (ImGui::Button(_("Save"), ImVec2(110, 0))) {
    ImGui::CloseCurrentPopup();
    if (Save(app))
      Finish(app);
    else
      app.pending = AfterAsking::Nothing;
  }
  ImGui::SameLine();
  if (ImGui::Button(_("Discard"), ImVec2(110, 0))) {
    ImGui::CloseCurrentPopup();
    Finish(app);
  }
  ImGui::SameLine();
  if (ImGui::Button(_("Cancel"), ImVec2(110, 0)) || ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE)) {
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
    std::string label = std::string(_(choices[i].label)) + "##" + std::to_string(i);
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
    Jump(app, DrawSearchWindow(app.model, app.search));
    DrawResizeDialog(app.model, app.map);
  } else {
    ImGui::SetNextWindowPos(ImVec2(origin.x + area.x / 2, origin.y + area.y / 2), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::Begin(_("Welcome"), nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    ImGui::TextUnformatted(_("No world is open."));
    if (ImGui::Button(_("Open a world folder..."))) Request(app, AfterAsking::Open);
    ImGui::TextDisabled("%s", _("velkarune-editor --new DIR writes a small starter world."));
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
  if (InitPlatform() != 0)
    std::fprintf(stderr, "velkarune-editor: %s\n", _("no offscreen drawing"));
  SetUpPanelImages(app);
  if (!dir.empty()) OpenWorld(app, dir);
  while (!app.quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ImGuiHostEvent(event);
      if (event.type == SDL_KEYDOWN) Shortcut(app, event.key);
      bool closing = event.type == SDL_QUIT ||
                     (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
      if (closing && app.pending == AfterAsking::Nothing) Request(app, AfterAsking::Quit);
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        app.retile = true;
      }
    }
    ReapPlayTests(app.playTest);
    BeginImGuiFrame();
    Frame(app);
    SetHostTitle(app.host, Title(app));
    EndImGuiFrame(app.host);
  }
  FreeMapView(app.map);
  FreeWorldSprites(app.sprites);
  FreeGameFrameTexture(app.gameFrame);
  CloseImGuiHost(app.host);
  ShutdownPlatform();
  return 0;
}
