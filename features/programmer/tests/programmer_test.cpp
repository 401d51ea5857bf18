// The fixture editor keys and the parameter wheels with FAN on a console
// core over channels and movers, with the output frame as the stage sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "controller/tests/editor_keys_fixture.h"
#include "controller/tests/soft_key_indicator.h"
#include "tables/help_texts.h"

namespace {

// The editor keys' fixture with the wheels on the programmer's parameters.
class ProgrammerKeys : public EditorKeys {
 public:
  CProgrammer& programmer() { return CProgrammer::Of(*core); }
  // The programmer's value of a fixture's parameter (the active bank).
  std::uint16_t Value(std::uint32_t set, std::uint32_t number, std::uint16_t code) {
    return ValueIn(programmer().ActiveBank(), set, number, code);
  }
  MessageCode Wheel(std::uint32_t wheel, std::int16_t delta) {
    InputEvent e{kFnWheel, wheel, delta, event_flags::kKeyEvent};
    return programmer().OnParameterWheel(&e, true);
  }
  // The help text up, without its "Help:"; empty when none is.
  std::string HelpShown() { return core->Help.State == 2 ? std::string(core->InfoText.Text()) : std::string(); }
  static std::string HelpText(std::size_t entry) { return std::string(HelpTexts[entry]).substr(5); }
};

TEST(PercentLevels, KeypadPercentAsALevelByte) {
  struct Row {
    std::uint32_t percent;
    std::uint8_t level;
  };
  for (const Row r : {Row{0, 0}, Row{1, 3}, Row{50, 128}, Row{99, 253}, Row{100, 255}})
    EXPECT_EQ(PercentToLevelByte(r.percent), r.level) << r.percent;
}

TEST(FixtureTimes, ANewConsoleRunsNoControlTimer) {
  ConsoleCoreDeps deps;
  deps.cell_count = 40;
  deps.fixture_count = 3;
  CConsoleCore core(deps);
  for (std::uint32_t i = 0; i < 24; ++i) EXPECT_EQ(CProgrammer::Of(core).FixtureTimes()[i], 0xFF);
}

TEST_F(ProgrammerKeys, LevelFormsOfEachKey) {
  struct Case {
    const char* name;
    std::function<void(EditorKeys&)> keys;
    std::uint16_t channel;  // channel 2, 8-bit
    std::uint16_t x;        // spot 1's X, 16-bit
  };
  const std::vector<Case> cases = {
      // ZERO holds the fixture at "zr" (1), not 0.
      {"ZERO", [](EditorKeys& t) { EXPECT_EQ(t.Key(kFnLevel, 0), msg::Done); }, 1, 1},
      {"ON", [](EditorKeys& t) { EXPECT_EQ(t.Key(kFnLevel, 1), msg::Done); }, 128, 32768},
      {"FULL", [](EditorKeys& t) { EXPECT_EQ(t.Key(kFnLevel, 2), msg::Done); }, 255, 65535},
      {"Full soft key", [](EditorKeys& t) { EXPECT_EQ(t.Key(kFnLevelSoftKey, 2), msg::Done); }, 255, 65535},
      {"keypad 5 0", [](EditorKeys& t) { t.Digit(5); t.Digit(0); }, 128, 0x8080},
      {"keypad 0 0", [](EditorKeys& t) { t.Digit(0); t.Digit(0); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CProgrammer::Of(*core).ClearEditor(false);
    core->GoToMode(screen::kMain, 0, 0);
    Select(0, {2});
    EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
    EXPECT_EQ(Key(kFnLevel, 2), msg::Done);  // intensity chosen: the screen goes to 47
    EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kParameterEditor);
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).LastLevels.Clear();
    EXPECT_EQ(Key(kFnLevel, 0), msg::Done);
    c.keys(*this);
    EXPECT_EQ(Value(0, 2, kelvo::kCodeDimmer), c.channel);
    EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 0) << "channel 1 was not selected";

    // The same key on a 16-bit parameter chosen on the parameter screen.
    core->GoToMode(screen::kMain, 0, 0);
    Select(1, {1});
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CurrentParameter = kelvo::kCodeX;
    core->GoToMode(screen::kParameterEditor, 1, 1);
    EXPECT_EQ(Key(kFnLevel, 0), msg::Done);
    c.keys(*this);
    if (c.x != 0) {
      EXPECT_EQ(Value(1, 1, kelvo::kCodeX), c.x);
    }
  }
}

