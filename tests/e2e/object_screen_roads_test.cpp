// The object screens walked from the panel: the group screen acts on the
// group its cell shows, and the command line names what the user chose.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SceneCells;
using flow::SwitchArtNetOn;

// Each road stores an object and answers with its message.
void StoreObjects(FlowConsole& console, std::initializer_list<std::pair<const char*, const char*>> roads) {
  for (const auto& [keys, answer] : roads) {
    console.Keys(std::string("Reset ") + keys);
    ASSERT_TRUE(console.WaitForText(answer)) << keys << "\n" << console.Describe();
  }
}

// GROUP opens on the built-in groups; a touch on "61.All Chns" takes all 24
// channels, not the stored group 1 under the first cell's place.
TEST(ObjectScreenRoads, TouchOnTheGroupScreenSelectsTheGroupItsCellShows) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Thru 4 Store Group 1 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Group");
  ASSERT_TRUE(console.WaitForCommandLine("> Group")) << console.Describe();
  EXPECT_EQ(console.CommandLine(), "> Group");
  ASSERT_TRUE(console.TouchCell("61.All Chns")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("> Group 61")) << console.Describe();
  console.Keys("Full");
  EXPECT_TRUE(console.WaitForLevel(24, 255)) << console.Describe();
  EXPECT_EQ(console.Level(5), 255);
  EXPECT_EQ(console.Quit(), 0);
}

// Groups typed on the group screen: one reads once on the command line, a
// THRU range selects every group in it.
TEST(ObjectScreenRoads, GroupsTypedOnTheGroupScreenReadOnceAndTakeTheirRange) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Thru 4 Store Group 1 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 5 Full Store Group 2 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#2)")) << console.Describe();
  console.Keys("Reset Group 1 Enter");
  EXPECT_TRUE(console.WaitForCommandLine("> Group 1")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Group 1");
  console.Keys("Reset Group 1 Thru 2 Enter Full");
  EXPECT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_EQ(console.Level(4), 255);
  EXPECT_EQ(console.Level(6), 0);
  EXPECT_EQ(console.Quit(), 0);
}

// The copy prompt reads its target as "To" once AT is pressed, and the next
// copy waits for its own AT.
TEST(ObjectScreenRoads, CopyPromptNamesItsTarget) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Copy Scene 1 At 5");
  EXPECT_TRUE(console.WaitForCommandLine("Copy Scene 1 To Scene 5")) << console.Describe();
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#5)")) << console.Describe();
  console.Keys("Copy 7 Enter");
  console.Settle();
  EXPECT_EQ(console.CommandLine().find("To"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Screen().MainArea().find("SCENE STORED(#7)"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// DELETE on a scene that is not stored answers at once, whatever number a
// chase screen left selected, and BACK leaves the scene screen for home,
// not for the chase screen it no longer shows.
TEST(ObjectScreenRoads, DeleteOfAMissingSceneAfterAChaseTouchesNothing) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED")) << console.Describe();
  console.Keys("Reset Chase 1 Scene 2 Delete");
  ASSERT_TRUE(console.WaitForText("RECORD NOT FOUND")) << console.Describe();
  EXPECT_EQ(console.Screen().MainArea().find("ARE YOU SURE"), std::string::npos);
  ASSERT_TRUE(console.SoftKey("Back <<")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.CommandLine() == ">"; })) << console.Describe();
  for (const std::string& label : console.SoftKeys()) EXPECT_NE(label, "Preview Chase") << console.Describe();
  EXPECT_EQ(SceneCells(console).substr(0, 11), "1.Scene 2. ") << "scene 1 was deleted for scene 2";
  EXPECT_EQ(console.Quit(), 0);
}

