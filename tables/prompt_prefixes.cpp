#include "tables/screen_records.h"

// Kinds 1, 2, 3, 22, 24, 25, 28 and 31 are composed by the command line itself.
const char PromptPrefixTable[kPromptKindCount][13] = {
    "",           // 0
    "",           // 1 times
    "",           // 2 editor
    "",           // 3 copy, move, exchange
    "Delete",     // 4
    "Text:",      // 5
    "Loops",      // 6
    "Pattern",    // 7
    "Mode",       // 8
    "Assign/enter",  // 9
    "Link to:",   // 10
    "Loop to Cue:",  // 11
    "Delay-Time",    // 12
    "Patch",      // 13
    "Address",    // 14
    "Fixture",    // 15
    "Load",       // 16
    "Save",       // 17
    "Delete",     // 18
    "Fixt prop",  // 19
    "Dimmers",    // 20
    "System -",   // 21
    "",           // 22 rate
    "Submaster:",  // 23
    "",           // 24 store
    "",           // 25 DMX address
    "Select View:",  // 26
    "",           // 27
    "",           // 28 copy
    "Upload",     // 29
    "",           // 30
    "",           // 31 playback time
};
