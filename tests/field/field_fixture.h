// Small field worlds built in code for the field's tests. Maps are drawn as strings, one
// character per tile: '.' plain (cost 1 for everyone), 'f' forest (hero 2, enemies 1),
// 'h' hill (hero 3, enemies 2), '~' water (closed to everyone), 'm' mountain (closed to the
// hero, enemies 1), 's' swamp (hero 1, enemies 4). Image handles are fake numbers, so drawn
// records can be told apart: map chip of terrain t = kChipBase + t, hero frame i =
// kHeroFrameBase + i, frame i of an enemy of kind k = kEnemyFrameBase + 100 k + i.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "field/field_context.h"
#include "field/field_loop.h"
#include "ui/input.h"
#include "ui/message_window.h"

constexpr int kChipBase = 9000;
constexpr int kHeroFrameBase = 9100;
constexpr int kEnemyFrameBase = 9200;

// Hero level 0: Move 4, Sight 3. Item 0: a helmet with Sight +2; item 1: boots with Move +1;
// item 2: a herb. Enemy kind 0 stands, kind 1 chases (Move 3, Sight 5).
World FixtureWorld(const std::vector<std::string>& rows);
// An open plain of `width` x `height` tiles.
World PlainWorld(int width, int height);

// A GameState on `world`'s map: the hero on (x, y) with twelve frames and full hit points,
// nothing explored, no enemies, round 1, the cursor on the hero.
GameState FixtureState(const World& world, int x, int y);
Enemy FixtureEnemy(const World& world, int x, int y, int kind);

// Input for one frame with the default key bindings: `held` are down now, `before` were down
// in the previous frame (a key in `held` but not in `before` counts as pressed).
struct FixtureInput {
  KeyBindings bindings;
  InputSnapshot snapshot;
};
std::unique_ptr<FixtureInput> MakeInput(std::initializer_list<Action> held,
                                        std::initializer_list<Action> before = {});

// Everything the field keeps between frames, for driving FieldFrame frame by frame on the
// offscreen host the way the scene loop does (each frame begins with ClearBackBuffer).
struct FieldRig {
  World world;
  GameState state;
  FieldContext context;
  std::unique_ptr<FieldScreens> screens = std::make_unique<FieldScreens>();
  MessageWindowState window;
  KeyBindings bindings;
  InputSnapshot input;
};
// A rig on `world` with the hero on (x, y); resets the offscreen host.
std::unique_ptr<FieldRig> MakeRig(World world, int x, int y);
// One frame holding exactly `held` (pressed when not held in the frame before).
SceneId RunFrame(FieldRig& rig, std::initializer_list<Action> held = {}, bool newGameFlag = false);
