// DMX addresses of the output: 0..2047 over four universes of 512.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr std::uint16_t kNoAddress = 0xFFFF;  // a cell or parameter without an address

}  // namespace kelvo
