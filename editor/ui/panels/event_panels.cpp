// The event and shop panels: the list on the left, the chosen row's fields on the right. The
// message is typed as UTF-8 and stored as Shift-JIS; its preview is the game's own message
// window, page by page.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "editor/editor_text.h"
#include "editor/ui/panels/message_preview.h"
#include "editor/ui/panels/panel_widgets.h"
#include "editor/ui/panels/panels.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "platform/text.h"

const char* const kEventPanelTitle = N_("Events");
const char* const kShopPanelTitle = N_("Shops");

namespace {

constexpr int kMessageTop = 416;  // pixels: the message strip's top on the 640x480 screen
const ImVec4 kWarningColor{1.0f, 0.7f, 0.3f, 1.0f};
const char* const kObjectTypes[] = {N_("Place an enemy"), N_("Give an item"), N_("End the game")};

// A list of flag numbers: each can be edited or removed, and one added.
bool FlagList(const char* label, std::vector<int32_t>& flags) {
  bool changed = false;
  ImGui::PushID(label);
  ImGui::TextUnformatted(label);
  for (size_t i = 0; i < flags.size(); ++i) {
    ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    changed |= EditInt("##flag", flags[i], flags[i], 55.0f);
    ImGui::SameLine(0.0f, 1.0f);
    if (ImGui::SmallButton("x")) {
      flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      ImGui::PopID();
      break;
    }
    ImGui::PopID();
  }
  ImGui::SameLine();
  if (ImGui::SmallButton("+")) {
    int32_t next = 0;
    for (int32_t flag : flags) next = std::max(next, flag + 1);
    flags.push_back(next);
    changed = true;
  }
  ImGui::PopID();
  return changed;
}

// The message as typed: loaded from the model whenever the author is not typing in it, so undo
// and edits elsewhere show at once.
void MessageEditor(WorldModel& model, PanelsMemory& memory, int32_t row, EventDef& value,
                   bool& changed) {
  ImGuiID id = ImGui::GetID("##message");
  // A refused message stays as typed until the model takes it or another event is shown.
  if (memory.messageRefused && memory.messageEvent != row) memory.messageRefused = false;
  if (!BeingEdited(id) && !memory.messageRefused) {
    memory.messageUtf8 = MessageToUtf8(value.message);
    memory.messageEvent = row;
    memory.messageRevision = model.Revision();
  }
  ImGui::TextUnformatted(_("Message"));
  ImGui::InputTextMultiline("##message", &memory.messageUtf8,
                            ImVec2(std::min(660.0f, ImGui::GetContentRegionAvail().x), 90.0f));
  std::string typed = MessageToSjis(memory.messageUtf8);
  if (BeingEdited(id) && typed != value.message) memory.typedFrame = ImGui::GetFrameCount();
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    if (typed != value.message) {
      value.message = typed;
      changed = true;
    } else {
      memory.messageRefused = false;
    }
  }
  ImGui::PushStyleColor(ImGuiCol_Text, kWarningColor);
  if (!FitsShiftJis(memory.messageUtf8)) {
    ImGui::TextWrapped("%s", _("Characters Shift-JIS does not hold become ?"));
  }
  // The event file's reader skips spaces and tabs and reads '<' as a tag, so the model refuses
  // them; saying so while typing spares the author a refused edit. A refused message stays
  // in the field as typed, to be mended there.
  if (memory.messageUtf8.find_first_of(" \t<>") != std::string::npos) {
    ImGui::TextWrapped("%s",
                       _("Half-width spaces, tabs and < > are not allowed (full-width 　＜＞ are)"));
  }
  ImGui::PopStyleColor();
  if (memory.messageRefused && ImGui::SmallButton(_("Take back the typing##message"))) {
    memory.messageRefused = false;
  }
}

