// The window host's own controls, for the program entry of `velkarune` only: what the command
// line asks of the host before the game starts. The game itself never includes this header.
#pragma once

#include <string>

// Records the keys and joypad bits held in every frame, and the answers of the Yes/No boxes,
// as a velkarune-replay script written to `path` when the window closes. The first comment of
// the script names the seed of RandomUpTo, which the recorded run then uses; during the
// recorded run the clock advances a fixed 16 ms per frame, as the runner's does, so the replay
// sees the same times. Called before the game starts. 0, or -1 when `path` cannot be written.
int RecordSessionTo(const std::string& path);
