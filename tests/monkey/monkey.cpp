// The monkey: the whole game on the offscreen host under seeded random input, with the rules
// of play checked after every frame. It drives the very scene loop of the game (RunGame with
// frame hooks): random taps and holds of the Actions as they are bound right now (so it keeps
// its hands even after the key configuration screen has moved every key), now and then a
// joypad bit or a key nobody bound, and random answers to the Yes/No boxes.
//
// A run fails on a broken rule, on a failed start-up, and when it never got as far as the
// field and a battle there: random play that stays on the title checks nothing.
//
//   velk_monkey --source DIR [--seed N] [--frames N] [--world game|small]
//               [--script-out FILE]
//
// --frames defaults to MONKEY_FRAMES or 200000 (a CI-sized run; raise MONKEY_FRAMES for
// the long runs). The world is the bundled one (DIR/game) unless --world names a fixture
// world of DIR/tests/worlds; a world without its data files is an error. It is copied with
// DIR/game/img into a temporary folder first. --script-out writes the input as a
// velkarune-replay script as it goes (same seed), so a fault can be replayed and cut down; on a
// broken rule the script is written to monkey-seed<N>.txt in the current folder when
// --script-out was not given.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/host_offscreen.h"
#include "platform/key_codes.h"
#include "support/invariants.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string source;
  uint32_t seed = 1;
  long frames = 200000;
  std::string world = "game";  // "game" = the bundled world, else a folder of tests/worlds
  std::string scriptOut;
};

// One held input, kept for a number of frames.
struct Hold {
  std::vector<int> keys;
  uint32_t pad = 0;
  int frames = 1;
};

struct Monkey {
  Options options;
  std::mt19937 random;
  KeyBindings bindings;  // as the game had them after the last frame
  bool bindingsKnown = false;
  Hold hold;  // what is held now
  long framesRun = 0;
  std::map<int, long> sceneFrames;  // SceneId -> frames
  std::map<int, long> fieldFrames;  // FieldState -> frames spent in the field
  long boxes = 0, questions = 0;
  std::string failure;

  // The replay script: runs of identical input merged, answers in order.
  std::vector<std::string> script;
  Hold runInput;
  long runFrames = 0;
  FILE* scriptFile = nullptr;
};

int Uniform(Monkey& m, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(m.random);
}

void Emit(Monkey& m, const std::string& line) {
  m.script.push_back(line);
  if (m.scriptFile) std::fprintf(m.scriptFile, "%s\n", line.c_str());
}

void FlushRun(Monkey& m) {
  if (m.runFrames == 0) return;
  std::string line = std::to_string(m.runFrames);
  for (int key : m.runInput.keys) line += " dik:" + std::to_string(key);
  for (int bit = 0; bit < 32; ++bit) {
    if (m.runInput.pad & (1u << bit)) line += " pad:" + std::to_string(bit);
  }
  Emit(m, line);
  m.runFrames = 0;
}

void QueueAnswer(Monkey& m) {
  bool yes = Uniform(m, 0, 1) == 1;
  OffscreenQueueAnswer(yes ? BoxAnswer::Yes : BoxAnswer::No);
  FlushRun(m);
  Emit(m, yes ? "answer yes" : "answer no");
}

// The key of an Action as bound now; -1 when it has no key (a code outside 0..255).
int BoundKey(const Monkey& m, Action action) {
  int code = m.bindingsKnown ? m.bindings.keyboardRow[action] : 0;
  if (!m.bindingsKnown) {
    const int defaults[kActionCount] = {kKeyDown,   kKeyLeft,   kKeyRight, kKeyUp,
                                        kKeyReturn, kKeyEscape, kKeyLShift};
    code = defaults[action];
  }
  return code >= 0 && code < kKeyCount ? code : -1;
}

uint32_t BoundPad(const Monkey& m, Action action) {
  const uint32_t defaults[kActionCount] = {1, 2, 4, 8, 16, 32, 64};
  return m.bindingsKnown ? static_cast<uint32_t>(m.bindings.padRow[action]) : defaults[action];
}

