/*
 * Provides the shared helpers that key tables call. Drive turns a line of key notation into panel
 * calls: plain key names go in batches, while bracketed soft keys, cells, typed text, wheels and
 * faders each get their own call. TableRun follows where the console stands before each row and
 * names the row that left it away from home. It also prints, when destroyed, the rows no key
 * reaches. The resets and effects below are the between-row steps and row checks that tables pass
 * in.
 */
#include "tests/e2e/key_table.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "tests/e2e/rig_console.h"

namespace flow {

// Notation: [soft key], {cell}, 'typed text', Wn+d or Wn-d for a wheel, Fn=v for a fader; any
// other word is a plain key name.
void Drive(PanelConsole& console, std::string_view line) {
  std::string pending;  // plain key names, sent together
  // Plain keys are sent before each special token, so the panel receives everything in the order
  // written.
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
      // With no closing mark, end is npos. substr then takes the rest of the line, and the line
      // below ends the scan.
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
    // W1 to W3 map to wheels 0 to 2; atoi reads the signed count, so "W2-4" becomes Wheel(1, -4).
    if (word.size() >= 3 && word[0] == 'W' && word[1] >= '1' && word[1] <= '3' &&
        (word[2] == '+' || word[2] == '-')) {
      flush();
      console.Wheel(word[1] - '1', std::atoi(word.c_str() + 2));
      continue;
    }
    // "F20=255" becomes Fader(20, 255): atoi stops at '=' for the fader and reads the level after
    // it.
    if (const std::size_t eq = word.find('='); word.size() > 2 && word[0] == 'F' && eq != std::string::npos) {
      flush();
      console.Fader(std::atoi(word.c_str() + 1), std::atoi(word.c_str() + eq + 1));
      continue;
    }
    pending += pending.empty() ? word : " " + word;
  }
  flush();
}

// --- a table's run ------------------------------------------------------------

std::string TableRun::RowName(std::size_t index, const std::string& name) {
  // Rows are numbered from 1: index 0 with name "x" gives row 1 "x".
  return "row " + std::to_string(index + 1) + " \"" + name + "\"";
}

void TableRun::Unseeable(std::size_t index, const std::string& name, const std::string& why) {
  unseeable_.push_back(RowName(index, name) + ": " + why);
}

// Returns a note for the failure message, or an empty string when the console stands as it did
// before the first row.
std::string TableRun::BeforeRow(std::size_t index, const std::string& name) {
  const std::string where = console_.AwayFromHome();
  std::string note;
  if (!started_) {
    started_ = true;
    start_ = where;
    if (!where.empty()) note = "before the table's first row the console stood away from home: " + where;
  } else if (where == start_) {
    left_by_.clear();
  } else {
    // The row after which the console came to stand as it does now.
    if (left_by_.empty() || where != last_where_) left_by_ = last_row_;
    note = "state left by " + left_by_ + ": " +
           (where.empty() ? "home, where before the first row it stood elsewhere: " + start_ : where);
  }
  last_where_ = where;
  last_row_ = RowName(index, name);
  return note;
}

TableRun::~TableRun() {
  // Prints nothing when every row was reachable by keys.
  if (unseeable_.empty()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::cout << "[ UNSEEABLE] " << unseeable_.size() << (unseeable_.size() == 1 ? " row" : " rows") << " of "
            << (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("the table"))
            << " no key reaches:\n";
  for (const std::string& row : unseeable_) std::cout << "[ UNSEEABLE] " << row << "\n";
  std::cout << std::flush;
}

// --- resets ----------------------------------------------------------------------

void ResetBetweenRows(PanelConsole& console) { console.Reset(); }

void FadersDownBetweenRows(PanelConsole& console) {
  // Faders 0 to 3 go to zero before the reset, so levels they raised do not carry into the next
  // row.
  for (int fader = 0; fader < 4; ++fader) console.Fader(fader, 0);
  ResetBetweenRows(console);
}

// --- effects -----------------------------------------------------------------------

bool OnScreen(RigConsole& console, screen::Id id) {
  // The wait is capped at 500 ms instead of WaitFor's default.
  return console.WaitFor([&] { return console.ScreenId() == id; }, std::chrono::milliseconds(500));
}

std::function<bool(RigConsole&)> Opens(screen::Id id) {
  return [id](RigConsole& console) { return OnScreen(console, id); };
}

PanelEffect Says(std::string text) {
  return [text = std::move(text)](PanelConsole& console) { return console.WaitForText(text); };
}

PanelEffect CommandShows(std::string text) {
  return [text = std::move(text)](PanelConsole& console) { return console.WaitForCommandLine(text); };
}

bool ShowsHome(PanelConsole& console) {
  // Home is recognized by the labels of zones 3 and 4 of the screen.
  return console.WaitFor(
      [&] { return console.Screen().Zone(3) == "Update Snap" && console.Screen().Zone(4) == "All Off"; });
}

int FailuresSoFar() {
  // Counts the failed parts recorded so far in the running test, so a caller can compare the count
  // before and after a step.
  const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  int n = 0;
  for (int i = 0; i < result.total_part_count(); ++i) n += result.GetTestPartResult(i).failed() ? 1 : 0;
  return n;
}

}  // namespace flow