TEST_F(ProgrammerKeys, ReleaseHighlightAndControl) {
  // RELEASE with nothing selected releases the whole set.
  Select(0, {1, 3});
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  core->GoToMode(screen::kEditor, 0, 0);
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  EXPECT_NE(Key(kFnReleaseAlt, 0), msg::NoSelection);
  EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 0);
  EXPECT_EQ(Value(0, 3, kelvo::kCodeDimmer), 0);

  // HIGHLIGHT twice returns to 46 and ends highlight.
  Select(0, {2});
  EXPECT_EQ(Key(kFnHighlight, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kFlashAndHighlight);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FlashState, 128);
  EXPECT_EQ(Key(kFnHighlight, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FlashState, 0);
  EXPECT_EQ(ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).Highlight, 0);

  // CONTROL with two device types: 118, and the screen stays.
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  EXPECT_EQ(Key(kFnUKey, 1), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Select(Fixture(0, 1)), msg::Done);
  EXPECT_EQ(Key(kFnControl, 0), msg::MultipleFixtureTypes);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Deselect(Fixture(0, 1)), msg::Done);
  EXPECT_EQ(Key(kFnControl, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kSpotControl);

  core->GoToMode(screen::kEditor, 0, 0);
  CProgrammer::Of(*core).WorkingSelection()->Clear(false);
  EXPECT_EQ(Key(kFnHome, 0), msg::NoSelection);
  // Step UP with no parameter chosen sets the intensity full.
  Select(0, {4});
  EXPECT_EQ(Key(kFnStepUpDown, 1), msg::Done);
  EXPECT_EQ(Value(0, 4, kelvo::kCodeDimmer), 255);
}

TEST_F(ProgrammerKeys, BankKeyWithPrevHeldSelectsTheBanksParameters) {
  Select(1, {1, 2});
  // Without PREV the key only changes the wheel bank.
  EXPECT_EQ(Key(kFnBank, 2), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(CProgrammer::Of(*core).WheelPages().CurrentBank(), 2u);
  EXPECT_FALSE(CProgrammer::Of(*core).WorkingSelection()->HasSelectedCells());

  core->Keys->Set(kFnPrevNext, 0, true);
  EXPECT_EQ(Key(kFnBank, 2), msg::Done);  // the mover's X and Y are of type 2
  core->Keys->Set(kFnPrevNext, 0, false);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kParameterEditor);
  EXPECT_EQ(CProgrammer::Of(*core).CurrentParameter(), kelvo::kCodeX);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->CellCount(), 4) << "X and Y of both spots";
}

TEST_F(ProgrammerKeys, WheelsLocksTrackballAndFineSteps) {
  Select(1, {1});
  ParameterWheels();
  core->GoToMode(screen::kParameterEditor, 1, 1);
  const std::uint16_t x0 = core->Services.RigCells.StageCellValue(0);
  // 16-bit X moves 64 a step; with SHIFT and the wheel pressed 1.
  EXPECT_EQ(Wheel(4, 2), msg::Done);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeX), std::max<std::uint16_t>(x0, 1) + 128);
  core->Keys->SetShift(true);
  core->Keys->Set(kFnWheelPress, 4, true);
  EXPECT_EQ(Wheel(4, 3), msg::Done);
  core->Keys->SetShift(false);
  core->Keys->Set(kFnWheelPress, 4, false);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeX), std::max<std::uint16_t>(x0, 1) + 131);

  // X locked: the ball's X does nothing; Y still moves.
  core->Toggles.AxisLocks = 0x1;
  const std::uint16_t x = Value(1, 1, kelvo::kCodeX);
  EXPECT_EQ(Wheel(4, 5), msg::Done);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeX), x);
  EXPECT_EQ(Wheel(3, 5), msg::Done);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeY), 6);
  core->Toggles.AxisLocks = 0;

  // Additive selection: a second wheel adds its cells.
  core->Prompt.AdditiveParameter = 1;
  EXPECT_EQ(Wheel(4, 1), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->CellCount(), 2) << "X joined Y";
}

