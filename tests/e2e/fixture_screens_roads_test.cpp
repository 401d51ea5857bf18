// Fixture screens: the live display and the channel editor, read on the LCD
// as the user sees them while the levels go out on Art-Net.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SwitchArtNetOn;

// The main area holds `text` (its cells read row by row, lines joined by '\n').
bool Shows(const FlowConsole& console, const std::string& text) {
  return console.MainArea().find(text) != std::string::npos;
}

// The first cell of the main area is numbered `number` (the numbers of the
// top row are the ones the LCD reader sees clear of the frame lines).
bool FirstCellIs(const FlowConsole& console, int number) {
  return console.MainArea().rfind(std::to_string(number) + ".", 0) == 0;
}

// Scene 1 holds channel 2 at full and plays on playback 1 at full.
void PlayChannelTwoOnPlaybackOne(FlowConsole& console) {
  SwitchArtNetOn(console);
  console.Keys("Chan 2 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1 PB1 Reset");
  console.Fader(20, 255);
  console.Fader(0, 255);
  ASSERT_TRUE(console.WaitForLevel(2, 255)) << console.Describe();
}

// Scene 1 holds channel 2 at full and plays on playback 1; the live display
// of the default rig (channels only) then shows the channels with the levels
// the faders give them, not the programmer's.
TEST(FixtureScreens, LiveDisplayShowsTheChannelsAtTheLevelsOnStage) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(PlayChannelTwoOnPlaybackOne(console));
  console.Shift();
  ASSERT_TRUE(console.SoftKey("Live Display")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Live: Chn")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return Shows(console, "2.FL"); })) << console.Describe();
  console.Fader(0, 128);
  ASSERT_TRUE(console.WaitForLevel(2, 128)) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return Shows(console, "2.50"); })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The default show's 24 channels in the editor's 12 cells: SHIFT + PAGE UP
// shows the second block, PAGE UP wraps to the first page (no page past the
// channels), and RESET leaves no blank page for the next CHAN.
TEST(FixtureScreens, ChannelEditorPagesThroughEveryChannel) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1");
  ASSERT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 1); })) << console.Describe();
  console.Keys("Shift PageUp");
  console.Settle();
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 13); }))
      << "SHIFT + PAGE UP shows channels 13 to 24\n" << console.Describe();
  console.Keys("Shift PageDown");
  console.Settle();
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 1); }))
      << console.Describe();
  console.Keys("PageUp");
  console.Settle();
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 1); }))
      << "one page holds all 24 channels: PAGE UP stays on it\n" << console.Describe();
  console.Keys("PageDown Reset Chan 1");
  console.Settle();
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 1); }))
      << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The patch screen opens on the spots; CHAN brings the channels, and the
// first PAGE UP pages them (the page of the set shown, not of the spots).
TEST(FixtureScreens, PatchScreenPagesTheSetChosenOnIt) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Patch By Fixt")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Select: Spot")) << console.Describe();
  console.Keys("Chan");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Chn")) << console.Describe();
  console.Keys("PageUp");
  console.Settle();
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 25); })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A channel typed in the editor comes into view: channel 14 brings the
// second block of twelve, channel 3 the first again.
TEST(FixtureScreens, EditorShowsTheBlockOfTheChannelTyped) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 4 Full");
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 13) && Shows(console, "14.FL"); }))
      << console.Describe();
  console.Keys("Chan 3 Full");
  EXPECT_TRUE(console.WaitFor([&] { return FirstCellIs(console, 1) && Shows(console, "3.FL"); }))
      << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A fade time given in the editor shows under the level of its channel; after
// TIME TIME (the delay) the cells show the delays.
TEST(FixtureScreens, EditorCellsShowTheKindOfTimeLastGiven) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Time 3 Enter");
  EXPECT_TRUE(console.WaitFor([&] { return Shows(console, "0:03.0"); }))
      << "the fade time of channel 1\n" << console.Describe();
  console.Keys("Chan 2 Full Time Time 2 Enter");
  EXPECT_TRUE(console.WaitFor([&] { return Shows(console, "0:02.0"); }))
      << "the delay of channel 2\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// PLUS adds the next channels to the selection and shows "+" behind it until
// RESET: a selection made after RESET has no "+".
TEST(FixtureScreens, ResetEndsThePlusOfTheSelection) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Plus 3 Full");
  ASSERT_TRUE(console.WaitForCommandLine("Chn 1, 3 +")) << console.Describe();
  console.Keys("Reset Chan 5 Full");
  ASSERT_TRUE(console.WaitForCommandLine("Chn 5")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine().find('+'), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A level key in the editor works on the dimmer, and the command line names
// the parameter the level went to.
TEST(FixtureScreens, CommandLineNamesTheParameterWorkedOn) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full");
  EXPECT_TRUE(console.WaitForCommandLine("Chn 1 Dimmer")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// "Exam" on the scene screen shows the scene beside the programmer: the
// command line says so until BACK leaves the view.
TEST(FixtureScreens, ExamOfASceneReadsOnTheCommandLineUntilBack) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 2 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1");
  ASSERT_TRUE(console.SoftKey("Exam")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("EXAM:")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Back <<")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.CommandLine().find("EXAM:") == std::string::npos; }))
      << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// "Active Call" on the home screen calls what is on stage into the editor:
// the lit channel is selected, the editor opens on it, and it stays lit from
// the editor when its playback goes down.
TEST(FixtureScreens, ActiveCallTakesWhatIsOnStageIntoTheEditor) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(PlayChannelTwoOnPlaybackOne(console));
  console.Shift();
  ASSERT_TRUE(console.SoftKey("Active Call")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Chn 2")) << console.Describe();
  console.Fader(0, 0);
  console.Settle();
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << "the editor holds the called channel\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
