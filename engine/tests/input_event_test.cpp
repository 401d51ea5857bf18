/*
 * Checks that InputEvent encodes to 16 little-endian bytes, the code padded to four bytes and -2
 * as FE FF FF FF, and that Decode reverses Encode.
 */
#include "engine/input_event.h"

#include <gtest/gtest.h>

TEST(InputEvent, RawLayoutIsLittleEndianWithPaddedCode) {
  InputEvent e{kFnFlash, 0x01020304u, -2, 0x80000001u};
  auto raw = e.Encode();
  const std::array<std::uint8_t, 16> expected{56, 0, 0, 0, 4, 3, 2, 1,
                                              0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0x80};
  EXPECT_EQ(raw, expected);
  EXPECT_EQ(InputEvent::Decode(raw.data()), e);
}
