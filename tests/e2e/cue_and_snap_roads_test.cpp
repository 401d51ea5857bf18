// Snap, Qlist and cue roads: recalling snaps, the Qlist and cue screens'
// messages and command line, walked from the panel's keys to the Art-Net
// levels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::OpenQlistLinkBesideASecondQlist;
using flow::StoreThreeCues;
using flow::SwitchArtNetOn;

// Scenes 1, 2 and 3 hold channels 1, 2 and 3 at full.
void StoreThreeScenes(FlowConsole& console) {
  for (const char* n : {"1", "2", "3"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("SCENE STORED(#") + n + ")")) << console.Describe();
  }
  console.Keys("Reset");
}

// Snap 2 holds scene 1 on playback 1 and scene 2 on playback 2, their faders
// up; then playback 1 is given scene 2 instead.
void StoreSnapTwoThenChangePlaybackOne(FlowConsole& console) {
  StoreThreeScenes(console);
  console.Keys("Scene 1 PB1 Scene 2 PB2 Reset");
  console.Fader(20, 255);
  for (int fader : {0, 1, 2}) console.Fader(fader, 255);
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Store Snap 2 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#2)")) << console.Describe();
  console.Keys("Reset Scene 2 PB1 Reset");
  ASSERT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
}

// SNAP 2 ENTER puts scene 1 back on playback 1 and, the snap's playback 3
// being empty, clears playback 3.
TEST(CueAndSnapRoads, SnapEnterRecallsTheSnapOnThePlaybacks) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  StoreSnapTwoThenChangePlaybackOne(console);
  console.Keys("Scene 3 PB3 Reset");
  ASSERT_TRUE(console.WaitForLevel(3, 255)) << console.Describe();

  console.Keys("Snap 2 Enter");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "playback 1 took scene 1 back\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(3, 0)) << "the snap's empty playback 3 was cleared\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// SNAP pressed again on the snap screen makes recalls wait: playback 1 keeps
// scene 2 until its own key gives it the snap's scene 1.
TEST(CueAndSnapRoads, SnapAgainMakesTheRecallWaitForThePlaybacksGo) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  StoreSnapTwoThenChangePlaybackOne(console);
  console.Keys("Snap Snap 2 Enter");
  ASSERT_TRUE(console.Settle());
  EXPECT_NE(console.MainArea().find("1. S2"), std::string::npos) << console.Describe();
  EXPECT_EQ(console.Level(1), 0);
  console.Keys("PB1");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A recall that waits for GO, of a snap with nothing for the crossfader,
