// The small pieces every panel is built from: number and text cells that edit the model once
// the author leaves them, the row tool bar, the refusal line and pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/panels/panels.h"

// True while the field `id` is typed in, and in the frame in which the typing has just ended.
bool BeingEdited(ImGuiID id);

// A number cell showing `value`. True once the author has left the cell (Enter, Tab, a click
// elsewhere) after changing it; `out` then holds the new value. While the author types, the
// typed text is kept by ImGui and the model is left alone.
bool EditInt(const char* label, int32_t value, int32_t& out, float width = 70.0f);
// A text cell showing `utf8`, kept in memory.textScratch while typed; like EditInt.
bool EditText(PanelsMemory& memory, const char* label, const std::string& utf8, std::string& out,
              float width = 160.0f);

// Asks the shell for a frame by ImGui time `time` even when no input comes (an animation's
// next step, a check due): the window otherwise sleeps until something happens.
void WantFrameBy(PanelsMemory& memory, double time);

// Keeps an edit's outcome for the refusal line: "" (done) clears it.
void NoteResult(PanelsMemory& memory, const std::string& result);
// The last refusal in the error colour, with a button that dismisses it.
void DrawRefusal(PanelsMemory& memory);

// Add (after the selection, or at the end), duplicate, delete, move up and down; each goes
// through the model, which keeps references right or refuses with a reason.
void RowToolbar(WorldModel& model, PanelsMemory& memory, Table table, int32_t rowCount);
// A selectable row number; selects the row when clicked, scrolls to it after ShowRow.
void RowSelectable(PanelsMemory& memory, Table table, int32_t row, const char* label);
int32_t& Selected(PanelsMemory& memory, Table table);

// A picture from the shell at `size` pixels, or an empty frame when there is none.
void DrawPicture(const PanelImage& image, ImVec2 size);

// A combo of the rows of a table ("12: name"), with an entry for -1 when `noneLabel` is set.
// True when the author picked another row.
bool RowPicker(const char* label, const std::vector<std::string>& names, int32_t value,
               int32_t& out, const char* noneLabel = nullptr, float width = 180.0f);
std::vector<std::string> ItemNames(const WorldRows& rows);   // UTF-8
std::vector<std::string> EnemyNames(const WorldRows& rows);  // UTF-8
