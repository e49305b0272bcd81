// The desktop's wait for the next frame's start (the browser's is in web_host.cpp). On its own
// so that the wait's benchmark links it without the window host.
#include <time.h>

#include <cerrno>

#include "platform/window_internal.h"

namespace {

constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// `ticks` of a clock running at `frequency` a second, in nanoseconds, without overflow.
uint64_t TicksToNanoseconds(uint64_t ticks, uint64_t frequency) {
  return ticks / frequency * kNanosecondsPerSecond +
         ticks % frequency * kNanosecondsPerSecond / frequency;
}

}  // namespace

// Sleeps until the performance counter reaches `deadline` in one sleep to an absolute time of
// the monotonic clock: the thread burns nothing while it waits and wakes within the kernel's
// timer slack (some tens of microseconds) after the deadline. SDL's counter is not
// necessarily that clock (on Linux it reads the raw monotonic clock), so the time left is
// carried over as a span and the counter is read again on waking; the two clocks drift apart
// by at most a few parts in ten thousand, so a second sleep, if any, lasts microseconds.
void WaitForFrameStart(uint64_t deadline, bool) {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  for (uint64_t now = SDL_GetPerformanceCounter(); now < deadline;
       now = SDL_GetPerformanceCounter()) {
    uint64_t left = TicksToNanoseconds(deadline - now, frequency);
    timespec wake{};
    clock_gettime(CLOCK_MONOTONIC, &wake);
    uint64_t nanoseconds = static_cast<uint64_t>(wake.tv_nsec) + left % kNanosecondsPerSecond;
    wake.tv_sec +=
        static_cast<time_t>(left / kNanosecondsPerSecond + nanoseconds / kNanosecondsPerSecond);
    wake.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
  }
}
