// The one save slot, gamedata/savedata.wgd.
#pragma once

#include <vector>

#include "data/game_state.h"
#include "data/paths.h"

// Writes through a temporary file renamed over the old one, so a failed save never loses the
// previous file. 0, or -1 after the "セーブに失敗しました" box.
int WriteSaveFile(int32_t round, const Hero& hero,
                  const std::vector<std::vector<int32_t>>& explored,
                  const std::vector<Enemy>& enemies, const FlagList& flags,
                  const char* path = SaveFilePath());
// Reads the save over a GameState that NewGameSetup has just prepared. On any failure
// (missing, short, malformed or out-of-range file) shows "ロードに失敗しました", returns -1
// and leaves `state` unchanged.
int ReadSaveFile(GameState& state, const World& world, const char* path = SaveFilePath());
