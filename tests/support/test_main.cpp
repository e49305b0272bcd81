// The main of every test executable: the offscreen platform is opened once per process.
#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host_offscreen.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  OffscreenReset();
  if (InitPlatform() != 0) {
    std::fprintf(stderr, "the offscreen platform could not be opened\n");
    return 1;
  }
  int result = RUN_ALL_TESTS();
  ShutdownPlatform();
  return result;
}
