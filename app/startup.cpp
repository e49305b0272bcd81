// Start-up: the window, the three start-up images and every data file, in a fixed order.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "data/map_file.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/scan.h"
#include "data/table_files.h"
#include "data/tag_files.h"
#include "data/world_check.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

const std::string kImageFailed = Sjis("画像の読み込みに失敗しました");

constexpr int kChipSize = 32;         // pixels, map chips are square
constexpr int kCharacterWidth = 24;   // pixels
constexpr int kCharacterHeight = 32;  // pixels

// The running program's name for standard error: the game, or a program running its loop.
const char* ProgramName() {
#ifdef __GLIBC__
  return program_invocation_short_name;
#else
  return "velkarune";
#endif
}

// Loads `path` and cuts it into cells of the given size, as many as fit. The game cannot run
// without its images, so a missing or unreadable file is reported and fails start-up.
int LoadSheet(const char* path, int cellWidth, int cellHeight, std::vector<int>& cells,
              int& across) {
  SayIfUnreadable(path);
  int whole = LoadImage(path);
  int width = 0, height = 0;
  if (whole < 0 || ImageSize(whole, &width, &height) != 0) {
    ShowErrorBox(kImageFailed + "\n" + path);
    return -1;
  }
  across = width / cellWidth;
  int down = height / cellHeight;
  if (LoadImageGrid(path, across * down, across, down, cellWidth, cellHeight, cells) != 0) {
    ShowErrorBox(kImageFailed + "\n" + path);
    return -1;
  }
  return 0;
}

}  // namespace

void SayIfUnreadable(const char* path) {
  int error = FileReadError(path);
  if (error == 0) return;
  std::string culprit = path;
  // "gamedata/x.wgd" in a gamedata/ the player may not look into: the folder is the fault.
  size_t slash = culprit.find('/');
  if (error == EACCES && slash != std::string::npos &&
      ::access(culprit.substr(0, slash).c_str(), X_OK) != 0) {
    culprit.resize(slash + 1);
  }
  char here[4096];
  if (::getcwd(here, sizeof here) != nullptr) culprit = std::string(here) + "/" + culprit;
  std::fprintf(stderr, "%s: cannot read %s: %s\n", ProgramName(), culprit.c_str(),
               std::strerror(error));
}

std::vector<std::vector<int>> DistributeCharacterCells(const std::vector<int>& cells, int across) {
  int characters = across / 3;
  std::vector<std::vector<int>> frames(characters > 0 ? characters : 0);
  if (characters <= 0) return frames;
  for (size_t k = 0; k < cells.size(); ++k) {
    frames[(k / 3) % characters].push_back(cells[k]);
  }
  return frames;
}

int StartUp(Program& program) {
  SetWindowedMode(true);
  SetWindowCaption("Velkarune");
  SetWindowIcon(101);
  if (InitPlatform() != 0) return -1;
  SelectBackBuffer();

  SpriteSet& sprites = program.sprites;
  int chipsAcross = 0;
  if (LoadSheet("img/mapchip.png", kChipSize, kChipSize, sprites.mapChips, chipsAcross) != 0) {
    return -1;
  }
  // Map chips keep black as their transparent colour; everything loaded from here on uses
  // the character sheet's key.
  SetColorKey(0, 117, 117);
  std::vector<int> characterCells;
  int charactersAcross = 0;
  if (LoadSheet("img/chara.bmp", kCharacterWidth, kCharacterHeight, characterCells,
                charactersAcross) != 0) {
    return -1;
  }
  sprites.characterFrames = DistributeCharacterCells(characterCells, charactersAcross);
  SayIfUnreadable("img/back.jpg");
  sprites.background = LoadImage("img/back.jpg");
  if (sprites.background < 0) {
    ShowErrorBox(kImageFailed + "\nimg/back.jpg");
    return -1;
  }

  // A file the game cannot read is named on standard error just before the game's box, which
  // names none, tells of it.
  World& world = program.world;
  SayIfUnreadable(kTerrainPath);
  if (LoadTerrainTable(kTerrainPath, sprites.mapChips, world.terrain) != 0) {
    ShowErrorBox(kTerrainFailed);
    return -1;
  }
  SayIfUnreadable(kWorldMapPath);
  if (LoadTileMap(kWorldMapPath, world.terrain, world.tileMap) != 0) {
    ShowErrorBox(kWorldMapFailed);
    return -1;
  }
  SayIfUnreadable(kLevelsPath);
  if (LoadLevelTable(kLevelsPath, world.levels) != 0) {
    ShowErrorBox(kLevelsFailed);
    return -1;
  }
  SayIfUnreadable(kEventsPath);
  world.events = LoadEvents(kEventsPath);
  SayIfUnreadable(kItemsPath);
  world.items = LoadItemTable(kItemsPath);
  SayIfUnreadable(kShopsPath);
  world.shops = LoadShops(kShopsPath);
  SayIfUnreadable(kEnemiesPath);
  world.enemies = LoadEnemyTable(kEnemiesPath, sprites.characterFrames);
  SayIfUnreadable(kSpawnsPath);
  world.spawns = LoadEnemySpawns(kSpawnsPath);
  return CheckWorld(world, static_cast<int>(sprites.mapChips.size()),
                    static_cast<int>(sprites.characterFrames.size()));
}
