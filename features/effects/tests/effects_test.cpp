// The effects editor on four movers: entry, the wheels, loops, waves and
// delta, the grouping spread and the screen's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "features/effects/effects.h"
#include "features/effects/tests/effects_test_access.h"

#include "features/effects/tests/rig_core_fixture.h"
#include "controller/tests/soft_key_indicator.h"
#include "engine/input_event.h"
#include "features/programmer/programmer.h"
#include "platform/random.h"
#include "show_data/effect_waves.h"
#include "show_data/selection_set.h"
#include "show_data/tests/rig_test_util.h"

namespace {

// Four movers (Dimmer of Type 1, X 16-bit, Y) in set 1.
class EffectsEditor : public RigCore {
 protected:
  // Each mover takes its own four-address block: fixtures 0 to 3 in set 1 start at addresses 1, 5,
  // 9 and 13.
  EffectsEditor() {
    const std::uint16_t mover = kelvo::test::AddMover(rig_);
    for (std::uint32_t k = 0; k < 4; ++k) kelvo::test::Place(rig_, 1, k, mover, 1 + 4 * k);
    Build();
  }
  // The fixtures, and parameter p of each as the selected cells.
  void SelectCells(std::vector<std::uint16_t> fixtures, std::uint32_t p) {
    // Fixtures are selected first and their cells after; each call must answer Done.
    for (std::uint16_t f : fixtures) EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(f), msg::Done);
    for (std::uint16_t f : fixtures) EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectCell(Cell(f, p)), msg::Done);
  }
  // Index of X among the mover's parameters; the tests treat index 0 as the dimmer.
  static constexpr std::uint32_t kX = 1;
};

TEST_F(EffectsEditor, EntryGivesEveryCellItsDefaults) {
  // Entry with nothing selected is refused with NoSelection.
  EXPECT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::NoSelection);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectCell(Cell(0, 0)), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectCell(Cell(0, kX)), msg::Done);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  const kelvo::CellEffect& dimmer = Effect(0, 0);
  EXPECT_EQ(dimmer.Rate, 100);
  EXPECT_EQ(dimmer.Size, 127);  // 32767 for an 8-bit cell
  EXPECT_EQ(dimmer.Delta, 0);   // "up" from a low value
  EXPECT_EQ(dimmer.Loops, 255);
  const kelvo::CellEffect& x = Effect(0, kX);
  EXPECT_EQ(x.Size, 16383);
  EXPECT_EQ(x.Delta, -1);  // "cen"
  // The displayed effect is in 16-bit terms: the 8-bit dimmer size 127 times 257 gives 32639.
  EXPECT_EQ(CEffectsEditor::Of(*core).DisplayedEffect().Size, 127 * 257);
  // Dimmer and X are both selected, so the editor notes more than one parameter.
  EXPECT_TRUE(EffectsEditorTestAccess::State(*core).MultipleParameters);
}

TEST_F(EffectsEditor, RateWheelScalesEachCellsOwnRate) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  Effect(1, kX).Prim = kelvo::wave::kFade;  // a cell with an effect keeps its rate
  Effect(1, kX).Rate = 60;
  // Re-entry is needed so the editor reads fixture 1's new wave and its rate of 60.
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  // The rate change scales every cell by the displayed rate's ratio: 100 to 50 halves each, so
  // fixture 1's 60 becomes 30.
  ASSERT_EQ(CEffectsEditor::Of(*core).ApplyEffectChange(2, 50, 1, 0, false), msg::Done);
  EXPECT_EQ(CEffectsEditor::Of(*core).DisplayedEffect().Rate, 50);
  EXPECT_EQ(Effect(0, kX).Rate, 50);
  EXPECT_EQ(Effect(1, kX).Rate, 30);
  // "<->" negates every rate; the wheel never takes it past 10.
  ASSERT_EQ(CEffectsEditor::Of(*core).ToggleEffectSign(2), msg::Done);
  EXPECT_EQ(Effect(0, kX).Rate, -50);
  // Argument 5 is refused with Error, unlike argument 2 above.
  EXPECT_EQ(CEffectsEditor::Of(*core).ToggleEffectSign(5), msg::Error);
}