TEST_F(ProgrammerKeys, TrackballOnDimmerMovesAQuarterTowardZero) {
  Select(0, {1});
  ParameterWheels();
  core->GoToMode(screen::kParameterEditor, 0, 1);
  ASSERT_TRUE(programmer().TrackballOnDimmer());
  EXPECT_EQ(Wheel(3, 40), msg::Done);
  EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 11) << "from 1 by 40 / 4";
  EXPECT_EQ(Wheel(3, -3), msg::Done);
  EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 11) << "-3 / 4 is 0, not -1";
  EXPECT_EQ(Wheel(3, -8), msg::Done);
  EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 9);
}

TEST_F(ProgrammerKeys, FanSpreadsAndNegativeRespreads) {
  Select(1, {1, 2, 3, 4});
  ParameterWheels();
  core->GoToMode(screen::kParameterEditor, 1, 1);
  EXPECT_EQ(Key(kFnFan, 0), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kFan);
  // The first move starts the fan: every spot's Y moves alike.
  InputEvent e{kFnWheel, 3, 20, event_flags::kKeyEvent};
  EXPECT_EQ(programmer().OnFanWheel(&e), msg::Done);
  std::vector<std::uint16_t> start;
  for (std::uint32_t n = 1; n <= 4; ++n) start.push_back(Value(1, n, kelvo::kCodeY));
  EXPECT_EQ(start, (std::vector<std::uint16_t>{21, 21, 21, 21}));
  auto spread = [&] {
    std::vector<int> d;
    for (std::uint32_t n = 1; n <= 4; ++n) d.push_back(Value(1, n, kelvo::kCodeY) - 21);
    return d;
  };
  // "->" from the first.
  e.value = 40;
  EXPECT_EQ(programmer().OnFanWheel(&e), msg::Done);
  EXPECT_EQ(spread(), (std::vector<int>{0, 10, 20, 30}));
  // Mirror: both halves from the middle outwards.
  InputEvent mode{kFnFanDirection, 3, 0, event_flags::kKeyEvent};
  EXPECT_EQ(programmer().OnFanModeKey(&mode), msg::Done);
  EXPECT_EQ(spread(), (std::vector<int>{20, 0, 0, 20}));
  // "->->": the second half mirrored; Negative turns it round at once.
  mode.argument = 4;
  EXPECT_EQ(programmer().OnFanModeKey(&mode), msg::Done);
  EXPECT_EQ(spread(), (std::vector<int>{-19, 0, 0, 20}));
  mode.argument = 0;
  EXPECT_EQ(programmer().OnFanModeKey(&mode), msg::Done);
  EXPECT_EQ(spread(), (std::vector<int>{20, 0, 0, -19}));
  ProgrammerTestAccess::Spread(programmer()).Mode = 9;
  EXPECT_EQ(programmer().OnFanWheel(&e), msg::Error);
}

