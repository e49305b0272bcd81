// The pieces the panels are built from.
#include "editor/ui/panels/panel_widgets.h"

// The public API tells whether an item is active only once it is drawn; a cell must know it
// before, to choose between the model's value and the typed one (BeingEdited).
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "editor/editor_text.h"
#include "platform/text.h"

namespace {

const ImVec4 kRefusalColor{1.0f, 0.45f, 0.35f, 1.0f};

// The last frame in which a number cell held a typed value differing from the model's (number
// cells keep their text in ImGui's storage, not in PanelsMemory).
int g_numberTypedFrame = -1;

// The panel a widget is drawn in: its top-level window.
ImGuiID PanelId() {
  ImGuiWindow* window = ImGui::GetCurrentWindowRead();
  return window != nullptr && window->RootWindow != nullptr ? window->RootWindow->ID : 0;
}

}  // namespace

bool TypingUnsaved(const PanelsMemory& memory) {
  int frame = ImGui::GetFrameCount();
  return !memory.fieldRefusals.empty() || memory.messageRefused || memory.typedFrame >= frame - 1 ||
         g_numberTypedFrame >= frame - 1;
}

bool BeingEdited(ImGuiID id) {
  return ImGui::GetActiveID() == id || GImGui->ActiveIdPreviousFrame == id;
}

int32_t& Selected(PanelsMemory& memory, Table table) {
  return memory.selected[static_cast<size_t>(table)];
}

// The value ImGui edits lives in the window's state storage under the cell's id: it is loaded
// from the model whenever the cell is not being typed in, so a value changed elsewhere (undo,
// a reference update) shows at once, and kept while it is, including the frame in which a
// click elsewhere has just ended the typing (ImGui lets go of the cell before it is drawn).
bool EditInt(const char* label, int32_t value, int32_t& out, float width) {
  ImGuiID id = ImGui::GetID(label);
  int* scratch = ImGui::GetStateStorage()->GetIntRef(id, value);
  if (!BeingEdited(id)) *scratch = value;
  ImGui::SetNextItemWidth(width);
  ImGui::InputInt(label, scratch, 0, 0);
  if (BeingEdited(id) && *scratch != value) g_numberTypedFrame = ImGui::GetFrameCount();
  if (ImGui::IsItemDeactivatedAfterEdit() && *scratch != value) {
    out = *scratch;
    return true;
  }
  return false;
}

// A refused text stays in the field (it is not loaded from the model again) with a mark
// beside it whose tooltip gives the reason; clicking the mark takes the typed text back.
bool EditText(PanelsMemory& memory, const char* label, const std::string& utf8, std::string& out,
              float width) {
  ImGuiID id = ImGui::GetID(label);
  std::string& scratch = memory.textScratch[id];
  auto refused = memory.fieldRefusals.find(id);
  if (refused != memory.fieldRefusals.end() && !BeingEdited(id) && scratch == utf8) {
    memory.fieldRefusals.erase(refused);  // the model holds the text now (an undo, a redo)
    refused = memory.fieldRefusals.end();
  }
  bool kept = refused != memory.fieldRefusals.end();
  if (!BeingEdited(id) && !kept) scratch = utf8;
  ImGui::SetNextItemWidth(width);
  ImGui::InputText(label, &scratch);
  bool left = ImGui::IsItemDeactivatedAfterEdit() && scratch != utf8;
  if (BeingEdited(id) && scratch != utf8) memory.typedFrame = ImGui::GetFrameCount();
  if (kept) {
    ImGui::SameLine(0.0f, 2.0f);
    ImGui::PushID(static_cast<int>(id));
    ImGui::PushStyleColor(ImGuiCol_Text, kRefusalColor);
    if (ImGui::SmallButton("!")) {
      memory.fieldRefusals.erase(id);
      scratch = utf8;
    }
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered()) {
      ImGui::BeginTooltip();
      ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
      ImGui::TextUnformatted(refused->second.c_str());
      ImGui::TextDisabled("%s", _("Click to discard what was typed"));
      ImGui::PopTextWrapPos();
      ImGui::EndTooltip();
    }
    ImGui::PopID();
  }
  if (left) {
    out = scratch;
    memory.lastEditedField = id;
    return true;
  }
  return false;
}

void WantFrameBy(PanelsMemory& memory, double time) {
  if (memory.redrawAt == 0.0 || time < memory.redrawAt) memory.redrawAt = time;
}

void NoteResult(PanelsMemory& memory, const std::string& result) {
  memory.refusal = result;
  ImGuiID panel = PanelId();
  if (result.empty()) {
    memory.refusals.erase(panel);
  } else {
    memory.refusals[panel] = result;
  }
  if (memory.lastEditedField != 0) {
    if (result.empty()) {
      memory.fieldRefusals.erase(memory.lastEditedField);
    } else {
      memory.fieldRefusals[memory.lastEditedField] = result;
    }
    memory.lastEditedField = 0;
  }
}

