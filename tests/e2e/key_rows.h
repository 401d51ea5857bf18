// What the key tables share: a row (its name, which a failure prints, and
// the keys it presses with the checks of what they did), the runner that
// takes the console home before each row, and the checks the rows make.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>

#include "tests/e2e/panel_console.h"

namespace flow {

struct CheckedRow {
  const char* name;
  std::function<void(PanelConsole&)> run;
};

// RESET and SHIFT + CE before each row, then the row, its name traced.
void RunCheckedRows(PanelConsole& console, std::span<const CheckedRow> rows);

// Fails the calling test with `what` and the console's state unless held.
void ExpectHeld(PanelConsole& console, bool held, const std::string& what);

// The home screen shows (its soft keys stand).
bool AtHome(PanelConsole& console);

// A level that must not change: the console is given `time` to change it.
bool StaysAt(PanelConsole& console, int address, int level,
             std::chrono::milliseconds time = std::chrono::milliseconds(1500));

}  // namespace flow
