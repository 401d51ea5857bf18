/*
 * Turns a key name from a script into a panel key code. PanelKeyByName tries the PB and U number
 * forms first. It then matches the lower-cased name against each control name in PanelKeyTable,
 * with a leading "com" dropped. Last, it looks the name up among the user's guide's aliases, whose
 * control is matched the same way. ShiftedPanelKeyByName knows only the upper labels and answers
 * the code of the key itself, leaving the SHIFT press to the caller.
 */
#include "platform/link/panel_key_names.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/link/panel_link.h"

namespace kelvo::link {
namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct KeyAlias {
  std::string_view name;     // lower case
  std::string_view control;  // the control's name without "Com"
};

// The user's guide's names of keys whose controls are named otherwise.
constexpr KeyAlias kGuideNames[] = {
    {"cue", "show"},      {"spot", "ml"},       {"dim", "extra"},    {"select", "ab"},
    {"colour", "color"},  {"blackout", "bo"},   {"submaster", "subm"}, {"patch", "setup"},
    {"store+", "storenext"}, {"@", "at"},       {"+", "plus"},       {"-", "minus"},
    {"--", "minus"},      {"/", "slash"},       {".", "dot"},
};

// The upper labels of the keys SHIFT serves.
constexpr KeyAlias kShiftedNames[] = {
    {"qlist", "show"}, {"step", "chase"}, {"move", "copy"}, {"exam", "blind"}, {"display", "help"},
};

// The first row that matches wins, so "joystick" answers 30. Rows with an empty control are
// skipped, so an empty name finds no key.
std::optional<std::uint16_t> KeyByControl(std::string_view want) {
  for (const PanelKeyInfo& k : PanelKeyTable()) {
    std::string control = Lower(k.control);
    if (control.rfind("com", 0) == 0) control.erase(0, 3);
    if (!control.empty() && control == want) return k.code;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint16_t> PanelKeyByName(std::string_view name) {
  const std::string want = Lower(name);
  // "PB7" reads 7 and answers 98 + 6 = 104. "pb0" and "pb21" answer none rather than falling
  // through, while plain "pb" is only two characters and reaches the control ComPb, code 2.
  if (want.size() > 2 && want.rfind("pb", 0) == 0 && std::isdigit(static_cast<unsigned char>(want[2]))) {
    const int n = std::atoi(want.c_str() + 2);
    if (n >= 1 && n <= 20) return static_cast<std::uint16_t>(panel_key::PlaybackKeyFirst + n - 1);
    return std::nullopt;
  }
  // "u24" answers 138 + 23 = 161, the range 1..24 coming from the bank constants. atoi stops at
  // the first non-digit, so "u3x" reads as 3.
  if (want.size() > 1 && want[0] == 'u' && std::isdigit(static_cast<unsigned char>(want[1]))) {
    const int n = std::atoi(want.c_str() + 1);
    if (n >= 1 && n <= panel_key::BankKeyLast - panel_key::BankKeyFirst + 1)
      return static_cast<std::uint16_t>(panel_key::BankKeyFirst + n - 1);
    return std::nullopt;
  }
  if (auto code = KeyByControl(want)) return code;
  // The first alias with that name decides; if its control is not found, no later alias is tried.
  for (const KeyAlias& a : kGuideNames)
    if (a.name == want) return KeyByControl(a.control);
  return std::nullopt;
}

std::optional<std::uint16_t> ShiftedPanelKeyByName(std::string_view name) {
  const std::string want = Lower(name);
  for (const KeyAlias& a : kShiftedNames)
    if (a.name == want) return KeyByControl(a.control);
  return std::nullopt;
}

}  // namespace kelvo::link
