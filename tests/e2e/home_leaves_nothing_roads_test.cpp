// Home ends what a road left armed: RESET, SHIFT + CE and SHIFT + EDIT end a
// cue store, a step insert and the view screen, so the keys that follow
// answer as on a console just started. Pressed on the moving-light rig, read
// on the LCD and the levels.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;

struct Home {
  const char* name;
  const char* keys;
};
constexpr Home kHomes[] = {{"RESET", "Reset"}, {"SHIFT + CE", "Shift CE"}, {"SHIFT + EDIT", "Shift Edit"}};

// A cue range updated from the store screen (UPDATE, a cue, THRU, a cue)
// types its cue numbers on the keypad of the cue screens while the store
// lasts. Once home, SHOW and a number choose the cue again (the cue screen,
// not the store screen) and A/B arms it on the crossfader: GO plays cue 1
// as it was stored, nothing written over it.
TEST(HomeLeavesNothing, ACueRangeUpdateEndsAtHome) {
  Console console;
  flow::RigWithTwoQlistsOfThreeCues(console);
  if (HasFatalFailure()) return;
  for (const Home& home : kHomes) {
    SCOPED_TRACE(home.name);
    console.Reset();
    flow::KeysAnswer(console, "Chan 5 Full Update 2 Thru 3 Enter Enter Enter", "CUE STORED(#3.0)");
    console.Keys(std::string(home.keys) + " Show 1");
    EXPECT_TRUE(flow::OnScreen(console, screen::kCue)) << console.Describe();
    EXPECT_TRUE(console.WaitForCommandLine("> Qlist 1 Cue 1.0")) << console.Describe();
    console.Keys("Ab Go");
    console.Reset();  // the programmer's channel 5 goes
    EXPECT_TRUE(console.WaitFor([&] { return console.Level(1) == 255 && console.Level(5) == 0; }))
        << console.Describe();
  }
  // What the update stored: cue 3 plays channel 5.
  console.Keys("Show 3 Ab Go");
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(5) == 255 && console.Level(1) == 0; })) << console.Describe();
}

// "Insert Step" makes the chase's next step store an insert until home: a
// step stored afterwards by its number replaces that step, asked first, and
// the chase keeps its three steps.
TEST(HomeLeavesNothing, AnInsertStepEndsAtHome) {
  Console console;
  flow::RigReady(console);
  flow::StoreChannelChase(console, 1, {1, 2, 3});
  if (HasFatalFailure()) return;
  for (const Home& home : kHomes) {
    SCOPED_TRACE(home.name);
    console.Reset();
    flow::EditChase(console, 1);
    ASSERT_TRUE(console.SoftKey("Insert Step")) << console.Describe();
    ASSERT_TRUE(console.WaitForCommandLine("Chase 1 Insert Step")) << console.Describe();
    console.Keys(home.keys);
    flow::KeysAnswer(console, "Chan 5 Full Store Chase 1 Shift Chase 2 Enter", "ARE YOU SURE?(#2)");
    console.Keys("Enter");
    EXPECT_TRUE(console.WaitForText("STEP STORED(#2)")) << console.Describe();
    console.Reset();
    console.Keys("Chase 1 Shift Chase");
    EXPECT_TRUE(console.WaitFor([&] { return console.MainArea().rfind("1.Step    2.Step    3.Step    4.\n", 0) == 0; }))
        << console.Describe();
  }
}

// The view screen (Exam) sets the programmer aside and shows the object; home
// from it, by its RESET or by SHIFT + CE (the screen takes EDIT for itself),
// ends the view: the command line reads EXAM no more, and the programmer
// holds what it held before.
TEST(HomeLeavesNothing, HomeFromTheViewScreenEndsTheView) {
  Console console;
  flow::RigReady(console);
  flow::StoreChannelScene(console, 1, 2);
  if (HasFatalFailure()) return;
  for (const Home& home : {kHomes[0], kHomes[1]}) {
    SCOPED_TRACE(home.name);
    console.Reset();
    console.Keys("Chan 1 Full Scene 1");
    ASSERT_TRUE(console.SoftKey("Exam")) << console.Describe();
    ASSERT_TRUE(console.WaitForCommandLine("EXAM: Scene 1")) << console.Describe();
    console.Keys(home.keys);
    EXPECT_TRUE(flow::ShowsHome(console) && console.WaitFor([&] { return console.CommandLine() == ">"; }))
        << console.Describe();
    console.Keys("Chan 3 Full");
    EXPECT_TRUE(console.WaitForCommandLine("> Chn 3")) << console.Describe();
    EXPECT_TRUE(console.WaitFor([&] {
      return console.Level(1) == 255 && console.Level(2) == 0 && console.Level(3) == 255;
    })) << console.Describe();
  }
}

}  // namespace
