// The types of the help rows: what help mode shows for a key, read from
// rows without running a handler.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <type_traits>

#include "engine/input_event.h"
#include "tables/help_texts.h"
#include "tables/screen_ids.h"

inline constexpr std::uint32_t kAnyArgument = 0xFFFFFFFF;

// The help of the keys the screens take themselves, and of the keys every
// screen leaves to the common key handler: each feature names the help of its
// keys in rows beside its handlers (console/feature_key_help.cpp gathers
// them), and the dispatcher answers help mode from the rows alone: no handler
// runs in help mode. The rows are also where a screen says it takes a key
// that has no help text (kKeyTaken) or that nothing takes there
// (kKeyRefused); a key no row names is refused, but for a soft key on the
// screen's bar and a key of the routes the screen reaches. The test
// HelpEntriesOfScreens holds the rows to the handlers: it presses every key
// of every screen outside help mode and checks that what the rows say is
// taken is taken and what they refuse shows ILLEGAL KEY.
class CConsoleContext;

// The screens a row speaks for.
using ScreenSet = bool (*)(screen::Id screen);
// An entry read from what the console holds now (SHIFT, the object on the
// level, the page, ...); 0 where the rows below answer.
using KeyHelpOf = std::uint16_t (*)(const CConsoleContext& core, const InputEvent& event);

// A row's entry for a key its screens take that has no help text there: help
// shows entry 1, "no help exists for this key in current system state".
inline constexpr std::uint16_t kKeyTaken = kHelpNoHelp;
// A row's entry for a key nothing takes on its screens (its handler answers
// ILLEGAL KEY): help shows entry 2, "key is not valid in current system state".
inline constexpr std::uint16_t kKeyRefused = kHelpNotValid;

// A row's code for every key pressed and every touch on its screens.
inline constexpr std::uint8_t kAnyKey = 0xFF;

struct ScreenKeyHelp {
  ScreenSet on;            // nullptr: every screen, after the rows that name theirs
  std::uint8_t code;       // a FunctionCode, or kAnyKey
  std::uint32_t argument;  // kAnyArgument: every argument
  std::uint16_t help;      // the entry, where `of` is null
  KeyHelpOf of = nullptr;
};

// Whether a screen is one of a few, for a row's screen set.
constexpr bool ScreenIn(screen::Id screen, std::initializer_list<screen::Id> screens) {
  return std::ranges::find(screens, screen) != screens.end();
}

// A row's screen set named by a list.
template <const auto& kScreens>
bool OnScreens(screen::Id screen) {
  return std::ranges::find(kScreens, screen) != std::end(kScreens);
}

// Every feature's rows, in the order they are asked; each is defined in its
// folder's key_help.cpp.
extern const std::span<const std::span<const ScreenKeyHelp>> ScreenKeyHelpTables;
extern const std::span<const ScreenKeyHelp> ProgrammerKeyHelp;
extern const std::span<const ScreenKeyHelp> PatchKeyHelp;

// The help of the keypad's keys where a screen types numbers (defined with
// the common keys' rows).
std::uint16_t KeypadKeyHelp(const CConsoleContext& core, const InputEvent& event);
// The help of "+" and "-" where PREV and NEXT go to their handler.
std::uint16_t PlusMinusKeyHelp(const CConsoleContext& core, const InputEvent& event);

// Reads a feature's help method (std::uint16_t Method(const InputEvent&) const)
// as a row's `of`; the feature is fetched from the core by its static Of(core).
template <class Method>
struct HelpClass;
template <class Unit>
struct HelpClass<std::uint16_t (Unit::*)(const InputEvent&) const> {
  using Type = Unit;
};

template <auto Method>
std::uint16_t HelpOf(const CConsoleContext& core, const InputEvent& event) {
  using Unit = typename HelpClass<decltype(Method)>::Type;
  if constexpr (std::is_same_v<Unit, CConsoleContext>) {
    return (core.*Method)(event);
  } else {
    return (Unit::Of(core).*Method)(event);
  }
}
