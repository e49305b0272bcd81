// velk_startup: the game's own start-up on the offscreen host, then one frame with nothing
// held, rasterised and presented like every frame of the real window, then the window closes.
// scripts/bench times it from process start to exit: start-up to the first title frame.
//
//   velk_startup GAME_DIR
//
// Exit 0 only when start-up succeeded and exactly one frame of the title was presented.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/host_offscreen.h"

namespace {

struct FirstFrame {
  long begun = 0;      // frames the loop was allowed to run
  int presented = 0;   // frames presented
  bool title = false;  // the presented frame was the title, its first entry drawn
};

bool BeforeFrame(void* user) {
  FirstFrame& run = *static_cast<FirstFrame*>(user);
  if (run.begun == 1) return false;
  ++run.begun;
  OffscreenSetKeys({});
  OffscreenSetRasterise(true);
  return true;
}

void AfterFrame(void* user, const Program& program) {
  FirstFrame& run = *static_cast<FirstFrame*>(user);
  const std::vector<std::string> texts = OffscreenFrameTextsUtf8();
  run.title = program.scene == Title &&
              std::find(texts.begin(), texts.end(), "ゲームスタート") != texts.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velk_startup GAME_DIR\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "velk_startup: cannot enter %s\n", argv[1]);
    return 2;
  }
  FirstFrame run;
  OffscreenReset();
  OffscreenSetPresentHook([&run](int) { ++run.presented; });
  FrameHooks hooks;
  hooks.beforeFrame = BeforeFrame;
  hooks.afterFrame = AfterFrame;
  hooks.user = &run;
  const int status = RunGame(&hooks);
  if (status != 0 || run.presented != 1 || !run.title) {
    std::fprintf(stderr, "velk_startup: start-up status %d, %d frames presented, title %s\n",
                 status, run.presented, run.title ? "drawn" : "not drawn");
    return 1;
  }
  return 0;
}
