// The keys of the playbacks (SELECT, flash, the U-keys, PLAYBACK, VIEW) and
// the object keys that open the object screens, one row each, pressed on
// the moving-light rig and checked where a user sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::RigAddress;
namespace key = kelvo::link::panel_key;

// The flash key of playback p (the second key under its fader).
void Flash(Console& c, int p) { c.Click(static_cast<std::uint16_t>(key::PlaybackKey2First + p - 1)); }

bool Dimmers(Console& c, const std::vector<int>& levels) {
  return c.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (c.Level(RigAddress(spot, flow::kDimmer)) != levels[spot - 1]) return false;
    return true;
  });
}

std::function<bool(Console&)> DimmersAre(std::vector<int> levels) {
  return [levels](Console& c) { return Dimmers(c, levels); };
}

// The soft keys shown, joined by blanks (empty ones left out).
std::string SoftKeyLine(const Console& c) {
  std::string out;
  for (const std::string& k : c.SoftKeys())
    if (!k.empty()) out += k + " ";
  return out;
}

// The command line and a text of the screen show; then `leave` (when given).
std::function<bool(Console&)> Opens(std::string command, std::string text, std::string leave = "") {
  return [command, text, leave](Console& c) {
    const bool open = c.WaitForCommandLine(command) && c.WaitForText(text);
    flow::Drive(c, leave);
    return open;
  };
}

// Flash key of playback 1 with LATCH on: on, then off again.
bool FlashesPlaybackOne(Console& c) {
  c.Keys("Latch");
  Flash(c, 1);
  const bool on = c.WaitForLevel(5, 255);
  Flash(c, 1);
  const bool off = c.WaitForLevel(5, 0);
  c.Keys("Latch");
  return on && off;
}