// The effects editor opens on the fixtures being worked on, numbered, not on
// the empty page past the built-in effects.
TEST(ObjectScreenRoads, EffectsEditorShowsTheSelectedFixtures) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Thru 4 Full Effect");
  ASSERT_TRUE(console.WaitFor([&] {
    for (const std::string& label : console.SoftKeys())
      if (label == "+Base") return true;
    return false;
  })) << console.Describe();
  EXPECT_TRUE(console.WaitForText("4.FL")) << console.Describe();
  EXPECT_NE(console.MainArea().find("5."), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A step copied from the step screen lands in the chase the copy prompt
// names, as that step (not as the scene of its number); a moved one leaves
// its own chase for the named one.
TEST(ObjectScreenRoads, StepsCopyAndMoveIntoTheNamedChase) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 3 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED")) << console.Describe();
  console.Keys("Reset Chan 4 Full Store Chase 1 Enter Reset Chan 5 Full Store Chase 2 Enter");
  console.Keys("Reset Chase 1 Shift Chase 2 Copy At 2 Enter 3 Enter");
  ASSERT_TRUE(console.WaitForText("STEP STORED(#3)")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine(">Edit: Chase 2 Step 3")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("View Solo")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
  EXPECT_EQ(console.Level(5), 0);
  console.Keys("Reset Chase 1 Shift Chase 1 Shift Copy At 2 Enter 4 Enter");
  ASSERT_TRUE(console.WaitForText("STEP MOVED")) << console.Describe();
  console.Keys("Reset Chase 2 Shift Chase");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Chase 2 Step")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("4.Step")) << console.Describe();
  console.Keys("Reset Chase 1 Shift Chase");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Chase 1 Step")) << console.Describe();
  console.Settle();
  EXPECT_NE(console.MainArea().find("2.Step"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.MainArea().find("1.Step"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The wave field of the effects editor lists the waves from the first one,
// whatever page of fixtures was shown before it.
TEST(ObjectScreenRoads, EffectsEditorWaveListOpensOnItsFirstPage) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Thru 2 4 Full Effect");
  ASSERT_TRUE(console.WaitForText("12.FL")) << console.Describe();
  console.Keys("PageDown");
  ASSERT_TRUE(console.WaitFor([&] { return console.MainArea().find("12.FL") == std::string::npos; }))
      << console.Describe();
  ASSERT_TRUE(console.SoftKey("Generic Customize")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("2.jump")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A copy of a scene into a chase step, begun with COPY, ends with the copy:
// the step screen it lands on no longer reads "Copy".
TEST(ObjectScreenRoads, AFinishedCopyIntoAStepEndsTheCopy) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store Chase 2 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED")) << console.Describe();
  console.Keys("Reset Copy Scene 1 At Chase 2 Shift Chase 3 Enter");
  ASSERT_TRUE(console.WaitForText("STEP STORED")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine(">Edit: Chase 2 Step 3")) << console.Describe();
  EXPECT_EQ(console.CommandLine().find("Copy"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// COPY (or AT while copying) on the chase screen opens the chase's copy
// prompt, whether the copy began there or with COPY first.
TEST(ObjectScreenRoads, AChaseCopiesFromTheChaseScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 2 Full Store Chase 2 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#2)")) << console.Describe();
  for (const char* copy : {"Reset Chase 2 Copy At 6 Enter", "Reset Copy Chase 2 At 7 Enter"}) {
    console.Keys(copy);
    const std::string target = std::string(copy).substr(std::string(copy).size() - 7, 1);
    EXPECT_TRUE(console.WaitForText("CHASE STORED(#" + target + ")")) << copy << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// COPY on an object screen starts a copy there: the command line reads
// "Copy", and AT, a number and ENTER copy the object to that number.
TEST(ObjectScreenRoads, ACopyBegunOnTheObjectScreenCopies) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  ASSERT_NO_FATAL_FAILURE(StoreObjects(console, {{"Chan 1 Full Store 1 Enter", "SCENE STORED(#1)"},
                                                 {"Chan 2 Full Store Chase 2 Enter", "CHASE STORED(#2)"},
                                                 {"Chan 3 Full Store Effect 1 Enter", "EFFECT STORED(#1)"},
                                                 {"Chan 4 Full Store Lib Focus 1 Enter", "LIB STORED(#1)"},
                                                 {"Chan 5 Full Store Group 3 Enter", "GROUP STORED(#3)"}}));
  const struct {
    const char* source;
    const char* copying;
    const char* target;
    const char* stored;
  } roads[] = {
      {"Scene 1", ">Edit: Copy Scene 1", "7", "SCENE STORED(#7)"},
      {"Chase 2", ">Edit: Copy Chase 2", "7", "CHASE STORED(#7)"},
      {"Effect 1", ">Edit: Copy Effect 1", "7", "EFFECT STORED(#7)"},
      {"Edit Lib 1", ">Edit: Copy Lib Focus 1", "7", "LIB STORED(#7)"},
      {"Edit Group 3", ">Edit: Copy Group 3", "7", "GROUP STORED(#7)"},
      {"Group 3", ">Edit: Copy Group 3", "8", "GROUP STORED(#8)"},
  };
  for (const auto& road : roads) {
    console.Keys(std::string("Reset Reset ") + road.source + " Copy");
    EXPECT_TRUE(console.WaitForCommandLine(road.copying)) << road.source << "\n" << console.Describe();
    console.Keys(std::string("At ") + road.target + " Enter");
    EXPECT_TRUE(console.WaitForText(road.stored)) << road.source << "\n" << console.Describe();
  }
  console.Keys("Reset Reset Scene 7 Enter");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// After a copy the object's screen names the copy it opened, not the source.
TEST(ObjectScreenRoads, TheScreenAfterACopyNamesTheCopy) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(StoreObjects(console, {{"Chan 1 Full Store 1 Enter", "SCENE STORED(#1)"},
                                                 {"Chan 2 Full Store 2 Enter", "SCENE STORED(#2)"},
                                                 {"Chan 3 Full Store Chase 2 Enter", "CHASE STORED(#2)"}}));
  console.Keys("Reset Chase 2 Copy At 6 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#6)")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine(">Edit: Chase 6")) << console.Describe();
  console.Keys("Reset Scene 1 Thru 2 Copy At 5 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#6)")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Scene 5 6") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The chase screen in edit describes the chosen chase; its narrow main area
// breaks the hint to name it over two lines.
TEST(ObjectScreenRoads, TheChaseScreenInEditDescribesTheChosenChase) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 2 Full Store Chase 2 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#2)")) << console.Describe();
  console.Keys("Reset Edit Chase");
  ASSERT_TRUE(console.TouchCell("2.Chase")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("Chase 2: Press 'Text' to name")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("Number of Steps: 2")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
