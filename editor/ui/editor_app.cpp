#include "editor/ui/editor_app.h"

#include <SDL.h>
#include <imgui.h>
// The tiled windows' sizes after the author drags an edge are read back from ImGui's windows.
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
#include "editor/editor_text.h"
#include "editor/model.h"
#include "editor/playtest.h"
#include "editor/ui/game_frame_texture.h"
#include "editor/ui/imgui_host.h"
#include "editor/ui/input_queue.h"
#include "editor/ui/layout_check.h"
#include "editor/ui/map_view.h"
#include "editor/ui/panels/panels.h"
#include "editor/ui/search_window.h"
#include "editor/ui/world_sprites.h"
#include "platform/format.h"
#include "platform/platform.h"

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 800;  // pixels of the window when it opens
// The tiled layout's split at its opening size: 290 pixels of tools on the left, 470 of tables
// and problems on the right, the tables taking 55 % of the right column's height. A smaller
// or larger window keeps the same shares; the author moves a split by dragging a window's edge.
constexpr float kToolsShare = 290.0f / kStartWidth;
constexpr float kPanelsShare = 470.0f / kStartWidth;
constexpr float kTableShare = 0.55f;
constexpr float kToolsMin = 160, kCentreMin = 220, kPanelsMin = 240;  // pixels
constexpr float kTableMin = 120, kProblemsMin = 90;                   // pixels
// Window titles in English; each window is found by its title in the shown language.
constexpr const char* kToolsTitle = N_("Map tools");
constexpr const char* kMapTitle = N_("Map");

// How long the window goes on drawing after the last input: ImGui settles a click or a key
// over a few frames (a popup opens, a modal's dimming fades in). Then it sleeps until the
// next event, a panel's animation step, a check's result or the minimap's next redraw.
constexpr double kSettleSeconds = 0.25;
// The longest sleep: ended play-tests are reaped at least this often.
constexpr int kLongestSleepMs = 1000;
constexpr int kMinimapRetryMs = 260;  // the minimap redraws at most four times a second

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
// The table switches share the tables' column: labels short enough for all five at 1024 px.
constexpr ViewChoice kTableViews[] = {{N_("Terrain"), SDL_SCANCODE_5},
                                      {N_("Levels"), SDL_SCANCODE_6},
                                      {N_("Items"), SDL_SCANCODE_7},
                                      {N_("Enemies"), SDL_SCANCODE_8},
                                      {N_("Spawns"), SDL_SCANCODE_9}};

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
  SearchMemory search;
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
  // The hero's level row for a play-test from a step of the story; -1 = the new game's.
  int32_t storyLevel = -1;
  // The layout's split (shares of the window, see kToolsShare); dragging an edge changes it.
  float toolsShare = kToolsShare, panelsShare = kPanelsShare, tableShare = kTableShare;
  std::string split;  // "TOOLS CENTRE PANELS TABLE" pixels as last laid out (frame stats)
  bool quit = false;
};

// The event type the checks' thread posts when a run has finished: it wakes the window.
Uint32 checksDoneEvent = static_cast<Uint32>(-1);

void WakeOnChecks(PanelsMemory& panels) {
  panels.checksDone = [] {
    if (checksDoneEvent == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = checksDoneEvent;
    SDL_PushEvent(&event);
  };
}

std::string WorldName(const EditorApp& app) {
  if (!app.worldOpen) return _("no world");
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
    app.status = Format(_("Could not open %s: %s"), dir.c_str(), error.c_str());
    return;
  }
  RememberWorld(app);
  app.worldOpen = true;
  app.storyLevel = -1;
  std::string problems;
  LoadWorldSprites(app.host.renderer, dir, app.sprites, problems);
  FreeMapView(app.map);
  app.map = MapViewMemory{};
  app.panels = PanelsMemory{};
  app.search = SearchMemory{};
  WakeOnChecks(app.panels);
  JumpMapView(app.map, TilePos{app.model.Rows().newGame.x, app.model.Rows().newGame.y});
  app.status = problems.empty() ? Format(_("Opened %s"), dir.c_str()) : problems;
}

