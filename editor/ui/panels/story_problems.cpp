// The story view (events as a graph of the flags they set and need) and the problems list.
// Both are worked out by the model once per revision, so they follow the author's edits live.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "editor/editor_text.h"
#include "editor/ui/panels/panel_logic.h"
#include "editor/ui/panels/panel_widgets.h"
#include "editor/ui/panels/panels.h"
#include "platform/format.h"
#include "platform/text.h"

const char* const kStoryPanelTitle = N_("Story");
const char* const kProblemsPanelTitle = N_("Problems");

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

// A coloured square and its meaning, on one line with the others. Drawn as a rectangle: the
// editor's font holds the Japanese ranges, not the box-drawing signs.
// Ends a line of legends. The cursor goes back to the line's start first: the gap each legend
// leaves after itself is not part of the line's width.
void EndLegendLine() {
  ImGui::SetCursorPosX(ImGui::GetCursorStartPos().x);
  ImGui::NewLine();
}

void Legend(ImU32 color, const char* meaning) {
  float side = ImGui::GetTextLineHeight();
  // A new line when this one has no room left: a narrow view stacks the legend.
  float need = side + ImGui::GetStyle().ItemSpacing.x + ImGui::CalcTextSize(meaning).x;
  if (ImGui::GetContentRegionAvail().x < need) EndLegendLine();
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + side, at.y + side), color, 2.0f);
  ImGui::Dummy(ImVec2(side, side));
  ImGui::SameLine();
  ImGui::TextUnformatted(meaning);
  ImGui::SameLine(0.0f, 16.0f);
}

// Takes in what the checks' thread found and starts it on a snapshot of the world when the
// world has changed since its last run, the thread is free and the run's rest is over. The
// model is never read by that thread: it works on its own copy.
void FollowChecks(const WorldModel& model, PanelsMemory& memory) {
  double now = ImGui::GetTime();
  if (!memory.checks) memory.checks = std::make_unique<BackgroundCheck>(memory.checksDone);
  CheckResults results;
  if (memory.checks->Take(results)) {
    memory.problems = std::move(results.problems);
    LiveCheckDone(memory.problemsCheck, results.revision, now, results.seconds);
    if (results.hasStory) {
      memory.story = std::move(results.story);
      LiveCheckDone(memory.storyCheck, results.revision, now, results.seconds);
    }
  }
  uint64_t revision = model.Revision();
  bool story = memory.storyWanted;
  bool due = LiveCheckDue(memory.problemsCheck, revision, now) ||
             (story && LiveCheckDue(memory.storyCheck, revision, now));
  if (memory.checks->Running()) return;
  if (!due) {
    // Changed during the rest: a frame is wanted once it is over, input or not.
    bool stale = memory.problemsCheck.revision != revision ||
                 (story && memory.storyCheck.revision != revision);
    if (stale) WantFrameBy(memory, std::max(memory.problemsCheck.nextRun, now));
    return;
  }
  if (memory.checks->Start(model.Snapshot(), revision, story)) memory.storyWanted = false;
}

const StoryGraph& CurrentStory(const WorldModel& model, PanelsMemory& memory) {
  memory.storyWanted = true;
  FollowChecks(model, memory);
  return memory.story;
}

}  // namespace

bool ChecksCurrent(const WorldModel& model, const PanelsMemory& memory) {
  if (!memory.problemsCheck.made || memory.problemsCheck.revision != model.Revision()) {
    return false;
  }
  if (memory.storyWanted &&
      (!memory.storyCheck.made || memory.storyCheck.revision != model.Revision())) {
    return false;
  }
  // A finished run not yet taken in counts too: the story run clears storyWanted when it
  // starts, so only its taken results show that the story is current.
  return !(memory.checks && memory.checks->Pending());
}

bool LiveCheckDue(const LiveCheck& check, uint64_t revision, double now) {
  if (!check.made) return true;
  return check.revision != revision && now >= check.nextRun;
}

void LiveCheckDone(LiveCheck& check, uint64_t revision, double now, double cost) {
  constexpr double kImmediate = 0.02;  // seconds: a run this cheap never waits
  check.made = true;
  check.revision = revision;
  check.lastCost = cost;
  check.nextRun = cost < kImmediate ? now : now + cost;
}

