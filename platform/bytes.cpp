/*
 * Adds each byte, unsigned, into a 32-bit sum; an n of 0 gives 0.
 */
#include "platform/bytes.h"

namespace kelvo {

std::uint32_t ByteSum(const std::uint8_t* p, std::uint32_t n) {
  std::uint32_t sum = 0;
  for (std::uint32_t i = 0; i < n; ++i) sum += p[i];
  return sum;
}

}  // namespace kelvo
