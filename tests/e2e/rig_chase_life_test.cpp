// Chases walked on the moving-light rig: stored step by step, played on a
// playback with its fader, their steps edited while they play, copied,
// moved, deleted, saved and loaded, as a user drives them from the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::RigAddress;

// The level of a parameter on every spot, none while the spots differ.
std::optional<int> Common(FlowConsole& console, int offset) {
  const std::optional<int> first = console.Level(RigAddress(1, offset));
  for (int s = 2; s <= flow::kRigSpots; ++s)
    if (console.Level(RigAddress(s, offset)) != first) return std::nullopt;
  return first;
}

// The rig patched, the four spots selected and tilted up with the wheel
// from home, then home again, where the console is done with the wheel;
// answers the tilt they show, -1 when it does not come.
int TiltTheSpots(FlowConsole& console) {
  flow::PatchMovingLightRig(console);
  if (::testing::Test::HasFatalFailure()) return -1;
  console.Keys("ML 1 Thru 4 Focus");
  console.Wheel(2, 8);
  if (!flow::GoHome(console)) return -1;
  const auto levels = flow::SteadyLevels(console, [&]() -> std::optional<std::vector<int>> {
    const std::optional<int> tilt = Common(console, flow::kTilt);
    if (!tilt || *tilt <= 128) return std::nullopt;
    return std::vector<int>{*tilt};
  });
  return levels ? levels->front() : -1;
}

// A chase of two steps that hold the spots' tilt alone: its fader scales
// the tilt. Both steps stored again while the chase plays, now with the
// spots' dimmers at 50 %: the chase plays as stored, its fader scales the
// dimmers.
TEST(RigChaseLife, StepsStoredWhilePlayingFadeAsStored) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  const int tilt = TiltTheSpots(console);
  if (HasFatalFailure()) return;
  ASSERT_GT(tilt, 128) << flow::RigLevels(console) << console.Describe();
  for (int step = 1; step <= 2; ++step) {
    console.Keys("Store Chase 1 Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << step << "\n" << console.Describe();
  }

  console.Keys("Reset Chase 1 PB1");
  console.Fader(0, 128);
  // The chase plays, its fader at half scales the tilt: a tilt merely below
  // the stored one may be the editor's, cleared by RESET, on its way home.
  const int half = tilt * 128 / 255;
  EXPECT_TRUE(console.WaitFor([&] {
    const std::optional<int> t = Common(console, flow::kTilt);
    return t && std::abs(*t - half) <= 1 && Common(console, flow::kDimmer) == 0;
  })) << "tilt alone\n" << flow::RigLevels(console) << console.Describe() << "tilt " << tilt;

  for (const char* step : {"1", "2"}) {
    console.Keys(std::string("Reset ML 1 Thru 4 At 5 0 Store Chase 1 Shift Chase ") + step + " Enter");
    ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << step << "\n" << console.Describe();
    ASSERT_TRUE(console.SoftKey("O.K.")) << step << "\n" << console.Describe();
    ASSERT_TRUE(console.WaitForText("STEP STORED")) << step << "\n" << console.Describe();
  }
  console.Keys("Reset");
  EXPECT_TRUE(console.WaitFor([&] { return Common(console, flow::kDimmer) == 64; }))
      << "stored with dimmers\n" << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The rig patched and chase 1 playing on PB1 at full: step 1 holds the
// spots' dimmers at full, step 2 at 50 %.
void PlayTwoStepsOnPB1(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (::testing::Test::HasFatalFailure()) return;
  for (const char* level : {"Full", "At 5 0"}) {
    console.Keys(std::string("Reset ML 1 Thru 4 ") + level + " Store Chase 1 Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << level << "\n" << console.Describe();
  }
  console.Keys("Reset Chase 1 PB1");
  console.Fader(0, 255);
}

// The step editor's STORE stores the editor into the step it shows: step 1
// opened from the chase's step screen while the chase plays, two spots
// dimmed there, STORE answers STEP STORED and the step holds the new look.
TEST(RigChaseLife, StoreInTheStepEditorStoresTheStep) {
  FlowConsole console;
  PlayTwoStepsOnPB1(console);
  if (HasFatalFailure()) return;

  console.Keys("Reset Chase 1 Shift Chase 1");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Chase 1 Step 1")) << console.Describe();
  console.Keys("ML 1 Thru 2 At 2 0 Store");
  EXPECT_TRUE(console.WaitForText("STEP STORED")) << console.Describe();

  console.Keys("Reset Chase 1 Shift Chase 1");
  ASSERT_TRUE(console.SoftKey("View Solo")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] {
    return console.Level(RigAddress(1, flow::kDimmer)) == 52 && console.Level(RigAddress(2, flow::kDimmer)) == 52 &&
           console.Level(RigAddress(3, flow::kDimmer)) == 255 && console.Level(RigAddress(4, flow::kDimmer)) == 255;
  })) << "step 1 viewed\n" << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// True once spot 1's dimmer has settled on `levels` one after another as
// the chase steps on. A level settles when it stands in the frames the
// console sends over three of its ticks (a fade moves it at every tick):
// counted in the console's frames, not in the test's looks, which a busy
// machine spaces out.
bool StepsPlayInTurn(FlowConsole& console, const std::vector<int>& levels) {
  std::vector<int> settled;
  std::optional<int> last;
  int since = 0;  // the frames sent when `last` was first seen
  return console.WaitFor(
      [&] {
        const int frames = console.Frames();
        const std::optional<int> now = console.Level(RigAddress(1, flow::kDimmer));
        if (now != last) {
          last = now;
          since = frames;
        } else if (now && frames - since >= 3 && (settled.empty() || settled.back() != *now)) {
          settled.push_back(*now);
        }
        return settled.size() >= levels.size() &&
               std::equal(levels.begin(), levels.end(), settled.end() - static_cast<std::ptrdiff_t>(levels.size()));
      },
      std::chrono::seconds(30));
}

// A step inserted into a chase playing on PB1 plays in its place: steps
// at 255 and 128 become 255, 52, 128. The new step's fade time set on the
// time screen and stored holds after the show is saved and loaded back and
// after a restart, and the chase plays on in the same order. The steps'
// default time is one second, so the chase goes round quickly.
TEST(RigChaseLife, InsertedStepAndItsTimePlayInPlaceAfterLoadAndRestart) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SetStepDefaultTime(console, "1");
  if (HasFatalFailure()) return;
  PlayTwoStepsOnPB1(console);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(StepsPlayInTurn(console, {255, 128, 255})) << flow::RigLevels(console) << console.Describe();

  console.Keys("Reset Edit Chase 1");
  ASSERT_TRUE(console.SoftKey("Insert Step")) << console.Describe();
  console.Keys("2 ML 1 Thru 4 At 2 0 Store");
  ASSERT_TRUE(console.WaitForText("STEP INSERTED(#2)")) << console.Describe();
  console.Keys("Reset Chase 1 Shift Chase 2 Time");
  ASSERT_TRUE(console.WaitForCommandLine(">Edit: Chase 1 Step 2 Fade-In 0:01.0")) << "the steps' default\n"
                                                                                 << console.Describe();
  // "Fine": tenths, so the chase still goes round quickly.
  console.Wheel(2, 3);
  console.Settle();
  const std::string timed = console.CommandLine();
  ASSERT_EQ(timed.find("Fade-In 0:01.0"), std::string::npos) << console.Describe();
  console.Keys("Store");
  ASSERT_TRUE(console.WaitForText("STEP STORED")) << console.Describe();
  // Building the step in the editor froze the playbacks: the chase is
  // given to PB1 again.
  console.Keys("Reset Chase 1 PB1");

  const auto playsInPlace = [&](const char* when) {
    EXPECT_TRUE(StepsPlayInTurn(console, {255, 52, 128, 255})) << when << "\n" << flow::RigLevels(console) << console.Describe();
    console.Keys("Reset Chase 1 Shift Chase 2 Time");
    EXPECT_TRUE(console.WaitForCommandLine(timed)) << when << "\n" << console.Describe();
    console.Keys("Reset");
  };
  playsInPlace("inserted");
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  playsInPlace("loaded");
  ASSERT_TRUE(console.Restart()) << console.Describe();
  playsInPlace("restarted");
  EXPECT_EQ(console.Quit(), 0);
}

