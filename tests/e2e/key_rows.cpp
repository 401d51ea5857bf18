/*
 * Runs each row after RESET and a return home, the row's name traced on failure.
 */
#include "tests/e2e/key_rows.h"

#include <gtest/gtest.h>

namespace flow {

void RunCheckedRows(PanelConsole& console, std::span<const CheckedRow> rows) {
  for (const CheckedRow& row : rows) {
    SCOPED_TRACE(row.name);
    console.Keys("Reset");
    // Fatal: a console that cannot get home stops the whole table instead of running later rows.
    ASSERT_TRUE(GoHome(console)) << console.Describe();
    row.run(console);
  }
}

}  // namespace flow
