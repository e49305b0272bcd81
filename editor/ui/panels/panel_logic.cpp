// What the panels show, worked out without ImGui.
#include "editor/ui/panels/panel_logic.h"

#include <algorithm>

#include "data/item_text.h"
#include "editor/editor_text.h"
#include "platform/text.h"

std::string ItemDescriptionUtf8(const ItemDef& item) { return Utf8(ItemDescription(item)); }

namespace {

LevelCurve MakeCurve(const char* name, const LevelTable& levels,
                     int32_t (*value)(const LevelRow& row)) {
  LevelCurve curve{name, {}, {}, {}};
  for (size_t i = 0; i < levels.size(); ++i) {
    int32_t v = value(levels[i]);
    curve.values.push_back(static_cast<float>(v));
    if (i == 0) {
      curve.steps.push_back(0.0f);
      continue;
    }
    int32_t before = value(levels[i - 1]);
    curve.steps.push_back(static_cast<float>(static_cast<int64_t>(v) - before));
    if (v < before) curve.drops.push_back(static_cast<int32_t>(i));
  }
  return curve;
}

}  // namespace

std::vector<LevelCurve> LevelCurves(const LevelTable& levels) {
  return {
      MakeCurve(N_("Experience"), levels, [](const LevelRow& r) { return r.exp; }),
      MakeCurve(N_("HP"), levels, [](const LevelRow& r) { return r.maxHp; }),
      MakeCurve(N_("Attack"), levels, [](const LevelRow& r) { return r.stats[Attack]; }),
      MakeCurve(N_("Block"), levels, [](const LevelRow& r) { return r.stats[Block]; }),
      MakeCurve(N_("Speed"), levels, [](const LevelRow& r) { return r.stats[Speed]; }),
  };
}

// Longest chain of "sets a flag that this one needs", found by relaxing the edges once per
// event: a story whose flags go round in a circle is held to as many columns as it has events
// instead of growing without end. Forbidding edges do not push an event to the right.
StoryLayout LayOutStory(const StoryGraph& graph) {
  StoryLayout layout;
  size_t count = graph.nodes.size();
  std::vector<int32_t> column(count, 0);
  int32_t firstEventColumn = graph.flagsNobodySets.empty() ? 0 : 1;
  std::fill(column.begin(), column.end(), firstEventColumn);
  for (size_t pass = 0; pass < count; ++pass) {
    bool changed = false;
    for (const StoryEdge& edge : graph.edges) {
      if (edge.forbids || edge.from < 0 || edge.to < 0 || static_cast<size_t>(edge.from) >= count ||
          static_cast<size_t>(edge.to) >= count || edge.from == edge.to) {
        continue;
      }
      // No simple chain is longer than the events there are; only a circle would go on.
      int32_t wanted = std::min(column[static_cast<size_t>(edge.from)] + 1,
                                firstEventColumn + static_cast<int32_t>(count) - 1);
      if (column[static_cast<size_t>(edge.to)] < wanted) {
        column[static_cast<size_t>(edge.to)] = wanted;
        changed = true;
      }
    }
    if (!changed) break;
  }
  std::vector<int32_t> filled;
  auto place = [&](int32_t c) {
    if (static_cast<size_t>(c) >= filled.size()) filled.resize(static_cast<size_t>(c) + 1, 0);
    StoryPlace p{c, filled[static_cast<size_t>(c)]++};
    layout.columns = std::max(layout.columns, c + 1);
    layout.rows = std::max(layout.rows, p.row + 1);
    return p;
  };
  for (size_t i = 0; i < graph.flagsNobodySets.size(); ++i) layout.missingFlags.push_back(place(0));
  for (size_t i = 0; i < count; ++i) layout.events.push_back(place(column[i]));
  return layout;
}

StoryMark MarkOf(const StoryNode& node) {
  if (node.onTile && !node.reachable) return StoryMark::Unreachable;
  if (node.canFire) return StoryMark::Fires;
  return node.judged ? StoryMark::NeverFires : StoryMark::Unjudged;
}

std::vector<int32_t> DeadEvents(const StoryGraph& graph) {
  std::vector<int32_t> dead;
  for (const StoryNode& node : graph.nodes) {
    StoryMark mark = MarkOf(node);
    if (mark == StoryMark::NeverFires || mark == StoryMark::Unreachable) dead.push_back(node.event);
  }
  return dead;
}

int32_t WalkFrame(int frameCounter) {
  constexpr int32_t kFacingDown = 2;
  constexpr int32_t kSteps[4] = {0, 1, 2, 1};
  int phase = (frameCounter / 8) % 4;
  if (phase < 0) phase += 4;
  return 3 * kFacingDown + kSteps[phase];
}

std::string ProblemPlace(const Problem& problem) {
  if (problem.line <= 0) return problem.file;
  return problem.file + ":" + std::to_string(problem.line);
}
