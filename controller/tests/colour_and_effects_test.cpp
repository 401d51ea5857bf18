// Automatic colour libraries and the effects editor on a small rig: colour
// mixers and wheels for the libraries, movers for the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/tests/core_test_rig.h"
#include "engine/engine_rig_tables.h"
#include "engine/input_event.h"
#include "platform/random.h"
#include "show_data/effect_waves.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"

namespace {

using kelvo::DeviceType;
using kelvo::ParameterRecord;

constexpr std::uint16_t kCyan = 7, kYellow = 8, kMagenta = 9, kWheel = 13;

struct StepSpec {
  std::uint16_t min, max;
  const char* name;
};
struct ParamSpec {
  std::uint16_t code;
  std::vector<StepSpec> steps;
  std::uint32_t flags = 0;
};

// A device of one address per parameter, all of Type 1 (colour).
std::uint16_t AddColourDevice(kelvo::CRigSetup& rig, std::uint32_t id, const std::vector<ParamSpec>& params) {
  DeviceType d;
  EXPECT_EQ(d.ResizeParameters(static_cast<std::uint32_t>(params.size())), msg::Done);
  d.DeviceId = id;
  for (std::size_t i = 0; i < params.size(); ++i) {
    ParameterRecord& p = d.Parameter(static_cast<std::uint32_t>(i));
    p.KelvoId = params[i].code;
    p.Type = 1;
    p.flags = ParameterRecord::kCurrentFormat | params[i].flags;
    EXPECT_EQ(p.Steps.Resize(static_cast<std::uint32_t>(params[i].steps.size())), msg::Done);
    for (std::size_t k = 0; k < params[i].steps.size(); ++k) {
      p.Steps[k].MinValue = params[i].steps[k].min;
      p.Steps[k].MaxValue = params[i].steps[k].max;
      std::strncpy(p.Steps[k].Name, params[i].steps[k].name, sizeof p.Steps[k].Name);
    }
    d.Offsets(static_cast<std::uint32_t>(i)) = {static_cast<std::uint8_t>(i), 255};
  }
  d.AddressCount = static_cast<std::uint8_t>(params.size());
  auto s = kelvo::test::DeviceStream(d);
  std::uint16_t slot = 65535;
  EXPECT_EQ(rig.AddDeviceFromStream(*s, slot), msg::Done);
  return slot;
}

const std::vector<StepSpec> kLevel = {{0, 255, ""}};
const std::vector<StepSpec> kWheelSteps = {{0, 9, "Open"}, {10, 19, "AMBER "}, {20, 29, "Red"}, {30, 39, "Orange"}};

class RigCore : public ::testing::Test {
 protected:
  RigCore() { show_header.SetDefaults(); }
  ~RigCore() override {
    core.reset();
  }
  void Build() {
    core = std::make_unique<CConsoleCore>(CommitRigForCore(rig_, tables_, dir_));
  }
  std::uint16_t Cell(std::uint16_t fixture, std::uint32_t p) {
    return static_cast<std::uint16_t>(rig_.Fixture(fixture)->StartCell + p);
  }
  std::uint16_t Value(std::uint16_t fixture, std::uint32_t p) { return core->Editor.BankA[Cell(fixture, p)].value; }
  kelvo::CellEffect& Effect(std::uint16_t fixture, std::uint32_t p) {
    return core->Editor.BankA[Cell(fixture, p)].effect;
  }

