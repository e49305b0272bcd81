// The scene loop: one pass per displayed frame, each pass running the current scene once.
#include <memory>

#include "app/program.h"
#include "data/new_game.h"
#include "data/save_file.h"
#include "platform/platform.h"

namespace {

// Runs the field for this frame; the first field frame after a new game starts the prologue.
SceneId RunField(Program& program) {
  SceneId next =
      FieldFrame(program.field, program.fieldScreens, program.messageWindow, program.input,
                 program.game, program.world, program.sprites.background, program.newGameFlag);
  program.newGameFlag = false;
  return next;
}

// Title -> new game or load: both start from a fresh set-up. A set-up that fails in a run in
// which none has succeeded yet would leave the field without a hero or a map to explore, so
// the title stays instead. Revealed tiles that the settings file lists wrongly are reported
// the first time only, like the problems of the files read at start-up.
SceneId LeaveTitle(Program& program, SceneId chosen) {
  SayIfUnreadable(kInitPath);
  if (NewGameSetup(program.game, program.world, program.sprites.characterFrames, kInitPath,
                   !program.initTilesNoted) == 0) {
    program.gameSetUp = true;
    program.initTilesNoted = true;
  } else if (!program.gameSetUp) {
    return Title;
  }
  if (chosen == Field) {
    program.game.enemies = PlaceEnemies(program.world.spawns, program.world.enemies,
                                        TilePos{program.game.hero.x, program.game.hero.y});
    program.newGameFlag = true;
  }
  return chosen;
}

SceneId RunScene(Program& program) {
  switch (program.scene) {
    case Title: {
      SceneId next = TitleScreen(program.title, program.input, program.sprites.background);
      if (next == Field || next == LoadGame) return LeaveTitle(program, next);
      return next;
    }
    case Field: return RunField(program);
    case LoadGame:
      if (ReadSaveFile(program.game, program.world) != 0) return Title;
      program.game.cursor = TilePos{program.game.hero.x, program.game.hero.y};
      return RunField(program);
    case Ending: return EndingScreen(program.ending, program.input, program.game.round);
    case GameOver: return GameOverScreen(program.gameOver, program.input);
    case KeyConfig: return KeyConfigScreen(program.keyConfig, program.input, program.bindings);
  }
  return program.scene;  // no scene: the frame stays empty
}

}  // namespace

void RunFrame(Program& program) {
  ClearBackBuffer();
  InputSnapshot& input = program.input;
  input.pad = ReadPad(input.padId);
  ReadKeyboard(input.keys.data());
  program.scene = RunScene(program);
  input.prevPad = input.pad;
  input.prevKeys = input.keys;
  PresentFrame();
}

int RunGame(const FrameHooks* hooks) {
  // The program's memory is large (every screen's state and the tables): keep it off the stack.
  auto program = std::make_unique<Program>();
  if (StartUp(*program) != 0) {
    ShutdownPlatform();
    return -1;
  }
  if (hooks && hooks->afterStartUp) hooks->afterStartUp(hooks->user);
  SetDefaultKeyBindings(program->input, program->bindings);
  LoadKeyBindings(program->bindings);
  while (PumpMessages() != -1) {
    if (hooks && hooks->beforeFrame && !hooks->beforeFrame(hooks->user)) break;
    RunFrame(*program);
    if (hooks && hooks->afterFrame) hooks->afterFrame(hooks->user, *program);
  }
  ShutdownPlatform();
  return 0;
}
