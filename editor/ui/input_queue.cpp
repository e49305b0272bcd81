#include "editor/ui/input_queue.h"

std::vector<SDL_Event> InputQueue::TakeFrame() {
  std::vector<SDL_Event> frame;
  std::bitset<SDL_NUM_SCANCODES> keysChanged;
  uint32_t buttonsChanged = 0;
  bool keyboard = false;    // a key changed or text came in this frame
  bool mouse = false;       // a mouse button changed in this frame
  bool loosePress = false;  // a key went down in this frame without typing anything
  bool ownText = false;     // the event before was a key press that typed, or its text
  while (!waiting_.empty()) {
    const SDL_Event& event = waiting_.front();
    bool lastOfFrame = false;
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = event.type == SDL_KEYDOWN;
        // SDL posts a typed key's text right after its press.
        bool typed = down && waiting_.size() > 1 && waiting_[1].type == SDL_TEXTINPUT;
        if (typed && loosePress) return frame;
        int code = event.key.keysym.scancode;
        bool change = code >= 0 && code < SDL_NUM_SCANCODES && keysDown_[code] != down;
        if (change) {
          if (keysChanged[code] || mouse) return frame;
          keysChanged[code] = true;
          keysDown_[code] = down;
          keyboard = true;
          if (down && !typed) loosePress = true;
        }
        ownText = typed;  // a held key's repeats type too
        break;
      }
      case SDL_TEXTINPUT:
        if (!ownText && (loosePress || mouse)) return frame;
        keyboard = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        uint32_t bit = event.button.button < 32 ? 1u << event.button.button : 0;
        if (bit != 0 && ((buttonsDown_ & bit) != 0) != down) {
          if ((buttonsChanged & bit) != 0 || keyboard) return frame;
          buttonsChanged |= bit;
          buttonsDown_ ^= bit;
          mouse = true;
        }
        ownText = false;
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          keysDown_.reset();
          lastOfFrame = true;
        }
        ownText = false;
        break;
      default: ownText = false; break;
    }
    frame.push_back(event);
    waiting_.pop_front();
    if (lastOfFrame) break;
  }
  return frame;
}
