/*
 * Play-testing writes the model's world to a scratch folder named after this editor process,
 * optionally moves the hero's start or adds a save of a chosen story step, then spawns the game
 * program on that folder with --world. The story-step save comes from StoryStepState, which
 * replays a new game's setup, enemy placement, the prologue and then fired events until the chosen
 * event is allowed. Each spawned process id goes into PlayTestMemory, and ReapPlayTests later
 * removes ended ones without blocking.
 */
#include "editor/playtest.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "data/atomic_file.h"
#include "data/new_game.h"
#include "data/numbers.h"
#include "data/save_file.h"
#include "data/world_rules.h"
#include "editor/editor_text.h"
#include "editor/model.h"
#include "editor/world_analysis.h"
#include "platform/format.h"

// posix_spawnp is handed this so the game gets the editor's environment unchanged.
extern char** environ;

std::string GameProgram() {
  std::error_code error;
  // Any error from reading /proc/self/exe skips the check beside the editor and falls back to the
  // PATH lookup.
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
  // The process id keeps two editors apart, and RemovePlayTestFolder finds the same folder at exit
  // because the id does not change.
  return base + "/velkarune-playtest-" + std::to_string(getpid());
}

std::string StoryStepState(const WorldModel& model, const StoryStep& step, const char* initPath,
                           GameState& state) {
  const WorldRows& rows = model.Rows();
  // The prologue and the defeat are shown by their place in the list, never on a tile.
  if (step.event < 2 || !NamesRow(step.event, rows.events.size())) {
    return _("choose an event of the story first (not the prologue or the defeat)");
  }
  if (!NamesRow(step.level, rows.levels.size())) {
    return Format(_("there is no level %d"), step.level + 1);
  }
  World world = ToWorld(rows);
  // A nonzero result is a failed setup; the message names kInitPath even though the file was read
  // from initPath.
  if (NewGameSetup(state, world, {}, initPath, false) != 0) {
    return Format(_("%s does not read: mend the new-game settings first"), kInitPath);
  }
  TilePos start{state.hero.x, state.hero.y};
  state.enemies = PlaceEnemies(world.spawns, world.enemies, start);
  // A true result is reported as the prologue ending the game, and no state is made.
  if (ApplyEventOutcome(world.events[0], state, world.enemies)) {
    return _("the prologue ends the game");
  }
  StoryRun run = PlayStory(world, HeroReach(world, start));
  const EventDef& target = world.events[static_cast<size_t>(step.event)];
  // The allowed check comes first, so a target already allowed after the prologue applies nothing.
  // Otherwise fired events are applied in order until it is allowed: if the third fired event sets
  // the needed flag, k runs 0, 1, 2 and stops.
  for (size_t k = 0; !EventAllowed(target, state.flags); ++k) {
    if (k == run.fired.size()) {
      return Format(_("event %d may fire at no step of the story"), step.event);
    }
    ApplyEventOutcome(world.events[static_cast<size_t>(run.fired[k])], state, world.enemies);
  }
  Hero& hero = state.hero;
  hero.level = step.level;
  hero.hp = world.levels[static_cast<size_t>(step.level)].maxHp;
  // Experience is only raised, never lowered below what the replayed events already gave.
  hero.experience = std::max(hero.experience, world.levels[static_cast<size_t>(step.level)].exp);
  // For an event tile off the map, the hero keeps the new game's start and no enemy is removed.
  if (OnMap(world.tileMap, target.x, target.y)) {
    hero.x = target.x;
    hero.y = target.y;
    // Enemies on the target tile are dropped so the hero does not stand on one.
    std::erase_if(state.enemies,
                  [&](const Enemy& e) { return e.x == target.x && e.y == target.y; });
  }
  state.cursor = TilePos{hero.x, hero.y};
  // A hero who has come this far has walked the way here: the map is shown whole rather
  // than as dark as at the start.
  for (std::vector<int32_t>& row : state.explored) std::fill(row.begin(), row.end(), 1);
  return "";
}

std::string WriteStoryStepSave(const WorldModel& model, const StoryStep& step,
                               const std::string& folder) {
  GameState state;
  std::string init = folder + "/" + kInitPath;
  std::string why = StoryStepState(model, step, init.c_str(), state);
  if (!why.empty()) return why;
  // The save goes under gamedata/ of the copy, beside the world's other files.
  std::string save = folder + "/gamedata/" + kSaveFileName;
  if (WriteSaveFile(state.round, state.hero, state.explored, state.enemies, state.flags,
                    save.c_str()) != 0) {
    return Format(_("play-test copy failed: %s"), save.c_str());
  }
  return "";
}

std::string StartPlayTest(const WorldModel& model, PlayTestMemory& memory, const TilePos* start,
                          const StoryStep* step) {
  std::string folder = PlayTestFolder();
  std::error_code ignored;
  // A fresh copy each time: nothing of an earlier play-test (its save file) carries over.
  std::filesystem::remove_all(folder, ignored);
  std::string error;
  if (!model.SaveCopyTo(folder, &error))
    return Format(_("play-test copy failed: %s"), error.c_str());
  if (start != nullptr) {
    // Only a copy of the settings is changed, so the model keeps its own start.
    NewGameSettings settings = model.Rows().newGame;
    settings.x = start->x;
    settings.y = start->y;
    std::string path = folder + "/" + DataFilePath(DataFile::NewGame);
    if (!WriteFileAtomically(path, NewGameSettingsText(settings))) {
      return Format(_("play-test copy failed: %s"), path.c_str());
    }
  }
  if (step != nullptr) {
    // This runs after the copy exists because WriteStoryStepSave reads its init file from the
    // folder.
    std::string why = WriteStoryStepSave(model, *step, folder);
    if (!why.empty()) return why;
  }
  std::string program = GameProgram();
  std::string worldOption = "--world";
  // argv points into these local strings, which outlive the spawn call; the list must end with
  // nullptr.
  std::vector<char*> argv{program.data(), worldOption.data(), folder.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, hence strerror(result).
  int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (result != 0)
    return Format(_("could not start %s: %s"), program.c_str(), std::strerror(result));
  memory.running.push_back(pid);
  return "";
}

void ReapPlayTests(PlayTestMemory& memory) {
  for (size_t i = 0; i < memory.running.size();) {
    int status = 0;
    // With WNOHANG a running child gives 0 and keeps its entry; an ended child (its id) or an
    // error (-1) removes it, and i stays put because erase moves the next entry into place.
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