  ShowMemory show_;
  CObjectDirectory& dir_ = show_.dir;
  kelvo::CRigSetup live_;
  kelvo::CRigSetup rig_{live_, true};
  kelvo::CEngineRigTables tables_;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

// Fixture 0 mixes (cyan, magenta, yellow) before its wheel; fixture 1 has
// its wheel first; fixture 2 mixes with an excluded yellow.
class ColourLibraries : public RigCore {
 protected:
  ColourLibraries() {
    const std::uint16_t mixer =
        AddColourDevice(rig_, 801, {{kCyan, kLevel}, {kMagenta, kLevel}, {kYellow, kLevel}, {kWheel, kWheelSteps}});
    const std::uint16_t wheel = AddColourDevice(rig_, 802, {{kWheel, kWheelSteps}, {kMagenta, kLevel}});
    const std::uint16_t excluded =
        AddColourDevice(rig_, 803, {{kMagenta, kLevel}, {kYellow, kLevel, ParameterRecord::kExcFromLib}});
    kelvo::test::Place(rig_, 1, 0, mixer, 1);
    kelvo::test::Place(rig_, 1, 1, wheel, 10);
    kelvo::test::Place(rig_, 1, 2, excluded, 20);
    Build();
  }
  std::vector<std::uint16_t> Values(std::uint16_t fixture, std::uint32_t n) {
    std::vector<std::uint16_t> out;
    for (std::uint32_t p = 0; p < n; ++p) out.push_back(Value(fixture, p));
    return out;
  }
};

TEST_F(ColourLibraries, LevelsOrTheWheelStepNamedLikeTheColour) {
  for (std::uint16_t f : {0, 1, 2}) core->Editor.Selection->Select(f);
  ASSERT_EQ(core->LoadLibraryIntoEditor(1, 62), msg::Done);  // "Orange"
  // Mixing first: levels, and the wheel keeps 1 since a level came first.
  EXPECT_EQ(Values(0, 4), (std::vector<std::uint16_t>{1, 128, 255, 1}));
  // Wheel first: "AMBER " and "Orange" both match, the later one stays.
  EXPECT_EQ(Values(1, 2), (std::vector<std::uint16_t>{30, 1}));
  EXPECT_EQ(core->Editor.WheelBase[Cell(1, 0)], 30);
  // An excluded parameter is reset and gets no colour.
  EXPECT_EQ(Values(2, 2), (std::vector<std::uint16_t>{128, 1}));

  ASSERT_EQ(core->LoadLibraryIntoEditor(1, 64), msg::Done);  // "Pink": Yellow 0 sets nothing
  EXPECT_EQ(Values(0, 4), (std::vector<std::uint16_t>{1, 155, 1, 1}));
  ASSERT_EQ(core->LoadLibraryIntoEditor(1, 76), msg::Done);  // empty: only the reset
  EXPECT_EQ(Values(0, 4), (std::vector<std::uint16_t>{1, 1, 1, 1}));
  EXPECT_EQ(Values(1, 2), (std::vector<std::uint16_t>{1, 1}));
  EXPECT_EQ(core->LoadLibraryIntoEditor(1, 81), msg::RecordNotFound);
  EXPECT_EQ(core->LoadLibraryIntoEditor(1, 3), msg::RecordNotFound);  // no stored library
}

TEST_F(ColourLibraries, NothingSelectedChangesNothing) {
  EXPECT_EQ(core->LoadLibraryIntoEditor(1, 61), msg::Done);
  EXPECT_FALSE(core->Editor.BankA.HasValues());
}

TEST(CompareNamesNoCase, CaseAndTrailingSpacesOnly) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"Orange", "orange", true}, {"AMBER ", "amber", true}, {"Red", "Red  ", true},
               {"Orange", "Orangf", false}, {"Orang", "Orange", false}, {"", "  ", true},
               {"Cong Blue", "CongBlue", false}};
  for (const auto& c : cases) EXPECT_EQ(CompareNamesNoCase(c.a, c.b), c.equal) << c.a << "|" << c.b;
}

// A library stored from the programmer is loaded back into it: the current
// parameter is the first of the library's row on the selected fixtures.
class StoredColourLibrary : public RigCore {
 protected:
  StoredColourLibrary() {
    const std::uint16_t mixer = AddColourDevice(rig_, 801, {{kCyan, kLevel}, {kMagenta, kLevel}});
    kelvo::test::Place(rig_, 1, 0, mixer, 1);
    kelvo::test::Place(rig_, 1, 1, mixer, 10);
    ConsoleCoreDeps deps = CommitRigForCore(rig_, tables_, dir_);
    deps.palettes = &palettes_;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
  }
  kelvo::CPinnedObjectMatrix palettes_{dir_, CObjectDirectory::kLibrary, 3, 60};
};

TEST_F(StoredColourLibrary, StoreLoadsTheLibraryIntoTheProgrammer) {
  for (std::uint16_t f : {0, 1}) core->Editor.Selection->Select(f);
  core->Editor.BankA[Cell(0, 0)].value = 200;
  ASSERT_EQ(core->StoreLibrary(1, 5), 11);
  EXPECT_NE(palettes_.Cell(1, 5), nullptr);
  EXPECT_EQ(Value(0, 0), 200);
  EXPECT_EQ(core->Editor.CurrentParameter, kCyan);
}

// Four movers (Dimmer of Type 1, X 16-bit, Y) in set 1.
class EffectsEditor : public RigCore {
 protected:
  EffectsEditor() {
    const std::uint16_t mover = kelvo::test::AddMover(rig_);
    for (std::uint32_t k = 0; k < 4; ++k) kelvo::test::Place(rig_, 1, k, mover, 1 + 4 * k);
    Build();
  }
  // The fixtures, and parameter p of each as the selected cells.
  void SelectCells(std::vector<std::uint16_t> fixtures, std::uint32_t p) {
    for (std::uint16_t f : fixtures) core->Editor.Selection->Select(f);
    for (std::uint16_t f : fixtures) core->Editor.Selection->SelectCell(Cell(f, p));
  }
  static constexpr std::uint32_t kX = 1;
};

