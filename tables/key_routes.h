// The keys the core hands to a feature: for each key code, the feature's
// handler. The core's first pass and its common key handler take their own
// keys and look the rest up here; the composition root, which builds the
// features, defines the tables (console/feature_key_routes.cpp), as it defines the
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
// Active, DIM PATCH and the shifted ENTER and STEP.
extern const std::span<const KeyRoute> MainScreenKeyRoutes;
// Keys whose common meaning, on any screen that leaves them to the common
// handler, is a feature's: the playback keys, HOLD, RATE, SUBMASTER, ALL,
// STORE, DELETE.
extern const std::span<const KeyRoute> CommonKeyRoutes;

// The handler of `code` in `routes`; null when no feature takes it.
constexpr ScreenHandler FindKeyRoute(std::span<const KeyRoute> routes, std::uint8_t code) {
  for (const KeyRoute& route : routes)
    if (route.code == code) return route.handler;
  return nullptr;
}
