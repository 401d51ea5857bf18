// The life of cues and Qlists walked from the panel's keys: stored, played
// with GO, deleted, and what the LCD and Art-Net show after, on the dimmers
// and on the moving-light rig.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::RigShows;
using flow::StoreThreeCues;

// DELETE on the cue screen deletes the cue chosen there, as the delete
// screen does, asking first because the Qlist plays on the crossfader.
TEST(RigCueLife, DeleteOnTheCueScreenDeletesTheCueChosen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Cue 2 Delete");
  flow::ConfirmCueTwoDeletedFromTheCrossfader(console);
  if (HasFatalFailure()) return;
  EXPECT_EQ(console.Quit(), 0);
}

// Art-Net on, the grand master up, cues 1 to 3 stored on channels 1 to 3
// and GO: cue 1 on stage.
void CueOneOnStage(FlowConsole& console) {
  flow::SwitchArtNetOn(console);
  console.Fader(20, 255);
  StoreThreeCues(console);
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("Reset Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
}

// The cue after the one on stage deleted: the next GO plays the cue that
// follows now, the first GO is not spent on the deleted one. DELETE with the
// crossfader's select key then offers that cue as the one on stage.
TEST(RigCueLife, GoAfterTheNextCueIsDeletedPlaysTheCueAfterIt) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  CueOneOnStage(console);
  if (HasFatalFailure()) return;
  console.Keys("Reset Cue 2 Delete");
  flow::ConfirmCueTwoDeletedFromTheCrossfader(console);
  if (HasFatalFailure()) return;
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(3, 255)) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  console.Keys("Reset Delete Select");
  EXPECT_TRUE(console.WaitForCommandLine("Qlist 1 Cue 3.0")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Cue 1 on stage and the cues after it deleted, so that it is the only cue
// of its Qlist.
void OnlyCueOnStage(FlowConsole& console) {
  CueOneOnStage(console);
  if (::testing::Test::HasFatalFailure()) return;
  for (const char* n : {"2", "3"}) {
    console.Keys(std::string("Reset Show ") + n + " Delete");
    ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
    console.Keys("Enter");
    ASSERT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
  }
}

// The only cue of its Qlist on stage: GO goes on to the Qlist's head, which
// lights nothing, as after a recall of the cue, and the GO after it plays
// the cue again.
TEST(RigCueLife, GoAfterTheLastOtherCueIsDeletedGoesToTheHead) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  OnlyCueOnStage(console);
  if (HasFatalFailure()) return;
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// There too, a cue not stored chosen on the cue screen and ENTER: the answer
// is RECORD NOT FOUND, cue 1 stays on stage, and GO still goes on to the
// head rather than playing cue 1 again.
TEST(RigCueLife, ACueNotStoredChosenLeavesGoGoingToTheHead) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  OnlyCueOnStage(console);
  if (HasFatalFailure()) return;
  console.Keys("Reset Show 2 Enter");
  ASSERT_TRUE(console.WaitForText("RECORD NOT FOUND")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << "GO goes on to the head\n" << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A colour library recalled on the spots leaves its list open; a cue or a
// scene stored from there (STORE, the kind, the number) is stored and
// answers so: no library of the stored number is loaded into the editor
// after it. GO then plays the cue on every spot.
TEST(RigCueLife, ACueOrSceneStoredAfterALibraryRecallIsStored) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (HasFatalFailure()) return;
  console.Fader(20, 255);
  struct Store {
    const char* keys;
    const char* answer;
  } stores[] = {{"Store Scene 5 Enter", "SCENE STORED(#5)"}, {"Store Show 1 Enter", "CUE STORED(#1.0)"}};
  for (const Store& s : stores) {
    console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter");
    ASSERT_TRUE(RigShows(console, flow::kColour, {55, 55, 55, 55})) << flow::RigLevels(console);
    console.Keys(s.keys);
    EXPECT_TRUE(console.WaitForText(s.answer)) << s.keys << "\n" << console.Describe();
    console.Keys("Reset");
  }
  ASSERT_TRUE(RigShows(console, flow::kDimmer, {0, 0, 0, 0})) << flow::RigLevels(console);
  console.Keys("Go");
  EXPECT_TRUE(RigShows(console, flow::kDimmer, {255, 255, 255, 255})) << flow::RigLevels(console);
  EXPECT_TRUE(RigShows(console, flow::kColour, {55, 55, 55, 55})) << flow::RigLevels(console);
  EXPECT_EQ(console.Quit(), 0);
}
// What the stage shows with a cue of the walk below on the crossfader:
// channels 1 and 2, each spot's dimmer and colour wheel.
struct Stage {
  int channel1, channel2;
  std::array<int, flow::kRigSpots> dimmer, colour;
};
constexpr Stage kCue1{255, 0, {255, 255, 255, 255}, {55, 55, 55, 55}};
constexpr Stage kCue2{0, 255, {0, 0, 255, 255}, {0, 0, 35, 35}};
constexpr Stage kCue1Again{255, 0, {255, 255, 255, 255}, {55, 35, 55, 55}};

bool StageShows(FlowConsole& console, const Stage& s) {
  return console.WaitForLevel(1, s.channel1) && console.WaitForLevel(2, s.channel2) &&
         RigShows(console, flow::kDimmer, s.dimmer) && RigShows(console, flow::kColour, s.colour);
}

// A Qlist of two cues on the spots and dimmers: GO and BACK play them in
// turn; cue 1 updated while on stage plays as updated; the show loaded
// back puts the cue that stood when it was saved on stage, and a restart
// keeps the cue on stage and the Qlist going on from it.
TEST(RigCueLife, AQlistOnTheSpotsPlaysIsStoredAgainAndComesBack) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (HasFatalFailure()) return;
  console.Fader(20, 255);
  console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  console.Keys("Reset ML 3 Thru 4 Full Color Lib 6 7 Enter Chan 2 Full Store Show 2 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#2.0)")) << console.Describe();
  console.Keys("Reset");
  struct Step {
    const char* keys;
    const Stage& stage;
  } steps[] = {{"Go", kCue1}, {"Go", kCue2}, {"Back", kCue1}};
  for (const Step& s : steps) {
    console.Keys(s.keys);
    EXPECT_TRUE(StageShows(console, s.stage)) << s.keys << "\n" << flow::RigLevels(console) << console.Describe();
  }

  console.Keys("ML 2 Color Lib 6 7 Enter Store Show 1 Update");
  ASSERT_TRUE(console.WaitForText("CUE UPDATED(#1.0)")) << console.Describe();
  console.Keys("Reset");
  EXPECT_TRUE(StageShows(console, kCue1Again)) << "cue 1 updated\n" << flow::RigLevels(console);

  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  if (HasFatalFailure()) return;
  console.Keys("Go");
  ASSERT_TRUE(StageShows(console, kCue2)) << flow::RigLevels(console);
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(StageShows(console, kCue1Again)) << "the show loaded back\n" << flow::RigLevels(console);

  console.Keys("Go");
  ASSERT_TRUE(StageShows(console, kCue2)) << flow::RigLevels(console);
  ASSERT_TRUE(console.Restart()) << console.Describe();
  console.Fader(20, 255);
  EXPECT_TRUE(StageShows(console, kCue2)) << "after the restart\n" << flow::RigLevels(console);
  console.Keys("Back");
  EXPECT_TRUE(StageShows(console, kCue1Again)) << "back after the restart\n" << flow::RigLevels(console);
  EXPECT_EQ(console.Quit(), 0);
}