// leaves the crossfader's cue list as it was: on the last cue GO goes round
// to cue 1 and on, and never answers END OF QLIST.
TEST(CueAndSnapRoads, AWaitingSnapWithNothingForTheCrossfaderLeavesItsGoToTheQlist) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  StoreThreeCues(console);
  console.Keys("Reset");
  console.Fader(20, 255);
  for (int cue = 1; cue <= 3; ++cue) {
    console.Keys("Go");
    ASSERT_TRUE(console.WaitForLevel(cue, 255)) << "cue " << cue << "\n" << console.Describe();
  }
  // Snap 4 is new, so empty; the crossfader keeps cue 3 until its GO.
  console.Keys("Snap Snap 4 Enter");
  ASSERT_TRUE(console.Settle());
  console.Reset();
  EXPECT_EQ(console.Level(3), 255) << console.Describe();

  for (int cue : {1, 2}) {
    console.Keys("Go");
    EXPECT_TRUE(console.WaitForLevel(cue, 255)) << "cue " << cue << " again\n" << console.Describe();
    EXPECT_FALSE(console.Shows("END OF QLIST")) << console.Describe();
  }
  EXPECT_TRUE(console.WaitForLevel(3, 0)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// UPDATE with a chase on the command line and no playback typed stores the
// chase's step and loads the chase on the crossfader, which then plays the
// chase and no longer its Qlist: GO goes on in no Qlist (neither to cue 2
// nor to END OF QLIST), and the cue screen opens on no Qlist.
TEST(CueAndSnapRoads, AChaseUpdatedOntoTheCrossfaderTakesItOffItsQlist) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  StoreThreeCues(console);
  console.Keys("Reset Chan 5 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << console.Describe();
  console.Keys("Reset");
  console.Fader(20, 255);
  console.Keys("Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  // Chase 1 comes onto the command line from its delete question, which
  // a playback key cancels; a patch leaves it there.
  console.Keys("Chase 1 PB1 Reset Chase 1 Delete");
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  console.Keys("PB17 Chan 1 5 Extra 2 6 Enter");
  ASSERT_TRUE(console.WaitForText("PATCH SUCCESSFUL")) << console.Describe();
  console.Keys("Chan 6 Full Update Enter Enter");
  ASSERT_TRUE(console.Settle());
  console.Keys("Reset Show");
  ASSERT_TRUE(console.Settle());
  EXPECT_EQ(console.CommandLine(), "> Cue") << console.Describe();
  console.Keys("Reset Go");
  EXPECT_FALSE(console.WaitForLevel(2, 255, std::chrono::milliseconds(4000))) << "GO played cue 2\n" << console.Describe();
  EXPECT_FALSE(console.Shows("END OF QLIST")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Storing onto a cue that exists asks first, and so does renumbering cues;
// the questions and their cancellations name cue 1.0 as it was typed, not
// its number inside the show.
TEST(CueAndSnapRoads, TheStoreQuestionOnACueNamesTheCueAsTyped) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store 1");
  ASSERT_TRUE(console.WaitForCommandLine("Store: Qlist 1 Cue 1.0")) << console.Describe();
  console.Keys("Enter");
  EXPECT_TRUE(console.WaitForText("ARE YOU SURE?(#1.0)")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("OPERATION CANCELLED(#1.0)")) << console.Describe();

  console.Keys("Reset Show 1 Shift");
  ASSERT_TRUE(console.SoftKey("Renumber")) << console.Describe();
  console.Keys("5 Enter");
  EXPECT_TRUE(console.WaitForText("RENUMBER?(#1.0)")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("OPERATION CANCELLED(#1.0)")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A link target that is refused (a cue that is not there, or one before the
// cue linked) leaves the link screen's line as it was; a good one is stored,
// and the link screen shows it when opened again.
TEST(CueAndSnapRoads, ARefusedLinkTargetLeavesTheLinkLineAsItWas) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  for (const char* refused : {"9", "1"}) {
    console.Keys("Reset Show 2");
    ASSERT_TRUE(console.SoftKey("Link")) << console.Describe();
    ASSERT_TRUE(console.WaitForCommandLine("Link to: Cue")) << console.Describe();
    console.Keys(std::string(refused) + " Enter");
    ASSERT_TRUE(console.WaitForText("ILLEGAL NUMBER")) << refused << "\n" << console.Describe();
    ASSERT_TRUE(console.Settle());
    EXPECT_TRUE(EndsWith(console.CommandLine(), "Link to: Cue")) << refused << "\n" << console.Describe();
  }
  console.Keys("3 Enter");
  EXPECT_TRUE(console.WaitForText("LINK STORED")) << console.Describe();
  console.Keys("Reset Show 2");
  ASSERT_TRUE(console.SoftKey("Link")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Link to: Cue 3.0")) << "the line shows the link stored\n"
                                                             << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The loop screen's "X10" wheel counts the loops in tens, and the line shows
// the count as it turns.
TEST(CueAndSnapRoads, TheLoopWheelCountsInTensOnTheLine) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Show 2");
  ASSERT_TRUE(console.SoftKey("Loop")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Loop to Cue:")) << console.Describe();
  console.Wheel(1, 3);
  ASSERT_TRUE(console.WaitForCommandLine(" X ")) << console.Describe();
  const std::string line = console.CommandLine();
  const int count = std::atoi(line.c_str() + line.rfind(" X ") + 3);
  EXPECT_GT(count, 0) << line;
  EXPECT_EQ(count % 10, 0) << line;
  console.Keys("1 Enter");
  EXPECT_TRUE(console.WaitForText("LOOP STORED")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// QLIST 1 COPY @ 2 ENTER copies Qlist 1 with its cues to Qlist 2: GO on
// Qlist 2 plays its cue 1.
TEST(CueAndSnapRoads, CopyOnTheQlistScreenCopiesTheQlistChosen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  StoreThreeCues(console);
  console.Keys("Reset Shift Show 1 Copy At 2 Enter");
  ASSERT_TRUE(console.WaitForText("QLIST STORED(#2)")) << console.Describe();
  console.Keys("Reset Shift Show 2 Enter Reset");
  console.Fader(20, 255);
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// "Link" on the Qlist screen links the Qlist shown to the Qlist typed.
TEST(CueAndSnapRoads, LinkOnTheQlistScreenLinksTheQlistShown) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  OpenQlistLinkBesideASecondQlist(console);
  console.Keys("2 Enter");
  EXPECT_TRUE(console.WaitForText("LINK STORED")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// NEXT on the step screen moves on to step 2: the line names it, and the
// time set for it on the time screen is stored into step 2, not into step 1
// chosen before.
TEST(CueAndSnapRoads, TimeSetAfterNextOnTheStepScreenGoesToTheStepShown) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const char* channel : {"1", "2"}) {
    console.Keys(std::string("Reset Chan ") + channel + " Full Store Chase 1 Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED")) << channel << "\n" << console.Describe();
  }
  console.Keys("Reset Edit Chase 1 Enter 1 Enter Next");
  EXPECT_TRUE(console.WaitForCommandLine("Chase 1 Step 2")) << console.Describe();
  console.Keys("Time");
  ASSERT_TRUE(console.WaitForCommandLine("Step 2 Fade-In 0:02.0")) << console.Describe();
  console.Wheel(1, 3);
  ASSERT_TRUE(console.WaitFor([&] { return console.CommandLine().find("Fade-In 0:02.0") == std::string::npos; }))
      << console.Describe();
  console.Settle();
  const std::string timed = console.CommandLine();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("STEP STORED")) << console.Describe();
  console.Keys("Reset Edit Chase 1 Enter 2 Time");
  EXPECT_TRUE(console.WaitForCommandLine(timed)) << console.Describe();
  console.Keys("Reset Edit Chase 1 Enter 1 Time");
  EXPECT_TRUE(console.WaitForCommandLine("Step 1 Fade-In 0:02.0")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// On the cue page of Qlist 1, cue 1 touched, 14 and the point make the cells
// offer the tenths of cue 14, where 14.5 is stored, not those of cue 1.
TEST(CueAndSnapRoads, TheCuePageOffersTheTenthsOfTheCueTyped) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const char* cue : {"1", "1 Dot 5", "1 4", "1 4 Dot 5"}) {
    console.Keys(std::string("Reset Chan 1 Full Store Show ") + cue + " Enter");
    ASSERT_TRUE(console.WaitForText("CUE STORED")) << cue << "\n" << console.Describe();
  }
  console.Keys("Reset Show 1");
  ASSERT_TRUE(console.TouchCell("1.Cue")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Qlist 1 Cue 1.0")) << console.Describe();
  console.Keys("1 4 Dot");
  auto offered = [&] {
    std::vector<std::string> texts;
    for (const flow::LcdCell& cell : console.Screen().Cells()) texts.push_back(cell.text);
    return texts;
  };
  EXPECT_TRUE(console.WaitFor([&] {
    const std::vector<std::string> texts = offered();
    return texts.size() >= 10 && texts[0] == "14.0 Cue" && texts[5] == "14.5 Cue" && texts[9] == "14.9";
  })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
