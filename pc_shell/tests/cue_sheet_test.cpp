// The Qlist header and the cue sheet: header texts, cue rows with links,
// loops and times, and the highlighted rows of the Qlist playback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console_system.h"
#include "controller/tests/recording_shell_port.h"
#include "pc_shell/tests/take_snapshot.h"
#include "pc_shell/cue_sheet.h"
#include "platform/clock.h"

namespace {

CueRowState Cue(std::uint32_t number, const char* name) {
  CueRowState c;
  c.number = number;
  c.name = name;
  return c;
}

QlistSnapshot Qlist3() {
  QlistSnapshot s;
  s.taken = true;
  s.qlist = 3;
  s.name = "Dawn";
  s.cues = {Cue(10, "Preset"), Cue(20, "Sunrise"), Cue(55, ""), Cue(60, "End")};
  s.cues[2].times.pairs[2].time = 250;
  s.cues[2].times.pairs[2].delay = 0xFFFFFFFEu;
  s.cues[2].private_time = 100;
  s.cues[2].private_delay = 1;
  s.cues[3].link = 20;
  s.cues[3].loop_count = 3;
  s.cues[1].link = 60;
  s.cues[1].loop_count = -1;
  s.cues[0].smpte_ms = 3723000;  // 1:02:03, frame 0
  return s;
}

TEST(QlistHeader, TextsByLinks) {
  QlistSnapshot s;
  s.taken = true;
  EXPECT_EQ(CQlistHeaderGrid::HeaderText(s), "No Qlist Loaded!");
  s = Qlist3();
  EXPECT_EQ(CQlistHeaderGrid::HeaderText(s), "Qlist #: 3     Qlist Name: Dawn");
  s.link_to = 4;
  EXPECT_EQ(CQlistHeaderGrid::HeaderText(s), "Qlist #: 3     Qlist Name: Dawn     Link To Qlist #: 4");
  s.link_from = 2;
  EXPECT_EQ(CQlistHeaderGrid::HeaderText(s),
            "Qlist #: 3     Qlist Name: Dawn     Link To Qlist #: 4     Link From Qlist #: 2");
  CQlistHeaderGrid grid;
  grid.UpdateDisplay(s, false, 600);
  EXPECT_EQ(grid.Text(0, 0), CQlistHeaderGrid::HeaderText(s));
  EXPECT_EQ(grid.ForeOf({0, 0}), CQlistHeaderGrid::kText);
}

TEST(CueSheet, RowsOfTheQlist) {
  CCueSheetGrid grid;
  QlistSnapshot empty;
  empty.taken = true;
  grid.UpdateDisplay(empty, true);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Text(1, 1), "Blackout");

  grid.UpdateDisplay(Qlist3(), true);
  EXPECT_EQ(grid.ColumnCount(), 13);
  EXPECT_EQ(grid.Text(0, 12), "S.M.P.T.E");
  EXPECT_EQ(grid.Text(4, 0), "5.5");
  EXPECT_EQ(grid.Data(4, 0), 55u);
  EXPECT_EQ(grid.Text(4, 5), "0:02.5");
  EXPECT_EQ(grid.Text(4, 7), "Infinite");
  EXPECT_EQ(grid.Text(4, 6), "---");
  EXPECT_EQ(grid.Text(4, 9), "0:01.0");  // Private
  EXPECT_EQ(grid.Text(4, 10), "Cut");    // P.Delay
  EXPECT_EQ(grid.Text(3, 9), "---");
  EXPECT_EQ(grid.Text(5, 3), "2.0");  // a loop
  EXPECT_EQ(grid.Text(5, 4), "0/3");
  EXPECT_EQ(grid.Text(3, 2), "6.0");  // a link
  EXPECT_EQ(grid.Text(3, 4), "");
  EXPECT_EQ(grid.Text(2, 12), "1:2:3:0");
  EXPECT_EQ(grid.Text(3, 12), "---");
}

TEST(CueSheet, HighlightsFollowTheQlistPlayback) {
  CCueSheetGrid grid;
  QlistSnapshot s = Qlist3();
  s.current = 10;
  s.next = 20;
  s.running.in.time = 150;
  s.running.private_left.time = 80;
  grid.UpdateDisplay(s, true);
  EXPECT_EQ(grid.BackOf({3, 1}), CCueSheetGrid::kGoRow);
  EXPECT_EQ(grid.BackOf({2, 1}), CCueSheetGrid::kSecondRow);
  EXPECT_EQ(grid.ForeOf({3, 1}), Rgb(255, 255, 255));
  EXPECT_EQ(grid.Text(3, 5), "0:01.5");  // the running fade
  EXPECT_EQ(grid.Text(3, 9), "0:00.8");  // what is left of the longest private time
  EXPECT_EQ(grid.Text(3, 10), "---");    // no private delay

  // The next cue moves on: the old rows get their colours and times back.
  s.current = 20;
  s.next = 55;
  s.loop = 20;
  s.loop_active = true;
  s.loop_pass = 1;
  s.loop_count = 3;
  grid.UpdateDisplay(s, false);
  EXPECT_EQ(grid.BackOf({2, 1}), SchemeColour(0, 16));
  EXPECT_EQ(grid.ForeOf({2, 1}), SchemeColour(0, 52));
  EXPECT_EQ(grid.BackOf({3, 1}), CCueSheetGrid::kSecondRow);
  EXPECT_EQ(grid.Text(3, 5), "---");
  EXPECT_EQ(grid.BackOf({4, 1}), CCueSheetGrid::kGoRow);
  EXPECT_EQ(grid.Text(3, 4), "2/3");  // the loop's pass on its cue
}

TEST(CueSheet, EffectProgressAndTheSmpteHighlight) {
  CCueSheetGrid grid;
  grid.SetViewport(200, 60);  // narrow: the SMPTE column is off screen
  QlistSnapshot s = Qlist3();
  s.current = 10;
  s.next = 20;
  s.running.effect = true;
  s.running.effect_in_percent = 40;
  s.running.follow = 300;
  grid.UpdateDisplay(s, true);
  EXPECT_EQ(grid.Text(3, 5), "40%");
  EXPECT_EQ(grid.Text(3, 6), "0%");
  EXPECT_EQ(grid.Text(3, 11), "---");  // no follow shown while the effect runs
  EXPECT_EQ(grid.ScrollX(), 0);

  // The next cue's timed event with SMPTE on brings the time-code column in.
  s.smpte_on = s.smpte_event = true;
  grid.UpdateDisplay(s, true);
  EXPECT_GT(grid.ScrollX(), 0);
  // Its event gone, the sheet is built again.
  s.smpte_event = false;
  s.cues[1].name = "Noon";
  grid.UpdateDisplay(s, false);
  EXPECT_EQ(grid.Text(3, 1), "Noon");
}

TEST(CueSheet, SnapshotOfAConsoleWithoutAQlist) {
  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  QlistSnapshot s = kelvo::testing::TakeWhenFree([&] { return TakeQlistSnapshot(*system); });
  ASSERT_TRUE(s.taken);
  EXPECT_EQ(CQlistHeaderGrid::HeaderText(s), "No Qlist Loaded!");
  EXPECT_TRUE(s.cues.empty());
  system.reset();
}

}  // namespace