bool Save(EditorApp& app) {
  if (!app.worldOpen) return false;
  std::string error;
  if (!app.model.Save(&error)) {
    app.status = Format(_("Save failed, no file was changed: %s"), error.c_str());
    return false;
  }
  if (!app.panels.fieldRefusals.empty() || app.panels.messageRefused) {
    app.status = _("Saved; a field still holds text the world refused: mend it or take it back");
    return false;
  }
  app.status = _("Saved");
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
    app.status =
        Format(copy ? _("Save a copy failed: %s") : _("Save As failed: %s"), error.c_str());
    return;
  }
  if (!copy) RememberWorld(app);
  app.status = Format(copy ? _("Saved a copy to %s") : _("Saved as %s"), dir.c_str());
}

void NewWorldIn(EditorApp& app, const std::string& dir) {
  std::string error = WriteStarterWorld(dir);
  if (!error.empty()) {
    app.status = Format(_("New world failed: %s"), error.c_str());
    return;
  }
  OpenWorld(app, dir);
}

// The event selected in the event panel, or -1.
int32_t SelectedEvent(const EditorApp& app) {
  return app.panels.selected[static_cast<size_t>(Table::Events)];
}

int32_t StoryLevel(const EditorApp& app) {
  return app.storyLevel >= 0 ? app.storyLevel : app.model.Rows().newGame.level;
}

