// "+", "-" and THRU after DELETE SCENE, and on the scene screen: the numbers
// typed build the selection, the command line shows it, and ENTER or DELETE
// deletes exactly the scenes selected after the usual question.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SceneCells;

TEST(DeleteNumberSelectionRoads, PlusMinusAndThruSelectTheScenesDeleted) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  // The line is read before the last number is taken: "+" or "-" with the
  // number typed after it. The THRU glyph reads as a blank.
  const struct {
    const char* keys;  // typed after RESET
    const char* line;
    const char* confirm;
    const char* left;  // the first five scene cells afterwards
  } cases[] = {
      {"Delete Scene 1 Plus 2", "> Delete: Scene 1 + 2", "Enter", "1. 2. 3.Scene 4.Scene 5.Scene "},
      {"Delete Scene 1 Thru 3 Minus 2", "> Delete: Scene 1 3 - 2", "Delete", "1. 2.Scene 3. 4.Scene 5.Scene "},
      {"Delete Scene 1 Thru 5 Minus 2 Thru 4", "> Delete: Scene 1, 3 5 -  4", "Enter", "1. 2.Scene 3.Scene 4.Scene 5. "},
      {"Delete Scene 2 Plus 4 Thru 5", "> Delete: Scene 2, 4 +  5", "Delete", "1.Scene 2. 3.Scene 4. 5. "},
      {"Delete Scene 1 Thru 5 Minus 3 Plus 3", "> Delete: Scene 1 2, 4 5 + 3", "Enter", "1. 2. 3. 4. 5. "},
      // The scene screen builds the selection the same way; DELETE takes it.
      {"Scene 1 Plus 2", "> Scene 1 + 2", "Delete", "1. 2. 3.Scene 4.Scene 5.Scene "},
      {"Scene 1 Thru 3 Minus 2", "> Scene 1 3 - 2", "Delete", "1. 2.Scene 3. 4.Scene 5.Scene "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    for (const char* n : {"1", "2", "3", "4", "5"}) {
      // A scene left from the case before is stored over after a question.
      const std::string stored = std::string("SCENE STORED(#") + n + ")";
      console.Keys(std::string("Reset Chan ") + n + " Full Store " + n + " Enter");
      ASSERT_TRUE(console.WaitFor([&] { return console.Shows(stored) || console.Shows("ARE YOU SURE?"); }))
          << console.Describe();
      if (!console.Shows(stored)) {
        ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
        ASSERT_TRUE(console.WaitForText(stored)) << console.Describe();
      }
      console.Keys("Reset");
    }
    ASSERT_EQ(SceneCells(console).substr(0, 40), "1.Scene 2.Scene 3.Scene 4.Scene 5.Scene ");

    console.Keys(std::string("Reset ") + c.keys);
    console.Settle();
    EXPECT_EQ(console.CommandLine(), c.line) << console.Describe();
    console.Keys(c.confirm);
    ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
    ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
    console.Settle();
    EXPECT_EQ(SceneCells(console).substr(0, std::string(c.left).size()), c.left) << console.Describe();
    console.Keys("Reset");
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
