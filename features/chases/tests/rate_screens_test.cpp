// The rate and submaster screens on a core over a playing engine: the rate taught from
// five taps on the manual clock (also across the tick count's wrap), and the
// submaster level set after AT.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/composer_port.h"
#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/rate_curve.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "features/store/store.h"

namespace kelvo {
namespace {

// Tests the rate and submaster screens of a core over a playing engine by feeding key events to
// the current screen's handler. RunChase stores a chase and runs it on playback 3. TeachFiveTaps
// walks the teach sequence against the fixture's clock, and RateFor computes the percent the taps
// should teach from the chase's average step time. Other tests set the submaster with AT followed
// by digits or level keys, and read the command line the composers build for the A\B crossfader.
constexpr std::uint32_t kPlayback = 3;
// Slots sit four above playback numbers, so playback 3 is slot 7.
constexpr std::uint32_t kSlot = kPlayback + 4;

InputEvent MakeKey(std::uint8_t code, std::uint32_t argument = 0) {
  return InputEvent{code, argument, 0, event_flags::kKeyEvent};
}

class RateScreens : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    test::StoreConsoleScene(*system, 1, {200});
  }

  // Chase n with `steps` stored steps (odd numbers: the first brings a
  // blackout step after it), running on the playback.
  void RunChase(std::uint32_t n, std::uint32_t steps) {
    ASSERT_NE(CObjects::Of(core()).CreateChase(n), kNoHandle);
    CStore::Of(core()).SetStoreOptionsField(1);
    // The s-th step goes to number 2s − 1, so a chase of two steps stores steps 1 and 3. Each
    // store must succeed before the chase is loaded.
    for (std::uint32_t s = 1; s <= steps; ++s) ASSERT_TRUE(msg::IsSuccess(CStore::Of(core()).StoreStep(n, 2 * s - 1)));
    ASSERT_EQ(system->EntryPoints()->LoadChaseOnSlot(kSlot, n, pb::HowRun), msg::Done);
  }
  CPlayback& pb() { return *core().PlaybackInSlot(kSlot); }
  MessageCode Press(std::uint8_t code, std::uint32_t argument = 0) {
    InputEvent e = MakeKey(code, argument);
    // Press bypasses the dispatcher and calls the handler of whatever screen is current, so a
    // screen change caused by one press decides which handler takes the next.
    return core().RunScreenHandler(core().Modes.CurrentMode.load(), &e);
  }
  // Teach on, the playback chosen, then five taps `apart` ms apart; the
  // answer of the fifth.
  MessageCode TeachFiveTaps(std::uint32_t apart) {
    core().GoToMode(screen::kRate, 0, 1);
    EXPECT_EQ(Press(kFnTeach), msg::Done);
    EXPECT_EQ(Press(kFnPlaybackSelect, kPlayback), msg::Done);  // chooses the playback
    // The choosing press and the first tap fall on the same tick. The clock then advances after
    // each of taps 1 to 4, so taps 1 to 5 span four intervals of `apart` ms.
    for (int tap = 1; tap < 5; ++tap) {
      EXPECT_EQ(Press(kFnPlaybackSelect, kPlayback), msg::Done);
      clock.Advance(apart);
    }
    return Press(kFnPlaybackSelect, kPlayback);
  }
  // The taught percent is whole: 1000 x step (1/100 s) / interval (ms), cut.
  std::uint16_t RateFor(std::uint32_t step_time, std::uint32_t interval_ms) {
    // For example, a step of 50 (half a second) taught with 500 ms taps gives 1000 × 50 / 500 =
    // 100 percent. RateSettingForPercent then yields the percent the playback reports.
    return RateSettingForPercent(1000 * step_time / interval_ms).percent;
  }
};

TEST_F(RateScreens, FiveTapsTeachTheRateOfAChase) {
  RunChase(1, 2);
  // The average step time is read from chase 1 itself, so the expected rate follows whatever the
  // stored steps hold.
  const std::int32_t step = CChases::Of(core()).AverageChaseStepTime(1);
  ASSERT_GT(step, 0);
  EXPECT_EQ(TeachFiveTaps(500), msg::Done);
  EXPECT_EQ(pb().RatePercent(), RateFor(static_cast<std::uint32_t>(step), 500));
  EXPECT_NE(pb().Flags() & 0x100000, 0u) << "a new round of taps begins";
  EXPECT_EQ(Press(kFnTeach), msg::Done) << "Teach again ends it";
  EXPECT_EQ(pb().Flags() & 0x100000, 0u);
}

TEST_F(RateScreens, TapsAcrossTheTickCountWrapMeasureTheRealInterval) {
  RunChase(1, 2);
  const std::int32_t step = CChases::Of(core()).AverageChaseStepTime(1);
  // The taps cross the top of the 32-bit tick count. The rate must still match plain 400 ms taps,
  // so the interval across the wrap has to count as 400.
  clock.Set(0xFFFFFFFFu - 1200);  // the wrap falls between the third and fourth tap
  EXPECT_EQ(TeachFiveTaps(400), msg::Done);
  EXPECT_EQ(pb().RatePercent(), RateFor(static_cast<std::uint32_t>(step), 400));
}