// A play-test from the step of the story at which the selected event may fire: the scratch
// copy holds a save of that moment, which the title's ロードゲーム loads.
void PlayTestFromStory(EditorApp& app) {
  if (!app.worldOpen) return;
  StoryStep step{SelectedEvent(app), StoryLevel(app)};
  std::string result = StartPlayTest(app.model, app.playTest, nullptr, &step);
  app.status = result.empty()
                   ? Format(_("Play-test started on %s: choose ロードゲーム on the title to stand "
                              "where event %d may fire, at level %d"),
                            PlayTestFolder().c_str(), step.event, step.level + 1)
                   : result;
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
// events, each in the frame that hands it to ImGui (so after the typing before it), rather
// than read from ImGui's key state: one shortcut for each press.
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
  if (code == SDL_SCANCODE_F5 && ctrl) AfterTyping(app, [&app] { PlayTestFromStory(app); });
  if (code == SDL_SCANCODE_F5 && !ctrl) AfterTyping(app, [&app, shift] { PlayTest(app, shift); });
  if (ImGui::GetIO().WantTextInput) return;
  if (ctrl && code == SDL_SCANCODE_Z) shift ? Redo(app) : Undo(app);
  if (ctrl && code == SDL_SCANCODE_Y) Redo(app);
  if (ctrl && (code == SDL_SCANCODE_C || code == SDL_SCANCODE_X || code == SDL_SCANCODE_V)) {
    BlockKey(app, code);
  }
  if (ctrl && code == SDL_SCANCODE_F && app.worldOpen) OpenSearch(app.search);
  if (code == SDL_SCANCODE_ESCAPE) app.map.pasting = false;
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
    if (ImGui::MenuItem(_("New world..."))) Request(app, AfterAsking::New);
    if (ImGui::MenuItem(_("Open folder..."), "Ctrl+O")) Request(app, AfterAsking::Open);
    if (ImGui::BeginMenu(_("Recent worlds"), !app.recent.empty())) {
      for (const std::string& dir : app.recent) {
        if (ImGui::MenuItem(dir.c_str())) {
          app.recentChoice = dir;
          Request(app, AfterAsking::OpenRecent);
        }
      }
      ImGui::EndMenu();
    }
    if (ImGui::MenuItem(_("Save"), "Ctrl+S", false, app.worldOpen)) Save(app);
    if (ImGui::MenuItem(_("Save As..."), nullptr, false, app.worldOpen)) {
      app.folderTask = FolderTask::SaveAs;
      app.openRequested = true;
    }
    if (ImGui::MenuItem(_("Save a copy to..."), nullptr, false, app.worldOpen)) {
      app.folderTask = FolderTask::SaveCopy;
      app.openRequested = true;
    }
    ImGui::Separator();
    if (ImGui::MenuItem(_("Play-test"), "F5", false, app.worldOpen)) PlayTest(app, false);
    // From the menu the mouse is on the menu: the tile it last pointed at on the map.
    std::string fromTile = _("Play-test from the tile under the mouse");
    if (app.map.pointedAt) {
      fromTile = Format(_("Play-test from the tile under the mouse (%d, %d)"), app.map.hover.x,
                        app.map.hover.y);
    }
    fromTile += "###fromtile";
    if (ImGui::MenuItem(fromTile.c_str(), "Shift+F5", false, app.worldOpen && app.map.pointedAt)) {
      TilePos start = app.map.hover;
      std::string result = StartPlayTest(app.model, app.playTest, &start);
      app.status =
          result.empty() ? Format(_("Play-test started on %s"), PlayTestFolder().c_str()) : result;
    }
    std::string fromStory = _("Play-test from the selected event's step of the story");
    if (SelectedEvent(app) >= 2) {
      fromStory = Format(_("Play-test from the step of the story where event %d may fire"),
                         SelectedEvent(app));
    }
    fromStory += "###fromstory";
    if (ImGui::MenuItem(fromStory.c_str(), "Ctrl+F5", false,
                        app.worldOpen && SelectedEvent(app) >= 2)) {
      PlayTestFromStory(app);
    }
    if (app.worldOpen) {
      // The hero's level for it, as the game shows levels (from 1).
      int shown = StoryLevel(app) + 1;
      ImGui::SetNextItemWidth(90);
      if (ImGui::InputInt(_("hero's level there"), &shown)) {
        int32_t rows = static_cast<int32_t>(app.model.Rows().levels.size());
        app.storyLevel = std::clamp(shown - 1, 0, std::max(rows - 1, 0));
      }
    }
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
    if (ImGui::MenuItem(_("Copy block"), "Ctrl+C", false, onMap && app.map.selected))
      BlockKey(app, SDL_SCANCODE_C);
    if (ImGui::MenuItem(_("Cut block"), "Ctrl+X", false, onMap && app.map.selected))
      BlockKey(app, SDL_SCANCODE_X);
    if (ImGui::MenuItem(_("Paste block"), "Ctrl+V", false, onMap && !app.map.clip.Empty()))
      BlockKey(app, SDL_SCANCODE_V);
    ImGui::Separator();
    if (ImGui::MenuItem(_("Search..."), "Ctrl+F", false, app.worldOpen)) OpenSearch(app.search);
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

// Places a window of the tiled layout in its tile, every frame: the windows neither move nor
// fold; dragging an edge moves the split beside it instead (FollowDraggedEdges).
void Place(ImVec2 pos, ImVec2 size) {
  ImGui::SetNextWindowPos(pos, ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::SetNextWindowCollapsed(false, ImGuiCond_Always);
}

void ToolsWindow(EditorApp& app, ImVec2 pos, ImVec2 size) {
  Place(pos, size);
  // Sideways scrolling for a narrow column: the tools' rows keep their buttons side by side.
  if (ImGui::Begin(_(kToolsTitle), nullptr, ImGuiWindowFlags_HorizontalScrollbar)) {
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
  if (ImGui::Begin(_(kMapTitle), nullptr,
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

const char* FolderDialogTitle(FolderTask task) {
  switch (task) {
    case FolderTask::Open: return _("Open a world folder");
    case FolderTask::SaveAs: return _("Save the world as");
    case FolderTask::SaveCopy: return _("Save a copy of the world to");
    case FolderTask::New: return _("New world in");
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
                             ? _("A world folder holds gamedata/ and img/.")
                             : _("The world's gamedata/ and img/ go into this folder (made if "
                                 "missing); type a new name at the end of the path."));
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
  const char* action = app.folderTask == FolderTask::Open  ? _("Open")
                       : app.folderTask == FolderTask::New ? _("Create")
                                                           : _("Save");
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

// The status line's padding: one line of text is as tall as a button row with its spacing.
ImVec2 StatusPadding() {
  const ImGuiStyle& style = ImGui::GetStyle();
  return ImVec2(style.WindowPadding.x, style.FramePadding.y + style.ItemSpacing.y * 0.5f);
}

// Pixels the status line needs at `width`: one line, or as many as its text wraps into (a
// save's failure names the file and the system's reason in full).
float StatusHeight(const EditorApp& app, float width) {
  ImVec2 padding = StatusPadding();
  float wrap = std::max(1.0f, width - 2 * padding.x);
  float text = ImGui::CalcTextSize(app.status.c_str(), nullptr, false, wrap).y;
  return std::max(ImGui::GetFrameHeightWithSpacing(), std::ceil(text + 2 * padding.y));
}

void StatusLine(EditorApp& app, ImVec2 pos, ImVec2 size) {
  ImGui::SetNextWindowPos(pos);
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, StatusPadding());
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));  // one line is shorter
  ImGui::Begin("##status", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleVar(2);
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(app.status.c_str());
  ImGui::PopTextWrapPos();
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

const char* CentreTitle(const EditorApp& app) {
  switch (app.centre) {
    case CentreView::Map: return kMapTitle;
    case CentreView::Events: return kEventPanelTitle;
    case CentreView::Shops: return kShopPanelTitle;
    case CentreView::Story: return kStoryPanelTitle;
  }
  return kMapTitle;
}

const char* TableTitle(const EditorApp& app) {
  switch (app.table) {
    case TableView::Terrain: return kTerrainPanelTitle;
    case TableView::Levels: return kLevelPanelTitle;
    case TableView::Items: return kItemPanelTitle;
    case TableView::Enemies: return kEnemyPanelTitle;
    case TableView::Spawns: return kSpawnPanelTitle;
  }
  return kTerrainPanelTitle;
}

void CentreWindow(EditorApp& app, ImVec2 pos, ImVec2 size) {
  Place(pos, size);
  switch (app.centre) {
    case CentreView::Map: MapWindow(app); break;
    case CentreView::Events: DrawEventPanel(app.model, app.panels, app.images); break;
    case CentreView::Shops: DrawShopPanel(app.model, app.panels); break;
    case CentreView::Story: DrawStoryPanel(app.model, app.panels); break;
  }
}

void TableWindow(EditorApp& app, ImVec2 pos, ImVec2 size) {
  Place(pos, size);
  switch (app.table) {
    case TableView::Terrain: DrawTerrainPanel(app.model, app.panels, app.images); break;
    case TableView::Levels: DrawLevelPanel(app.model, app.panels); break;
    case TableView::Items: DrawItemPanel(app.model, app.panels); break;
    case TableView::Enemies: DrawEnemyPanel(app.model, app.panels, app.images); break;
    case TableView::Spawns: DrawSpawnPanel(app.model, app.panels, app.images); break;
  }
}

// The pixel widths of the three columns for a window `width` wide: the author's shares,
// each column kept to its smallest useful width as far as the window allows.
struct Columns {
  float tools, centre, panels;
};
Columns SplitColumns(const EditorApp& app, float width) {
  Columns c;
  c.tools = std::max(kToolsMin, std::round(app.toolsShare * width));
  c.panels = std::max(kPanelsMin, std::round(app.panelsShare * width));
  float over = kCentreMin - (width - c.tools - c.panels);
  if (over > 0) {
    float fromPanels = std::min(over, c.panels - kPanelsMin);
    c.panels -= fromPanels;
    c.tools -= std::min(over - fromPanels, c.tools - kToolsMin);
  }
  c.centre = std::max(1.0f, width - c.tools - c.panels);
  return c;
}

// Where ImGui left a tiled window this frame, when the author has dragged one of its edges:
// its size differs from the one it was placed with.
bool Resized(const char* title, ImVec2 placedSize, ImRect& now) {
  ImGuiWindow* window = ImGui::FindWindowByName(_(title));
  if (window == nullptr || !window->Active) return false;
  now = window->Rect();
  return std::fabs(window->Size.x - placedSize.x) > 0.5f ||
         std::fabs(window->Size.y - placedSize.y) > 0.5f;
}

// A dragged edge moves the split beside it: the tools' right edge or the centre's left edge
// between the left columns, the centre's right edge or a right window's left edge between the
// centre and the right column, the tables' bottom or the problems' top edge between those two.
// Takes effect from the next frame, when every window is placed again.
void FollowDraggedEdges(EditorApp& app, ImVec2 origin, float width, float toolsHeight, float below,
                        float belowHeight, const Columns& columns, float tableHeight) {
  float tools = columns.tools, panels = columns.panels, table = tableHeight;
  ImRect r;
  if (Resized(kToolsTitle, ImVec2(columns.tools, toolsHeight), r) && r.Min.x <= origin.x + 0.5f) {
    tools = r.GetWidth();
  }
  if (Resized(CentreTitle(app), ImVec2(columns.centre, belowHeight), r)) {
    if (std::fabs(r.Min.x - (origin.x + columns.tools)) > 0.5f) {
      tools = r.Min.x - origin.x;
    } else {
      panels = origin.x + width - r.Max.x;
    }
  }
  if (Resized(TableTitle(app), ImVec2(columns.panels, tableHeight), r)) {
    if (std::fabs(r.Min.x - (origin.x + width - columns.panels)) > 0.5f) {
      panels = origin.x + width - r.Min.x;
    } else {
      table = r.GetHeight();
    }
  }
  if (Resized(kProblemsPanelTitle, ImVec2(columns.panels, belowHeight - tableHeight), r)) {
    if (std::fabs(r.Min.x - (origin.x + width - columns.panels)) > 0.5f) {
      panels = origin.x + width - r.Min.x;
    } else {
      table = r.Min.y - below;
    }
  }
  if (width > 0) {
    app.toolsShare = std::max(kToolsMin, tools) / width;
    app.panelsShare = std::max(kPanelsMin, panels) / width;
  }
  if (belowHeight > 0) app.tableShare = table / belowHeight;
}

void Frame(EditorApp& app) {
  MenuBar(app);
  ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Below the menu bar (the viewport's work area only learns of it a frame later).
  float menuHeight = ImGui::GetFrameHeight();
  ImVec2 origin(viewport->Pos.x, viewport->Pos.y + menuHeight);
  ImVec2 area(viewport->Size.x, viewport->Size.y - menuHeight);
  float statusHeight = std::min(StatusHeight(app, area.x), std::floor(area.y / 3));
  float height = area.y - statusHeight;
  if (app.worldOpen) {
    if (app.retile) {
      app.toolsShare = kToolsShare;
      app.panelsShare = kPanelsShare;
      app.tableShare = kTableShare;
    }
    Columns columns = SplitColumns(app, area.x);
    float switcherHeight = ImGui::GetFrameHeight() + 2 * ImGui::GetStyle().WindowPadding.y;
    float centreLeft = origin.x + columns.tools, right = centreLeft + columns.centre;
    float below = origin.y + switcherHeight, belowHeight = height - switcherHeight;
    ToolsWindow(app, origin, ImVec2(columns.tools, height));
    Switcher("##centre views", kCentreViews, app.centre, ImVec2(centreLeft, origin.y),
             columns.centre);
    CentreWindow(app, ImVec2(centreLeft, below), ImVec2(columns.centre, belowHeight));
    Switcher("##table views", kTableViews, app.table, ImVec2(right, origin.y), columns.panels);
    float tableHeight = std::floor(belowHeight * app.tableShare);
    tableHeight = std::max(kTableMin, std::min(tableHeight, belowHeight - kProblemsMin));
    TableWindow(app, ImVec2(right, below), ImVec2(columns.panels, tableHeight));
    char split[96];
    std::snprintf(split, sizeof split, "%.0f %.0f %.0f %.0f", columns.tools, columns.centre,
                  columns.panels, tableHeight);
    app.split = split;
    Place(ImVec2(right, below + tableHeight), ImVec2(columns.panels, belowHeight - tableHeight));
    Jump(app, DrawProblemsPanel(app.model, app.panels));
    Jump(app, DrawSearchWindow(app.model, app.search));
    DrawUnreadText(app.model, app.panels);
    DrawResizeDialog(app.model, app.map);
    FollowDraggedEdges(app, origin, area.x, height, below, belowHeight, columns, tableHeight);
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
  StatusLine(app, ImVec2(origin.x, origin.y + height), ImVec2(area.x, statusHeight));
  OpenDialog(app);
  AskDialog(app);
  app.retile = false;
}

// Seconds on a steady clock.
double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// VELK_EDITOR_FRAME_STATS=FILE: after every frame the editor writes to FILE how many frames it
// has drawn, the longest one's time (ms, from the frame's start to its presentation) and the
// split's pixels ("split TOOLS CENTRE PANELS TABLE"), so that scripts/bench can count the
// frames drawn while nothing happens and the window test can see a split follow a drag.
struct FrameStats {
  std::string path;
  long frames = 0;
  double longest = 0.0;  // seconds

  void Add(double seconds, const std::string& split) {
    if (path.empty()) return;
    ++frames;
    longest = std::max(longest, seconds);
    std::ofstream out(path, std::ios::trunc);
    out << "frames " << frames << "\nlongest_ms " << longest * 1000.0 << "\nsplit " << split
        << "\n";
  }
};

// VELK_EDITOR_LAYOUT_CHECK=DIR: the editor shows each view in turn at the window's size, lets
// it settle, writes its picture to DIR/WIDTHxHEIGHT-NAME.png, reports on standard error every
// item it cannot show (LayoutFaults), then quits: status 0 when there was none, else 3. The
// window test runs it at the sizes an author's screen may have.
struct LayoutTour {
  struct Stop {
    const char* name;
    CentreView centre;
    TableView table;
  };
  static constexpr Stop kStops[] = {{"map-terrain", CentreView::Map, TableView::Terrain},
                                    {"events-levels", CentreView::Events, TableView::Levels},
                                    {"shops-items", CentreView::Shops, TableView::Items},
                                    {"story-enemies", CentreView::Story, TableView::Enemies},
                                    {"map-spawns", CentreView::Map, TableView::Spawns}};
  static constexpr int kSettleFrames = 12;     // column widths and scroll ranges settle
  static constexpr int kLongestFrames = 3000;  // the checks never finished: check anyway

  std::string dir;
  size_t stop = 0;
  int frames = 0;
  int faults = 0;

  bool Active() const { return !dir.empty() && stop < std::size(kStops); }

  // Before a frame: the stop's views, and in the event view the event with the most objects
  // (its object rows are the widest part of the editor).
  void Show(EditorApp& app) {
    if (!Active() || frames > 0) return;
    app.centre = kStops[stop].centre;
    app.table = kStops[stop].table;
    const std::vector<EventDef>& events = app.model.Rows().events;
    int32_t widest = -1;
    for (size_t i = 0; i < events.size(); ++i) {
      if (widest < 0 || events[i].objects.size() > events[widest].objects.size()) {
        widest = static_cast<int32_t>(i);
      }
    }
    if (widest >= 0) ShowRow(app.panels, Table::Events, widest);
  }

  // After a frame is drawn and before it is shown: once settled, the picture and the faults.
  void Look(EditorApp& app) {
    if (!Active()) return;
    ++frames;
    bool settled = frames >= kSettleFrames && ChecksCurrent(app.model, app.panels);
    if (!settled && frames < kLongestFrames) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(app.host.renderer, &width, &height);
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::string picture = dir + "/" + size + "-" + kStops[stop].name + ".png";
    if (!SaveImGuiFrame(app.host, picture)) {
      std::fprintf(stderr, "layout %s %s: the picture was not written\n", size.c_str(),
                   kStops[stop].name);
      ++faults;
    }
    for (const std::string& fault : LayoutFaults()) {
      std::fprintf(stderr, "layout %s %s: %s\n", size.c_str(), kStops[stop].name, fault.c_str());
      ++faults;
    }
    ++stop;
    frames = 0;
    if (!Active()) app.quit = true;
  }
};

}  // namespace

int RunEditorWindow(const std::string& dir) {
  EditorApp app;
  if (OpenImGuiHost(app.host, "velkarune-editor", kStartWidth, kStartHeight, false) != 0) return 1;
  // The offscreen platform draws the game's own pictures (the message preview).
  if (InitPlatform() != 0)
    std::fprintf(stderr, "velkarune-editor: %s\n", _("no offscreen drawing"));
  checksDoneEvent = SDL_RegisterEvents(1);
  WakeOnChecks(app.panels);
  SetUpPanelImages(app);
  FrameStats stats;
  if (const char* path = std::getenv("VELK_EDITOR_FRAME_STATS")) stats.path = path;
  LayoutTour tour;
  if (const char* path = std::getenv("VELK_EDITOR_LAYOUT_CHECK")) tour.dir = path;
  app.recent = LoadRecent();
  if (!dir.empty()) OpenWorld(app, dir);
  if (tour.Active() && !app.worldOpen) {
    std::fprintf(stderr, "velkarune-editor: the layout check needs a world\n");
    tour.dir.clear();
    ++tour.faults;
    app.quit = true;
  }
  double lastInput = Seconds();
  bool drawNow = true;     // draw the next frame without waiting
  double nextFrame = 0.0;  // else: when a frame is wanted without input (Seconds), 0 = never
  // The input not yet handed to ImGui: each frame takes what ImGui can tell apart in one frame
  // (a key's press and its release go to two frames), the rest waits for the next.
  InputQueue inputs;
  while (!app.quit) {
    // Sleep until an event comes or a frame is due: the window costs nothing while the author
    // reads.
    int timeout = 0;
    if (!drawNow) {
      double wait = nextFrame > 0.0 ? nextFrame - Seconds() : kLongestSleepMs / 1000.0;
      timeout = static_cast<int>(std::ceil(std::clamp(wait, 0.0, kLongestSleepMs / 1000.0) * 1000));
    }
    SDL_Event event;
    bool input = false, checked = false;
    bool any =
        timeout > 0 ? SDL_WaitEventTimeout(&event, timeout) != 0 : SDL_PollEvent(&event) != 0;
    while (any) {
      if (event.type == checksDoneEvent) {
        checked = true;  // a check's results: one frame takes them in
      } else {
        inputs.Push(event);
      }
      any = SDL_PollEvent(&event) != 0;
    }
    // The shortcuts and closing are taken in the same order as ImGui takes the keys: Ctrl+S
    // after a burst of typing saves the text typed.
    for (const SDL_Event& taken : inputs.TakeFrame()) {
      input = true;
      ImGuiHostEvent(taken);
      if (taken.type == SDL_KEYDOWN) Shortcut(app, taken.key);
      bool closing = taken.type == SDL_QUIT ||
                     (taken.type == SDL_WINDOWEVENT && taken.window.event == SDL_WINDOWEVENT_CLOSE);
      if (closing && app.pending == AfterAsking::Nothing) {
        AfterTyping(app, [&app] { Request(app, AfterAsking::Quit); });
      }
    }
    ReapPlayTests(app.playTest);
    double start = Seconds();
    if (input) lastInput = start;
    bool due = nextFrame > 0.0 && start >= nextFrame;
    if (!drawNow && !input && !checked && !due && !app.quit) continue;
    tour.Show(app);
    app.panels.redrawAt = 0.0;
    BeginImGuiFrame();
    // The field let go here is drawn as left in this frame and hands its text to the model;
    // the waiting action runs once the frame is drawn.
    bool committing = app.commitRequested;
    if (committing) ImGui::ClearActiveID();
    app.commitRequested = false;
    Frame(app);
    SetHostTitle(app.host, Title(app));
    DrawImGuiFrame(app.host);
    tour.Look(app);
    PresentImGuiFrame(app.host);
    if (committing && app.afterCommit) {
      std::function<void()> action = std::move(app.afterCommit);
      app.afterCommit = nullptr;
      action();
    }
    double end = Seconds();
    stats.Add(end - start, app.split);
    // What the next frame waits for: nothing while input waits or settles, a button is held
    // or the layout check runs; else a panel's wish, the minimap's next redraw, or the next
    // event.
    const ImGuiIO& io = ImGui::GetIO();
    bool held = io.MouseDown[0] || io.MouseDown[1] || io.MouseDown[2];
    drawNow = !inputs.Empty() || end - lastInput < kSettleSeconds || held || tour.Active();
    nextFrame = 0.0;
    if (app.panels.redrawAt > 0.0) {
      nextFrame = end + std::max(0.0, app.panels.redrawAt - ImGui::GetTime());
    }
    if (app.worldOpen && app.map.minimapRevision != app.model.Revision()) {
      double minimap = end + kMinimapRetryMs / 1000.0;
      nextFrame = nextFrame > 0.0 ? std::min(nextFrame, minimap) : minimap;
    }
  }
  app.panels.checks.reset();  // a run in progress ends before SDL, which it wakes, goes
  RemovePlayTestFolder();
  FreeMapView(app.map);
  FreeWorldSprites(app.sprites);
  FreeGameFrameTexture(app.gameFrame);
  CloseImGuiHost(app.host);
  ShutdownPlatform();
  return tour.faults > 0 ? 3 : 0;
}
