// The types of the help rows: what help mode shows for a key, read from
// rows without running a handler.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/input_event.h"
#include "tables/help_texts.h"
#include "tables/screen_ids.h"

inline constexpr std::uint32_t kAnyArgument = 0xFFFFFFFF;

// The help of the keys the screens take themselves, and of the keys every
// screen leaves to the common key handler: the row that runs a key
// (ScreenKey, tables/screen_records.h) names its help, and the dispatcher
// answers help mode from the rows alone: no handler runs in help mode. The rows are also where a screen says it takes a key
// that has no help text (kKeyTaken) or that nothing takes there
// (kKeyRefused); a key no row names is refused, but for a soft key on the
// screen's bar and a key of the routes the screen reaches. The test
// HelpEntriesOfScreens holds the rows to the handlers: it presses every key
// of every screen outside help mode and checks that what the rows say is
// taken is taken and what they refuse shows ILLEGAL KEY.
class CConsoleContext;

// An entry read from what the console holds now (SHIFT, the object on the
// level, the page, ...); 0 where the row's own entry answers.
using KeyHelpOf = std::uint16_t (*)(const CConsoleContext& core, const InputEvent& event);

// A row's entry for a key its screens take that has no help text there: help
// shows entry 1, "no help exists for this key in current system state".
inline constexpr std::uint16_t kKeyTaken = kHelpNoHelp;
// A row's entry for a key nothing takes on its screens (its handler answers
// ILLEGAL KEY): help shows entry 2, "key is not valid in current system state".
inline constexpr std::uint16_t kKeyRefused = kHelpNotValid;

// A row's code for every key pressed and every touch on its screens.
inline constexpr std::uint8_t kAnyKey = 0xFF;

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