TEST_F(RateScreens, TapsWithoutAnIntervalOrAChaseWithoutStepsKeepTheRate) {
  RunChase(1, 2);
  const std::uint16_t before = pb().RatePercent();
  // Zero-ms taps give no interval, so the fifth tap answers Error and the rate stays as it was.
  EXPECT_EQ(TeachFiveTaps(0), msg::Error);
  EXPECT_EQ(pb().RatePercent(), before);

  // Chase 2 is created with no steps, so it has no step time to teach from.
  ASSERT_NE(CObjects::Of(core()).CreateChase(2), kNoHandle);
  ASSERT_EQ(system->EntryPoints()->LoadChaseOnSlot(kSlot, 2, pb::HowRun), msg::Done);
  EXPECT_EQ(Press(kFnTeach), msg::Done);  // ends the running teach
  // Clearing the path's number makes the next SELECT choose the playback again instead of counting
  // as a tap.
  core().Path.ObjectNumbers[1] = -1;           // the playback is chosen again
  EXPECT_EQ(TeachFiveTaps(500), msg::Error);
  EXPECT_EQ(pb().RatePercent(), before);
}

TEST_F(RateScreens, TeachTakesOnlyAChasePlayback) {
  ASSERT_EQ(system->EntryPoints()->LoadSceneOnSlot(kSlot, 1, pb::HowRun), msg::Done);
  core().GoToMode(screen::kRate, 0, 1);
  EXPECT_EQ(Press(kFnTeach), msg::Done);
  // A scene on the playback is refused at the choosing press, before any tap.
  EXPECT_EQ(Press(kFnPlaybackSelect, kPlayback), msg::IllegalPlayback);
}

TEST_F(RateScreens, OtherKeysLeaveTheRateScreenAndActWhereItWasEntered) {
  core().GoToMode(screen::kRate, 0, 1);
  EXPECT_EQ(Press(kFnAll), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kRate) << "its own All key stays";
  // All keeps the rate screen open and sets the rate-all choice, which RateSelectAll reads back.
  EXPECT_TRUE(CChases::Of(core()).RateSelectAll());
  EXPECT_EQ(Press(kFnScene), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);
  // RedispatchFlag makes the SCENE key act again on the main screen.
  EXPECT_EQ(core().Dispatch.RedispatchFlag, 1u);
}

TEST_F(RateScreens, SubmasterLevelsAfterAt) {
  ASSERT_EQ(system->EntryPoints()->LoadSceneOnSlot(kSlot, 1, pb::HowRun), msg::Done);
  core().GoToMode(screen::kSubmaster, 0, 1);
  ASSERT_EQ(Press(kFnPlaybackSelect, kPlayback), msg::Done);
  struct Case {
    std::uint8_t code;
    std::vector<std::uint32_t> arguments;
    std::uint16_t level;
  };
  // Keypad arguments are 61 plus the digit. Typing 75 gives byte 192 in both halves of the 16-bit
  // level (192 × 257 = 0xC0C0), and 00 gives 0. Level keys 0, 1 and 2 give 1, 32768 and 65535.
  const Case cases[] = {
      {kFnKeypad, {61 + 7, 61 + 5}, 0xC0C0},  // 75 % is level byte 192
      {kFnKeypad, {61 + 0, 61 + 0}, 0},
      {kFnLevel, {0}, 1},
      {kFnLevel, {1}, 32768},
      {kFnLevel, {2}, 65535},
  };
  for (const Case& c : cases) {
    // Each case starts from 12345, so a matching level can only have been written by that case.
    pb().Pot.SubMaster = 12345;
    EXPECT_EQ(Press(kFnAt), msg::Done);
    for (std::uint32_t a : c.arguments) EXPECT_EQ(Press(c.code, a), msg::Done);
    EXPECT_EQ(pb().Pot.SubMaster, c.level) << int(c.code) << " " << c.arguments.front();
  }
  pb().Pot.SubMaster = 12345;
  EXPECT_EQ(Press(kFnKeypad, 61 + 7), msg::Done);
  EXPECT_EQ(Press(kFnKeypad, 61 + 5), msg::Done);
  EXPECT_EQ(pb().Pot.SubMaster, 12345) << "digits without AT set nothing";
}

TEST_F(RateScreens, CommandLineShowsTheCrossfaderRateAndSubmaster) {
  // Slot 25 holds the A\B crossfader, whose submaster and rate the command line shows.
  CPlayback* ab = core().PlaybackInSlot(25);
  ASSERT_NE(ab, nullptr);
  // 65535 / 2 is 32767, which is 49.998 % of full and shows cut to 49 %.
  ab->Pot.SubMaster = 65535 / 2;
  core().GoToMode(screen::kSubmaster, 0, 1);
  core().Composers().ComposeCommandLine();
  EXPECT_NE(std::strstr(core().Screen.CommandLine.Text(), "[A\\B SubMaster]: 49%"), nullptr) << core().Screen.CommandLine.Text();
  core().GoToMode(screen::kRate, 0, 1);
  core().Composers().ComposeCommandLine();
  EXPECT_NE(std::strstr(core().Screen.CommandLine.Text(), "[A\\B Rate]: 100%,[A\\B Effect Rate]:"), nullptr)
      << core().Screen.CommandLine.Text();
}

}  // namespace
}  // namespace kelvo