// The pages are laid out by the game's own rule (MessagePages) whenever the text changes; the
// picture is the game's message window drawing the page, drawn again only for another page or
// another text.
void MessagePreview(PanelsMemory& memory, const PanelImages& images) {
  MessagePreviewMemory& preview = memory.preview;
  std::string sjis = MessageToSjis(memory.messageUtf8);
  if (sjis != preview.text || preview.event != memory.messageEvent || preview.pages.empty()) {
    preview.text = sjis;
    preview.event = memory.messageEvent;
    preview.pages = MessagePages(sjis);
    preview.shownPage = -1;
  }
  int pageCount = static_cast<int>(preview.pages.size());
  preview.page = std::clamp(preview.page, 0, pageCount - 1);
  ImGui::Text(_("Preview  page %d / %d"), preview.page + 1, pageCount);
  ImGui::SameLine();
  ImGui::BeginDisabled(preview.page <= 0);
  if (ImGui::ArrowButton("##previous", ImGuiDir_Left)) --preview.page;
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(preview.page + 1 >= pageCount);
  if (ImGui::ArrowButton("##next", ImGuiDir_Right)) ++preview.page;
  ImGui::EndDisabled();
  if (!images.gameFrame) {
    for (const std::string& line : preview.pages[static_cast<size_t>(preview.page)].lines) {
      ImGui::TextUnformatted(Utf8(line).c_str());
    }
    return;
  }
  if (preview.shownPage != preview.page) {
    const MessagePage& page = preview.pages[static_cast<size_t>(preview.page)];
    preview.picture = images.gameFrame([&page] { DrawMessagePage(page); });
    preview.shownPage = preview.page;
  }
  PanelImage strip = preview.picture;
  strip.uv0.y = strip.uv0.y + (strip.uv1.y - strip.uv0.y) * kMessageTop / kScreenHeight;
  DrawPicture(strip, ImVec2(static_cast<float>(kScreenWidth),
                            static_cast<float>(kScreenHeight - kMessageTop)));
}

bool ObjectEditor(const WorldRows& rows, EventObject& object) {
  bool changed = false;
  std::vector<std::string> names;
  if (object.type >= PlaceEnemy && object.type <= EndGame) {
    int type = object.type;
    ImGui::SetNextItemWidth(130.0f);
    const char* types[std::size(kObjectTypes)];
    for (size_t i = 0; i < std::size(kObjectTypes); ++i) types[i] = _(kObjectTypes[i]);
    if (ImGui::Combo("##type", &type, types, IM_ARRAYSIZE(types))) {
      object.type = type;
      changed = true;
    }
  } else {
    changed |= EditInt(_("Type (unknown)##type"), object.type, object.type, 45.0f);
  }
  if (object.type == PlaceEnemy) {
    ImGui::SameLine();
    changed |= RowPicker("##enemy", EnemyNames(rows), object.item, object.item);
    ImGui::SameLine();
    changed |= EditInt("X##x", object.x, object.x, 50.0f);
    ImGui::SameLine();
    changed |= EditInt("Y##y", object.y, object.y, 50.0f);
  } else if (object.type == GiveItem) {
    ImGui::SameLine();
    changed |= RowPicker("##item", ItemNames(rows), object.item, object.item);
  }
  return changed;
}

