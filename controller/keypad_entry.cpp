/*
 * Handles the numeric keypad: digits build one typed number in TypedEntryState, whole or, in cue
 * context, in tenths with each whole digit stored times ten, and point, CE, THRU, escape and slash
 * edit or use it up. KeypadEntry is the one entry point: it records the argument, appends digits
 * through AddTypedDigit, keeps the range and Qlist numbers, then switches on the argument to the
 * helpers. KeypadState carries flags from key to key (point, slash with its port, range after
 * THRU, number_ended), so key order matters: a port and slash must come before the address that
 * THRU reads, and a point moves the next digit into the tenths. Anything touching other console
 * state goes through KeypadHost, whose result is returned unchanged.
 */
#include "controller/keypad_entry.h"

#include <cstdint>
#include <initializer_list>

#include "platform/kelvo_types.h"
#include "tables/screen_ids.h"

namespace {

// Linear search of the list; an empty list gives false.
bool IsOneOf(screen::Id v, std::initializer_list<screen::Id> list) {
  for (screen::Id x : list) {
    if (x == v) return true;
  }
  return false;
}

// Counts digits by repeated division: 305 gives 3, and 0 gives 0.
std::uint8_t DecimalDigits(std::uint32_t n) {
  std::uint8_t count = 0;
  for (; n != 0; n /= 10) ++count;
  return count;
}

// In cue context the tenths digit goes first, then a whole digit: 125 (12.5) becomes 120, then 10.
// The whole-digit step removes two from the count because each whole digit in cue context counted
// two. Outside cue context 123 becomes 12 with one digit fewer, and a single digit clears the
// whole entry.
MessageCode ClearEntry(KeypadState& s, TypedEntryState& n) {
  // What CE leaves is typed on.
  s.number_ended = false;
  if (s.cue_context && n.HasNumber()) {
    if (n.TypedNumber % 10 != 0) {
      n.TypedNumber = static_cast<std::uint16_t>(n.TypedNumber / 10 * 10);  // drop the tenths
    } else {
      n.TypedNumber = static_cast<std::uint16_t>(n.TypedNumber / 100 * 10);  // drop the last whole digit
      n.TypedDigits = n.TypedDigits >= 2 ? n.TypedDigits - 2 : 0;
    }
  } else if (n.HasNumber() && n.TypedNumber >= 10) {
    n.TypedNumber /= 10;
    if (n.TypedDigits > 0) --n.TypedDigits;
  } else {
    s.ClearTyped(n);
  }
  // CE always succeeds, even with nothing typed.
  return msg::Done;
}

// The typed number is 1-based. Without a slash, 12 gives range_index 11 and range_number 12.
MessageCode Thru(KeypadState& s, TypedEntryState& n, const KeypadContext& ctx, KeypadHost& host, InputEvent& event) {
  if (!n.HasNumber()) return host.ThruWithoutNumber(event);
  if (s.slash) {
    // A bad port or address is refused with everything kept, so CE can mend it.
    const std::uint16_t index = TypedDmxAddressIndex(s, n);
    // Nothing is changed yet, so the port, slash and typed address all survive the refusal.
    if (index == keypad::kNoAddress) return msg::IllegalAddress;
    // The absolute address replaces the range index, and the port is used up, so the next address
    // is plain until a new slash.
    s.range_index = index;
    s.slash = false;
    s.port_number = 0;
    s.port_index = kNone32;
  } else {
    s.range_index = static_cast<std::uint16_t>(n.TypedNumber - 1);
    s.range_number = n.TypedNumber;
  }

  MessageCode result = msg::IllegalKey;
  bool done = false;
  const bool park_screen = ctx.screen == screen::kParkAndTest;
  // The park screen counts as a playback screen only once a fixture set has been chosen; before
  // that it selects DMX addresses below.
  if (IsOneOf(ctx.screen, {screen::kPlaybackControls, screen::kAssignToPlayback, screen::kStore, screen::kPlaybackNumber}) || (park_screen && ctx.fixture_set_chosen)) {
    // The playback screens take a typed number before THRU as the playback.
    if (s.playback_index == 255 && s.pb_key && n.TypedNumber >= 1 && n.TypedNumber <= 255) {
      // Only when no playback is chosen yet (255) and the playback key was used; typed 1..255
      // becomes index 0..254.
      s.playback_index = static_cast<std::uint8_t>(n.TypedNumber - 1);
    }
    // A chosen playback ends THRU here, and the host is not asked to select.
    if (s.playback_index != 255) {
      result = msg::Done;
      done = true;
    }
  }
  if (!done) {
    ThruTarget target = ThruTarget::kNumbers;
    if (park_screen && !ctx.fixture_set_chosen) {
      target = ThruTarget::kParkAddresses;
    } else if (ctx.screen == screen::kDeleteDmxAddress || ctx.screen == screen::kDmxAddressPatch) {
      target = ThruTarget::kPatchAddresses;
    } else if (ctx.screen == screen::kScrollerAndExternalAddress) {
      target = ThruTarget::kPatchFixtures;
    }
    // The host's code decides the success test below.
    result = host.SelectThru(target, s.range_index, s.range_number);
  }
  // A refused selection leaves the number typed, so it can be corrected.
  if (msg::IsSuccess(result)) {
    // After a success the number is forgotten, and range is set so later digits are taken as the
    // end of the range.
    s.ClearTyped(n);
    s.range = true;
    s.second_range = false;
  }
  return result;
}

}  // namespace

