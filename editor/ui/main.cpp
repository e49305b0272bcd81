// velkarune-editor: the world editor. Its command-line modes (--check, --new) run without a
// window; otherwise it opens the window on the folder given, or on none.
#include <string>

#include "editor/command_line.h"
#include "editor/editor_text.h"
#include "editor/ui/editor_app.h"

int main(int argc, char** argv) {
  InitEditorLanguage();
  int status = EditorCommandLine(argc, argv);
  if (status >= 0) return status;
  return RunEditorWindow(argc > 1 ? argv[1] : "");
}