TEST_F(EffectsEditor, EntryGivesEveryCellItsDefaults) {
  EXPECT_EQ(core->EnterEffectsEditor(), 124);
  core->Editor.Selection->Select(0);
  core->Editor.Selection->SelectCell(Cell(0, 0));
  core->Editor.Selection->SelectCell(Cell(0, kX));
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  const kelvo::CellEffect& dimmer = Effect(0, 0);
  EXPECT_EQ(dimmer.Rate, 100);
  EXPECT_EQ(dimmer.Size, 127);  // 32767 for an 8-bit cell
  EXPECT_EQ(dimmer.Delta, 0);   // "up" from a low value
  EXPECT_EQ(dimmer.Loops, 255);
  const kelvo::CellEffect& x = Effect(0, kX);
  EXPECT_EQ(x.Size, 16383);
  EXPECT_EQ(x.Delta, -1);  // "cen"
  EXPECT_EQ(core->Effects.Size, 127 * 257);
  EXPECT_TRUE(core->Effects.MultipleParameters);
}

TEST_F(EffectsEditor, RateWheelScalesEachCellsOwnRate) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  Effect(1, kX).Prim = kelvo::wave::kFade;  // a cell with an effect keeps its rate
  Effect(1, kX).Rate = 60;
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  ASSERT_EQ(core->ApplyEffectChange(2, 50, 1, 0, false), msg::Done);
  EXPECT_EQ(core->Effects.Rate, 50);
  EXPECT_EQ(Effect(0, kX).Rate, 50);
  EXPECT_EQ(Effect(1, kX).Rate, 30);
  // "<->" negates every rate; the wheel never takes it past 10.
  ASSERT_EQ(core->ToggleEffectSign(2), msg::Done);
  EXPECT_EQ(Effect(0, kX).Rate, -50);
  EXPECT_EQ(core->ToggleEffectSign(5), msg::Error);
}

// The parameter wheel in the effects editor moves the current parameter of
// the selected cells, as the editor's own wheels do.
TEST_F(EffectsEditor, ParameterWheelMovesTheCurrentParameter) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  core->Effects.MultipleParameters = false;
  core->Editor.CurrentParameter = kelvo::kCodeX;
  core->WheelSlots[0].Function = 6;
  const std::uint16_t before = core->ActiveBank()[Cell(0, kX)].value;
  InputEvent wheel{kFnWheel, 0, 4, 0};
  ASSERT_TRUE(msg::IsSuccess(core->OnEffectWheel(&wheel)));
  EXPECT_NE(core->ActiveBank()[Cell(0, kX)].value, before);
  EXPECT_EQ(core->ActiveBank()[Cell(1, kX)].value, core->ActiveBank()[Cell(0, kX)].value);
}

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
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  const struct {
    std::uint8_t from;
    std::int32_t step;
    std::uint8_t to;
  } loops[] = {{255, 1, 1}, {255, -1, 255}, {1, -1, 255}, {99, 1, 99}, {5, 1, 6}};
  for (const auto& l : loops) {
    core->Effects.Loops = l.from;
    ASSERT_EQ(core->ApplyEffectChange(128, l.step, 1, 0, false), msg::Done);
    EXPECT_EQ(Effect(0, kX).Loops, l.to) << int(l.from) << " " << l.step;
  }
  // "cos" is not generic: refused until "More...".
  EXPECT_EQ(core->ApplyEffectChange(1, kelvo::wave::kCos, 1, 0, false), msg::RecordNotFound);
  EXPECT_EQ(Effect(0, kX).Prim, 0);
  core->Effects.More = true;
  EXPECT_EQ(core->ApplyEffectChange(1, kelvo::wave::kCos, 1, 0, false), msg::Done);
  EXPECT_EQ(Effect(0, kX).Prim, kelvo::wave::kCos);
  EXPECT_EQ(core->Editor.BankA[Cell(0, kX)].effect_position, 0xFFFFFFFFu);  // restarts
  EXPECT_EQ(Effect(0, kX).Delta, -1);  // any wave but "hold" leaves Delta alone
  EXPECT_EQ(core->ApplyEffectChange(1, kelvo::wave::kHold, 1, 0, false), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, 0);
  EXPECT_EQ(core->ApplyEffectChange(1, 11, 1, 0, false), msg::RecordNotFound);  // empty slot
  // Up/Center/Down: up -> down -> centre -> up.
  core->Effects.Delta = 0;
  EXPECT_EQ(core->CycleEffectDelta(), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, -2);
  EXPECT_EQ(core->CycleEffectDelta(), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, -1);
  EXPECT_EQ(core->CycleEffectDelta(), msg::Done);
  EXPECT_EQ(Effect(0, kX).Delta, 0);
}

