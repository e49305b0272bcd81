// A play session written down as a velkarune-replay script: the keys and joypad bits held in
// every frame (runs of equal frames on one line) and the answers of the Yes/No boxes, with
// the seed of RandomUpTo in the first comment. velkarune-replay plays it back to the same
// frames. Fed by a host (or the runner) once a frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SessionRecorder {
  FILE* file = nullptr;                   // null = not recording
  std::vector<int> runKeys;               // key codes of the current run of equal frames
  uint32_t runPad = 0;                    // joypad bits of the current run
  int64_t runFrames = 0;                  // frames in the current run, 0 = no run yet
  std::vector<BoxAnswer> pendingAnswers;  // Yes/No answers given in the frame being run
};

// Opens `path` and writes the header naming `seed`. 0 or -1.
int RecorderOpen(SessionRecorder& recorder, const std::string& path, uint32_t seed);
// A Yes/No box of the current frame was answered (OK boxes need no answer in a script).
void RecorderAnswer(SessionRecorder& recorder, BoxAnswer answer);
// One frame ran with these keys (kKeyCount bytes, non-zero = held) and joypad bits.
void RecorderFrame(SessionRecorder& recorder, const uint8_t* keys, uint32_t pad);
// Writes what is left and closes the file. 0, or -1 when a write failed.
int RecorderClose(SessionRecorder& recorder);

// The seed named in a script's first comment ("# ... seed N ..."); false when none is named.
bool SeedFromScriptComment(const std::string& firstComment, uint32_t& seed);