// The FAN screen's keys light what they set: "Fan Mode" the FAN wheel switch,
// each direction key while its mode is the fan's ("->" from the start;
// Negative turns the range round and sets no mode).
TEST_F(ProgrammerKeys, FanKeysShowWhatTheySet) {
  const struct {
    const char* what;
    std::vector<std::uint32_t> presses;  // direction keys' arguments; 99 "Fan Mode"
    bool wheel;
    std::uint32_t lit;  // the one direction key lit
  } cases[] = {
      {"at the start", {}, false, 2},
      {"Fan Mode", {99}, true, 2},
      {"Fan Mode twice", {99, 99}, false, 2},
      {"<-", {1}, false, 1},
      {"Mirror, then Fan Mode", {3, 99}, true, 3},
      {"->->, then Negative", {4, 0}, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Select(1, {1, 2, 3, 4});
    ParameterWheels();
    core->GoToMode(screen::kParameterEditor, 1, 1);
    EXPECT_EQ(Key(kFnFan, 0), msg::Done);
    ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kFan);
    for (std::uint32_t p : c.presses)
      EXPECT_EQ(p == 99 ? Key(kFnFanMode, 0) : Key(kFnFanDirection, p), msg::Done);
    EXPECT_EQ(SoftKeyMarksAfterRefresh(*core, kFnFanMode, 0) & 0x07, c.wheel ? 7 : 0);
    for (std::uint32_t a = 0; a <= 4; ++a)
      EXPECT_EQ(SoftKeyMarksAfterRefresh(*core, kFnFanDirection, a) & 0x07, a == c.lit ? 7 : 0) << "key " << a;
    // Back to the start for the next case.
    if (programmer().FanWheelOn()) {
      EXPECT_EQ(Key(kFnFanMode, 0), msg::Done);
    }
    EXPECT_EQ(Key(kFnFanDirection, 2), msg::Done);
    core->HomeReset(1);
  }
}

TEST_F(ProgrammerKeys, TimeEditWritesTheSelectedCells) {
  Select(0, {1, 2});
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  core->GoToMode(screen::kEditor, 0, 0);
  EXPECT_EQ(Key(kFnTime, 0), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kParameterTimes);
  Digit(2);
  Digit(5);
  EXPECT_EQ(Key(kFnTime, 0), msg::Done);  // to the delay
  Digit(5);
  EXPECT_EQ(Key(kFnEnter, 0), msg::Done);
  for (std::uint32_t n : {1u, 2u}) {
    const std::uint16_t c = core->Services.RigCells.IntensityCell(Fixture(0, n));
    EXPECT_EQ(CProgrammer::Of(*core).ActiveBank()[c].TimeIn, 2500u) << "25 s in hundredths";
    EXPECT_EQ(CProgrammer::Of(*core).ActiveBank()[c].DelayIn, 500u);
  }
  EXPECT_EQ(ProgrammerTestAccess::EditorKeys(CProgrammer::Of(*core)).Time.Fade, TimeEditState::kNone);
}

TEST_F(ProgrammerKeys, GrabKeepsOnlyTheGrabbedParameters) {
  Select(0, {1});
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  core->GoToMode(screen::kMain, 0, 0);
  Select(1, {1, 2});
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CurrentParameter = kelvo::kCodeX;
  core->GoToMode(screen::kParameterEditor, 1, 1);
  EXPECT_EQ(Key(kFnLevel, 1), msg::Done);
  ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).CurrentParameter = kelvo::kCodeY;
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  ASSERT_EQ(Value(0, 1, kelvo::kCodeDimmer), 255);

  core->GoToMode(screen::kGrabFromEditor, 1, 1);
  InputEvent wheel{kFnWheel, 4, 0, event_flags::kKeyEvent};
  EXPECT_EQ(programmer().OnGrabWheelKey(&wheel), msg::Done) << "no grab mode: nothing";
  EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 255);
  ProgrammerTestAccess::SetGrabMode(programmer(), 1);
  EXPECT_EQ(programmer().OnGrabWheelKey(&wheel), msg::Done);  // the X wheel
  EXPECT_EQ(Value(1, 1, kelvo::kCodeX), 32768);
  EXPECT_EQ(Value(1, 2, kelvo::kCodeX), 32768);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeY), 0) << "only the wheel's parameter is grabbed";
  EXPECT_EQ(Value(0, 1, kelvo::kCodeDimmer), 0) << "an unselected fixture is let go";
  EXPECT_EQ(ProgrammerTestAccess::Grab(programmer()).SelectedCount, 2);

  EXPECT_EQ(Key(kFnEnter, 0), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(ProgrammerTestAccess::Grab(programmer()).Mode, 0);
  EXPECT_EQ(Value(1, 2, kelvo::kCodeX), 32768);
}

