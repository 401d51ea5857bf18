// Helpers for writing a screen's key rows (tables/screen_records.h): a row's
// handler made from a feature method that needs no event or only the key's
// argument, and the rows two screens share joined to each one's own. A
// screen that hands the keys it does not take on to another screen's keys
// names that screen (ScreenKeys::handsOnTo) instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tables/screen_records.h"

template <class Method>
struct KeylessClass;
template <class Unit>
struct KeylessClass<MessageCode (Unit::*)()> {
  using Type = Unit;
};

// A row's handler for a method that takes nothing of the key:
// KeylessOf<&CPatch::PatchBack>.
template <auto Method>
MessageCode KeylessOf(CConsoleContext& core, InputEvent*) {
  return (KeylessClass<decltype(Method)>::Type::Of(core).*Method)();
}

template <class Method>
struct ArgumentClass;
template <class Unit>
struct ArgumentClass<MessageCode (Unit::*)(std::uint32_t)> {
  using Type = Unit;
};

// A row's handler for a method that takes the key's argument:
// ArgumentOf<&CPatch::ChooseDevice>.
template <auto Method>
MessageCode ArgumentOf(CConsoleContext& core, InputEvent* event) {
  return (ArgumentClass<decltype(Method)>::Type::Of(core).*Method)(event->argument);
}

// The rows of `first` followed by those of `then`: rows several screens share
// before a screen's own.
template <std::size_t A, std::size_t B>
constexpr std::array<ScreenKey, A + B> JoinKeys(const std::array<ScreenKey, A>& first,
                                                const std::array<ScreenKey, B>& then) {
  std::array<ScreenKey, A + B> keys{};
  for (std::size_t i = 0; i < A; ++i) keys[i] = first[i];
  for (std::size_t i = 0; i < B; ++i) keys[A + i] = then[i];
  return keys;
}
