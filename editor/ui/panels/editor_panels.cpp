// All the panels in one call, for the shell.
#include "editor/ui/panels/panels.h"

JumpRequest DrawEditorPanels(WorldModel& model, PanelsMemory& memory, const PanelImages& images) {
  DrawTerrainPanel(model, memory, images);
  DrawLevelPanel(model, memory);
  DrawItemPanel(model, memory);
  DrawEnemyPanel(model, memory, images);
  DrawSpawnPanel(model, memory, images);
  DrawEventPanel(model, memory, images);
  DrawShopPanel(model, memory);
  DrawStoryPanel(model, memory);  // selects the event itself; all panels are up here
  JumpRequest jump = DrawProblemsPanel(model, memory);
  DrawUnreadText(model, memory);
  if (jump.kind == JumpKind::Row) {
    ShowRow(memory, jump.table, jump.row);
    return JumpRequest{};
  }
  return jump;
}