// Events are boxes, coloured by whether they can ever fire; an arrow runs from the event that
// sets a flag to each event needing it (grey) or forbidding it (red). Flags that some event
// needs and none sets stand in the first column as boxes of their own. A click on an event
// selects it in the event panel.
JumpRequest DrawStoryPanel(WorldModel& model, PanelsMemory& memory) {
  JumpRequest jump;
  if (!ImGui::Begin(_(kStoryPanelTitle))) {
    ImGui::End();
    return jump;
  }
  const StoryGraph& story = CurrentStory(model, memory);
  StoryLayout layout = LayOutStory(story);
  std::vector<int32_t> dead = DeadEvents(story);
  Legend(kFiresColor, _("can fire"));
  Legend(kNeverColor, _("never fires"));
  Legend(kUnreachableColor, _("cannot be walked to"));
  Legend(kMissingFlagColor, _("flag nobody sets"));
  if (!story.complete) Legend(kUnjudgedColor, _("too many states to follow"));
  EndLegendLine();
  ImGui::TextWrapped(_("Events that never fire %zu / flags nobody sets %zu%s"), dead.size(),
                     story.flagsNobodySets.size(),
                     story.endingReachable || !story.complete ? "" : _("  the ending cannot be reached"));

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
          edge.forbids ? Format(_("not %d"), edge.flag) : std::to_string(edge.flag));
  }
  for (size_t i = 0; i < story.flagsNobodySets.size(); ++i) {
    int32_t flag = story.flagsNobodySets[i];
    ImVec2 at = PlaceAt(origin, layout.missingFlags[i]);
    draw->AddRectFilled(at, ImVec2(at.x + kNodeWidth, at.y + kNodeHeight), kMissingFlagColor, 4.0f);
    draw->AddText(ImVec2(at.x + 6, at.y + 6), kTextColor, Format(_("flag %d"), flag).c_str());
    draw->AddText(ImVec2(at.x + 6, at.y + 24), kTextColor, _("nobody sets it"));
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
    std::string title = Format(_("Event %d"), node.event);
    if (node.endsGame) title += _("  [end]");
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
        place = node.event == 0 ? _("prologue") : node.event == 1 ? _("defeat") : _("no place");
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
        tip += "\n\n" + Format(_("Event %d on the same tile fires first"), node.shadowedBy);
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
  if (!ImGui::Begin(_(kProblemsPanelTitle))) {
    ImGui::End();
    return jump;
  }
  FollowChecks(model, memory);
  if (!memory.problemsCheck.made) {
    ImGui::TextUnformatted(_("Checking..."));
  } else if (memory.problems.empty()) {
    ImGui::TextUnformatted(_("No problems"));
  } else {
    ImGui::Text(_("%zu problems"), memory.problems.size());
  }
  ImGui::SameLine();
  ImGui::TextDisabled(
      _("(checked in %.0f ms%s)"), memory.problemsCheck.lastCost * 1000.0,
      memory.problemsCheck.revision == model.Revision() ? "" : _(", update pending"));
  if (ImGui::BeginTable(
          "problems", 2,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable)) {
    ImGui::TableSetupScrollFreeze(0, 1);
    // The place as wide as the longest one (file and line are read whole); the message takes
    // the rest and wraps.
    ImGui::TableSetupColumn(_("Place"), ImGuiTableColumnFlags_WidthFixed);
    ImGui::TableSetupColumn(_("Problem"), ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableHeadersRow();
    for (size_t i = 0; i < memory.problems.size(); ++i) {
      const Problem& problem = memory.problems[i];
      ImGui::PushID(static_cast<int>(i));
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      std::string place = ProblemPlace(problem);
      if (ImGui::Selectable(place.c_str(), false, ImGuiSelectableFlags_SpanAllColumns)) {
        jump = JumpFor(problem);
        if (problem.unreadFile >= 0) memory.unreadFile = problem.unreadFile;  // its raw text
      }
      bool hovered = ImGui::IsItemHovered();
      ImGui::TableNextColumn();
      ImGui::TextWrapped("%s", problem.message.c_str());
      // The whole text on hover as well: a narrow column wraps a long message into many lines.
      if (hovered || ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 36.0f);
        ImGui::TextUnformatted(place.c_str());
        ImGui::TextUnformatted(problem.message.c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
      }
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
  return jump;
}
