// What the output stage reads of one DMX address of the rig's map; the rig
// hands the stage its 2048 entries in this shape.
#pragma once

#include <cstdint>

namespace kelvo {

struct DmxMapEntry {
  std::uint32_t flags = 0xFF;              // a free entry: full proportion, nothing else
  const std::uint8_t* curve = nullptr;     // 256 levels; null = linear
};

namespace dmx_flag {
constexpr std::uint32_t Proportion = 0xFF;    // 255 = full
constexpr std::uint32_t CurveShift = 8;       // bits 8..13: curve slot (the rig's business)
constexpr std::uint32_t GrandMaster = 0x4000;
constexpr std::uint32_t Dimmer = 0x8000;
// Bit 16 is written by the rig on the last address of every parameter (the
// fine address of a 16-bit parameter, else its only one). The stage reads the
// same bit as "a level of 1 goes out as 0". Two names, one bit: the rig's
// files store it, so its value cannot move.
constexpr std::uint32_t LastAddress = 0x10000;
constexpr std::uint32_t LevelOneIsZero = LastAddress;
}  // namespace dmx_flag

}  // namespace kelvo
