// Touches on setup's option screens, held as a finger holds them: a touch
// that changes the screen under the finger is let go where it pressed.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// "Object Time" brings a screen whose soft keys leave the side columns
// free; its release once landed on a cell there and left "Object Time"
// held, so the touch of it right after "Set" was lost. Each kind's time
// is set and read back through "Object Time" touched again at once.
TEST(OptionTouchRoads, ObjectTimeTouchedRightAfterSetOpensTheKinds) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("System Options")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Defaults")) << console.Describe();
  struct Kind {
    const char* key;
    const char* seconds;
    const char* shown;
  };
  for (const Kind& k : {Kind{"Chase Step", "5 0", "0:50.0"}, Kind{"Scene", "7", "0:07.0"}, Kind{"Cue", "1 2", "0:12.0"}}) {
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(console.SoftKey("Object Time")) << console.Describe();
    ASSERT_TRUE(console.SoftKey(k.key)) << console.Describe();
    console.Keys(k.seconds);
    ASSERT_TRUE(console.SoftKey("Set")) << console.Describe();
    ASSERT_TRUE(console.WaitForCommandLine("Defaults:")) << console.Describe();
    ASSERT_TRUE(console.SoftKey("Object Time")) << console.Describe();
    EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(3) == "Cue"; })) << console.Describe();
    ASSERT_TRUE(console.SoftKey(k.key)) << console.Describe();
    EXPECT_TRUE(console.WaitForCommandLine(k.shown)) << console.Describe();
    ASSERT_TRUE(console.SoftKey("Back <<")) << console.Describe();
    ASSERT_TRUE(console.WaitForCommandLine("Defaults:")) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
