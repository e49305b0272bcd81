// One frame of the game's own drawing, made on the offscreen host and handed back as pixels,
// for an editor that shows game pictures (the message preview) inside its own window. Only an
// executable that links the offscreen host (velk_platform_offscreen) uses this.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The 640x480 picture that `draw` (the game's drawing calls) makes on a cleared back buffer,
// row by row from the top-left, one 0xAARRGGBB value a pixel with alpha 255. The offscreen
// platform must be open (InitPlatform). Begins and presents one offscreen frame.
std::vector<uint32_t> DrawGameFrame(const std::function<void()>& draw);
