// Presses that are never lost between two frames. The game reads its input once a frame; a key
// that went down and up again between two reads (a quick tap on a busy machine, a throttled
// browser tab, a synthetic press that sends down and up at once) would never be seen if only
// the state at the read counted. A latch remembers that it went down: the frame's read reports
// it down even if it is up again, and the next frame's read reports it up (unless it is held
// again), so a tap is exactly one press and a held key reads as held in every frame, which
// leaves the menus' key repeat as it is.
#pragma once

#include <bitset>
#include <cstddef>

template <size_t N>
struct PressLatch {
  std::bitset<N> held;    // down now, as the events have told
  std::bitset<N> tapped;  // went down since the frame's input was last taken
  std::bitset<N> frame;   // went down before this frame's input was taken, and counts for it
};

template <size_t N>
void LatchPress(PressLatch<N>& latch, size_t index) {
  if (index >= N) return;
  latch.held.set(index);
  latch.tapped.set(index);
}

template <size_t N>
void LatchRelease(PressLatch<N>& latch, size_t index) {
  if (index < N) latch.held.reset(index);
}

// The start of a frame's input: the presses latched so far count for this frame only.
template <size_t N>
void LatchTakeFrame(PressLatch<N>& latch) {
  latch.frame = latch.tapped;
  latch.tapped.reset();
}

// Presses latched so far are forgotten (they answered a message box, say); keys still held stay.
template <size_t N>
void LatchForgetPresses(PressLatch<N>& latch) {
  latch.tapped.reset();
  latch.frame.reset();
}

// Down for the current frame: held now, or pressed since the frame before.
template <size_t N>
bool LatchDown(const PressLatch<N>& latch, size_t index) {
  return index < N && (latch.held.test(index) || latch.frame.test(index));
}
