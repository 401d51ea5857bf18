#include "engine/pot_faders.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/panel_control_state.h"
#include "engine/playback_engine.h"
#include "engine/tests/fake_pot.h"

namespace kelvo {
namespace {

using test::FakePot;
using test::Log;

struct Faders {
  Faders() {
    road.panel = &panel;
    road.pot = [this](std::uint8_t slot) -> IPotControlHost* {
      auto it = pots.find(slot);
      return it == pots.end() ? nullptr : &it->second;
    };
    road.touch_pot = [this](std::uint8_t slot) { touched.push_back(slot); };
    road.env = [this] { return env; };
    road.take_command_from_panel = [this] { return std::exchange(command_waiting, false); };
  }
  void Move(std::uint32_t control, std::uint8_t v) {
    panel.PanelControlArray[control] = v;
    panel.MarkPanelControlChanged(control);
  }

  CPanelControlState panel;
  std::map<std::uint8_t, FakePot> pots;
  std::vector<std::uint8_t> touched;
  PotControlEnv env;
  bool command_waiting = false;
  PotFaderRoad road;
};

TEST(PotFaderStep, FadersReachTheirPotsWithPickUpAndGo) {
  Faders f;
  f.env.fader_bo = true;
  FakePot& pot1 = f.pots[5];  // fader 1: a waiting dimmer scene at 0
  pot1.pot.Mode = PlaybackKind::kLook;
  pot1.state = pb::Waiting;
  pot1.fader = 0;
  FakePot& pot2 = f.pots[6];  // fader 2: level 200, not yet caught
  pot2.pot.Mode = PlaybackKind::kChase;
  pot2.fader = 200;
  f.Move(1, 90);
  f.Move(2, 100);
  f.Move(3, 50);  // fader 3 has no pot
  RunPotFaders(f.road);
  EXPECT_EQ(pot1.log, (Log{"go 0 cut"}));
  EXPECT_EQ(f.touched, (std::vector<std::uint8_t>{5}));
  EXPECT_TRUE(f.panel.IsFaderCaught(1));
  EXPECT_FALSE(f.panel.IsFaderCaught(2));
  EXPECT_EQ(pot2.fader, 200);
  EXPECT_EQ(f.panel.FaderReferenceLevels[2].load(), 100);
  EXPECT_EQ(f.panel.ChannelFadersPending.load(), 0);
  EXPECT_FALSE(f.panel.IsPanelControlChanged(1));
  // The second move passes the level: caught, and the level follows.
  f.Move(2, 230);
  RunPotFaders(f.road);
  EXPECT_TRUE(f.panel.IsFaderCaught(2));
  EXPECT_EQ(pot2.fader, 230);
}

// The panel's records land on another thread while the tick reads the
// faders. A move that lands once a fader's level was read is taken by the
// next tick: the change bits it raises are not cleared behind it.
TEST(PotFaderStep, AMoveLandingWhileTheTickReadsTheFadersIsTakenByTheNextTick) {
  Faders f;
  f.env.fader_bo = true;
  FakePot& pot = f.pots[5];  // fader 1: a waiting dimmer scene at 0
  pot.pot.Mode = PlaybackKind::kLook;
  pot.state = pb::Waiting;
  pot.fader = 0;
  FakePot& qlist = f.pots[kQlistSlot];
  qlist.slot = kQlistSlot;
  f.env.xfader_as_ltp = true;
  f.Move(1, 90);
  f.Move(kControlCrossfaderA, 10);
  // Each pot the tick touches has had its level read: the next record lands then.
  f.road.touch_pot = [&f](std::uint8_t slot) {
    f.touched.push_back(slot);
    if (slot == 5) f.Move(1, 180);
    if (slot == kQlistSlot) f.Move(kControlCrossfaderA, 60);
  };
  RunPotFaders(f.road);
  EXPECT_EQ(f.touched, (std::vector<std::uint8_t>{5, kQlistSlot}));
  EXPECT_EQ(int{pot.fader}, 90);
  EXPECT_EQ(int{qlist.fader}, 10);
  RunPotFaders(f.road);
  EXPECT_EQ(int{pot.fader}, 180);
  EXPECT_EQ(int{qlist.fader}, 60);
}

TEST(PotFaderStep, CrossfaderPotsAndTheQlistPair) {
  Faders f;
  FakePot& xf = f.pots[7];  // fader 3: a scene played as crossfader
  xf.pot.Mode = PlaybackKind::kLook;
  xf.pot.PotMode = 1;
  xf.state = pb::Waiting;
  xf.flags = pb::AsCrossfader;
  FakePot& qlist = f.pots[kQlistSlot];
  qlist.slot = kQlistSlot;
  f.env.xfader_as_ltp = true;
  f.Move(3, 40);
  f.Move(kControlCrossfaderA, 10);
  RunPotFaders(f.road);
  EXPECT_EQ(xf.log, (Log{"go 0 cut"}));
  EXPECT_EQ(qlist.fader, 10);
  EXPECT_EQ(f.touched, (std::vector<std::uint8_t>{7, kQlistSlot}));
  EXPECT_FALSE(f.panel.IsPanelControlChanged(kControlCrossfaderA));
}

TEST(PotFaderStep, ACommandFromThePanelLeavesThePotFaders) {
  Faders f;
  f.command_waiting = true;
  FakePot& pot = f.pots[5];
  pot.fader = 0;
  pot.pot.Mode = PlaybackKind::kLook;
  f.Move(1, 70);
  RunPotFaders(f.road);
  EXPECT_EQ(pot.fader, 0);
  EXPECT_FALSE(f.command_waiting);
  // Nothing pending: the step does nothing.
  f.panel.PanelControlArray[1] = 5;
  RunPotFaders(f.road);
  EXPECT_EQ(pot.fader, 0);
}

// A playback given something new asks for its fader where it stands. The
// console may take the fader's change bit, the pending flag and the catch
// bit before the tick comes (the editor's level keys free the faders to
// catch again): the tick still takes the fader, without pick-up, and only
// once.
TEST(PotFaderStep, AnAssignmentTakesItsFaderWhereItStandsWhateverTheConsoleTookFirst) {
  Faders f;
  f.env.fader_bo = true;
  FakePot& pot = f.pots[5];  // fader 1: a new pot's scene fading in at full
  pot.pot.Mode = PlaybackKind::kLook;
  pot.state = pb::Fading;
  FakePot& grab = f.pots[kControl119Slot];
  grab.slot = kControl119Slot;
  grab.pot.Mode = PlaybackKind::kLook;
  grab.state = pb::Fading;
  f.panel.PanelControlArray[kControlFader119] = 40;
  f.panel.RequestPotFaderPosition(1);
  f.panel.RequestPotFaderPosition(2);  // fader 2 has no pot
  f.panel.RequestPotFaderPosition(kControlFader119);
  f.panel.RequestPotFaderPosition(30);  // no pot fader: not asked
  EXPECT_FALSE(f.panel.IsPotFaderPositionRequested(30));
  // A command from the panel ends the loop before fader 1: it stays asked.
  f.command_waiting = true;
  RunPotFaders(f.road);
  EXPECT_EQ(pot.fader, 255);
  EXPECT_TRUE(f.panel.IsPotFaderPositionRequested(1));
  RunPotFaders(f.road);
  EXPECT_EQ(pot.fader, 0);
  EXPECT_EQ(pot.log, (Log{"stop now manual"}));
  EXPECT_EQ(grab.fader, 40) << "taken without pick-up";
  EXPECT_TRUE(f.panel.IsFaderCaught(1));
  EXPECT_FALSE(f.panel.AnyPotFaderPositionRequested());
  f.panel.PanelControlArray[kControlFader119] = 90;
  RunPotFaders(f.road);
  EXPECT_EQ(grab.fader, 40) << "once";
}

}  // namespace
}  // namespace kelvo
