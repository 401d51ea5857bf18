#include "engine/panel_control_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PanelControlStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& b : PanelControlArray) b = 0;
    for (auto& b : FaderReferenceLevels) b = 0;
    for (auto& w : FaderCatchBits) w = 0;
    ClearPanelControlChanges();
    ClearPanelLamps();
    ChannelFadersPending = 0;
    PlaybackFadersPending = 0;
    FaderMode = 0;
    FaderLayout = 1;
  }
  static void CatchAll() {
    for (std::uint32_t i = 0; i < 128; ++i) SetFaderCaught(i, true);
  }
};

TEST_F(PanelControlStateTest, FaderPageStepsThroughTheLayouts) {
  const struct {
    std::uint32_t from, asked, to;
  } cases[] = {{1, 0, 2}, {2, 0, 3}, {3, 0, 1}, {1, 3, 3}};
  for (const auto& c : cases) {
    FaderLayout = c.from;
    SetFaderPage(c.asked, false);
    EXPECT_EQ(FaderLayout, c.to) << c.from << " " << c.asked;
  }
}

TEST_F(PanelControlStateTest, NewFaderPageTakesPlaybackReferencesAndDropsTheirCatch) {
  PanelControlArray[5] = 50;
  PanelControlArray[23] = 60;
  PanelControlArray[126] = 70;
  CatchAll();
  SetFaderPage(2, false);
  EXPECT_EQ(FaderReferenceLevels[5], 0);  // channel faders keep their references
  EXPECT_EQ(FaderReferenceLevels[23], 60);
  EXPECT_EQ(FaderReferenceLevels[126], 70);
  EXPECT_TRUE(IsFaderCaught(22));
  EXPECT_FALSE(IsFaderCaught(23));
  EXPECT_FALSE(IsFaderCaught(118));
  EXPECT_TRUE(IsFaderCaught(119));
  EXPECT_EQ(PlaybackFadersPending, 1);

  CatchAll();
  PlaybackFadersPending = 0;
  SetFaderPage(2, false);  // the same layout: nothing at all
  EXPECT_EQ(PlaybackFadersPending, 0);
  SetFaderPage(3, true);
  EXPECT_TRUE(IsFaderCaught(50));
}

TEST_F(PanelControlStateTest, FaderModeChange) {
  FaderMode = 1;
  PanelControlArray[3] = 33;
  MarkPanelControlChanged(3);
  CatchAll();
  SetFaderMode(1, false);  // unchanged mode: not even the references move
  EXPECT_EQ(FaderReferenceLevels[3], 0);
  EXPECT_TRUE(IsFaderCaught(40));

  SetFaderMode(3, true);
  EXPECT_EQ(FaderReferenceLevels[3], 33);
  EXPECT_TRUE(IsFaderCaught(40));
  EXPECT_TRUE(IsPanelControlChanged(3));

  SetFaderMode(2, false);  // mode 2 also forgets the changes
  EXPECT_FALSE(IsFaderCaught(40));
  EXPECT_FALSE(IsPanelControlChanged(3));
}

TEST_F(PanelControlStateTest, CatchResetsCoverTheirFadersOnly) {
  CatchAll();
  ResetChannelFaderCatch();
  for (std::uint32_t i : {0u, 20u, 23u}) EXPECT_TRUE(IsFaderCaught(i)) << i;
  for (std::uint32_t i : {1u, 19u}) EXPECT_FALSE(IsFaderCaught(i)) << i;
  CatchAll();
  ResetPlaybackFaderCatch();
  for (std::uint32_t i : {22u, 119u}) EXPECT_TRUE(IsFaderCaught(i)) << i;
}

TEST_F(PanelControlStateTest, FaderRecordLandsOnTheLinkTargets) {
  std::vector<std::uint8_t> record(53, 0);
  record[0] = 255;  // grand master
  record[46] = 9;
  record[47] = 8;   // first of the last six: control 119
  record[52] = 7;   // control 124
  ApplyFaderRecord(record);
  EXPECT_EQ(PanelControlArray[0], 255);
  EXPECT_EQ(PanelControlArray[46], 9);
  EXPECT_EQ(PanelControlArray[119], 8);
  EXPECT_EQ(PanelControlArray[124], 7);
  EXPECT_EQ(PanelControlArray[47], 0);
  EXPECT_TRUE(IsPanelControlChanged(0));
  EXPECT_TRUE(IsPanelControlChanged(124));
  EXPECT_FALSE(IsPanelControlChanged(1));  // equal bytes change nothing
  EXPECT_EQ(ChannelFadersPending, 1);
  EXPECT_EQ(PlaybackFadersPending, 1);

  ClearPanelControlChanges();
  ChannelFadersPending = 0;
  PlaybackFadersPending = 0;
  ApplyFaderRecord(record);
  EXPECT_FALSE(IsPanelControlChanged(0));
  EXPECT_EQ(ChannelFadersPending + PlaybackFadersPending, 0);

  MarkAllPanelControlsChanged();
  EXPECT_TRUE(IsPanelControlChanged(127));
}

TEST_F(PanelControlStateTest, LampsBecomeTheLinkRecord) {
  SetPanelLamp(41, kelvo::link::lamp::Steady, kelvo::link::lamp::Red);
  SetPanelLamp(364, kelvo::link::lamp::Flashing, 0x43);
  SetPanelLamp(365, 1, 1);  // beyond the buffer: ignored
  EXPECT_EQ(PanelLampBuffer[41], 0x0380);
  std::vector<kelvo::link::LedEntry> lamps(kPanelLampCount);
  CopyPanelLamps(lamps);
  const auto bytes = kelvo::link::EncodeLedRecord(lamps);
  ASSERT_EQ(bytes.size(), 632u);
  EXPECT_EQ(bytes[82], 128);
  EXPECT_EQ(bytes[83], 3);
  EXPECT_EQ(PanelLamp(364).colour, 0x43);
  ClearPanelLamps();
  EXPECT_EQ(PanelLamp(41), kelvo::link::LedEntry{});
}

}  // namespace
