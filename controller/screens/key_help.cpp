// The help of the keys the first pass takes on every screen, of the keypad,
// and of the keys a few screens hand on (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"
#include "controller/keypad_entry.h"

namespace {

bool OnEveryScreen(screen::Id) { return true; }
bool OnMainScreen(screen::Id screen) { return screen == screen::kMain; }

// SHIFT with a keypad key picks a display layout in the first pass, on every screen.
std::uint16_t ShiftedKeypadTaken(const CConsoleContext& core, const InputEvent&) {
  return core.ShiftHeld() ? kKeyTaken : 0;
}

constexpr ScreenKeyHelp kRows[] = {
    // The first pass takes these before any screen's rows would answer.
    {OnEveryScreen, kFnKeypad, kAnyArgument, 0, ShiftedKeypadTaken},
    {OnMainScreen, kFnDisplay, kAnyArgument, kHelpView},
};

}  // namespace

std::uint16_t PlusMinusKeyHelp(const CConsoleContext&, const InputEvent& event) {
  return event.argument == 3 ? kHelpMinus : kHelpPlus;
}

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