TEST_F(ProgrammerKeys, ParameterCellReadsTheStageAndFlipMirrors) {
  Select(1, {1, 2});
  std::uint32_t x_cell = 0;
  while (CProgrammer::Of(*core).ParameterBanks().IdAt(x_cell) != kelvo::kCodeX) ASSERT_LT(++x_cell, 10u);
  stage_.Output()[100] = 0x12;  // spot 1's X, coarse and fine
  stage_.Output()[101] = 0x34;
  stage_.Output()[102] = 100;   // its Y
  EXPECT_EQ(Key(kFnParamControl, 0), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kParameterCells);
  EXPECT_EQ(Key(kFnUKey, x_cell + 1), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).CurrentParameter(), kelvo::kCodeX);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeX), 0x1234) << "live read-back";
  EXPECT_EQ(Value(1, 2, kelvo::kCodeX), 1) << "a dark cell is held at 1";
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->CellCount(), 2);

  // FLIP: the same position with pan half a turn on and tilt mirrored;
  // twice comes back.
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Deselect(Fixture(1, 2)), msg::Done);
  EXPECT_EQ(Key(kFnFlip, 0), msg::Done);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeY), 155);
  EXPECT_NE(Value(1, 1, kelvo::kCodeX), 0x1234);
  EXPECT_EQ(Key(kFnFlip, 0), msg::Done);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeX), 0x1234);
  EXPECT_EQ(Value(1, 1, kelvo::kCodeY), 100);
}

// ---- CE ----

// Every layer at once: each CE press takes back exactly the top one.
TEST_F(ProgrammerKeys, CeTakesBackOneLayerAPress) {
  const screen::Id home = core->Modes.CurrentMode;
  Select(0, {1, 2, 3});
  const screen::Id screen = core->Modes.CurrentMode;
  ASSERT_NE(screen, home);
  EXPECT_EQ(core->Selections.Addresses.Apply(40), msg::Done);
  ASSERT_EQ(core->NumberSelection.AddNumber(4), msg::Done);
  Digit(1);
  Digit(2);
  core->Display.DisplayMode = 21;  // a message shown

  auto fixtures = [&] { return CProgrammer::Of(*core).WorkingSelection()->Count(); };
  struct Layer {
    const char* name;
    std::function<bool()> gone;
  };
  const Layer ladder[] = {
      {"the message", [&] { return core->Display.MessageTimeout == 10 && core->Entry.TypedNumber == 12; }},
      {"a digit", [&] { return core->Entry.TypedNumber == 1; }},
      {"the last digit", [&] { return core->Entry.TypedNumber == keypad::kNoNumber && fixtures() == 3; }},
      {"the fixtures", [&] { return fixtures() == 0 && core->Selections.Addresses.Count() == 1; }},
      {"the addresses", [&] { return core->Selections.Addresses.Count() == 0 && core->NumberSelectionCount() == 1; }},
      {"the numbers", [&] { return core->NumberSelectionCount() == 0 && core->Modes.CurrentMode == screen; }},
      {"the screen", [&] { return core->Modes.CurrentMode == home; }},
  };
  for (const Layer& l : ladder) {
    EXPECT_EQ(Key(kFnCe, 0), msg::Done);
    EXPECT_TRUE(l.gone()) << l.name;
  }
}

TEST_F(ProgrammerKeys, CeKeepsSelectedCellsAndShiftCeGoesHome) {
  Select(0, {1, 2});
  ASSERT_EQ(CProgrammer::Of(*core).WorkingSelection()->SelectCell(0), msg::Done);
  EXPECT_EQ(Key(kFnCe, 0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Count(), 2u) << "selected cells hold the fixtures";
  CProgrammer::Of(*core).WorkingSelection()->ClearCells();
  EXPECT_EQ(Key(kFnCe, 0), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Count(), 0u);
  Select(0, {1});

  EXPECT_EQ(Key(kFnCe, 1), msg::Done);  // SHIFT + CE
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kMain);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Count(), 0u);
}

}  // namespace

// ---- The editor screens' key routing ----

