#include "tables/tips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tables/help_texts.h"

TEST(Tips, TextsAsShown) {
  EXPECT_STREQ(TipTable[0],
               "PAGING:\nTo page back, press Shift and Page\nTo jump directly to a page hold down "
               "'Page' and press desired page number.");
  // Backslashes other than line breaks stand for themselves.
  EXPECT_NE(std::strstr(TipTable[3], "'Setup\\System\\Behavior'"), nullptr);
  EXPECT_NE(std::strstr(TipTable[3], "match currentConsole rate."), nullptr);
  EXPECT_NE(std::strstr(TipTable[14], "preffered Home look"), nullptr);
  // The last tip draws SHIFT between two glyphs and ends in a blank.
  EXPECT_NE(std::strstr(TipTable[15], "\nPress \x91Shift\x92 and 'Store' for 'Store+'. "), nullptr);
  EXPECT_EQ(TipTable, HelpTexts + kHelpTextCount);

  for (std::size_t i = 0; i < kTipCount; ++i) {
    std::string text = TipText(TipTable[i]);
    EXPECT_EQ(text, std::string("DID YOU KNOW?\n") + TipTable[i]) << i;
    EXPECT_LE(text.size(), CInfoText::kCapacity) << i;  // every tip fits whole
  }
  CInfoText info;
  info.SetText("old");
  SetTipText(info, TipTable[5]);
  EXPECT_EQ(info.Text().rfind("DID YOU KNOW?\nQUICK FIXTURE SELECTION:", 0), 0u);
}

TEST(Tips, NextPreviousAndCurrentWrapAround) {
  TipPicker picker([] { return 0u; });
  EXPECT_EQ(picker.PickTip(2), TipTable[15]);  // before the first is the last
  EXPECT_EQ(picker.PickTip(1), TipTable[0]);
  for (int i = 0; i < 16; ++i) picker.PickTip(1);
  EXPECT_EQ(picker.Index(), 0u);
  EXPECT_EQ(picker.PickTip(3), TipTable[0]);
  EXPECT_EQ(picker.PickTip(7), TipTable[0]);
}

TEST(Tips, RandomSeedsOnceAndStaysInRange) {
  int seeds = 0;
  TipPicker picker([&] {
    ++seeds;
    return 17u;
  });
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 200; ++i) {
    const char* tip = picker.PickTip(0);
    ASSERT_LT(picker.Index(), kTipCount);
    EXPECT_EQ(tip, TipTable[picker.Index()]);
    seen.insert(picker.Index());
  }
  EXPECT_EQ(seeds, 1);
  EXPECT_GT(seen.size(), 1u);

  // The next tip after a random one follows it.
  std::uint32_t at = picker.Index();
  picker.PickTip(1);
  EXPECT_EQ(picker.Index(), (at + 1) % kTipCount);
}
