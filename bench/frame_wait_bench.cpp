// The desktop window's wait for the next frame (WaitForFrameStart, platform/frame_wait.cpp)
// on the frame loop's own schedule (platform/pacing.h): each frame is declared done at once,
// as an idle title nearly is, and the loop waits for the next frame's start. Reported as
// counters: how late each frame starts past its deadline (median, 99th percentile and worst,
// in microseconds) and how much of a core the waiting thread burns (percent).
//
// Wall time is the measure (the frames are 1/60 s apart whatever the machine), so the
// benchmark's own time per iteration is simply one frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/pacing.h"
#include "platform/window_internal.h"

namespace {

constexpr int kFrames = 600;  // 10 s of frames at 60 a second

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The value below which `share` of the sorted `values` lie.
double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  size_t index = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

void BM_FrameStartWait(benchmark::State& state) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  FramePacer pacer;
  pacer.frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
  std::vector<double> lateUs;
  lateUs.reserve(kFrames);
  double cpuStart = ThreadCpuSeconds();
  uint64_t wallStart = SDL_GetPerformanceCounter();
  for (auto _ : state) {
    PaceFrameDone(pacer, static_cast<int64_t>(SDL_GetPerformanceCounter()), false);
    uint64_t deadline = static_cast<uint64_t>(PaceNextStart(pacer));
    WaitForFrameStart(deadline, true);  // every frame drawn, as on the title
    uint64_t started = SDL_GetPerformanceCounter();
    lateUs.push_back(started >= deadline
                         ? static_cast<double>(started - deadline) * 1e6 / frequency
                         : -static_cast<double>(deadline - started) * 1e6 / frequency);
  }
  double wallSeconds = static_cast<double>(SDL_GetPerformanceCounter() - wallStart) / frequency;
  double cpuSeconds = ThreadCpuSeconds() - cpuStart;
  std::sort(lateUs.begin(), lateUs.end());
  state.counters["late_median_us"] = Percentile(lateUs, 0.5);
  state.counters["late_p99_us"] = Percentile(lateUs, 0.99);
  state.counters["late_max_us"] = lateUs.empty() ? 0 : lateUs.back();
  state.counters["early_frames"] = static_cast<double>(
      std::count_if(lateUs.begin(), lateUs.end(), [](double v) { return v < 0; }));
  state.counters["cpu_percent"] = wallSeconds > 0 ? 100 * cpuSeconds / wallSeconds : 0;
}
BENCHMARK(BM_FrameStartWait)->Iterations(kFrames)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
