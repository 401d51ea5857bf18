// Tables of key rows: each row names a state, the keys a user presses in it
// and the effect the user then sees (levels, LCD text, the screen that
// follows). One console serves a whole table; the table's reset runs before
// every row.
//
//   flow::KeyRow<flow::RigConsole> rows[] = {
//       {"NEXT on snap 1 steps to snap 2", EditSnapOne, "Next", flow::CommandShows("Snap 2")},
//   };
//   flow::RunKeyTable(console, rows, flow::ResetBetweenRows);
//
// A key line holds panel keys by name ("Snap 1 Enter"), soft keys by label in
// brackets ("[PBs On]", "[Back <<]"), wheels as W1..W3 with a signed count of
// detents ("W3+16"), faders as F<slider>=<level> ("F1=255"), cells by text
// in braces ("{3.Snap}") and PC characters in quotes ("'ab'").
//
// A row no key reaches names why in `unseeable`; a table lists those rows
// with their reasons once, after its rows ("[ UNSEEABLE] row 4 ..."). Before
// each row the table reads where the console stands (PanelConsole::
// AwayFromHome); when a row finds it elsewhere than where the reset left it
// before the first row, a failure in that row names the row that left the
// state ("state left by row 3 ...").
//
// The helpers read the console through PanelConsole; a row's own state and
// effect take the table's console (RigConsole, FlowConsole), so they may use
// what only it offers. The states and checks rows share (a show built,
// AtHome, StaysAt, UKeysAsNumberKeys, ...) are in tests/e2e/rig_states.h.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "tables/screen_ids.h"
#include "tests/e2e/panel_console.h"

namespace flow {

class RigConsole;

template <class Console>
struct KeyRow {
  std::string name;                          // what a failure prints
  std::function<void(Console&)> state;       // the state the row needs; none for home
  std::string keys;                          // the keys, as Drive reads them
  std::function<bool(Console&)> effect;      // the effect, where a user sees it
  std::string unseeable = {};                // why the row cannot be pressed or seen
};

// An effect read through the panel alone; a row of any console takes it.
using PanelEffect = std::function<bool(PanelConsole&)>;

// Presses a key line (see above). Fails the calling test on a soft key or a
// cell that does not show.
void Drive(PanelConsole& console, std::string_view line);

// What one run of a table keeps beside its rows: the rows no key reaches,
// listed when the run ends, and where the console stood before each row.
class TableRun {
 public:
  explicit TableRun(PanelConsole& console) : console_(console) {}
  ~TableRun();
  TableRun(const TableRun&) = delete;
  TableRun& operator=(const TableRun&) = delete;

  // "row 4 "name"": a row as failures and the list name it, counted from 1.
  static std::string RowName(std::size_t index, const std::string& name);
  // Row `index` (from 0) is not pressed: `why` no key reaches it.
  void Unseeable(std::size_t index, const std::string& name, const std::string& why);
  // Row `index` is about to run, after the reset: what a failure in it adds
  // when the console stands elsewhere than before the first row (the row
  // after which it came to stand as it does); empty otherwise.
  std::string BeforeRow(std::size_t index, const std::string& name);

 private:
  PanelConsole& console_;
  std::vector<std::string> unseeable_;
  bool started_ = false;
  std::string start_;           // where the console stood before the first row
  std::string last_where_;      // where the console stood before the row run last
  std::string last_row_;        // "row N "name"", the row run last
  std::string left_by_;         // the row after which the console came to stand elsewhere
};

// Runs every row on one console: `reset`, the row's state, its keys, then its
// effect. A row marked unseeable is not pressed; the run lists it. Rows made
// in a loop (a key on each of several screens) come as a vector.
template <class Console>
void RunKeyTable(Console& console, std::span<KeyRow<Console>> rows,
                 const std::type_identity_t<std::function<void(Console&)>>& reset) {
  TableRun run(console);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    KeyRow<Console>& row = rows[i];
    if (!row.unseeable.empty()) {
      run.Unseeable(i, row.name, row.unseeable);
      continue;
    }
    SCOPED_TRACE(TableRun::RowName(i, row.name));
    reset(console);
    if (::testing::Test::HasFatalFailure()) return;
    std::optional<::testing::ScopedTrace> away;
    if (std::string note = run.BeforeRow(i, row.name); !note.empty()) away.emplace(__FILE__, __LINE__, note);
    if (row.state) row.state(console);
    if (::testing::Test::HasFatalFailure()) return;
    Drive(console, row.keys);
    EXPECT_TRUE(row.effect(console)) << row.name << "\nkeys: " << row.keys << "\n" << console.Describe();
  }
}
template <class Console, std::size_t N>
void RunKeyTable(Console& console, KeyRow<Console> (&rows)[N],
                 const std::type_identity_t<std::function<void(Console&)>>& reset) {
  RunKeyTable(console, std::span<KeyRow<Console>>(rows), reset);
}
template <class Console>
void RunKeyTable(Console& console, std::vector<KeyRow<Console>>& rows,
                 const std::type_identity_t<std::function<void(Console&)>>& reset) {
  RunKeyTable(console, std::span<KeyRow<Console>>(rows), reset);
}