void EventFields(WorldModel& model, PanelsMemory& memory, const PanelImages& images, int32_t row) {
  EventDef value = model.Rows().events[static_cast<size_t>(row)];
  bool changed = false;
  if (row == 0)
    ImGui::TextDisabled("%s", _("Event 0: shown when a new game begins (the prologue)"));
  if (row == 1) ImGui::TextDisabled("%s", _("Event 1: shown when a battle is lost"));
  changed |= EditInt("X##x", value.x, value.x);
  ImGui::SameLine();
  changed |= EditInt("Y##y", value.y, value.y);
  ImGui::SameLine();
  ImGui::TextDisabled("%s", _("(-1 = not fired by investigating)"));
  changed |= FlagList(_("flag (needed)"), value.flags);
  changed |= FlagList(_("notflag (forbidden)"), value.notFlags);
  changed |=
      EditInt(_("onflag (set when it fires, -1 = none)##onflag"), value.onFlag, value.onFlag);
  MessageEditor(model, memory, row, value, changed);
  MessagePreview(memory, images);
  ImGui::TextUnformatted(_("Objects"));
  for (size_t i = 0; i < value.objects.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    changed |= ObjectEditor(model.Rows(), value.objects[i]);
    ImGui::SameLine();
    if (ImGui::SmallButton(_("Delete"))) {
      value.objects.erase(value.objects.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      ImGui::PopID();
      break;
    }
    ImGui::PopID();
  }
  if (ImGui::SmallButton(_("Add an object"))) {
    EventObject object;
    object.type = GiveItem;
    object.item = model.Rows().items.empty() ? -1 : 0;
    value.objects.push_back(object);
    changed = true;
  }
  if (changed) {
    std::string result = model.SetEvent(row, value);
    NoteResult(memory, result);
    // Only a refused message is kept as typed; a refusal of another field leaves it alone.
    bool messageTyped = value.message == MessageToSjis(memory.messageUtf8) &&
                        value.message != model.Rows().events[static_cast<size_t>(row)].message;
    memory.messageRefused = !result.empty() && messageTyped;
  }
}

std::string EventLabel(const EventDef& event, int32_t row) {
  std::string text = Utf8(event.message);
  std::replace(text.begin(), text.end(), '\n', ' ');
  // Keep the label short without cutting a UTF-8 character in half.
  size_t cut = 0;
  for (int chars = 0; cut < text.size() && chars < 14; ++chars) {
    unsigned char lead = static_cast<unsigned char>(text[cut]);
    cut += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  cut = std::min(cut, text.size());
  std::string label = std::to_string(row) + " (" + std::to_string(event.x) + "," +
                      std::to_string(event.y) + ") " + text.substr(0, cut);
  return label;
}

}  // namespace

void DrawEventPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images) {
  if (!ImGui::Begin(_(kEventPanelTitle))) {
    ImGui::End();
    return;
  }
  int32_t count = static_cast<int32_t>(model.Rows().events.size());
  RowToolbar(model, memory, Table::Events, count);
  // The list keeps 220 pixels where the panel has room for the fields beside it, and gives
  // some of them up in a narrow one; its labels scroll sideways.
  float listWidth = std::clamp(ImGui::GetContentRegionAvail().x - 280.0f, 150.0f, 220.0f);
  ImGui::BeginChild("list", ImVec2(listWidth, 0.0f), true, ImGuiWindowFlags_HorizontalScrollbar);
  for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().events.size()); ++row) {
    ImGui::PushID(row);
    RowSelectable(memory, Table::Events, row,
                  EventLabel(model.Rows().events[static_cast<size_t>(row)], row).c_str());
    ImGui::PopID();
  }
  ImGui::EndChild();
  ImGui::SameLine();
  // The fields scroll sideways in a narrow window: the message preview is the game's own
  // 640 pixels wide, and an object's row ends with its 削除 button.
  ImGui::BeginChild("fields", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar);
  int32_t selected = Selected(memory, Table::Events);
  if (selected >= 0 && selected < static_cast<int32_t>(model.Rows().events.size())) {
    ImGui::PushID(selected);
    EventFields(model, memory, images, selected);
    ImGui::PopID();
  } else {
    ImGui::TextDisabled("%s", _("Choose an event"));
  }
  ImGui::EndChild();
  ImGui::End();
}

void DrawShopPanel(WorldModel& model, PanelsMemory& memory) {
  if (!ImGui::Begin(_(kShopPanelTitle))) {
    ImGui::End();
    return;
  }
  int32_t count = static_cast<int32_t>(model.Rows().shops.size());
  RowToolbar(model, memory, Table::Shops, count);
  std::vector<std::string> itemNames = ItemNames(model.Rows());
  for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().shops.size()); ++row) {
    ImGui::PushID(row);
    ShopDef value = model.Rows().shops[static_cast<size_t>(row)];
    bool changed = false;
    ImGui::Separator();
    RowSelectable(memory, Table::Shops, row, Format(_("Shop %d"), row).c_str());
    changed |= EditInt("X##x", value.x, value.x);
    ImGui::SameLine();
    changed |= EditInt("Y##y", value.y, value.y);
    for (size_t i = 0; i < value.items.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      changed |= RowPicker("##ware", itemNames, value.items[i], value.items[i]);
      ImGui::SameLine();
      if (ImGui::SmallButton(_("Delete"))) {
        value.items.erase(value.items.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        ImGui::PopID();
        break;
      }
      ImGui::PopID();
    }
    int32_t added = -1;
    if (RowPicker("##add", itemNames, -1, added, _("Add a ware"))) {
      value.items.push_back(added);
      changed = true;
    }
    if (changed) NoteResult(memory, model.SetShop(row, value));
    ImGui::PopID();
  }
  ImGui::End();
}
