// The life of snaps walked from the panel's keys: stored from what the
// playbacks hold, recalled onto them with their faders where they stand,
// and deleted; the console in-process, as the key tables run it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"

namespace {

using flow::RigConsole;
using flow::StoreThreeCues;

// The grand master up: what the playbacks play reaches the levels.
void LightTheStage(RigConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Fader(20, 255);
}

// Scenes 1 and 2 hold channels 1 and 2 at full.
void StoreTwoScenes(RigConsole& console) {
  for (const char* n : {"1", "2"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("SCENE STORED(#") + n + ")")) << console.Describe();
  }
  console.Keys("Reset");
}

// A snap stored with the faders down puts scene 1 back on playback 1; the
// playback's fader, standing at full, then plays it at once: the recall
// needs no pick-up of the fader.
TEST(RigSnapLife, ARecalledPlaybackPlaysAtItsRaisedFader) {
  RigConsole console(RigConsole::Show::kNew);
  LightTheStage(console);
  StoreTwoScenes(console);
  console.Keys("Scene 1 PB1 Scene 2 PB2 Reset");
  console.Keys("Store Snap 2 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#2)")) << console.Describe();
  console.Keys("Reset Scene 2 PB1 Reset");
  ASSERT_TRUE(flow::GoHome(console)) << console.Describe();
  console.Fader(0, 255);
  ASSERT_TRUE(console.WaitForLevel(2, 255)) << console.Describe();

  console.Keys("Snap 2 Enter");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "playback 1 plays scene 1 at its fader\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(2, 0)) << "playback 2's fader is down\n" << console.Describe();
  console.Keys("Reset");
  EXPECT_TRUE(console.WaitForText("1. S1")) << console.Describe();
}

// Snap 1 is the show's current snap, which records what is loaded on the
// playbacks; deleting it releases them all, so the question says that the
// object is on a playback, and Cancel keeps the Qlist playing.
TEST(RigSnapLife, DeletingTheCurrentSnapWarnsOfThePlaybacks) {
  RigConsole console(RigConsole::Show::kNew);
  LightTheStage(console);
  StoreThreeCues(console);
  console.Keys("Reset Snap");
  ASSERT_TRUE(console.WaitForText("1.Snap")) << console.Describe();
  console.Keys("1 Delete");
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("OPERATION CANCELLED")) << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "the Qlist stayed on the crossfader\n" << console.Describe();
}

// Snap 2 is stored while the crossfader stands at the head of Qlist 1, and
// recalled with SNAP pressed again, to wait for the playbacks' GO: the
// crossfader keeps the head as what its GO plays. A stop of the crossfader
// (`stop`, keys as flow::Drive reads them) then ends on that head, which it
// waits on. GO on the crossfader plays cue 1, which DELETE with the
// crossfader's key offers as the cue on stage, and the next GO cue 2: no GO
// is spent on the head again.
void GoAfterAStopOnAWaitingSnap(const char* stop) {
  RigConsole console(RigConsole::Show::kNew);
  LightTheStage(console);
  StoreThreeCues(console);
  flow::KeysAnswer(console, "Reset Chan 9 Full Store Scene 9 Enter", "SCENE STORED(#9)");
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("Reset Store Snap 2 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#2)")) << console.Describe();
  console.Keys("Reset Snap Snap 2 Enter");
  flow::Drive(console, stop);
  console.Run(3000);  // the playbacks' fade out, in the system time (2 s)

  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "the first GO plays cue 1\n" << console.Describe();
  // Non-fatal from here on: the other stops of the table still run.
  console.Keys("Reset Delete Select");
  EXPECT_TRUE(console.WaitForCommandLine("Qlist 1 Cue 1.0")) << console.Describe();
  EXPECT_TRUE(console.SoftKey("Cancel") && console.WaitForText("OPERATION CANCELLED")) << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << "the next GO plays cue 2\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
}

// Whichever stop it is: CUT ALL OFF, the freeze of VIEW SOLO, PBs Off on the
// snap's screen, or another playback played in solo mode (solo left again
// after it, which gives the crossfader its GO back onto the head).
TEST(RigSnapLife, GoAfterAStopOnAWaitingSnapPlaysTheFirstCue) {
  const std::pair<const char*, const char*> stops[] = {
      {"CUT ALL OFF", "[Cut All Off]"},
      {"VIEW SOLO of a scene", "Reset Scene 9 [View Solo] Reset"},
      {"a scene played in solo mode", "Reset Solo Scene 9 PB2 Reset Solo"},
      {"PBs Off on snap 2's screen", "Reset Edit Snap 2 [PBs Off]"},
  };
  for (const auto& [name, keys] : stops) {
    SCOPED_TRACE(name);
    GoAfterAStopOnAWaitingSnap(keys);
  }
}

