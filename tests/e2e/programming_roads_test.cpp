// Programming roads: stores into a chase and into the object being edited,
// walked from the panel's keys to the Art-Net levels.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"

namespace {

using flow::FlowConsole;
using flow::RigConsole;
using flow::SwitchArtNetOn;

// EDIT, SCENE 1 ENTER, a change, STORE: scene 1 holds the change; loading it
// into the editor again shows both channels.
TEST(ProgrammingRoads, StoreInTheEditorUpdatesTheSceneBeingEdited) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Edit Scene 1 Enter");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Chan 3 Full Store");
  ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  EXPECT_EQ(console.Screen().CommandLine().find("Store:"), std::string::npos)
      << "STORE in the editor opened the store target screen\n" << console.Describe();
  console.Keys("Reset");
  ASSERT_TRUE(console.WaitForLevel(3, 0)) << console.Describe();
  console.Keys("Edit Scene 1 Enter");
  EXPECT_TRUE(console.WaitForLevel(3, 255)) << "scene 1 holds the change\n" << console.Describe();
  EXPECT_EQ(console.Level(1), 255);
  EXPECT_EQ(console.Quit(), 0);
}

// Three STOREs into a new chase give three steps, none of them empty: on a
// playback the chase shows channel 1, 2 and 3 in turn, and 1 again. The
// steps are read on the engine's own time, so none passes unseen.
TEST(ProgrammingRoads, ThreeStoresIntoANewChaseRunInOrderOnAPlayback) {
  RigConsole console(RigConsole::Show::kNew);
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const char* channel : {"1", "2", "3"}) {
    console.Keys(std::string("Reset Chan ") + channel + " Full Store Chase 1 Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED")) << channel << "\n" << console.Describe();
  }
  console.Keys("Reset Chase 1 PB1");
  console.Fader(20, 255);
  console.Fader(0, 255);
  std::string seen;
  bool dark = false;  // every channel of the chase out after it began
  console.WaitFor([&] {
    int lit = 0;
    for (int c = 1; c <= 3; ++c) {
      const char step = static_cast<char>('0' + c);
      const int level = console.Level(c).value_or(0);
      if (level > 0) ++lit;
      if (level == 255 && (seen.empty() || seen.back() != step)) seen += step;
    }
    if (!seen.empty() && lit == 0) dark = true;
    return seen.size() >= 4;
  }, std::chrono::seconds(60));
  EXPECT_EQ(seen.substr(0, 4), "1231") << console.Describe();
  EXPECT_FALSE(dark) << "the chase went dark between its steps";
}

// STORE and a kind: the command line shows the number as it is typed, a cue
// number with its tenths.
TEST(ProgrammingRoads, StoreScreensShowTheNumberBeingTyped) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  const struct {
    const char* keys;
    const char* line;
  } cases[] = {
      {"Store Scene 1", "Store: Scene 1"},
      {"Store Scene 1 2", "Store: Scene 12"},
      {"Store Chase 7", "Store: Chase 7"},
      {"Store 4", "Store: Scene 4"},
      {"Store Show 3", "Store: Cue 3.0"},
      {"Store Show 3 Dot 5", "Store: Cue 3.5"},
  };
  for (const auto& c : cases) {
    console.Keys(std::string("Reset Chan 1 Full ") + c.keys);
    EXPECT_TRUE(console.WaitForCommandLine(c.line)) << c.keys << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// Qlist 1 with two cues, cue 2 given a 3 s fade-in on the cue time screen:
// GO fades cue 1 in, and the next GO fades cue 2 in over those 3 s. The cue
// numbers read as typed, in tenths; a scene stored after them reads whole.
// The fade is timed on the engine's own clock.
TEST(ProgrammingRoads, QlistCuesPlayInTheTimesSetOnTheCueTimeScreen) {
  RigConsole console(RigConsole::Show::kNew);
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store Show 1 Enter");  // "Show" is the Qlist/Cue key
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store Show 2");
  ASSERT_TRUE(console.WaitForCommandLine("Store: Qlist 1 Cue 2.0")) << console.Describe();
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#2.0)")) << console.Describe();
  console.Keys("Reset Chan 3 Full Store Scene 5 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#5)")) << console.Describe();

  console.Keys("Reset Show 2 Time 3");
  ASSERT_TRUE(console.WaitForCommandLine("Cue 2.0 Fade-In 0:03.0")) << console.Describe();
  console.Keys("Store");  // O.K.
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();

  console.Keys("Reset Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  ASSERT_EQ(console.Level(2), 0);
  console.Keys("Go");
  const std::chrono::milliseconds go = console.EngineTime();
  bool between = false;  // a level on the way up: a fade, not a cut
  ASSERT_TRUE(console.WaitFor([&] {
    const int level = console.Level(2).value_or(0);
    if (level > 20 && level < 235) between = true;
    return level == 255;
  })) << console.Describe();
  const std::chrono::milliseconds took = console.EngineTime() - go;
  EXPECT_GE(took, std::chrono::milliseconds(2900)) << "cue 2 came up before its 3 s";
  EXPECT_LE(took, std::chrono::milliseconds(3200)) << "cue 2 came up after its 3 s";
  EXPECT_TRUE(between);
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
}

// View Solo on the store screens brings the target chosen into the editor
// alone; before a kind is chosen there is nothing to show, and the screen
// says so.
TEST(ProgrammingRoads, ViewSoloOnTheStoreScreensShowsTheTarget) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 3 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store");
  ASSERT_TRUE(console.SoftKey("View Solo")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("NO SELECTION EXISTS")) << console.Describe();
  console.Keys("Chase 1");
  ASSERT_TRUE(console.SoftKey("View Solo")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(3, 255)) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(2, 0)) << "the programmer's channel 2 stays out of the solo view";
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace

// In the Context layout the faders of the top row are the intensity faders of
// the chosen fixtures on the editor screen: fader 3 takes channel 3 up and
// down, and playback 3 under it stays dark. Home again, it is playback 3's
// fader. The fader's moves reach the programmer every time, not only when the
// console's refresh happens to see them before the engine's tick.
TEST(ProgrammingRoads, OnTheEditorScreenTheTopFadersSetTheirChannelsAndLeaveThePlaybacks) {
  RigConsole c(RigConsole::Show::kNew);
  ASSERT_TRUE(c.Started()) << c.Describe();
  c.Keys("Chan 5 Full Store Scene 1 Enter");
  ASSERT_TRUE(c.WaitForText("SCENE STORED(#1)")) << c.Describe();
  c.Keys("Reset Scene 1 PB3 Reset");
  c.Run(100);
  c.Keys("Mode Chan 1");
  ASSERT_TRUE(c.WaitForCommandLine("Chn 1")) << c.Describe();
  for (int round = 1; round <= 3; ++round) {
    c.Fader(2, 255);
    EXPECT_TRUE(c.WaitForLevel(3, 255)) << "fader 3 up, round " << round << "\n" << c.Describe();
    EXPECT_EQ(c.Level(5), 0) << "playback 3 played, round " << round;
    c.Fader(2, 0);
    EXPECT_TRUE(c.WaitForLevel(3, 0)) << "fader 3 down, round " << round << "\n" << c.Describe();
  }
  c.Keys("Reset");
  c.Fader(2, 255);
  EXPECT_TRUE(c.WaitForLevel(5, 255)) << "home again, fader 3 plays playback 3\n" << c.Describe();
  EXPECT_EQ(c.Level(3), 0);
}
