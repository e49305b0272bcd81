// The frame pacing rule on simulated displays: a fake clock, presents that block until the
// display's next refresh (vsync) or return at once, and a fixed amount of work per frame.
// The game's logic must advance 60 frames in every second of clock, whatever the display.
// The browser's page, which waits for refreshes instead of sleeping (PaceWaitsForRefresh),
// must keep the same pace.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pacing.h"

namespace {

constexpr int64_t kTicksPerSecond = 1'000'000;  // the fake clock counts microseconds

struct Display {
  const char* name;
  int32_t refreshHz;  // 0 = no vsync: a present returns at once
  int64_t workTicks;  // clock spent on each logic frame (the desktop: drawing included)
  bool fastForward;
  bool browser = false;    // the page's loop: refreshes are waited for, not presents
  int64_t drawTicks = 0;   // browser: clock spent drawing a frame that is shown
};

struct Session {
  std::vector<int32_t> logicFramesPerSecond;  // [second] logic frames started in it
  std::vector<int32_t> presentsPerSecond;     // [second] presents made in it
};

// Runs the loop as the window host does: draw a frame, maybe present (blocking until the next
// refresh under vsync), then sleep until the next frame is due. A stall of `stallTicks` (a
// modal box left open) happens once at `stallAt`.
Session Simulate(const Display& display, int32_t seconds, int64_t stallAt = -1,
                 int64_t stallTicks = 0) {
  Session session;
  session.logicFramesPerSecond.assign(static_cast<size_t>(seconds), 0);
  session.presentsPerSecond.assign(static_cast<size_t>(seconds), 0);
  FramePacer pacer;
  pacer.frequency = kTicksPerSecond;
  const int64_t end = seconds * kTicksPerSecond;
  int64_t now = 12345;  // any origin
  const int64_t start = now;
  while (now - start < end) {
    ++session.logicFramesPerSecond[static_cast<size_t>((now - start) / kTicksPerSecond)];
    now += display.workTicks;
    if (stallAt >= 0 && now - start >= stallAt) {
      now += stallTicks;
      stallAt = -1;
    }
    if (display.browser) {
      // Refreshes at whole multiples of the period; a drawn frame shows at the first after it.
      int64_t period = kTicksPerSecond / display.refreshHz;
      bool drawn = PaceFrameDone(pacer, now, display.fastForward);
      if (drawn) now += display.drawTicks;
      bool refreshed = false;
      while (PaceWaitsForRefresh(pacer, now, drawn, refreshed)) {
        now = (now / period + 1) * period;
        if (!refreshed) {
          int64_t second = (now - start) / kTicksPerSecond;
          if (second < seconds) ++session.presentsPerSecond[static_cast<size_t>(second)];
        }
        refreshed = true;
      }
      continue;
    }
    if (PaceFrameDone(pacer, now, display.fastForward)) {
      if (display.refreshHz > 0) {
        // Refreshes at whole multiples of the period from clock 0: wait for the next one.
        int64_t period = kTicksPerSecond / display.refreshHz;
        now = (now / period + 1) * period;
      }
      int64_t second = (now - start) / kTicksPerSecond;
      if (second < seconds) ++session.presentsPerSecond[static_cast<size_t>(second)];
    }
    int64_t next = PaceNextStart(pacer);
    if (next > now) now = next;
  }
  return session;
}

int64_t Sum(const std::vector<int32_t>& values, size_t from = 0) {
  int64_t total = 0;
  for (size_t i = from; i < values.size(); ++i) total += values[i];
  return total;
}

TEST(FramePacing, SixtyLogicFramesEverySecondOnAnyDisplay) {
  const Display displays[] = {
      {"144 Hz vsync", 144, 2000, false},
      {"120 Hz vsync", 120, 2000, false},
      {"60 Hz vsync", 60, 2000, false},
      {"75 Hz vsync", 75, 1000, false},
      {"50 Hz vsync", 50, 2000, false},
      {"no vsync", 0, 2000, false},
      {"144 Hz vsync, heavy frames", 144, 12000, false},
  };
  constexpr int32_t kSeconds = 600;  // ten minutes: any drift would show in the total
  for (const Display& display : displays) {
    SCOPED_TRACE(display.name);
    Session session = Simulate(display, kSeconds);
    for (size_t second = 0; second < session.logicFramesPerSecond.size(); ++second) {
      ASSERT_NEAR(session.logicFramesPerSecond[second], 60, 1) << "second " << second;
    }
    EXPECT_NEAR(Sum(session.logicFramesPerSecond), 60 * kSeconds, 1);
    // Never more presents than refreshes, and the picture keeps moving.
    int32_t maxPresents = display.refreshHz > 0 && display.refreshHz < 60 ? display.refreshHz : 60;
    for (size_t second = 1; second < session.presentsPerSecond.size(); ++second) {
      ASSERT_LE(session.presentsPerSecond[second], maxPresents + 1) << "second " << second;
      ASSERT_GE(session.presentsPerSecond[second], 15) << "second " << second;
    }
  }
}

TEST(FramePacing, FastForwardRunsFourLogicFramesPerShownFrame) {
  const Display displays[] = {
      {"144 Hz vsync", 144, 1000, true},
      {"60 Hz vsync", 60, 1000, true},
      {"no vsync", 0, 1000, true},
  };
  for (const Display& display : displays) {
    SCOPED_TRACE(display.name);
    Session session = Simulate(display, 60);
    for (size_t second = 0; second < session.logicFramesPerSecond.size(); ++second) {
      ASSERT_NEAR(session.logicFramesPerSecond[second], 240, 4) << "second " << second;
    }
    EXPECT_NEAR(Sum(session.presentsPerSecond, 1) * 4, Sum(session.logicFramesPerSecond, 1), 8);
  }
}

TEST(FramePacing, TheBrowsersPageKeepsTheSamePace) {
  const Display displays[] = {
      {"50 Hz", 50, 300, false, true, 1500},
      {"60 Hz", 60, 300, false, true, 1500},
      {"75 Hz", 75, 300, false, true, 1500},
      {"120 Hz", 120, 300, false, true, 1500},
      {"144 Hz", 144, 300, false, true, 1500},
      // A CPU slowed fourfold: drawing a frame takes longer than a frame.
      {"60 Hz, drawing takes 1.2 frames", 60, 1200, false, true, 20000},
      {"144 Hz, drawing takes 1.2 frames", 144, 1200, false, true, 20000},
  };
  constexpr int32_t kSeconds = 120;
  for (const Display& display : displays) {
    SCOPED_TRACE(display.name);
    Session session = Simulate(display, kSeconds);
    // The first second may lose a frame or two to a slow first draw; they are made up.
    EXPECT_NEAR(session.logicFramesPerSecond[0], 60, 3);
    for (size_t second = 1; second < session.logicFramesPerSecond.size(); ++second) {
      ASSERT_NEAR(session.logicFramesPerSecond[second], 60, 1) << "second " << second;
    }
    EXPECT_NEAR(Sum(session.logicFramesPerSecond), 60 * kSeconds, 1);
    int32_t maxPresents = display.refreshHz < 60 ? display.refreshHz : 60;
    for (size_t second = 1; second < session.presentsPerSecond.size(); ++second) {
      ASSERT_LE(session.presentsPerSecond[second], maxPresents + 1) << "second " << second;
      ASSERT_GE(session.presentsPerSecond[second], 15) << "second " << second;
    }
  }
  // Fast-forward in the page: four logic frames to each shown one.
  for (int32_t hz : {60, 144}) {
    SCOPED_TRACE(hz);
    Session session = Simulate({"fast-forward", hz, 300, true, true, 1500}, 30);
    for (size_t second = 0; second < session.logicFramesPerSecond.size(); ++second) {
      ASSERT_NEAR(session.logicFramesPerSecond[second], 240, 4) << "second " << second;
    }
  }
}

// A modal box held open for three seconds must not be followed by 180 frames in a rush: the
// schedule starts again from the moment the loop resumes.
TEST(FramePacing, AStallStartsANewScheduleInsteadOfHurrying) {
  Session session =
      Simulate({"144 Hz vsync", 144, 2000, false}, 20, 5 * kTicksPerSecond, 3 * kTicksPerSecond);
  for (size_t second = 0; second < session.logicFramesPerSecond.size(); ++second) {
    if (second >= 5 && second <= 8) {
      EXPECT_LE(session.logicFramesPerSecond[second], 61) << "second " << second;
    } else {
      EXPECT_NEAR(session.logicFramesPerSecond[second], 60, 1) << "second " << second;
    }
  }
}

}  // namespace
