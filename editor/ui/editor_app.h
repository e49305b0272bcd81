// The editor's shell: the window, the menu bar, the tiled panels, the title with the world's
// name and unsaved-changes mark, the question before unsaved changes are lost, keyboard
// shortcuts and play-testing.
#pragma once
#include <string>

// Runs the window until it is closed; `dir` is the world folder to open ("" = none yet).
// The exit status of the program.
int RunEditorWindow(const std::string& dir);