// The snap waits for GO while the crossfader plays Qlist 2: the stop ends on
// the snap's head of Qlist 1, and the crossfader's Qlist is Qlist 1 from
// then on, as the snap recalled at once makes it. The cue screen opens on
// Qlist 1's cues, and GO plays its cue 1.
TEST(RigSnapLife, AStopOnAWaitingSnapOfAnotherQlistBringsThatQlist) {
  RigConsole console(RigConsole::Show::kNew);
  LightTheStage(console);
  StoreThreeCues(console);
  if (HasFatalFailure()) return;
  flow::KeysAnswer(console, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  console.Keys("Reset Shift Show 2 Enter");
  flow::KeysAnswer(console, "Reset Chan 4 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  if (HasFatalFailure()) return;
  console.Keys("Reset Go");
  ASSERT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
  console.Keys("Reset Snap Snap 2 Enter");
  flow::Drive(console, "[Cut All Off]");
  console.Run(3000);  // the playbacks' fade out, in the system time (2 s)

  console.Keys("Reset Show");
  EXPECT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "GO plays Qlist 1's cue 1\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(4, 0)) << console.Describe();
}

// Snap 2 holds the crossfader on cue 1 and is recalled to wait for GO while
// cue 2 stands; VIEW SOLO's freeze fades the crossfader out onto cue 1. A
// cue stored while that fade runs works the next cue out again: after cue
// 1, where the fade ends, not after cue 2, which it leaves. GO plays cue 2.
TEST(RigSnapLife, ACueStoredWhileAStopEndsOnAWaitingSnapGoesOnAfterTheSnapsCue) {
  RigConsole console(RigConsole::Show::kNew);
  LightTheStage(console);
  StoreThreeCues(console);
  console.Keys("Reset Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Reset Store Snap 2 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#2)")) << console.Describe();
  console.Keys("Reset Go");
  ASSERT_TRUE(console.WaitForLevel(2, 255)) << console.Describe();
  console.Keys("Reset Snap Snap 2 Enter");
  console.Reset();
  flow::Drive(console, "Show 1 [View Solo]");
  console.Keys("Reset Chan 4 Full Store Show 4 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#4.0)")) << console.Describe();
  console.Run(3000);  // the crossfader's fade out, in the system time (2 s)

  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << "GO plays cue 2, after snap 2's cue 1\n" << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(3, 0)) << console.Describe();
}

