// Where the frame goes in the drawing buffer. See frame_fit.h.
#include "platform/frame_fit.h"

#include <algorithm>

FramePlacement PlaceFrame(int32_t roomWidth, int32_t roomHeight, int32_t frameWidth,
                          int32_t frameHeight) {
  FramePlacement placed;
  if (roomWidth <= 0 || roomHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return placed;
  // The largest fit keeps the frame's shape: the limiting side fills the room, the other is
  // rounded down. Worked out in 64 bits: (room * frame) of two int32 sizes.
  int64_t w = roomWidth, h = roomHeight, fw = frameWidth, fh = frameHeight;
  int64_t fitWidth = 0, fitHeight = 0;
  if (w * fh <= h * fw) {  // the width limits
    fitWidth = w;
    fitHeight = w * fh / fw;
  } else {
    fitHeight = h;
    fitWidth = h * fw / fh;
  }
  int64_t step = std::min(w / fw, h / fh);
  if (step >= 1 && step * fw * 100 >= fitWidth * kWholeStepMinFillPercent) {
    placed.width = static_cast<int32_t>(step * fw);
    placed.height = static_cast<int32_t>(step * fh);
    placed.wholeStep = static_cast<int32_t>(step);
  } else {
    placed.width = static_cast<int32_t>(std::max<int64_t>(fitWidth, 1));
    placed.height = static_cast<int32_t>(std::max<int64_t>(fitHeight, 1));
  }
  placed.x = (roomWidth - placed.width) / 2;
  placed.y = (roomHeight - placed.height) / 2;
  return placed;
}
