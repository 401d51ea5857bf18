// Chase steps stored from the panel by every road take the same fade time:
// the steps' default time of the show, set in setup under "Object Time",
// "Chase Step", whatever the editor's times were before.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// With the steps' default time as the show has it and then set to 50 s,
// a chase is built by each road that stores a step: STORE, CHASE, n, ENTER
// on a new chase (its first step), again (the empty step behind the first),
// again (after the last), a step inserted from the chase screen, and a new
// chase stored into a playback. Each step's time screen shows the default,
// not the system time that the editor's times hold at home.
TEST(StepStoreTimesRoads, EveryRoadThatStoresAStepGivesItTheStepsDefaultTime) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();

  struct Default {
    const char* seconds;  // typed on the object time screen, none: the show's own
    const char* shown;
    int chase;  // the chase built; chase + 1 is the one stored into a playback
  };
  for (const Default& d : {Default{nullptr, "0:02.0", 1}, Default{"5 0", "0:50.0", 3}}) {
    SCOPED_TRACE(d.shown);
    if (d.seconds != nullptr) flow::SetStepDefaultTime(console, d.seconds);
    if (HasFatalFailure()) return;
    const std::string chase = std::to_string(d.chase);
    const std::string other = std::to_string(d.chase + 1);
    const std::string chased = "CHASE STORED(#" + chase + ")";
    const std::pair<std::string, std::string> roads[] = {
        {"Chan 1 Full Store Chase " + chase + " Enter", chased},
        {"Chan 2 Full Store Chase " + chase + " Enter", chased},
        {"Chan 3 Full Store Chase " + chase + " Enter", chased},
        {"Chan 5 Full Store Chase " + other + " PB2", "CHASE STORED(#" + other + ")"},
    };
    for (const auto& [keys, answer] : roads) {
      console.Keys("Reset " + keys);
      ASSERT_TRUE(console.WaitForText(answer)) << keys << "\n" << console.Describe();
    }
    console.Keys("Reset Edit Chase " + chase);
    ASSERT_TRUE(console.SoftKey("Insert Step")) << console.Describe();
    console.Keys("2 Chan 4 Full Store");
    ASSERT_TRUE(console.WaitForText("STEP INSERTED(#2)")) << console.Describe();

    struct Step {
      std::string chase;
      const char* step;
    };
    for (const Step& s : {Step{chase, "1"}, Step{chase, "2"}, Step{chase, "3"}, Step{chase, "4"}, Step{other, "1"}}) {
      console.Keys("Reset Chase " + s.chase + " Shift Chase " + s.step + " Time");
      EXPECT_TRUE(console.WaitForCommandLine(">Edit: Chase " + s.chase + " Step " + s.step + " Fade-In " + d.shown))
          << console.Describe();
    }
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
