// What the key tables share: a row (its name, which a failure prints, and
// the keys it presses with the checks of what they did), the runner that
// takes the console home before each row, and the checks the rows make.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>

#include "tests/e2e/panel_console.h"
#include "tests/e2e/rig_states.h"  // AtHome, StaysAt, ExpectHeld

namespace flow {

struct CheckedRow {
  const char* name;
  std::function<void(PanelConsole&)> run;
};

// RESET and SHIFT + CE before each row, then the row, its name traced.
void RunCheckedRows(PanelConsole& console, std::span<const CheckedRow> rows);

}  // namespace flow
