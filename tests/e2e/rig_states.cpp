/*
 * Helpers that build a table row's state by pressing panel keys on a PanelConsole, then check the
 * answer the LCD, the soft keys or the levels give. A step that does not show fails the calling
 * test through gtest assertions. Store helpers start from Reset, and most end with Reset, so the
 * next step begins at home. The setup helpers read soft-key labels, the frame's pixels, or the
 * core's setup flag under its mutex. An ASSERT inside a void helper only returns from that helper,
 * so callers check HasFatalFailure after each one.
 */
#include "tests/e2e/rig_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "console/console_system.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"

namespace flow {

void StoreChannelScene(PanelConsole& console, int scene, int channel) {
  const std::string n = std::to_string(scene);
  // The expected answer uses the plain decimal number whatever form Digits gives the keys: scene
  // 51 must answer SCENE STORED(#51).
  console.Keys("Reset Chan " + Digits(channel) + " Full Store Scene " + Digits(scene) + " Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#" + n + ")")) << console.Describe();
  console.Keys("Reset");
}

void StoreChannelScenes(PanelConsole& console, int count) {
  // Stops at the first fatal failure, since a failed ASSERT only leaves that one StoreChannelScene
  // call; a count of 0 stores nothing.
  for (int n = 1; n <= count && !::testing::Test::HasFatalFailure(); ++n) StoreChannelScene(console, n, n);
}

void StoreChannelChase(PanelConsole& console, int chase, const std::vector<int>& channels) {
  const std::string n = std::to_string(chase);
  for (int channel : channels) {
    // Every channel is stored into the same chase from Reset, so the same chase number answers
    // each time.
    console.Keys("Reset Chan " + Digits(channel) + " Full Store Chase " + Digits(chase) + " Enter");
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
  // Playbacks are numbered from 1 on the keys and faders from 0, so playback 2 raises fader 1 to
  // 255.
  console.Keys("Reset " + object + " PB" + std::to_string(playback) + " Reset");
  console.Fader(playback - 1, 255);
}

// --- what a row checks --------------------------------------------------------
bool AtHome(PanelConsole& console) {
  // WaitFor polls until zones 3 and 4 both show these labels, or gives up and returns false.
  return console.WaitFor(
      [&] { return console.Screen().Zone(3) == "Update Snap" && console.Screen().Zone(4) == "All Off"; });
}

bool StaysAt(PanelConsole& console, int address, int level, std::chrono::milliseconds time) {
  // Passes only if WaitFor never sees another level within `time`, so even a brief change fails
  // it.
  return !console.WaitFor([&] { return console.Level(address) != level; }, time);
}

void ExpectHeld(PanelConsole& console, bool held, const std::string& what) {
  EXPECT_TRUE(held) << what << "\n" << console.Describe();
}

std::function<bool(PanelConsole&)> SpotDimmers(std::array<int, kRigSpots> levels) {
  return [levels](PanelConsole& console) { return RigShows(console, kDimmer, levels); };
}

// --- the panel ---------------------------------------------------------------
void UKeysAsNumberKeys(PanelConsole& console) {
  constexpr std::uint16_t kFaderPageThreeLamp = 60;
  // MODE is pressed at most three times and stops once the lamp lights; the ASSERT catches pages
  // cycled without reaching it.
  for (int press = 0; press < 3 && console.Lamp(kFaderPageThreeLamp) == 0; ++press) console.Keys("Mode");
  ASSERT_NE(console.Lamp(kFaderPageThreeLamp), 0) << console.Describe();
}

// --- chases under edit --------------------------------------------------------
void EditChase(PanelConsole& console, int chase) {
  console.Keys("Chase " + std::to_string(chase) + " Time");
  EXPECT_TRUE(console.SoftKey("Back <<")) << console.Describe();
}

// --- time screens -------------------------------------------------------------
std::function<void(PanelConsole&)> TimeScreenLeftAt(std::string keys, std::string kind) {
  // The strings are moved into the lambda so the state outlives the caller's arguments.
  return [keys = std::move(keys), kind = std::move(kind)](PanelConsole& console) {
    Drive(console, keys);
    EXPECT_TRUE(console.WaitForCommandLine(kind)) << keys << "\n" << console.Describe();
    console.Keys("Reset");
    console.Settle();
  };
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
  // Qlist 1 and its cues come from StoreThreeCues; Shift CE clears the command line before the
  // copy.
  KeysAnswer(console, "Reset Shift CE Shift Show 1 Copy At 2 Enter", "QLIST STORED(#2)");
}

// --- setup -------------------------------------------------------------------
bool ShowsSoftKeys(PanelConsole& console, const std::vector<std::string>& labels) {
  // Every label must appear among the soft keys, in any order; an empty list passes at once.
  return console.WaitFor([&] {
    const std::vector<std::string> shown = console.SoftKeys();
    for (const std::string& label : labels)
      if (std::find(shown.begin(), shown.end(), label) == shown.end()) return false;
    return true;
  });
}

bool SoftKeyOn(const PanelConsole& console, const std::string& label) {
  const LcdText screen = console.Screen();
  for (int k = 0; k < 12; ++k) {
    // Only the first zone whose text equals the label is measured.
    if (screen.Zone(k) != label) continue;
    const LcdRect r = ZoneRect(k);
    const kelvo::link::LcdFrame& f = console.Frame();
    int dark = 0, all = 0;
    // The scan is inset 2 pixels top and bottom and 4 at each side; the key counts as on when over
    // half the pixels map to black, e.g. 51 of 100 is on, 50 is off.
    for (int y = r.y + 2; y < r.y + r.height - 2; ++y)
      for (int x = r.x + 4; x < r.x + r.width - 4; ++x, ++all) {
        const auto& rgb = f.palette[f.pixels[static_cast<std::size_t>(y) * kelvo::link::kLcdWidth + x]];
        if (rgb.r == 0 && rgb.g == 0 && rgb.b == 0) ++dark;
      }
    return all > 0 && dark * 2 > all;
  }
  ADD_FAILURE() << "no soft key " << label << "\n" << console.Describe();
  return false;
}

void OpenSetup(PanelConsole& console) {
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine("Select Operation:")) << console.Describe();
}

