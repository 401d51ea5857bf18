// RESET on a question gets out: the console is back home as it was before
// the key line that asked, and nothing that line armed is left behind.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// Scene 1 (channel 1) plays on playback 6, scene 2 holds channel 2, group 1
// and chase 1 channel 3. Each key line asks; RESET answers. The console is
// home then (no editor of the object named, no store or copy prompt), so
// CHAN 4 FULL STORE opens the store screen instead of writing over the
// object: once scene 1 was lost that way while a playback played it. The
// scenes hold what they held, and the patch what it held.
TEST(QuestionResetRoads, ResetOnAQuestionLeavesNothingArmedForTheNextStore) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  for (const char* keys : {"Chan 1 Full Store Scene 1 Enter", "Chan 2 Full Store Scene 2 Enter",
                           "Chan 3 Full Store Group 1 Enter", "Chan 3 Full Store Chase 1 Enter"}) {
    console.Keys(std::string("Reset ") + keys);
    ASSERT_TRUE(console.WaitForText("STORED")) << keys << "\n" << console.Describe();
  }
  console.Keys("Reset Scene 1 PB6");
  console.Fader(5, 255);
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  struct Road {
    const char* keys;
    const char* question;
  };
  const Road roads[] = {
      {"Scene 1 Delete", "OBJECT IS ON PB, DELETE IT ANY WAY?"},
      {"Scene 2 Delete", "ARE YOU SURE?"},
      {"Chase 1 Delete", "ARE YOU SURE?"},
      {"Chan 4 Full Store Scene 2 Enter", "ARE YOU SURE?"},
      {"Chan 4 Full Store Group 1 Enter", "ARE YOU SURE?"},
      {"Copy Scene 1 At 2 Enter", "ARE YOU SURE?"},
      {"Chan 4 Extra 4 Delete", "ARE YOU SURE?"},
      {"Chan 4 Extra 5 Enter", "PATCH EXISTS !"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.keys);
    console.Keys(std::string("Reset ") + road.keys);
    ASSERT_TRUE(console.WaitForText(road.question)) << console.Describe();
    console.Keys("Reset");
    EXPECT_TRUE(console.WaitFor([&] { return console.CommandLine() == ">" && !console.Shows(road.question); }))
        << console.Describe();
    console.Keys("Chan 4 Full Store");
    EXPECT_TRUE(console.WaitForCommandLine("> Store:")) << console.Describe();
  }

  console.Keys("Reset Scene 2 PB7");
  console.Fader(6, 255);
  EXPECT_TRUE(console.WaitFor([&] {
    return console.Level(1) == 255 && console.Level(2) == 255 && console.Level(3) == 0 && console.Level(4) == 0;
  })) << console.Describe();
  // Address 5 stayed channel 5's.
  console.Keys("Reset Chan 5 Full");
  EXPECT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
