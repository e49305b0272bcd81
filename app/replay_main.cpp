// velkarune-replay: runs the game's own start-up and scene loop on the offscreen host, fed by a
// script of held keys, with a fixed seed and clock; writes a trace of the texts drawn and the
// message boxes shown, and screenshots of chosen frames.
//
//   velkarune-replay --input FILE [--dir GAME_DIR] [--seed N] [--frame-ms N]
//                    [--shot FRAME:FILE.png]... [--trace FILE] [--max-frames N]
//                    [--record FILE]
//
// The seed is --seed when given, else the one the script's first comment names
// ("# ... seed N", as `velkarune --record` writes it), else 1. The script is required: a run
// without one would end before its first frame (`--input /dev/null` asks for just that).
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/host_offscreen.h"
#include "platform/key_names.h"
#include "platform/recorder.h"
#include "platform/text.h"
#include "platform/usage.h"

namespace {

// One line of the script.
struct Instruction {
  enum Kind { Hold, Answer, Close } kind = Hold;
  int32_t count = 0;      // Hold: frames
  std::vector<int> keys;  // Hold: key codes
  uint32_t pad = 0;       // Hold: joypad bits
  bool yes = false;       // Answer
};

struct Options {
  std::string dir = ".";
  std::string input;
  uint32_t seed = 1;
  bool seedGiven = false;  // --seed on the command line: wins over the script's comment
  int32_t frameMs = 16;
  std::map<int, std::vector<std::string>> shots;  // frame -> files
  std::string trace;
  int64_t maxFrames = -1;  // -1 = no limit
  std::string record;      // --record: the frames run, written again as a script
};

const ProgramUsage kUsage = {
    "velkarune-replay",
    "Usage: velkarune-replay --input FILE [--dir GAME_DIR] [--seed N] [--frame-ms N]\n"
    "                        [--shot FRAME:FILE.png]... [--trace FILE] [--max-frames N]\n"
    "                        [--record FILE]\n"
    "Runs the game on the world in GAME_DIR without a display, holding the keys the script\n"
    "FILE names frame by frame.\n"
    "\n"
    "Options:\n"
    "  --input FILE          the script of held keys (required)\n"
    "  --dir GAME_DIR        the world's folder (default: the current folder)\n"
    "  --seed N              seed of the random numbers (default: the script's first\n"
    "                        comment's \"seed N\", else 1)\n"
    "  --frame-ms N          the clock advances N ms a frame (default 16)\n"
    "  --shot FRAME:FILE.png write the picture of that frame (repeatable)\n"
    "  --trace FILE          write every text drawn and every message box, frame by frame\n"
    "  --max-frames N        stop after N frames\n"
    "  --record FILE         write the frames run again as a script\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n",
    "The script holds one instruction a line; # starts a comment:\n"
    "  COUNT [KEY]...   hold these keys for COUNT frames (none: nothing held); a KEY is a\n"
    "                   key name (RETURN, ESC, LShift, Z ...), up/down/left/right, dik:N\n"
    "                   for a key code or pad:B for joypad bit B\n"
    "  answer yes|no    the answer to the next Yes/No box (unanswered boxes get No)\n"
    "  close            the window closes after this frame (so does the script's end)\n"
    "\n"
    "The exit status is the game's: 0 once the window closes, 255 when start-up fails;\n"
    "2 for a bad command line or script.\n"};

// A problem with the script or a file the runner was told to use.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "velkarune-replay: %s\n", message.c_str());
  std::exit(kUsageStatus);
}

// A problem with the command line itself: the usage follows the message.
[[noreturn]] void BadArgument(const std::string& problem) {
  std::exit(UsageError(kUsage, problem));
}

