/*
 * Builds the dimmer-curve level tables at compile time and hands them out by slot number. Make
 * applies a function to each input level 0..255 to fill one table, and kCurves pairs each name
 * with its table, or with null. For a slot number past the table, DimmerCurveSlot falls back to
 * slot 0, while DimmerCurveTable gives null.
 */
#include "show_data/dimmer_curves.h"

#include <array>

namespace kelvo {

namespace {

using Levels = std::array<std::uint8_t, 256>;

template <class F>
constexpr Levels Make(F f) {
  Levels t{};
  for (int x = 0; x < 256; ++x) t[x] = static_cast<std::uint8_t>(f(x));
  return t;
}

constexpr Levels kInv = Make([](int x) { return 255 - x; });
constexpr Levels kNonDim = Make([](int x) { return x < 128 ? 0 : 255; });
constexpr Levels kPark = Make([](int) { return 255; });
constexpr Levels kPreHeat = Make([](int x) { return x < 27 ? 13 : x; });
constexpr Levels kPulse = Make([](int x) { return x >= 26 && x <= 230 ? 255 : 0; });
// Inputs below 3 go to 0 and the rest rise from about a quarter to full: x = 100 gives 64 + 300 /
// 4 = 139, and x = 255 gives 64 + 765 / 4 = 255.
constexpr Levels kQuarterUp = Make([](int x) { return x < 3 ? 0 : 64 + 3 * x / 4; });

const DimmerCurve kCurves[kDimmerCurveSlots] = {
    {"Linear", nullptr},          {"Inv", kInv.data()},        {"NonDim", kNonDim.data()},
    {"Park", kPark.data()},       {"PreHeat", kPreHeat.data()}, {"Pulse", kPulse.data()},
    {"25%-100%", kQuarterUp.data()}, {"", nullptr},            {"", nullptr},
    {"", nullptr},
};

}  // namespace

// An out-of-range slot reads slot 0 ("Linear") rather than past the array.
const DimmerCurve& DimmerCurveSlot(std::uint8_t slot) {
  return kCurves[slot < kDimmerCurveSlots ? slot : 0];
}

const std::uint8_t* DimmerCurveTable(std::uint32_t n) {
  return n < kDimmerCurveSlots ? kCurves[n].levels : nullptr;
}

}  // namespace kelvo
