// The world editor's table, event, shop, story and problems panels. Each is one Dear ImGui
// window drawn by a function the editor's shell calls once a frame; every change goes through
// the WorldModel as one undoable edit, and a refused edit shows the model's reason. The
// panels own no renderer: pictures come through PanelImages, which the shell fills.
#pragma once

#include <imgui.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/background_check.h"
#include "editor/model.h"
#include "ui/message_window.h"

// A picture the shell has uploaded for ImGui: a texture and the part of it to show.
struct PanelImage {
  ImTextureID texture = nullptr;  // nullptr = no picture (drawn as an empty frame)
  ImVec2 uv0{0.0f, 0.0f};
  ImVec2 uv1{1.0f, 1.0f};
};

// How the panels get pictures without owning the renderer. Any member may be empty; the
// panels then show no picture.
struct PanelImages {
  // Cell `cell` of img/mapchip.png (32x32 pixels; terrain row i shows cell i).
  std::function<PanelImage(int32_t cell)> mapChip;
  // Frame `frame` (0..11, 3 * facing + step; 7 = standing) of character `character` of
  // img/chara.bmp (24x32 pixels).
  std::function<PanelImage(int32_t character, int32_t frame)> characterFrame;
  // Runs `draw` (the game's own drawing calls) as one 640x480 frame of the game's platform
  // and returns the picture. Called only when the picture changes; the texture must stay
  // valid until the next call. (offscreen_frame.h does the drawing half on the offscreen
  // host.)
  std::function<PanelImage(const std::function<void()>& draw)> gameFrame;
};

// Where the author wants to go after clicking a problem: a tile of the map (the shell centres
// the map view there) or a table row (the shell calls ShowRow and brings its panel forward).
struct JumpRequest {
  JumpKind kind = JumpKind::None;
  int32_t x = -1, y = -1;        // JumpKind::Tile
  Table table = Table::Terrain;  // JumpKind::Row
  int32_t row = -1;              // JumpKind::Row
};

// The jump a problem asks for; a Row jump naming no table gives kind None.
JumpRequest JumpFor(const Problem& problem);

// The message editor's cached preview: the pages of the text last laid out.
struct MessagePreviewMemory {
  uint64_t revision = 0;  // model revision the pages were made for
  int32_t event = -1;     // event row, -1 = none yet
  std::string text;       // Shift-JIS text the pages were made for
  std::vector<MessagePage> pages;
  int page = 0;        // page shown
  int shownPage = -1;  // page whose picture `picture` holds, -1 = none
  PanelImage picture;
};

// When a result worked out from the whole world (the problems, the story graph) is found
// again, on the checks' own thread (editor/background_check.h). A cheap one follows every
// edit at once; one that took long rests as long as it took after the last run, so painting
// on a large map keeps the checking thread at most half busy.
struct LiveCheck {
  bool made = false;
  uint64_t revision = 0;  // model revision the result belongs to
  double nextRun = 0.0;   // ImGui time (seconds) before which it is not run again
  double lastCost = 0.0;  // seconds the last run took
};
// True when the result is missing or stale and may be worked out now.
bool LiveCheckDue(const LiveCheck& check, uint64_t revision, double now);
// Records a run that took `cost` seconds for `revision`.
void LiveCheckDone(LiveCheck& check, uint64_t revision, double now, double cost);