bool ParseNumber(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

// A KEY of a Hold line: a key name, an arrow, dik:N or pad:B.
bool ParseKey(const std::string& word, Instruction& hold) {
  int64_t value = 0;
  if (word.rfind("dik:", 0) == 0) {
    if (!ParseNumber(word.substr(4), 0, 255, value)) return false;
    hold.keys.push_back(static_cast<int>(value));
    return true;
  }
  if (word.rfind("pad:", 0) == 0) {
    if (!ParseNumber(word.substr(4), 0, 31, value)) return false;
    hold.pad |= 1u << value;
    return true;
  }
  int code = KeyCodeByName(word);
  if (code < 0) return false;
  hold.keys.push_back(code);
  return true;
}

// Reads the script; `firstComment` gets the text of its first comment ("" when none).
std::vector<Instruction> ParseScript(const std::string& path, std::string& firstComment) {
  std::ifstream in(path);
  if (!in) Fail("cannot open the input script " + path);
  std::vector<Instruction> script;
  std::string line;
  bool commentSeen = false;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (auto hash = line.find('#'); hash != std::string::npos) {
      if (!commentSeen) firstComment = line.substr(hash + 1);
      commentSeen = true;
      line.erase(hash);
    }
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    if (parts.empty()) continue;
    auto where = path + ":" + std::to_string(lineNumber) + ": ";
    Instruction instruction;
    if (parts[0] == "answer") {
      if (parts.size() != 2 || (parts[1] != "yes" && parts[1] != "no")) {
        Fail(where + "expected 'answer yes' or 'answer no'");
      }
      instruction.kind = Instruction::Answer;
      instruction.yes = parts[1] == "yes";
    } else if (parts[0] == "close") {
      if (parts.size() != 1) Fail(where + "'close' takes nothing after it");
      instruction.kind = Instruction::Close;
    } else {
      int64_t count = 0;
      if (!ParseNumber(parts[0], 0, 100000000, count)) {
        Fail(where + "expected a frame count, 'answer' or 'close', got '" + parts[0] + "'");
      }
      instruction.count = static_cast<int32_t>(count);
      for (size_t i = 1; i < parts.size(); ++i) {
        if (!ParseKey(parts[i], instruction)) Fail(where + "unknown key '" + parts[i] + "'");
      }
    }
    script.push_back(instruction);
  }
  return script;
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) BadArgument("missing value after " + arg);
      return argv[++i];
    };
    int64_t number = 0;
    if (AnswerInfoOption(kUsage, arg)) {
      std::exit(0);
    } else if (arg == "--dir") {
      options.dir = value();
    } else if (arg == "--input") {
      options.input = value();
    } else if (arg == "--seed") {
      if (!ParseNumber(value(), 0, UINT32_MAX, number))
        BadArgument("--seed needs a number 0..2^32-1");
      options.seed = static_cast<uint32_t>(number);
      options.seedGiven = true;
    } else if (arg == "--frame-ms") {
      if (!ParseNumber(value(), 0, 100000, number))
        BadArgument("--frame-ms needs a number 0..100000");
      options.frameMs = static_cast<int32_t>(number);
    } else if (arg == "--shot") {
      std::string shot = value();
      auto colon = shot.find(':');
      if (colon == std::string::npos ||
          !ParseNumber(shot.substr(0, colon), 1, int64_t{1} << 30, number) ||
          colon + 1 == shot.size()) {
        BadArgument("--shot needs FRAME:FILE.png");
      }
      options.shots[static_cast<int>(number)].push_back(shot.substr(colon + 1));
    } else if (arg == "--trace") {
      options.trace = value();
    } else if (arg == "--max-frames") {
      if (!ParseNumber(value(), 0, int64_t{1} << 40, number))
        BadArgument("--max-frames needs a number");
      options.maxFrames = number;
    } else if (arg == "--record") {
      options.record = value();
    } else {
      BadArgument((arg.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") + arg +
                  "'");
    }
  }
  if (options.input.empty()) BadArgument("no --input FILE: the script to play is needed");
  return options;
}

