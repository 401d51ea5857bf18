// Playbacks of a real engine crossfading their looks into the output stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/panel_control_state.h"
#include "engine/pot_controls.h"
#include "engine/tests/engine_test_rig.h"

namespace kelvo {
namespace {

constexpr std::uint16_t kCells = 6;
constexpr std::uint16_t kPanCell = 5;

// Cells 0..4 are 8-bit dimmers on addresses 0..4, cell 5 an LTP pan on 5.
class CrossfadeTest : public ::testing::Test, public EngineTestRig {
 protected:
  CrossfadeTest() : EngineTestRig({.cells = kCells, .pan = [](std::uint16_t c) { return c == kPanCell; }}) {
    MakeEngine();
  }

  // Cells with a time in `own` fade by it rather than by the look's time.
  void AddScene(std::uint32_t n, std::array<std::uint16_t, kCells> levels, std::uint32_t time,
                std::array<std::uint32_t, kCells> own = {}) {
    ParamValueArray v(kCells, nullptr);
    for (std::uint16_t c = 0; c < kCells; ++c) {
      v[c].value = levels[c];
      v[c].TimeIn = own[c];
    }
    ASSERT_EQ(EngineTestRig::AddScene(n, v, time), msg::Done);
  }
  std::uint8_t Out(std::uint16_t address) const { return stage.Output()[address]; }
};

TEST_F(CrossfadeTest, TwoSecondFadeIsHalfWayAtOneSecondAndTheFaderScales) {
  AddScene(1, {255, 0, 0, 0, 0, 0}, 200);
  Tick(35);
  ASSERT_EQ(Pot(5).LoadScene(1, pb::HowFadeIn), msg::Done);
  Tick(1000);
  EXPECT_EQ(Out(0), 127);
  Tick(1000);
  EXPECT_EQ(Out(0), 255);
  EXPECT_EQ(Pot(5).StateValue(), pb::Running);
  Pot(5).SetFaderLevel(128);
  Tick(35);
  EXPECT_EQ(Out(0), 128);
  Pot(5).SetFaderLevel(1);
  Tick(35);
  EXPECT_EQ(Out(0), 1);  // a lit cell never scales to dark
}

// A cell's own time carries it past the look's time, and the fade stays open
// until it is done; a fade without such cells after one with them, and the
// other way round, keeps to the look's time.
TEST_F(CrossfadeTest, ACellWithItsOwnTimeFadesByItAndHoldsTheFadeOpen) {
  AddScene(1, {255, 0, 0, 0, 0, 0}, 200);
  AddScene(2, {0, 255, 255, 0, 0, 0}, 200, {0, 400, 0, 0, 0, 0});
  AddScene(3, {0, 0, 0, 255, 0, 0}, 200);
  Tick(35);
  ASSERT_EQ(Pot(5).LoadScene(1, pb::HowFadeIn), msg::Done);
  Tick(2000);
  EXPECT_EQ(Pot(5).StateValue(), pb::Running);

  ASSERT_EQ(Pot(5).LoadScene(2, pb::HowFadeIn), msg::Done);
  Tick(1000);
  EXPECT_EQ(Out(2), 127);
  EXPECT_EQ(Out(1), 63);
  Tick(1000);
  EXPECT_EQ(Out(2), 255);
  EXPECT_EQ(Out(1), 127);
  EXPECT_EQ(Pot(5).StateValue(), pb::Fading);
  Tick(2000);
  EXPECT_EQ(Out(1), 255);
  EXPECT_EQ(Pot(5).StateValue(), pb::Running);

  ASSERT_EQ(Pot(5).LoadScene(3, pb::HowFadeIn), msg::Done);
  Tick(2000);
  EXPECT_EQ(Out(3), 255);
  EXPECT_EQ(Pot(5).StateValue(), pb::Running);
}

TEST_F(CrossfadeTest, HtpIsTheSameInAnyPriorityOrderAndLtpFollowsIt) {
  AddScene(1, {200, 10, 0, 90, 0, 40}, 0);
  AddScene(2, {100, 250, 0, 0, 0, 120}, 0);
  AddScene(3, {0, 30, 77, 91, 0, 200}, 0);
  Tick(35);
  for (std::uint8_t k = 0; k < 3; ++k) ASSERT_EQ(Pot(5 + k).LoadScene(1 + k, pb::HowRun), msg::Done);
  const std::uint8_t pan_of[3] = {40, 120, 200};
  std::array<std::uint8_t, 3> order{0, 1, 2};
  do {
    // The three pots take ranks 0..2 in this order.
    for (std::uint8_t r = 0; r < 3; ++r) {
      engine->PriorityOrder()[r] = order[r];
      engine->PriorityInverse()[order[r]] = r;
    }
    Tick(35);
    EXPECT_EQ(Out(0), 200);
    EXPECT_EQ(Out(1), 250);
    EXPECT_EQ(Out(2), 77);
    EXPECT_EQ(Out(3), 91);
    EXPECT_EQ(Out(kPanCell), pan_of[order[0]]);
    EXPECT_EQ(engine->TopPot(), 5 + order[0]);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(CrossfadeTest, ReleasedPotFadesOutAndBlindPotWritesNothing) {
  AddScene(1, {255, 0, 0, 0, 0, 0}, 0);
  Tick(35);
  EXPECT_EQ(Pot(5).LoadScene(1, pb::HowRun), msg::Done);
  Tick(35);
  EXPECT_EQ(Out(0), 255);
  Pot(5).SetFlags(Pot(5).Flags() | pb::Blind);
  Tick(35);
  EXPECT_EQ(Out(0), 0);
  Pot(5).SetFlags(Pot(5).Flags() & ~pb::Blind);
  Pot(5).Release(true);
  std::uint8_t last = 255;
  for (int i = 0; i < 200 && Pot(5).StateValue() != pb::Idle; ++i) {
    Tick(35);
    EXPECT_LE(Out(0), last);
    last = Out(0);
  }
  Tick(35);
  EXPECT_EQ(Out(0), 0);
}

// A new fade starts from what the pot showed, the fader's scaling taken back
// out above the dimmer's lowest value.
TEST_F(CrossfadeTest, NewFadeStartsFromTheUnscaledLevelAboveTheLowestValue) {
  fade[0].min_value = 20;
  AddScene(1, {200, 0, 0, 0, 0, 0}, 0);
  AddScene(2, {200, 90, 0, 0, 0, 0}, 100);
  Tick(35);
  ASSERT_EQ(Pot(5).LoadScene(1, pb::HowRun), msg::Done);
  Pot(5).SetFaderLevel(128);
  Tick(35);
  ASSERT_EQ(Out(0), ScaleByLevel(200, 65535 * 128 / 255, 20));
  ASSERT_EQ(Pot(5).LoadScene(2, pb::HowFadeIn), msg::Done);
  EXPECT_NEAR(Pot(5).FromSet()[0].value, 200, 1);
}

// The pot on top lets go of the pan: it glides from its value to the one the
// pot below holds, over the release time, and stays there.
TEST_F(CrossfadeTest, ReleasedLtpCellGlidesToTheValueOfThePotBelow) {
  AddScene(1, {255, 0, 0, 0, 0, 200}, 0);
  AddScene(2, {0, 255, 0, 0, 0, 100}, 0);
  Tick(35);
  ASSERT_EQ(Pot(5).LoadScene(1, pb::HowRun), msg::Done);
  ASSERT_EQ(Pot(6).LoadScene(2, pb::HowRun), msg::Done);
  Tick(35);
  ASSERT_EQ(Out(kPanCell), 200);
  header.Time = 100;
  Pot(5).Release(true);
  std::vector<std::uint8_t> seen;
  for (int i = 0; i < 60; ++i) {
    Tick(35);
    seen.push_back(Out(kPanCell));
  }
  EXPECT_EQ(Pot(5).StateValue(), pb::Idle);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
  EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 100);
  // Half-way through the second it stands half-way.
  EXPECT_NEAR(seen[14], 150, 3);
}

TEST_F(CrossfadeTest, FlashPlaysAtTheFlashLevelControlWhenSet) {
  AddScene(1, {255, 0, 0, 0, 0, 0}, 0);
  Tick(35);
  Pot(5).SetFaderLevel(0);
  ASSERT_EQ(Pot(5).LoadScene(1, pb::HowWait), msg::Done);
  CPlaybackControls controls(Pot(5));
  EXPECT_EQ(ToggleFlash(controls), 1u);
  Tick(35);
  EXPECT_EQ(Out(0), 255);
  header.SetFlag(SystemFlag::FlaseOnPbs, true);
  panel.PanelControlArray[120] = 128;  // 50 %
  Tick(35);
  EXPECT_EQ(Out(0), ScaleByLevel(255, 0x8080, 0));
  panel.PanelControlArray[120] = 0;
  ToggleFlash(controls);
  Tick(35);
  EXPECT_EQ(Out(0), 0);
}

TEST_F(CrossfadeTest, FaderUpFromZeroStartsAWaitingScene) {
  AddScene(1, {200, 0, 0, 0, 0, 0}, 0);
  Tick(35);
  Pot(5).SetFaderLevel(0);
  ASSERT_EQ(Pot(5).LoadScene(1, pb::HowWait), msg::Done);
  Tick(35);
  EXPECT_EQ(Out(0), 0);
  CPlaybackControls controls(Pot(5));
  bool caught = true;
  EXPECT_TRUE(FaderMoved(controls, PotControlEnv{.fader_bo = true}, 255, 0, caught, false));
  Tick(35);
  EXPECT_EQ(Out(0), 200);
  // Pulled back to 0 it stops at once.
  FaderMoved(controls, PotControlEnv{.fader_bo = true}, 0, 255, caught, false);
  Tick(35);
  EXPECT_EQ(Out(0), 0);
  EXPECT_EQ(Pot(5).StateValue(), pb::Waiting);
}

// The programmer's slot after a change: from what the stage shows to bank B
// in the system time, and bank A holds the programmer again at the end.
TEST_F(CrossfadeTest, EditorSlotFadesFromTheStageToTheProgrammerInTheSystemTime) {
  header.Time = 200;
  ParamValueArray a(kCells, nullptr);
  ParamValueArray b(kCells, nullptr);
  ASSERT_EQ(engine->CreateSlot(kEditorSlot, 100, kNone8, &a, &b), msg::Done);
  Tick(35);
  b[0].value = 255;
  ASSERT_EQ(Pot(kEditorSlot).RefreshFromStage(), msg::Done);
  EXPECT_EQ(Pot(kEditorSlot).StateValue(), pb::Fading);
  Tick(1000);
  EXPECT_NEAR(Out(0), 127, 1);
  Tick(1000);
  EXPECT_EQ(Out(0), 255);
  EXPECT_EQ(Pot(kEditorSlot).StateValue(), pb::Running);
  EXPECT_EQ(a[0].value, 255);
}

}  // namespace
}  // namespace kelvo
