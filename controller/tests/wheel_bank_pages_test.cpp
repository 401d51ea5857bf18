/*
 * These tests cover how `CWheelBankPages` places device parameters, by their codes, on the three
 * wheel slots of each bank's pages, and on the trackball slots 3 (Y axis) and 4 (X axis).
 * `MakeDevice` builds a device type from (code, bank) pairs, and `WheelSlots` flattens one bank's
 * wheel slots page by page. The cases cover placement by bank, axis assignment, skipping types and
 * codes already placed, the 24-parameter cap per bank, the defaults, and paging over the filled
 * pages.
 */
#include "controller/wheel_bank_pages.h"

#include <gtest/gtest.h>

#include <vector>

#include "show_data/device_library.h"

namespace {

struct Param {
  std::uint16_t code;
  std::uint32_t bank;
};

// A failed resize ASSERT returns only from this helper. The calling test goes on with an unfilled
// device.
void MakeDevice(kelvo::DeviceType& d, const std::vector<Param>& params) {
  ASSERT_EQ(d.ResizeParameters(static_cast<std::uint32_t>(params.size())), msg::Done);
  for (std::size_t i = 0; i < params.size(); ++i) {
    d.Parameter(i).KelvoId = params[i].code;
    d.Parameter(i).Bank = params[i].bank;
  }
}

// The wheel slots 0..2 of a bank's pages in order, kEmpty included.
std::vector<std::uint16_t> WheelSlots(const CWheelBankPages& w, std::uint32_t bank) {
  std::vector<std::uint16_t> out;
  for (std::uint32_t p = 0; p < CWheelBankPages::kPages; ++p)
    for (std::uint32_t s = 0; s < 3; ++s) out.push_back(w.Slot(bank, p, s));
  return out;
}

TEST(WheelBankPages, DeviceParametersGoOnTheirBanksAndTrackballAxes) {
  kelvo::DeviceType mover;
  // Codes 1 and 3 fill bank 0 in parameter order. Code 140 asks for bank 7 but lands in bank 0's
  // third slot. 20 goes to bank 1 and 5 to bank 2. With axes, 1 goes on X and 3 on Y on every page
  // of banks 0..2.
  MakeDevice(mover, {{5, 2}, {1, 0}, {3, 0}, {20, 1}, {140, 7}});
  CWheelBankPages w;
  w.AddDeviceTypeWithAxes(mover, 2);
  EXPECT_EQ(w.Slot(0, 0, 0), 1);
  EXPECT_EQ(w.Slot(0, 0, 1), 3);
  EXPECT_EQ(w.Slot(0, 0, 2), 140);  // bank 7 counts as FOCUS
  EXPECT_EQ(w.Slot(1, 0, 0), 20);
  EXPECT_EQ(w.Slot(2, 0, 0), 5);
  for (std::uint32_t b = 0; b < 3; ++b) {
    for (std::uint32_t p = 0; p < 8; ++p) {
      EXPECT_EQ(w.Slot(b, p, 4), 1) << b << "/" << p;  // pan on the X axis
      EXPECT_EQ(w.Slot(b, p, 3), 3) << b << "/" << p;  // tilt on the Y axis
    }
  }
  EXPECT_TRUE(w.IsTypePlaced(2));
  EXPECT_TRUE(w.IsPlaced(140));
}

TEST(WheelBankPages, WithoutTiltTheDimmerTakesTheYAxis) {
  kelvo::DeviceType dimmer;
  MakeDevice(dimmer, {{5, 2}});
  CWheelBankPages w;
  w.AddDeviceTypeWithAxes(dimmer, 0);
  // The dimmer's code 5 asks for bank 2, yet it is found on bank 1's page 3 Y axis. The X axis
  // stays empty with no tilt parameter.
  EXPECT_EQ(w.Slot(1, 3, 3), 5);
  EXPECT_EQ(w.Slot(1, 3, 4), CWheelBankPages::kEmpty);
}

TEST(WheelBankPages, PlacedTypesAndParametersAreNotPlacedAgain) {
  kelvo::DeviceType a, b;
  MakeDevice(a, {{10, 0}, {11, 0}});
  MakeDevice(b, {{11, 0}, {12, 0}});
  CWheelBankPages w;
  // Type 1 is added twice, but the second call places nothing. Type `b` adds only 12, because 11
  // is already placed. This gives 10, 11, 12, then empty.
  w.AddDeviceType(a, 1);
  w.AddDeviceType(a, 1);
  w.AddDeviceType(b, 4);
  const std::vector<std::uint16_t> slots = WheelSlots(w, 0);
  EXPECT_EQ(std::vector<std::uint16_t>(slots.begin(), slots.begin() + 4),
            (std::vector<std::uint16_t>{10, 11, 12, CWheelBankPages::kEmpty}));
  EXPECT_EQ(w.Slot(0, 0, 3), CWheelBankPages::kEmpty);  // no axes without them
}

TEST(WheelBankPages, ABankTakesAtMostTwentyFourWheelParameters) {
  std::vector<Param> params;
  // Thirty-one bank-1 parameters are given: codes 100..129 and 511. Only 100..123 fill the 24
  // wheel slots, so 124 stays unplaced.
  for (std::uint16_t c = 100; c < 130; ++c) params.push_back({c, 1});
  params.push_back({511, 1});
  kelvo::DeviceType big;
  MakeDevice(big, params);
  CWheelBankPages w;
  w.AddDeviceTypeWithAxes(big, 3);
  const std::vector<std::uint16_t> slots = WheelSlots(w, 1);
  for (std::uint16_t i = 0; i < 24; ++i) EXPECT_EQ(slots[i], 100 + i);
  EXPECT_FALSE(w.IsPlaced(124));
  EXPECT_EQ(w.Slot(1, 7, 3), 5);  // the axes are not wheel slots
}

TEST(WheelBankPages, DefaultsPutPanOnYAndTiltOnX) {
  CWheelBankPages w;
  // Unlike `AddDeviceTypeWithAxes`, the defaults put 1 on the Y slot and 3 on the X slot. Bank 0
  // page 0 still gets 1 and 3 on wheels 0 and 1.
  w.SetDefaults();
  EXPECT_EQ(w.Slot(2, 5, 3), 1);
  EXPECT_EQ(w.Slot(2, 5, 4), 3);
  EXPECT_EQ(w.Slot(0, 0, 0), 1);
  EXPECT_EQ(w.Slot(0, 0, 1), 3);
  w.SetSlotOnAllPages(9, 5);  // no such slot
  EXPECT_EQ(w.Slot(0, 0, 2), CWheelBankPages::kEmpty);
}

TEST(WheelBankPages, PagingFollowsTheFilledPages) {
  std::vector<Param> params;
  // Seven codes fill page 0 (200..202), page 1 (203..205) and page 2 (206). Page 3 stays empty.
  for (std::uint16_t c = 200; c < 207; ++c) params.push_back({c, 0});  // pages 0..2
  kelvo::DeviceType d;
  MakeDevice(d, params);
  CWheelBankPages w;
  w.AddDeviceType(d, 0);
  struct Step {
    bool up;
    std::uint8_t page;
  };
  // From page 0: down finds the highest filled page, up walks and wraps at
  // the first empty page.
  const Step steps[] = {{false, 2}, {false, 1}, {true, 2}, {true, 0}, {true, 1}, {false, 0}};
  for (const Step& s : steps) {
    w.PageUpDown(s.up);
    EXPECT_EQ(w.Page(0), s.page);
  }
  CWheelBankPages one;
  // With only page 0 filled, paging either way stays on page 0.
  one.PlaceParameter(0, 7);
  one.PageUpDown(true);
  EXPECT_EQ(one.Page(0), 0);
  one.PageUpDown(false);
  EXPECT_EQ(one.Page(0), 0);
}

}  // namespace
