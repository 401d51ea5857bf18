// The 16-byte input record that every console input becomes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct InputEvent {
  std::uint8_t code = 0;       // function code; 0 is no event
  std::uint32_t argument = 0;
  std::int32_t value = 0;      // level or signed delta
  std::uint32_t flags = 0;

  static constexpr std::size_t kSize = 16;

  // Raw little-endian layout: code padded to four bytes, argument, value, flags.
  std::array<std::uint8_t, kSize> Encode() const;
  static InputEvent Decode(const std::uint8_t* bytes);

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};
