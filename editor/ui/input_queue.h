// The window's input on its way to ImGui, one frame's worth at a time. ImGui (1.86) is told
// whether each key and mouse button is down at a frame's start, not what happened since: a key
// pressed and released within one frame, or pressed twice, would count once or not at all, so
// arrow taps and fast typing were lost. And within a frame it takes all the typed characters
// before any key press, so "a", Left, "b" typed together would come out as "ab" then Left.
//
// So the events wait here in the order they came, and each frame takes them from the front up
// to the first one that would
//  - change a key or mouse button already changed in this frame (down, then up);
//  - bring text, or a key press with its text, after a key press that typed nothing (an arrow,
//    Backspace): the text would overtake that key;
//  - mix the keyboard with the mouse's buttons (a click after typing lands after the typing;
//    a field clicked takes the keyboard before the letters typed into it);
// and a lost focus ends its frame (ImGui lets go of every key at the next frame's start). The
// rest wait for the next frame; the pointer's moves and the wheel go along in their place.
// Every frame takes at least one event while any wait, so nothing waits for ever.
#pragma once
#include <SDL_events.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

class InputQueue {
 public:
  void Push(const SDL_Event& event) { waiting_.push_back(event); }
  bool Empty() const { return waiting_.empty(); }
  // This frame's events, oldest first; none only when none wait.
  std::vector<SDL_Event> TakeFrame();

 private:
  std::deque<SDL_Event> waiting_;
  std::bitset<SDL_NUM_SCANCODES> keysDown_;  // as ImGui has been told
  uint32_t buttonsDown_ = 0;                 // bit per SDL mouse button, as ImGui has been told
};
