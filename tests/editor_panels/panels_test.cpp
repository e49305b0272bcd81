// The panels driven headlessly: an ImGui context with no window (a display size and a built
// font atlas are all it needs), the mouse and keys scripted frame by frame, the model opened
// on a small fixture world. The checks are on the model and on what the panels hand back.
#include "editor/ui/panels/panels.h"

#include <imgui.h>
// The test steers the mouse by which item ImGui sees under it, and which it is typing in
// (HoveredId, ActiveId): the public API says that only from inside the drawing code.
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/ui/panels/panel_logic.h"
#include "editor/ui/panels/panel_widgets.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kEnterKey = 13;  // our own numbering for io.KeyMap, any free index does
constexpr int kTabKey = 9;

struct HeadlessImGui {
  ImGuiContext* context = nullptr;

  HeadlessImGui() {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1400.0f, 900.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.KeyMap[ImGuiKey_Enter] = kEnterKey;
    io.KeyMap[ImGuiKey_Tab] = kTabKey;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  ~HeadlessImGui() { ImGui::DestroyContext(context); }
  HeadlessImGui(const HeadlessImGui&) = delete;
  HeadlessImGui& operator=(const HeadlessImGui&) = delete;

  // One frame: the panel (placed at the top-left, always the same size) and nothing else.
  void Frame(const std::function<void()>& panel) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(1300, 850), ImGuiCond_Always);
    panel();
    ImGui::Render();
  }

  // A frame a minute after the last: checks that wait after a slow run (a sanitizer build
  // makes any run slow) are due again.
  void FrameLater(const std::function<void()>& panel) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 60.0f;
    Frame(panel);
    io.DeltaTime = 1.0f / 60.0f;
  }

  // Frames until the checks' thread has reported on the world as it stands (ChecksCurrent):
  // the panels take its results in a later frame than the one that started it.
  void FrameChecked(const WorldModel& model, const PanelsMemory& memory,
                    const std::function<void()>& panel) {
    FrameLater(panel);
    for (int tries = 0; tries < 6000 && !ChecksCurrent(model, memory); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      FrameLater(panel);
    }
    ASSERT_TRUE(ChecksCurrent(model, memory));
  }

  // Moves the mouse over the panel until the item with `id` is under it. False when it never is.
  bool HoverItem(ImGuiID id, const std::function<void()>& panel, ImVec2 from, ImVec2 to,
                 float step = 4.0f) {
    ImGuiIO& io = ImGui::GetIO();
    for (float y = from.y; y < to.y; y += step) {
      for (float x = from.x; x < to.x; x += step) {
        io.MousePos = ImVec2(x, y);
        Frame(panel);
        if (GImGui->HoveredId == id) return true;
      }
    }
    return false;
  }

  // Presses and releases the left button where the mouse is: a click as ImGui counts one.
  void Click(const std::function<void()>& panel) {
    ImGuiIO& io = ImGui::GetIO();
    Frame(panel);
    io.MouseDown[0] = true;
    Frame(panel);
    io.MouseDown[0] = false;
    Frame(panel);
  }

  void Type(const std::string& text, const std::function<void()>& panel) {
    ImGuiIO& io = ImGui::GetIO();
    io.AddInputCharactersUTF8(text.c_str());
    Frame(panel);
  }

  void PressEnter(const std::function<void()>& panel) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[kEnterKey] = true;
    Frame(panel);
    io.KeysDown[kEnterKey] = false;
    Frame(panel);
  }
};

ImGuiID IdIn(const char* windowTitle, const char* label) {
  ImGuiWindow* window = ImGui::FindWindowByName(windowTitle);
  if (window == nullptr) return 0;
  return ImHashStr(label, 0, window->ID);
}

struct PanelsFixture : testing::Test {
  ScopedTempDir temp;
  WorldModel model;
  PanelsMemory memory;
  HeadlessImGui ui;
  std::string openError;

  void SetUp() override {
    CopyTree(SourcePath("tests/worlds/small"), temp.path() + "/world");
    CopyTree(SourcePath("game/img"), temp.path() + "/world/img");
    ASSERT_TRUE(model.Open(temp.path() + "/world", &openError)) << openError;
  }
};

