// The help entries of the panel keys the first pass takes before any screen
// (GO, PAGE, BLACKOUT, the trackball locks, MODE, CE), which help the same on
// every screen. In help mode the dispatcher shows them before any handler
// runs, as it shows a soft key's entry from the key, unless the start-up lock
// holds and the lock screen takes the key.
#pragma once

#include <cstdint>

#include "engine/input_event.h"
#include "tables/help_texts.h"

struct KeyHelp {
  std::uint8_t code;       // a FunctionCode
  std::uint32_t argument;  // kAnyArgument: every argument the rows before leave
  std::uint16_t help;      // the key's entry in the help texts
};

inline constexpr std::uint32_t kAnyArgument = 0xFFFFFFFF;

inline constexpr KeyHelp kKeyHelp[] = {
    {kFnGo, 0, kHelpGo},
    {kFnGo, kAnyArgument, kHelpXfaderBack},
    {kFnPage, kAnyArgument, kHelpPage},
    {kFnBlackout, kAnyArgument, kHelpBlackout},
    {kFnLock, 1, kHelpTrackballX},
    {kFnLock, kAnyArgument, kHelpTrackballY},
    {kFnMode, kAnyArgument, kHelpMode},
    {kFnCe, kAnyArgument, kHelpCe},
};

// The entry of the key `code` with `argument`; 0 where its handler answers.
constexpr std::uint16_t KeyHelpEntry(std::uint8_t code, std::uint32_t argument) {
  for (const KeyHelp& key : kKeyHelp)
    if (key.code == code && (key.argument == argument || key.argument == kAnyArgument)) return key.help;
  return 0;
}
