// The window host's keyboard and joypad reads, driven by synthetic SDL events as the window
// would deliver them: a press shorter than a frame is one press, never lost; a held key is
// held; keys the host takes or a message box answered with are not the game's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/window_internal.h"

namespace {

void Push(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// One frame of the scene loop's input: the events so far are pumped, then the frame begins and
// reads the keyboard `reads` times (the key configuration reads twice). Returns each read's
// verdict for the key code `key`.
std::string RunFrameReads(int key, int reads = 1) {
  PumpMessages();
  ClearBackBuffer();
  std::string seen;
  for (int i = 0; i < reads; ++i) {
    std::array<uint8_t, kKeyCount> keys{};
    ReadKeyboard(keys.data());
    seen += keys[static_cast<size_t>(key)] != 0 ? 'D' : 'u';
  }
  return seen;
}

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event keymap{};
    keymap.type = SDL_KEYMAPCHANGED;  // the host builds its scancode table on this event
    SDL_PushEvent(&keymap);
    gWindow.keyLatch = {};
    gWindow.suppressedKeys.fill(false);
    RunFrameReads(kKeyReturn);
  }
  void TearDown() override { SDL_Quit(); }
};

// Steps: "d" key down, "r" a repeat of the held key, "u" key up, "." a frame that reads once,
// ":" a frame that reads twice; the expected reads are the frames' verdicts in order
// (D down, u up).
struct Case {
  const char* name;
  const char* steps;
  const char* reads;
};

TEST_F(WindowInput, PressesBetweenFramesCountOnceAndHeldKeysStayHeld) {
  const Case cases[] = {
      {"a tap between two frames is one press", "du..", "Du"},
      {"a held key reads as held in every frame, then up", "d...u.", "DDDu"},
      {"held across frames with the window's key repeats", "d.r.r.u.", "DDDu"},
      {"down, up, down between frames: pressed, and still held after", "dud..u.", "DDu"},
      {"two taps between two frames are one press", "dudu..", "Du"},
      {"a second read in the same frame sees the same tap", "du:.", "DDu"},
      {"pressed during a frame, released before the next", ".d.u..", "uDuu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reads;
    for (const char* step = c.steps; *step != '\0'; ++step) {
      switch (*step) {
        case 'd': Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN); break;
        case 'r': Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, true); break;
        case 'u': Push(SDL_KEYUP, SDL_SCANCODE_RETURN); break;
        case '.': reads += RunFrameReads(kKeyReturn); break;
        case ':': reads += RunFrameReads(kKeyReturn, 2); break;
        default: FAIL() << "bad step " << *step;
      }
    }
    EXPECT_EQ(reads, c.reads);
  }
}

TEST_F(WindowInput, KeysTheHostTakesAreNotTheGames) {
  // F12 takes a screenshot (none here: no window) and is never the game's key, tapped or held.
  Push(SDL_KEYDOWN, SDL_SCANCODE_F12);
  Push(SDL_KEYUP, SDL_SCANCODE_F12);
  EXPECT_EQ(RunFrameReads(kKeyF12), "u");
  Push(SDL_KEYDOWN, SDL_SCANCODE_F12);
  EXPECT_EQ(RunFrameReads(kKeyF12), "u");
  Push(SDL_KEYUP, SDL_SCANCODE_F12);
  EXPECT_EQ(RunFrameReads(kKeyF12), "u");
}

TEST_F(WindowInput, TheKeyThatAnsweredABoxIsHiddenUntilReleased) {
  // Return went down in the box's loop and answered it: the game sees no press of it, and the
  // held key stays hidden until it is released; the next tap is the game's again.
  Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  PumpMessages();
  SuppressHeldInput();
  EXPECT_EQ(RunFrameReads(kKeyReturn), "u");
  EXPECT_EQ(RunFrameReads(kKeyReturn), "u");
  Push(SDL_KEYUP, SDL_SCANCODE_RETURN);
  Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Push(SDL_KEYUP, SDL_SCANCODE_RETURN);
  EXPECT_EQ(RunFrameReads(kKeyReturn), "D");
  // A tap that answered a box (down and up inside its loop) is forgotten too.
  Push(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
  Push(SDL_KEYUP, SDL_SCANCODE_DOWN);
  PumpMessages();
  SuppressHeldInput();
  EXPECT_EQ(RunFrameReads(kKeyDown), "u");
}

// The joypad as the window sees one: a virtual controller whose buttons are set and released
// between two frames' reads.
TEST(WindowPad, AButtonTappedBetweenFramesIsOnePress) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);  // to set its buttons
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  PumpMessages();  // the controller's arrival: the host opens it as joypad 1
  ASSERT_EQ(PadCount(), 1);
  auto frame = [] {
    PumpMessages();
    ClearBackBuffer();
    return ReadPad(1);
  };
  constexpr uint32_t kButtonA = 1u << 4;
  constexpr uint32_t kPadRight = 1u << 2;
  EXPECT_EQ(frame(), 0u);
  // Button A down and up again before the frame: pressed in that frame, up in the next.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickUpdate();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  SDL_JoystickUpdate();
  EXPECT_EQ(frame(), kButtonA);
  EXPECT_EQ(frame(), 0u);
  // The stick pushed right and let go between frames: one step right.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  SDL_JoystickUpdate();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickUpdate();
  EXPECT_EQ(frame(), kPadRight);
  EXPECT_EQ(frame(), 0u);
  // Held over frames: held in each.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickUpdate();
  EXPECT_EQ(frame(), kButtonA);
  EXPECT_EQ(frame(), kButtonA);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  SDL_JoystickUpdate();
  EXPECT_EQ(frame(), 0u);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  PumpMessages();
  SDL_Quit();
}

}  // namespace
