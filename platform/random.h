// The console's random numbers: the C library's range (0..32767), shared
// safely by every thread. The sequence is fixed for a seed.
#pragma once

#include <cstdint>

namespace kelvo {

int Rand();
void SeedRand(std::uint32_t seed);

}  // namespace kelvo