// The parameter wheel in the effects editor moves the current parameter of
// the selected cells, as the editor's own wheels do.
TEST_F(EffectsEditor, ParameterWheelMovesTheCurrentParameter) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  CEffectsEditor::Of(*core).ForgetMultipleParameters();
  CProgrammer::Of(*core).SetCurrentParameter(kelvo::kCodeX);
  core->Screen.WheelSlots[0].Function = 6;
  const std::uint16_t before = CProgrammer::Of(*core).ActiveBank()[Cell(0, kX)].value;
  // The event's argument 0 matches wheel slot 0, which was given function 6 just above.
  InputEvent wheel{kFnWheel, 0, 4, 0};
  ASSERT_TRUE(msg::IsSuccess(CEffectsEditor::Of(*core).OnEffectWheel(&wheel)));
  EXPECT_NE(CProgrammer::Of(*core).ActiveBank()[Cell(0, kX)].value, before);
  // Both selected cells of X end at the same value, so the wheel moved them together.
  EXPECT_EQ(CProgrammer::Of(*core).ActiveBank()[Cell(1, kX)].value, CProgrammer::Of(*core).ActiveBank()[Cell(0, kX)].value);
}

// Traced: 100-50 gives 50; 15-20 would cross toward zero and stops at 10; 10-5 stays at 10; 1000+5
// stays at 1000; 5+10 rises to 15; 0 stays 0. Negative rates change in magnitude, so -100 with -50
// gives -50 and -15 with -20 stops at -10.
TEST(AdjustEffectRate, StaysWithinItsRangeAndNeverCrossesZero) {
  const struct {
    std::int16_t rate;
    std::int32_t delta;
    std::int16_t expected;
  } cases[] = {{100, -50, 50}, {15, -20, 10}, {10, -5, 10}, {1000, 5, 1000}, {1000, -5, 995},
               {5, 10, 15},    {0, 5, 0},     {-100, -50, -50}, {-15, -20, -10}};
  for (const auto& c : cases)
    EXPECT_EQ(AdjustEffectRate(c.rate, c.delta), c.expected) << c.rate << " " << c.delta;
}

TEST_F(EffectsEditor, LoopsWavesAndDelta) {
  SelectCells({0}, kX);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  const struct {
    std::uint8_t from;
    std::int32_t step;
    std::uint8_t to;
  } loops[] = {{255, 1, 1}, {255, -1, 255}, {1, -1, 255}, {99, 1, 99}, {5, 1, 6}};
  for (const auto& l : loops) {
    EffectsEditorTestAccess::State(*core).Loops = l.from;
    ASSERT_EQ(CEffectsEditor::Of(*core).ApplyEffectChange(128, l.step, 1, 0, false), msg::Done);
    EXPECT_EQ(Effect(0, kX).Loops, l.to) << int(l.from) << " " << l.step;
  }
  // "cos" is not generic: refused until "More...".
  EXPECT_EQ(CEffectsEditor::Of(*core).ApplyEffectChange(1, kelvo::wave::kCos, 1, 0, false), msg::RecordNotFound);
  EXPECT_EQ(Effect(0, kX).Prim, 0);
  EffectsEditorTestAccess::State(*core).More = true;
  // With More set, the same wave is taken, so the generic rule limits only what is offered.
  EXPECT_EQ(CEffectsEditor::Of(*core).ApplyEffectChange(1, kelvo::wave::kCos, 1, 0, false), msg::Done);
  EXPECT_EQ(Effect(0, kX).Prim, kelvo::wave::kCos);
  EXPECT_EQ(CProgrammer::Of(*core).BankA()[Cell(0, kX)].effect_position, 0xFFFFFFFFu);  // restarts
  EXPECT_EQ(Effect(0, kX).Delta, -1);  // any wave but "hold" leaves Delta alone
  EXPECT_EQ(CEffectsEditor::Of(*core).ApplyEffectChange(1, kelvo::wave::kHold, 1, 0, false), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, 0);
  // Slot 11 has no wave, so it is refused even with More set.
  EXPECT_EQ(CEffectsEditor::Of(*core).ApplyEffectChange(1, 11, 1, 0, false), msg::RecordNotFound);  // empty slot
  // Up/Center/Down: up -> down -> centre -> up.
  EffectsEditorTestAccess::State(*core).Delta = 0;
  EXPECT_EQ(CEffectsEditor::Of(*core).CycleEffectDelta(), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, -2);
  EXPECT_EQ(CEffectsEditor::Of(*core).CycleEffectDelta(), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, -1);
  EXPECT_EQ(CEffectsEditor::Of(*core).CycleEffectDelta(), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, 0);
}

