// The help of the keypad's keys and of "+" and "-", which many screens' rows
// name (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"
#include "controller/keypad_entry.h"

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
