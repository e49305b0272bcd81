// What the benchmarks share: a private copy of the bundled world to run in, and a Program
// started on it the way the scene loop starts one.
#pragma once

#include <memory>
#include <string>

#include "app/program.h"

// Copies the bundled game folder into a fresh temporary folder and makes it the working
// directory (the game reads and writes relative to it). The folder's path; "" on failure.
std::string EnterGameCopy();
// Leaves and removes the folder EnterGameCopy made.
void LeaveGameCopy(const std::string& folder);

// A fresh offscreen host, StartUp on the working directory, the default key bindings and a
// new game set up with its enemies placed; the scene is the field. Null when start-up fails.
std::unique_ptr<Program> StartNewGame();
