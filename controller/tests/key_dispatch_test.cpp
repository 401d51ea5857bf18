// The road of events through the first pass, the screens' handlers and the
// common key handler; entering screens through the table; the soft-key bar.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {

class RecordingShell : public NullShellPort {
 public:
  void SetDisplayLayout(std::uint32_t layout, bool close) override {
    layouts.push_back({layout, close});
  }
  struct Layout {
    std::uint32_t layout;
    bool close;
  };
  std::vector<Layout> layouts;
};

class KeyRoad : public ::testing::Test {
 protected:
  KeyRoad() {
    ConsoleCoreDeps deps;
    deps.shell = &shell;
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
    shell.layouts.clear();  // the start-up home reset closes the display dialog
  }

  InputEvent Send(std::uint8_t code, std::uint32_t argument = 0,
                  std::uint32_t flags = event_flags::kKeyEvent, std::int32_t value = 0) {
    InputEvent e;
    e.code = code;
    e.argument = argument;
    e.value = value;
    e.flags = flags;
    core->DispatchInputEvent(&e);
    return e;
  }

  void Enter(screen::Id mode, std::uint8_t sub_mode = 0) {
    core->Mutex.Lock();
    core->GoToMode(mode, sub_mode, 1);
    core->BuildSoftKeyBar();
    core->Mutex.Unlock();
  }

  RecordingShell shell;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

TEST_F(KeyRoad, StartsOnMainScreenWithItsBar) {
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
  EXPECT_STREQ(core->Screen.SoftKeys[10].Label, "Display");
  EXPECT_EQ(core->Display.DisplayMode, 2u);
}

TEST_F(KeyRoad, SetupKeyOpensAndClosesSetup) {
  Enter(screen::kScene);
  Send(kFnSetup, 0, 0);  // a release does nothing
  EXPECT_EQ(core->Modes.CurrentMode, screen::kScene);
  Send(kFnSetup);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kSetup);
  EXPECT_EQ(core->Flags.InSetupFlag, 1);
  Send(kFnReset);  // RESET in setup closes it too
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(core->Flags.InSetupFlag, 0);
}

TEST_F(KeyRoad, DisplayKeyIsScreenDependent) {
  Send(kFnDisplay, 0);
  EXPECT_EQ(core->Flags.ViewFlag, 1);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);

  // Elsewhere it reaches the screen's handler as code 160; a screen without a
  // meaning for it ends with "ILLEGAL KEY".
  Enter(screen::kRate);
  const InputEvent e = Send(kFnDisplay, 1);
  EXPECT_EQ(e.code, kFnExam);
  EXPECT_EQ(core->Display.MessageNumber, msg::IllegalKey.value);
  EXPECT_EQ(core->Display.DisplayMode, 21u);
}

TEST_F(KeyRoad, DisplaySelectIsEnteredAndTheKeyRewritten) {
  core->Entry.TypedNumber = 12;
  const InputEvent e = Send(kFnDisplay, 1);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kDisplaySelect);
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);
  EXPECT_EQ(e.code, kFnOpenDisplaySelect);
}

TEST_F(KeyRoad, ShiftPauseEntersControlScreenAndAppliesGroupCommandInSecondPass) {
  core->Keys->SetShift(true);
  int passes = 0;
  const auto real = core->ModeHandler;
  core->ModeHandler = [&](CConsoleCore& c, InputEvent* ev) {
    ++passes;
    return real(c, ev);
  };
  const InputEvent e = Send(kFnHoldKeys, 0);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kPlaybackControls);
  EXPECT_EQ(core->Modes.CurrentSubMode, 0);
  EXPECT_EQ(e.code, kFnPlaybackGroup);
  EXPECT_EQ(e.argument, 1u);
  EXPECT_EQ(passes, 2);
}

