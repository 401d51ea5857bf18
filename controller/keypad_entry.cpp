#include "controller/keypad_entry.h"

#include <cstdint>
#include <initializer_list>

#include "platform/kelvo_types.h"

namespace {

bool IsOneOf(std::uint32_t v, std::initializer_list<std::uint32_t> list) {
  for (std::uint32_t x : list) {
    if (x == v) return true;
  }
  return false;
}

std::uint8_t DecimalDigits(std::uint32_t n) {
  std::uint8_t count = 0;
  for (; n != 0; n /= 10) ++count;
  return count;
}

MessageCode ClearEntry(KeypadState& s) {
  if (s.cue_context && s.HasNumber()) {
    if (s.typed % 10 != 0) {
      s.typed = static_cast<std::uint16_t>(s.typed / 10 * 10);  // drop the tenths
    } else {
      s.typed = static_cast<std::uint16_t>(s.typed / 100 * 10);  // drop the last whole digit
      s.digit_count = s.digit_count >= 2 ? s.digit_count - 2 : 0;
    }
  } else if (s.HasNumber() && s.typed >= 10) {
    s.typed /= 10;
    if (s.digit_count > 0) --s.digit_count;
  } else {
    s.ClearTyped();
  }
  return msg::Done;
}

MessageCode Thru(KeypadState& s, const KeypadContext& ctx, KeypadHost& host, InputEvent& event) {
  if (!s.HasNumber()) return host.ThruWithoutNumber(event);
  if (s.slash) {
    // A bad port or address is refused with everything kept, so CE can mend it.
    const std::uint16_t index = TypedDmxAddressIndex(s);
    if (index == keypad::kNoAddress) return msg::IllegalAddress;
    s.range_index = index;
    s.slash = false;
    s.port_number = 0;
    s.port_index = kNone32;
  } else {
    s.range_index = static_cast<std::uint16_t>(s.typed - 1);
    s.range_number = s.typed;
  }

  MessageCode result = msg::IllegalKey;
  bool done = false;
  const bool park_screen = ctx.screen == 74;
  if (IsOneOf(ctx.screen, {53, 54, 86, 115}) || (park_screen && ctx.fixture_set_chosen)) {
    // The playback screens take a typed number before THRU as the playback.
    if (s.playback_index == 255 && s.pb_key && s.typed >= 1 && s.typed <= 255) {
      s.playback_index = static_cast<std::uint8_t>(s.typed - 1);
    }
    if (s.playback_index != 255) {
      result = msg::Done;
      done = true;
    }
  }
  if (!done) {
    ThruTarget target = ThruTarget::kNumbers;
    if (park_screen && !ctx.fixture_set_chosen) {
      target = ThruTarget::kParkAddresses;
    } else if (ctx.screen == 110 || ctx.screen == 112) {
      target = ThruTarget::kPatchAddresses;
    } else if (ctx.screen == 113) {
      target = ThruTarget::kPatchFixtures;
    }
    result = host.SelectThru(target, s.range_index, s.range_number);
  }
  // A refused selection leaves the number typed, so it can be corrected.
  if (result <= msg::Done) {
    s.ClearTyped();
    s.range = true;
    s.second_range = false;
  }
  return result;
}

}  // namespace

void KeypadState::ClearTyped() {
  typed = keypad::kNoNumber;
  digit_count = 0;
  point = false;
  typed_on_main = false;
}

void KeypadState::Reset() { *this = KeypadState{}; }

MessageCode AddTypedDigit(KeypadState& s, std::uint32_t digit) {
  // In tenths a typed tenths digit ends the number.
  if (s.cue_context && s.HasNumber() && s.typed % 10 != 0) s.ClearTyped();
  if (!s.point) {
    ++s.digit_count;
    if (s.cue_context) {
      digit *= 10;
      ++s.digit_count;
    }
  }
  if (!s.HasNumber()) {
    s.typed = static_cast<std::uint16_t>(digit);
  } else {
    std::uint32_t base = s.point ? s.typed / 10u : s.typed;
    std::uint32_t value = digit + 10 * base;
    if (value <= keypad::kMaxNumber) {
      s.typed = static_cast<std::uint16_t>(value);
    } else {
      // Never past 9999: the digit starts the number again.
      s.typed = static_cast<std::uint16_t>(digit);
      s.digit_count = 1;
    }
  }
  return msg::Done;
}

void SetTypedNumber(KeypadState& s, std::uint16_t number) {
  s.typed = number;
  if (number != keypad::kNoNumber) s.digit_count = s.digit_count + DecimalDigits(number);
}

std::uint16_t TypedDmxAddressIndex(const KeypadState& s) {
  std::int64_t index = s.HasNumber() ? std::int64_t{s.typed} - 1 : 0;
  if (s.slash) {
    if (s.port_index >= keypad::kDmxChannels / keypad::kChannelsPerPort) return keypad::kNoAddress;
    // Within a port an address is 1..512; anything else would land on a neighbour.
    if (!s.HasNumber() || s.typed < 1 || s.typed > keypad::kChannelsPerPort) return keypad::kNoAddress;
    index += std::int64_t{keypad::kChannelsPerPort} * s.port_index;
  }
  if (index < 0 || index >= keypad::kDmxChannels) return keypad::kNoAddress;
  return static_cast<std::uint16_t>(index);
}

MessageCode KeypadEntry(KeypadState& s, const KeypadContext& ctx, KeypadHost& host,
                        InputEvent& event, bool& redispatch) {
  const std::uint32_t arg = event.argument;
  s.last_argument = arg;
  MessageCode result = msg::IllegalKey;

  const bool is_digit = arg >= keypad::kDigit0 && arg < keypad::kPoint;
  // Display select takes the point as a tenth layout number.
  if (is_digit || (ctx.screen == 161 && arg == keypad::kPoint)) {
    result = AddTypedDigit(s, arg - keypad::kDigit0);
    if (ctx.multi_selection && ctx.at_flag && IsOneOf(ctx.screen, {6, 7, 12, 87, 96, 117}) &&
        s.HasNumber() && !s.range) {
      s.range_number = s.typed;
    }
  }
  if (is_digit && ctx.edit_mode) {
    if (!s.range) {
      s.first_qlist_number = (arg - keypad::kDigit0) * 10;
    } else {
      s.second_qlist_number = s.typed;
    }
  }

  switch (arg) {
    case keypad::kPoint:
      if (s.cue_context) {
        if (s.HasNumber()) {
          s.typed = static_cast<std::uint16_t>(s.typed / 10 * 10);
        } else {
          std::uint32_t n = host.TakeEntryLevelNumber();
          s.typed = n <= keypad::kMaxNumber ? static_cast<std::uint16_t>(n) : 0;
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
      return result;
    case keypad::kClearEntry:
      return ClearEntry(s);
    case keypad::kThru:
      return Thru(s, ctx, host, event);
    case keypad::kEscape:
      s.range_index = 0xFFFF;
      s.typed = keypad::kNoNumber;
      s.range_number = kNone32;
      if (s.digit_count > 0) --s.digit_count;
      return host.EscapeEntry();
    case keypad::kSlash:
      if (!s.HasNumber()) return msg::IllegalKey;
      s.port_number = s.typed;
      s.port_index = s.typed >= 1 ? s.typed - 1u : kNone32;
      s.slash = true;
      s.ClearTyped();
      return msg::Done;
    case 73:
    case 74:
    case 76:
      return msg::Done;
    default:
      return result;
  }
}
