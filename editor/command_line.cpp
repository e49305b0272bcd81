// The editor's command-line modes: --check, --new and --edit (edit_script.h).
#include "editor/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/atomic_file.h"
#include "data/map_file.h"
#include "data/new_game.h"
#include "data/paths.h"
#include "data/scan.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "editor/edit_script.h"
#include "editor/editor_text.h"
#include "editor/model.h"
#include "editor/terrain_names.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/usage.h"

namespace fs = std::filesystem;

namespace {

// In the chosen language, so made when asked for.
ProgramUsage Usage() {
  return {"velkarune-editor",
          _("Usage: velkarune-editor [DIR]          open the world in DIR (or none) in the editor\n"
            "       velkarune-editor --check DIR    print every problem of a world; exit 1 if any\n"
            "       velkarune-editor --new DIR      write a small starter world into DIR\n"
            "       velkarune-editor --edit DIR SCRIPT\n"
            "                                       apply the commands of SCRIPT (- for standard\n"
            "                                       input) to the world in DIR and save it\n"
            "       velkarune-editor --help | --version\n"),
          _("The window needs a display (DISPLAY or WAYLAND_DISPLAY); the other modes do not.\n"
            "A world is a folder holding gamedata/ and img/. --check prints each problem as\n"
            "file:line: message and exits 0 with none or only warnings, 1 with some, 2 for bad\n"
            "arguments or a folder without a world. --new writes the data files, the default key\n"
            "bindings (config.txt) and the bundled world's images, never over a world.\n"
            "--edit reads SCRIPT (UTF-8), one command a line ('#' starts a comment line):\n"
            "  tile X Y T | rect X0 Y0 X1 Y1 T        paint terrain row T\n"
            "  item|enemy|spawn|level|terrain N ROW   set row N (N = row count appends) to ROW,\n"
            "                                         written as one line of that table's file\n"
            "  set TABLE N COLUMN VALUE...            change named columns of row N of one of\n"
            "                                         those tables, e.g. set item 5 attack 15\n"
            "  event N | shop N                       then one <event>/<shop> record as in\n"
            "                                         event.wtl/shop.wtl, up to its closing tag\n"
            "  delete TABLE N                         delete row N of one of the tables above\n"
            "  start X Y LEVEL MONEY EXP COUNT [X Y]...  the numbers of init.wgd on one line\n"
            "The first line that does not read or is refused stops it (SCRIPT:LINE: reason,\n"
            "exit 1); then the world is checked as --check does, and saved unless a problem\n"
            "is more than a warning (exit 1). Nothing is written unless all of it is.\n")};
}

int BadArguments(const std::string& why) { return UsageError(Usage(), why); }

// "DIR/file", without doubling a trailing slash.
std::string Join(const std::string& dir, const std::string& file) {
  if (dir.empty()) return file;
  return dir.back() == '/' ? dir + file : dir + "/" + file;
}

int Check(const std::string& dir) {
  WorldModel model;
  std::string error;
  if (!model.Open(dir, &error)) {
    std::fprintf(stderr, "velkarune-editor: %s\n", error.c_str());
    return 2;
  }
  std::vector<Problem> problems = model.FindProblems();
  bool faults = false;
  for (Problem p : problems) {
    p.file = Join(dir, p.file);
    std::printf("%s\n", ProblemLine(p).c_str());
    faults = faults || !p.warning;
  }
  return faults ? 1 : 0;
}

// The folder of the installed (or source-tree) bundled world whose images and terrain costs
// a starter world takes: beside the running program's share folder, then the install prefix
// it was built for, then the game/ folder of the nearest folder above the program (a build
// folder inside the source tree). No path of the build machine is compiled in.
std::string BundledWorld() {
  std::vector<fs::path> candidates;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path().parent_path() / "share" / "velkarune");
  candidates.push_back(VELK_EDITOR_SHARE_DIR);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); dir.has_relative_path(); dir = dir.parent_path()) {
      candidates.push_back(dir / "game");
    }
  }
  for (const fs::path& dir : candidates) {
    if (fs::exists(dir / "img" / "mapchip.png", ec) && fs::exists(dir / kTerrainPath, ec)) {
      return dir.string();
    }
  }
  return "";
}

