/*
 * Converts events to and from 16-byte records: code at byte 0, bytes 1 to 3 left zero, then
 * argument, value and flags at 4, 8 and 12. Value keeps its bits through the unsigned cast.
 */
#include "engine/input_event.h"

#include "platform/bytes.h"

std::array<std::uint8_t, InputEvent::kSize> InputEvent::Encode() const {
  std::array<std::uint8_t, kSize> out{};
  out[0] = code;
  kelvo::PutU32(&out[4], argument);
  kelvo::PutU32(&out[8], static_cast<std::uint32_t>(value));
  kelvo::PutU32(&out[12], flags);
  return out;
}

InputEvent InputEvent::Decode(const std::uint8_t* bytes) {
  InputEvent e;
  e.code = bytes[0];
  e.argument = kelvo::GetU32(&bytes[4]);
  e.value = static_cast<std::int32_t>(kelvo::GetU32(&bytes[8]));
  e.flags = kelvo::GetU32(&bytes[12]);
  return e;
}