// Scene 1 (channel 5 at full) on playback 1, its fader down; group 1 of
// spots 2 and 3; scene 2 (channel 6 at full).
void BuildShow(Console& c) {
  flow::KeysAnswer(c, "Chan 5 Full Store 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  flow::StoreChannelScene(c, 2, 6);
  c.Keys("Reset Scene 1 PB1 Reset");
}

// Master A down, channel 1's fader (the first of the channel faders) at
// 200: channel 1 stays dark.
void ChannelFaderOneUnderMasterAtZero(Console& c) {
  constexpr int kFader23 = 23, kMasterA = 51;
  c.Fader(kMasterA, 0);
  c.Fader(kFader23, 200);
  flow::ExpectHeld(c, flow::StaysAt(c, 1, 0), "channel 1 dark under master A");
}
void ChannelFaderOneDown(Console& c) {
  constexpr int kFader23 = 23, kMasterA = 51;
  c.Fader(kFader23, 0);
  c.Fader(kMasterA, 255);
  c.Reset();
}

// Fader page 3, SCENE twice: the U-keys are scene keys (SHIFT + SCENE turns
// them back).
void UKeysShowScenes(Console& c) {
  flow::UKeysAsNumberKeys(c);
  c.Keys("Scene Scene");
}

// Scene 2 (channel 6) on playback 3; playbacks 1 and 3 up: channels 5 and 6
// at full.
void ScenesOnPlaybacksOneAndThreeUp(Console& c) {
  c.Keys("Scene 2 PB3 Reset");
  c.Fader(0, 255);
  c.Fader(2, 255);
  flow::ExpectHeld(c, c.WaitForLevel(5, 255) && c.WaitForLevel(6, 255), "playbacks 1 and 3 up");
}
void FadersDown(Console& c) {
  c.Fader(0, 0);
  c.Fader(2, 0);
  c.Reset();
}

TEST(PlaybackAndObjectKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"SELECT of a loaded playback hands it the key", nullptr, "",
       [](Console& c) {
         const int before = c.Lamp(key::PlaybackKeyFirst);
         c.Keys("PB1");
         return c.WaitFor([&] { return c.Lamp(key::PlaybackKeyFirst) != before; });
       }},
      {"flash key flashes its playback", nullptr, "", FlashesPlaybackOne},
      // The U-keys: on the Wide and 2-Preset pages they are channel keys
      // (code 55 with the U-keys showing no objects); once SCENE, CHASE or
      // GROUP has made them object keys they open their object.
      {"U-key as a channel key sets its channel to its fader's level", ChannelFaderOneUnderMasterAtZero, "U1",
       [](Console& c) {
         const bool up = c.WaitForLevel(1, 200);
         ChannelFaderOneDown(c);
         return up;
       }},
      {"U-keys as channel keys do nothing on fader page 3", flow::UKeysAsNumberKeys, "U1",
       [](Console& c) { return flow::AtHome(c) && flow::StaysAt(c, 1, 0) && c.CommandLine() == ">"; }},
      {"U-key as a scene key opens its scene", UKeysShowScenes, "Reset U2",
       [](Console& c) {
         const bool scene = c.WaitForCommandLine("> Scene 2") && c.WaitForText("1.Scene");
         c.Keys("Shift Scene");
         return scene;
       }},
      {"U-key as a scene key during a store stores that scene", UKeysShowScenes, "Reset Chan 7 Full Store U3",
       [](Console& c) {
         const bool stored = c.WaitForText("SCENE STORED(#3)");
         c.Keys("Reset Shift Scene Reset Scene 3 PB4 Reset");
         c.Fader(3, 255);
         const bool holds = c.WaitForLevel(7, 255);
         c.Fader(3, 0);
         return stored && holds;
       }},
      {"U-key in playback mode (code 54) flashes its playback", nullptr, "", nullptr,
       "no panel U-key sends code 54 to these keys on a screen that shows playbacks: where a screen takes the "
       "playback keys the U-keys send the playback code (55, the channel and object rows above), and where they "
       "are number keys the screen takes the number for its own objects"},
      {"SELECT in the editor opens the assignment of a loaded playback", nullptr, "Edit PB1",
       Opens("PlayBack 1", "Edit Scene")},
      {"SELECT in the editor opens the assignment of an empty playback", nullptr, "Edit PB2",
       Opens("PlayBack 2", "PlayBack As XFader")},
      {"flash key in the editor still flashes", nullptr, "Edit", FlashesPlaybackOne},
      // Playback go, stop, level and flash level (codes 42, 43, 38, 39)
      // come from the MIDI unit only: no key of the panel sends them.
      {"PLAYBACK asks for a playback to load", nullptr, "Pb",
       [](Console& c) { return c.WaitFor([&] { return SoftKeyLine(c) == "Back << "; }); }},
      {"Display opens the display selection", nullptr, "[Display]", flow::CommandShows("Select View:")},
      {"Live Display shows the programmer's fixture set live", nullptr, "Shift [Live Display]",
       Opens("Live:", "FlowSpot")},
      {"SCENE opens the scene screen", nullptr, "Scene", Opens("Scene", "1.Scene")},
      {"CHASE opens the chase screen", nullptr, "Chase", flow::CommandShows("> Chase")},
      {"SNAP opens the current snap", nullptr, "Snap", Opens("Snap 1", "1.Snap")},
      {"CUE opens the cue screen", nullptr, "Show", Opens("> Cue", "Loop")},
      {"QLIST opens the Qlist screen", nullptr, "Shift Show", Opens("> Qlist", "Renumber")},
      {"LIB opens the library categories", nullptr, "Lib", Opens("> Lib Focus", "Lock Libraries")},
      {"F on the home screen opens its library bank in the editor", nullptr, "Color",
       Opens("Edit: Lib Color", "By Fixture")},
      {"GROUP opens the group screen", nullptr, "Group", Opens("> Group", "61.All")},
      {"GROUP with a number recalls the group", nullptr, "Group 1 Enter Full", DimmersAre({0, 255, 255, 0})},
      {"Last Selection selects the fixtures selected before", nullptr,
       "ML 4 Full Reset Group [Last Selection] At 5 0", DimmersAre({0, 0, 0, 128})},
      {"Every asks for the n-th fixtures", nullptr, "ML 1 Thru 4 [Every]", Opens("Every:", "Odds")},
      {"Odds selects every other fixture", nullptr, "ML 1 Thru 4 [Every] [Odds] Full", DimmersAre({255, 0, 255, 0})},
      {"EFFECT opens the effects", nullptr, "Effect", Opens("Effect", "Circle")},
      {"PARK opens the park screen", nullptr, "Park", Opens("Dimmer", "UnPark All", "Reset")},
      {"SHIFT + PARK tests the dimmers", nullptr, "Shift Park", Opens("Test", "", "Reset")},
      // SELECT from the PLAYBACK screen: a playback typed, then SHIFT + ON.
      {"SHIFT + ON on the PLAYBACK screen gives the playback typed its SELECT", ScenesOnPlaybacksOneAndThreeUp,
       "Pb 3 Shift On",
       [](Console& c) {
         const bool held = c.WaitForLevel(6, 0) && flow::StaysAt(c, 5, 255, std::chrono::milliseconds(500)) &&
                           flow::AtHome(c);
         FadersDown(c);
         return held;
       }},
      {"SHIFT + ON on the PLAYBACK screen in the editor without LATCH runs nothing", ScenesOnPlaybacksOneAndThreeUp,
       "Edit Pb 3 Shift On",
       [](Console& c) {
         const bool held = flow::StaysAt(c, 6, 255, std::chrono::milliseconds(1000)) && c.Level(5) == 255;
         FadersDown(c);
         return held;
       }},
      {"SHIFT + ON on the PLAYBACK screen after a range", nullptr, "", nullptr,
       "THRU on the PLAYBACK screen takes the typed number as the range's first playback only with the PB-key "
       "flag, which PB sets on the playback control screens and not on this one: PB 1 THRU 3, SHIFT + ON gives "
       "only playback 3 its SELECT"},
      // PARK on the park screen parks the selection (the park screen's own
      // key); the park key's closing branch has no screen that hands it on.
      // Snap by number (code 37) comes from a MIDI program change only, and
      // no key sends the free-playbacks code (10).
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
