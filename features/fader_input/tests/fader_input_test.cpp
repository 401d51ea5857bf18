// Fader input: fade times, pick-up, the preset board's masters and rows,
// the master fades' time faders, parameter faders and object faders.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "controller/console_core.h"
#include "controller/tests/core_test_rig.h"
#include "features/fader_input/fader_input.h"
#include "controller/mapper_context.h"
#include "engine/dmx_output_stage.h"
#include "engine/panel_control_state.h"
#include "features/programmer/programmer.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "features/fader_input/tests/fader_input_test_access.h"

namespace {

TEST(FaderToTime, LinearToTenSecondsThenQuadraticToThreeMinutes) {
  const struct {
    std::uint8_t v;
    std::uint32_t ms;
  } cases[] = {{0, 0},       {1, 78},       {64, 5000},      {127, 9921},   {128, 10000},
               {129, 10015},  {200, 87760},  {234, 178540},   {235, 180000}, {255, 180000}};
  for (const auto& c : cases) EXPECT_EQ(FaderToTime(c.v), c.ms) << int(c.v);
}

// A dimmer of two addresses: one 16-bit intensity.
std::uint16_t AddWideDimmer(kelvo::CRigSetup& rig) {
  kelvo::DeviceType d;
  EXPECT_EQ(d.ResizeParameters(1), msg::Done);
  d.DeviceId = 701;
  kelvo::ParameterRecord& p = d.Parameter(0);
  p.KelvoId = kelvo::kCodeDimmer;
  p.Type = 1;
  p.flags = kelvo::ParameterRecord::kCurrentFormat | kelvo::ParameterRecord::kResolution;
  EXPECT_EQ(p.Steps.Resize(1), msg::Done);
  p.Steps[0].MinValue = 0;
  p.Steps[0].MaxValue = 65535;
  d.Offsets(0) = {0, 1};
  d.AddressCount = 2;
  auto stream = kelvo::test::DeviceStream(d);
  std::uint16_t slot = 65535;
  EXPECT_EQ(rig.AddDeviceFromStream(*stream, slot), msg::Done);
  return slot;
}

// Channels 1..4 at addresses 0..3 (fixtures and cells 0..3); channel 5 a
// 16-bit dimmer at addresses 4 and 5.
class FaderInput : public CoreOnRig {
 protected:
  FaderInput() {
    for (std::uint32_t k = 0; k < 4; ++k) kelvo::test::Place(rig_, 0, k, 0, k);
    kelvo::test::Place(rig_, 0, 4, AddWideDimmer(rig_), 4);
    Start({.show = false, .stage = true, .sized_stage = true});
    core->Selections.FixtureSet = 0;
  }
  // Every fader at rest: nothing changed, caught or pending.
  void Reset() {
    for (std::uint32_t i = 0; i < kPanelControlCount; ++i) {
      panel.PanelControlArray[i] = 0;
      panel.FaderReferenceLevels[i] = 0;
    }
    panel.ClearPanelControlChanges();
    for (auto& w : panel.FaderCatchBits) w = 0;
    panel.ChannelFadersPending = 0;
    panel.PlaybackFadersPending = 0;
  }
  void Move(std::uint32_t fader, std::uint8_t level) {
    panel.PanelControlArray[fader] = level;
    panel.MarkPanelControlChanged(fader);
  }
};

// A fader above the stage level does nothing until it passes it; pulled
// to 0 after catching it clears the entry.
TEST_F(FaderInput, ChannelFaderPicksUpTheStageLevel) {
  SetStage(0, 100);
  panel.FaderReferenceLevels[1] = 200;
  Move(1, 150);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue());
  EXPECT_FALSE(panel.IsFaderCaught(1));
  panel.FaderReferenceLevels[1] = 150;
  Move(1, 90);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_TRUE(panel.IsFaderCaught(1));
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 90);
  EXPECT_TRUE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FixtureMarks.Test(0));
  EXPECT_EQ(panel.ChannelFadersPending.load(), 0);
  EXPECT_FALSE(panel.IsPanelControlChanged(1));
  CProgrammer::Of(*core).BankA()[0].TimeIn = 5;
  CProgrammer::Of(*core).BankA()[0].library = 3;
  Move(1, 0);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue());
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].TimeIn, 0u);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].library, 0);

  core->Selections.FixtureSet = 255;
  Move(2, 10);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Error);
  EXPECT_EQ(panel.ChannelFadersPending.load(), 1);
}

