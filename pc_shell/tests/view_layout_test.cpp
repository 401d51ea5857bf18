// The view's layouts and the frame's panes, composed without windows.
#include <gtest/gtest.h>

#include <vector>

#include "pc_shell/frame_panes.h"
#include "pc_shell/view_layout.h"

namespace {

using G = ViewGrid;

// LayoutPlacements takes a layout, the top and the bottom of the display area. Placements are
// listed in refresh order, not top to bottom: layout 3 lists U Keys first although it sits lowest.
TEST(ViewLayout, GridsStackOverTheDisplayAreaInRefreshOrder) {
  EXPECT_EQ(LayoutPlacements(0, 25, 500),
            (std::vector<GridPlacement>{{G::kSpots, 25, 250}, {G::kChannel, 255, 375}, {G::kExtra, 380, 500}}));
  // B = 575: B/2 = 287, B/4 = 143.
  EXPECT_EQ(LayoutPlacements(3, 25, 575),
            (std::vector<GridPlacement>{{G::kUKeys, 423, 575},
                                        {G::kChannel, 25, 252},
                                        {G::kQlistHeader, 252, 269},
                                        {G::kCueSheet, 269, 419}}));
  // In layout 8 there are 1-pixel gaps between the Qlist header and the cue sheet, and between the
  // cue sheet and U Keys.
  EXPECT_EQ(LayoutPlacements(8, 25, 575),
            (std::vector<GridPlacement>{{G::kUKeys, 419, 575}, {G::kQlistHeader, 25, 44}, {G::kCueSheet, 45, 414}}));
  EXPECT_EQ(LayoutPlacements(11, 25, 575), (std::vector<GridPlacement>{{G::kCueSheet, 25, 575}}));
  // Layout 12 and kNoLayout give no placements.
  EXPECT_TRUE(LayoutPlacements(12, 25, 575).empty());
  EXPECT_TRUE(LayoutPlacements(kNoLayout, 25, 575).empty());
  EXPECT_STREQ(LayoutName(10), "10. Spots,Qlist,U Keys ");
  // Layout 11 has placements but an empty name.
  EXPECT_STREQ(LayoutName(11), "");
}

TEST(ViewLayout, PicturesScaleTheDisplayAreaOfTheFrame) {
  // 550 pixels from 25 to 575 into 55: a tenth.
  EXPECT_EQ(LayoutPicture(0, 55),
            (std::vector<GridPlacement>{{G::kSpots, 0, 26}, {G::kChannel, 26, 40}, {G::kExtra, 40, 55}}));
  // Layout 1 is a single grid, so its picture fills the whole height of 22.
  EXPECT_EQ(LayoutPicture(1, 22), (std::vector<GridPlacement>{{G::kChannel, 0, 22}}));
  EXPECT_TRUE(LayoutPicture(12, 22).empty());
}

// The grand master percentage is level x 100 / 255, truncated: 254 gives 99.6, shown as 99%. Only
// 255 reads 100% and turns green, and blackout replaces the number whatever the level.
TEST(FramePanes, GrandMasterAndRateTextsAndColours) {
  struct Case {
    PaneLook got, want;
  };
  const GridColour green = Rgb(0, 200, 0), yellow = Rgb(255, 255, 0), red = Rgb(130, 0, 0),
                   orange = Rgb(255, 120, 0), black = 0, white = Rgb(255, 255, 255);
  const Case cases[] = {
      {GrandMasterPane(255, false), {"GM:100%", green, black}},
      {GrandMasterPane(254, false), {"GM:99%", yellow, black}},
      {GrandMasterPane(1, false), {"GM:0%", red, white}},  // the percentage truncates
      {GrandMasterPane(0, false), {"GM:0%", red, white}},
      {GrandMasterPane(255, true), {"GM: BO", red, white}},
      {RatePane(0), {"Rate:Hold", red, white}},
      {RatePane(50), {"Rate:50%", yellow, black}},
      {RatePane(100), {"Rate:100%", green, black}},
      {RatePane(150), {"Rate:150%", orange, black}},
      {RatePane(1000), {"Rate:Cut", orange, black}},
      {RatePane(4000), {"Rate:Cut", orange, black}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.want.text;
}

TEST(FramePanes, TitleAndEchoTexts) {
  const TitleLook normal = ComposeTitle(false, false, "Gala");
  EXPECT_EQ(normal.title, "Kelvo.     Gala");
  EXPECT_EQ(normal.band, Rgb(0, 0, 180));
  const TitleLook exam = ComposeTitle(false, true, "Gala");
  EXPECT_EQ(exam.title, "EXAM VIEW !!! Kelvo.     Gala");
  EXPECT_EQ(exam.band, Rgb(8, 155, 52));
  EXPECT_EQ(exam.text, Rgb(255, 255, 0));
  // With both flags set, the blind title, with white text, is used.
  const TitleLook blind = ComposeTitle(true, true, "Gala");  // blind wins
  EXPECT_EQ(blind.title, "BLIND EDITOR !!! Kelvo.     Gala");
  EXPECT_EQ(blind.text, Rgb(255, 255, 255));

  EXPECT_EQ(EchoText("Chn 1\x8c\x93"), "Chn 1--");
  // A bare prompt gives way to the clock text; any typed text is shown instead.
  EXPECT_EQ(EchoPaneText(">", "14:05:09"), "14:05:09");
  EXPECT_EQ(EchoPaneText("> Chn 1", "14:05:09"), "> Chn 1");
  EXPECT_EQ(EchoMessagePane("NO SELECTION", true, false), (PaneLook{"NO SELECTION", Rgb(130, 0, 0), Rgb(255, 255, 255)}));
  EXPECT_EQ(EchoMessagePane("", false, true), (PaneLook{"", Rgb(8, 155, 52), Rgb(255, 255, 0)}));
}

}  // namespace
