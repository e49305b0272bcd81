// Seeding the generator behind RandomUpTo. Only the hosts call this: the window host once at
// start-up from the time, the offscreen host with the runner's --seed (1 unless told).
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