TEST_F(EffectsEditor, SpreadShareTheWaveOverTheFixtures) {
  SelectCells({0, 1, 2, 3}, kX);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  // Offsets are phases out of 0xFFFFFF. A quarter is 4194303, so fixtures 0 to 3 expect 0,
  // 4194303, 8388606 and 12582909.
  constexpr std::uint32_t kQuarter = 0xFFFFFF / 4;
  // In selection order.
  ASSERT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 0, 4), msg::Done);
  for (std::uint16_t f = 0; f < 4; ++f) EXPECT_EQ(Effect(f, kX).Offset, f * kQuarter) << f;
  // The spread leaves the editor on field 4, the one labelled Offset in the wheel-line test.
  EXPECT_EQ(CEffectsEditor::Of(*core).Field(), 4);
  // From both ends: the outer pair, then the inner pair, at twice the step.
  // (A spread keeps each cell's phase relative to the first; start afresh.)
  auto reset = [&] {
    for (std::uint16_t f = 0; f < 4; ++f) Effect(f, kX).Offset = 0;
  };
  reset();
  // Mode argument 1 pairs fixtures from the two ends: 0 and 3 get 0, while 1 and 2 get 8388606.
  ASSERT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 1, 4), msg::Done);
  EXPECT_EQ(Effect(0, kX).Offset, 0u);
  EXPECT_EQ(Effect(3, kX).Offset, 0u);
  EXPECT_EQ(Effect(1, kX).Offset, 2 * kQuarter);
  EXPECT_EQ(Effect(2, kX).Offset, 2 * kQuarter);
  // "one": one fixture of every four on at a time.
  reset();
  // Kind 2 with a group of 4 sets grouping fields instead of offsets: Total 4, On 1 and Mult 1 on
  // fixture 0's cell.
  ASSERT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(2, 0, 4), msg::Done);
  EXPECT_EQ(Effect(0, kX).Total, 4);
  EXPECT_EQ(Effect(0, kX).On, 1);
  EXPECT_EQ(Effect(0, kX).Mult, 1);
  // At random, each its own phase.
  kelvo::SeedRand(7);
  reset();
  ASSERT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 2, 4), msg::Done);
  std::vector<std::uint32_t> phases;
  for (std::uint16_t f = 0; f < 4; ++f) phases.push_back(Effect(f, kX).Offset);
  std::sort(phases.begin(), phases.end());
  EXPECT_EQ(std::unique(phases.begin(), phases.end()), phases.end());
  const std::uint32_t kept = Effect(1, kX).Offset;
  // A second identical spread must not draw new random phases, so fixture 1 keeps its offset.
  EXPECT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 2, 4), msg::Done);  // the same spread again: nothing
  EXPECT_EQ(Effect(1, kX).Offset, kept);

  // A group of 5 over four fixtures, or a group of 0, is refused with Error.
  EXPECT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 0, 5), msg::Error);
  EXPECT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 0, 0), msg::Error);
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  SelectCells({0}, kX);
  // With one fixture there is nothing to spread, answered with IllegalKey; with no cells at all,
  // the answer is NoParametersSelected.
  EXPECT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 0, 1), msg::IllegalKey);
  CProgrammer::Of(*core).WorkingSelection()->ClearCells();
  EXPECT_EQ(CEffectsEditor::Of(*core).SpreadEffectGroups(1, 0, 1), msg::NoParametersSelected);
}