// The life of a chase beside the playback that plays it on the spots:
// copying, moving and deleting a copy leave the stage alone; the show saved
// and the chase deleted (which releases the playback), the show loaded back
// plays it again, and so does a restart.
TEST(RigChaseLife, CopyMoveDeleteSaveLoadAndRestartBesideThePlayback) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (HasFatalFailure()) return;
  for (int step = 1; step <= 2; ++step) {
    console.Keys("Reset ML 1 Thru 4 Full Store Chase 1 Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << step << "\n" << console.Describe();
  }
  console.Keys("Reset Chase 1 PB1");
  console.Fader(0, 255);
  const auto dimmers = [&](int level) { return console.WaitFor([&] { return Common(console, flow::kDimmer) == level; }); };
  EXPECT_TRUE(dimmers(255)) << "played\n" << flow::RigLevels(console) << console.Describe();

  struct Road {
    const char* keys;
    const char* answer;
    bool confirm;
    const char* cells;  // the chase screen's first cells after the road
    int dimmer;
  } roads[] = {
      {"Copy Chase 1 At 2 Enter", "CHASE STORED(#2)", false, "1.Chase   2.Chase   3.  ", 255},
      {"Shift Copy Chase 2 At 3 Enter", "CHASE MOVED(#3)", false, "1.Chase   2.        3.Chase", 255},
      {"Chase 3 Delete", "DELETE SUCCESSFUL", true, "1.Chase   2.        3.  ", 255},
  };
  for (const Road& r : roads) {
    console.Keys(std::string("Reset ") + r.keys);
    if (r.confirm) {
      ASSERT_TRUE(console.SoftKey("O.K.")) << r.keys << "\n" << console.Describe();
    }
    EXPECT_TRUE(console.WaitForText(r.answer)) << r.keys << "\n" << console.Describe();
    console.Keys("Reset Chase");
    EXPECT_TRUE(console.WaitFor([&] { return console.MainArea().rfind(r.cells, 0) == 0; })) << r.keys << "\n"
                                                                                          << console.Describe();
    EXPECT_TRUE(dimmers(r.dimmer)) << r.keys << "\n" << flow::RigLevels(console) << console.Describe();
  }

  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  if (HasFatalFailure()) return;
  console.Keys("Chase 1 Delete");
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
  EXPECT_TRUE(dimmers(0)) << "deleted\n" << flow::RigLevels(console) << console.Describe();

  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(dimmers(255)) << "loaded\n" << flow::RigLevels(console) << console.Describe();
  ASSERT_TRUE(console.Restart()) << console.Describe();
  EXPECT_TRUE(dimmers(255)) << "restarted\n" << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
