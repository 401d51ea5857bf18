// Tables of key rows: each row names a state, the keys a user presses in it
// and the effect the user then sees (levels, LCD text, the screen that
// follows). One console serves a whole table; the table's reset runs before
// every row.
//
//   flow::KeyRow<flow::RigConsole> rows[] = {
//       {"NEXT on snap 1 steps to snap 2", EditSnapOne, "Next", flow::CommandShows("Snap 2")},
//   };
//   flow::RunKeyTable(console, rows, ResetBetweenRows);
//
// A key line holds panel keys by name ("Snap 1 Enter"), soft keys by label in
// brackets ("[PBs On]", "[Back <<]"), wheels as W1..W3 with a signed count of
// detents ("W3+16"), faders as F<slider>=<level> ("F1=255"), cells by text
// in braces ("{3.Snap}") and PC characters in quotes ("'ab'").
//
// The states and checks rows share (a show built, AtHome, StaysAt,
// UKeysAsNumberKeys, ...) are in tests/e2e/rig_states.h.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/screen_ids.h"

namespace flow {

template <class Console>
struct KeyRow {
  std::string name;                          // what a failure prints
  std::function<void(Console&)> state;       // the state the row needs; none for home
  std::string keys;                          // the keys, as Drive reads them
  std::function<bool(Console&)> effect;      // the effect, where a user sees it
  std::string unseeable = {};                // why the row cannot be pressed or seen
};

// Presses a key line (see above). Fails the calling test on a soft key or a
// cell that does not show.
template <class Console>
void Drive(Console& console, std::string_view line) {
  std::string pending;  // plain key names, sent together
  auto flush = [&] {
    if (!pending.empty()) console.Keys(pending);
    pending.clear();
  };
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    const char c = line[i];
    if (c == '[' || c == '{' || c == '\'') {
      const std::size_t end = line.find(c == '[' ? ']' : c == '{' ? '}' : '\'', i + 1);
      const std::string text(line.substr(i + 1, end - i - 1));
      flush();
      if (c == '\'')
        console.Type(text);
      else if (c == '[')
        EXPECT_TRUE(console.SoftKey(text)) << "no soft key \"" << text << "\"\n" << console.Describe();
      else
        EXPECT_TRUE(console.TouchCell(text)) << "no cell \"" << text << "\"\n" << console.Describe();
      i = end == std::string_view::npos ? line.size() : end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    const std::string word(line.substr(i, end - i));
    i = end;
    if (word.size() >= 3 && word[0] == 'W' && word[1] >= '1' && word[1] <= '3' &&
        (word[2] == '+' || word[2] == '-')) {
      flush();
      console.Wheel(word[1] - '1', std::atoi(word.c_str() + 2));
      continue;
    }
    if (const std::size_t eq = word.find('='); word.size() > 2 && word[0] == 'F' && eq != std::string::npos) {
      flush();
      console.Fader(std::atoi(word.c_str() + 1), std::atoi(word.c_str() + eq + 1));
      continue;
    }
    pending += pending.empty() ? word : " " + word;
  }
  flush();
}

// Runs every row on one console: `reset`, the row's state, its keys, then its
// effect. A row marked unseeable is not pressed. Rows made in a loop (a key
// on each of several screens) come as a vector.
template <class Console>
void RunKeyTable(Console& console, std::span<KeyRow<Console>> rows, const std::function<void(Console&)>& reset) {
  for (KeyRow<Console>& row : rows) {
    if (!row.unseeable.empty()) continue;
    SCOPED_TRACE(row.name);
    reset(console);
    if (::testing::Test::HasFatalFailure()) return;
    if (row.state) row.state(console);
    if (::testing::Test::HasFatalFailure()) return;
    Drive(console, row.keys);
    EXPECT_TRUE(row.effect(console)) << row.name << "\nkeys: " << row.keys << "\n" << console.Describe();
  }
}
template <class Console, std::size_t N>
void RunKeyTable(Console& console, KeyRow<Console> (&rows)[N], const std::function<void(Console&)>& reset) {
  RunKeyTable<Console>(console, std::span<KeyRow<Console>>(rows), reset);
}

// Home with the editor cleared, between rows: the console's own reset where
// it has one, else SHIFT + CE and RESET.
template <class Console>
void ResetBetweenRows(Console& console) {
  if constexpr (requires { console.Reset(); }) {
    console.Reset();
  } else {
    console.Keys("Shift CE Reset");
    console.WaitFor([&] { return console.Screen().Zone(3) == "Update Snap"; });
  }
}

// A console of its own for a table: started (a console that builds its rig
// as it starts fails the test there), the grand master up, `build` making
// the show the rows need, then every row with the reset between them.
template <class Console>
void RunKeyTableOnNewConsole(std::span<KeyRow<Console>> rows, const std::function<void(Console&)>& build) {
  Console console;
  if (::testing::Test::HasFatalFailure()) return;
  console.Fader(20, 255);
  build(console);
  if (::testing::Test::HasFatalFailure()) return;
  RunKeyTable<Console>(console, rows, ResetBetweenRows<Console>);
}
template <class Console, std::size_t N>
void RunKeyTableOnNewConsole(KeyRow<Console> (&rows)[N], const std::function<void(Console&)>& build) {
  RunKeyTableOnNewConsole<Console>(std::span<KeyRow<Console>>(rows), build);
}

// Between rows where rows raise playback faders: faders 1 to 4 down, then
// the reset between rows.
template <class Console>
void FadersDownBetweenRows(Console& console) {
  for (int fader = 0; fader < 4; ++fader) console.Fader(fader, 0);
  ResetBetweenRows(console);
}

// The console comes to screen `id` (on a console that names its screen).
template <class Console>
bool OnScreen(Console& console, screen::Id id) {
  return console.WaitFor([&] { return console.ScreenId() == id; }, std::chrono::milliseconds(500));
}
template <class Console>
std::function<bool(Console&)> Opens(screen::Id id) {
  return [id](Console& console) { return OnScreen(console, id); };
}

// Effects read from the LCD.
template <class Console>
std::function<bool(Console&)> Says(std::string text) {
  return [text](Console& console) { return console.WaitForText(text); };
}
template <class Console>
std::function<bool(Console&)> CommandShows(std::string text) {
  return [text](Console& console) { return console.WaitForCommandLine(text); };
}
// The home screen shows: its soft keys "Update Snap" and "All Off".
template <class Console>
bool ShowsHome(Console& console) {
  return console.WaitFor(
      [&] { return console.Screen().Zone(3) == "Update Snap" && console.Screen().Zone(4) == "All Off"; });
}

// `text` shows (as Says), then `keys` are pressed (as Drive) and `then` holds:
// a question and its answer, a prompt and what is typed into it.
template <class Console>
std::function<bool(Console&)> ShowsThen(std::string text, std::string keys, std::function<bool(Console&)> then) {
  return [text, keys, then](Console& console) {
    const bool shown = console.WaitForText(text);
    Drive(console, keys);
    return shown && then(console);
  };
}

// Both effects hold (the second is read only when the first held).
template <class Console>
std::function<bool(Console&)> And(std::function<bool(Console&)> a, std::function<bool(Console&)> b) {
  return [a = std::move(a), b = std::move(b)](Console& console) { return a(console) && b(console); };
}

// `first` holds, then `keys` are pressed (as Drive) and `then` holds: a row
// whose effect shows in steps.
template <class Console>
std::function<bool(Console&)> Then(std::function<bool(Console&)> first, std::string keys,
                                   std::function<bool(Console&)> then) {
  return [first = std::move(first), keys = std::move(keys), then = std::move(then)](Console& console) {
    if (!first(console)) return false;
    Drive(console, keys);
    return then(console);
  };
}

// An effect checked with EXPECT_... (several values, each failure saying
// which): held when the check added no failure.
//
//   {"FULL lights the group", nullptr, "Group 1 Enter Full",
//    flow::Checks<Console>([](Console& c) { EXPECT_EQ(c.Level(1), 0); ... })},
template <class Console>
std::function<bool(Console&)> Checks(std::function<void(Console&)> check) {
  return [check](Console& console) {
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    auto failures = [&] {
      int n = 0;
      for (int i = 0; i < result.total_part_count(); ++i) n += result.GetTestPartResult(i).failed() ? 1 : 0;
      return n;
    };
    const int before = failures();
    check(console);
    return failures() == before;
  };
}

}  // namespace flow
