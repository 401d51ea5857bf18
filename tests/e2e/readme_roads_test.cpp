// Roads the user's guide names, walked as a newcomer walks them: the step
// keys and the bank pages of the spot screen, a control command, the
// wizard's question, the playback keys' lamps, a Qlist on a playback,
// "Highlight" and the wheel's steps with SHIFT.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console_system.h"
#include "platform/link/panel_link.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::FlowConsole;
using flow::RigAddress;

int PlaybackLamp(const flow::PanelConsole& console, int playback) {
  return console.Lamp(static_cast<std::uint16_t>(kelvo::link::panel_key::PlaybackKeyFirst + playback - 1));
}

// "Step UP" and "Step DN" put the gobo wheel (the first parameter of the
// beam bank, B) on the middle of its next and previous gobo; B again shows
// the bank's next page on the wheels.
TEST(ReadmeRoads, StepKeysRecallTheStepsAndTheBankKeyPagesTheWheels) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::PatchMovingLightRig(console);
  if (HasFatalFailure()) return;
  console.Keys("Spot 1 Full Beam");
  ASSERT_TRUE(console.WaitFor([&] { return console.Screen().Zone(12) == "GWhl"; })) << console.Describe();
  const int gobo = RigAddress(1, flow::kGobo);
  ASSERT_TRUE(console.SoftKey("Step UP")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(gobo, 30)) << flow::RigLevels(console);  // "Dots"
  ASSERT_TRUE(console.SoftKey("Step UP")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(gobo, 50)) << flow::RigLevels(console);  // "Star"
  ASSERT_TRUE(console.SoftKey("Step DN")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(gobo, 30)) << flow::RigLevels(console);
  console.Keys("Beam");
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(12) == "Iris"; })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Control lists the spot's commands as cells; touching "LampOn" sends its
// value on the control address, while its number and Enter do not.
TEST(ReadmeRoads, AControlCommandIsSentByTouchingItsCell) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  flow::PatchSpots(console, 1, 101);
  if (HasFatalFailure()) return;
  console.Keys("Spot 1 Control");
  ASSERT_TRUE(console.WaitForText("LampOn")) << console.Describe();
  ASSERT_TRUE(console.TouchCell("1.LampOn")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(107, 200)) << console.Describe();
  console.Keys("Reset Spot 1 Control");
  ASSERT_TRUE(console.WaitForText("Reset")) << console.Describe();
  flow::KeysAnswer(console, "2 Enter", "ILLEGAL KEY");
  EXPECT_EQ(console.Quit(), 0);
}

// "USE WIZARD?" is asked the first time the patch is opened, and again after
// a show is loaded.
TEST(ReadmeRoads, TheWizardIsAskedAgainAfterALoad) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::OpenPatchWizard(console);
  console.Keys("Enter Setup Reset Setup");
  ASSERT_TRUE(console.SoftKey("Create And Patch")) << console.Describe();
  ASSERT_TRUE(console.Settle());
  EXPECT_FALSE(console.Shows("USE WIZARD?")) << console.Describe();
  console.Keys("Setup Reset");
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  flow::OpenPatchWizard(console);
  EXPECT_EQ(console.Quit(), 0);
}

