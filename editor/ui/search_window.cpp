/*
 * Keeps a search field and its hit list, and turns a click into a jump for the caller to carry
 * out. OpenSearch only raises flags; DrawSearchWindow runs each frame and re-runs SearchWorld only
 * when the query or the model's revision has changed since the last search. It returns at most one
 * JumpRequest per frame, with kind None when nothing was clicked.
 */
#include "editor/ui/search_window.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "editor/editor_text.h"
#include "editor/model.h"

void OpenSearch(SearchMemory& search) {
  search.open = true;
  search.focusField = true;
}

JumpRequest DrawSearchWindow(const WorldModel& model, SearchMemory& search) {
  JumpRequest jump;
  if (!search.open) return jump;
  // First over the tables' column, leaving the map free.
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + viewport->Size.x - 480, viewport->Pos.y + 90),
                          ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(460, 360), ImGuiCond_FirstUseEver);
  // focusField first raises the window and then, once it is drawn, gives the field the keyboard.
  // It is cleared only after Begin succeeds, so a collapsed window keeps the request for a later
  // frame.
  if (search.focusField) ImGui::SetNextWindowFocus();
  if (!ImGui::Begin(_("Search"), &search.open)) {
    ImGui::End();
    return jump;
  }
  if (search.focusField) ImGui::SetKeyboardFocusHere();
  search.focusField = false;
  ImGui::SetNextItemWidth(-1);
  ImGui::InputTextWithHint("##query", _("message, name, or a flag number"), &search.query);
  // The cached hits go stale on either change. An edit that bumps the model's revision refreshes
  // them even when the query text is the same.
  if (search.query != search.searched || search.revision != model.Revision()) {
    search.hits = SearchWorld(model.Rows(), search.query);
    search.searched = search.query;
    search.revision = model.Revision();
  }
  ImGui::TextDisabled(_("%zu found"), search.hits.size());
  ImGui::BeginChild("hits");
  for (size_t i = 0; i < search.hits.size(); ++i) {
    const SearchHit& hit = search.hits[i];
    // The index keeps the repeated "map" labels and any identical hit texts apart as ImGui IDs.
    ImGui::PushID(static_cast<int>(i));
    // Only hits that carry a tile get the map button; a negative coordinate means the hit has no
    // place on the map.
    if (hit.x >= 0 && hit.y >= 0) {
      if (ImGui::SmallButton(_("map"))) {
        jump.kind = JumpKind::Tile;
        jump.x = hit.x;
        jump.y = hit.y;
      }
      if (ImGui::IsItemHovered()) ImGui::SetTooltip(_("tile %d, %d"), hit.x, hit.y);
      ImGui::SameLine();
    }
    if (ImGui::Selectable(hit.text.c_str())) {
      jump.kind = JumpKind::Row;
      jump.table = hit.table;
      jump.row = hit.row;
    }
    ImGui::PopID();
  }
  ImGui::EndChild();
  ImGui::End();
  return jump;
}