// A 16-bit dimmer takes the fader byte x 257, and catches where the stage
// level lies on that scale, from the channel faders and the preset board.
TEST_F(FaderInput, SixteenBitDimmerFollowsTheFaderOnItsOwnScale) {
  const std::uint16_t cell = core->Services.RigCells.IntensityCell(CFaderInput::Of(*core).FixtureOfSetSlot(4));
  ASSERT_TRUE(core->Services.RigCells.CellIsWide(cell));
  CFaderInput::Of(*core).CheckFaderContext();  // references taken at 0, the stage is dark
  Move(5, 255);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[cell].value, 65535);

  Reset();
  CProgrammer::Of(*core).BankA().Clear();
  SetStage(cell, 300);
  Move(5, 1);  // 257: still below the stage
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[cell].HasValue());
  panel.FaderReferenceLevels[5] = 1;
  Move(5, 2);  // 514: passes it
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[cell].value, 514);

  Reset();
  SetStage(cell, 0);
  panel.FaderLayout = 2;  // Wide: playback fader 23 + 4 is channel 5
  panel.PageSizeMode = 1;
  panel.PanelControlArray[123] = 255;
  panel.FaderReferenceLevels[123] = 255;
  Move(27, 255);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).FaderBank()[cell].value, 65535);
}

// A new fixture set or page drops every playback fader's catch.
TEST_F(FaderInput, ContextChangeDropsTheCatch) {
  CFaderInput::Of(*core).CheckFaderContext();
  panel.SetFaderCaught(30, true);
  panel.PanelControlArray[30] = 77;
  CFaderInput::Of(*core).CheckFaderContext();
  EXPECT_TRUE(panel.IsFaderCaught(30));
  core->Selections.FixtureSet = 1;
  CFaderInput::Of(*core).CheckFaderContext();
  EXPECT_FALSE(panel.IsFaderCaught(30));
  EXPECT_EQ(panel.FaderReferenceLevels[30].load(), 77);
}

// 24 faders as two rows of 12: the dominant row through its master, the
// other row added through its own, the preset toggles holding a row full.
TEST_F(FaderInput, TwoPresetRowsMixThroughTheirMasters) {
  panel.FaderLayout = 1;
  panel.PageSizeMode = 1;
  const struct {
    std::uint8_t a, b, master_a, master_b;
    bool toggle_a;
    std::uint16_t level;
  } cases[] = {
      {255, 0, 128, 0, false, 127},  // the fixed-point mix truncates: 127, not 128
      {255, 0, 255, 0, false, 255},
      {10, 200, 128, 255, false, 200},
      {100, 50, 255, 255, false, 100},
      {200, 0, 0, 0, true, 200},
  };
  for (const auto& c : cases) {
    Reset();
    core->PanelKeys.ToggledControls[3] = c.toggle_a ? 1u << (123 % 32) : 0;
    panel.PanelControlArray[123] = c.master_a;
    panel.PanelControlArray[124] = c.master_b;
    panel.FaderReferenceLevels[123] = c.master_a;
    panel.FaderReferenceLevels[124] = c.master_b;
    Move(23, c.a);
    Move(35, c.b);
    CProgrammer::Of(*core).FaderBank().Clear();
    EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
    EXPECT_EQ(CProgrammer::Of(*core).FaderBank()[0].value, c.level) << int(c.a) << " " << int(c.b);
    EXPECT_FALSE(CProgrammer::Of(*core).BankA()[0].HasValue());
  }
}

TEST_F(FaderInput, FadersAsEditorWriteTheProgrammer) {
  show_header.SystemFlags |= kelvo::SystemFlag::Faders_As_Editor;
  panel.PanelControlArray[123] = 255;
  Move(24, 180);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[1].value, 180);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).LastLevels[1].value, 180);
  EXPECT_TRUE(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FixtureMarks.Test(1));
  EXPECT_FALSE(CProgrammer::Of(*core).FaderBank()[1].HasValue());
}

