// The new-game settings file. The revealed grid always takes the map's shape first; a refused
// file shows one box and changes nothing else; an accepted one shows at most one box (for
// revealed tiles it skipped) and gives a state that keeps every rule of play, with the hero at full
// health, the cursor on the hero, round 1, no enemies and no flags.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/new_game.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"

namespace {

std::string path;
World world;

// A state left by an earlier play-through, so that what the set-up does not touch shows.
GameState Played() {
  GameState state = MakeEmptyGameState();
  state.hero.x = 4;
  state.hero.y = 3;
  state.hero.level = 2;
  state.hero.inventory = {1, 0, 2};
  state.hero.equipment = {1, 2, -1, 3, -1};
  state.enemies.push_back(MakeEnemy(5, 0, 0, world.enemies));
  state.flags = {1, 0, 1};
  state.round = 40;
  state.cursor = TilePos{2, 2};
  state.explored = {{1, 1}, {0}};  // another map's shape
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  path = FuzzTempPath("init.wgd");
  world = FuzzWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(path, data, size);
  OffscreenClearBoxes();
  const GameState before = Played();
  GameState state = before;
  int result = NewGameSetup(state, world, FuzzCharacterFrames(), path.c_str());
  FUZZ_CHECK(state.explored.size() == world.tileMap.size());
  for (const auto& row : state.explored) FUZZ_CHECK(row.size() == world.tileMap[0].size());
  if (result != 0) {
    FUZZ_CHECK(OffscreenBoxes().size() == 1);
    for (const auto& row : state.explored) {
      for (int32_t entry : row) FUZZ_CHECK(entry == 0);
    }
    FUZZ_CHECK(state.hero.x == before.hero.x && state.hero.level == before.hero.level &&
               state.hero.inventory == before.hero.inventory &&
               state.hero.equipment == before.hero.equipment && state.flags == before.flags &&
               state.round == before.round && state.cursor == before.cursor &&
               state.enemies.size() == before.enemies.size());
    return 0;
  }
  FUZZ_CHECK(OffscreenBoxes().size() <= 1);
  FuzzRequire(GameViolation(state, world));
  const Hero& hero = state.hero;
  FUZZ_CHECK(hero.hp == world.levels[hero.level].maxHp);
  FUZZ_CHECK(hero.frames == FuzzCharacterFrames()[0]);
  FUZZ_CHECK(hero.inventory.empty());
  for (int32_t slot : hero.equipment) FUZZ_CHECK(slot == -1);
  FUZZ_CHECK(state.cursor == (TilePos{hero.x, hero.y}));
  FUZZ_CHECK(state.round == 1 && state.enemies.empty() && state.flags.empty());
  return 0;
}