// Cue 1's time screen: the line shows the marked time, a typed number (in
// tenths) sets it, the soft keys move the mark, Enter stores the times.
TEST(ReadmeRoads, TheCueTimeScreenSetsTheMarkedTimeAndEnterStoresIt) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store Cue 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  console.Keys("Reset Cue 1 Time");
  ASSERT_TRUE(console.WaitForCommandLine("Fade-In 0:02.0")) << console.Describe();
  console.Keys("2 . 5");
  ASSERT_TRUE(console.WaitForCommandLine("Fade-In 0:02.5")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Delay")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Delay-In")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Out")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Delay-Out")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Fade")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Fade-Out")) << console.Describe();
  console.Keys("1 2");
  ASSERT_TRUE(console.WaitForCommandLine("Fade-Out 0:12.0")) << console.Describe();
  flow::KeysAnswer(console, "Enter", "CUE STORED");
  console.Keys("Reset Cue 1 Time");
  EXPECT_TRUE(console.WaitForCommandLine("Fade-In 0:02.5")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Out")) << console.Describe();
  EXPECT_TRUE(console.WaitForCommandLine("Fade-Out 0:12.0")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Scenes on playbacks 1 to 5, faders 4 and 5 up: their keys' lamps flash
// while they play, with no key pressed after the faders moved, also after a
// restart and a load of the show; a loaded playback whose fader is down
// stands steady.
TEST(ReadmeRoads, PlayingPlaybacksLightTheirKeysAfterARestartAndALoad) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  for (int n = 1; n <= 5; ++n) {
    console.Keys("Reset Chan " + std::to_string(n) + " Full Store " + std::to_string(n) + " PB" + std::to_string(n));
    ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  }
  // The faders go up on the group screen, which has no live display of its
  // own: the lamps follow the playbacks there too.
  console.Keys("Reset Group");
  ASSERT_TRUE(console.Settle());
  console.Fader(20, 255);
  console.Fader(3, 255);
  console.Fader(4, 255);
  ASSERT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
  ASSERT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return PlaybackLamp(console, 4) != 0 && PlaybackLamp(console, 5) != 0; }))
      << console.Describe();
  EXPECT_EQ(console.Lamp(kelvo::link::panel_key::Edit), 0) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return PlaybackLamp(console, 4) == kelvo::link::lamp::Flashing; }))
      << "a scene played at its level\n" << console.Describe();
  // One look is enough: the lamps that show playback 4 flashing were composed
  // after the engine's tick that took playback 1's fader, down since its store.
  EXPECT_EQ(PlaybackLamp(console, 1), kelvo::link::lamp::Steady) << "loaded, its fader down";
  EXPECT_EQ(PlaybackLamp(console, 6), 0) << "nothing loaded";
  console.Keys("Reset");
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  ASSERT_TRUE(console.Restart()) << console.Describe();
  ASSERT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return PlaybackLamp(console, 4) != 0 && PlaybackLamp(console, 5) != 0; }))
      << "after the restart\n" << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return PlaybackLamp(console, 4) == kelvo::link::lamp::Flashing; }))
      << "after the restart, a scene played at its level\n" << console.Describe();
  EXPECT_EQ(PlaybackLamp(console, 1), kelvo::link::lamp::Steady) << "after the restart, loaded, its fader down";
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  ASSERT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return PlaybackLamp(console, 4) != 0 && PlaybackLamp(console, 5) != 0; }))
      << "after the load\n" << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A store onto a playback whose fader is down loads the scene to wait for
// its go: its channel stays dark and, once the editor is left, the key's
// lamp stands steady. The engine takes the fader's position at its next
// tick; here the next store's keys come first, as on a busy machine, and
// their FULL frees the faders to catch again.
TEST(ReadmeRoads, AStoreOntoAPlaybackWhoseFaderIsDownLeavesItWaiting) {
  using namespace std::chrono_literals;
  flow::RigConsole console(flow::RigConsole::Show::kNew);
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  for (int n = 1; n <= 3; ++n) {
    const std::string number = std::to_string(n);
    flow::KeysAnswer(console, "Reset Chan " + number + " Full Store " + number + " PB" + number, "SCENE STORED");
    if (HasFatalFailure()) return;
  }
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(flow::StaysAt(console, n, 0, 3000ms)) << "channel " << n << "\n" << console.Describe();
  console.Keys("Reset");
  EXPECT_TRUE(console.WaitFor([&] {
    return PlaybackLamp(console, 1) == kelvo::link::lamp::Steady && PlaybackLamp(console, 2) == kelvo::link::lamp::Steady &&
           PlaybackLamp(console, 3) == kelvo::link::lamp::Steady;
  })) << console.Describe();
}

// Qlist 2 (cues 1 and 2 on channels 4 and 5) loaded on playback 1, Qlist 1
// (cue 1 on channel 1) on the crossfader: the fader alone plays nothing, the
// flash key plays the next cue at the fader's level, SHIFT with it the cue
// before, and GO plays the crossfader's Qlist only.
TEST(ReadmeRoads, AQlistOnAPlaybackPlaysFromItsFlashKey) {
  using namespace std::chrono_literals;
  flow::RigConsole console(flow::RigConsole::Show::kNew);
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  flow::KeysAnswer(console, "Chan 1 Full Store Cue 1 Enter", "CUE STORED(#1.0)");
  console.Keys("Reset Qlist 2 Enter Reset");
  flow::KeysAnswer(console, "Chan 4 Full Store Cue 1 Enter", "CUE STORED(#1.0)");
  flow::KeysAnswer(console, "Reset Chan 5 Full Store Cue 2 Enter", "CUE STORED(#2.0)");
  console.Keys("Reset Qlist 1 Enter Reset Qlist 2 PB1");
  ASSERT_TRUE(flow::GoHome(console) && console.WaitForText("1. QL2")) << console.Describe();
  console.Keys("Reset");
  console.Fader(0, 255);
  EXPECT_TRUE(flow::StaysAt(console, 4, 0, 3000ms)) << "the fader alone\n" << console.Describe();
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "GO plays the crossfader's cue\n" << console.Describe();
  EXPECT_TRUE(flow::StaysAt(console, 4, 0, 3000ms)) << "GO leaves the playback's Qlist\n" << console.Describe();
  const auto flash = static_cast<std::uint16_t>(kelvo::link::panel_key::PlaybackKey2First);
  console.Click(flash);
  EXPECT_TRUE(console.WaitForLevel(4, 255)) << "the flash key plays cue 1\n" << console.Describe();
  console.Fader(0, 128);
  EXPECT_TRUE(console.WaitForLevel(4, 128)) << "at the fader's level\n" << console.Describe();
  console.Fader(0, 255);
  console.Click(flash);
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(4) == 0 && console.Level(5) == 255; }))
      << "the flash key plays cue 2\n" << console.Describe();
  console.Shift();
  console.Click(flash);
  EXPECT_TRUE(console.WaitFor([&] { return console.Level(4) == 255 && console.Level(5) == 0; }))
      << "SHIFT with the flash key goes back to cue 1\n" << console.Describe();
}