// Deleting an item that a shop and an event still offer is refused by the model; the panel
// keeps the model's reason to show, and the table is as it was.
TEST_F(PanelsFixture, ARefusedDeleteShowsTheModelsReason) {
  std::vector<ItemDef> before = model.Rows().items;
  ShowRow(memory, Table::Items, 0);
  auto panel = [&] { DrawItemPanel(model, memory); };
  ui.Frame(panel);
  ImGuiID deleteButton = IdIn(kItemPanelTitle, "Delete");
  ASSERT_TRUE(ui.HoverItem(deleteButton, panel, ImVec2(4, 20), ImVec2(400, 70)));
  ui.Click(panel);
  EXPECT_FALSE(memory.refusal.empty());
  EXPECT_EQ(memory.refusal, model.DeleteRow(Table::Items, 0));
  EXPECT_TRUE(model.Rows().items == before);
  EXPECT_FALSE(model.CanUndo());
}

// A row nobody refers to goes, through the same button, as one undoable step.
TEST_F(PanelsFixture, DeletingAFreeRowIsOneUndoStep) {
  size_t rows = model.Rows().spawns.size();
  ShowRow(memory, Table::Spawns, 1);
  PanelImages none;
  auto panel = [&] { DrawSpawnPanel(model, memory, none); };
  ui.Frame(panel);
  ImGuiID deleteButton = IdIn(kSpawnPanelTitle, "Delete");
  ASSERT_TRUE(ui.HoverItem(deleteButton, panel, ImVec2(4, 20), ImVec2(400, 70)));
  ui.Click(panel);
  EXPECT_EQ(memory.refusal, "");
  EXPECT_EQ(model.Rows().spawns.size(), rows - 1);
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Rows().spawns.size(), rows);
}

// Typing a price changes nothing until the author leaves the cell; then it is one edit.
TEST_F(PanelsFixture, ACellEditReachesTheModelWhenTheCellIsLeft) {
  auto panel = [&] { DrawItemPanel(model, memory); };
  ui.Frame(panel);
  // The price cell of row 0 sits inside the table's scope; find it by hovering down the
  // table's first rows for an input field.
  ImGuiIO& io = ImGui::GetIO();
  bool found = false;
  for (float x = 150.0f; x < 500.0f && !found; x += 6.0f) {
    for (float y = 40.0f; y < 140.0f && !found; y += 4.0f) {
      io.MousePos = ImVec2(x, y);
      ui.Frame(panel);
      ImGuiWindow* hovered = GImGui->HoveredWindow;
      if (GImGui->HoveredId != 0 && hovered != nullptr && GImGui->HoveredIdAllowOverlap == false) {
        // Click it and see whether a text field became active with the price in it.
        ui.Click(panel);
        ImGuiInputTextState* state = ImGui::GetInputTextState(GImGui->ActiveId);
        if (state != nullptr && GImGui->ActiveId != 0) {
          std::string text(state->TextA.Data);
          found = text == std::to_string(model.Rows().items[0].price);
        }
        if (!found) {
          io.MousePos = ImVec2(1290, 840);  // click on nothing to leave whatever is active
          ui.Click(panel);
        }
      }
    }
  }
  ASSERT_TRUE(found) << "no price cell found";
  ImGuiID cell = GImGui->ActiveId;
  // Select all and type a new price.
  ImGuiInputTextState* state = ImGui::GetInputTextState(cell);
  ASSERT_NE(state, nullptr);
  state->SelectAll();
  ui.Type("77", panel);
  EXPECT_EQ(model.Rows().items[0].price, 10);  // still typing
  EXPECT_FALSE(model.CanUndo());
  ui.PressEnter(panel);
  EXPECT_EQ(model.Rows().items[0].price, 77);
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Rows().items[0].price, 10);
  EXPECT_FALSE(model.CanUndo());
}

