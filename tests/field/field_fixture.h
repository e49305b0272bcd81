// Small field worlds built in code for the field's tests. Maps are drawn as strings, one
// character per tile: '.' plain (cost 1 for everyone), 'f' forest (hero 2, enemies 1),
// 'h' hill (hero 3, enemies 2), '~' water (closed to everyone), 'm' mountain (closed to the
// hero, enemies 1). Image handles are fake numbers, so drawn records can be told apart:
// map chip of terrain t = kChipBase + t, hero frame i = kHeroFrameBase + i, frame i of an
// enemy of kind k = kEnemyFrameBase + 100 k + i.
#pragma once

#include <string>
#include <vector>

#include "data/game_state.h"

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
