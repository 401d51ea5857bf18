// Help texts of the keys and the did-you-know tips that follow them.
#pragma once

#include <cstddef>

constexpr std::size_t kHelpTextCount = 340;
constexpr std::size_t kTipCount = 16;

// Entries that show something begin with "Help:"; their first line names the key.
// The 16 tips follow the help texts in the same array.
extern const char* const HelpTexts[kHelpTextCount + kTipCount];
extern const char* const* const TipTable;  // HelpTexts + kHelpTextCount

// Entries with a fixed meaning for the help path.
constexpr std::size_t kHelpPressKey = 0;     // "press key for help:"
constexpr std::size_t kHelpNoHelp = 1;       // the key has no help text
constexpr std::size_t kHelpNotValid = 2;     // the key is not valid here
// PREV, NEXT, "+" and "-", in the order of their key arguments 0..3.
constexpr std::size_t kHelpPrev = 264;
constexpr std::size_t kHelpNext = 265;
constexpr std::size_t kHelpPlus = 266;
constexpr std::size_t kHelpMinus = 267;