// The problems are the model's, found again as the world changes; a click on one hands back
// where it is.
TEST_F(PanelsFixture, ProblemsFollowEditsAndAClickAsksForAJump) {
  JumpRequest jump;
  auto panel = [&] { jump = DrawProblemsPanel(model, memory); };
  ui.FrameChecked(model, memory, panel);
  size_t before = memory.problems.size();
  // An event placed off the map is a problem at once.
  EventDef event = model.Rows().events[2];
  event.x = 500;
  ASSERT_EQ(model.SetEvent(2, event), "");
  ui.FrameChecked(model, memory, panel);
  ASSERT_GT(memory.problems.size(), before);
  EXPECT_EQ(memory.problems.size(), model.FindProblems().size());

  // Rows are clicked from the top down; rows whose problem has no place give no jump, so the
  // first jump must be that of the first problem with a place.
  const Problem* first = nullptr;
  for (const Problem& problem : memory.problems) {
    if (JumpFor(problem).kind != JumpKind::None) {
      first = &problem;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  ImGuiIO& io = ImGui::GetIO();
  for (float y = 30.0f; y < 400.0f && jump.kind == JumpKind::None; y += 4.0f) {
    io.MousePos = ImVec2(60.0f, y);
    ui.Click(panel);
  }
  JumpRequest want = JumpFor(*first);
  ASSERT_NE(jump.kind, JumpKind::None);
  EXPECT_EQ(jump.kind, want.kind);
  EXPECT_EQ(jump.x, want.x);
  EXPECT_EQ(jump.y, want.y);
  EXPECT_EQ(jump.table, want.table);
  EXPECT_EQ(jump.row, want.row);
}

// Every panel draws the fixture world without complaint; the pictures are asked of the shell
// (chips per terrain row, the enemies' walk cycle, one game frame for the message preview,
// drawn again only when the page changes).
TEST_F(PanelsFixture, PanelsAskTheShellForPictures) {
  std::vector<int32_t> chips;
  std::vector<int32_t> frames;
  int gameFrames = 0;
  PanelImages images;
  images.mapChip = [&](int32_t cell) {
    chips.push_back(cell);
    return PanelImage{};
  };
  images.characterFrame = [&](int32_t, int32_t frame) {
    frames.push_back(frame);
    return PanelImage{};
  };
  images.gameFrame = [&](const std::function<void()>& draw) {
    ++gameFrames;
    draw();
    return PanelImage{reinterpret_cast<ImTextureID>(1)};
  };
  ShowRow(memory, Table::Events, 0);
  for (int frame = 0; frame < 3; ++frame) {  // a scrolling table shows its rows from its second
    ui.Frame([&] { DrawEditorPanels(model, memory, images); });
  }
  // The enemies stand until the mouse is over their table, then walk.
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(std::count(frames.begin(), frames.end(), 7), static_cast<long>(frames.size()));
  ImGui::GetIO().MousePos = ImVec2(600.0f, 400.0f);
  for (int frame = 0; frame < 40; ++frame) {
    ui.Frame([&] { DrawEnemyPanel(model, memory, images); });
  }
  EXPECT_FALSE(chips.empty());
  EXPECT_NE(std::find(frames.begin(), frames.end(), 6), frames.end());
  EXPECT_NE(std::find(frames.begin(), frames.end(), 8), frames.end());
  EXPECT_EQ(gameFrames, 1);
  EXPECT_EQ(Utf8(memory.preview.text), "ポルンは旅に出た。\n東の丘に竜がいるという。");
  EXPECT_EQ(memory.messageUtf8, "ポルンは旅に出た。\n東の丘に竜がいるという。");
}

// The story view works from the model's graph of the world as it stands: an event needing a
// flag nobody sets never fires, and neither do the events that wait for its flag (3 needs
// event 2's flag 1, and 4 needs 3's flag 2).
TEST_F(PanelsFixture, TheStoryViewMarksAnEventThatCanNeverFire) {
  auto panel = [&] { DrawStoryPanel(model, memory); };
  ui.FrameChecked(model, memory, panel);
  EXPECT_TRUE(DeadEvents(memory.story).empty());
  EventDef event = model.Rows().events[2];
  event.flags = {42};
  ASSERT_EQ(model.SetEvent(2, event), "");
  ui.FrameChecked(model, memory, panel);
  EXPECT_EQ(DeadEvents(memory.story), (std::vector<int32_t>{2, 3, 4}));
  EXPECT_FALSE(memory.story.endingReachable);
  EXPECT_EQ(memory.story.flagsNobodySets, (std::vector<int32_t>{42}));
  StoryLayout layout = LayOutStory(memory.story);
  ASSERT_EQ(layout.missingFlags.size(), 1u);

  // A click on an event's box selects that event and asks for its row. The boxes of the
  // first column stand below the legend; event 0 (the prologue) heads the events' column.
  JumpRequest jump;
  auto clickable = [&] { jump = DrawStoryPanel(model, memory); };
  ImGuiIO& io = ImGui::GetIO();
  for (float y = 40.0f; y < 400.0f && jump.kind == JumpKind::None; y += 6.0f) {
    for (float x = 20.0f; x < 500.0f && jump.kind == JumpKind::None; x += 40.0f) {
      io.MousePos = ImVec2(x, y);
      ui.Click(clickable);
    }
  }
  ASSERT_EQ(jump.kind, JumpKind::Row);
  EXPECT_EQ(jump.table, Table::Events);
  EXPECT_EQ(Selected(memory, Table::Events), jump.row);
  EXPECT_EQ(jump.row, 0);
}

// A plain event put on the ending's tile before it is allowed whenever the ending is, so the
// game fires it instead every time: the problems name both events and the lost ending, the
// story view marks the ending as never firing behind event 4.
TEST_F(PanelsFixture, AnEventShadowedOnItsTileIsAProblemNamingBoth) {
  EventDef plain;
  plain.x = model.Rows().events[4].x;
  plain.y = model.Rows().events[4].y;
  plain.message = Sjis("看板がある");
  ASSERT_EQ(model.InsertRow(Table::Events, 4), "");
  ASSERT_EQ(model.SetEvent(4, plain), "");
  ui.FrameChecked(model, memory, [&] { DrawProblemsPanel(model, memory); });
  std::vector<std::string> messages;
  for (const Problem& problem : memory.problems) messages.push_back(problem.message);
  const std::string shadowed = "event 5 can never fire: event 4 on the same tile comes first";
  auto found = std::find_if(memory.problems.begin(), memory.problems.end(),
                            [&](const Problem& p) { return p.message == shadowed; });
  ASSERT_NE(found, memory.problems.end()) << testing::PrintToString(messages);
  EXPECT_EQ(JumpFor(*found).kind, JumpKind::Row);
  EXPECT_EQ(JumpFor(*found).row, 5);
  const std::string noEnding = "no event that ends the game can ever fire";
  EXPECT_NE(std::find(messages.begin(), messages.end(), noEnding), messages.end());

  ui.FrameChecked(model, memory, [&] { DrawStoryPanel(model, memory); });
  EXPECT_EQ(DeadEvents(memory.story), (std::vector<int32_t>{5}));
  EXPECT_EQ(memory.story.nodes[5].shadowedBy, 4);
  EXPECT_FALSE(memory.story.endingReachable);
}

// A click on an event in the list selects it and shows its fields.
TEST_F(PanelsFixture, AClickInTheEventListSelectsTheEvent) {
  PanelImages none;
  auto panel = [&] { DrawEventPanel(model, memory, none); };
  ImGuiIO& io = ImGui::GetIO();
  for (float y = 40.0f; y < 300.0f && Selected(memory, Table::Events) < 2; y += 4.0f) {
    io.MousePos = ImVec2(60.0f, y);
    ui.Click(panel);
  }
  EXPECT_EQ(Selected(memory, Table::Events), 2);
  ui.Frame(panel);
  EXPECT_EQ(memory.messageEvent, 2);  // its fields are drawn
  EXPECT_EQ(memory.messageUtf8, "湖のほとりでやくそうを見つけた。");
}

// An author adds an event after the defeat event and types its message in Japanese, over two
// lines; leaving the field stores it as Shift-JIS, with the line break, in one undo step, and
// the preview shows the typed text while it is typed.
TEST_F(PanelsFixture, AnEventAddedAndItsMessageTyped) {
  size_t events = model.Rows().events.size();
  PanelImages none;
  ShowRow(memory, Table::Events, 1);
  auto panel = [&] { DrawEventPanel(model, memory, none); };
  ui.Frame(panel);
  ASSERT_TRUE(ui.HoverItem(IdIn(kEventPanelTitle, "Add"), panel, ImVec2(4, 20), ImVec2(400, 70)));
  ui.Click(panel);
  ASSERT_EQ(memory.refusal, "");
  ASSERT_EQ(model.Rows().events.size(), events + 1);
  EXPECT_EQ(Selected(memory, Table::Events), 2);
  EXPECT_EQ(model.Rows().events[2].message, "");

  // Click down the panel's right half until the message field (a multi-line field draws in
  // a child window named after it) is the one being typed in.
  ImGuiIO& io = ImGui::GetIO();
  bool active = false;
  for (float y = 60.0f; y < 500.0f && !active; y += 6.0f) {
    io.MousePos = ImVec2(400.0f, y);
    ui.Click(panel);
    ImGuiInputTextState* state = ImGui::GetInputTextState(GImGui->ActiveId);
    ImGuiWindow* under = GImGui->HoveredWindow;
    active = state != nullptr && state->ID == GImGui->ActiveId && GImGui->ActiveId != 0 &&
             under != nullptr && std::string(under->Name).find("##message") != std::string::npos;
  }
  ASSERT_TRUE(active) << "no message field found";
  ui.Type("宝箱を見つけた。", panel);
  io.KeysDown[kEnterKey] = true;  // a new line inside the message
  ui.Frame(panel);
  io.KeysDown[kEnterKey] = false;
  ui.Type("やくそうを手に入れた！", panel);
  EXPECT_EQ(model.Rows().events[2].message, "");  // still typing
  EXPECT_EQ(Utf8(memory.preview.text), "宝箱を見つけた。\nやくそうを手に入れた！");

  io.MousePos = ImVec2(1290.0f, 840.0f);  // click outside the field
  ui.Click(panel);
  EXPECT_EQ(memory.refusal, "");
  EXPECT_EQ(model.Rows().events[2].message, Sjis("宝箱を見つけた。\nやくそうを手に入れた！"));
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Rows().events[2].message, "");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Rows().events.size(), events);
}