// The next thing to hold. Mostly taps of Decide, Cancel and the arrows, each followed by a
// release so that the next tap counts as a new press; sometimes a long hold (key repeat,
// walking the map cursor), Dash with an arrow, a joypad button or an unbound key.
Hold NextHold(Monkey& m) {
  Hold next;
  int roll = Uniform(m, 0, 99);
  auto key = [&](Action action) {
    int code = BoundKey(m, action);
    if (code >= 0) next.keys.push_back(code);
  };
  if (roll < 14) {
    // nothing held
  } else if (roll < 38) {
    key(Decide);
  } else if (roll < 50) {
    key(Cancel);
  } else if (roll < 80) {
    key(static_cast<Action>(Uniform(m, Down, Up)));
  } else if (roll < 86) {
    key(Dash);
    key(static_cast<Action>(Uniform(m, Down, Up)));
  } else if (roll < 94) {
    next.pad = BoundPad(m, static_cast<Action>(Uniform(m, 0, kActionCount - 1)));
  } else {
    next.keys.push_back(Uniform(m, 0, kKeyCount - 1));
  }
  next.frames = Uniform(m, 0, 9) == 0 ? Uniform(m, 5, 40) : Uniform(m, 1, 2);
  return next;
}

bool BeforeFrame(void* user) {
  Monkey& m = *static_cast<Monkey*>(user);
  if (!m.failure.empty() || m.framesRun >= m.options.frames) return false;
  if (m.hold.frames == 0) {
    // Between two holds, release everything for a frame or two.
    bool released = m.hold.keys.empty() && m.hold.pad == 0;
    m.hold = released ? NextHold(m) : Hold{{}, 0, Uniform(m, 1, 2)};
  }
  --m.hold.frames;
  OffscreenSetKeys(m.hold.keys);
  OffscreenSetPad(m.hold.pad);
  if (m.runFrames > 0 && (m.runInput.keys != m.hold.keys || m.runInput.pad != m.hold.pad)) {
    FlushRun(m);
  }
  m.runInput.keys = m.hold.keys;
  m.runInput.pad = m.hold.pad;
  ++m.runFrames;
  // Every drawing call is made each frame; SDL's rasteriser only runs on one frame in 32,
  // which keeps 200,000-frame runs cheap while the pixel paths are still exercised.
  OffscreenSetRasterise(m.framesRun % 32 == 0);
  return true;
}

void AfterFrame(void* user, const Program& program) {
  Monkey& m = *static_cast<Monkey*>(user);
  ++m.framesRun;
  m.bindings = program.bindings;
  m.bindingsKnown = true;
  ++m.sceneFrames[program.scene];
  if (program.scene == Field) ++m.fieldFrames[program.field.state];

  // One answer is always waiting: each Yes/No box takes it and gets a new one queued.
  for (const BoxRecord& box : OffscreenBoxes()) {
    ++m.boxes;
    if (box.buttons == BoxButtons::YesNo) {
      ++m.questions;
      QueueAnswer(m);
    }
  }
  OffscreenClearBoxes();

  // The tables never change after start-up: once is enough for them.
  std::string broken = m.framesRun == 1 ? WorldViolation(program.world) : std::string();
  if (broken.empty() && program.gameSetUp) broken = GameViolation(program.game, program.world);
  if (!broken.empty()) {
    m.failure = "frame " + std::to_string(m.framesRun) + ", scene " +
                std::to_string(program.scene) + ", field state " +
                std::to_string(program.field.state) + ": " + broken;
  }
}

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "velk_monkey: %s\n", problem.c_str());
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  if (const char* frames = std::getenv("MONKEY_FRAMES")) options.frames = std::atol(frames);
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) Usage("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--source") {
      options.source = value;
    } else if (arg == "--seed") {
      options.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (arg == "--frames") {
      options.frames = std::atol(value.c_str());
    } else if (arg == "--world") {
      options.world = value;
    } else if (arg == "--script-out") {
      options.scriptOut = value;
    } else {
      Usage("unknown argument " + arg);
    }
  }
  if (options.source.empty()) Usage("--source DIR is required");
  if (options.frames <= 0) Usage("the frame count must be positive");
  return options;
}

