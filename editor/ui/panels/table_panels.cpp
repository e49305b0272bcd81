// The table panels: terrain, levels, items, enemies and enemy positions. A cell edit replaces
// its row through the model; the tool bar adds, duplicates, deletes and moves rows.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "data/world_rules.h"
#include "editor/editor_text.h"
#include "editor/ui/panels/panel_logic.h"
#include "editor/ui/panels/panel_widgets.h"
#include "editor/ui/panels/panels.h"
#include "platform/text.h"

const char* const kTerrainPanelTitle = N_("Terrain");
const char* const kLevelPanelTitle = N_("Levels");
const char* const kItemPanelTitle = N_("Items");
const char* const kEnemyPanelTitle = N_("Enemies");
const char* const kSpawnPanelTitle = N_("Enemy positions");

namespace {

// Matches the 32x32-pixel cells the shell cuts from the map chip picture.
constexpr float kChipSize = 32.0f;  // pixels
const ImVec4 kWarningColor{1.0f, 0.7f, 0.3f, 1.0f};

// Each column is as wide as its widest cell or its header, whichever is wider, and a table
// wider than its window scrolls sideways (its first column, the row number, stays in view):
// columns are never squeezed below what they show.
constexpr ImGuiTableFlags kTableFlags = ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders |
                                        ImGuiTableFlags_ScrollY | ImGuiTableFlags_ScrollX |
                                        ImGuiTableFlags_SizingFixedFit;

// Indexed by kind + 1, the same offset the item combo applies. The six names cover the kinds from
// Consumable to Feet.
const char* const kKindNames[] = {N_("Consumable"), N_("Head"), N_("Right hand"),
                                  N_("Left hand"),  N_("Body"), N_("Feet")};  // kind + 1

// Edits one move cost of a terrain row on a copy of the row, then replaces the whole row through
// the model. The number cell and the Closed box differ in label by column, so both columns can
// share the row's id scope.
void CostCell(WorldModel& model, PanelsMemory& memory, int32_t row, int column) {
  TerrainDef value = model.Rows().terrain[static_cast<size_t>(row)];
  int32_t cost = value.moveCost[static_cast<size_t>(column)];
  if (EditInt(column == 0 ? "##hero" : "##chaser", cost, cost, 50.0f)) {
    value.moveCost[static_cast<size_t>(column)] = cost;
    NoteResult(memory, model.SetTerrain(row, value));
  }
  ImGui::SameLine();
  // Any cost at or above kClosedCost counts as closed. The number is read after EditInt, so a
  // closed cost just typed ticks the box in the same frame.
  bool closed = cost >= kClosedCost;
  if (ImGui::Checkbox(column == 0 ? _("Closed##hero") : _("Closed##chaser"), &closed)) {
    // Ticking stores kClosedCost. Unticking stores 1, because the cost before closing is not kept;
    // for example, 3, then closed, then opened gives 1.
    value.moveCost[static_cast<size_t>(column)] = closed ? kClosedCost : 1;
    NoteResult(memory, model.SetTerrain(row, value));
  }
}

}  // namespace

// Selects the row and sets the table's scroll flag, which RowSelectable clears once it has
// scrolled to the row. The focus call looks the window up by PanelTitle, the same translated
// string the panel passes to ImGui::Begin, so the two must stay in step or the focus finds no
// window.
void ShowRow(PanelsMemory& memory, Table table, int32_t row) {
  memory.selected[static_cast<size_t>(table)] = row;
  memory.scrollToSelected[static_cast<size_t>(table)] = true;
  ImGui::SetWindowFocus(PanelTitle(table));
}

// Each case returns the translated title that the matching Draw function opens its window with.
// The return after the switch covers a value outside the enum.
const char* PanelTitle(Table table) {
  switch (table) {
    case Table::Terrain: return _(kTerrainPanelTitle);
    case Table::Levels: return _(kLevelPanelTitle);
    case Table::Items: return _(kItemPanelTitle);
    case Table::Enemies: return _(kEnemyPanelTitle);
    case Table::Spawns: return _(kSpawnPanelTitle);
    case Table::Events: return _(kEventPanelTitle);
    case Table::Shops: return _(kShopPanelTitle);
  }
  return _(kTerrainPanelTitle);
}

