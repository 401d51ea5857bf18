// The indicators of the soft keys as a table over console states, and the
// wheel labels of the wheel-bank pages. The keys whose state a feature owns
// are tested with that feature, driven by their own keys: SMPTE
// (features/io/tests), the fan keys (features/programmer/tests), the park
// test (features/park/tests) and the effects editor (features/effects/tests).
#include <gtest/gtest.h>

#include <functional>

#include "controller/console_core.h"
#include "controller/screens/soft_key_bar.h"
#include "controller/tests/soft_key_indicator.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {

// Each case builds a fresh core from empty deps, zeroes the three store-option header fields it
// tests, applies its own setup, then reads the marks the first soft key is left with after a
// refresh.
TEST(SoftKeyState, IndicatorSources) {
  struct Case {
    const char* what;
    std::uint32_t function, argument;
    std::function<void(CConsoleCore&)> set;
    std::uint32_t want;  // 7 on, 0 off, else the three-way value
  };
  const Case cases[] = {
      {"no bank", kFnBank, 0, [](CConsoleCore&) {}, 7},
      {"a bank", kFnBank, 0, [](CConsoleCore& c) { c.Path.SelectedLibraryBank = 1; }, 0},
      {"blind", kFnBlind, 0, [](CConsoleCore& c) { c.Flags.BlindFlag = 1; }, 7},
      {"store option Update", kFnStoreOption, 0x400,
       [](CConsoleCore& c) { c.Services.Header->LprStoreScn = 0x02; }, 7},
      {"store option other", kFnStoreOption, 0x800,
       [](CConsoleCore& c) { c.Services.Header->LprStoreScn = 0x02; }, 0},
      {"no effect pick", kFnEffectOption, 1, [](CConsoleCore&) {}, 1},
      {"snap option", kFnOption, 36, [](CConsoleCore& c) { c.Services.Header->Snap_Option = 1; }, 2},
      {"default store option", kFnOption, 0x800,
       [](CConsoleCore& c) { c.Services.Header->LprDefStoreOp = 0x01; }, 7},
      {"scroller address", kFnTeach, 0, [](CConsoleCore& c) { c.Toggles.ScrollerAddress = 12; }, 7},
      {"curve", kFnChasePattern, 2, [](CConsoleCore& c) { c.Toggles.EditorCurve = 2; }, 7},
      {"manual timing", kFnManual, 0, [](CConsoleCore& c) { c.Toggles.EditorTimingMask = 0x04; }, 7},
      {"time mask", kFnTime, 0x26, [](CConsoleCore& c) { c.Toggles.TimeEditMask = 0x02; }, 7},
      {"time mask, library bank", kFnTime, 0x02,
       [](CConsoleCore& c) {
         // With the same time mask, argument 0x02 stays off once library bank 0 is selected, while
         // argument 0x26 in the case before lights.
         c.Toggles.TimeEditMask = 0x02;
         c.Path.SelectedLibraryBank = 0;
       },
       0},
      {"library store option", kFnDefaultStoreOption, 0x800,
       [](CConsoleCore& c) { c.Path.SelectedLibraryBank = 2; c.Services.Header->LibStoreBeam = 0x01; },
       7},
      {"no fixture set", kFnParkDimmer, 0, [](CConsoleCore&) {}, 7},
      {"other keys", kFnGo, 0, [](CConsoleCore& c) { c.Flags.BlindFlag = 1; }, 0},
  };
  for (const Case& c : cases) {
    // A new core per case keeps one case's flags and toggles out of the next.
    CConsoleCore core{ConsoleCoreDeps{}};
    core.Services.Header->LprStoreScn = 0;
    core.Services.Header->LprDefStoreOp = 0;
    core.Services.Header->LibStoreBeam = 0;
    c.set(core);
    const std::uint8_t marks = SoftKeyMarksAfterRefresh(core, c.function, c.argument);
    // Only bits 0..2 carry the indicator; 7 means on and 0 off.
    EXPECT_EQ(marks & 0x07, c.want) << c.what;
    // The refresh starts from a marks value of 0x08 and must leave that bit set whatever the
    // indicator becomes.
    EXPECT_EQ(marks & 0x08, 0x08) << "the SHIFT mark stays: " << c.what;
  }
}

TEST(SoftKeyState, BoundedCopiesAndWheelParameterLabels) {
  char buf[6] = "xxxxx";
  // The range buf..buf+4 holds four bytes, so "abcdef" is cut to three characters plus the
  // terminator at buf[3], and 3 is returned.
  EXPECT_EQ(CopyTextBounded(buf, buf + 4, "abcdef"), 3u);
  EXPECT_STREQ(buf, "abc");
  // Nothing is written past the end of the range, so buf[4] keeps its 'x'.
  EXPECT_EQ(buf[4], 'x');
  // An empty range copies nothing and returns 0.
  EXPECT_EQ(CopyTextBounded(buf, buf, "abc"), 0u);

  char label[26] = {};
  WheelParameterLabel(5, label, 24);
  const std::string dimmer = label;
  EXPECT_FALSE(dimmer.empty());
  // Parameter id 133 (128 + 5) gives the label of id 5 with "2" appended.
  WheelParameterLabel(128 + 5, label, 24);
  EXPECT_EQ(std::string(label), dimmer + "2") << "ids of 128 and above carry their row";
  // 0x400 maps to 0x02, the bit that lit the "store option Update" case when LprStoreScn was 0x02;
  // 0xFFFF maps to no bit.
  EXPECT_EQ(StoreOptionBits(0x400), 0x02);
  EXPECT_EQ(StoreOptionBits(0xFFFF), 0);
}

}  // namespace
