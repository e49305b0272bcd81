// The window's input handed to ImGui a frame at a time: no key change is lost to a frame that
// holds two changes of one key, typed text keeps its place among the keys, and the mouse's
// clicks keep theirs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/ui/input_queue.h"

namespace {

// Events written as words: "+L" / "-L" a key down / up (L Left, R Right, A and B letters,
// S Shift), "*A" a held key's repeat, "'a" typed text, "M+" / "M-" the left mouse button
// down / up, "N+" the right one, "~" a move of the pointer, "F" the window losing the
// keyboard. A frame's events are one string, joined by spaces.
SDL_Scancode KeyOf(char name) {
  switch (name) {
    case 'L': return SDL_SCANCODE_LEFT;
    case 'R': return SDL_SCANCODE_RIGHT;
    case 'A': return SDL_SCANCODE_A;
    case 'B': return SDL_SCANCODE_B;
    default: return SDL_SCANCODE_LSHIFT;
  }
}

SDL_Event EventOf(const std::string& word) {
  SDL_Event event{};
  if (word[0] == '+' || word[0] == '-' || word[0] == '*') {
    event.type = word[0] == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.repeat = word[0] == '*' ? 1 : 0;
    event.key.keysym.scancode = KeyOf(word[1]);
  } else if (word[0] == '\'') {
    event.type = SDL_TEXTINPUT;
    word.copy(event.text.text, sizeof event.text.text - 1, 1);
  } else if (word[0] == 'M' || word[0] == 'N') {
    event.type = word[1] == '+' ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = word[0] == 'M' ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  } else if (word == "~") {
    event.type = SDL_MOUSEMOTION;
  } else {
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  }
  return event;
}

std::string WordOf(const SDL_Event& event) {
  static const char* const kKeys = "LRABS";
  auto key = [&](char sign) {
    for (const char* name = kKeys; *name != 0; ++name) {
      if (KeyOf(*name) == event.key.keysym.scancode) return std::string{sign, *name};
    }
    return std::string{sign, '?'};
  };
  switch (event.type) {
    case SDL_KEYDOWN: return key(event.key.repeat != 0 ? '*' : '+');
    case SDL_KEYUP: return key('-');
    case SDL_TEXTINPUT: return std::string("'") + event.text.text;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return std::string{event.button.button == SDL_BUTTON_LEFT ? 'M' : 'N',
                         event.type == SDL_MOUSEBUTTONDOWN ? '+' : '-'};
    case SDL_MOUSEMOTION: return "~";
    default: return "F";
  }
}

struct QueueCase {
  const char* what;
  const char* events;
  std::vector<std::string> frames;
};

TEST(InputQueue, EachFrameTakesWhatImGuiCanTellApart) {
  const QueueCase cases[] = {
      {"nothing waits: an empty frame", "", {}},
      {"a tap within one frame: down now, up next", "+L -L", {"+L", "-L"}},
      {"a held key's repeats change nothing", "+L *L *L -L", {"+L *L *L", "-L"}},
      {"down, up, down: three frames", "+L -L +L", {"+L", "-L", "+L"}},
      {"arrow taps: one change of the key a frame",
       "+L -L +L -L +R -R",
       {"+L", "-L", "+L", "-L +R", "-R"}},
      {"typing: each letter's text with its press",
       "+A 'a -A +B 'b -B",
       {"+A 'a", "-A +B 'b", "-B"}},
      {"keys pressed together type together", "+A 'a +B 'b -A -B", {"+A 'a +B 'b", "-A -B"}},
      {"text after an arrow's press waits: it would overtake it",
       "+A 'a +L +B 'b -L -A -B",
       {"+A 'a +L", "+B 'b -L -A", "-B"}},
      {"text without its key (an input method's) after an arrow's press waits too",
       "+L ~ 'x -L",
       {"+L ~", "'x -L"}},
      {"text before an arrow's press goes with it", "'x +L -L", {"'x +L", "-L"}},
      {"Shift held: its press typed nothing, the capital waits a frame",
       "+S +A 'A -A -S",
       {"+S", "+A 'A", "-A -S"}},
      {"a held letter's repeats type in the same frame", "+A 'a *A 'a -A", {"+A 'a *A 'a", "-A"}},
      {"a release of a key never seen pressed is no change", "-L +L -L", {"-L +L", "-L"}},
      {"a click after typing waits for the typing",
       "+A 'a -A ~ M+ M-",
       {"+A 'a", "-A ~", "M+", "M-"}},
      {"typing after a click waits for the click",
       "~ M+ M- +A 'a -A",
       {"~ M+", "M-", "+A 'a", "-A"}},
      {"the pointer's moves go along in their place", "~ ~ +L ~ -L ~", {"~ ~ +L ~", "-L ~"}},
      {"two buttons at once: one frame", "M+ N+ M- N-", {"M+ N+", "M- N-"}},
      {"a lost focus ends its frame; every key then counts as up",
       "+L F +L -L",
       {"+L F", "+L", "-L"}},
  };
  for (const QueueCase& c : cases) {
    InputQueue queue;
    std::istringstream words(c.events);
    for (std::string word; words >> word;) queue.Push(EventOf(word));
    std::vector<std::string> frames;
    for (int guard = 0; !queue.Empty() && guard < 100; ++guard) {
      std::string frame;
      for (const SDL_Event& event : queue.TakeFrame()) {
        frame += (frame.empty() ? "" : " ") + WordOf(event);
      }
      frames.push_back(frame);
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_TRUE(queue.TakeFrame().empty()) << c.what;
  }
}

// What ImGui was told carries over from frame to frame: a key pressed in one batch of events
// and released in the next is one change in each.
TEST(InputQueue, KeysStayAsImGuiWasToldBetweenBatches) {
  InputQueue queue;
  queue.Push(EventOf("+L"));
  ASSERT_EQ(queue.TakeFrame().size(), 1u);
  queue.Push(EventOf("*L"));
  queue.Push(EventOf("-L"));
  queue.Push(EventOf("+L"));
  std::vector<SDL_Event> frame = queue.TakeFrame();
  ASSERT_EQ(frame.size(), 2u);  // the repeat and the release; the new press waits
  EXPECT_EQ(WordOf(frame[1]), "-L");
  EXPECT_FALSE(queue.Empty());
}

}  // namespace
