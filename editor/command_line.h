// The editor's command-line modes, kept out of main so tests can call them.
//   velkarune-editor --check DIR   prints every problem as "file:line: message"; exit 1 when
//                                   there is any, 0 when none
//   velkarune-editor --new DIR     writes a small starter world the game starts on, with the
//                                   default key bindings; exit 0
//   velkarune-editor --edit DIR SCRIPT
//                                   applies the commands of SCRIPT ("-": standard input) to
//                                   the world through the model, checks it as --check does and
//                                   saves it when no problem is more than a warning; exit 0
//                                   saved, 1 a line refused or a problem (nothing written), 2
//                                   no world or no script (edit_script.h has the commands)
//   velkarune-editor --help, --version
// Bad arguments print a message and the usage to stderr and give 2 (platform/usage.h).
#pragma once

#include <string>

// The exit status of a command-line mode, or -1 when the arguments ask for the window
// (no arguments, or one folder to open).
int EditorCommandLine(int argc, char** argv);

// What --new does: writes the starter world into `dir` (which may exist but must hold no
// gamedata/ files). "" when done, else the reason (UTF-8).
std::string WriteStarterWorld(const std::string& dir);