TEST_F(EffectsEditor, ScreenKeysReachTheEditor) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  InputEvent more{kFnMore, 0, 0, 0};
  EXPECT_EQ(core->RunScreenHandler(screen::kEffectsEditor, &more), msg::Done);
  EXPECT_TRUE(CEffectsEditor::Of(*core).More());
  InputEvent back{kFnBack, 0, 0, 0};
  EXPECT_EQ(core->RunScreenHandler(screen::kEffectsEditor, &back), msg::Done);  // BACK first drops "More..."
  EXPECT_FALSE(CEffectsEditor::Of(*core).More());
  // Argument 8, the Size field as in the wheel-line test, makes the direction key negate fixture
  // 1's Size.
  InputEvent invert{kFnDirection, 8, 0, 0};
  const std::int16_t size = Effect(1, kX).Size;
  EXPECT_EQ(core->RunScreenHandler(screen::kEffectsEditor, &invert), msg::Done);
  EXPECT_EQ(Effect(1, kX).Size, -size);
}

// The editor's keys light what they set: "Freeze Effect" the freeze,
// Generic/Customize a picked field (three-way 1 none, 2 picked) and
// Up/Center/Down the delta (1 up, 2 centre, 4 down).
TEST_F(EffectsEditor, KeysShowWhatTheySet) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(CEffectsEditor::Of(*core).EnterEffectsEditor(), msg::Done);
  const auto press = [&](std::uint8_t function, std::uint32_t argument) {
    InputEvent e{function, argument, 0, event_flags::kKeyEvent};
    EXPECT_EQ(core->RunScreenHandler(screen::kEffectsEditor, &e), msg::Done);
  };
  const auto marks = [&](std::uint32_t function, std::uint32_t argument) {
    // The three low bits of a key's marks carry its light: 0 or 7 for Freeze, 1 or 2 for a field,
    // and 1, 2 or 4 for the delta.
    return SoftKeyMarksAfterRefresh(*core, function, argument) & 0x07;
  };
  EXPECT_EQ(marks(kFnFreezeEffect, 0), 0);
  press(kFnFreezeEffect, 0);
  EXPECT_EQ(marks(kFnFreezeEffect, 0), 7);
  press(kFnFreezeEffect, 0);
  EXPECT_EQ(marks(kFnFreezeEffect, 0), 0);

  EXPECT_EQ(marks(kFnEffectOption, 1), 1);
  press(kFnEffectOption, 1);
  EXPECT_EQ(marks(kFnEffectOption, 1), 2);
  press(kFnEffectOption, 1);
  EXPECT_EQ(marks(kFnEffectOption, 1), 1);

  EXPECT_EQ(marks(kFnEffectOption, 16), 2) << "a new effect is centred";
  // From centre, each press of argument 16 goes to up (1), then down (4), then back to centre (2).
  for (const std::uint32_t want : {1, 4, 2}) {
    press(kFnEffectOption, 16);
    EXPECT_EQ(marks(kFnEffectOption, 16), want);
  }
}

// Every case matches the greatest common divisor, which is 1 when the two numbers share no factor
// above one.
TEST(EffectGroupDivisor, LargestCommonDivisorFromTwo) {
  EXPECT_EQ(EffectGroupDivisor(2, 4), 2);
  EXPECT_EQ(EffectGroupDivisor(3, 6), 3);
  EXPECT_EQ(EffectGroupDivisor(2, 3), 1);
  EXPECT_EQ(EffectGroupDivisor(1, 4), 1);
  EXPECT_EQ(EffectGroupDivisor(4, 8), 4);
}

}  // namespace
