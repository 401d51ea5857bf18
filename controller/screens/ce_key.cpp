// CE takes back the last thing entered, one step a press: a shown message,
// a typed digit, the selected fixtures, the console's DMX addresses, the
// patch selections, the number selection and finally the screen itself.
// "+" and "-" on the object screens add to or take from the number
// selection.
#include "controller/console_context.h"
#include "controller/keypad_entry.h"
#include "show_data/group_selection.h"

namespace {
constexpr std::uint32_t kMessageDisplayMode = 21;
constexpr std::int32_t kMessageGoesAway = 10;
}  // namespace

MessageCode CConsoleContext::OnCeKey(InputEvent* e) {
  if (e->argument == 1) {
    // Home lies outside setup: setup closes first, committing the patch as
    // every way out of it does (else SETUP at home would close it, not open it).
    if (Flags.InSetupFlag) {
      Flags.InSetupFlag = 0;
      if (const MessageCode r = Features().LeaveSetup(1); msg::IsFailure(r)) return r;
    }
    HomeReset(1);
    return msg::Done;
  }
  if (e->argument == 0) return TakeBackOneStep(e);
  return msg::Done;
}

// Each step clears only a selection that holds something; an open patch
// working copy ends the steps there (its selections are cleared one a press).
MessageCode CConsoleContext::TakeBackOneStep(InputEvent* e) {
  if (Display.DisplayMode == kMessageDisplayMode && Modes.CurrentMode != screen::kNotice) {
    Display.MessageTimeout = kMessageGoesAway;
    return msg::Done;
  }
  if (Entry.TypedNumber != keypad::kNoNumber) {
    e->argument = keypad::kClearEntry;
    if (const MessageCode r = KeypadEntry(e); msg::IsFailure(r)) return r;
    return msg::Done;
  }
  kelvo::CFixtureCellSelection* fixtures = Features().WorkingSelection();
  if (fixtures != nullptr && fixtures->HasSelectedCells()) return msg::Done;
  if (fixtures != nullptr && fixtures->Count() != 0) {
    fixtures->Clear(true);
    return msg::Done;
  }
  if (Selections.Addresses.Count() != 0) {
    Selections.Addresses.Clear();
    return msg::Done;
  }
  if (Features().ClearOnePatchSelection()) return msg::Done;
  if (NumberSelectionCount() != 0) {
    ClearNumberSelection();
    return msg::Done;
  }
  // With no screen to go back to (or the lock screen held) CE leaves the
  // console where it is.
  static_cast<void>(GoBack());
  return msg::Done;
}

MessageCode CConsoleContext::OnNumberPlusMinusKey(InputEvent* e) {
  if (!SingleLevelSelection()) return msg::IllegalKey;
  if (e->argument == 2) {
    NumberSelection.SetRemoveMode(false);
    Prompt.Plus = 1;
  } else if (e->argument == 3) {
    NumberSelection.SetRemoveMode(true);
  }
  return msg::Done;
}
