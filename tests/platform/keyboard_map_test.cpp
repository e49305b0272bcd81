// The window host's keyboard: SDL scancodes to DirectInput key codes.
#include <gtest/gtest.h>

#include <set>

#include "platform/key_names.h"
#include "platform/keyboard_map.h"
#include "platform/platform.h"

namespace {

// Runs every SDL scancode through the map for one layout and gathers the codes it lands on; each
// code must lie in 0..kKeyCount-1, and 0 is left out because the spot checks show that an unmapped
// scancode gives 0.
std::set<int> CodesReachable(bool japaneseLayout) {
  std::set<int> codes;
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    int code = KeyCodeOfScancode(static_cast<SDL_Scancode>(i), japaneseLayout);
    EXPECT_GE(code, 0);
    EXPECT_LT(code, kKeyCount);
    if (code != 0) codes.insert(code);
  }
  return codes;
}

// Every code from 1 up that has a non-empty key name must come from some scancode on the US layout
// or the Japanese one. Otherwise a key the configuration screen can show could never be pressed.
TEST(KeyboardMap, EveryNamedKeyHasAPlaceOnSomeLayout) {
  std::set<int> us = CodesReachable(false);
  std::set<int> japanese = CodesReachable(true);
  for (int code = 1; code < kKeyCount; ++code) {
    if (KeyName(code).empty()) continue;
    EXPECT_TRUE(us.count(code) != 0 || japanese.count(code) != 0) << code;
  }
  // The keys only a Japanese layout types.
  for (int code : {144, 145, 146}) {
    EXPECT_EQ(us.count(code), 0u) << code;
    EXPECT_EQ(japanese.count(code), 1u) << code;
  }
}

TEST(KeyboardMap, SpotChecks) {
  struct Case {
    SDL_Scancode scancode;
    bool japanese;
    int code;
  };
  // The bracket row shows the layouts differ. On the US layout the left bracket scancode gives 26,
  // but on the Japanese layout it gives 145, and there 26 comes from the right bracket instead.
  // The unknown scancode and audio mute give 0.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, false, 1},       {SDL_SCANCODE_RETURN, false, 28},
      {SDL_SCANCODE_Z, false, 44},           {SDL_SCANCODE_LSHIFT, false, 42},
      {SDL_SCANCODE_SPACE, false, 57},       {SDL_SCANCODE_UP, false, 200},
      {SDL_SCANCODE_LEFT, false, 203},       {SDL_SCANCODE_RIGHT, false, 205},
      {SDL_SCANCODE_DOWN, false, 208},       {SDL_SCANCODE_KP_ENTER, false, 156},
      {SDL_SCANCODE_KP_DIVIDE, false, 181},  {SDL_SCANCODE_RALT, false, 184},
      {SDL_SCANCODE_PAUSE, false, 197},      {SDL_SCANCODE_INTERNATIONAL3, false, 125},
      {SDL_SCANCODE_LEFTBRACKET, false, 26}, {SDL_SCANCODE_LEFTBRACKET, true, 145},
      {SDL_SCANCODE_RIGHTBRACKET, true, 26}, {SDL_SCANCODE_EQUALS, true, 144},
      {SDL_SCANCODE_APOSTROPHE, true, 146},  {SDL_SCANCODE_Z, true, 44},
      {SDL_SCANCODE_UNKNOWN, false, 0},      {SDL_SCANCODE_AUDIOMUTE, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyCodeOfScancode(c.scancode, c.japanese), c.code)
        << SDL_GetScancodeName(c.scancode) << (c.japanese ? " (Japanese)" : "");
  }
}

}  // namespace
