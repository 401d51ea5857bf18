#include "tests/e2e/rig_states.h"

#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"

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

// --- the panel's layout ------------------------------------------------------
void UKeysAsNumberKeys(PanelConsole& console) {
  constexpr std::uint16_t kFaderPageThreeLamp = 60;
  for (int press = 0; press < 3 && console.Lamp(kFaderPageThreeLamp) == 0; ++press) console.Keys("Mode");
  ASSERT_NE(console.Lamp(kFaderPageThreeLamp), 0) << console.Describe();
}

}  // namespace flow
