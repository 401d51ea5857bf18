// The keys the core hands to the features, as rows with their help
// (tables/screen_records.h): the first pass's, the main screen's and the
// common keys. The composition root, which builds the features, defines the
// tables (console/feature_key_routes.cpp), as it defines the screen table.
#pragma once

#include <cstdint>
#include <span>

#include "tables/screen_records.h"

// Keys of the first pass, before the screen's: GO, PAGE, blackout, the
// locks, MODE, the preset flash keys, HELP, a touch on the Extra grid, SHIFT
// with the keypad, DISPLAY on the main screen and CE. A row that answers
// msg::NotTaken hands the key on to the screen. Help mode reads their help
// before any screen's rows.
extern const std::span<const ScreenKey> FirstPassKeys;
// The codes of the first pass's keys that still work while the start-up
// lock holds; the lock screen takes every other key.
extern const std::span<const std::uint8_t> KeysWhileLocked;
// Keys of the main screen, the parent most screens' keys fall back on: the
// number value row, sound to light, the object keys, the selection pattern,
// Active, DIM PATCH and the shifted ENTER and STEP. It hands the others to
// the common keys.
extern const ScreenKeys MainScreenKeys;
// The keys with one meaning on every screen that leaves them to the common
// key handler (CConsoleContext::CommonKeyHandler walks them), and their help:
// RESET, EDIT, SETUP, COPY, MOVE, TEXT, the keypad, the playback keys, HOLD,
// RATE, SUBMASTER, ALL, STORE, DELETE ...
extern const std::span<const ScreenKey> CommonKeys;
