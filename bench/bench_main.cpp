// The benchmarks' main: the offscreen platform is opened once for the whole run, and every
// benchmark works in a private copy of the bundled world.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_world.h"
#include "platform/host_offscreen.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  OffscreenReset();
  if (InitPlatform() != 0) {
    std::fprintf(stderr, "the offscreen platform could not be opened\n");
    return 1;
  }
  const std::string folder = EnterGameCopy();
  if (folder.empty()) {
    std::fprintf(stderr, "the bundled world could not be copied\n");
    ShutdownPlatform();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  LeaveGameCopy(folder);
  ShutdownPlatform();
  return 0;
}
