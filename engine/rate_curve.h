// The rate curve that turns rate positions (the RateAmp and EffRateAmp
// wheels, the console rate fader) into the percentages that scale every fade
// and effect, and the small value helpers the fades share.
#pragma once

#include <cstdint>

#include "engine/dmx_frame.h"
#include "show_data/dmx_address.h"

namespace kelvo {

constexpr std::uint32_t kRateHold = 0;      // nothing moves
constexpr std::uint32_t kRateNormal = 100;
constexpr std::uint32_t kRateCut = 1000;    // and above: fades are cuts
constexpr double kRatePositionMax = 300.0;

// Positions 0..85 rise to 100 %, 85..115 is a flat 100 %, 115..200 rises to
// 200 %, and above 200 the curve grows as a power, capped at 1000 %.
std::uint32_t RatePercentFromPosition(double x);
// The inverse: the position that gives a percentage, at most 300.
double RatePositionFromPercent(double p);

// What a playback keeps after its rate was set to a percentage: the wheel
// position (truncated) and the percentage the curve gives at the exact
// position.
struct RateSetting {
  std::uint16_t position;
  std::uint16_t percent;
};
RateSetting RateSettingForPercent(double p);

// 0 % gives 0, 100 % gives 255 (and above), otherwise p x 255 / 100 + 1.
std::uint8_t PercentToByte(std::uint32_t p);

// From a toward b by p / 65536 of the way; p = 65535 lands on b.
inline std::uint16_t Interpolate(std::uint16_t a, std::uint16_t b, std::uint32_t p) {
  if (p >= 65535) return b;
  if (a >= b) return static_cast<std::uint16_t>(a - ((std::uint32_t{a} - b) * p >> 16));
  return static_cast<std::uint16_t>(a + ((std::uint32_t{b} - a) * p >> 16));
}

// Writes a cell's value into the mix and the output alike: coarse and fine
// bytes for a cell with a fine address, else the low byte. Addresses outside
// the frame are not written.
inline void WriteCellValue(DmxMixFrame& frame, std::uint16_t coarse, std::uint16_t fine, std::uint16_t v) {
  if (coarse >= kDmxAddressCount) return;
  if (fine != kNoAddress) {
    frame.mix[coarse] = frame.output[coarse] = static_cast<std::uint8_t>(v >> 8);
    if (fine < kDmxAddressCount) frame.mix[fine] = frame.output[fine] = static_cast<std::uint8_t>(v & 0xFF);
  } else {
    frame.mix[coarse] = frame.output[coarse] = static_cast<std::uint8_t>(v & 0xFF);
  }
}

}  // namespace kelvo
