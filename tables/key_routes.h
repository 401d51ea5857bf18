// The keys the core hands to a feature: for each key code, the feature's
// handler. The core's first pass takes its own keys and looks the rest up
// here; the main screen's and the common keys are rows with their help
// (tables/screen_records.h). The composition root, which builds the features,
// defines the tables (console/feature_key_routes.cpp), as it defines the
// screen table.
#pragma once

#include <cstdint>
#include <span>

#include "tables/screen_records.h"

struct KeyRoute {
  std::uint8_t code;  // a FunctionCode
  ScreenHandler handler;
};

// Keys of the first pass, before the screen's handler: GO, PAGE, blackout,
// the locks, MODE and the preset flash keys.
extern const std::span<const KeyRoute> GlobalKeyRoutes;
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

// The handler of `code` in `routes`; null when no feature takes it.
constexpr ScreenHandler FindKeyRoute(std::span<const KeyRoute> routes, std::uint8_t code) {
  for (const KeyRoute& route : routes)
    if (route.code == code) return route.handler;
  return nullptr;
}
