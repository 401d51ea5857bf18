/*
 * Exercises the pot control functions against a FakePot whose log records each go, stop and end
 * the code asks for. Each test sets the fake's mode, state, flags and fader level and builds a
 * PotControlEnv inline, leaving every other setting at its default. It then calls one control and
 * checks three things: the return value, the flags or fields left behind, and the log. Some tests
 * send several calls to the same pot, so each later check depends on the state the earlier calls
 * left.
 */
#include "engine/pot_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rate_curve.h"
#include "engine/tests/fake_pot.h"

namespace kelvo {
namespace {

using test::FakePot;
using test::Log;

// The loop runs the same checks for look and chase modes. On a running pot, GO logs a stop and
// returns 0. With the fifth argument set, the same key returns 1 and logs nothing, which the test
// name calls solo.
TEST(PotKeys, GoOnARunningPotStopsItOrReportsInSolo) {
  for (const PlaybackKind kind : {PlaybackKind::kLook, PlaybackKind::kChase}) {
    FakePot pot;
    pot.pot.Mode = kind;
    EXPECT_EQ(PotKey(pot, {}, kKeyGo, true, false, false), 0u);
    EXPECT_EQ(pot.log, (Log{"stop manual"}));
    FakePot solo;
    solo.pot.Mode = kind;
    EXPECT_EQ(PotKey(solo, {}, kKeyGo, true, true, false), 1u);
    EXPECT_TRUE(solo.log.empty());
    // Waiting for go: the GO starts it.
    FakePot waiting;
    waiting.pot.Mode = kind;
    // A waiting pot takes GO as a start: it logs "go 1" and returns 1.
    waiting.state = pb::Waiting;
    EXPECT_EQ(PotKey(waiting, {}, kKeyGo, true, false, false), 1u);
    EXPECT_EQ(waiting.log, (Log{"go 1"}));
  }
}

TEST(PotKeys, HeldPotsPendingObjectsAndEmptyPots) {
  FakePot held;  // a held chase: GO does nothing, its flash key steps it
  held.pot.Mode = PlaybackKind::kChase;
  held.flags = pb::Hold;
  EXPECT_EQ(PotKey(held, {}, kKeyGo, true, false, false), 0u);
  EXPECT_TRUE(held.log.empty());
  // The Hold flag is set again before the flash key, so this check does not depend on what the GO
  // call left in the flags.
  held.flags = pb::Hold;
  EXPECT_EQ(PotKey(held, {}, kKeyFlash, true, false, false), 1u);
  EXPECT_EQ(held.log, (Log{"go 1"}));

  FakePot pending;
  // A pending pot takes GO like a waiting one: it logs "go 1" and returns 1.
  pending.pending = true;
  EXPECT_EQ(PotKey(pending, {}, kKeyGo, true, false, false), 1u);
  EXPECT_EQ(pending.log, (Log{"go 1"}));

  FakePot empty;
  // An idle pot ignores GO: it returns 0 and logs nothing.
  empty.state = pb::Idle;
  EXPECT_EQ(PotKey(empty, {}, kKeyGo, true, false, false), 0u);
  EXPECT_TRUE(empty.log.empty());

  // A scene that flashes to the beat only flashes.
  FakePot beat;
  beat.pot.Mode = PlaybackKind::kLook;
  beat.pot.Loop.flags |= loop_flag::S2L;
  // This needs both env.s2l and the S2L loop flag. The test checks the whole flag word, not single
  // bits, so any change to which flags GO sets in this case breaks it.
  EXPECT_EQ(PotKey(beat, PotControlEnv{.s2l = true}, kKeyGo, true, false, false), 0u);
  EXPECT_EQ(beat.flags, 0x320u);
}

// The sequence is: a flash on a waiting pot at fader 0 starts it and returns 1. A release with the
// sixth argument set keeps Flash. A plain release after FlashSubMaster clears every flag, and
// because the fader is 0 the pot drops back to Waiting.
TEST(PotKeys, FlashStartsAWaitingPotAndALatchedFlashStaysOn) {
  FakePot pot;
  pot.pot.Mode = PlaybackKind::kLook;
  pot.state = pb::Waiting;
  pot.fader = 0;
  EXPECT_EQ(PotKey(pot, {}, kKeyFlash, true, false, false), 1u);
  EXPECT_EQ(pot.state, pb::Running);
  EXPECT_EQ(PotKey(pot, {}, kKeyFlash, false, false, true), 0u);  // latched
  EXPECT_TRUE(pot.flags & pb::Flash);
  pot.flags |= pb::FlashSubMaster;
  EXPECT_EQ(PotKey(pot, {}, kKeyFlash, false, false, false), 0u);
  EXPECT_EQ(pot.flags, 0u);
  EXPECT_EQ(pot.state, pb::Waiting);  // fader at 0: back to waiting
  // A temporary cue keeps its state.
  pot.pot.AssignmentNum = 1003;
  pot.state = pb::Waiting;
  ToggleFlash(pot);
  ToggleFlash(pot);
  EXPECT_EQ(pot.state, pb::Running);
}

// SetHold on a chase sets only Hold in the pot flags plus the Manual loop flag. ToggleDirection on
// a fading pot then issues an automatic "go 0" and sets Direction. The change mask reads 4 after
// the first call and 5 after the second.
TEST(PotKeys, HoldAndDirection) {
  FakePot pot;
  pot.pot.Mode = PlaybackKind::kChase;
  EXPECT_EQ(SetHold(pot, true), msg::Done);
  EXPECT_EQ(pot.flags, pb::Hold);
  EXPECT_TRUE(pot.pot.Loop.flags & loop_flag::Manual);
  EXPECT_EQ(pot.pot.AssChngMsk, 4u);
  pot.state = pb::Fading;
  EXPECT_EQ(ToggleDirection(pot), msg::Done);
  EXPECT_EQ(pot.log, (Log{"go 0"}));
  EXPECT_TRUE(pot.flags & pb::Hold);  // kept through the automatic GO
  EXPECT_TRUE(pot.pot.Loop.flags & loop_flag::Direction);
  EXPECT_EQ(pot.pot.AssChngMsk, 5u);
  EXPECT_EQ(SetHold(pot, false), msg::Done);
  EXPECT_FALSE(pot.pot.Loop.flags & loop_flag::Manual);
}

// Level 100 is caught when a move reaches or crosses it in either direction, including a move that
// starts or ends exactly on it. The move 40→99 stops short, and 101→200 starts above 100 and moves
// away, so neither catches.
TEST(PotFaders, PickUp) {
  const struct {
    std::uint8_t level, previous, now;
    bool catches;
  } cases[] = {{100, 90, 110, true}, {100, 110, 90, true}, {100, 100, 120, true},
               {100, 120, 100, true}, {100, 40, 99, false}, {100, 101, 200, false}};
  for (const auto& c : cases) EXPECT_EQ(FaderCatches(c.level, c.previous, c.now), c.catches);

  FakePot pot;
  pot.pot.Mode = PlaybackKind::kLook;
  pot.fader = 100;
  bool caught = false;
  // Level 100 and a move from 40 to 60: nothing reaches 100, so the call returns false and changes
  // nothing.
  EXPECT_FALSE(FaderMoved(pot, {}, 60, 40, caught, false));
  EXPECT_FALSE(caught);
  EXPECT_EQ(pot.fader, 100);  // not caught: nothing changes
  // Pulling the fader to 0 sets caught even though 100 was never crossed. The pot's level still
  // stays 100 during this call.
  EXPECT_FALSE(FaderMoved(pot, {}, 0, 60, caught, false));
  EXPECT_TRUE(caught);  // pulled to 0: caught whatever the level
  EXPECT_EQ(pot.fader, 100);
  caught = false;
  // With caught reset, the move 60→130 crosses 100, so the pot catches, takes 130 and counts one
  // change.
  FaderMoved(pot, {}, 130, 60, caught, false);
  EXPECT_TRUE(caught);
  EXPECT_EQ(pot.fader, 130);
  EXPECT_EQ(pot.changed, 1);
}

// Each case starts a waiting dimmer scene from 0 to 50. With fader_bo and no shift it logs "go 0
// cut"; with shift it logs a plain "go 0". Without fader_bo nothing starts, yet the level still
// follows to 50.
TEST(PotFaders, FaderGoOffZero) {
  struct Case {
    bool fader_bo, shift;
    Log log;
  };
  const Case cases[] = {{true, false, {"go 0 cut"}}, {true, true, {"go 0"}}, {false, false, {}}};
  for (const auto& c : cases) {
    FakePot pot;  // a waiting dimmer scene with its fader at 0
    pot.pot.Mode = PlaybackKind::kLook;
    pot.state = pb::Waiting;
    pot.fader = 0;
    bool caught = true;
    const bool go = FaderMoved(pot, PotControlEnv{.shift = c.shift, .fader_bo = c.fader_bo}, 50, 0, caught, false);
    EXPECT_EQ(go, !c.log.empty());
    EXPECT_EQ(pot.log, c.log);
    EXPECT_EQ(pot.fader, 50);
    // Back to 0: stops with FaderBO, else only the level moves.
    pot.log.clear();
    pot.state = pb::Running;
    FaderMoved(pot, PotControlEnv{.shift = c.shift, .fader_bo = c.fader_bo}, 0, 50, caught, false);
    // Back at 0 with fader_bo, the pot logs "stop now manual" without shift and "stop manual" with
    // shift. Without fader_bo nothing is logged.
    EXPECT_EQ(pot.log, c.fader_bo ? Log{c.shift ? "stop manual" : "stop now manual"} : Log{});
  }
  // Forced on a direct-playback fader without the setting.
  FakePot direct;
  direct.pot.Mode = PlaybackKind::kChase;
  direct.state = pb::Waiting;
  direct.fader = 0;
  bool caught = true;
  // The last argument set to true starts the chase even though every env setting is at its
  // default.
  EXPECT_TRUE(FaderMoved(direct, {}, 10, 0, caught, true));
  // A scene of another parameter starts when FaderBO and SHIFT differ, never as a cut.
  for (const bool fader_bo : {false, true}) {
    for (const bool shift : {false, true}) {
      FakePot colour;
      colour.pot.Mode = PlaybackKind::kLook;
      colour.level_parameter = 12;
      colour.state = pb::Waiting;
      colour.fader = 0;
      const bool go = FaderMoved(colour, PotControlEnv{.shift = shift, .fader_bo = fader_bo}, 10, 0, caught, false);
      EXPECT_EQ(go, fader_bo != shift);
      EXPECT_EQ(colour.log, go ? Log{"go 0"} : Log{});
    }
  }
}

// The first call brings both crossfaders to 255 from 200 and 210 without FadersReversed, which
// ends the fade and sets the flag. With the flag set, both returning to 0 end it again, clear the
// flag and leave the level at 0.
TEST(PotFaders, CuePageCrossfadersEndTheFadeAndTurnRound) {
  FakePot page;
  page.pot.Mode = PlaybackKind::kLook;
  page.pot.AssignmentNum = 30010;
  page.slot = 25;
  page.state = pb::Fading;
  page.flags = pb::ManualCrossfade;
  // Both arrive at 255 without the flag: the fade ends and the flag is set.
  EXPECT_FALSE(Crossfaders(page, {}, 255, 255, 200, 210));
  EXPECT_EQ(page.log, (Log{"end"}));
  EXPECT_TRUE(page.flags & pb::FadersReversed);
  // With the flag both arriving back at 0 end it and clear it.
  page.log.clear();
  EXPECT_FALSE(Crossfaders(page, {}, 0, 0, 40, 30));
  EXPECT_EQ(page.log, (Log{"end"}));
  EXPECT_FALSE(page.flags & pb::FadersReversed);
  EXPECT_EQ(page.fader, 0);
  // With xfader_as_ltp and no movement at all (0 to 0 on both), the call returns true.
  EXPECT_TRUE(Crossfaders(page, PotControlEnv{.xfader_as_ltp = true}, 0, 0, 0, 0));
}

// Both faders moving from 0 to 20 cut-start the waiting pot and set ManualArmed and
// ManualCrossfade. Returning to 0 then returns false, sets FadersCompleted and logs "stop now
// manual".
TEST(PotFaders, APotPlayedAsCrossfaderStartsAndStops) {
  FakePot pot;
  pot.pot.Mode = PlaybackKind::kLook;
  pot.state = pb::Waiting;
  pot.flags = pb::AsCrossfader;
  EXPECT_TRUE(Crossfaders(pot, {}, 20, 20, 0, 0));
  EXPECT_EQ(pot.log, (Log{"go 0 cut"}));
  EXPECT_TRUE(pot.flags & pb::ManualArmed);
  EXPECT_TRUE(pot.flags & pb::ManualCrossfade);
  pot.log.clear();
  EXPECT_FALSE(Crossfaders(pot, {}, 0, 0, 20, 20));
  EXPECT_TRUE(pot.flags & pb::FadersCompleted);
  EXPECT_EQ(pot.log, (Log{"stop now manual"}));
  // A fader ahead of a running fade takes it over.
  FakePot fading;
  fading.state = pb::Fading;
  fading.p2 = 1000;
  // Faders moving from 9 to 10 during a fade put the pot under ManualCrossfade.
  Crossfaders(fading, {}, 10, 10, 9, 9);
  EXPECT_TRUE(fading.flags & pb::ManualCrossfade);
}

// Stepping down from RateAmp 0 stays at 0, leaves rate 0 and returns 2. From 299, the first step
// up reaches 300 and the second is held there, returning 1.
TEST(PotWheels, RateEffectRateSoftLevelAndSubMaster) {
  FakePot pot;
  pot.pot.Fade.RateAmp = 0;
  EXPECT_EQ(StepRate(pot, -1), 2u);
  EXPECT_EQ(pot.pot.Fade.RateAmp, 0);
  EXPECT_EQ(pot.rate, 0);
  EXPECT_EQ(pot.pot.TmChngMsk, 4u);
  pot.pot.Fade.RateAmp = 299;
  StepRate(pot, 1);
  EXPECT_EQ(StepRate(pot, 1), 1u);  // held at the top of the curve, a cut
  EXPECT_EQ(pot.pot.Fade.RateAmp, 300);
  EXPECT_EQ(ResetRate(pot), 0u);
  EXPECT_EQ(pot.rate, 100);
  // A step of -5 from EffRateAmp 150 moves it only to 149, and eff_rate follows the curve at that
  // position.
  pot.pot.EffRateAmp = 150;
  StepEffectRate(pot, -5);
  EXPECT_EQ(pot.pot.EffRateAmp, 149);
  EXPECT_EQ(pot.eff_rate, RatePercentFromPosition(149));
  ResetEffectRate(pot);
  EXPECT_EQ(pot.eff_rate, 100);
  // SetRatePercent returns the pot's new rate and stores the truncated position that
  // RateSettingForPercent gives for 200.
  EXPECT_EQ(SetRatePercent(pot, 200), pot.rate);
  EXPECT_EQ(pot.pot.Fade.RateAmp, RateSettingForPercent(200).position);

  // SoftLevel is clamped to the range 0 to 100. For example, 98+5 gives 100 and 100-120 gives 0.
  pot.pot.Fade.SoftLevel = 98;
  StepSoftLevel(pot, 5);
  EXPECT_EQ(pot.pot.Fade.SoftLevel, 100);
  StepSoftLevel(pot, -120);
  EXPECT_EQ(pot.pot.Fade.SoftLevel, 0);
  EXPECT_EQ(pot.pot.TmChngMsk, 6u);

  // Each SubMaster step is 0x0303 and the result is clamped. For example, 65000+1 gives 65535, two
  // steps down give 63993, and 100-1 gives 0 rather than wrapping.
  pot.pot.SubMaster = 65000;
  StepSubMaster(pot, 1);
  EXPECT_EQ(pot.pot.SubMaster, 65535);
  StepSubMaster(pot, -2);
  EXPECT_EQ(pot.pot.SubMaster, 65535 - 2 * 0x0303);
  pot.pot.SubMaster = 100;
  StepSubMaster(pot, -1);
  EXPECT_EQ(pot.pot.SubMaster, 0);
}

}  // namespace
}  // namespace kelvo
