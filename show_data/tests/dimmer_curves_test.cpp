/*
 * Checks the name of each dimmer curve slot and sample entries of each curve's 256-entry lookup
 * table. Slots 7 to 9 have empty names.
 */
#include "show_data/dimmer_curves.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

TEST(DimmerCurves, SlotsAndLevels) {
  const char* names[] = {"Linear", "Inv", "NonDim", "Park", "PreHeat", "Pulse", "25%-100%", "", "", ""};
  for (std::uint8_t i = 0; i < kDimmerCurveSlots; ++i) EXPECT_STREQ(DimmerCurveSlot(i).name, names[i]);
  struct {
    std::uint8_t curve, in, out;
  } cases[] = {{1, 0, 255}, {1, 200, 55}, {2, 127, 0}, {2, 128, 255}, {3, 0, 255},
               {4, 26, 13},  {4, 27, 27},  {5, 25, 0},  {5, 26, 255},  {5, 230, 255},
               {5, 231, 0},  {6, 2, 0},    {6, 3, 66},  {6, 255, 255}};
  // Each case reads one entry of one table. For example, the Inv curve (1) maps 200 to 55, which
  // is 255 - 200.
  for (auto c : cases) EXPECT_EQ(DimmerCurveTable(c.curve)[c.in], c.out) << int(c.curve) << " " << int(c.in);
  const std::uint8_t* preheat = DimmerCurveTable(4);
  // The PreHeat table never drops below 13, even at input 0.
  EXPECT_EQ(*std::min_element(preheat, preheat + 256), 13);
  // Curve 0, curves 7 to 9 and numbers beyond them have no table and give nullptr.
  for (std::uint32_t n : {0u, 7u, 9u, 10u, 63u}) EXPECT_EQ(DimmerCurveTable(n), nullptr) << n;
}

}  // namespace
}  // namespace kelvo
