// The console's built-in effects 49..72: ready effect records no show file
// holds. 49..68 are filled, 69..72 stay empty. Their table is in
// builtin_effects.cpp; the pages, lamps and loads read the records here.
#pragma once

#include <cstdint>
#include <vector>

namespace automatic {
constexpr std::uint32_t kFirstEffect = 49;
constexpr std::uint32_t kLastEffect = 72;

// The record image of built-in effect n; null for an empty or out-of-range
// number.
const std::vector<std::uint8_t>* BuiltInEffectRecord(std::uint32_t n);
// Its name; null when there is no such effect.
const char* BuiltInEffectName(std::uint32_t n);
}  // namespace automatic
