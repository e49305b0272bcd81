// The raw text of a file's unread rest: where the game's reader stops, shown as it is on disk
// so the author can mend the bad line in place. Applying it reads the file again through the
// game's own reader (WorldModel::SetUnreadText), as one undoable step.
#include <imgui.h>
#include <imgui_stdlib.h>

#include "editor/editor_text.h"
#include "editor/ui/panels/panel_widgets.h"
#include "editor/ui/panels/panels.h"
#include "platform/text.h"

void DrawUnreadText(WorldModel& model, PanelsMemory& memory) {
  int32_t file = memory.unreadFile;
  if (file < 0 || file >= kDataFileCount) return;
  DataFile f = static_cast<DataFile>(file);
  std::string shown = Utf8(model.Rows().unread[static_cast<size_t>(file)]);
  // Loaded when opened, and again when the model's rest changes under an untouched text.
  if (memory.unreadLoaded != file || memory.unreadUtf8 == memory.unreadShown) {
    memory.unreadUtf8 = shown;
    memory.unreadLoaded = file;
  }
  memory.unreadShown = shown;
  bool open = true;
  ImGui::SetNextWindowSize(ImVec2(640, 420), ImGuiCond_FirstUseEver);
  if (ImGui::Begin(_("Unread rest##unread"), &open)) {
    int32_t line = model.UnreadLine(f);
    if (line == 0) {
      ImGui::TextWrapped(_("%s reads in full."), DataFilePath(f));
    } else {
      ImGui::TextWrapped(
          _("%s from line %d: the game stops reading here. Saving keeps this part as it is. "
            "Mend it here and press Apply to read it again the way the game reads it."),
          DataFilePath(f), line);
    }
    ImGui::InputTextMultiline("##rest", &memory.unreadUtf8,
                              ImVec2(-1.0f, -ImGui::GetFrameHeightWithSpacing() * 2.0f));
    ImGui::BeginDisabled(memory.unreadUtf8 == shown);
    if (ImGui::Button(_("Apply"))) {
      NoteResult(memory, model.SetUnreadText(f, Sjis(memory.unreadUtf8)));
    }
    ImGui::SameLine();
    if (ImGui::Button(_("Revert"))) memory.unreadUtf8 = shown;
    ImGui::EndDisabled();
    DrawRefusal(memory);
  }
  ImGui::End();
  if (!open) {
    memory.unreadFile = -1;
    memory.unreadLoaded = -1;
  }
}
