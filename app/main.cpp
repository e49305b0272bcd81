// velkarune: the game in a real window. Reads its world from the folder it is started in when
// that holds one, else from the installed world (or the folder --world names), and writes
// config.txt and the save beside the world or, when that cannot be written, in the player's
// own data folder.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/program.h"
#include "data/paths.h"
#include "platform/paths.h"
#include "platform/usage.h"
#include "platform/window_controls.h"

#ifndef VELK_INSTALL_DATADIR
#define VELK_INSTALL_DATADIR "/usr/share/velkarune"
#endif

namespace {

struct CommandLine {
  std::string world;   // --world DIR; empty = the started-in folder or the installed world
  std::string record;  // --record FILE; empty = no recording
};

const ProgramUsage kUsage = {
    "velkarune",
    "Usage: velkarune [OPTION]...\n"
    "Velkarune, a small role-playing game in Japanese.\n"
    "\n"
    "Options:\n"
    "  --world DIR    play the world in DIR (a folder holding img/ and gamedata/)\n"
    "  --record FILE  write the keys held in every frame to FILE, a script that\n"
    "                 velkarune-replay plays back the same way (for bug reports)\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n",
    "The world is read from the current folder when it holds gamedata/, else from the\n"
    "installed world. config.txt and the save file are written beside the world when that\n"
    "folder is writable, else to $XDG_DATA_HOME/velkarune/WORLD/ (~/.local/share when\n"
    "XDG_DATA_HOME is unset).\n"
    "\n"
    "The game needs a display: without DISPLAY (X11) or WAYLAND_DISPLAY it says so and\n"
    "exits; SDL_VIDEODRIVER chooses SDL's video driver by name.\n"
    "\n"
    "Keys: arrows move, Return decides, Escape cancels, left Shift dashes (rebind them on\n"
    "the title's key configuration); F11 or Alt+Return toggles fullscreen; hold Tab to\n"
    "fast-forward; F12 saves a screenshot to your pictures folder.\n"};

[[noreturn]] void UsageFailure(const std::string& problem) {
  std::exit(UsageError(kUsage, problem));
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc || argv[i + 1][0] == '\0')
        UsageFailure("option '" + arg + "' needs a value");
      return argv[++i];
    };
    if (AnswerInfoOption(kUsage, arg)) {
      std::exit(0);
    } else if (arg == "--world") {
      line.world = value();
    } else if (arg.rfind("--world=", 0) == 0) {
      line.world = arg.substr(8);
    } else if (arg == "--record") {
      line.record = value();
    } else if (arg.rfind("--record=", 0) == 0) {
      line.record = arg.substr(9);
    } else if (!arg.empty() && arg[0] == '-') {
      UsageFailure("unknown option '" + arg + "'");
    } else {
      UsageFailure("unexpected argument '" + arg + "'");
    }
  }
  return line;
}

std::string ExecutablePath() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

std::string Canonical(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::canonical(path, error);
  return error ? path : full.string();
}

// The world being played, for the write folder chosen once it has started.
struct PlayedWorld {
  std::string folder;  // canonical
  bool installed = false;
};

// A world played from a folder the player cannot write keeps its files in the player's own
// folder (UseWriteFolder). Runs in the world folder.
int UseUserFolder(const std::string& world, bool installed) {
  std::string home = UserDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (home.empty()) {
    std::fprintf(stderr, "velkarune: neither XDG_DATA_HOME nor HOME is set: nowhere to save\n");
    return -1;
  }
  std::string folder = home + "/velkarune/" + WorldFolderName(world, installed);
  if (MakeFolders(folder) != 0) {
    std::fprintf(stderr, "velkarune: cannot make %s: saving will fail\n", folder.c_str());
  }
  UseWriteFolder(folder);
  return 0;
}

// Called once start-up has succeeded: only a game that really starts makes the player's
// folder, so a start without a display or with a broken world leaves nothing behind.
void ChooseWriteFolder(void* user) {
  const PlayedWorld& played = *static_cast<const PlayedWorld*>(user);
  // The installed world belongs to the package: it is never written, even by root.
  if (played.installed || !WorldWritable(played.folder)) {
    UseUserFolder(played.folder, played.installed);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  std::string world;
  bool installed = false;
  if (!line.world.empty()) {
    int error = WorldFolderError(line.world);
    if (error == ENOENT) {
      UsageFailure("'" + line.world + "' holds no world (no gamedata/ folder in it)");
    } else if (error != 0) {
      // The folder may hold a world: the command line was right, the folder is not readable.
      std::fprintf(stderr, "velkarune: cannot read the world in '%s': %s\n", line.world.c_str(),
                   std::strerror(error));
      return 1;
    }
    world = Canonical(line.world);
  } else if (HoldsWorld(".")) {
    world = Canonical(".");
  } else {
    world = InstalledWorld(ExecutablePath(), VELK_INSTALL_DATADIR);
    if (world.empty()) {
      std::fprintf(stderr,
                   "velkarune: no world here (no gamedata/ folder) and none installed in %s\n",
                   VELK_INSTALL_DATADIR);
      return 1;
    }
    world = Canonical(world);
    installed = true;
  }
  if (!line.record.empty() && RecordSessionTo(line.record) != 0) {
    std::fprintf(stderr, "velkarune: cannot write the recording %s\n", line.record.c_str());
    return 1;
  }
  if (::chdir(world.c_str()) != 0) {
    std::fprintf(stderr, "velkarune: cannot enter %s: %s\n", world.c_str(), std::strerror(errno));
    return 1;
  }
  PlayedWorld played{world, installed};
  FrameHooks hooks;
  hooks.afterStartUp = ChooseWriteFolder;
  hooks.user = &played;
  return RunGame(&hooks) == 0 ? 0 : 255;
}