TEST_F(KeyRoad, HoldActsAsSelectKeyWithoutChangingScreen) {
  Enter(screen::kScene);
  const InputEvent e = Send(kFnHoldKeys, 2);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kScene);
  EXPECT_EQ(e.code, kFnPlaybackSelect);
  EXPECT_EQ(e.argument, 21u);
  // A release of a hold key does nothing.
  Send(kFnHoldKeys, 1, 0);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kScene);
}

TEST_F(KeyRoad, WheelPressBecomesWheelEvent) {
  const InputEvent e = Send(kFnWheelPress, 1, event_flags::kKeyEvent, 5);
  EXPECT_EQ(e.code, kFnWheel);
  EXPECT_EQ(e.value, 0);
}

TEST_F(KeyRoad, SoftKeysArriveAsTheirFunctionCodes) {
  Enter(screen::kQuestion, 1);  // question with NO / YES
  InputEvent e = Send(kFnSoftKey, 11);
  EXPECT_EQ(e.code, kFnStore);
  EXPECT_EQ(e.flags, 1u);
  // A press reaching the question screen asks again; no answer comes.
  EXPECT_EQ(core->Display.MessageNumber, msg::Cancelled.value);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);

  // An empty key is code 0, which nothing takes.
  e = Send(kFnSoftKey, 0);
  EXPECT_EQ(e.code, kFnNone);
  EXPECT_EQ(core->Display.MessageNumber, msg::IllegalKey.value);
}

TEST_F(KeyRoad, BarFollowsTheScreenOnTheNextRefresh) {
  core->Ready = 1;
  Send(kFnRate);
  ASSERT_EQ(core->Modes.CurrentMode, screen::kRate);
  std::uint8_t requests = 0;
  core->RefreshDisplays(&requests);
  EXPECT_EQ(requests & 0x10, 0x10);
  EXPECT_STREQ(core->Screen.WheelSlots[0].Label, "Rate");
  // Soft key 4 is the rate screen's "All" now; what ALL does is the rate
  // screens' own test.
  EXPECT_EQ(Send(kFnSoftKey, 4).code, kFnAll);
}

TEST_F(KeyRoad, ResultsBecomeMessagesExceptStateOnlyEvents) {
  Send(kFnError);
  EXPECT_EQ(core->Display.MessageNumber, msg::Error.value);

  core->Display.MessageNumber = 0;
  core->Display.DisplayMode = 2;
  Send(kFnError, 0, event_flags::kKeyEvent | event_flags::kNoHandlers);
  EXPECT_EQ(core->Display.MessageNumber, 0);
  EXPECT_EQ(core->Display.DisplayMode, 2u);
}

TEST_F(KeyRoad, CopyLeavesToMainScreenFirst) {
  Enter(screen::kScene);
  Send(kFnCopy);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kCopyMoveExchangeSource);
  EXPECT_EQ(core->Prompt.CopyMode, 1);
  EXPECT_EQ(core->Flags.EditFlag, 1);
  screen::Id previous = screen::kCount;
  ASSERT_TRUE(core->PeekPreviousMode(&previous, nullptr));
  EXPECT_EQ(previous, screen::kMain);

  Send(kFnMove);
  EXPECT_EQ(core->Prompt.CopyMode, 2);
}

TEST_F(KeyRoad, StoreAfterAtResets) {
  Enter(screen::kMain);
  core->Flags.EditFlag = 1;
  core->Prompt.AtFlag = 1;
  Send(kFnStore);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(core->Prompt.AtFlag, 0);
  EXPECT_EQ(core->Flags.EditFlag, 0);
}

TEST_F(KeyRoad, EditKeys) {
  Enter(screen::kScene);
  Send(kFnEdit);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(core->Flags.EditFlag, 1);
  core->Keys->SetShift(true);
  core->Dispatch.StateFlags = 0x1FF;
  core->Dispatch.PendingStateFlags = 0x1FF;
  Send(kFnEdit);
  EXPECT_EQ(core->Flags.EditFlag, 0);
  EXPECT_EQ(core->Dispatch.StateFlags, state_flag::kKeptOnFullReset);
}