// The starter world: a 24 x 18 meadow ringed by closed ground, one herb, one slime that
// chases, the prologue (sets flag 0), the defeat event and an ending at a marked tile east of
// the start that needs flag 0. Terrain and levels are the bundled world's, so the chips mean
// what their costs say.
constexpr int32_t kStarterWidth = 24, kStarterHeight = 18;  // tiles
constexpr int32_t kGround = 1;  // bundled terrain row: open ground, cost 1/1
constexpr int32_t kBorder = 6;  // bundled terrain row: closed to all (99/99)
constexpr int32_t kMark = 7;    // bundled terrain row: a marked tile, cost 1/1

WorldRows StarterRows(const std::vector<TerrainDef>& terrain, const LevelTable& levels) {
  WorldRows r;
  r.terrain = terrain;
  r.levels = levels;
  r.map.assign(kStarterHeight, std::vector<int32_t>(kStarterWidth, kGround));
  for (int32_t y = 0; y < kStarterHeight; ++y) {
    for (int32_t x = 0; x < kStarterWidth; ++x) {
      if (x == 0 || y == 0 || x == kStarterWidth - 1 || y == kStarterHeight - 1) {
        r.map[y][x] = kBorder;
      }
    }
  }
  r.map[9][18] = kMark;
  ItemDef herb;
  herb.name = Sjis("薬草");
  herb.kind = Consumable;
  herb.price = 10;
  herb.bonus = {30, 0, 0, 0, 0};
  r.items.push_back(herb);
  EnemyDef slime;
  slime.name = Sjis("スライム");
  slime.hp = 12;
  slime.move = 4;
  slime.behaviour = Chase;
  slime.attack = 9;
  slime.block = 2;
  slime.speed = 3;
  slime.sight = 4;
  slime.level = 1;
  slime.character = 1;
  slime.escapable = true;
  r.enemies.push_back(slime);
  r.spawns.push_back(EnemySpawn{12, 4, 0});
  EventDef prologue;
  prologue.message = Sjis("新しい世界へようこそ。<br>東の印のマスを調べると、物語が終わります。");
  prologue.onFlag = 0;
  EventObject gift;
  gift.type = GiveItem;
  gift.item = 0;
  prologue.objects.push_back(gift);
  EventDef defeat;
  defeat.message = Sjis("力尽きてしまった……");
  EventDef ending;
  ending.flags = {0};
  ending.x = 18;
  ending.y = 9;
  ending.message = Sjis("ここが旅の終わり。おつかれさまでした。");
  EventObject end;
  end.type = EndGame;
  ending.objects.push_back(end);
  // The writer keeps a message's bytes; "<br>" above is only this source's way to say "\n".
  for (EventDef* e : {&prologue, &defeat, &ending}) {
    std::string m;
    for (size_t i = 0; i < e->message.size(); ++i) {
      if (e->message.compare(i, 4, "<br>") == 0) {
        m += '\n';
        i += 3;
      } else {
        m += e->message[i];
      }
    }
    e->message = m;
  }
  r.events = {prologue, defeat, ending};
  r.newGame.x = 5;
  r.newGame.y = 9;
  r.newGame.level = 0;
  r.newGame.money = 100;
  r.newGame.revealed = {TilePos{5, 9}};
  return r;
}

// The key bindings the package installs beside the bundled world (packaging/config.txt, built
// in): a new world starts on its title instead of the box about a missing config.txt.
constexpr char kDefaultConfig[] = {
#include "editor/default_config.inc"
};

int NewWorld(const std::string& dir) {
  std::error_code ec;
  fs::path data = fs::path(dir) / "gamedata";
  if (fs::exists(data, ec) && !fs::is_empty(data, ec)) {
    return BadArguments(
        Format(_("%s already holds a world (gamedata/ is not empty)"), dir.c_str()));
  }
  std::string error = WriteStarterWorld(dir);
  if (!error.empty()) {
    std::fprintf(stderr, "velkarune-editor: %s\n", error.c_str());
    return 1;
  }
  std::printf(_("velkarune-editor: wrote a starter world to %s\n"), dir.c_str());
  return 0;
}

}  // namespace

