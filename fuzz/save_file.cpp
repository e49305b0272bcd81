// The save file, read over a fresh new-game set-up of the fixed world. A failed load shows
// one box and leaves the GameState exactly as the set-up made it; a successful one gives a
// state that keeps every rule of play, keeps the set-up's hero frames, and survives a save
// and a second load unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/new_game.h"
#include "data/save_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"

namespace {

const std::string kInit = "1 1\n0 100 0\n2\n1 1\n2 1\n";

std::string savePath;
std::string resavePath;
World world;
GameState prepared;  // the state NewGameSetup gives, before every load

std::vector<int32_t> Trimmed(std::vector<int32_t> inventory) {
  while (!inventory.empty() && inventory.back() == 0) inventory.pop_back();
  return inventory;
}

bool SameEnemies(const std::vector<Enemy>& a, const std::vector<Enemy>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Enemy& p, const Enemy& q) {
    return p.x == q.x && p.y == q.y && p.kind == q.kind && p.frames == q.frames;
  });
}

// Every member a save restores, plus the ones it must leave alone.
bool SameGame(const GameState& a, const GameState& b) {
  const Hero& h = a.hero;
  const Hero& k = b.hero;
  return h.x == k.x && h.y == k.y && h.frames == k.frames && h.level == k.level &&
         h.money == k.money && h.experience == k.experience && h.hp == k.hp &&
         Trimmed(h.inventory) == Trimmed(k.inventory) && h.equipment == k.equipment &&
         a.explored == b.explored && SameEnemies(a.enemies, b.enemies) && a.flags == b.flags &&
         a.round == b.round && a.cursor == b.cursor;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  savePath = FuzzTempPath("savedata.wgd");
  resavePath = FuzzTempPath("resave.wgd");
  std::string initPath = FuzzTempPath("init.wgd");
  FuzzWriteFile(initPath, reinterpret_cast<const uint8_t*>(kInit.data()), kInit.size());
  world = FuzzWorld();
  prepared = MakeEmptyGameState();
  FUZZ_CHECK(NewGameSetup(prepared, world, FuzzCharacterFrames(), initPath.c_str()) == 0);
  FuzzRequire(GameViolation(prepared, world));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(savePath, data, size);
  OffscreenClearBoxes();
  GameState state = prepared;
  if (ReadSaveFile(state, world, savePath.c_str()) != 0) {
    FUZZ_CHECK(OffscreenBoxes().size() == 1);
    FUZZ_CHECK(SameGame(state, prepared));
    return 0;
  }
  FUZZ_CHECK(OffscreenBoxes().empty());
  FuzzRequire(GameViolation(state, world));
  FUZZ_CHECK(state.hero.frames == prepared.hero.frames);

  FUZZ_CHECK(WriteSaveFile(state.round, state.hero, state.explored, state.enemies, state.flags,
                           resavePath.c_str()) == 0);
  std::string written = FuzzReadFile(resavePath);
  GameState again = prepared;
  FUZZ_CHECK(ReadSaveFile(again, world, resavePath.c_str()) == 0);
  FUZZ_CHECK(SameGame(again, state));
  FUZZ_CHECK(WriteSaveFile(again.round, again.hero, again.explored, again.enemies, again.flags,
                           resavePath.c_str()) == 0);
  FUZZ_CHECK(FuzzReadFile(resavePath) == written);
  FUZZ_CHECK(OffscreenBoxes().empty());
  return 0;
}
