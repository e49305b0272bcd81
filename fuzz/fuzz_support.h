// What every fuzz target shares: the offscreen platform opened once, a temporary file per
// process for the readers (they take paths), a small world built in code, and the checks of
// what a world that passed the world check must hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_state.h"
#include "support/invariants.h"

// Stops the run with a message naming the broken rule; libFuzzer keeps the input.
[[noreturn]] void FuzzFail(const char* rule, const char* file, int line);
#define FUZZ_CHECK(condition)                                   \
  do {                                                          \
    if (!(condition)) FuzzFail(#condition, __FILE__, __LINE__); \
  } while (0)

// Opens the offscreen platform (message boxes are recorded, not shown). Once per process,
// from LLVMFuzzerInitialize.
void FuzzOpenPlatform();

// A path in the temporary folder unique to this process and `name`, e.g.
// /tmp/velk-fuzz-1234-save.txt. Removed at exit.
std::string FuzzTempPath(const std::string& name);
// Replaces the file's contents with `bytes`.
void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
std::string FuzzReadFile(const std::string& path);

// The fixed world the targets read one file against. Its shape:
//   map 6 columns x 5 rows of terrains 0..3; 4 terrain rows, each with a map-chip cell;
//   3 level rows; 4 items (a consumable, head, right hand and body equipment); 2 enemy kinds
//   (one standing, one chasing); 2 spawns; events 0 and 1; one shop.
constexpr int kFuzzMapChipCount = 8;    // map-chip cells of the fixed sprite set
constexpr int kFuzzCharacterCount = 3;  // characters of the fixed sprite set
const std::vector<int>& FuzzMapChips();
const std::vector<std::vector<int>>& FuzzCharacterFrames();
World FuzzWorld();

// The world and GameState rules themselves live in invariants.h (shared with the monkey run).
// Fails the run with the first broken rule of `report` (empty = all held).
void FuzzRequire(const std::string& report);
