// The font the game draws its text with. The build names the file once (CMake's
// VELK_FONT_PATH); the game, the editor and the benchmarks open it from here.
#pragma once

inline constexpr const char* kFontPath = VELK_FONT_PATH;