TEST_F(ProgrammerKeys, EditorScreensRouteEachKey) {
  struct Route {
    screen::Id screen;
    std::uint8_t code;
    std::uint32_t argument;
    screen::Id after;  // the screen the key leaves the console on
  };
  const Route routes[] = {
      {screen::kEditor, kFnFlashKey, 0, screen::kFlashAndHighlight},        {screen::kEditor, kFnFan, 0, screen::kFan},
      {screen::kEditor, kFnTime, 0, screen::kParameterTimes},           {screen::kEditor, kFnParamControl, 0, screen::kParameterCells},
      {screen::kEditor, kFnLib, 0, screen::kLibraryPick},             {screen::kEditor, kFnSelectionPattern, 0, screen::kSelectionPattern},
      {screen::kEditor, kFnHighlight, 0, screen::kFlashAndHighlight},       {screen::kEditor, kFnLevel, 2, screen::kParameterEditor},
      {screen::kParameterEditor, kFnEnter, 0, screen::kMain},            {screen::kFlashAndHighlight, kFnBack, 0, screen::kEditor},
      // Keys the selection-pattern and effect-copy screens do not take act on
      // the screen before them: SCENE in the editor opens the scene screen.
      {screen::kSelectionPattern, kFnScene, 0, screen::kScene},           {screen::kEffectCopyToParameter, kFnScene, 0, screen::kScene},
      // Any other key on the time screen closes it into screen 0's keys.
      {screen::kParameterTimes, kFnScene, 0, screen::kScene},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(testing::Message() << "screen " << r.screen << " code " << int(r.code));
    core->HomeReset(1);
    ProgrammerTestAccess::Editor(CProgrammer::Of(*core)).FlashState = 0;
    Select(0, {2});
    if (r.screen != screen::kEditor) { core->GoToMode(r.screen, 0, 1); }
    EXPECT_EQ(Key(r.code, r.argument), msg::Done);
    EXPECT_EQ(core->Modes.CurrentMode.load(), r.after);
  }
}

TEST_F(ProgrammerKeys, EditorKeysThatOnlyChangeState) {
  Select(0, {2});
  // A release of CHANNEL does nothing, on the editor and on the grab screen.
  for (screen::Id screen : {screen::kEditor, screen::kGrabFromEditor}) {
    core->GoToMode(screen, 0, 1);
    InputEvent release{kFnSelectionKind, 1, 0, 0};
    core->DispatchInputEvent(&release);
    EXPECT_EQ(core->Selections.FixtureSet, 0) << screen;
    EXPECT_EQ(core->Modes.CurrentMode.load(), screen);
  }
  // ENTER without "Active" only marks ENTER as pending.
  core->GoToMode(screen::kEditor, 0, 1);
  core->Dispatch.PendingStateFlags = 0;
  core->Prompt.ActiveKey = 0;
  InputEvent enter{kFnEnter, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core->RunScreenHandler(screen::kEditor, &enter), msg::Done);
  EXPECT_NE(core->Dispatch.PendingStateFlags & state_flag::kEditorChanged, 0u);
  // "Fan Mode" toggles the wheels between moving and fanning.
  core->GoToMode(screen::kFan, 0, 1);
  EXPECT_EQ(Key(kFnFanMode, 0), msg::Done);
  EXPECT_EQ(ProgrammerTestAccess::FanScreen(programmer()).WheelFlag, 1);
  EXPECT_EQ(Key(kFnFanMode, 0), msg::Done);
  EXPECT_EQ(ProgrammerTestAccess::FanScreen(programmer()).WheelFlag, 0);
  // ENTER on the selection patterns without start and step does nothing.
  core->GoToMode(screen::kSelectionPattern, 0, 1);
  EXPECT_EQ(core->RunScreenHandler(screen::kSelectionPattern, &enter), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kSelectionPattern);
}

