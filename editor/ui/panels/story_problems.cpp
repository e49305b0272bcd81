// The story view (events as a graph of the flags they set and need) and the problems list.
// Both are worked out by the model once per revision, so they follow the author's edits live.
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "editor/ui/panels/panel_logic.h"
#include "editor/ui/panels/panel_widgets.h"
#include "editor/ui/panels/panels.h"
#include "platform/text.h"

const char* const kStoryPanelTitle = "ストーリー";
const char* const kProblemsPanelTitle = "問題";

namespace {

constexpr float kNodeWidth = 150.0f;  // pixels
constexpr float kNodeHeight = 44.0f;  // pixels
constexpr float kColumnGap = 70.0f;   // pixels between columns
constexpr float kRowGap = 18.0f;      // pixels between rows
constexpr float kMargin = 12.0f;      // pixels around the graph

const ImU32 kFiresColor = IM_COL32(60, 120, 70, 255);
const ImU32 kNeverColor = IM_COL32(150, 45, 45, 255);
const ImU32 kUnreachableColor = IM_COL32(160, 110, 30, 255);
const ImU32 kMissingFlagColor = IM_COL32(120, 40, 120, 255);
const ImU32 kUnjudgedColor = IM_COL32(90, 90, 90, 255);
const ImU32 kNeedEdgeColor = IM_COL32(200, 200, 200, 255);
const ImU32 kForbidEdgeColor = IM_COL32(230, 90, 90, 255);
const ImU32 kTextColor = IM_COL32(255, 255, 255, 255);

ImVec2 PlaceAt(ImVec2 origin, StoryPlace place) {
  return ImVec2(origin.x + kMargin + static_cast<float>(place.column) * (kNodeWidth + kColumnGap),
                origin.y + kMargin + static_cast<float>(place.row) * (kNodeHeight + kRowGap));
}

ImU32 NodeColor(StoryMark mark) {
  switch (mark) {
    case StoryMark::Fires: return kFiresColor;
    case StoryMark::NeverFires: return kNeverColor;
    case StoryMark::Unreachable: return kUnreachableColor;
    case StoryMark::Unjudged: return kUnjudgedColor;
  }
  return kFiresColor;
}

// A curve from one box to another with the flag's number above it. An edge to a box further
// right leaves the right side and enters the left; one that runs back (a later event
// forbidding an earlier one) leaves the left side and enters the right; one within a column
// bulges out to the left. None crosses its own boxes.
void Arrow(ImDrawList* draw, ImVec2 fromBox, ImVec2 toBox, ImU32 color, const std::string& label) {
  float midY = kNodeHeight * 0.5f;
  float half = kColumnGap * 0.5f;
  ImVec2 from(fromBox.x, fromBox.y + midY);
  ImVec2 to(toBox.x, toBox.y + midY);
  ImVec2 c1(from.x - half, from.y);
  ImVec2 c2(to.x - half, to.y);
  float back = -7.0f;  // the arrow head's base, pixels left of its tip
  if (toBox.x > fromBox.x) {
    from.x += kNodeWidth;
    c1.x = from.x + half;
  } else if (toBox.x < fromBox.x) {
    to.x += kNodeWidth;
    c2.x = to.x + half;
    back = 7.0f;
  }
  draw->AddBezierCubic(from, c1, c2, to, color, 1.5f);
  draw->AddTriangleFilled(to, ImVec2(to.x + back, to.y - 4.0f), ImVec2(to.x + back, to.y + 4.0f),
                          color);
  ImVec2 mid((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f - 14.0f);
  draw->AddText(mid, color, label.c_str());
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A coloured square and its meaning, on one line with the others. Drawn as a rectangle: the
// editor's font holds the Japanese ranges, not the box-drawing signs.
void Legend(ImU32 color, const char* meaning) {
  float side = ImGui::GetTextLineHeight();
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + side, at.y + side), color, 2.0f);
  ImGui::Dummy(ImVec2(side, side));
  ImGui::SameLine();
  ImGui::TextUnformatted(meaning);
  ImGui::SameLine(0.0f, 16.0f);
}

const StoryGraph& CurrentStory(const WorldModel& model, PanelsMemory& memory) {
  double now = ImGui::GetTime();
  if (LiveCheckDue(memory.storyCheck, model.Revision(), now)) {
    auto start = std::chrono::steady_clock::now();
    memory.story = model.Story();
    LiveCheckDone(memory.storyCheck, model.Revision(), now, SecondsSince(start));
  }
  return memory.story;
}

}  // namespace

