#include "editor/ui/layout_check.h"

#include <imgui.h>
// The windows' and tables' extents of the frame just drawn are ImGui's internal record.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSlack = 1.0f;  // pixels: rounding

std::string Pixels(float over) { return std::to_string(static_cast<int>(std::ceil(over))); }

}  // namespace

std::vector<std::string> LayoutFaults() {
  std::vector<std::string> faults;
  ImGuiContext& g = *GImGui;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImVec2 screenMin = viewport->Pos;
  ImVec2 screenMax(viewport->Pos.x + viewport->Size.x, viewport->Pos.y + viewport->Size.y);
  for (ImGuiWindow* w : g.Windows) {
    if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_Tooltip) != 0) continue;
    // The menu bar lays its items out in a layer of its own; the text box of a multi-line
    // field follows its caret sideways (ImGui makes it a child window that cannot move, which
    // none of the editor's own children is).
    bool textBox =
        (w->Flags & ImGuiWindowFlags_ChildWindow) != 0 && (w->Flags & ImGuiWindowFlags_NoMove) != 0;
    if ((w->Flags & ImGuiWindowFlags_MenuBar) != 0 || textBox) continue;
    std::string name = std::string("window ") + w->Name + ": ";
    if ((w->Flags & ImGuiWindowFlags_ChildWindow) == 0) {
      if (w->Pos.x < screenMin.x - kSlack || w->Pos.y < screenMin.y - kSlack ||
          w->Pos.x + w->Size.x > screenMax.x + kSlack ||
          w->Pos.y + w->Size.y > screenMax.y + kSlack) {
        faults.push_back(name + "lies partly outside the editor's window");
      }
    }
    // What can be scrolled to: the part shown now, and the range left beyond it where the
    // window has a scroll bar (ImGui keeps a range for a window without one as well, which
    // only the program can scroll).
    float reachX = w->InnerClipRect.Max.x;
    float reachY = w->InnerClipRect.Max.y;
    if (w->ScrollbarX) reachX += std::max(0.0f, w->ScrollMax.x - w->Scroll.x);
    if (w->ScrollbarY) reachY += std::max(0.0f, w->ScrollMax.y - w->Scroll.y);
    float overX = w->DC.CursorMaxPos.x - reachX, overY = w->DC.CursorMaxPos.y - reachY;
    if (overX > kSlack) {
      faults.push_back(name + "an item ends " + Pixels(overX) +
                       " px right of what can be seen or scrolled to");
    }
    if (overY > kSlack) {
      faults.push_back(name + "an item ends " + Pixels(overY) +
                       " px below what can be seen or scrolled to");
    }
  }
  for (int n = 0; n < g.Tables.GetMapSize(); ++n) {
    ImGuiTable* table = g.Tables.TryGetMapData(n);
    if (table == nullptr || table->LastFrameActive != g.FrameCount) continue;
    for (int c = 0; c < table->ColumnsCount; ++c) {
      const ImGuiTableColumn& column = table->Columns[c];
      if (!column.IsEnabled || !column.IsVisibleX) continue;
      float content = std::max(
          {column.ContentMaxXFrozen, column.ContentMaxXUnfrozen, column.ContentMaxXHeadersIdeal});
      float over = content - column.MaxX;
      if (over > kSlack) {
        const char* header = ImGui::TableGetColumnName(table, c);
        faults.push_back(std::string("table in window ") + table->OuterWindow->Name + ", column " +
                         (header != nullptr ? header : "?") + ": " + Pixels(over) +
                         " px narrower than its contents or header");
      }
    }
  }
  return faults;
}
