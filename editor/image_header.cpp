// PNG: the IHDR chunk's big-endian width and height; BMP: the info header's little-endian
// width and height (a negative height is a top-down bitmap).
#include "editor/image_header.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

bool ImageHeaderSize(const std::string& path, int& width, int& height) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // Twenty-six bytes cover both layouts: a PNG needs 24 (width at 16 and height at 20, after the
  // 8-byte signature and the first chunk's length and type), a BMP needs 26 (width at 18, height
  // at 22).
  unsigned char h[26] = {};
  size_t got = std::fread(h, 1, sizeof h, file);
  std::fclose(file);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got >= 24 && std::equal(kPng, kPng + 8, h)) {
    auto be = [&](int at) {
      return static_cast<int64_t>(h[at]) << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3];
    };
    // The PNG fields are unsigned 32-bit, so a value above INT32_MAX is refused rather than
    // wrapping to a negative int.
    if (be(16) > INT32_MAX || be(20) > INT32_MAX) return false;
    width = static_cast<int>(be(16));
    height = static_cast<int>(be(20));
    return true;
  }
  if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    auto le = [&](int at) {
      return static_cast<int32_t>(static_cast<uint32_t>(h[at]) | h[at + 1] << 8 | h[at + 2] << 16 |
                                  static_cast<uint32_t>(h[at + 3]) << 24);
    };
    int32_t w = le(18), hgt = le(22);
    // INT32_MIN has no positive int, so std::abs below could not take it.
    if (w < 0 || hgt == INT32_MIN) return false;
    width = w;
    height = std::abs(hgt);
    return true;
  }
  return false;
}