// The cue DELETE offers with the crossfader's select key is the cue on
// stage, whichever road brought it there: a show loaded back, a snap
// recalled, a follow from cue 4 into cue 5.
TEST(RigCueLife, DeleteWithTheCrossfaderKeyOffersTheCueOnStage) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  console.Fader(20, 255);
  for (const char* n : {"1", "2", "3", "4", "5"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store Show " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("CUE STORED(#") + n + ".0)")) << console.Describe();
  }
  console.Keys("Reset Show 4 Time");
  ASSERT_TRUE(console.SoftKey("Follow")) << console.Describe();
  console.Keys("1 Store");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  // One GO at a time, each cue on stage before the next.
  console.Keys("Reset");
  for (int cue = 1; cue <= 3; ++cue) {
    console.Keys("Go");
    ASSERT_TRUE(console.WaitForLevel(cue, 255)) << cue << "\n" << console.Describe();
  }
  console.Keys("Store Snap 2 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#2)")) << console.Describe();
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  if (HasFatalFailure()) return;

  // Each road brings cue 3 back on stage its own way; GO then plays cue 4,
  // which follows into cue 5.
  enum Back { kStored, kSnapRecall, kShowLoad };
  for (const Back road : {kStored, kSnapRecall, kShowLoad}) {
    if (road == kSnapRecall) console.Keys("Reset Snap 2 Enter");
    if (road == kShowLoad) flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(console.WaitForLevel(3, 255)) << road << "\n" << console.Describe();
    console.Keys("Reset Go");
    ASSERT_TRUE(console.WaitForLevel(5, 255)) << road << "\n" << console.Describe();
    console.Keys("Reset Delete Select");
    EXPECT_TRUE(console.WaitForCommandLine("Qlist 1 Cue 5.0")) << road << "\n" << console.Describe();
    ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