TEST_F(KeyRoad, ShiftWithDigitPicksDisplayLayoutInPlace) {
  Enter(screen::kScene);
  core->Keys->SetShift(true);
  Send(kFnKeypad, 71);  // the point is layout 10
  EXPECT_EQ(core->Modes.CurrentMode, screen::kScene);
  ASSERT_EQ(shell.layouts.size(), 1u);
  EXPECT_EQ(shell.layouts[0].layout, 10u);
  EXPECT_FALSE(shell.layouts[0].close);
}

TEST_F(KeyRoad, HelpModeShowsTextInsteadOfActing) {
  Send(kFnHelp);
  EXPECT_EQ(core->Help.State, 1u);
  Send(kFnRate);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(core->Help.State, 2u);
  // The next key closes the help text and acts.
  Send(kFnRate);
  EXPECT_EQ(core->Help.State, 0u);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kRate);
}

TEST_F(KeyRoad, KeypadTypesOnScreensOtherThanMain) {
  Enter(screen::kScene);
  Send(kFnKeypad, 61 + 1);
  Send(kFnKeypad, 61 + 2);
  EXPECT_EQ(core->Entry.TypedNumber, 12);
  EXPECT_EQ(core->Entry.TypedDigits, 2);

  // Times are typed in tenths: 5, point, 2 is 5.2.
  core->Entry.TypedNumber = keypad::kNoNumber;
  core->Entry.TypedDigits = 0;
  Enter(screen::kSceneTimes);
  Send(kFnKeypad, 61 + 5);
  EXPECT_EQ(core->Entry.TypedNumber, 50);
  Send(kFnKeypad, 71);
  Send(kFnKeypad, 61 + 2);
  EXPECT_EQ(core->Entry.TypedNumber, 52);

  // On the main screen a digit needs a selection kind to land in.
  Enter(screen::kMain);
  Send(kFnKeypad, 61 + 3);
  EXPECT_EQ(core->Display.MessageNumber, msg::IllegalKey.value);
}

TEST_F(KeyRoad, RedispatchStopsAfterTenPasses) {
  int passes = 0;
  core->ModeHandler = [&](CConsoleCore& c, InputEvent*) {
    ++passes;
    c.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  };
  Send(kFnScene);
  EXPECT_EQ(passes, 10);
}

TEST_F(KeyRoad, EnteringScreensSetsLevelsAndPrompt) {
  for (std::uint32_t l = 0; l < 9; ++l) {
    core->Path.ObjectTypes[l] = 1;
    core->Path.ObjectNumbers[l] = static_cast<std::int32_t>(l);
  }
  Enter(screen::kChaseStep);  // chase step: entry level 2
  EXPECT_EQ(core->Path.CurrentLevel, 2u);
  EXPECT_EQ(core->Path.LastObjectLevel, 2u);
  EXPECT_EQ(core->Path.ObjectNumbers[2], 2);
  EXPECT_EQ(core->Path.ObjectNumbers[3], -1);
  EXPECT_EQ(core->Path.ObjectTypes[8], 0u);

  core->Path.ObjectNumbers[3] = 3;
  core->Path.ObjectNumbers[6] = 6;
  Enter(screen::kSceneTimes);  // scene times: entry level 5, prompt kind 1, an editing screen
  EXPECT_EQ(core->Path.CurrentLevel, 5u);
  EXPECT_EQ(core->Path.LastObjectLevel, 2u);
  EXPECT_EQ(core->Entry.EntryKind, 1u);
  EXPECT_EQ(core->Path.ObjectNumbers[3], -1);  // above the last object level
  EXPECT_EQ(core->Path.ObjectNumbers[6], -1);  // above the current level
  EXPECT_EQ(core->Flags.EditFlag, 1);

  Enter(screen::kQuestion);  // entry level 0 keeps both levels
  EXPECT_EQ(core->Path.CurrentLevel, 5u);
  EXPECT_EQ(core->Path.LastObjectLevel, 2u);
}

