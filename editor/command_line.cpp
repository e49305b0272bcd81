// STUB: not written yet.
#include "editor/command_line.h"
int EditorCommandLine(int, char**) { return -1; }
