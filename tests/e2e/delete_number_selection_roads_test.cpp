// "+", "-" and THRU after DELETE SCENE, and on the scene screen: the numbers
// typed build the selection, the command line shows it, and ENTER or DELETE
// deletes exactly the scenes selected after the usual question.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SceneCells;

// The line is read before the last number is taken: "+" or "-" with the
// number typed after it. The THRU glyph reads as a blank.
struct SelectionCase {
  const char* name;
  const char* keys;  // typed after RESET
  const char* line;
  const char* confirm;
  const char* left;  // the first five scene cells afterwards
};

// The case by its keys, in test listings.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.keys; }

class DeleteNumberSelectionRoads : public ::testing::TestWithParam<SelectionCase> {};

// Each case on a console of its own, with scenes 1 to 5 stored.
TEST_P(DeleteNumberSelectionRoads, PlusMinusAndThruSelectTheScenesDeleted) {
  const SelectionCase& c = GetParam();
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const char* n : {"1", "2", "3", "4", "5"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("SCENE STORED(#") + n + ")")) << console.Describe();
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
  EXPECT_EQ(console.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteNumberSelectionRoads,
    ::testing::Values(
        SelectionCase{"Plus", "Delete Scene 1 Plus 2", "> Delete: Scene 1 + 2", "Enter",
                      "1. 2. 3.Scene 4.Scene 5.Scene "},
        SelectionCase{"ThruMinus", "Delete Scene 1 Thru 3 Minus 2", "> Delete: Scene 1 3 - 2", "Delete",
                      "1. 2.Scene 3. 4.Scene 5.Scene "},
        SelectionCase{"ThruMinusThru", "Delete Scene 1 Thru 5 Minus 2 Thru 4", "> Delete: Scene 1, 3 5 -  4", "Enter",
                      "1. 2.Scene 3.Scene 4.Scene 5. "},
        SelectionCase{"PlusThru", "Delete Scene 2 Plus 4 Thru 5", "> Delete: Scene 2, 4 +  5", "Delete",
                      "1.Scene 2. 3.Scene 4. 5. "},
        SelectionCase{"ThruMinusPlus", "Delete Scene 1 Thru 5 Minus 3 Plus 3", "> Delete: Scene 1 2, 4 5 + 3", "Enter",
                      "1. 2. 3. 4. 5. "},
        // The scene screen builds the selection the same way; DELETE takes it.
        SelectionCase{"ScenePlus", "Scene 1 Plus 2", "> Scene 1 + 2", "Delete", "1. 2. 3.Scene 4.Scene 5.Scene "},
        SelectionCase{"SceneThruMinus", "Scene 1 Thru 3 Minus 2", "> Scene 1 3 - 2", "Delete",
                      "1. 2.Scene 3. 4.Scene 5.Scene "}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

}  // namespace
