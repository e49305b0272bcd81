// The pace of the frame loop. See pacing.h.
#include "platform/pacing.h"

namespace {

constexpr int64_t kQuartersPerFrame = kFastForwardFactor;
constexpr int64_t kQuartersPerSecond = kLogicFramesPerSecond * kQuartersPerFrame;
constexpr int64_t kMaxLagFrames = 15;     // beyond this the schedule starts again from now
constexpr int32_t kMaxUnshownFrames = 4;  // a frame is shown at least this often
constexpr int64_t kEarlyRefreshDivisor = 4;  // a refresh this part of a frame early counts

int64_t ScheduledTicks(const FramePacer& pacer) {
  return pacer.quarters * pacer.frequency / kQuartersPerSecond;
}

}  // namespace

bool PaceFrameDone(FramePacer& pacer, int64_t now, bool fastForward) {
  if (pacer.origin < 0) {
    pacer.origin = now;
    pacer.quarters = 0;
  }
  pacer.quarters += fastForward ? 1 : kQuartersPerFrame;
  ++pacer.unshown;
  int64_t frameTicks = pacer.frequency / kLogicFramesPerSecond;
  int64_t lag = now - PaceNextStart(pacer);
  if (lag > kMaxLagFrames * frameTicks) {
    pacer.origin = now - ScheduledTicks(pacer);
    lag = 0;
  }
  bool present = fastForward ? pacer.unshown >= kFastForwardFactor : lag < frameTicks;
  if (pacer.unshown >= kMaxUnshownFrames) present = true;
  if (present) pacer.unshown = 0;
  return present;
}

int64_t PaceNextStart(const FramePacer& pacer) {
  if (pacer.origin < 0) return 0;
  return pacer.origin + ScheduledTicks(pacer);
}

bool PaceWaitsForRefresh(const FramePacer& pacer, int64_t now, bool drawn, bool refreshed) {
  if (!drawn) return false;
  if (!refreshed) return true;
  int64_t early = pacer.frequency / kLogicFramesPerSecond / kEarlyRefreshDivisor;
  return now + early < PaceNextStart(pacer);
}