bool LiveCheckDue(const LiveCheck& check, uint64_t revision, double now) {
  if (!check.made) return true;
  return check.revision != revision && now >= check.nextRun;
}

void LiveCheckDone(LiveCheck& check, uint64_t revision, double now, double cost) {
  constexpr double kImmediate = 0.02;  // seconds: a run this cheap never waits
  check.made = true;
  check.revision = revision;
  check.lastCost = cost;
  check.nextRun = cost < kImmediate ? now : now + 10.0 * cost;
}

// Events are boxes, coloured by whether they can ever fire; an arrow runs from the event that
// sets a flag to each event needing it (grey) or forbidding it (red). Flags that some event
// needs and none sets stand in the first column as boxes of their own. A click on an event
// selects it in the event panel.
JumpRequest DrawStoryPanel(WorldModel& model, PanelsMemory& memory) {
  JumpRequest jump;
  if (!ImGui::Begin(kStoryPanelTitle)) {
    ImGui::End();
    return jump;
  }
  const StoryGraph& story = CurrentStory(model, memory);
  StoryLayout layout = LayOutStory(story);
  std::vector<int32_t> dead = DeadEvents(story);
  Legend(kFiresColor, "起きうる");
  Legend(kNeverColor, "決して起きない");
  Legend(kUnreachableColor, "歩いて行けない");
  Legend(kMissingFlagColor, "誰も立てないフラグ");
  if (!story.complete) Legend(kUnjudgedColor, "状態が多すぎて追い切れない");
  ImGui::NewLine();
  ImGui::Text("起きないイベント %zu / 誰も立てないフラグ %zu%s", dead.size(),
              story.flagsNobodySets.size(),
              story.endingReachable || !story.complete ? "" : "  エンディングに届きません");

  ImVec2 canvas(kMargin * 2 + static_cast<float>(layout.columns) * (kNodeWidth + kColumnGap),
                kMargin * 2 + static_cast<float>(layout.rows) * (kNodeHeight + kRowGap));
  ImGui::BeginChild("graph", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImGui::Dummy(canvas);

  for (const StoryEdge& edge : story.edges) {
    if (edge.from < 0 || edge.to < 0 || static_cast<size_t>(edge.from) >= layout.events.size() ||
        static_cast<size_t>(edge.to) >= layout.events.size()) {
      continue;
    }
    ImVec2 a = PlaceAt(origin, layout.events[static_cast<size_t>(edge.from)]);
    ImVec2 b = PlaceAt(origin, layout.events[static_cast<size_t>(edge.to)]);
    Arrow(draw, a, b, edge.forbids ? kForbidEdgeColor : kNeedEdgeColor,
          (edge.forbids ? "not " : "") + std::to_string(edge.flag));
  }
  for (size_t i = 0; i < story.flagsNobodySets.size(); ++i) {
    int32_t flag = story.flagsNobodySets[i];
    ImVec2 at = PlaceAt(origin, layout.missingFlags[i]);
    draw->AddRectFilled(at, ImVec2(at.x + kNodeWidth, at.y + kNodeHeight), kMissingFlagColor, 4.0f);
    draw->AddText(ImVec2(at.x + 6, at.y + 6), kTextColor, ("flag " + std::to_string(flag)).c_str());
    draw->AddText(ImVec2(at.x + 6, at.y + 24), kTextColor, "誰も立てない");
    for (size_t n = 0; n < story.nodes.size() && n < layout.events.size(); ++n) {
      const StoryNode& node = story.nodes[n];
      bool needs = std::find(node.needs.begin(), node.needs.end(), flag) != node.needs.end();
      if (!needs) continue;
      Arrow(draw, at, PlaceAt(origin, layout.events[n]), kMissingFlagColor, std::to_string(flag));
    }
  }
  int32_t selected = Selected(memory, Table::Events);
  for (size_t n = 0; n < story.nodes.size() && n < layout.events.size(); ++n) {
    const StoryNode& node = story.nodes[n];
    ImVec2 at = PlaceAt(origin, layout.events[n]);
    ImVec2 end(at.x + kNodeWidth, at.y + kNodeHeight);
    draw->AddRectFilled(at, end, NodeColor(MarkOf(node)), 4.0f);
    if (node.event == selected) draw->AddRect(at, end, IM_COL32(255, 255, 255, 255), 4.0f, 0, 2.0f);
    std::string title = "イベント " + std::to_string(node.event);
    if (node.endsGame) title += "  [終]";
    draw->AddText(ImVec2(at.x + 6, at.y + 6), kTextColor, title.c_str());
    std::string place;
    if (node.event >= 0 && static_cast<size_t>(node.event) < model.Rows().events.size()) {
      const EventDef& event = model.Rows().events[static_cast<size_t>(node.event)];
      if (node.onTile) {
        place = '(';
        place += std::to_string(event.x);
        place += ',';
        place += std::to_string(event.y);
        place += ')';
      } else {
        place = node.event == 0 ? "プロローグ" : node.event == 1 ? "敗北" : "場所なし";
      }
    }
    if (node.sets >= 0) place += "  -> " + std::to_string(node.sets);
    draw->AddText(ImVec2(at.x + 6, at.y + 24), kTextColor, place.c_str());
    ImGui::SetCursorScreenPos(at);
    ImGui::PushID(static_cast<int>(n));
    if (ImGui::InvisibleButton("node", ImVec2(kNodeWidth, kNodeHeight))) {
      ShowRow(memory, Table::Events, node.event);
      jump.kind = JumpKind::Row;
      jump.table = Table::Events;
      jump.row = node.event;
    }
    if (ImGui::IsItemHovered() && node.event >= 0 &&
        static_cast<size_t>(node.event) < model.Rows().events.size()) {
      std::string tip = Utf8(model.Rows().events[static_cast<size_t>(node.event)].message);
      if (!node.canFire && node.shadowedBy >= 0) {
        tip += "\n\n同じマスのイベント " + std::to_string(node.shadowedBy) + " が先に起きます";
      }
      ImGui::SetTooltip("%s", tip.c_str());
    }
    ImGui::PopID();
  }
  ImGui::EndChild();
  ImGui::End();
  return jump;
}

JumpRequest JumpFor(const Problem& problem) {
  JumpRequest jump;
  if (problem.jump == JumpKind::Tile) {
    jump.kind = JumpKind::Tile;
    jump.x = problem.x;
    jump.y = problem.y;
  } else if (problem.jump == JumpKind::Row &&
             problem.table >= static_cast<int32_t>(Table::Terrain) &&
             problem.table <= static_cast<int32_t>(Table::Shops)) {
    jump.kind = JumpKind::Row;
    jump.table = static_cast<Table>(problem.table);
    jump.row = problem.row;
  }
  return jump;
}

JumpRequest DrawProblemsPanel(const WorldModel& model, PanelsMemory& memory) {
  JumpRequest jump;
  if (!ImGui::Begin(kProblemsPanelTitle)) {
    ImGui::End();
    return jump;
  }
  double now = ImGui::GetTime();
  if (LiveCheckDue(memory.problemsCheck, model.Revision(), now)) {
    auto start = std::chrono::steady_clock::now();
    memory.problems = model.FindProblems();
    LiveCheckDone(memory.problemsCheck, model.Revision(), now, SecondsSince(start));
  }
  if (memory.problems.empty()) {
    ImGui::TextUnformatted("問題はありません");
  } else {
    ImGui::Text("%zu 件", memory.problems.size());
  }
  ImGui::SameLine();
  ImGui::TextDisabled("(検査 %.0f ms%s)", memory.problemsCheck.lastCost * 1000.0,
                      memory.problemsCheck.revision == model.Revision() ? "" : "、更新待ち");
  if (ImGui::BeginTable(
          "problems", 2,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable)) {
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("場所", ImGuiTableColumnFlags_WidthFixed, 200.0f);
    ImGui::TableSetupColumn("内容", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableHeadersRow();
    for (size_t i = 0; i < memory.problems.size(); ++i) {
      const Problem& problem = memory.problems[i];
      ImGui::PushID(static_cast<int>(i));
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      if (ImGui::Selectable(ProblemPlace(problem).c_str(), false,
                            ImGuiSelectableFlags_SpanAllColumns)) {
        jump = JumpFor(problem);
        if (problem.unreadFile >= 0) memory.unreadFile = problem.unreadFile;  // its raw text
      }
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(problem.message.c_str());
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
  return jump;
}