void OpenPatchScreen(PanelConsole& console, bool wizard) {
  OpenSetup(console);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(console.SoftKey("Create And Patch")) << console.Describe();
  bool running = false;  // the wizard's own soft keys show
  bool asked = false;    // the question, after a show load
  ASSERT_TRUE(console.WaitFor([&] {
    const std::vector<std::string> shown = console.SoftKeys();
    running = std::find(shown.begin(), shown.end(), "More...") != shown.end();
    asked = console.Shows("USE WIZARD?");
    return running || asked || std::find(shown.begin(), shown.end(), "Wizard") != shown.end();
  })) << console.Describe();
  // Answering the question sets the wizard state outright, so `running` simply takes `wizard`.
  if (asked) {
    ASSERT_TRUE(console.SoftKey(wizard ? "YES" : "NO")) << console.Describe();
    running = wizard;
  }
  if (running != wizard) {
    // "More..." leaves a running wizard and "Wizard" starts one, so one press flips to the state
    // asked for.
    ASSERT_TRUE(console.SoftKey(running ? "More..." : "Wizard")) << console.Describe();
  }
  ASSERT_TRUE(ShowsSoftKeys(console, {wizard ? "More..." : "Wizard"})) << console.Describe();
}

// --- setup (the system option and I/O screens' tables) ------------------------
bool InSetup(RigConsole& console) {
  CConsoleSystem& system = console.System();
  // The flag is read only while the core's mutex is held.
  kelvo::ConsoleLock lock(system.Core().Mutex);
  return system.Core().Flags.InSetupFlag != 0;
}

void OutOfSetup(RigConsole& console) {
  console.Reset();
  // SETUP toggles the flag, so at most two presses are made; Reset before and after ends at home.
  for (int i = 0; i < 2 && InSetup(console); ++i) console.Keys("Setup");
  console.Reset();
}

}  // namespace flow
