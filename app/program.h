// The Program record: everything that lives as long as the program, owned by the scene loop.
#pragma once

#include <vector>

#include "data/game_state.h"
#include "field/field_context.h"
#include "field/field_loop.h"
#include "scenes/closing_scenes.h"
#include "scenes/key_config.h"
#include "scenes/title.h"
#include "ui/input.h"
#include "ui/message_window.h"
#include "ui/scene.h"

struct SpriteSet {
  std::vector<int> mapChips;                      // 32x32 cells of img/mapchip.png
  std::vector<std::vector<int>> characterFrames;  // per character, 12 frames of 24x32
  int background = -1;                            // img/back.jpg
};

struct Program {
  KeyBindings bindings;
  InputSnapshot input = InitialInputSnapshot();
  GameState game = MakeEmptyGameState();
  bool gameSetUp = false;       // a new-game set-up has succeeded in this run
  bool initTilesNoted = false;  // the settings file's skipped tiles were reported in this run
  World world;
  SpriteSet sprites;
  SceneId scene = Title;
  bool newGameFlag = false;

  MessageWindowState messageWindow;
  TitleMemory title;
  KeyConfigMemory keyConfig;
  ClosingMemory gameOver;
  ClosingMemory ending;
  FieldContext field;
  FieldScreens fieldScreens;
};

// Distributes the cells of a character sheet W cells across and H down to W/3 characters:
// cell k goes to character (k/3) mod (W/3), in increasing k.
std::vector<std::vector<int>> DistributeCharacterCells(const std::vector<int>& cells, int across);

// Opens the platform, loads the images and reads every data file. 0 or -1.
int StartUp(Program& program);
// When the world's file `path` (relative to the world folder) cannot be read, names it, or the
// folder that may not be looked into, with the system's reason on standard error. Called
// before each world file the game reads: the game's own boxes give no reason, and most name
// no file.
void SayIfUnreadable(const char* path);
// One pass of the scene loop: clear, read input, run the scene, present.
void RunFrame(Program& program);
// Lets velkarune-replay drive the very same loop: called around every frame; and lets the
// program entry act once the world is known to start.
struct FrameHooks {
  // Once start-up has succeeded (the window, the images, every data file), before config.txt
  // is read: the game's first write may go to a folder made here.
  void (*afterStartUp)(void* user) = nullptr;
  // Before the frame's input is read; false closes the window (no frame is run).
  bool (*beforeFrame)(void* user) = nullptr;
  // After the frame has been presented, with the program's state (for checks and traces).
  void (*afterFrame)(void* user, const Program& program) = nullptr;
  void* user = nullptr;
};

// The whole program: start-up, key bindings, the loop until the window closes. 0 or -1.
int RunGame(const FrameHooks* hooks = nullptr);
