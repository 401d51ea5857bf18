/*
 * Tests CConsoleCore::DispatchInputEvent by swapping the core's generic and mode handlers for
 * recording lambdas, so each test sees which events reach which handler and what dispatch leaves
 * in the Display, Dispatch, Path, Entry, Help and MapperContext fields. The generic handler sees
 * each event first, and only its msg::NotTaken hands the event to the mode handler. After the
 * handlers, dispatch applies the pending state flags and shows the result's message, and the
 * redispatch flag runs the same event again. The last two tests construct cores alone, for a
 * failing allocator and for the start state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"

namespace {

class DispatchTest : public ::testing::Test {
 protected:
  // Runs before each test. The generic handler answers generic_result, which is NotTaken unless a
  // test changes it, so keys fall through to the mode handler. The mode handler answers
  // mode_action's result when a test sets one, else mode_result.
  void SetUp() override {
    // Record what reaches the handlers; the generic one declines everything
    // unless a test says otherwise.
    core.GenericHandler = [this](CConsoleCore&, InputEvent* e) {
      // Copies the event as the handler receives it, after any rewriting by dispatch, such as a
      // soft key turned into its slot's event or a wheel step set to 0.
      generic_seen.push_back(*e);
      return generic_result;
    };
    core.ModeHandler = [this](CConsoleCore& c, InputEvent* e) {
      mode_seen.push_back(*e);
      return mode_action ? mode_action(c, e) : mode_result;
    };
  }

  // The event is copied into the member `last` because dispatch takes a pointer and a handler may
  // rewrite the event in place.
  void Dispatch(InputEvent e) {
    last = e;
    core.DispatchInputEvent(&last);
  }

  // Built from empty deps: no show, queue, libraries or output stage.
  CConsoleCore core{ConsoleCoreDeps{}};
  std::vector<InputEvent> generic_seen, mode_seen;
  MessageCode generic_result = msg::NotTaken;
  MessageCode mode_result = msg::Done;
  std::function<MessageCode(CConsoleCore&, InputEvent*)> mode_action;
  InputEvent last{};
};

// The mode handler sets the redispatch flag on every pass, so dispatch stops after ten passes. The
// IllegalNumber of those passes is not shown: message 8 and display mode 4 stay as set.
TEST_F(DispatchTest, EndlessRedispatchStopsAfterTenPassesAndKeepsTheMessage) {
  core.Display.MessageNumber = 8;
  core.Display.DisplayMode = 4;
  mode_action = [](CConsoleCore& c, InputEvent*) {
    c.Dispatch.RedispatchFlag = 1;
    return msg::IllegalNumber;
  };
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_EQ(mode_seen.size(), 10u);
  EXPECT_EQ(core.Display.MessageNumber, 8);
  EXPECT_EQ(core.Display.DisplayMode, 4u);
}

// Pass one rewrites kFnEdit to kFnSnap (17) and asks for a redispatch. Pass two sees 17 and
// returns RecordNotFound. That message is shown in display mode 21 with timeout -1, and
// CurrentEvent keeps the rewritten code.
TEST_F(DispatchTest, RedispatchRunsTheRewrittenEventAgain) {
  mode_action = [](CConsoleCore& c, InputEvent* e) -> MessageCode {
    if (e->code == kFnEdit) {
      e->code = kFnSnap;  // hand the key on as another one
      c.Dispatch.RedispatchFlag = 1;
      return msg::Done;
    }
    return msg::RecordNotFound;
  };
  Dispatch({kFnEdit, 0, 0, 0});
  ASSERT_EQ(mode_seen.size(), 2u);
  EXPECT_EQ(mode_seen[1].code, 17);
  EXPECT_EQ(core.Dispatch.CurrentEvent.code, 17);
  EXPECT_EQ(core.Display.MessageNumber, msg::RecordNotFound.value);
  EXPECT_EQ(core.Display.DisplayMode, 21u);
  EXPECT_EQ(core.Display.MessageTimeout, -1);
}

// Done and KeepMessage leave message 3, mode 9 and timeout 4 untouched. Every other result is
// shown in display mode 21 with timeout -1, and NotTaken from the mode handler shows as
// IllegalKey.
TEST_F(DispatchTest, MessageRules) {
  // A key the screen's handler does not take either shows ILLEGAL KEY.
  struct Case {
    MessageCode result;
    bool shows;
    MessageCode shown;
  } cases[] = {{msg::Done, false, {}},
               {msg::KeepMessage, false, {}},
               {msg::SaveSuccessful, true, msg::SaveSuccessful},
               {msg::IllegalKey, true, msg::IllegalKey},
               {msg::NotTaken, true, msg::IllegalKey},
               {msg::AccessDenied, true, msg::AccessDenied}};
  // Each case starts from the same message, display mode and timeout, so a row never depends on
  // the one before it.
  for (const Case& c : cases) {
    core.Display.MessageNumber = 3;
    core.Display.DisplayMode = 9;
    core.Display.MessageTimeout = 4;
    mode_result = c.result;
    Dispatch({kFnEdit, 0, 0, 0});
    EXPECT_EQ(core.Display.MessageNumber, c.shows ? c.shown.value : 3u) << c.result.value;
    EXPECT_EQ(core.Display.DisplayMode, c.shows ? 21u : 9u) << c.result.value;
    EXPECT_EQ(core.Display.MessageTimeout, c.shows ? -1 : 4) << c.result.value;
  }
}

// IllegalKey from the generic handler is shown at once, and the mode handler never runs. Only
// NotTaken lets the key through.
TEST_F(DispatchTest, OnlyAKeyTheGenericHandlerLeavesReachesTheMode) {
  // A refusal of the generic handler is its answer, not a key it leaves.
  generic_result = msg::IllegalKey;
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_TRUE(mode_seen.empty());
  EXPECT_EQ(core.Display.MessageNumber, msg::IllegalKey.value);

  generic_result = msg::NotTaken;
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_EQ(mode_seen.size(), 1u);
}

// When the generic handler takes the key, the pending flags are not applied: StateFlags stays 0x1
// and PendingStateFlags stays 0x2.
TEST_F(DispatchTest, GenericHandlerThatTakesTheKeySkipsTheModeAndItsStateFlags) {
  generic_result = msg::Done;
  core.Dispatch.StateFlags = 0x1;
  core.Dispatch.PendingStateFlags = 0x2;
  Dispatch({kFnReset, 0, 0, 0});
  EXPECT_TRUE(mode_seen.empty());
  EXPECT_EQ(core.Dispatch.StateFlags, 0x1u);
  EXPECT_EQ(core.Dispatch.PendingStateFlags, 0x2u);
}

// Without kMergeState the pending flags replace StateFlags (0x100 becomes 0xFFF), and the pending
// field is left at kPendingKept. With kMergeState they are ORed in (0x100 | 0x001 = 0x101), and
// the pending field is cleared to 0.
TEST_F(DispatchTest, PendingStateFlagsReplaceOrMergeIntoStateFlags) {
  core.Dispatch.StateFlags = 0x100;
  core.Dispatch.PendingStateFlags = 0xFFF;
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_EQ(core.Dispatch.StateFlags, 0xFFFu);
  EXPECT_EQ(core.Dispatch.PendingStateFlags, state_flag::kPendingKept);

  core.Dispatch.StateFlags = 0x100;
  core.Dispatch.PendingStateFlags = 0x001;
  Dispatch({kFnEdit, 0, 0, event_flags::kMergeState});
  EXPECT_EQ(core.Dispatch.StateFlags, 0x101u);
  EXPECT_EQ(core.Dispatch.PendingStateFlags, 0u);
}

// With kNoHandlers neither handler runs, but CurrentEvent still records the event: code 20, which
// is kFnEdit.
TEST_F(DispatchTest, SwallowedEventReachesNoHandler) {
  Dispatch({kFnEdit, 0, 0, event_flags::kNoHandlers});
  EXPECT_TRUE(generic_seen.empty());
  EXPECT_TRUE(mode_seen.empty());
  EXPECT_EQ(core.Dispatch.CurrentEvent.code, 20);
}

// On the editor screen, soft key 5 becomes kFnStoreOption with argument 2048 and flags kMergeState
// | kKeyEvent. Its value 9 and flag 0x80 do not appear in the new event.
TEST_F(DispatchTest, SoftKeyBecomesItsSlotsEvent) {
  // The editor's "All If\nActive" carries the merge flag into its event.
  core.Modes.CurrentMode = screen::kEditor;
  Dispatch({kFnSoftKey, 5, 9, 0x80});
  ASSERT_EQ(generic_seen.size(), 1u);
  EXPECT_EQ(generic_seen[0],
            (InputEvent{kFnStoreOption, 2048, 0, event_flags::kMergeState | event_flags::kKeyEvent}));

  // An empty slot, or an index beyond the bar, gives type 0.
  core.Modes.CurrentMode = screen::kMain;
  // Slot 0, index 12 and the largest index all reach the generic handler as code 0 on the main
  // screen.
  for (std::uint32_t key : {0u, 12u, 0xFFFFFFFFu}) {
    generic_seen.clear();
    Dispatch({kFnSoftKey, key, 0, 0});
    ASSERT_EQ(generic_seen.size(), 1u);
    EXPECT_EQ(generic_seen[0].code, 0) << key;
  }
}

// Both wheels are set to function 6. The first step after a change of wheel, or after a change of
// the wheel's parameter, arrives with value 0, and the next step carries its 5.
TEST_F(DispatchTest, FirstStepAfterAChangeOfWheelOrFunctionDoesNothing) {
  core.Screen.WheelSlots[0].Function = 6;
  core.Screen.WheelSlots[1].Function = 6;
  auto turn = [this](std::uint32_t wheel) {
    Dispatch({kFnWheel, wheel, 5, 0});
    return generic_seen.back().value;
  };
  EXPECT_EQ(turn(0), 0);
  EXPECT_EQ(turn(0), 5);
  EXPECT_EQ(turn(1), 0);
  EXPECT_EQ(turn(1), 5);
  core.Screen.WheelSlots[1].Parameter = 3;  // the wheel got another parameter
  EXPECT_EQ(turn(1), 0);
  EXPECT_EQ(turn(1), 5);
  EXPECT_EQ(generic_seen.back().flags & event_flags::kKeyEvent, event_flags::kKeyEvent);
}

// Wheels 3 and 4 are the trackball axes, and each has its own accumulator (0 and 1).
TEST_F(DispatchTest, TrackballHoldsBackSmallMovesAfterARest) {
  // Moving recently: every non-zero move passes.
  Dispatch({kFnWheel, 3, 2, 0});
  EXPECT_EQ(generic_seen.size(), 1u);
  Dispatch({kFnWheel, 3, 0, 0});  // a zero move never reaches the handlers
  EXPECT_EQ(generic_seen.size(), 1u);

  // Ten ticks put accumulator 0 at rest, so the next small moves are summed by absolute value: 3 +
  // 3 + 3 = 9 is held back.
  for (int i = 0; i < 10; ++i) core.WheelAccumulators[0].Tick();
  for (int i = 0; i < 3; ++i) Dispatch({kFnWheel, 3, 3, 0});
  EXPECT_EQ(generic_seen.size(), 1u);  // 9 held back
  // Then |9| + |-3| = 12 goes over 10. The move passes carrying only its own -3, not the sum.
  Dispatch({kFnWheel, 3, -3, 0});            // |9| + |-3| exceeds 10
  ASSERT_EQ(generic_seen.size(), 2u);
  EXPECT_EQ(generic_seen.back().value, -3);
  Dispatch({kFnWheel, 3, 1, 0});  // moving again: passes at once
  EXPECT_EQ(generic_seen.size(), 3u);

  // The other trackball axis has its own accumulator; the display-scroll
  // flag lets everything through.
  for (int i = 0; i < 10; ++i) core.WheelAccumulators[1].Tick();
  core.Display.DisplayScrollFlag = 1;
  Dispatch({kFnWheel, 4, 1, 0});
  EXPECT_EQ(generic_seen.size(), 4u);
}

// Ten ticks rest the accumulator, the 6 is held back, and fifteen more ticks discard it. The
// second 6 therefore counts alone and stays under the threshold.
TEST_F(DispatchTest, HeldBackMovesAreForgottenAfterTheClearingPeriod) {
  WheelAccumulator& acc = core.WheelAccumulators[0];
  for (int i = 0; i < 10; ++i) acc.Tick();
  Dispatch({kFnWheel, 3, 6, 0});
  for (int i = 0; i < 15; ++i) acc.Tick();
  Dispatch({kFnWheel, 3, 6, 0});  // 6 + 6 would pass, but the first 6 is gone
  EXPECT_TRUE(generic_seen.empty());
}

TEST_F(DispatchTest, ObjectNumberKeysCountInPagesOnPagedScreens) {
  // With pages of 12 and a paged screen, U key 3 reaches the handler as argument 30, flagged
  // kNumberPaged so it is not converted twice.
  core.Services.Panel->PageSizeMode = 1;  // pages of 12
  core.Path.PageNumberFlag = 1;
  Dispatch({kFnUKey, 3, 0, 0});
  EXPECT_EQ(generic_seen.back().argument, 30u);
  EXPECT_TRUE(generic_seen.back().flags & event_flags::kNumberPaged);

  // A pending page-relative number uses the current object's page...
  core.Dispatch.StateFlags = state_flag::kPointTyped;
  core.Dispatch.PendingStateFlags = state_flag::kPointTyped;
  core.Path.PageNumberFlag = 1;
  core.Path.CurrentLevel = 2;
  core.Path.ObjectNumbers[2] = 47;
  // Object 47 at level 2 gives the page base 40, so key 15 becomes 15 % 12 + 40 - 1 = 42.
  Dispatch({kFnUKey, 15, 0, 0});
  EXPECT_EQ(generic_seen.back().argument, 15u % 12 + 40 - 1);

  // ...or the typed number, which it then consumes.
  core.Dispatch.StateFlags = state_flag::kPointTyped;
  core.Path.PageNumberFlag = 1;
  core.Path.ObjectNumbers[2] = -1;
  core.Entry.TypedNumber = 20;
  core.Entry.TypedDigits = 2;
  // With no current object, the typed 20 is the base: 5 + 20 - 1 = 24. The typed number and its
  // digit count are then reset.
  Dispatch({kFnUKey, 5, 0, 0});
  EXPECT_EQ(generic_seen.back().argument, 5u + 20 - 1);
  EXPECT_EQ(core.Entry.TypedNumber, keypad::kNoNumber);
  EXPECT_EQ(core.Entry.TypedDigits, 0);

  // Already converted, or not a paged screen: unchanged.
  core.Path.PageNumberFlag = 1;
  Dispatch({kFnUKey, 5, 0, event_flags::kNumberPaged});
  EXPECT_EQ(generic_seen.back().argument, 5u);
  core.Path.PageNumberFlag = 0;
  Dispatch({kFnUKey, 5, 0, 0});
  EXPECT_EQ(generic_seen.back().argument, 5u);
}

// After the mode handler switches screens, dispatch copies whether the screen is text entry into
// MapperContext.TextEntryActive: 1 for kTextEntry, 0 for kMain.
TEST_F(DispatchTest, TextEntryScreenIsPublishedToTheKeyboardPath) {
  mode_action = [](CConsoleCore& c, InputEvent*) {
    c.Modes.CurrentMode = screen::kTextEntry;
    return msg::Done;
  };
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_EQ(core.MapperContext.TextEntryActive, 1);
  mode_action = [](CConsoleCore& c, InputEvent*) {
    c.Modes.CurrentMode = screen::kMain;
    return msg::Done;
  };
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_EQ(core.MapperContext.TextEntryActive, 0);
}

// A typed character: no help row names it, so its handler runs in help mode.
TEST_F(DispatchTest, HelpModeShowsHelpInsteadOfActingThenTheNextKeyRuns) {
  // Help state 1 with a key event shows help (state 2) and runs no handler. The next key event
  // returns the state to 0 and runs normally, once.
  core.Help.State = 1;
  Dispatch({kFnCharacter, 0, 0, event_flags::kKeyEvent});
  EXPECT_TRUE(mode_seen.empty());  // no handler runs in help mode
  EXPECT_TRUE(generic_seen.empty());
  EXPECT_EQ(core.Help.State, 2u);  // a help text is shown

  Dispatch({kFnCharacter, 0, 0, event_flags::kKeyEvent});
  EXPECT_EQ(core.Help.State, 0u);
  EXPECT_EQ(mode_seen.size(), 1u);  // the key ran normally, once

  // Releases and the links' events, without the key flag, bypass help mode.
  core.Help.State = 1;
  Dispatch({kFnCharacter, 0, 0, 0});
  EXPECT_EQ(core.Help.State, 1u);
  EXPECT_EQ(mode_seen.size(), 2u);
}

// Shift in help mode reaches no handler and leaves help state 1 unchanged.
TEST_F(DispatchTest, ShiftIsIgnoredInHelpMode) {
  core.Help.State = 1;
  Dispatch({kFnShift, 0, 0, event_flags::kKeyEvent});
  EXPECT_TRUE(generic_seen.empty());
  EXPECT_EQ(core.Help.State, 1u);
}

// The mutex is held while the mode handler runs and released when dispatch returns.
TEST_F(DispatchTest, DispatchHoldsTheConsoleMutex) {
  bool owned = false;
  mode_action = [&owned](CConsoleCore& c, InputEvent*) {
    owned = c.Mutex.OwnedByCurrentThread();
    return msg::Done;
  };
  Dispatch({kFnEdit, 0, 0, 0});
  EXPECT_TRUE(owned);
  EXPECT_FALSE(core.Mutex.OwnedByCurrentThread());
}

// Answers null for every size, so the core's allocation during construction fails.
void* FailingAlloc(std::size_t) { return nullptr; }

// Construction with that allocator ends the process with exit code 92, and stderr matches "out of
// memory".
TEST(ConsoleCoreDeathTest, AllocationFailureEndsTheProgramWith92) {
  ConsoleCoreDeps deps;
  deps.alloc = &FailingAlloc;
  EXPECT_EXIT({ CConsoleCore core(deps); }, ::testing::ExitedWithCode(92), "out of memory");
}

// A core with 40 cells and 3 fixtures is ready on construction, with fader layout 2, idle limit 10
// on accumulator 1, and MessageParams[9] at -1.
TEST(ConsoleCore, ConstructionLeavesAReadyCoreWithItsStartState) {
  ConsoleCoreDeps deps;
  deps.cell_count = 40;
  deps.fixture_count = 3;
  {
    CConsoleCore core(deps);
    EXPECT_EQ(core.Ready, 1u);
    EXPECT_EQ(core.Services.Panel->FaderLayout, 2u);
    EXPECT_EQ(core.WheelAccumulators[1].IdleLimit, 10);
    EXPECT_EQ(core.Display.MessageParams[9], -1);
  }
}

}  // namespace
