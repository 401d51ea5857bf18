// The live, editor and selection screens walked from the panel: what the
// LCD shows after each key, not what a handler answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// A number typed on Display select takes its layout and the console is back
// on the main screen at once, ready for the next key.
TEST(ScreenRoads, ALayoutTypedOnDisplaySelectReturnsToTheMainScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Display")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("Display Select:")) << console.Describe();
  console.Keys("3");
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Display"; })) << console.Describe();
  EXPECT_EQ(console.MainArea().find("Display Select:"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// SHIFT and a touch at once: the touch takes the SHIFT layer's key although
// the LCD has not been painted with it yet.
TEST(ScreenRoads, ASoftKeyTouchedRightAfterShiftActsAsItsShiftedKey) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Settle();
  ASSERT_EQ(console.Screen().Zone(10), "Display") << console.Describe();
  console.Shift();
  const flow::LcdRect key = flow::ZoneRect(10);
  console.Touch(key.CentreX(), key.CentreY());
  console.Settle();
  EXPECT_EQ(console.MainArea().find("Display Select:"), std::string::npos) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Live:")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Every soft key of the option screens reads whole on the LCD, however many
// lines its label has and however long its words are.
TEST(ScreenRoads, OptionScreenSoftKeysReadWhole) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  struct Screen {
    const char* key;
    std::vector<std::string> zones;  // zones 0..11 as read
  };
  const Screen screens[] = {
      {"Defaults",
       {"System Time", "Object Time", "Spot Home Values", "Dimmer Curve", "Chase Pattern", "Set Clock",
        "Store Options", "", "", "", "Back <<", ""}},
      {"Behavior",
       {"PB Jump Off Zero", "Maintn Last Level", "Play back Stomp", "Object Info", "Paging On Faders",
        "Faders As Editor", "Snap: Merge Wait", "Flash On PB's", "Clear Editor", "Cross fader As LTP",
        "Back <<", "No Tips At Start"}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.key);
    console.Keys("Setup");
    ASSERT_TRUE(console.SoftKey("System Options")) << console.Describe();
    ASSERT_TRUE(console.SoftKey(screen.key)) << console.Describe();
    ASSERT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Back <<"; })) << console.Describe();
    console.Settle();
    for (int k = 0; k < 12; ++k) EXPECT_EQ(console.Screen().Zone(k), screen.zones[k]) << "zone " << k;
    console.Keys("Setup");
    ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// SCENE 1, PB, 3: the assign prompt shows the playback typed once.
TEST(ScreenRoads, TheAssignPromptShowsThePlaybackTypedOnce) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1 Pb");
  ASSERT_TRUE(console.WaitForCommandLine("Assign/enter")) << console.Describe();
  console.Keys("3");
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Scene 1 Assign/enter 3") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// On the selection patterns, "2 / 3" shows as it is typed, and the number
// that picked the pattern is not taken as a fixture by the key after it.
TEST(ScreenRoads, ASelectionPatternShowsItsSlashAndLeavesNoFixtureNumberBehind) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Thru 6");
  ASSERT_TRUE(console.SoftKey("Every")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Every:")) << console.Describe();
  console.Keys("2");
  ASSERT_TRUE(console.SoftKey("/")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Every: 2/0")) << console.Describe();
  console.Keys("3");
  ASSERT_TRUE(console.WaitForCommandLine("Chn 2, 5 Every:")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Back <<")) << console.Describe();
  ASSERT_TRUE(console.WaitFor([&] { return console.Screen().Zone(3) == "Every"; })) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Chn 2, 5") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// MINUS on the park screen with a fixture set: the line shows the remove
// mode once.
TEST(ScreenRoads, TheParkScreenShowsItsRemoveModeOnce) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Park");
  ASSERT_TRUE(console.WaitForCommandLine("> Dimmer")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Park Dimmer")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("> Chn")) << console.Describe();
  console.Keys("Minus");
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Chn -") << console.Describe();
  ASSERT_TRUE(console.SoftKey("Test")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Chn Test -") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// COPY SCENE 1 AT 2: the line names the target after AT.
TEST(ScreenRoads, ACopyShowsItsTargetOnceAtIsPressed) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Copy Scene 1 At");
  EXPECT_TRUE(console.WaitForCommandLine("Copy Scene 1 To Scene")) << console.Describe();
  console.Keys("2");
  EXPECT_TRUE(console.WaitForCommandLine("Copy Scene 1 To Scene 2")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// GROUP from the editor: the line names the group screen once, and 61
// ENTER selects the automatic group "All".
TEST(ScreenRoads, TheEditorsGroupScreenNamesItselfOnceAndTakesAnAutomaticGroup) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Group");
  ASSERT_TRUE(console.WaitForText("61.All")) << console.Describe();
  EXPECT_EQ(console.CommandLine(), "> Group") << console.Describe();
  console.Keys("6 1 Enter");
  console.Settle();
  EXPECT_FALSE(console.Shows("CAN'T EDIT AUTO GROUP")) << console.Describe();
  // The keys are taken in order: BACK shows what ENTER selected.
  ASSERT_TRUE(console.SoftKey("Back <<")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("> Chn 1 24")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// PB n THRU m ENTER frees that range of playbacks on the HOLD and the
// direction screens as it does on the FREE screen, and returns home.
TEST(ScreenRoads, APlaybackRangeIsFreedFromEveryPlaybackControlScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  console.Fader(20, 255);
  console.Keys("Chan 3 Full Store 3 PB3");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#3)")) << console.Describe();
  console.Keys("Reset Chan 4 Full Store 4 PB4");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#4)")) << console.Describe();
  console.Keys("Reset");
  // RESET frees the faders to catch again: the faders move once it has acted.
  ASSERT_TRUE(console.Settle());
  console.Fader(2, 255);
  console.Fader(3, 255);
  ASSERT_TRUE(console.WaitForLevel(3, 255) && console.WaitForLevel(4, 255)) << console.Describe();
  const struct {
    const char* key;
    int address;
  } screens[] = {{"Pause", 3}, {"Arrow", 4}};
  for (const auto& s : screens) {
    const std::string pb = std::to_string(s.address);
    console.Keys(std::string(s.key) + " Pb " + pb + " Thru " + pb + " Enter");
    EXPECT_TRUE(console.WaitForLevel(s.address, 0)) << s.key << "\n" << console.Describe();
    EXPECT_TRUE(console.WaitFor([&] { return console.CommandLine() == ">"; })) << s.key << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// Tips at start switched on from Behavior, and the console started again: it
// opens on a tip. Fails the calling test when a step does not show.
void StartAgainOnATip(FlowConsole& console) {
  console.Keys("Setup");
  for (const char* key : {"System Options", "Behavior", "No Tips At Start"})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  ASSERT_TRUE(console.Restart()) << console.Describe();
  ASSERT_TRUE(console.WaitForText("DID YOU KNOW?")) << console.Describe();
}

// The tip after start-up is switched on from Behavior and shows on the next
// start; on it "Next" turns the page, "No Tips At Start" switches it off for
// the start after, and "O.K." leaves for the main screen.
TEST(ScreenRoads, TheTipAtStartIsSwitchedOnFromBehaviorAndWalkedOnTheNextStart) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StartAgainOnATip(console);
  EXPECT_TRUE(console.WaitForCommandLine("Questions?")) << console.Describe();
  const std::string first = console.MainArea();
  ASSERT_TRUE(console.SoftKey("Next")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] {
    const std::string shown = console.MainArea();
    return shown != first && shown.find("DID YOU KNOW?") != std::string::npos;
  })) << console.Describe();
  ASSERT_TRUE(console.SoftKey("No Tips At Start")) << console.Describe();
  console.Settle();
  EXPECT_NE(console.MainArea().find("DID YOU KNOW?"), std::string::npos) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Display"; })) << console.Describe();

  ASSERT_TRUE(console.Restart()) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.MainArea().find("DID YOU KNOW?"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A tip longer than the main area scrolls with the "Scroll" wheel and back.
TEST(ScreenRoads, ALongTipScrollsWithTheScrollWheel) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StartAgainOnATip(console);
  for (int i = 0; i < 16 && console.MainArea().find("RATE ON GRAND MASTER") == std::string::npos; ++i) {
    ASSERT_TRUE(console.SoftKey("Next")) << console.Describe();
    console.Settle();
  }
  ASSERT_NE(console.MainArea().find("RATE ON GRAND MASTER"), std::string::npos) << console.Describe();
  // The first detent of a wheel only takes it up; the second scrolls.
  console.Wheel(2, -2);
  EXPECT_TRUE(console.WaitFor([&] {
    const std::string shown = console.MainArea();
    return shown.find("DID YOU KNOW?") == std::string::npos && shown.find("RATE ON GRAND MASTER") != std::string::npos;
  })) << console.Describe();
  console.Wheel(2, 1);
  EXPECT_TRUE(console.WaitForText("DID YOU KNOW?")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Entering the load screen again forgets the wheel turned before: its first
// detent on the Page wheel pages nothing, the next one does.
TEST(ScreenRoads, ThePageWheelOfLoadShowIgnoresItsFirstDetentAfterTheScreenIsEnteredAgain) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  console.Settle();
  const std::string first = console.MainArea();
  console.Wheel(2, 1);
  console.Wheel(2, 1);
  ASSERT_TRUE(console.WaitFor([&] { return console.MainArea() != first; })) << console.Describe();
  console.Settle();
  const std::string paged = console.MainArea();

  console.Keys("Setup Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  ASSERT_TRUE(console.WaitFor([&] { return console.MainArea() == paged; })) << console.Describe();
  console.Wheel(2, 1);
  console.Settle();
  EXPECT_EQ(console.MainArea(), paged) << "the first detent paged\n" << console.Describe();
  console.Wheel(2, 1);
  EXPECT_TRUE(console.WaitFor([&] { return console.MainArea() != paged; })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