// A message the model refuses (a half-width space) stays in the field as typed, with the
// reason in the event panel's own refusal line; nothing reloads the old text over it, and the
// panels report typed text the world does not have yet.
TEST_F(PanelsFixture, ARefusedMessageKeepsTheTypedText) {
  PanelImages none;
  ShowRow(memory, Table::Events, 2);
  auto panel = [&] { DrawEventPanel(model, memory, none); };
  ui.Frame(panel);
  std::string before = model.Rows().events[2].message;
  ImGuiIO& io = ImGui::GetIO();
  bool active = false;
  for (float y = 60.0f; y < 600.0f && !active; y += 6.0f) {
    io.MousePos = ImVec2(400.0f, y);
    ui.Click(panel);
    ImGuiWindow* under = GImGui->HoveredWindow;
    active = GImGui->ActiveId != 0 && under != nullptr &&
             std::string(under->Name).find("##message") != std::string::npos;
  }
  ASSERT_TRUE(active) << "no message field found";
  ui.Type("宝箱 を見つけた", panel);
  std::string typed = memory.messageUtf8;
  ASSERT_NE(typed.find("宝箱 を見つけた"), std::string::npos);
  EXPECT_TRUE(TypingUnsaved(memory));  // typing alone is unsaved work

  io.MousePos = ImVec2(1290.0f, 840.0f);  // leave the field
  ui.Click(panel);
  EXPECT_EQ(model.Rows().events[2].message, before);
  EXPECT_NE(memory.refusal, "");
  for (int i = 0; i < 5; ++i) ui.Frame(panel);
  EXPECT_EQ(memory.messageUtf8, typed);
  EXPECT_TRUE(TypingUnsaved(memory));
  // The refusal is the event panel's: the item panel shows none.
  ImGuiID events = ImGui::FindWindowByName(kEventPanelTitle)->ID;
  EXPECT_EQ(memory.refusals.count(events), 1u);
  ui.Frame([&] { DrawItemPanel(model, memory); });
  EXPECT_EQ(memory.refusals.size(), 1u);
}

