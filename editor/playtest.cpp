#include "editor/playtest.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "data/atomic_file.h"
#include "data/new_game.h"
#include "editor/editor_text.h"
#include "editor/model.h"
#include "platform/format.h"

extern char** environ;

std::string GameProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = self.parent_path() / "velkarune";
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return "velkarune";  // posix_spawnp looks it up on PATH
}

std::string PlayTestFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
  return base + "/velkarune-playtest-" + std::to_string(getpid());
}

std::string StartPlayTest(const WorldModel& model, PlayTestMemory& memory, const TilePos* start) {
  std::string folder = PlayTestFolder();
  std::error_code ignored;
  // A fresh copy each time: nothing of an earlier play-test (its save file) carries over.
  std::filesystem::remove_all(folder, ignored);
  std::string error;
  if (!model.SaveCopyTo(folder, &error))
    return Format(_("play-test copy failed: %s"), error.c_str());
  if (start != nullptr) {
    NewGameSettings settings = model.Rows().newGame;
    settings.x = start->x;
    settings.y = start->y;
    std::string path = folder + "/" + DataFilePath(DataFile::NewGame);
    if (!WriteFileAtomically(path, NewGameSettingsText(settings))) {
      return Format(_("play-test copy failed: %s"), path.c_str());
    }
  }
  std::string program = GameProgram();
  std::string worldOption = "--world";
  std::vector<char*> argv{program.data(), worldOption.data(), folder.data(), nullptr};
  pid_t pid = 0;
  int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (result != 0)
    return Format(_("could not start %s: %s"), program.c_str(), std::strerror(result));
  memory.running.push_back(pid);
  return "";
}

void ReapPlayTests(PlayTestMemory& memory) {
  for (size_t i = 0; i < memory.running.size();) {
    int status = 0;
    if (waitpid(memory.running[i], &status, WNOHANG) != 0) {
      memory.running.erase(memory.running.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void RemovePlayTestFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(PlayTestFolder(), ignored);
}