// "Highlight" puts the selection's parameters, pan and tilt aside, at their
// Home: the shipped spot's dimmer (Home 0) stays dark while its focus and
// iris go to theirs; the same spot with the dimmer's Home 255 lights.
// "Lowlight" puts the dimmer at 30 % whatever its Home.
TEST(ReadmeRoads, HighlightLightsTheSelectionAtItsDimmersHome) {
  using namespace std::chrono_literals;
  {
    flow::RigConsole rig;
    flow::RigReady(rig);
    if (HasFatalFailure()) return;
    rig.Keys("Spot 1");
    ASSERT_TRUE(rig.SoftKey("Highlight")) << rig.Describe();
    EXPECT_TRUE(rig.WaitFor([&] {
      return rig.Level(RigAddress(1, flow::kFocus)) == 128 && rig.Level(RigAddress(1, flow::kIris)) == 255;
    })) << flow::RigLevels(rig);
    EXPECT_TRUE(flow::StaysAt(rig, RigAddress(1, flow::kDimmer), 0, 2000ms)) << flow::RigLevels(rig);
    rig.Reset();
    rig.Keys("Spot 1 Shift");
    ASSERT_TRUE(rig.SoftKey("Lowlight")) << rig.Describe();
    EXPECT_TRUE(rig.WaitForLevel(RigAddress(1, flow::kDimmer), 77)) << flow::RigLevels(rig);
  }
  flow::RigConsole bright(flow::RigConsole::Show::kNew);
  flow::RigReady(bright);
  if (HasFatalFailure()) return;
  const std::filesystem::path folder = bright.Folders().Root() / "devices" / "Bright.dev";
  std::filesystem::create_directories(folder);
  std::filesystem::copy(std::filesystem::path(KELVO_SOURCE_DIR) / "device_types" / "FlowSpot.dev", folder,
                        std::filesystem::copy_options::recursive);
  std::ostringstream read;
  read << std::ifstream(folder / "parameter.csv").rdbuf();
  std::string parameters = read.str();
  const std::string dimmer = "\"Dimmer\",3,0,7002,0,";
  ASSERT_NE(parameters.find(dimmer), std::string::npos);
  std::ofstream(folder / "parameter.csv") << parameters.replace(parameters.find(dimmer), dimmer.size(), "\"Dimmer\",3,0,7002,255,");
  flow::PatchByWizard(bright, flow::kRigSpots, flow::RigAddress(1, 0), "1.Bright");
  if (HasFatalFailure()) return;
  bright.Keys("Setup Spot 1");
  ASSERT_TRUE(bright.SoftKey("Highlight")) << bright.Describe();
  EXPECT_TRUE(flow::RigShows(bright, flow::kDimmer, {255, 0, 0, 0})) << flow::RigLevels(bright);
}

// A 16-bit parameter moves 64 a wheel step. Turned quickly the steps grow;
// SHIFT before the turn keeps each step single.
TEST(ReadmeRoads, ShiftKeepsTheWheelsStepsSingle) {
  flow::RigConsole rig;
  flow::RigReady(rig);
  if (HasFatalFailure()) return;
  rig.Keys("Spot 1 Focus");
  rig.Wheel(1, 2);  // the first step takes the wheel
  const auto pan = [&] {
    return rig.Level(RigAddress(1, flow::kPan)).value_or(-1) * 256 + rig.Level(RigAddress(1, flow::kPanFine)).value_or(-1);
  };
  ASSERT_TRUE(rig.WaitFor([&] { return pan() == 32768 + 64; })) << flow::RigLevels(rig);
  // Five steps in a row, as a quick drag sends them, the wheel at rest before.
  rig.System().InputMapper().SetWheelAcceleration(0);
  rig.Shift();
  rig.flow::PanelConsole::Wheel(1, 5);
  EXPECT_TRUE(rig.WaitFor([&] { return pan() == 32768 + 6 * 64; })) << flow::RigLevels(rig);
}

}  // namespace
