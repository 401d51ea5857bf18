// Helpers of the soft-key bar and its indicators.
#pragma once

#include <cstddef>
#include <cstdint>

// Store-options bits of a STORE-screen option key's 16-bit flag (0 for none).
std::uint8_t StoreOptionBits(std::uint32_t argument);
// Copies text up to end, always terminated; the characters copied.
std::size_t CopyTextBounded(char* dest, char* end, const char* text);
// A wheel's label for a parameter: its short name, then for ids of 128 and
// above the digit of its row; cut to room characters and zero-filled.
void WheelParameterLabel(std::uint16_t id, char* out, std::size_t room);