// An item table that stops reading at a typo: the raw-text view shows the unread rest from
// the bad line; mended there and applied, the rows that now read join the table.
TEST_F(PanelsFixture, TheUnreadRestIsMendedInItsRawText) {
  std::string path = temp.path() + "/world/gamedata/itemdata.wgd";
  std::string bytes = ReadFile(path);
  size_t at = bytes.find(Sjis("きのたて 2 60"));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, Sjis("きのたて 2 60").size(), Sjis("きのたて 2 6O"));
  WriteFile(path, bytes);
  ASSERT_TRUE(model.Open(temp.path() + "/world", &openError));
  ASSERT_EQ(model.Rows().items.size(), 4u);
  memory.unreadFile = static_cast<int32_t>(DataFile::Items);
  auto panel = [&] { DrawUnreadText(model, memory); };
  ui.Frame(panel);
  ASSERT_EQ(memory.unreadUtf8.rfind("きのたて 2 6O", 0), 0u);
  memory.unreadUtf8.replace(memory.unreadUtf8.find("6O"), 2, "60");
  ui.Frame(panel);
  ASSERT_TRUE(
      ui.HoverItem(IdIn("Unread rest##unread", "Apply"), panel, ImVec2(4, 300), ImVec2(300, 850)));
  ui.Click(panel);
  EXPECT_EQ(memory.refusal, "");
  EXPECT_EQ(model.Rows().items.size(), 7u);
  EXPECT_EQ(model.Rows().unread[static_cast<size_t>(DataFile::Items)], "");
}

}  // namespace
