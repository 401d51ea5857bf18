// The help of the keys the first pass and the common key handler take on
// every screen, and of ENTER and STEP where the main screen's keys take them
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"
#include "controller/keypad_entry.h"

namespace {

// The screens that hand PREV and NEXT to the "+" and "-" keys' handler.
constexpr screen::Id kPlusMinusScreens[] = {
    screen::kLibraryCategory};

bool OnEveryScreen(screen::Id) { return true; }
bool OnMainScreen(screen::Id screen) { return screen == screen::kMain; }
bool OnTextEntry(screen::Id screen) { return screen == screen::kTextEntry; }
// The question, the notices and tips, and the lock take every key as their
// own: an answer, a page turned, a digit of the code.
bool TakesEveryKey(screen::Id screen) {
  return screen == screen::kQuestion || screen == screen::kNotice || screen == screen::kLock;
}
bool OnLockScreen(screen::Id screen) { return screen == screen::kLock; }

// SHIFT with a keypad key picks a display layout in the first pass, on every screen.
std::uint16_t ShiftedKeypadTaken(const CConsoleContext& core, const InputEvent&) {
  return core.ShiftHeld() ? kKeyTaken : 0;
}

std::uint16_t PlusMinusKeyHelp(const CConsoleContext&, const InputEvent& event) {
  return event.argument == 3 ? kHelpMinus : kHelpPlus;
}

std::uint16_t EditKeyHelp(const CConsoleContext& core, const InputEvent&) {
  return core.Flags.EditFlag ? kHelpExitEditor : kHelpEdit;
}

// SETUP's release reports too; only its press has help.
std::uint16_t SetupKeyHelp(const CConsoleContext&, const InputEvent& event) {
  return (event.flags & event_flags::kKeyEvent) ? kHelpSetup : 0;
}

// The lock screen types the digits of the code and takes every other key.
std::uint16_t LockKeypadHelp(const CConsoleContext& core, const InputEvent& event) {
  return event.argument < keypad::kPoint ? KeypadKeyHelp(core, event) : kKeyTaken;
}

constexpr ScreenKeyHelp kRows[] = {
    // The first pass takes these before any screen's rows would answer.
    {OnEveryScreen, kFnKeypad, kAnyArgument, 0, ShiftedKeypadTaken},
    {OnMainScreen, kFnDisplay, kAnyArgument, kHelpView},
    // The text entry: letters and characters go into the text, STORE and
    // ENTER store it; every other key ends the entry and acts on the main
    // screen.
    {OnTextEntry, kFnLetters, kAnyArgument, kHelpAddCharacter},
    {OnTextEntry, kFnCharacter, ' ', kHelpAddSpace},
    {OnTextEntry, kFnCharacter, '\b', kHelpBackspace},
    {OnTextEntry, kFnCharacter, kAnyArgument, kHelpAddCharacter},
    {OnTextEntry, kFnStore, kAnyArgument, kHelpStoreChanges},
    {OnTextEntry, kFnEnter, kAnyArgument, kHelpStoreChanges},
    {OnLockScreen, kFnKeypad, kAnyArgument, 0, LockKeypadHelp},
    // The common key handler's keys.
    {nullptr, kFnReset, kAnyArgument, kHelpReset},
    {nullptr, kFnPb, kAnyArgument, kHelpPlayback},
    {nullptr, kFnEdit, kAnyArgument, 0, EditKeyHelp},
    {nullptr, kFnSetup, kAnyArgument, 0, SetupKeyHelp},
    {nullptr, kFnText, kAnyArgument, kHelpText},
    {nullptr, kFnCopy, kAnyArgument, kHelpCopy},
    {nullptr, kFnMove, kAnyArgument, kHelpMove},
    {nullptr, kFnSelectionKind, 0, kHelpChannels},
    {nullptr, kFnSelectionKind, 1, kHelpSpots},
    {nullptr, kFnSelectionKind, 2, kHelpExtras},
    {nullptr, kFnSelectionKind, kAnyArgument, kKeyTaken},
    {nullptr, kFnLevel, 0, kHelpZero},
    {nullptr, kFnLevel, 1, kHelpZero + 1},  // ON
    {nullptr, kFnLevel, 2, kHelpZero + 2},  // FULL
    {nullptr, kFnLevel, kAnyArgument, kKeyTaken},
    {nullptr, kFnPrevNext, 0, kHelpPrev},
    {nullptr, kFnPrevNext, 1, kHelpNext},
    {nullptr, kFnPrevNext, 2, kHelpPlus},
    {nullptr, kFnPrevNext, 3, kHelpMinus},
    {nullptr, kFnPrevNext, kAnyArgument, kKeyTaken},
    {nullptr, kFnControl, kAnyArgument, kHelpControl},
    {nullptr, kFnAt, kAnyArgument, kHelpAt},
    {nullptr, kFnTime, kAnyArgument, kHelpTime},
    {nullptr, kFnReleaseAlt, kAnyArgument, kHelpRelease},
    // A wheel press turns into a wheel event of no turn.
    {nullptr, kFnWheelPress, kAnyArgument, kKeyTaken},
    {nullptr, kFnKeypad, kAnyArgument, 0, KeypadKeyHelp},
};

constexpr ScreenKeyHelp kActs[] = {
    {OnScreens<kPlusMinusScreens>, kFnPrevNext, kAnyArgument, 0, PlusMinusKeyHelp},
    {TakesEveryKey, kAnyKey, kAnyArgument, kKeyTaken},
};

}  // namespace

// The digits, the point, CE, THRU and the slash.
std::uint16_t KeypadKeyHelp(const CConsoleContext&, const InputEvent& event) {
  const std::uint32_t a = event.argument;
  if (a >= keypad::kDigit0 && a < keypad::kPoint) return static_cast<std::uint16_t>(kHelpDigit0 + (a - keypad::kDigit0));
  switch (a) {
    case keypad::kPoint: return kHelpPoint;
    case keypad::kClearEntry: return kHelpClearEntry;
    case keypad::kThru: return kHelpThru;
    case keypad::kSlash: return kHelpSlash;
    default: return 0;
  }
}

const std::span<const ScreenKeyHelp> ConsoleKeyHelp{kRows};
const std::span<const ScreenKeyHelp> ConsoleKeyActs{kActs};
