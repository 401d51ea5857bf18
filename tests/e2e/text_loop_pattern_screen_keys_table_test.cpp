// The keys of the text entry screen, the chase loop and pattern screens and
// the fixture choice of a group's playback edit, one row a key, each
// pressed on the moving-light rig and read where a user sees it: the text
// with its cursor, the chase's information, the answer, the command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scene 1 (channel 1), chase 1 of two steps and group 1 (spots 2 and 3).
void BuildShow(Console& c) {
  flow::StoreChannelScene(c, 1, 1);
  flow::StoreChannelChase(c, 1, {2, 3});
  if (::testing::Test::HasFatalFailure()) return;
  flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
}

void NameSceneOne(Console& c) { c.Keys("Scene 1 Text"); }
// The chase screen of chase 1 with the chase opened for edit.
void EditChaseOne(Console& c) {
  c.Keys("Chase 1 Time");
  flow::Drive(c, "[Back <<]");
}
void LoopsOfChaseOne(Console& c) {
  EditChaseOne(c);
  flow::Drive(c, "[# of Loops]");
}
void PatternOfChaseOne(Console& c) {
  EditChaseOne(c);
  flow::Drive(c, "[Pattern]");
}

// The text as the entry screen shows it, cursor included.
std::function<bool(Console&)> TextReads(std::string text) {
  return [text](Console& c) { return c.WaitFor([&] { return c.MainArea() == text; }); };
}
// The answer, then the chase screen of chase 1 shows `line` in its
// information.
std::function<bool(Console&)> StoredThenChaseShows(std::string answer, std::string line) {
  return [=](Console& c) {
    const bool stored = c.WaitForText(answer);
    EditChaseOne(c);
    return stored && c.WaitForText(line);
  };
}

TEST(TextLoopPatternScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Text entry (3).
      {"PC characters are typed at the cursor", NameSceneOne, "'ab'", TextReads("ab>")},
      {"<-- takes back the character before the cursor", NameSceneOne, "'ab' [<--]", TextReads("a>")},
      {"--> types a space", NameSceneOne, "'a' [-->] 'b'", TextReads("a b>")},
      {"a multi-tap key tapped four times types its digit, a fifth time its first letter again", NameSceneOne,
       "[abc1] [abc1] [abc1] [abc1]",
       [](Console& c) {
         const bool digit = TextReads("1<")(c);
         flow::Drive(c, "[abc1]");
         return digit && TextReads("a<")(c);
       }},
      {"the cursor wheel moves the cursor left after its first detent", NameSceneOne, "'ab' W1-2", TextReads("a>b")},
      {"the cursor wheel moves it right again, not past the end", NameSceneOne, "'ab' W1-3 W1+4", TextReads("ab>")},
      {"O.K. stores the name: the scene's cell shows it", NameSceneOne, "'ab' [O.K.]",
       [](Console& c) {
         const bool stored = c.WaitForText("SCENE STORED");
         c.Keys("Reset Scene");
         return stored && c.WaitForText("1.ab");
       }},
      {"another key ends the entry and acts where it went back to", NameSceneOne, "Chase",
       [](Console& c) { return c.WaitForText("1.Chase"); }},

      // Chase loops (44) and pattern (45).
      {"the X1 wheel counts the loops up after its first detent", LoopsOfChaseOne, "W1+3",
       flow::CommandShows("Chase 1 Loops X 2")},
      {"the keypad types the loops", LoopsOfChaseOne, "5", flow::CommandShows("Chase 1 Loops 5")},
      {"O.K. stores the loops into the chase", LoopsOfChaseOne, "7 [O.K.]",
       StoredThenChaseShows("CHASE STORED(#1)", "Number of Loops: 7")},
      {"a pattern key sets the chase's pattern", PatternOfChaseOne, "[Bounce]",
       flow::CommandShows("Chase 1 Pattern Bounce")},
      {"O.K. stores the pattern into the chase", PatternOfChaseOne, "[Build] [O.K.]",
       StoredThenChaseShows("CHASE STORED", "Pattern: Build")},
      {"BACK on the loops returns to the chase screen", LoopsOfChaseOne, "[Back <<]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(2) == "# of Loops"; }); }},
      {"BACK on the pattern returns to the chase screen", PatternOfChaseOne, "[Back <<]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(2) == "# of Loops"; }); }},
      {"another key on the loops acts as on the chase screen: TIME opens the chase's times", LoopsOfChaseOne, "Time",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(12) == "Time"; }); }},

      // A group's playback edit (51).
      {"a fixture's cell adds it to the group's selection", [](Console& c) { c.Keys("Edit Group 1 ML"); }, "{FlowSpot}",
       flow::CommandShows("Group 1 Spot 2 3, 1")},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