TEST_F(KeyRoad, ModeHistory) {
  core->Mutex.Lock();
  core->GoToMode(screen::kScene, 255, 1);
  EXPECT_EQ(core->Modes.CurrentSubMode, 0);
  EXPECT_EQ(core->Modes.HistoryDepth, 1u);
  core->GoToMode(screen::kScene, 1, 1);  // same screen, other page: nothing pushed
  EXPECT_EQ(core->Modes.HistoryDepth, 1u);
  for (const screen::Id m : screen::kAll)
    if (m >= screen::kChase && m <= screen::kExchangeInEditor) core->GoToMode(m, 0, 1);
  EXPECT_EQ(core->Modes.HistoryDepth, 19u);
  // The oldest screens went to make room: the newest 19 come back.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(core->GoBack(), msg::Done);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kMoveScene);
  EXPECT_EQ(core->GoBack(), msg::Error);
  core->Mutex.Unlock();
}

std::string LabelOf(const SoftKeySlot& s) { return s.Label; }

TEST_F(KeyRoad, SoftKeyBarPageAndLayers) {
  Enter(screen::kSceneTimes, 3);  // two pages: sub-mode 3 shows page 2
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[2]), "Parts");
  Enter(screen::kScene, 3);  // one page: every sub-mode shows it
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[6]), "Exam");

  // The snap screen's keys follow the edit flag, its wheels do not.
  core->Flags.EditFlag = 0;
  Enter(screen::kSnap);
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[3]), "Update\nSnap");
  core->Flags.EditFlag = 1;
  core->BuildSoftKeyBar();
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[3]), "Store PBs\nas Snap");
  EXPECT_EQ(core->Screen.SoftKeys[4].Function, kFnPlaybacksOnOff);
  EXPECT_STREQ(core->Screen.WheelSlots[2].Label, "Page");
}

TEST_F(KeyRoad, SoftKeyBarShiftRules) {
  core->BuildSoftKeyBar();  // main screen, page 1
  EXPECT_EQ(core->Screen.SoftKeys[6].Marks & 0x08, 0x08);  // "Active" becomes "Active\nCall"
  EXPECT_EQ(core->Screen.SoftKeys[3].Marks & 0x08, 0);      // nothing on the SHIFT layer there
  core->Keys->SetShift(true);
  core->BuildSoftKeyBar();
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[6]), "Active\nCall");
  // An empty key of the SHIFT layer shows its normal key.
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[3]), "Update\nSnap");
  EXPECT_EQ(core->Screen.SoftKeys[3].Argument, 512u);
}

TEST_F(KeyRoad, WheelLabelsByToggleAndHelp) {
  Enter(screen::kEffectsEditor);
  EXPECT_STREQ(core->Screen.WheelSlots[0].Label, "Time");
  core->Flags.EffectsWheelLayer = 1;
  core->BuildSoftKeyBar();
  EXPECT_STREQ(core->Screen.WheelSlots[0].Label, "Offset");
  // The soft keys of the effects editor follow their own flag.
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[1]), "+Base");

  core->Help.State = 1;
  core->BuildSoftKeyBar();
  EXPECT_EQ(core->Screen.WheelSlots[0].Function, 0);
  EXPECT_EQ(core->Screen.WheelSlots[2].Function, kWheelScroll);
  EXPECT_STREQ(core->Screen.WheelSlots[2].Label, "Scroll");
  // A wheel event takes its slot's event flags: the "Page" wheel carries 4.
  core->Help.State = 0;
  Enter(screen::kScene);
  EXPECT_EQ(core->Screen.WheelSlots[2].EventFlags(), 4);
}