TEST_F(ProgrammerKeys, TypedFixtureIsCommittedBeforeTheEditorKey) {
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  Digit(3);
  EXPECT_EQ(CProgrammer::Of(*core).WorkingSelection()->Count(), 0u) << "a digit only types";
  EXPECT_EQ(Key(kFnLevel, 2), msg::Done);
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(Fixture(0, 3)));
  EXPECT_EQ(Value(0, 3, kelvo::kCodeDimmer), 255);
  // An object-number key is exempt: the typed number is dropped, the key selects.
  core->HomeReset(1);
  EXPECT_EQ(Key(kFnSelectionKind, 0), msg::Done);
  Digit(4);
  EXPECT_EQ(Key(kFnUKey, 5), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(Fixture(0, 4)));
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(Fixture(0, 5)));
}

TEST_F(ProgrammerKeys, TypedSpotPlacesItsDeviceTypeOnTheWheels) {
  const std::uint16_t type = rig_.Fixture(Fixture(1, 2))->DeviceIndex;
  EXPECT_EQ(Key(kFnSelectionKind, 1), msg::Done);
  core->GoToMode(screen::kFixtureNumberEntry, 1, 1);
  ProgrammerTestAccess::WheelPages(CProgrammer::Of(*core)).Init(0);
  Digit(2);
  EXPECT_TRUE(CProgrammer::Of(*core).WheelPages().IsTypePlaced(type));
  // The point types no fixture and places nothing.
  ProgrammerTestAccess::WheelPages(CProgrammer::Of(*core)).Init(0);
  InputEvent point{kFnKeypad, 71, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core->RunScreenHandler(screen::kFixtureNumberEntry, &point), msg::Done);
  EXPECT_FALSE(CProgrammer::Of(*core).WheelPages().IsTypePlaced(type));
}

TEST_F(ProgrammerKeys, WheelOnTheTimeScreenStoresAndActsInTheEditor) {
  Select(0, {1});
  EXPECT_EQ(Key(kFnTime, 0), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kParameterTimes);
  Digit(2);
  EXPECT_EQ(Key(kFnWheel, 1, 1), msg::Done);
  const std::uint16_t c = core->Services.RigCells.IntensityCell(Fixture(0, 1));
  EXPECT_EQ(CProgrammer::Of(*core).ActiveBank()[c].TimeIn, 200u) << "the typed time was stored";
  EXPECT_NE(core->Modes.CurrentMode.load(), screen::kParameterTimes);
  EXPECT_TRUE(CProgrammer::Of(*core).WorkingSelection()->IsSelected(Fixture(0, 1))) << "the selection came back";
}

// In help mode a key only shows its help: a typed number is neither taken as
// a fixture, a library, a group or an effect, nor dropped, and the screen stays.
TEST_F(ProgrammerKeys, HelpModeLeavesTheTypedNumberAndTheScreen) {
  struct Case {
    screen::Id screen;
    std::uint8_t code;
    std::uint32_t argument;
    std::size_t help;
  };
  const Case cases[] = {
      {screen::kEditor, kFnControl, 0, kHelpSpotControl},        // the editor commits a typed fixture first
      {screen::kEditor, kFnUKey, 2, kHelpFixtureNumbers},        // a number key drops the typed number
      {screen::kParameterEditor, kFnFlashKey, 0, kHelpFlash},    // as the parameter editor's other keys do
      {screen::kLibraryPick, kFnControl, 0, kHelpSpotControl},   // the pick loads the typed library
      {screen::kGroupSelect, kFnLevel, 0, kHelpEditorZero},      // the group select applies the typed group
      {screen::kEffectsEditor, kFnLib, 0, kHelpEditorLibrary},   // the effects editor loads the typed effect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " code " << int(c.code));
    core->HomeReset(1);
    Select(0, {2});
    core->GoToMode(c.screen, 0, 1);
    core->SetTypedNumber(3);
    core->Help.State = 1;
    EXPECT_EQ(Key(c.code, c.argument), msg::Done);
    EXPECT_EQ(HelpShown(), HelpText(c.help));
    EXPECT_EQ(core->Entry.TypedNumber, 3);
    EXPECT_EQ(core->Modes.CurrentMode.load(), c.screen);
    EXPECT_EQ(programmer().WorkingSelection()->Count(), 1u);
    core->Help.State = 0;
  }
}