// What the panels remember between frames; one instance lives as long as the editor.
struct PanelsMemory {
  std::array<int32_t, 7> selected{-1, -1, -1, -1, -1, -1, -1};  // per Table, -1 = none
  std::array<bool, 7> scrollToSelected{};  // set by ShowRow, cleared once scrolled
  std::string refusal;                     // UTF-8 reason of the last refused edit, "" = none
  // Each panel's own refusal line (by the ImGui id of the panel's window).
  std::unordered_map<ImGuiID, std::string> refusals;
  // Text fields whose edit the model refused: the typed text stays in textScratch, the reason
  // beside the field, until the model takes the text or the author takes it back.
  std::unordered_map<ImGuiID, std::string> fieldRefusals;
  ImGuiID lastEditedField = 0;  // the field whose edit the next NoteResult answers
  bool messageRefused = false;  // messageUtf8 holds typed text the model refused
  int typedFrame = -1;          // the last ImGui frame that drew a field differing from the model
  // The raw-text view of a file's unread rest: the DataFile shown (-1 = closed), the text as
  // typed, the file it was loaded for and the model's text it was loaded from (UTF-8).
  int32_t unreadFile = -1;
  std::string unreadUtf8;
  int32_t unreadLoaded = -1;
  std::string unreadShown;
  std::string messageUtf8;                 // the message being edited, as typed
  int32_t messageEvent = -1;               // event row whose message is in messageUtf8
  uint64_t messageRevision = 0;            // model revision messageUtf8 was loaded at
  MessagePreviewMemory preview;
  int frameCounter = 0;  // frames of sixty a second since the start, for the sprite animation
  // Text fields while the author types in them (by ImGui id): the model changes only when
  // the field is left, so one typed name is one undo step.
  std::unordered_map<ImGuiID, std::string> textScratch;
  LiveCheck problemsCheck;
  std::vector<Problem> problems;
  LiveCheck storyCheck;
  StoryGraph story;
  // The checks' thread, made when a panel first needs it, and what it calls when a run has
  // finished (set by the shell to wake the window; runs on that thread).
  std::unique_ptr<BackgroundCheck> checks;
  std::function<void()> checksDone;
  bool storyWanted = false;  // the story view was drawn since the last run started
  // ImGui time by which the panels want another frame (a walking sprite's next step, a check
  // due after its rest), 0 = none. The shell clears it before each frame.
  double redrawAt = 0.0;
};

// True when the problems (and the story, when the story view asked for it) are those of the
// world as it stands: no check is running or due, and none has results not yet taken in.
bool ChecksCurrent(const WorldModel& model, const PanelsMemory& memory);

// True while some field holds text the model does not have yet: being typed in and changed,
// or refused. The shell marks the title and asks before closing as for unsaved changes.
bool TypingUnsaved(const PanelsMemory& memory);

// Selects `row` of `table` and scrolls its panel to it (the shell's answer to a Row jump).
void ShowRow(PanelsMemory& memory, Table table, int32_t row);

void DrawTerrainPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images);
void DrawLevelPanel(WorldModel& model, PanelsMemory& memory);
void DrawItemPanel(WorldModel& model, PanelsMemory& memory);
void DrawEnemyPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images);
void DrawSpawnPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images);
void DrawEventPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images);
void DrawShopPanel(WorldModel& model, PanelsMemory& memory);
// A click on an event's box selects it (ShowRow) and returns a Row jump to it, so a shell
// that shows one panel at a time can bring the event panel up; else kind None.
JumpRequest DrawStoryPanel(WorldModel& model, PanelsMemory& memory);
// The problems of the world as it stands; a click on one returns where to go.
JumpRequest DrawProblemsPanel(const WorldModel& model, PanelsMemory& memory);

// The raw text of the unread rest of memory.unreadFile (opened by a click on its problem),
// editable in place; nothing when no file is chosen.
void DrawUnreadText(WorldModel& model, PanelsMemory& memory);

// Every panel above, once a frame. A Row jump from the problems is answered here (ShowRow);
// a Tile jump is handed back for the map view, else kind None.
JumpRequest DrawEditorPanels(WorldModel& model, PanelsMemory& memory, const PanelImages& images);

// Window titles, so the shell can focus or dock them.
extern const char* const kTerrainPanelTitle;
extern const char* const kLevelPanelTitle;
extern const char* const kItemPanelTitle;
extern const char* const kEnemyPanelTitle;
extern const char* const kSpawnPanelTitle;
extern const char* const kEventPanelTitle;
extern const char* const kShopPanelTitle;
extern const char* const kStoryPanelTitle;
extern const char* const kProblemsPanelTitle;
// The title of the panel that shows `table`.
const char* PanelTitle(Table table);
