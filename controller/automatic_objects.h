// The objects no show file holds: the automatic colour libraries (61..80)
// and the automatic groups (61..69 by pattern, 70..108 one per device type).
// Their tables live with the operations that build them; the pages and
// lamps read the names here.
#pragma once

#include <cstdint>

namespace automatic {
constexpr std::uint32_t kFirstColour = 61;
constexpr std::uint32_t kColourCount = 20;
constexpr std::uint32_t kFirstGroup = 61;
constexpr std::uint32_t kPatternGroups = 9;
constexpr std::uint32_t kFirstDeviceGroup = 70;
constexpr std::uint32_t kLastGroup = 108;

// Colour library kFirstColour + i: its name ("" for the empty ones) and
// the parameter Type it sets; "" and 9999 for i beyond the table.
const char* ColourName(std::uint32_t i);
std::uint32_t ColourType(std::uint32_t i);
// Group kFirstGroup + i for i below kPatternGroups; null beyond.
const char* GroupName(std::uint32_t i);
}  // namespace automatic
