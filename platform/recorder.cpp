// A play session written down as a velkarune-replay script. See recorder.h.
#include "platform/recorder.h"

#include <cinttypes>
#include <cstdlib>
#include <sstream>

#include "platform/key_codes.h"
#include "platform/key_names.h"

namespace {

// The word a script names a key by: the arrows and every ASCII key name as velkarune-replay
// reads them back, any other code as dik:N.
std::string KeyWord(int code) {
  // The arrows get fixed words before the name table is consulted.
  switch (code) {
    case kKeyUp: return "up";
    case kKeyDown: return "down";
    case kKeyLeft: return "left";
    case kKeyRight: return "right";
    default: break;
  }
  const std::string& name = KeyName(code);
  bool plain = !name.empty();
  // A name with a blank, a control byte, a non-ASCII byte or '#' (which begins a comment in the
  // script) cannot be read back as one word.
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F || c == '#')
      plain = false;
  }
  // The name is used only when reading it back yields this same code; otherwise the numeric form
  // keeps the code exact.
  if (plain && KeyCodeByName(name) == code) return name;
  return "dik:" + std::to_string(code);
}

// One line per run: the frame count, the held keys, then pad:N for each set joypad bit; 30 frames
// holding Up with bit 4 give "30 up pad:4".
void WriteRun(SessionRecorder& recorder) {
  if (recorder.runFrames == 0) return;
  std::fprintf(recorder.file, "%" PRId64, recorder.runFrames);
  for (int code : recorder.runKeys) std::fprintf(recorder.file, " %s", KeyWord(code).c_str());
  for (int bit = 0; bit < 32; ++bit) {
    if ((recorder.runPad >> bit & 1u) != 0) std::fprintf(recorder.file, " pad:%d", bit);
  }
  std::fputc('\n', recorder.file);
  // Zeroing the count makes the next frame begin a new run.
  recorder.runFrames = 0;
}

}  // namespace

int RecorderOpen(SessionRecorder& recorder, const std::string& path, uint32_t seed) {
  // Every field is reset first, so after a failed open the file is null and the other calls do
  // nothing.
  recorder = SessionRecorder{};
  recorder.file = std::fopen(path.c_str(), "w");
  if (recorder.file == nullptr) return -1;
  std::fprintf(recorder.file,
               "# velkarune session, seed %" PRIu32
               "\n"
               "# Play it back with: velkarune-replay --dir WORLD --input THIS_FILE\n"
               "# (the same world, config.txt and save file as when it was recorded)\n",
               seed);
  return 0;
}

void RecorderAnswer(SessionRecorder& recorder, BoxAnswer answer) {
  if (recorder.file != nullptr) recorder.pendingAnswers.push_back(answer);
}

// The runner reads an answer before the frame whose box takes it, so a frame with answers
// starts a new line after them.
void RecorderFrame(SessionRecorder& recorder, const uint8_t* keys, uint32_t pad) {
  if (recorder.file == nullptr) return;
  std::vector<int> held;
  // Codes are collected in ascending order, so two frames with the same keys give equal vectors.
  for (int code = 0; code < kKeyCount; ++code) {
    if (keys[code] != 0) held.push_back(code);
  }
  if (!recorder.pendingAnswers.empty()) {
    // The run before the answers is written first, so the answers land between the frames they
    // separate.
    WriteRun(recorder);
    for (BoxAnswer answer : recorder.pendingAnswers)
      std::fprintf(recorder.file, "answer %s\n", answer == BoxAnswer::Yes ? "yes" : "no");
    recorder.pendingAnswers.clear();
  }
  // A frame that differs from the run ends it; an equal frame only adds to the count.
  if (recorder.runFrames > 0 && (held != recorder.runKeys || pad != recorder.runPad)) {
    WriteRun(recorder);
  }
  if (recorder.runFrames == 0) {
    // The first frame of a run sets the keys and bits the later frames are compared with.
    recorder.runKeys = held;
    recorder.runPad = pad;
  }
  ++recorder.runFrames;
}

int RecorderClose(SessionRecorder& recorder) {
  if (recorder.file == nullptr) return 0;
  WriteRun(recorder);
  bool ok = std::ferror(recorder.file) == 0;
  // fclose is attempted even after a write error, and either failure gives -1.
  ok = std::fclose(recorder.file) == 0 && ok;
  // The reset leaves the file null, so a second close returns 0.
  recorder = SessionRecorder{};
  return ok ? 0 : -1;
}

bool SeedFromScriptComment(const std::string& firstComment, uint32_t& seed) {
  std::istringstream words(firstComment);
  std::string word;
  // "# velkarune session, seed 42" gives 42; "seed: 7," is also accepted.
  while (words >> word) {
    if (word != "seed" && word != "seed:") continue;
    std::string number;
    // The first "seed" word decides: when no valid number follows it, the search stops with false.
    if (!(words >> number)) return false;
    char* end = nullptr;
    unsigned long long value = std::strtoull(number.c_str(), &end, 10);
    // Only decimal digits, optionally followed by one comma, that fit in 32 bits are accepted.
    if (end == number.c_str() || (*end != '\0' && *end != ',') || value > UINT32_MAX) return false;
    seed = static_cast<uint32_t>(value);
    return true;
  }
  return false;
}
