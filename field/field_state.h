// The step the field runs (FieldState). It sits beside SceneId, below the screens that hand a
// step back to the field (command menu, item and shop screens) and the field that runs it.
#pragma once

#include <cstdint>

// The values of the nine hero commands are the command menu's entries, 100 x (entry + 1);
// CommandState turns an entry into its step.
enum FieldState : int32_t {
  Menu = 0,
  SelectDestination = 100,
  HeroWalk = 150,
  Status = 200,
  Investigate = 300,
  Prologue = 310,
  DefeatEvent = 320,
  Shop = 400,
  NoShop = 410,
  Items = 500,
  Rest = 600,
  MapView = 700,
  Save = 800,
  ConfirmTitle = 900,
  EnemyPhase = 10000,
  EnemyWalk = 10500,
  Fighting = 11000,
};

constexpr int kHeroCommandCount = 9;  // entries of the command menu, 0..8

// The step of command menu entry `entry` (0 移動 .. 8 タイトル); Menu for any other entry.
constexpr FieldState CommandState(int entry) {
  constexpr FieldState kCommands[kHeroCommandCount] = {
      SelectDestination, Status, Investigate, Shop, Items, Rest, MapView, Save, ConfirmTitle};
  return entry >= 0 && entry < kHeroCommandCount ? kCommands[entry] : Menu;
}