void DrawRefusal(PanelsMemory& memory) {
  auto it = memory.refusals.find(PanelId());
  if (it == memory.refusals.end() || it->second.empty()) return;
  ImGui::PushStyleColor(ImGuiCol_Text, kRefusalColor);
  ImGui::TextWrapped("%s", it->second.c_str());
  ImGui::PopStyleColor();
  ImGui::SameLine();
  if (ImGui::SmallButton(_("OK##refusal"))) {
    memory.refusals.erase(it);
    memory.refusal.clear();
  }
}

void RowToolbar(WorldModel& model, PanelsMemory& memory, Table table, int32_t rowCount) {
  int32_t& selected = Selected(memory, table);
  if (selected >= rowCount) selected = rowCount - 1;
  bool has = selected >= 0;
  if (ImGui::Button(_("Add"))) {
    int32_t at = has ? selected + 1 : rowCount;
    std::string result = model.InsertRow(table, at);
    NoteResult(memory, result);
    if (result.empty()) selected = at;
  }
  ImGui::SameLine();
  ImGui::BeginDisabled(!has);
  if (ImGui::Button(_("Duplicate"))) {
    std::string result = model.DuplicateRow(table, selected);
    NoteResult(memory, result);
    if (result.empty()) ++selected;
  }
  ImGui::SameLine();
  if (ImGui::Button(_("Delete"))) {
    std::string result = model.DeleteRow(table, selected);
    NoteResult(memory, result);
    if (result.empty() && selected >= rowCount - 1) selected = rowCount - 2;
  }
  ImGui::SameLine();
  ImGui::BeginDisabled(selected <= 0);
  if (ImGui::ArrowButton("##up", ImGuiDir_Up)) {
    std::string result = model.MoveRow(table, selected, selected - 1);
    NoteResult(memory, result);
    if (result.empty()) --selected;
  }
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(selected + 1 >= rowCount);
  if (ImGui::ArrowButton("##down", ImGuiDir_Down)) {
    std::string result = model.MoveRow(table, selected, selected + 1);
    NoteResult(memory, result);
    if (result.empty()) ++selected;
  }
  ImGui::EndDisabled();
  ImGui::EndDisabled();
  if (has) {
    std::vector<std::string> refs = model.ReferencesTo(table, selected);
    if (!refs.empty()) {
      ImGui::SameLine();
      ImGui::TextDisabled(_("%zu references"), refs.size());
      if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        for (const std::string& ref : refs) ImGui::TextUnformatted(ref.c_str());
        ImGui::EndTooltip();
      }
    }
  }
  DrawRefusal(memory);
}

void RowSelectable(PanelsMemory& memory, Table table, int32_t row, const char* label) {
  int32_t& selected = Selected(memory, table);
  // Only the label is clickable: a selectable spanning a table row under the cells' own fields
  // (an overlapping item) never took the click in the editor's window.
  if (ImGui::Selectable(label, selected == row)) {
    selected = row;
  }
  bool& scroll = memory.scrollToSelected[static_cast<size_t>(table)];
  if (scroll && selected == row) {
    ImGui::SetScrollHereY();
    scroll = false;
  }
}

void DrawPicture(const PanelImage& image, ImVec2 size) {
  if (image.texture != nullptr) {
    ImGui::Image(image.texture, size, image.uv0, image.uv1);
    return;
  }
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(size);
  ImGui::GetWindowDrawList()->AddRect(at, ImVec2(at.x + size.x, at.y + size.y),
                                      ImGui::GetColorU32(ImGuiCol_Border));
}

bool RowPicker(const char* label, const std::vector<std::string>& names, int32_t value,
               int32_t& out, const char* noneLabel, float width) {
  std::string preview;
  if (value >= 0 && static_cast<size_t>(value) < names.size()) {
    preview = std::to_string(value) + ": " + names[static_cast<size_t>(value)];
  } else if (value == -1 && noneLabel != nullptr) {
    preview = noneLabel;
  } else {
    preview = std::to_string(value) + ": ?";
  }
  bool picked = false;
  ImGui::SetNextItemWidth(width);
  if (ImGui::BeginCombo(label, preview.c_str())) {
    if (noneLabel != nullptr && ImGui::Selectable(noneLabel, value == -1) && value != -1) {
      out = -1;
      picked = true;
    }
    for (size_t i = 0; i < names.size(); ++i) {
      std::string entry = std::to_string(i) + ": " + names[i];
      bool current = static_cast<size_t>(value) == i && value >= 0;
      if (ImGui::Selectable(entry.c_str(), current) && !current) {
        out = static_cast<int32_t>(i);
        picked = true;
      }
    }
    ImGui::EndCombo();
  }
  return picked;
}

std::vector<std::string> ItemNames(const WorldRows& rows) {
  std::vector<std::string> names;
  for (const ItemDef& item : rows.items) names.push_back(Utf8(item.name));
  return names;
}

std::vector<std::string> EnemyNames(const WorldRows& rows) {
  std::vector<std::string> names;
  for (const EnemyDef& enemy : rows.enemies) names.push_back(Utf8(enemy.name));
  return names;
}