// On the time screen the keys that keep the typed times and then act in the
// editor only show that help in help mode: nothing is stored or changed.
TEST_F(ProgrammerKeys, TimeScreenKeysInHelpModeOnlyShowTheirHelp) {
  const InputEvent keys[] = {
      {kFnPrevNext, 1, 0, event_flags::kKeyEvent},
      {kFnSelectionKind, 1, 0, event_flags::kKeyEvent},
  };
  const std::uint16_t cell = core->Services.RigCells.IntensityCell(Fixture(0, 1));
  for (InputEvent e : keys) {
    SCOPED_TRACE(testing::Message() << "code " << int(e.code));
    core->HomeReset(1);
    Select(0, {1});
    EXPECT_EQ(Key(kFnTime, 0), msg::Done);
    ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kParameterTimes);
    Digit(2);
    core->Help.State = 1;
    core->DispatchInputEvent(&e);
    EXPECT_EQ(HelpShown(), HelpText(kHelpStoreTimes));
    EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kParameterTimes);
    EXPECT_EQ(core->Selections.FixtureSet, 0);
    EXPECT_EQ(programmer().ActiveBank()[cell].TimeIn, 0u) << "no time was stored";
    core->Help.State = 0;
  }
}

// A key whose help depends on the state its handler reads shows the help of
// that state, and only shows it.
TEST_F(ProgrammerKeys, HelpOfAKeyFollowsTheStateItActsOn) {
  const InputEvent next{kFnPrevNext, 1, 0, event_flags::kKeyEvent};
  const InputEvent bank{kFnBank, 1, 0, event_flags::kKeyEvent};
  const InputEvent reset{kFnReset, 0, 0, event_flags::kKeyEvent};
  const InputEvent store_plus{kFnStore, 16, 0, event_flags::kKeyEvent};
  ProgrammerState& editor = ProgrammerTestAccess::Editor(programmer());
  struct Case {
    const char* name;
    screen::Id screen;
    std::function<void()> state;
    InputEvent key;
    std::size_t help;
  };
  const Case cases[] = {
      {"NEXT steps the fixtures", screen::kParameterEditor, [] {}, next, kHelpNextFixture},
      {"SHIFT NEXT adds to the value", screen::kParameterEditor, [&] { core->Keys->SetShift(true); }, next, kHelpAdditive},
      {"SHIFT NEXT while adding replaces", screen::kParameterEditor,
       [&] { core->Keys->SetShift(true); core->Prompt.AdditiveParameter = 1; }, next, kHelpReplacing},
      {"BANK with PREV held", screen::kEditor, [&] { core->Keys->Set(kFnPrevNext, 0, true); }, bank, kHelpSelectBankParameters},
      {"BANK while highlighting", screen::kEditor, [&] { editor.Highlight = 1; }, bank, kHelpNoHelp},
      {"RESET in Rem. Dim", screen::kParameterEditor, [&] { editor.RemDim = 1; }, reset, kHelpNoHelp},
      {"STORE+ into the edited scene", screen::kEditor,
       [&] { core->Path.ObjectTypes[1] = 1; core->Path.ObjectNumbers[1] = 1; }, store_plus, kHelpStore + 1},
      {"NEXT on the park screen with a set", screen::kParkAndTest, [&] { core->Selections.FixtureSet = 0; }, next,
       kHelpNextFixture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core->HomeReset(1);
    core->GoToMode(c.screen, 0, 1);
    c.state();
    core->Help.State = 1;
    InputEvent e = c.key;
    core->DispatchInputEvent(&e);
    EXPECT_EQ(HelpShown(), HelpText(c.help));
    EXPECT_EQ(core->Modes.CurrentMode.load(), c.screen);
    core->Help.State = 0;
    core->Keys->Clear();
    core->Prompt.AdditiveParameter = 0;
    editor.Highlight = 0;
    editor.RemDim = 0;
    core->Path.ObjectTypes[1] = 0;
    core->Path.ObjectNumbers[1] = -1;
  }
}