// Only the typed number and its flags are reset; slash, port, range and playback state stay for
// the keys that read them.
void KeypadState::ClearTyped(TypedEntryState& n) {
  n.TypedNumber = keypad::kNoNumber;
  n.TypedDigits = 0;
  point = false;
  typed_on_main = false;
  number_ended = false;
}

// Value-initialises every field to its default, so playback_index goes back to 255 and range_index
// to 0xFFFF.
void KeypadState::Reset() { *this = KeypadState{}; }

MessageCode AddTypedDigit(KeypadState& s, TypedEntryState& n, std::uint32_t digit) {
  // A key has used up the number, so this digit starts a new one instead of extending it.
  if (s.number_ended) {
    s.number_ended = false;
    if (n.HasNumber()) s.ClearTyped(n);
  }
  // In tenths a typed tenths digit ends the number.
  if (s.cue_context && n.HasNumber() && n.TypedNumber % 10 != 0) s.ClearTyped(n);
  // Before a point each whole digit counts once, or twice in cue context, where it is also shifted
  // into the tens place. In cue context 1 then 2 give 10 then 120 (12.0, four digits); after a
  // point, 5 gives 125 (12.5).
  if (!s.point) {
    ++n.TypedDigits;
    if (s.cue_context) {
      digit *= 10;
      ++n.TypedDigits;
    }
  }
  if (!n.HasNumber()) {
    n.TypedNumber = static_cast<std::uint16_t>(digit);
  } else {
    // After a point the existing tenths place is dropped so the digit lands there: base 120 / 10 =
    // 12, value 5 + 120 = 125.
    std::uint32_t base = s.point ? n.TypedNumber / 10u : n.TypedNumber;
    std::uint32_t value = digit + 10 * base;
    // Outside cue context, 9999 followed by 5 would be 99995, so the number becomes 5 with one
    // digit.
    if (value <= keypad::kMaxNumber) {
      n.TypedNumber = static_cast<std::uint16_t>(value);
    } else {
      // Never past 9999: the digit starts the number again.
      n.TypedNumber = static_cast<std::uint16_t>(digit);
      n.TypedDigits = 1;
    }
  }
  return msg::Done;
}

// The digit count is added to the count already held, not replaced: 2 digits held and number 45
// give 4. kNoNumber stores the number and leaves the count.
void SetTypedNumber(TypedEntryState& n, std::uint16_t number) {
  n.TypedNumber = number;
  if (number != keypad::kNoNumber) n.TypedDigits = n.TypedDigits + DecimalDigits(number);
}

std::uint16_t TypedDmxAddressIndex(const KeypadState& s, const TypedEntryState& n) {
  // With nothing typed the plain index is 0; in 64 bits a typed 0 gives -1, which the final check
  // refuses.
  std::int64_t index = n.HasNumber() ? std::int64_t{n.TypedNumber} - 1 : 0;
  if (s.slash) {
    // 2048 / 512 allows ports with index 0..3; a slash typed after 0 left kNone32, which fails
    // here.
    if (s.port_index >= keypad::kDmxChannels / keypad::kChannelsPerPort) return keypad::kNoAddress;
    // Within a port an address is 1..512; anything else would land on a neighbour.
    if (!n.HasNumber() || n.TypedNumber < 1 || n.TypedNumber > keypad::kChannelsPerPort) return keypad::kNoAddress;
    // Port 3 (index 2) and address 10 give 9 + 512 * 2 = 1033.
    index += std::int64_t{keypad::kChannelsPerPort} * s.port_index;
  }
  // Plain addresses 1..2048 give 0..2047; anything else gives kNoAddress.
  if (index < 0 || index >= keypad::kDmxChannels) return keypad::kNoAddress;
  return static_cast<std::uint16_t>(index);
}