std::string WriteStarterWorld(const std::string& dir) {
  std::error_code ec;
  fs::path data = fs::path(dir) / "gamedata";
  if (fs::exists(data, ec) && !fs::is_empty(data, ec)) {
    return Format(_("%s already holds a world (gamedata/ is not empty)"), dir.c_str());
  }
  std::string bundled = BundledWorld();
  if (bundled.empty()) return _("the bundled world (its img/ and terrain) is not found");
  std::string terrainText, levelText;
  if (!ReadTextFile((bundled + "/" + kTerrainPath).c_str(), terrainText) ||
      !ReadTextFile((bundled + "/" + kLevelsPath).c_str(), levelText)) {
    return Format(_("cannot read the bundled world in %s"), bundled.c_str());
  }
  WorldRows r = StarterRows(ParseTerrainTable(terrainText, {}), ParseLevelTable(levelText));
  fs::create_directories(data, ec);
  const std::pair<const char*, std::string> files[] = {
      {kTerrainPath, TerrainTableText(r.terrain)}, {kWorldMapPath, MapGridText(r.map)},
      {kLevelsPath, LevelTableText(r.levels)},     {kEventsPath, EventsText(r.events)},
      {kItemsPath, ItemTableText(r.items)},        {kShopsPath, ShopsText(r.shops)},
      {kEnemiesPath, EnemyTableText(r.enemies)},   {kSpawnsPath, EnemySpawnsText(r.spawns)},
      {kInitPath, NewGameSettingsText(r.newGame)}};
  if (ec) return Format(_("cannot make %s: %s"), data.string().c_str(), ec.message().c_str());
  std::vector<FileWrite> writes;
  for (const auto& [path, text] : files) writes.push_back(FileWrite{Join(dir, path), text});
  // Bindings already in the folder are the player's own: kept.
  std::string config = Join(dir, "config.txt");
  if (!fs::exists(config, ec)) {
    writes.push_back(FileWrite{config, std::string(kDefaultConfig, sizeof kDefaultConfig)});
  }
  FileWriteFailure failure;
  if (!WriteFilesAtomically(writes, &failure)) {
    return Format(_("cannot write %s: %s"), failure.path.c_str(), std::strerror(failure.error));
  }
  // The starter world's terrain is the bundled world's, and so are its rows' names.
  std::error_code namesError;
  fs::copy_file(fs::path(bundled) / kTerrainNamesPath, fs::path(dir) / kTerrainNamesPath,
                fs::copy_options::skip_existing, namesError);
  fs::copy(fs::path(bundled) / "img", fs::path(dir) / "img",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    return Format(_("cannot copy the images into %s/img: %s"), dir.c_str(), ec.message().c_str());
  }
  return "";
}

int EditorCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (AnswerInfoOption(Usage(), arg)) return 0;
  }
  if (args.empty()) return -1;
  const std::string& mode = args[0];
  if (mode == "--edit") {
    if (args.size() != 3 || args[1].empty() || args[2].empty())
      return BadArguments(_("--edit takes a folder and a script"));
    return EditWorld(args[1], args[2]);
  }
  if (mode == "--check" || mode == "--new") {
    if (args.size() != 2 || args[1].empty())
      return BadArguments(Format(_("%s takes one folder"), mode.c_str()));
    return mode == "--check" ? Check(args[1]) : NewWorld(args[1]);
  }
  if (!mode.empty() && mode[0] == '-')
    return BadArguments(Format(_("unknown option '%s'"), mode.c_str()));
  if (mode.empty()) return BadArguments(_("the folder's name is empty"));
  if (args.size() > 1) return BadArguments(Format(_("unexpected argument '%s'"), args[1].c_str()));
  return -1;
}
