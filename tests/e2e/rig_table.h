// A table of key rows on one in-process console: each row leaves its state,
// gives its keys and checks the effect where a user sees it (the LCD, the
// fixtures' levels, the screen that follows). Rows run in turn from home
// with the editor cleared (RigConsole::Reset); what a table stores before
// its rows (groups, scenes) stays for all of them.
//
//   flow::RigConsole console;
//   flow::RunRows(console, {
//       {"ENTER selects the group typed", nullptr, "Group 1 Enter Full",
//        [](flow::RigConsole& c) { EXPECT_TRUE(flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0})); }},
//   });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace flow {

struct RigRow {
  const char* row;                           // what the row holds the screen to
  std::function<void(RigConsole&)> state;    // leaves the row's state; none: home
  std::string keys;                          // the row's keys, as Keys() takes them
  std::function<void(RigConsole&)> effect;   // checks with EXPECT_...
};

// Runs the rows in turn, each from RigConsole::Reset; a row's failures name
// the row and show the console.
inline void RunRows(RigConsole& console, const std::vector<RigRow>& rows) {
  for (const RigRow& r : rows) {
    SCOPED_TRACE(r.row);
    console.Reset();
    if (r.state) r.state(console);
    if (::testing::Test::HasFatalFailure()) return;
    console.Keys(r.keys);
    console.Settle();
    const int failures_before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    if (r.effect) r.effect(console);
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failures_before)
      ADD_FAILURE() << r.row << "\nkeys: " << r.keys << "\n" << console.Describe();
  }
}

}  // namespace flow
