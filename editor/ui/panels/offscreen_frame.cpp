// A game frame drawn on the offscreen host, read back pixel by pixel.
#include "editor/ui/panels/offscreen_frame.h"

#include "platform/host_offscreen.h"
#include "platform/platform.h"

std::vector<uint32_t> DrawGameFrame(const std::function<void()>& draw) {
  ClearBackBuffer();
  draw();
  PresentFrame();
  std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      pixels[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] =
          0xFF000000u | OffscreenPixel(x, y);
    }
  }
  return pixels;
}
