#include "tests/e2e/rig_states.h"

#include <gtest/gtest.h>

#include "console/console_system.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"

namespace flow {

void StoreChannelScene(PanelConsole& console, int scene, int channel) {
  const std::string n = std::to_string(scene);
  console.Keys("Reset Chan " + std::to_string(channel) + " Full Store Scene " + n + " Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#" + n + ")")) << console.Describe();
  console.Keys("Reset");
}

void StoreChannelScenes(PanelConsole& console, int count) {
  for (int n = 1; n <= count && !::testing::Test::HasFatalFailure(); ++n) StoreChannelScene(console, n, n);
}

void StoreChannelChase(PanelConsole& console, int chase, const std::vector<int>& channels) {
  const std::string n = std::to_string(chase);
  for (int channel : channels) {
    console.Keys("Reset Chan " + std::to_string(channel) + " Full Store Chase " + n + " Enter");
    ASSERT_TRUE(console.WaitForText("CHASE STORED(#" + n + ")")) << console.Describe();
  }
  console.Keys("Reset");
}

void StoreGroupLibraryAndEffect(PanelConsole& console) {
  KeysAnswer(console, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  KeysAnswer(console, "Reset ML 4 Full Store Lib Focus 1 Enter", "LIB STORED(#1)");
  KeysAnswer(console, "Reset ML 1 Full Effect 4 9 Enter Store Effect 1 Enter", "EFFECT STORED(#1)");
}

void PlayOnPlayback(PanelConsole& console, const std::string& object, int playback) {
  console.Keys("Reset " + object + " PB" + std::to_string(playback) + " Reset");
  console.Fader(playback - 1, 255);
}

// --- the rig ---------------------------------------------------------------
void RigReady(PanelConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Fader(20, 255);
}

// --- Qlists ---------------------------------------------------------------
void RigWithTwoQlistsOfThreeCues(PanelConsole& console) {
  RigReady(console);
  if (::testing::Test::HasFatalFailure()) return;
  StoreThreeCues(console);
  if (::testing::Test::HasFatalFailure()) return;
  KeysAnswer(console, "Reset Shift CE Shift Show 1 Copy At 2 Enter", "QLIST STORED(#2)");
}

// --- setup (the system option and I/O screens' tables) ------------------------
bool InSetup(RigConsole& console) {
  CConsoleSystem& system = console.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  return system.Core().Flags.InSetupFlag != 0;
}

void OutOfSetup(RigConsole& console) {
  console.Reset();
  for (int i = 0; i < 2 && InSetup(console); ++i) console.Keys("Setup");
  console.Reset();
}

}  // namespace flow