TEST_F(FaderInput, TimeFaderKeepsTheProportionOfARunningFade) {
  const FaderInputState& faders = FaderInputTestAccess::State(CFaderInput::Of(*core));
  Move(121, 64);  // an up time of 5 s
  Move(123, 255);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(2500), msg::Done);  // halfway
  ASSERT_EQ(faders.FadeA.Duration, 5000u);
  ASSERT_EQ(faders.FadeA.Elapsed, 2500u);
  Move(121, 103);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  const std::uint32_t t = FaderToTime(103);
  EXPECT_EQ(faders.UpTime, t);
  EXPECT_EQ(faders.FadeA.Duration, t);
  EXPECT_EQ(faders.FadeA.Elapsed, t * 32767 / 65535);
  // The down time rescales only a fade that runs down.
  Move(122, 50);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  EXPECT_EQ(faders.FadeA.Duration, t);
  EXPECT_EQ(faders.DownTime, FaderToTime(50));
}

TEST_F(FaderInput, MasterLeavingFullFadesDownWithTheDownTime) {
  const FaderInputState& faders = FaderInputTestAccess::State(CFaderInput::Of(*core));
  Move(122, 16);  // a down time of 1.25 s
  panel.FaderReferenceLevels[123] = 255;
  Move(23, 200);
  Move(123, 0);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  EXPECT_TRUE(faders.FadeA.Running());
  EXPECT_EQ(faders.FadeA.Duration, 1250u);
  EXPECT_EQ(CProgrammer::Of(*core).FaderBank()[0].value, 200) << "the fade starts where the master was";
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(625), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).FaderBank()[0].value, 200 * (255 * (65535 - 32767) / 65535) / 255);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(700), msg::Done);
  EXPECT_FALSE(faders.FadeA.Running());
  EXPECT_FALSE(CProgrammer::Of(*core).FaderBank()[0].HasValue()) << "the master's level once the fade is over";
  EXPECT_EQ(panel.PlaybackFadersPending.load(), 0);
  // Pushed up from zero, the up time runs.
  Move(121, 32);  // an up time of 2.5 s
  Move(123, 255);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessPlaybackFaders(0), msg::Done);
  EXPECT_TRUE(faders.FadeA.Running());
  EXPECT_EQ(faders.FadeA.Duration, 2500u);
  EXPECT_EQ(faders.Direction & FaderInputState::kMasterADown, 0u);
}

// The parameter at list place i over the selection, with its own pick-up.
TEST_F(FaderInput, ParameterFaderSetsTheParameterOverTheSelection) {
  panel.FaderMode = 3;
  ProgrammerTestAccess::ParameterBanks(CProgrammer::Of(*core)).Append(kelvo::kCodeDimmer, 0);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(2), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(0), msg::Done);
  CFaderInput::Of(*core).CheckFaderContext();  // references taken at 0, the stage is dark
  Move(1, 120);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, 120);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[2].value, 120);
  EXPECT_FALSE(CProgrammer::Of(*core).BankA()[1].HasValue());
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsCellSelected(0));
  EXPECT_EQ(CProgrammer::Of(*core).WheelParameter(), kelvo::kCodeDimmer);
  // Level 0 is a value here, not a clear.
  Move(1, 0);
  EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[0].value, core->Services.RigCells.ClampToStepRange(0, 0));
}

}  // namespace

// The panel's fader records land on another thread than the refresh's. A
// move that lands while the refresh works on the faders is taken by the next
// refresh: after the last move and one more refresh the programmer holds it.
TEST_F(FaderInput, AMoveThatLandsDuringTheRefreshIsTakenByTheNext) {
  SetStage(0, 0);
  panel.SetFaderCaught(1, true);
  for (int round = 0; round < 300; ++round) {
    std::atomic<bool> moving{true};
    std::uint8_t last = 0;
    std::thread panel_side([&] {
      for (int i = 1; i <= 200; ++i) {
        last = static_cast<std::uint8_t>((round + i) % 250 + 1);
        Move(1, last);
      }
      moving = false;
    });
    while (moving) EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
    panel_side.join();
    EXPECT_EQ(CFaderInput::Of(*core).ProcessChannelFaders(), msg::Done);
    ASSERT_EQ(CProgrammer::Of(*core).BankA()[0].value, last) << "round " << round << ": the last move was lost";
  }
}