// Home with the editor cleared, between rows: the console's reset.
void ResetBetweenRows(PanelConsole& console);

// A console of its own for a table: started (a console that builds its rig
// as it starts fails the test there), the grand master up, `build` making
// the show the rows need, then every row with the reset between them.
template <class Console>
void RunKeyTableOnNewConsole(std::span<KeyRow<Console>> rows,
                             const std::type_identity_t<std::function<void(Console&)>>& build) {
  Console console;
  if (::testing::Test::HasFatalFailure()) return;
  console.Fader(20, 255);
  build(console);
  if (::testing::Test::HasFatalFailure()) return;
  RunKeyTable(console, rows, ResetBetweenRows);
}
template <class Console, std::size_t N>
void RunKeyTableOnNewConsole(KeyRow<Console> (&rows)[N],
                             const std::type_identity_t<std::function<void(Console&)>>& build) {
  RunKeyTableOnNewConsole(std::span<KeyRow<Console>>(rows), build);
}
template <class Console>
void RunKeyTableOnNewConsole(std::vector<KeyRow<Console>>& rows,
                             const std::type_identity_t<std::function<void(Console&)>>& build) {
  RunKeyTableOnNewConsole(std::span<KeyRow<Console>>(rows), build);
}

// Between rows where rows raise playback faders: faders 1 to 4 down, then
// the reset between rows.
void FadersDownBetweenRows(PanelConsole& console);

// The console comes to screen `id` (the in-process console names its screen).
bool OnScreen(RigConsole& console, screen::Id id);
std::function<bool(RigConsole&)> Opens(screen::Id id);

// Effects read from the LCD.
PanelEffect Says(std::string text);
PanelEffect CommandShows(std::string text);
// The home screen shows: its soft keys "Update Snap" and "All Off".
bool ShowsHome(PanelConsole& console);

// The effects below combine others: they take the console the row gives
// them and hand it on, so an effect of the table's own console fits.

// `text` shows (as Says), then `keys` are pressed (as Drive) and `then` holds:
// a question and its answer, a prompt and what is typed into it.
template <class ThenEffect>
auto ShowsThen(std::string text, std::string keys, ThenEffect then) {
  return [text = std::move(text), keys = std::move(keys), then = std::move(then)](auto& console) {
    const bool shown = console.WaitForText(text);
    Drive(console, keys);
    return shown && then(console);
  };
}

// Both effects hold (the second is read only when the first held).
template <class A, class B>
auto And(A a, B b) {
  return [a = std::move(a), b = std::move(b)](auto& console) { return a(console) && b(console); };
}

// `first` holds, then `keys` are pressed (as Drive) and `then` holds: a row
// whose effect shows in steps.
template <class First, class ThenEffect>
auto Then(First first, std::string keys, ThenEffect then) {
  return [first = std::move(first), keys = std::move(keys), then = std::move(then)](auto& console) {
    if (!first(console)) return false;
    Drive(console, keys);
    return static_cast<bool>(then(console));
  };
}

// Counts the failures the running test has recorded so far.
int FailuresSoFar();

// An effect checked with EXPECT_... (several values, each failure saying
// which): held when the check added no failure.
//
//   {"FULL lights the group", nullptr, "Group 1 Enter Full",
//    flow::Checks([](Console& c) { EXPECT_EQ(c.Level(1), 0); ... })},
template <class Check>
auto Checks(Check check) {
  return [check = std::move(check)](auto& console) {
    const int before = FailuresSoFar();
    check(console);
    return FailuresSoFar() == before;
  };
}

}  // namespace flow
