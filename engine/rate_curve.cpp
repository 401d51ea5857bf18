/*
 * Maps rate wheel positions to rate percentages along a piecewise curve and back, and turns
 * percentages into bytes. RateSettingForPercent runs a percentage through the inverse and then the
 * forward curve, so the percentage it keeps is the one the exact position really gives.
 */
#include "engine/rate_curve.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr double kCurveExponent = 1.47;

}  // namespace

std::uint32_t RatePercentFromPosition(double x) {
  if (!(x >= 0.0)) return 0;  // negative, or not a number
  // Positions are truncated first: 42.9 gives 42 × 100 / 85 = 49.
  if (x < 85.0) return static_cast<std::uint32_t>(std::trunc(x)) * 100 / 85;
  if (x < 115.0) return kRateNormal;
  if (x < 200.0) return static_cast<std::uint32_t>((x - 115.0) * 100.0 * (1.0 / 85.0) + 100.0);
  const double p = std::pow(x - 200.0, kCurveExponent) + 200.0;
  return p >= kRateCut ? kRateCut : static_cast<std::uint32_t>(p);
}

double RatePositionFromPercent(double p) {
  if (!(p >= 0.0)) return 0.0;
  if (p < 100.0) return std::trunc(p) * 85.0 / 100.0;
  if (p == 100.0) return 85.0;
  if (p < 200.0) return (p - 100.0) * 85.0 * 0.01 + 115.0;
  return std::min(std::pow(p - 200.0, 1.0 / kCurveExponent) + 200.0, kRatePositionMax);
}

RateSetting RateSettingForPercent(double p) {
  const double x = RatePositionFromPercent(p);
  return {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(RatePercentFromPosition(x))};
}

std::uint8_t PercentToByte(std::uint32_t p) {
  if (p == 0) return 0;
  if (p >= 100) return 255;
  // 50 gives 50 × 255 / 100 = 127, plus 1 makes 128.
  return static_cast<std::uint8_t>(p * 255 / 100 + 1);
}

}  // namespace kelvo
