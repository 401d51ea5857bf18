// The dimmer-curve table: ten slots, each a name and a 256-entry level table
// (none for "Linear" and the empty slots 7..9). Shared by the patch files and
// the output stage so both agree on what a curve number means.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr std::uint8_t kDimmerCurveSlots = 10;

struct DimmerCurve {
  char name[12];
  const std::uint8_t* levels;  // 256 entries; null = linear or empty slot
};

const DimmerCurve& DimmerCurveSlot(std::uint8_t slot);
// The level table of curve n, null when n names no table.
const std::uint8_t* DimmerCurveTable(std::uint32_t n);

}  // namespace kelvo