MessageCode KeypadEntry(KeypadState& s, TypedEntryState& n, const KeypadContext& ctx, KeypadHost& host,
                        InputEvent& event, bool& redispatch) {
  // Every key, handled or not, is recorded as the last argument.
  const std::uint32_t arg = event.argument;
  s.last_argument = arg;
  MessageCode result = msg::IllegalKey;

  // The digits are 61..70, so the point at 71 is the first argument past them.
  const bool is_digit = arg >= keypad::kDigit0 && arg < keypad::kPoint;
  // Display select takes the point as a tenth layout number.
  if (is_digit || (ctx.screen == screen::kDisplaySelect && arg == keypad::kPoint)) {
    // On display select the point becomes digit 10 (71 - 61).
    result = AddTypedDigit(s, n, arg - keypad::kDigit0);
    // While a multi selection has AT on these screens, the number before THRU is kept as the range
    // number as it is typed.
    if (ctx.multi_selection && ctx.at_flag && IsOneOf(ctx.screen, {screen::kScene, screen::kChase, screen::kChaseStep, screen::kStoreQlist, screen::kStoreCue, screen::kGrabFromEditor}) &&
        n.HasNumber() && !s.range) {
      s.range_number = n.TypedNumber;
    }
  }
  if (is_digit && ctx.edit_mode) {
    if (!s.range) {
      // Only the digit just pressed is kept, so two keys 1 and 2 leave 20, not 120.
      s.first_qlist_number = (arg - keypad::kDigit0) * 10;
    } else {
      s.second_qlist_number = n.TypedNumber;
    }
  }

  // Digits reach the default case and return AddTypedDigit's result; other arguments not handled
  // below return IllegalKey.
  switch (arg) {
    case keypad::kPoint:
      // In cue context the point keeps the whole part (125 becomes 120) and sets point, so the
      // next digit fills the tenths.
      if (s.cue_context) {
        if (n.HasNumber()) {
          n.TypedNumber = static_cast<std::uint16_t>(n.TypedNumber / 10 * 10);
        } else {
          // With nothing typed the host gives the entry level's object number; anything above
          // 9999, including 0xFFFFFFFF for none, becomes 0.
          const std::uint32_t level_number = host.TakeEntryLevelNumber();
          n.TypedNumber = level_number <= keypad::kMaxNumber ? static_cast<std::uint16_t>(level_number) : 0;
        }
        s.point = true;
        return msg::Done;
      }
      if (ctx.entry_level > 4) {
        // On the editor screens the point recalls the last selection.
        event.code = kFnGroup;
        event.argument = 3;
        redispatch = true;
        return msg::Done;
      }
      // Here the point is IllegalKey unless display select already took it as a digit.
      return result;
    case keypad::kClearEntry:
      return ClearEntry(s, n);
    case keypad::kThru:
      return Thru(s, n, ctx, host, event);
    case keypad::kEscape:
      // The range and typed number are forgotten, but the digit count only drops by one; the host
      // does the rest of escape.
      s.range_index = 0xFFFF;
      n.TypedNumber = keypad::kNoNumber;
      s.range_number = kNone32;
      if (n.TypedDigits > 0) --n.TypedDigits;
      return host.EscapeEntry();
    case keypad::kSlash:
      // A slash needs a typed port number.
      if (!n.HasNumber()) return msg::IllegalKey;
      s.port_number = n.TypedNumber;
      // Port 1 is index 0; port 0 leaves kNone32, which TypedDmxAddressIndex later refuses.
      s.port_index = n.TypedNumber >= 1 ? n.TypedNumber - 1u : kNone32;
      s.slash = true;
      // The address is typed fresh after the slash; slash stays set until THRU uses it.
      s.ClearTyped(n);
      return msg::Done;
    // These arguments are accepted and change nothing beyond last_argument.
    case 73:
    case 74:
    case 76:
      return msg::Done;
    default:
      return result;
  }
}
