/*
 * Checks the rate curve against tables of expected values, in both directions: position to percent
 * and percent back to position. It also checks the truncating RateSetting, the percent-to-byte
 * scale, 16-bit Interpolate and WriteCellValue writing into both halves of a DmxMixFrame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/rate_curve.h"

namespace kelvo {
namespace {

// Positions below 0 give 0 % and positions past 300 give 1000 %. The curve is flat at 100 % from
// 85 through 115.
TEST(RateCurve, PercentFromPosition) {
  const struct {
    double x;
    std::uint32_t percent;
  } cases[] = {
      {-1, 0},     {0, 0},      {42.9, 49},  {84.9, 98},   {85, 100},  {100, 100},
      {114.9, 100}, {115, 100}, {157.5, 150}, {170, 164},  {200, 200}, {250, 514},
      {300, 1000},  {1e6, 1000},
  };
  for (const auto& c : cases) EXPECT_EQ(RatePercentFromPosition(c.x), c.percent) << c.x;
}

// The inverse curve gives the same 42.5 for 50.9 % as for 50 %, and it clamps very large percents
// to position 300.
TEST(RateCurve, PositionFromPercent) {
  const struct {
    double p;
    double x;
  } cases[] = {
      {0, 0}, {50, 42.5}, {50.9, 42.5}, {100, 85}, {150, 157.5}, {200, 200}, {250, 214.314029494},
      {5000, 300},
  };
  for (const auto& c : cases) EXPECT_NEAR(RatePositionFromPercent(c.p), c.x, 1e-6) << c.p;
  // The two curves agree above 100 %.
  for (std::uint32_t p : {150u, 250u, 800u})
    EXPECT_EQ(RatePercentFromPosition(RatePositionFromPercent(p) + 1e-9), p) << p;
}

// 150 % maps to position 157.5. The setting stores 157, truncated, while still reporting 150 %.
TEST(RateCurve, SettingAPercentKeepsTheTruncatedPosition) {
  const RateSetting s = RateSettingForPercent(150);
  EXPECT_EQ(s.position, 157);
  EXPECT_EQ(s.percent, 150);
}

// Everything from 100 % up maps to 255, and 50 % maps to 128.
TEST(RateCurve, PercentToByte) {
  const std::uint32_t in[] = {0, 1, 50, 99, 100, 150};
  const std::uint8_t out[] = {0, 3, 128, 253, 255, 255};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PercentToByte(in[i]), out[i]) << in[i];
}

// p is a fraction out of 65535. For example, 0→65535 at p=65534 gives 65533, equal ends stay put,
// and p=1 still returns a.
TEST(FadeValues, Interpolate) {
  const struct {
    std::uint16_t a, b;
    std::uint32_t p;
    std::uint16_t v;
  } cases[] = {
      {0, 65535, 65535, 65535}, {0, 65535, 65534, 65533}, {0, 65535, 32768, 32767},
      {1000, 0, 32768, 500},    {0, 1000, 32768, 500},   {1000, 0, 65535, 0},
      {300, 300, 40000, 300},   {100, 200, 1, 100},      {200, 100, 1, 200},
  };
  for (const auto& c : cases) EXPECT_EQ(Interpolate(c.a, c.b, c.p), c.v) << c.a << "->" << c.b << " @" << c.p;
}

// Both halves are pre-filled with 0xEE so any byte the call leaves alone stays visible. With two
// addresses, the high byte lands at the first and the low byte at the second.
TEST(FadeValues, WriteCellValueFillsBothHalves) {
  DmxMixFrame frame;
  std::ranges::fill(frame.mix.Levels(), 0xEE);
  std::ranges::fill(frame.output.Levels(), 0xEE);
  WriteCellValue(frame, 10, 11, 0x1234);
  EXPECT_EQ(frame.mix[10], 0x12);
  EXPECT_EQ(frame.mix[11], 0x34);
  EXPECT_EQ(frame.output[10], 0x12);
  EXPECT_EQ(frame.output[11], 0x34);
  // With only one address, only the low byte 0x34 is written.
  WriteCellValue(frame, 2047, kNoAddress, 0x1234);
  EXPECT_EQ(frame.mix[2047], 0x34);
  EXPECT_EQ(frame.output[2047], 0x34);

  // Nothing for a cell without an address or outside the frame.
  const DmxMixFrame before = frame;
  // A missing first address, or index 2048 (one past the 2047 written above), leaves both halves
  // unchanged.
  WriteCellValue(frame, kNoAddress, 5, 0x1234);
  WriteCellValue(frame, 2048, kNoAddress, 0x1234);
  EXPECT_EQ(frame.mix, before.mix);
  EXPECT_EQ(frame.output, before.output);
}

}  // namespace
}  // namespace kelvo
