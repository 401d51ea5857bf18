// The LCD reader reads back what the console's own drawing code drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "renderer/display_page.h"
#include "renderer/screen_draw.h"
#include "renderer/screen_painter.h"
#include "tests/e2e/lcd_text.h"

namespace {

kelvo::link::LcdFrame FrameOf(const ScreenSurface& surface) {
  kelvo::link::LcdFrame frame;
  std::copy(surface.Data(), surface.Data() + kScreenWidth * kScreenHeight, frame.pixels.begin());
  return frame;
}

TEST(LcdText, ReadsSoftKeyLabelsInEveryStyleAndTheCommandLine) {
  struct Case {
    int zone;
    const char* label;
    std::uint8_t style;
    const char* read;
  };
  // Two-line labels whose frames cross the first line's row 1 and the second
  // line's descenders; marked, inverted and bold boxes; a word too wide for
  // its box, drawn closer (a side key, shown while the main area leaves the
  // sides free).
  const Case cases[] = {
      {6, "System\nOptions", 0, "System Options"},
      {3, "Display\nqueue", kBoxStyleMarked, "Display queue"},
      {4, "Enable\nArt-Net", kBoxStyleInverted, "Enable Art-Net"},
      {5, "O.K.", kBoxStyleBold, "O.K."},
      {1, "Create\nAnd Patch", 0, "Create And Patch"},
  };
  ScreenSurface surface;
  ScreenDrawContext dc;
  dc.SetDrawTarget(&surface, 0, 0);
  dc.SelectScreenFont(kFontLight);
  for (const Case& c : cases) dc.DrawBox(ScreenZoneTable[c.zone], c.label, kColourBackground, true, c.style);
  surface.FrameRect(48, 30, 272, 180, kColourBlack);  // the main area between the side keys
  dc.DrawTextClipped("> Chn 1 THRU 12 @ 50%", 1, 181, kCommandLineChars, kTextTail);
  const kelvo::link::LcdFrame frame = FrameOf(surface);
  const flow::LcdText text(frame);
  for (const Case& c : cases) EXPECT_EQ(text.Zone(c.zone), c.read) << c.label;
  EXPECT_EQ(text.CommandLine(), "> Chn 1 THRU 12 @ 50%");
  // A label cut by its box is still the label; another label is not.
  EXPECT_TRUE(flow::LabelMatches("Create And Patch", {"reat", "And Patch"}));
  EXPECT_FALSE(flow::LabelMatches("Load Show", {"Save", "Show"}));
}

// The frames of a grid of cells meet in double lines between the rows; the
// main area reads every row's text and takes no frame for a character.
TEST(LcdText, ReadsEveryRowOfAGridOfCells) {
  ScreenSurface surface;
  ScreenDrawContext dc;
  dc.SetDrawTarget(&surface, 0, 0);
  dc.SelectScreenFont(kFontLight);
  const ScreenRect area = MainAreaRect(true);
  const int w = area.width / 4, h = area.height / 3;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const int x = area.x + col * w, y = area.y + row * h;
      surface.FrameRect(x, y, x + w - 1, y + h - 1, kColourBlack);  // lines at x and x + w - 2
      const std::string number = std::to_string(row * 4 + col + 1) + ".";
      dc.DrawTextClipped(number.c_str(), x + 1, y + 1, 8, kTextTail);
    }
  const kelvo::link::LcdFrame frame = FrameOf(surface);
  const std::string read = flow::LcdText(frame).MainArea();
  EXPECT_EQ(read.find('='), std::string::npos) << read;
  for (const char* line : {"1.", "5.", "9.", "12."}) EXPECT_NE(read.find(line), std::string::npos) << line << "\n" << read;
}

}  // namespace
