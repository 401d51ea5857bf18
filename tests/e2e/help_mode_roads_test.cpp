// HELP, then a key that does its work on its screen: the key's help text
// shows and the work waits, walked from the panel's keys to the LCD and the
// Art-Net levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SwitchArtNetOn;

// RESET on the park screen while a test runs: RESET's help shows, the test
// goes on lighting its address and the screen stays.
TEST(HelpModeRoads, ResetOnTheParkScreenShowsItsHelpAndTheTestGoesOn) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Park 5");
  ASSERT_TRUE(console.WaitForCommandLine("Dimmer 5")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Test")) << console.Describe();
  ASSERT_TRUE(console.WaitForLevel(5, 204)) << "the test level, 80 %\n" << console.Describe();

  console.Keys("Help Reset");
  EXPECT_TRUE(console.WaitForText("Cancels the command and returns to")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(5), 204) << "the test goes on\n" << console.Describe();
  console.Keys("Reset");
  console.Keys("Park 5");
  EXPECT_TRUE(console.WaitForCommandLine("Dimmer 5")) << "still on the park screen\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// ENTER on a chase's loop count screen with a count typed: the store's help
// shows and the screen stays, where it stored the count and went home.
TEST(HelpModeRoads, EnterOnTheLoopCountShowsItsHelpAndStoresNothing) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Shift Chase Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << console.Describe();
  console.Keys("Reset Edit Chase 1");
  ASSERT_TRUE(console.SoftKey("# of Loops")) << console.Describe();
  console.Settle();
  const std::string loops_line = console.CommandLine();
  console.Keys("1 2 Help Enter");
  EXPECT_TRUE(console.WaitForText("Store Chase number of loops")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine().substr(0, loops_line.size()), loops_line)
      << "the loop count screen stays\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// On the patch screen CHAN chooses the channels of the working copy: help
// shows the patch screen's text, not "not valid", and CHAN then acts. On
// the device choice with the spot's type chosen, DELETE would delete the
// type at once: help names that, and nothing is deleted.
TEST(HelpModeRoads, PatchSetKeysAndTheDeviceDeleteShowTheirHelpWhereTheyAct) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::CopyRigDeviceIntoLibrary(console.Folders());
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Create And Patch")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("NO")) << console.Describe();
  console.Keys("Help Chan");
  EXPECT_TRUE(console.WaitForText("Tap to display the patched DMX addresses")) << console.Describe();
  EXPECT_FALSE(console.Shows("Key is not valid")) << console.Describe();
  console.Keys("Chan");
  ASSERT_TRUE(console.WaitForCommandLine("Patch Select: Chn")) << console.Describe();

  console.Keys("ML 1");
  for (const char* key : {"Device", "From Disk"}) ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  ASSERT_TRUE(console.TouchCell("1.FlowSpot")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Set")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Patch Select: Spot")) << console.Describe();
  console.Keys("ML 1");
  ASSERT_TRUE(console.SoftKey("Device")) << console.Describe();
  ASSERT_TRUE(console.TouchCell("2.FlowSpot")) << console.Describe();
  console.Keys("Help Delete");
  EXPECT_TRUE(console.WaitForText("Delete the selected device type")) << console.Describe();
  console.Keys("Help Help");
  ASSERT_TRUE(console.Settle());
  EXPECT_TRUE(console.Shows("2.FlowSpot")) << "the type is still there\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Playback 1's select key on a chase's loop count screen is the chase
// screen's key there: it assigns the chase to the playback. Help shows what
// it shows on the chase screen, not the main screen's "Edit playback's
// assignment".
TEST(HelpModeRoads, ASelectKeyOnTheLoopCountShowsTheChaseScreensHelpAndAssigns) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 3 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << console.Describe();
  console.Keys("Reset Edit Chase 1");
  ASSERT_TRUE(console.Settle());
  // The text, whatever lines the screen breaks it into.
  const auto help_text = [&] {
    std::string text = console.MainArea();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  console.Keys("Help PB1");
  ASSERT_TRUE(console.Settle());
  const std::string on_chase = help_text();
  console.Keys("Help Help");  // the text closes, help re-arms and leaves
  ASSERT_TRUE(console.SoftKey("# of Loops")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Chase 1 Loops")) << console.Describe();

  console.Keys("Help PB1");
  ASSERT_TRUE(console.Settle());
  EXPECT_FALSE(console.Shows("Edit playback's assignment")) << console.Describe();
  EXPECT_EQ(help_text(), on_chase) << console.Describe();
  console.Keys("Help Help");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Chase 1 Loops")) << "help did not act\n" << console.Describe();

  console.Keys("PB1");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << "home\n" << console.Describe();
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(3, 255)) << "the chase on playback 1\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Presses the keys of a road: names of panel keys, and soft keys by their
// label between brackets ("Show 2 [Link] 4").
void Walk(FlowConsole& console, const std::string& road) {
  std::string keys;
  for (std::size_t at = 0; at < road.size();) {
    const std::size_t open = road.find('[', at);
    if (open == std::string::npos) {
      keys += road.substr(at);
      break;
    }
    keys += road.substr(at, open - at);
    const std::size_t close = road.find(']', open);
    console.Keys(keys);
    keys.clear();
    ASSERT_TRUE(console.SoftKey(road.substr(open + 1, close - open - 1))) << road << "\n" << console.Describe();
    at = close + 1;
  }
  console.Keys(keys);
}

// The digit's text on the home screen, and no channel selected by it.
void DigitShowsItsHelp(FlowConsole& console) {
  console.Keys("Reset Help 5");
  EXPECT_TRUE(console.WaitForText("types the digit 5")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), ">") << "no channel is selected\n" << console.Describe();
  console.Keys("Reset");
}