TEST_F(EffectsEditor, SpreadShareTheWaveOverTheFixtures) {
  SelectCells({0, 1, 2, 3}, kX);
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  constexpr std::uint32_t kQuarter = 0xFFFFFF / 4;
  // In selection order.
  ASSERT_EQ(core->SpreadEffectGroups(1, 0, 4), msg::Done);
  for (std::uint16_t f = 0; f < 4; ++f) EXPECT_EQ(Effect(f, kX).Offset, f * kQuarter) << f;
  EXPECT_EQ(core->Effects.Field, 4);
  // From both ends: the outer pair, then the inner pair, at twice the step.
  // (A spread keeps each cell's phase relative to the first; start afresh.)
  auto reset = [&] {
    for (std::uint16_t f = 0; f < 4; ++f) Effect(f, kX).Offset = 0;
  };
  reset();
  ASSERT_EQ(core->SpreadEffectGroups(1, 1, 4), msg::Done);
  EXPECT_EQ(Effect(0, kX).Offset, 0u);
  EXPECT_EQ(Effect(3, kX).Offset, 0u);
  EXPECT_EQ(Effect(1, kX).Offset, 2 * kQuarter);
  EXPECT_EQ(Effect(2, kX).Offset, 2 * kQuarter);
  // "one": one fixture of every four on at a time.
  reset();
  ASSERT_EQ(core->SpreadEffectGroups(2, 0, 4), msg::Done);
  EXPECT_EQ(Effect(0, kX).Total, 4);
  EXPECT_EQ(Effect(0, kX).On, 1);
  EXPECT_EQ(Effect(0, kX).Mult, 1);
  // At random, each its own phase.
  kelvo::SeedRand(7);
  reset();
  ASSERT_EQ(core->SpreadEffectGroups(1, 2, 4), msg::Done);
  std::vector<std::uint32_t> phases;
  for (std::uint16_t f = 0; f < 4; ++f) phases.push_back(Effect(f, kX).Offset);
  std::sort(phases.begin(), phases.end());
  EXPECT_EQ(std::unique(phases.begin(), phases.end()), phases.end());
  const std::uint32_t kept = Effect(1, kX).Offset;
  EXPECT_EQ(core->SpreadEffectGroups(1, 2, 4), msg::Done);  // the same spread again: nothing
  EXPECT_EQ(Effect(1, kX).Offset, kept);

  EXPECT_EQ(core->SpreadEffectGroups(1, 0, 5), msg::Error);
  EXPECT_EQ(core->SpreadEffectGroups(1, 0, 0), msg::Error);
  core->Editor.Selection->Clear(false);
  SelectCells({0}, kX);
  EXPECT_EQ(core->SpreadEffectGroups(1, 0, 1), msg::IllegalKey);
  core->Editor.Selection->ClearCells();
  EXPECT_EQ(core->SpreadEffectGroups(1, 0, 1), 126);
}

TEST_F(EffectsEditor, ScreenKeysReachTheEditor) {
  SelectCells({0, 1}, kX);
  ASSERT_EQ(core->EnterEffectsEditor(), msg::Done);
  InputEvent more{kFnMore, 0, 0, 0};
  EXPECT_EQ(core->RunScreenHandler(49, &more), msg::Done);
  EXPECT_TRUE(core->Effects.More);
  InputEvent back{kFnBack, 0, 0, 0};
  EXPECT_EQ(core->RunScreenHandler(49, &back), msg::Done);  // BACK first drops "More..."
  EXPECT_FALSE(core->Effects.More);
  InputEvent invert{kFnDirection, 8, 0, 0};
  const std::int16_t size = Effect(1, kX).Size;
  EXPECT_EQ(core->RunScreenHandler(49, &invert), msg::Done);
  EXPECT_EQ(Effect(1, kX).Size, -size);
}

TEST(EffectGroupDivisor, LargestCommonDivisorFromTwo) {
  EXPECT_EQ(EffectGroupDivisor(2, 4), 2);
  EXPECT_EQ(EffectGroupDivisor(3, 6), 3);
  EXPECT_EQ(EffectGroupDivisor(2, 3), 1);
  EXPECT_EQ(EffectGroupDivisor(1, 4), 1);
  EXPECT_EQ(EffectGroupDivisor(4, 8), 4);
}

}  // namespace
