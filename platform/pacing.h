// The pace of the frame loop: the game's logic advances 60 frames a second of wall-clock time
// on any display. A display faster than 60 Hz gets fewer presents than refreshes (the loop
// sleeps until the next frame is due); a slower one, or a slow machine, gets fewer presents
// than logic frames (a frame that is a whole frame late is not presented). The schedule is
// absolute, counted from one origin, so rounding never accumulates into drift.
//
// Pure arithmetic on a clock given by the caller, so tests can feed it any display.
#pragma once

#include <cstdint>

constexpr int32_t kLogicFramesPerSecond = 60;
constexpr int32_t kFastForwardFactor = 4;  // logic frames per displayed frame while fast-forwarding

struct FramePacer {
  int64_t frequency = 0;  // clock ticks per second (> 0)
  int64_t origin = -1;    // clock reading at which the schedule starts; -1 = not started
  int64_t quarters = 0;   // game time scheduled since origin, in quarters of a logic frame
  int32_t unshown = 0;    // logic frames run since the last present
};

// Called once a logic frame has been drawn, at clock reading `now`. A fast-forwarded frame
// takes a quarter of a frame's time. Returns whether to present it: every 4th frame while
// fast-forwarding; otherwise every frame unless the loop is a whole frame behind (then the
// frame is run without waiting for the display, at most 3 in a row). A loop more than 15
// frames behind (a stall, a modal box) starts a new schedule from now instead of hurrying.
bool PaceFrameDone(FramePacer& pacer, int64_t now, bool fastForward);

// The clock reading before which the next logic frame must not start.
int64_t PaceNextStart(const FramePacer& pacer);

// The browser's page cannot sleep: it hands the browser its turn by waiting for an animation
// frame (a display refresh), and a drawn frame is shown only then. Called after
// PaceFrameDone, with whether that frame was drawn (presented) and whether a refresh has come
// since; true while the page must wait for another refresh before the next logic frame. A
// drawn frame waits for at least one, then for more until the next frame is due (a refresh up
// to a quarter of a frame early counts: refreshes jitter, and waiting for the one after
// would halve the rate of a 60 Hz display). A frame that was not drawn was late or
// fast-forwarded, and the next starts at once: the logic catches up without waiting for the
// display, never more than 3 frames in a row (PaceFrameDone draws every 4th).
bool PaceWaitsForRefresh(const FramePacer& pacer, int64_t now, bool drawn, bool refreshed);