// A key pressed after HELP on a screen where it stores, names, links, opens,
// leaves or types: its help shows, the command line and the soft keys stay as they
// were, and nothing is stored.
TEST(HelpModeRoads, KeysThatStoreOrLeaveOnlyShowTheirHelp) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  DigitShowsItsHelp(console);  // the first help of a fresh console
  console.Keys("Chan 1 Full Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  for (const char* n : {"1", "2", "3", "4"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store Show " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("CUE STORED(#") + n + ".0)")) << console.Describe();
  }
  const struct {
    const char* before;
    const char* key;    // after HELP
    const char* help;   // a line of the help text
    const char* again;  // keys after RESET that show the time the key would have stored
    const char* time;
  } roads[] = {
      {"Show 3 Time 7", "Store", "Store timing parameters", "Show 3 Time", "0:07.0"},
      {"Show 3 Time 7", "[O.K.]", "Store timing parameters", "Show 3 Time", "0:07.0"},
      {"Scene 1 Time 9", "Store", "Store timing parameters", "Scene 1 Time", "0:09.0"},
      {"Scene 1 Text [abc1]", "Store", "Store changes", "", ""},
      {"Show 2 [Link] 4", "Store", "Store changes", "", ""},
      {"Show 4 [Loop] 2", "Enter", "Store changes", "", ""},
      {"Rate", "Store", "Store the Editor into an object.", "", ""},
      {"Group", "Delete", "DELETE, GROUP #,  ENTER or OK ;", "", ""},
      {"Setup [System Options]", "Store", "Confirm.", "", ""},
      {"Setup [System Options] [Behavior]", "Store", "Confirm.", "", ""},
      {"Setup [System Options] [Defaults]", "Store", "Confirm.", "", ""},
      {"Setup [System Options] [Tools]", "Store", "Confirm.", "", ""},
      {"Setup [System Options] [I/O]", "Store", "Confirm.", "", ""},
      {"Setup [System Options] [Tools] [Config Users]", "Store", "Confirm.", "", ""},
      // SHIFT with a digit picks a display layout before any screen's keypad
      // row would type the digit.
      {"Park 5", "Shift 5", "No help exists for this key", "", ""},
      {"Setup [System Options] [I/O] [Ethernet]", "Shift 5", "No help exists for this key", "", ""},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(std::string(r.before) + " Help " + r.key);
    console.Keys("Reset");
    Walk(console, r.before);
    ASSERT_TRUE(console.Settle());
    const std::string line = console.CommandLine();
    const std::vector<std::string> soft_keys = console.SoftKeys();
    console.Keys("Help");
    Walk(console, r.key);
    EXPECT_TRUE(console.WaitForText(r.help)) << console.Describe();
    console.Settle();
    EXPECT_EQ(console.CommandLine(), line) << console.Describe();
    EXPECT_EQ(console.SoftKeys(), soft_keys) << console.Describe();
    EXPECT_FALSE(console.Shows("STORED")) << console.Describe();
    console.Keys("Reset");
    if (*r.again == 0) continue;
    Walk(console, r.again);
    console.Settle();
    EXPECT_EQ(console.CommandLine().find(r.time), std::string::npos) << "no time was stored\n" << console.Describe();
  }
  DigitShowsItsHelp(console);  // and after the help of other keys
  EXPECT_EQ(console.Quit(), 0);
}

// HELP and ENTER on the store screen while a cue plays: the help shows and
// the cue stays up; on the cue time screen the first two wheels, empty while
// help is on, change no time.
TEST(HelpModeRoads, TheStageAndTheTimesStayInHelpMode) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store Show 2 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#2.0)")) << console.Describe();
  console.Keys("Reset");
  console.Fader(20, 255);
  console.Keys("Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  console.Keys("Rate Help Store");
  EXPECT_TRUE(console.WaitForText("Store the Editor into an object.")) << console.Describe();
  console.Keys("Reset Store");
  ASSERT_TRUE(console.WaitForCommandLine("Store")) << console.Describe();
  console.Keys("Help Enter");
  EXPECT_TRUE(console.WaitForText("Store the Editor into an object.")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(1), 255) << "the cue on stage stays\n" << console.Describe();

  console.Keys("Reset Show 2 Time");
  ASSERT_TRUE(console.WaitForCommandLine("Fade-In")) << console.Describe();
  console.Settle();
  const std::string times = console.CommandLine();
  console.Keys("Help");
  console.Settle();
  for (const int wheel : {0, 1}) {
    console.Wheel(wheel, 6);
    console.Settle();
    EXPECT_EQ(console.CommandLine(), times) << "wheel " << wheel + 1 << "\n" << console.Describe();
  }
  console.Wheel(2, 2);  // scrolls the help text
  console.Settle();
  EXPECT_EQ(console.CommandLine(), times) << console.Describe();
  EXPECT_EQ(console.Level(1), 255) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