// Terrain row i shows map chip cell i; a row beyond the picture's cells has no chip, which
// the problems report.
void DrawTerrainPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images) {
  // ImGui needs End even when Begin returns false (window collapsed or hidden), so every panel
  // pairs them this way and draws nothing else.
  if (!ImGui::Begin(_(kTerrainPanelTitle))) {
    ImGui::End();
    return;
  }
  // The count is taken before the tool bar runs, and the tool bar may add or delete rows this
  // frame. The loop therefore also checks the live size: a row deleted now is never read past the
  // end, and a row added now is drawn from the next frame on.
  int32_t count = static_cast<int32_t>(model.Rows().terrain.size());
  RowToolbar(model, memory, Table::Terrain, count);
  if (ImGui::BeginTable("terrain", 5, kTableFlags)) {
    // Freezing one column and one row keeps the row number and the headers in view while the table
    // scrolls either way.
    ImGui::TableSetupScrollFreeze(1, 1);
    ImGui::TableSetupColumn("#");
    ImGui::TableSetupColumn(_("Chip"));
    ImGui::TableSetupColumn(_("Name (the editor's own)"));
    ImGui::TableSetupColumn(_("Hero's move cost"));
    ImGui::TableSetupColumn(_("Chasing enemies' move cost"));
    ImGui::TableHeadersRow();
    for (int32_t row = 0; row < count && row < static_cast<int32_t>(model.Rows().terrain.size());
         ++row) {
      // The row's id scope lets every row reuse the same labels ("##name", "##hero") without ImGui
      // mixing up their fields.
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      RowSelectable(memory, Table::Terrain, row, std::to_string(row).c_str());
      ImGui::TableNextColumn();
      PanelImage chip = images.mapChip ? images.mapChip(row) : PanelImage{};
      // A row at or past the map chip count gets an empty frame even if the shell would return a
      // picture, so the panel agrees with the problems list.
      if (row >= model.MapChipCount()) chip = PanelImage{};
      DrawPicture(chip, ImVec2(kChipSize, kChipSize));
      ImGui::TableNextColumn();
      std::string name;
      // The name is changed through its own model call, separate from SetTerrain.
      if (EditText(memory, "##name", model.TerrainName(row), name, 120.0f)) {
        model.SetTerrainName(row, name);
      }
      ImGui::TableNextColumn();
      // Column 0 of moveCost is the hero's cost and column 1 the chasing enemies', matching the
      // two headers.
      CostCell(model, memory, row, 0);
      ImGui::TableNextColumn();
      CostCell(model, memory, row, 1);
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

// The curves are drawn one above the other, each scaled to its own range, with the rise per
// level as bars beneath: an uneven rise or a level that goes down stands out at a glance.
void DrawLevelPanel(WorldModel& model, PanelsMemory& memory) {
  if (!ImGui::Begin(_(kLevelPanelTitle))) {
    ImGui::End();
    return;
  }
  const LevelTable& levels = model.Rows().levels;
  int32_t count = static_cast<int32_t>(levels.size());
  RowToolbar(model, memory, Table::Levels, count);
  // Curves are drawn only when the table has rows. Each plot takes half the free width minus one
  // item gap, and at least 100 pixels, so a line and its bars sit side by side. For example, 610
  // pixels free with an 8-pixel gap gives two plots of 301.
  if (ImGui::CollapsingHeader(_("Curves"), ImGuiTreeNodeFlags_DefaultOpen) && count > 0) {
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    float width = std::max(100.0f, (ImGui::GetContentRegionAvail().x - spacing) * 0.5f);
    for (const LevelCurve& curve : LevelCurves(levels)) {
      std::string label = _(curve.name);
      // The "##v" and "##s" prefixes give each curve's two plots distinct ids. Passing FLT_MAX as
      // both scale bounds lets ImGui fit each plot to its own minimum and maximum.
      ImGui::PlotLines(("##v" + label).c_str(), curve.values.data(),
                       static_cast<int>(curve.values.size()), 0, label.c_str(), FLT_MAX, FLT_MAX,
                       ImVec2(width, 60.0f));
      ImGui::SameLine();
      ImGui::PlotHistogram(("##s" + label).c_str(), curve.steps.data(),
                           static_cast<int>(curve.steps.size()), 0, _("rise/level"), FLT_MAX,
                           FLT_MAX, ImVec2(width, 60.0f));
      for (int32_t row : curve.drops) {
        // Rows are shown one-based, as in the Level column, so the drop at row 4 reads "level 5".
        ImGui::TextColored(kWarningColor, _("%s goes down at level %d"), _(curve.name), row + 1);
      }
    }
  }
  if (ImGui::BeginTable("levels", 8, kTableFlags)) {
    ImGui::TableSetupScrollFreeze(1, 1);
    const char* headers[] = {N_("Level"),  N_("Experience"), N_("HP"),    N_("Move"),
                             N_("Attack"), N_("Block"),      N_("Speed"), N_("Sight")};
    for (const char* header : headers) ImGui::TableSetupColumn(_(header));
    ImGui::TableHeadersRow();
    // Unlike the terrain loop, this loop and the loops below bound themselves only by the live
    // size.
    for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().levels.size()); ++row) {
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      RowSelectable(memory, Table::Levels, row, std::to_string(row + 1).c_str());
      // The row is copied once, every cell edits the copy, and one SetLevel per row commits them
      // together. Several cells left in the same frame become one edit, and a refusal reaches the
      // refusal line.
      LevelRow value = model.Rows().levels[static_cast<size_t>(row)];
      bool changed = false;
      ImGui::TableNextColumn();
      changed |= EditInt("##exp", value.exp, value.exp);
      ImGui::TableNextColumn();
      changed |= EditInt("##hp", value.maxHp, value.maxHp);
      for (int stat = 0; stat < kStatCount; ++stat) {
        ImGui::TableNextColumn();
        // The stat index gives each repeated "##stat" field its own id within the row.
        ImGui::PushID(stat);
        changed |= EditInt("##stat", value.stats[static_cast<size_t>(stat)],
                           value.stats[static_cast<size_t>(stat)], 50.0f);
        ImGui::PopID();
      }
      if (changed) NoteResult(memory, model.SetLevel(row, value));
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

// The description column is the item screen's own text, so the author reads what the player
// will read.
void DrawItemPanel(WorldModel& model, PanelsMemory& memory) {
  if (!ImGui::Begin(_(kItemPanelTitle))) {
    ImGui::End();
    return;
  }
  int32_t count = static_cast<int32_t>(model.Rows().items.size());
  RowToolbar(model, memory, Table::Items, count);
  if (ImGui::BeginTable("items", 10, kTableFlags)) {
    ImGui::TableSetupScrollFreeze(1, 1);
    const char* headers[] = {"#",           N_("Name"),
                             N_("Kind"),    N_("Price"),
                             N_("Move/HP"), N_("Attack"),
                             N_("Block"),   N_("Speed"),
                             N_("Sight"),   N_("Description (as the game shows it)")};
    for (const char* header : headers) ImGui::TableSetupColumn(_(header));
    ImGui::TableHeadersRow();
    for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().items.size()); ++row) {
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      RowSelectable(memory, Table::Items, row, std::to_string(row).c_str());
      ItemDef value = model.Rows().items[static_cast<size_t>(row)];
      bool changed = false;
      ImGui::TableNextColumn();
      std::string name;
      // Names are held in Shift-JIS by the model. They are shown as UTF-8 and converted back only
      // when the cell is left changed.
      if (EditText(memory, "##name", Utf8(value.name), name, 120.0f)) {
        value.name = Sjis(name);
        changed = true;
      }
      ImGui::TableNextColumn();
      // The combo index is kind + 1, matching kKindNames, and it is written back minus one; for
      // example, picking index 3 ("Left hand") stores 2. A kind outside Consumable..Feet gets a
      // plain number cell, so an unexpected value stays visible and editable.
      int kind = value.kind + 1;
      ImGui::SetNextItemWidth(70.0f);
      if (value.kind >= Consumable && value.kind <= Feet) {
        const char* kinds[std::size(kKindNames)];
        for (size_t i = 0; i < std::size(kKindNames); ++i) kinds[i] = _(kKindNames[i]);
        if (ImGui::Combo("##kind", &kind, kinds, IM_ARRAYSIZE(kinds))) {
          value.kind = kind - 1;
          changed = true;
        }
      } else {
        changed |= EditInt("##kind", value.kind, value.kind, 50.0f);
      }
      ImGui::TableNextColumn();
      changed |= EditInt("##price", value.price, value.price);
      for (int stat = 0; stat < kStatCount; ++stat) {
        ImGui::TableNextColumn();
        ImGui::PushID(stat);
        changed |= EditInt("##bonus", value.bonus[static_cast<size_t>(stat)],
                           value.bonus[static_cast<size_t>(stat)], 50.0f);
        ImGui::PopID();
      }
      ImGui::TableNextColumn();
      // The description is read from the model's row, not the edited copy, so an edit shows here
      // from the next frame, once the model has taken it.
      ImGui::TextUnformatted(
          ItemDescriptionUtf8(model.Rows().items[static_cast<size_t>(row)]).c_str());
      if (changed) NoteResult(memory, model.SetItem(row, value));
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

void DrawEnemyPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images) {
  if (!ImGui::Begin(_(kEnemyPanelTitle))) {
    ImGui::End();
    return;
  }
  // The sprites walk while the author points at the table, and stand otherwise: each step is
  // a frame of the whole window, which the editor does not draw while nothing happens. The
  // walk cycle steps every eight frames of sixty a second, by the clock.
  constexpr double kFramesPerSecond = 60.0;
  constexpr int32_t kStanding = 7;
  // ChildWindows makes pointing at the table, a child of this window, count as hovering.
  bool walking = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
  // The counter comes from the clock, not from frames drawn, so the walk keeps its pace however
  // seldom the window redraws.
  memory.frameCounter = static_cast<int>(ImGui::GetTime() * kFramesPerSecond);
  // This asks for the frame at the next multiple of eight counter steps. For example, at 2.05 s
  // the counter is 123, 123 / 8 + 1 = 16, and 16 * 8 / 60 gives 2.133 s.
  if (walking) WantFrameBy(memory, (memory.frameCounter / 8 + 1) * 8 / kFramesPerSecond);
  int32_t count = static_cast<int32_t>(model.Rows().enemies.size());
  RowToolbar(model, memory, Table::Enemies, count);
  if (ImGui::BeginTable("enemies", 13, kTableFlags)) {
    ImGui::TableSetupScrollFreeze(1, 1);
    const char* headers[] = {"#",         N_("Look"),      N_("Name"),    N_("HP"),    N_("Move"),
                             N_("Acts"),  N_("Attack"),    N_("Block"),   N_("Speed"), N_("Sight"),
                             N_("Level"), N_("Character"), N_("Can flee")};
    for (const char* header : headers) ImGui::TableSetupColumn(_(header));
    ImGui::TableHeadersRow();
    // The frame is chosen once, so every sprite in the table steps together. When the window is
    // not hovered, all of them stand.
    int32_t frame = walking ? WalkFrame(memory.frameCounter) : kStanding;
    for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().enemies.size()); ++row) {
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      RowSelectable(memory, Table::Enemies, row, std::to_string(row).c_str());
      EnemyDef value = model.Rows().enemies[static_cast<size_t>(row)];
      bool changed = false;
      ImGui::TableNextColumn();
      PanelImage sprite;
      // Characters are checked against the model's character count before asking the shell. An
      // unset characterFrame or an out-of-range character draws an empty frame.
      if (images.characterFrame && value.character >= 0 &&
          value.character < model.CharacterCount()) {
        sprite = images.characterFrame(value.character, frame);
      }
      DrawPicture(sprite, ImVec2(24.0f, 32.0f));
      ImGui::TableNextColumn();
      std::string name;
      if (EditText(memory, "##name", Utf8(value.name), name, 110.0f)) {
        value.name = Sjis(name);
        changed = true;
      }
      ImGui::TableNextColumn();
      changed |= EditInt("##hp", value.hp, value.hp, 55.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##move", value.move, value.move, 45.0f);
      ImGui::TableNextColumn();
      const char* behaviours[] = {_("Stand"), _("Chase")};
      // The combo's index is the behaviour value itself. Any other value gets a number cell
      // instead of being forced into one of the two names.
      if (value.behaviour == Stand || value.behaviour == Chase) {
        int behaviour = value.behaviour;
        ImGui::SetNextItemWidth(70.0f);
        if (ImGui::Combo("##behaviour", &behaviour, behaviours, 2)) {
          value.behaviour = behaviour;
          changed = true;
        }
      } else {
        changed |= EditInt("##behaviour", value.behaviour, value.behaviour, 45.0f);
      }
      ImGui::TableNextColumn();
      changed |= EditInt("##attack", value.attack, value.attack, 45.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##block", value.block, value.block, 45.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##speed", value.speed, value.speed, 45.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##sight", value.sight, value.sight, 45.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##level", value.level, value.level, 45.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##character", value.character, value.character, 45.0f);
      ImGui::TableNextColumn();
      changed |= ImGui::Checkbox("##escapable", &value.escapable);
      if (changed) NoteResult(memory, model.SetEnemy(row, value));
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

void DrawSpawnPanel(WorldModel& model, PanelsMemory& memory, const PanelImages& images) {
  if (!ImGui::Begin(_(kSpawnPanelTitle))) {
    ImGui::End();
    return;
  }
  int32_t count = static_cast<int32_t>(model.Rows().spawns.size());
  RowToolbar(model, memory, Table::Spawns, count);
  // Built once before the loop and shared by every row's picker.
  std::vector<std::string> enemyNames = EnemyNames(model.Rows());
  if (ImGui::BeginTable("spawns", 5, kTableFlags)) {
    ImGui::TableSetupScrollFreeze(1, 1);
    const char* headers[] = {"#", N_("Look"), N_("Enemy"), "X", "Y"};
    for (const char* header : headers) ImGui::TableSetupColumn(_(header));
    ImGui::TableHeadersRow();
    for (int32_t row = 0; row < static_cast<int32_t>(model.Rows().spawns.size()); ++row) {
      ImGui::PushID(row);
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      RowSelectable(memory, Table::Spawns, row, std::to_string(row).c_str());
      EnemySpawn value = model.Rows().spawns[static_cast<size_t>(row)];
      ImGui::TableNextColumn();
      PanelImage sprite;
      const std::vector<EnemyDef>& enemies = model.Rows().enemies;
      // The enemy row is bounds-checked before its character is read. The sprite uses frame 7, the
      // standing frame.
      if (images.characterFrame && value.kind >= 0 &&
          static_cast<size_t>(value.kind) < enemies.size()) {
        sprite = images.characterFrame(enemies[static_cast<size_t>(value.kind)].character, 7);
      }
      DrawPicture(sprite, ImVec2(24.0f, 32.0f));
      bool changed = false;
      ImGui::TableNextColumn();
      // No noneLabel is passed, so the picker offers no -1 entry.
      changed |= RowPicker("##kind", enemyNames, value.kind, value.kind);
      ImGui::TableNextColumn();
      changed |= EditInt("##x", value.x, value.x, 55.0f);
      ImGui::TableNextColumn();
      changed |= EditInt("##y", value.y, value.y, 55.0f);
      // X, Y and the enemy pick are committed as one SetSpawn when any of them changed.
      if (changed) NoteResult(memory, model.SetSpawn(row, value));
      ImGui::PopID();
    }
    ImGui::EndTable();
  }
  ImGui::End();
}
