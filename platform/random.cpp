// The game's random numbers: one Mersenne Twister for the whole program, seeded by the host.
#include "platform/random.h"

#include <random>

#include "platform/platform.h"

namespace {

std::mt19937 gRandom{1};

}  // namespace

void SeedRandom(uint32_t seed) { gRandom.seed(seed); }

// Uniform by rejection: raw 32-bit draws at or above the largest multiple of the range are
// thrown away, so every standard library gives the same numbers for the same seed.
int RandomUpTo(int max) {
  if (max <= 0) return 0;
  uint64_t range = static_cast<uint64_t>(max) + 1;
  uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % range;
  uint64_t value;
  do {
    value = gRandom();
  } while (value >= limit);
  return static_cast<int>(value % range);
}
