#include "engine/panel_control_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PanelControlStateTest : public ::testing::Test {
 protected:
  void SetUp() override { panel.FaderLayout = 1; }
  void CatchAll() {
    for (std::uint32_t i = 0; i < 128; ++i) panel.SetFaderCaught(i, true);
  }

  CPanelControlState panel;
};

TEST_F(PanelControlStateTest, FaderPageStepsThroughTheLayouts) {
  const struct {
    std::uint32_t from, asked, to;
  } cases[] = {{1, 0, 2}, {2, 0, 3}, {3, 0, 1}, {1, 3, 3}};
  for (const auto& c : cases) {
    panel.FaderLayout = c.from;
    panel.SetFaderPage(c.asked, false);
    EXPECT_EQ(panel.FaderLayout, c.to) << c.from << " " << c.asked;
  }
}

TEST_F(PanelControlStateTest, NewFaderPageTakesPlaybackReferencesAndDropsTheirCatch) {
  panel.PanelControlArray[5] = 50;
  panel.PanelControlArray[23] = 60;
  panel.PanelControlArray[126] = 70;
  CatchAll();
  panel.SetFaderPage(2, false);
  EXPECT_EQ(panel.FaderReferenceLevels[5], 0);  // channel faders keep their references
  EXPECT_EQ(panel.FaderReferenceLevels[23], 60);
  EXPECT_EQ(panel.FaderReferenceLevels[126], 70);
  EXPECT_TRUE(panel.IsFaderCaught(22));
  EXPECT_FALSE(panel.IsFaderCaught(23));
  EXPECT_FALSE(panel.IsFaderCaught(118));
  EXPECT_TRUE(panel.IsFaderCaught(119));
  EXPECT_EQ(panel.PlaybackFadersPending, 1);

  CatchAll();
  panel.PlaybackFadersPending = 0;
  panel.SetFaderPage(2, false);  // the same layout: nothing at all
  EXPECT_EQ(panel.PlaybackFadersPending, 0);
  panel.SetFaderPage(3, true);
  EXPECT_TRUE(panel.IsFaderCaught(50));
}

TEST_F(PanelControlStateTest, FaderModeChange) {
  panel.FaderMode = 1;
  panel.PanelControlArray[3] = 33;
  panel.MarkPanelControlChanged(3);
  CatchAll();
  panel.SetFaderMode(1, false);  // unchanged mode: not even the references move
  EXPECT_EQ(panel.FaderReferenceLevels[3], 0);
  EXPECT_TRUE(panel.IsFaderCaught(40));

  panel.SetFaderMode(3, true);
  EXPECT_EQ(panel.FaderReferenceLevels[3], 33);
  EXPECT_TRUE(panel.IsFaderCaught(40));
  EXPECT_TRUE(panel.IsPanelControlChanged(3));

  panel.SetFaderMode(2, false);  // mode 2 also forgets the changes
  EXPECT_FALSE(panel.IsFaderCaught(40));
  EXPECT_FALSE(panel.IsPanelControlChanged(3));
}

TEST_F(PanelControlStateTest, CatchResetsCoverTheirFadersOnly) {
  CatchAll();
  panel.ResetChannelFaderCatch();
  for (std::uint32_t i : {0u, 20u, 23u}) EXPECT_TRUE(panel.IsFaderCaught(i)) << i;
  for (std::uint32_t i : {1u, 19u}) EXPECT_FALSE(panel.IsFaderCaught(i)) << i;
  CatchAll();
  panel.ResetPlaybackFaderCatch();
  for (std::uint32_t i : {22u, 119u}) EXPECT_TRUE(panel.IsFaderCaught(i)) << i;
}

TEST_F(PanelControlStateTest, FaderRecordLandsOnTheLinkTargets) {
  std::vector<std::uint8_t> record(53, 0);
  record[0] = 255;  // grand master
  record[46] = 9;
  record[47] = 8;   // first of the last six: control 119
  record[52] = 7;   // control 124
  panel.ApplyFaderRecord(record);
  EXPECT_EQ(panel.PanelControlArray[0], 255);
  EXPECT_EQ(panel.PanelControlArray[46], 9);
  EXPECT_EQ(panel.PanelControlArray[119], 8);
  EXPECT_EQ(panel.PanelControlArray[124], 7);
  EXPECT_EQ(panel.PanelControlArray[47], 0);
  EXPECT_TRUE(panel.IsPanelControlChanged(0));
  EXPECT_TRUE(panel.IsPanelControlChanged(124));
  EXPECT_FALSE(panel.IsPanelControlChanged(1));  // equal bytes change nothing
  EXPECT_EQ(panel.ChannelFadersPending, 1);
  EXPECT_EQ(panel.PlaybackFadersPending, 1);

  panel.ClearPanelControlChanges();
  panel.ChannelFadersPending = 0;
  panel.PlaybackFadersPending = 0;
  panel.ApplyFaderRecord(record);
  EXPECT_FALSE(panel.IsPanelControlChanged(0));
  EXPECT_EQ(panel.ChannelFadersPending + panel.PlaybackFadersPending, 0);

  panel.MarkAllPanelControlsChanged();
  EXPECT_TRUE(panel.IsPanelControlChanged(127));
}

// The on-screen panel sends every fader each 100 ms, moved or not; a serial
// front panel sets the same controls. A fader the on-screen panel did not
// move since its last record leaves the control as the serial panel set it.
TEST_F(PanelControlStateTest, ARecordChangesOnlyTheFadersMovedOnTheOnScreenPanel) {
  std::vector<std::uint8_t> record(53, 0);
  record[0] = 255;  // grand master
  record[2] = 255;  // channel fader 2
  panel.ApplyFaderRecord(record);
  ASSERT_EQ(panel.PanelControlArray[0], 255);
  // The serial panel pulls both down (as its fader message stores them).
  panel.PanelControlArray[0] = 0;
  panel.PanelControlArray[2] = 0;
  panel.ClearPanelControlChanges();
  panel.ApplyFaderRecord(record);
  EXPECT_EQ(panel.PanelControlArray[0], 0);
  EXPECT_EQ(panel.PanelControlArray[2], 0);
  EXPECT_FALSE(panel.IsPanelControlChanged(0));
  // The on-screen grand master moved: it takes the control; fader 2 did not.
  record[0] = 200;
  panel.ApplyFaderRecord(record);
  EXPECT_EQ(panel.PanelControlArray[0], 200);
  EXPECT_TRUE(panel.IsPanelControlChanged(0));
  EXPECT_EQ(panel.PanelControlArray[2], 0);
}

TEST_F(PanelControlStateTest, LampsBecomeTheLinkRecord) {
  panel.SetPanelLamp(41, kelvo::link::lamp::Steady, kelvo::link::lamp::Red);
  panel.SetPanelLamp(364, kelvo::link::lamp::Flashing, 0x43);
  panel.SetPanelLamp(365, 1, 1);  // beyond the buffer: ignored
  EXPECT_EQ(panel.PanelLampBuffer[41], 0x0380);
  std::vector<kelvo::link::LedEntry> lamps(kPanelLampCount);
  panel.CopyPanelLamps(lamps);
  const auto bytes = kelvo::link::EncodeLedRecord(lamps);
  ASSERT_EQ(bytes.size(), 632u);
  EXPECT_EQ(bytes[82], 128);
  EXPECT_EQ(bytes[83], 3);
  EXPECT_EQ(panel.PanelLamp(364).colour, 0x43);
  panel.ClearPanelLamps();
  EXPECT_EQ(panel.PanelLamp(41), kelvo::link::LedEntry{});
}

}  // namespace