TEST_F(KeyRoad, IndicatorsFollowTheStateTheKeysToggle) {
  kelvo::ShowHeader& header = show_header;
  header.SystemFlags = 0x1;  // FaderBO on, ObjectInfo off
  header.Snap_Option = 2;
  Enter(screen::kBehavior);
  EXPECT_EQ(core->Screen.SoftKeys[0].Marks & 7, 7);  // "PB Jump\n Off Zero"
  EXPECT_EQ(core->Screen.SoftKeys[2].Marks & 7, 0);  // "Playback\nStomp"
  EXPECT_EQ(core->Screen.SoftKeys[3].Marks & 7, 7);  // "Object\nInfo" lit while the flag is clear
  EXPECT_EQ(core->Screen.SoftKeys[6].Marks & 7, 4);  // "Snap:\nMerge\nWait", third choice
  header.SetDefaults();
  header.Snap_Option = 0;

  Enter(screen::kObjectTimes, 2);  // object times of scenes
  EXPECT_EQ(core->Screen.SoftKeys[4].Marks & 7, 7);
  EXPECT_EQ(core->Screen.SoftKeys[3].Marks & 7, 0);
}

TEST_F(KeyRoad, ChaseScreenOutsideEditingKeepsOnlyText) {
  Enter(screen::kChase);
  core->Flags.EditFlag = 0;
  core->BuildSoftKeyBar();
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(core->Screen.SoftKeys[k].Function, 0u) << k;
  EXPECT_EQ(core->Screen.SoftKeys[11].Function, kFnStore);
}

TEST_F(KeyRoad, ChaseScreenMoreReachesTheAdvancedProperties) {
  Enter(screen::kChase);
  core->Flags.EditFlag = 1;
  core->BuildSoftKeyBar();
  ASSERT_EQ(LabelOf(core->Screen.SoftKeys[9]), "More...");
  Send(kFnSoftKey, 9);
  EXPECT_EQ(core->Flags.AlternateLayerFlag, 1);
  core->BuildSoftKeyBar();  // as the next refresh does
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[2]), "Sound");
  EXPECT_EQ(core->Screen.SoftKeys[2].Function, kFnSound);
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[3]), "Restart");
  EXPECT_EQ(core->Screen.SoftKeys[3].Function, kFnRestart);
  EXPECT_EQ(core->Modes.CurrentMode, screen::kChase);
  Send(kFnSoftKey, 9);  // and back
  EXPECT_EQ(core->Flags.AlternateLayerFlag, 0);
  core->BuildSoftKeyBar();
  EXPECT_EQ(LabelOf(core->Screen.SoftKeys[3]), "Manual");
}

// STORE, COPY, DELETE and the like ask the programming right outside setup;
// the setup screens ask their own. A screen added after the last one (as the
// guide's recipe adds screens) is no setup screen, so its show-writing keys
// still ask for programming.
TEST(WritesShowObject, OutsideSetupOnlyAndOnAScreenAddedAtTheEnd) {
  const InputEvent store{kFnStore, 0, 0, event_flags::kKeyEvent};
  const InputEvent insert_step{kFnStep, 1, 0, event_flags::kKeyEvent};
  const InputEvent go{kFnGo, 0, 0, event_flags::kKeyEvent};
  const auto added_at_the_end = static_cast<screen::Id>(screen::Index(screen::kCount));
  const struct {
    screen::Id screen;
    const InputEvent& key;
    bool writes;
  } cases[] = {
      {screen::kMain, store, true},
      {screen::kChaseStep, insert_step, true},
      {screen::kMain, go, false},
      {screen::kParameterTimes, store, true},  // the last screen before setup
      {screen::kSetup, store, false},
      {screen::kDimmerProperties, store, false},
      {screen::kDisplaySelect, store, false},  // the last setup screen
      {screen::kQuestion, store, false},
      {screen::kParkScene, store, false},
      {added_at_the_end, store, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CConsoleContext::WritesShowObject(c.screen, c.key), c.writes)
        << screen::Number(c.screen) << " key " << int{c.key.code};
}

}  // namespace
