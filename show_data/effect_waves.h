// The wave shapes an effect can run: 20 entries indexed by a cell effect's
// Prim, 0..10 in use, the rest empty. A sample s of a wave with n samples
// stands for the height s / n.
#pragma once

#include <cstdint>

namespace kelvo {

struct EffectWave {
  char name[6];                 // at most 5 characters, zero-padded
  std::uint16_t sample_count;   // n
  std::uint8_t flags;           // bit 0: generic (choosable without "More...")
  std::uint8_t delta_default;   // Delta given to the cell when chosen; 127 = leave it
  std::uint8_t sample_width;    // bytes per sample: 1, 2 or 4
  std::uint8_t reserved;
  const void* samples;          // n samples of sample_width bytes; null when n is 0
};

namespace wave {
constexpr std::uint32_t kCount = 20;
constexpr std::uint8_t kNoWave = 0;
constexpr std::uint8_t kJump = 1;
constexpr std::uint8_t kFade = 2;
constexpr std::uint8_t kPulse = 3;
constexpr std::uint8_t kCos = 4;
constexpr std::uint8_t kTrpz = 5;
constexpr std::uint8_t kTri = 6;
constexpr std::uint8_t kHold = 7;
constexpr std::uint8_t kSpiralX = 8;
constexpr std::uint8_t kSpiralY = 9;
constexpr std::uint8_t kSaw = 10;
constexpr std::uint8_t kGeneric = 1;
constexpr std::uint8_t kKeepDelta = 127;
}  // namespace wave

// The table, built once on first use; kCount entries.
const EffectWave* EffectWaveTable();

// Sample i of a wave read with its width; 0 for an index past the samples
// or a width other than 1, 2 or 4.
std::uint32_t EffectWaveSample(const EffectWave& w, std::uint32_t i);

}  // namespace kelvo
