// The scene a scene function asks to run next frame (its own to stay).
#pragma once

#include <cstdint>

enum SceneId : int32_t {
  Title = 0,
  Field = 1,
  Ending = 2,
  LoadGame = 3,
  GameOver = 4,
  KeyConfig = 5,
};
