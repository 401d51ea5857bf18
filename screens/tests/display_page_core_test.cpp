/*
 * Drives SelectPageForDisplay between 9 and 2. Going to 2 sets PlaybackPageFlag, numbers the grid
 * from 1, clears PageBytes and marks the page changed, and going back to 9 restores the saved
 * bytes.
 */
#include <gtest/gtest.h>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"

namespace {

TEST(CorePages, DisplayModeChangeRestoresThePageAndNumbersTheCells) {
  PageSizeMode = 1;
  FaderLayout = 0;
  CConsoleCore core{ConsoleCoreDeps{}};
  core.FixtureSet = 1;
  core.SelectPageForDisplay(9);
  core.PageBytes = {2, 0};
  core.RedrawMask = 0;
  core.SelectPageForDisplay(2);
  EXPECT_EQ(1, core.PlaybackPageFlag);
  EXPECT_EQ(1u, core.Grid.FirstNumber);
  EXPECT_EQ(PagePair{}, core.PageBytes);
  EXPECT_EQ(kPageChangedFlag, core.RedrawMask & kPageChangedFlag);
  core.SelectPageForDisplay(9);
  EXPECT_EQ(0, core.PlaybackPageFlag);
  EXPECT_EQ((PagePair{2, 0}), core.PageBytes);
  // Page 2 of 24 cells starts at 2 * 24 + 1 = 49; with 12 cells a page it starts at 25.
  EXPECT_EQ(2u * 24 + 1, core.Grid.FirstNumber);
  // Paged faders on fader page 1 halve the page size of this panel.
  FaderLayout = 1;
  core.PagedFadersFlag = 1;
  core.SelectPageForDisplay(9);
  EXPECT_EQ(2u * 12 + 1, core.Grid.FirstNumber);
  FaderLayout = 0;
}

}  // namespace