// CUT ALL OFF first, and the snap recalled to wait for GO while the
// playbacks still fade out: the crossfader's stop ends on the snap's object
// as when the stop comes after the snap. Its cue list is the object's from
// then on, and GO goes on after it.
TEST(RigSnapLife, ASnapWaitingForGoDuringAStopGoesOnAfterItsObject) {
  struct Case {
    const char* name;
    bool second_qlist;  // the crossfader plays Qlist 2's cue 1 (channel 4)
    int gos;  // GOs given before snap 2 is stored: the crossfader's cue
    int lit_by_go;  // the channel the first GO after the stop lights
  };
  const Case cases[] = {
      {"the head of Qlist 1 while the crossfader plays Qlist 2", true, 0, 1},
      {"cue 2, which the crossfader plays", false, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigConsole console(RigConsole::Show::kNew);
    LightTheStage(console);
    StoreThreeCues(console);
    if (HasFatalFailure()) return;
    for (int go = 0; go < c.gos; ++go) {
      console.Keys("Reset Go");
      console.Run(3000);
    }
    flow::KeysAnswer(console, "Reset Store Snap 2 Enter", "SNAP STORED(#2)");
    if (c.second_qlist) {
      console.Keys("Reset Shift Show 2 Enter");
      flow::KeysAnswer(console, "Reset Chan 4 Full Store Show 1 Enter", "CUE STORED(#1.0)");
      console.Keys("Reset Go");
      ASSERT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
    }
    if (HasFatalFailure()) return;
    flow::Drive(console, "Reset [Cut All Off]");
    console.Keys("Reset Snap Snap 2 Enter");
    console.Run(3000);  // the playbacks' fade out, in the system time (2 s)

    console.Keys("Reset Show");
    EXPECT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
    console.Keys("Reset Go");
    EXPECT_TRUE(console.WaitForLevel(c.lit_by_go, 255)) << "the first GO\n" << console.Describe();
    for (int other : {1, 2, 4}) {
      if (other == c.lit_by_go) continue;
      EXPECT_TRUE(console.WaitForLevel(other, 0)) << "channel " << other << "\n" << console.Describe();
    }
  }
}

// Each spot's dimmer and colour wheel, in turn, as the console sends them.
bool SpotsShow(RigConsole& console, const std::array<int, flow::kRigSpots>& dimmer,
               const std::array<int, flow::kRigSpots>& colour) {
  return flow::RigShows(console, flow::kDimmer, dimmer) && flow::RigShows(console, flow::kColour, colour);
}

// On the moving-light rig, snap 3 records scene 1 (every spot in green) on
// playback 1 and scene 2 (spots 3 and 4 in blue) on playback 2. Recalled,
// copied and moved, and after the show is saved and loaded back, each snap
// puts scene 1 back on playback 1, playing at its raised fader, and scene 2
// on playback 2, dark with its fader down.
TEST(RigSnapLife, ASnapOfRigScenesRecallsCopiedMovedAndLoadedBack) {
  RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Fader(20, 255);
  console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset ML 3 Thru 4 Full Color Lib 6 7 Enter Store Scene 2 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#2)")) << console.Describe();
  console.Keys("Reset Scene 1 PB1 Scene 2 PB2 Reset");
  // The faders go up once the playbacks hold their scenes, playback 2's after
  // playback 1's has taken: the colour of the later one shows, and two moves
  // the console reads in one pass have no order.
  ASSERT_TRUE(flow::GoHome(console)) << console.Describe();
  console.Fader(0, 255);
  ASSERT_TRUE(SpotsShow(console, {255, 255, 255, 255}, {55, 55, 55, 55})) << flow::RigLevels(console);
  console.Fader(1, 255);
  ASSERT_TRUE(SpotsShow(console, {255, 255, 255, 255}, {55, 55, 35, 35})) << flow::RigLevels(console);
  console.Keys("Store Snap 3 Enter");
  ASSERT_TRUE(console.WaitForText("SNAP STORED(#3)")) << console.Describe();
  console.Fader(1, 0);

  struct Road {
    const char* keys;
    const char* answer;  // none for a road that ends on the recall
  } roads[] = {{"Snap 3 Enter", nullptr},
               {"Snap 3 Copy At 4 Enter", "SNAP STORED(#4)"},
               {"Snap 4 Enter", nullptr},
               {"Snap 4 Shift Copy At 5 Enter", "SNAP MOVED(#5)"},
               {"Snap 5 Enter", nullptr}};
  for (const Road& road : roads) {
    console.Keys("Reset Scene 2 PB1 Reset");
    ASSERT_TRUE(SpotsShow(console, {0, 0, 255, 255}, {0, 0, 35, 35})) << road.keys << "\n" << flow::RigLevels(console);
    console.Keys(road.keys);
    if (road.answer != nullptr) {
      EXPECT_TRUE(console.WaitForText(road.answer)) << road.keys << "\n" << console.Describe();
      continue;
    }
    EXPECT_TRUE(SpotsShow(console, {255, 255, 255, 255}, {55, 55, 55, 55})) << road.keys << "\n" << flow::RigLevels(console);
    console.Keys("Reset");
    EXPECT_TRUE(console.WaitForText("1. S1")) << road.keys << "\n" << console.Describe();
    EXPECT_TRUE(console.Shows("2. S2")) << road.keys << "\n" << console.Describe();
  }

  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  if (HasFatalFailure()) return;
  console.Keys("Scene 2 PB1");
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  if (HasFatalFailure()) return;
  console.Keys("Scene 2 PB1 Reset Snap 3 Enter");
  EXPECT_TRUE(SpotsShow(console, {255, 255, 255, 255}, {55, 55, 55, 55})) << "snap 3 after the load\n" << flow::RigLevels(console);
  console.Keys("Reset Snap");
  EXPECT_TRUE(console.WaitForText("5.Snap")) << console.Describe();
  // Snap 4 was the current snap when it was moved: it stays as well.
  EXPECT_TRUE(console.Shows("4.Snap")) << console.Describe();
}

}  // namespace