// A text for the trace: UTF-8, with line breaks, quotes and backslashes escaped.
std::string Quote(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The state of one run, handed to the frame hooks.
struct Run {
  Options options;
  std::vector<Instruction> script;
  size_t next = 0;       // next instruction
  int32_t holdLeft = 0;  // frames left of the current Hold
  int64_t framesRun = 0;
  std::array<uint8_t, kKeyCount> held{};  // keys of the current Hold, non-zero = held
  uint32_t heldPad = 0;                   // joypad bits of the current Hold
  SessionRecorder recorder;
  size_t boxesTraced = 0;
  FILE* trace = nullptr;
};

void TraceBoxes(Run& run, int frame) {
  if (!run.trace) return;
  const auto& boxes = OffscreenBoxes();
  for (; run.boxesTraced < boxes.size() && boxes[run.boxesTraced].frame <= frame;
       ++run.boxesTraced) {
    const BoxRecord& box = boxes[run.boxesTraced];
    if (box.buttons == BoxButtons::YesNo) {
      std::fprintf(run.trace, "ask %s %s %s\n", Quote(box.caption).c_str(), Quote(box.text).c_str(),
                   box.answer == BoxAnswer::Yes ? "yes" : "no");
    } else {
      std::fprintf(run.trace, "box %s %s\n", Quote(box.caption).c_str(), Quote(box.text).c_str());
    }
  }
}

bool BeforeFrame(void* user) {
  Run& run = *static_cast<Run*>(user);
  if (run.framesRun == 0) TraceBoxes(run, 0);  // start-up boxes come before frame 1
  if (run.options.maxFrames >= 0 && run.framesRun >= run.options.maxFrames) return false;
  while (run.holdLeft == 0) {
    if (run.next >= run.script.size()) return false;  // the script's end closes the window
    const Instruction& instruction = run.script[run.next++];
    switch (instruction.kind) {
      case Instruction::Answer:
        OffscreenQueueAnswer(instruction.yes ? BoxAnswer::Yes : BoxAnswer::No);
        break;
      case Instruction::Close: return false;
      case Instruction::Hold:
        run.holdLeft = instruction.count;
        OffscreenSetKeys(instruction.keys);
        OffscreenSetPad(instruction.pad);
        run.held.fill(0);
        for (int code : instruction.keys) run.held[static_cast<size_t>(code)] = 0x80;
        run.heldPad = instruction.pad;
        break;
    }
  }
  --run.holdLeft;
  // Only frames that are photographed need pixels; the others are traced from their drawing
  // calls alone, which keeps long replays cheap.
  OffscreenSetRasterise(run.options.shots.count(OffscreenFrame() + 1) > 0);
  return true;
}

void AfterFrame(void* user, const Program&) {
  Run& run = *static_cast<Run*>(user);
  ++run.framesRun;
  int frame = OffscreenFrame();
  if (run.recorder.file != nullptr) {
    for (const BoxRecord& box : OffscreenBoxes()) {
      if (box.frame == frame && box.buttons == BoxButtons::YesNo)
        RecorderAnswer(run.recorder, box.answer);
    }
    RecorderFrame(run.recorder, run.held.data(), run.heldPad);
  }
  if (run.trace) {
    std::fprintf(run.trace, "frame %d\n", frame);
    TraceBoxes(run, frame);
    for (const DrawRecord& record : OffscreenFrameRecords()) {
      if (record.kind != DrawRecord::Text) continue;
      std::fprintf(run.trace, "text %d %d %s\n", record.x1, record.y1,
                   Quote(Utf8(record.text)).c_str());
    }
  }
  if (auto shots = run.options.shots.find(frame); shots != run.options.shots.end()) {
    for (const std::string& file : shots->second) {
      if (OffscreenSaveFramePng(file.c_str()) != 0) {
        std::fprintf(stderr, "velkarune-replay: cannot write %s\n", file.c_str());
      }
    }
  }
}

// Output files named relative to where the runner was started, not the game folder.
std::string Absolute(const std::string& path, const std::string& base) {
  if (path.empty() || path[0] == '/') return path;
  return base + "/" + path;
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  run.options = ParseArguments(argc, argv);
  std::string firstComment;
  run.script = ParseScript(run.options.input, firstComment);
  uint32_t scriptSeed = 0;
  if (!run.options.seedGiven && SeedFromScriptComment(firstComment, scriptSeed))
    run.options.seed = scriptSeed;

  char cwd[4096];
  std::string base = getcwd(cwd, sizeof cwd) ? cwd : ".";
  for (auto& [frame, files] : run.options.shots) {
    for (std::string& file : files) file = Absolute(file, base);
  }
  if (!run.options.trace.empty()) {
    std::string tracePath = Absolute(run.options.trace, base);
    run.trace = std::fopen(tracePath.c_str(), "w");
    if (!run.trace) Fail("cannot write the trace " + tracePath);
  }
  if (!run.options.record.empty() &&
      RecorderOpen(run.recorder, Absolute(run.options.record, base), run.options.seed) != 0) {
    Fail("cannot write the recording " + run.options.record);
  }
  if (chdir(run.options.dir.c_str()) != 0) Fail("cannot enter the game folder " + run.options.dir);

  OffscreenReset();
  OffscreenSeed(run.options.seed);
  OffscreenSetFrameMs(run.options.frameMs);

  FrameHooks hooks;
  hooks.beforeFrame = BeforeFrame;
  hooks.afterFrame = AfterFrame;
  hooks.user = &run;
  int status = RunGame(&hooks);
  if (run.trace) {
    TraceBoxes(run, 1 << 30);
    std::fclose(run.trace);
  }
  if (RecorderClose(run.recorder) != 0) Fail("cannot write the recording " + run.options.record);
  return status == 0 ? 0 : 255;
}
