#include "tests/e2e/key_rows.h"

#include <gtest/gtest.h>

namespace flow {

void RunCheckedRows(PanelConsole& console, std::span<const CheckedRow> rows) {
  for (const CheckedRow& row : rows) {
    SCOPED_TRACE(row.name);
    console.Keys("Reset");
    ASSERT_TRUE(GoHome(console)) << console.Describe();
    row.run(console);
  }
}

void ExpectHeld(PanelConsole& console, bool held, const std::string& what) {
  EXPECT_TRUE(held) << what << "\n" << console.Describe();
}

bool AtHome(PanelConsole& console) {
  return console.WaitFor(
      [&] { return console.Screen().Zone(3) == "Update Snap" && console.Screen().Zone(4) == "All Off"; });
}

bool StaysAt(PanelConsole& console, int address, int level, std::chrono::milliseconds time) {
  return !console.WaitFor([&] { return console.Level(address) != level; }, time);
}

}  // namespace flow