// A scratch game folder: the world's data files and the bundled images.
std::string MakeGameFolder(const Options& options) {
  fs::path source = options.source;
  const std::string& world = options.world;
  fs::path data =
      world == "game" ? source / "game/gamedata" : source / "tests/worlds" / world / "gamedata";
  // The map is the file every world has; without it this would be no world at all.
  if (!fs::exists(data / "landdata.wgd")) Usage("no world at " + data.string());
  std::string pattern = (fs::temp_directory_path() / "velk-monkey-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Usage("cannot make a temporary folder");
  fs::path folder = pattern;
  fs::copy(data, folder / "gamedata", fs::copy_options::recursive);
  fs::copy(source / "game/img", folder / "img", fs::copy_options::recursive);
  fs::remove(folder / "gamedata/savedata.wgd");
  std::printf("monkey: world %s, seed %u, %ld frames\n", world.c_str(), options.seed,
              options.frames);
  return folder.string();
}

// What the run never reached of what every seed must reach: the field, and a battle in it.
std::string MissingCoverage(const Monkey& m) {
  std::vector<std::string> missing;
  if (m.sceneFrames.count(Field) == 0) missing.push_back("the field");
  if (m.fieldFrames.count(Fighting) == 0) missing.push_back("a battle");
  std::string text;
  for (const std::string& what : missing) text += (text.empty() ? "" : " and ") + what;
  return text;
}

void PrintCoverage(const Monkey& m) {
  std::printf("frames run: %ld; message boxes: %ld (Yes/No: %ld)\nframes per scene:", m.framesRun,
              m.boxes, m.questions);
  for (const auto& [scene, frames] : m.sceneFrames) std::printf(" %d:%ld", scene, frames);
  std::printf("\nframes per field state:");
  for (const auto& [state, frames] : m.fieldFrames) std::printf(" %d:%ld", state, frames);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Monkey m;
  m.options = ParseOptions(argc, argv);
  m.random.seed(m.options.seed);
  fs::path started = fs::current_path();
  if (!m.options.scriptOut.empty()) {
    m.scriptFile = std::fopen(m.options.scriptOut.c_str(), "w");
    if (!m.scriptFile) Usage("cannot write " + m.options.scriptOut);
    setvbuf(m.scriptFile, nullptr, _IOLBF, 0);
  }
  std::string folder = MakeGameFolder(m.options);
  fs::current_path(folder);

  OffscreenReset();
  OffscreenSeed(m.options.seed);
  QueueAnswer(m);
  FrameHooks hooks;
  hooks.beforeFrame = BeforeFrame;
  hooks.afterFrame = AfterFrame;
  hooks.user = &m;
  int status = RunGame(&hooks);
  FlushRun(m);

  fs::current_path(started);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (m.scriptFile) std::fclose(m.scriptFile);
  PrintCoverage(m);
  if (status != 0) {
    std::fprintf(stderr, "monkey: start-up failed\n");
    return 1;
  }
  if (!m.failure.empty()) {
    std::string path = m.options.scriptOut;
    if (path.empty()) {
      path = "monkey-seed" + std::to_string(m.options.seed) + ".txt";
      if (FILE* out = std::fopen(path.c_str(), "w")) {
        for (const std::string& line : m.script) std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
      }
    }
    std::fprintf(stderr,
                 "monkey: broken rule at %s\nreplay: velkarune-replay --seed %u --input %s\n",
                 m.failure.c_str(), m.options.seed, path.c_str());
    return 1;
  }
  if (const std::string missing = MissingCoverage(m); !missing.empty()) {
    std::fprintf(stderr, "monkey: seed %u never reached %s in %ld frames\n", m.options.seed,
                 missing.c_str(), m.framesRun);
    return 1;
  }
  return 0;
}
