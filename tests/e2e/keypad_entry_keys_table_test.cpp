// The keypad's keys as they type a number: digits, the point in cue
// numbers, CE, THRU and the slash; one row a key, pressed on
// the moving-light rig and read on the levels, the command line and the
// answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console_system.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Channels `first` to `last` at full, the DMX addresses in `dark` at 0 and
// those in `lit` at full.
bool Lights(Console& c, int first, int last, const std::vector<int>& lit, const std::vector<int>& dark) {
  c.Keys("Reset Chan " + flow::Digits(first) + " Thru " + flow::Digits(last) + " Full");
  bool held = true;
  for (int address : lit) held = c.WaitForLevel(address, 255) && held;
  for (int address : dark) held = c.WaitFor([&] { return c.Level(address) == 0; }) && held;
  return held;
}
// PATCH SUCCESSFUL, then the lit and dark addresses with channels `first` to
// `last` at full; `undo` puts the patch back for the rows after.
std::function<bool(Console&)> Patched(int first, int last, std::vector<int> lit, std::vector<int> dark,
                                      std::string undo) {
  return [=](Console& c) {
    const bool patched = c.WaitForText("PATCH SUCCESSFUL");
    const bool held = Lights(c, first, last, lit, dark);
    flow::Drive(c, "Reset " + undo + " Reset");
    return patched && held;
  };
}
// ENTER on the address patch with nothing to patch shows the port of the
// address typed: port 1 again.
const std::string kBackOnPortOne = "Reset Extra 1 Slash 1 Enter Reset";

// The layout the console hands to the PC's display panes (the rig console
// draws no panes).
std::uint32_t LayoutChosen(Console& c) {
  CConsoleSystem& system = c.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  return system.Header().Display.select_index;
}

// Scene 1 on playbacks 3 to 5 (their faders down).
void OnThreeToFive(Console& c) {
  flow::Drive(c, "Scene 1 PB 3 Thru 5 Enter");
  flow::ExpectHeld(c, c.WaitForText("5. S1"), "scene 1 on playbacks 3 to 5");
  c.Keys("Reset");
}
// Scene 1 on playback 3 and scene 2 on playback 4 (their faders down).
void OnThreeAndFour(Console& c) {
  flow::Drive(c, "Scene 1 PB 3 Enter Reset Scene 2 PB 4 Enter");
  flow::ExpectHeld(c, c.WaitForText("4. S2"), "scenes 1 and 2 on playbacks 3 and 4");
  c.Keys("Reset");
}
// The playback cells show something on the playbacks `on` and nothing on
// `off`; every playback is freed again for the rows after.
std::function<bool(Console&)> OnPlaybacks(std::vector<int> on, std::vector<int> off) {
  return [=](Console& c) {
    c.Keys("Reset");
    bool held = true;
    for (int p : on) held = c.WaitForText(std::to_string(p) + ". S1") && held;
    for (int p : off) held = !c.Shows(std::to_string(p) + ". S") && held;
    flow::Drive(c, "Reset Free PB 1 Thru 9 Enter Reset");
    return held && c.WaitFor([&] { return !c.Shows(". S"); });
  };
}

// The command line starts with `start` and ends on the range's last number,
// 3 (the THRU glyph between them reads as no text).
std::function<bool(Console&)> RangeShows(std::string start) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      const std::string line = c.CommandLine();
      return line.rfind(start, 0) == 0 && line.back() == '3';
    });
  };
}

// Channel `on` at full and channel `off` dark.
std::function<bool(Console&)> ChannelFull(int on, int off) {
  return [=](Console& c) { return c.WaitForLevel(on, 255) && c.Level(off) == 0; };
}

TEST(KeypadEntryKeysTable, EveryKeypadKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"digits build the number: 1, 2 is 12", nullptr, "Chan 1 2 Full", ChannelFull(12, 1)},
      {"a fifth digit starts the number afresh: 9999 then 5 is 5", nullptr, "Chan 9 9 9 9 5 Full", ChannelFull(5, 9)},
      {"CE drops the last digit: 12 becomes 1", nullptr, "Chan 1 2 CE Full", ChannelFull(1, 12)},
      {"CE on one digit clears it: the next digit stands alone", nullptr, "Chan 7 CE 3 Full", ChannelFull(3, 7)},
      {"the point in a cue number: 1, 2, point, 5 is cue 12.5", nullptr, "Chan 1 Full Store Show 1 2 Dot 5 Enter",
       flow::Says("CUE STORED(#12.5)")},
      {"CE in a cue number drops the tenths first: 12.5 becomes 12.0", nullptr, "Store Show 1 2 Dot 5 CE",
       flow::CommandShows("Cue 12.0")},
      {"CE again drops the last whole digit: 12.0 becomes 1.0", nullptr, "Store Show 1 2 Dot 5 CE CE",
       flow::CommandShows("Cue 1.0")},
      {"the slash with nothing typed answers ILLEGAL KEY", nullptr, "ML Slash", flow::Says("ILLEGAL KEY")},
      {"THRU on the park screen with a set chosen selects the range", nullptr, "Park ML 1 Thru 3",
       RangeShows("> Spot 1")},
      // The point outside a cue number.
      {"the point on an editor screen recalls the last selection", nullptr, "Chan 3 Full Chan Dot Zero",
       [](Console& c) { return c.WaitForCommandLine("Chn 3") && c.WaitForLevel(3, 0); }},
      {"the point on another screen outside a cue number answers ILLEGAL KEY", nullptr, "Scene Dot",
       flow::Says("ILLEGAL KEY")},
      {"the point with nothing typed in a cue number starts it at 0: point, 5 is cue 0.5", nullptr,
       "Chan 1 Full Store Show Dot 5 Enter", flow::Says("CUE STORED(#0.5)")},

      // THRU by screen.
      {"THRU with nothing typed is TIME on the cue times", nullptr, "", nullptr,
       "a row of cue_keys_table_test.cpp (\"THRU acts as TIME\"), beside the cue time screen's other keys"},
      {"THRU on the assign to playback screen (54) after PB: the scene goes on playbacks 3 to 5", nullptr,
       "Scene 1 PB 3 Thru 5 Enter", OnPlaybacks({3, 4, 5}, {2, 6})},
      {"THRU on the playback control screen (53) after PB: FREE frees playbacks 3 and 4", OnThreeToFive,
       "Free PB 3 Thru 4 Enter", OnPlaybacks({5}, {3, 4})},
      {"THRU on the store screen (86) after PB: the editor is stored into playbacks 3 and 4", OnThreeAndFour,
       "Chan 5 Full Store PB 3 Thru 4 Enter",
       [](Console& c) {
         // Each scene stored over is asked for.
         for (int asked = 0; asked < 2 && c.WaitFor([&] { return c.Shows("ARE YOU SURE?"); }, std::chrono::milliseconds(500));
              ++asked)
           flow::Drive(c, "[O.K.]");
         c.Keys("Reset");
         bool held = true;
         for (int playback : {3, 4}) {
           c.Fader(playback - 1, 255);
           held = c.WaitForLevel(5, 255) && held;
           c.Fader(playback - 1, 0);
           held = c.WaitForLevel(5, 0) && held;
         }
         // Scenes 1 and 2 as they were, the playbacks free.
         flow::Drive(c, "Reset Chan 1 Full Store Scene 1 Enter [O.K.] Reset Chan 2 Full Store Scene 2 Enter [O.K.] "
                        "Reset Free PB 1 Thru 9 Enter Reset");
         return held;
       }},
      {"THRU on the playback number screen (115) after PB", nullptr, "", nullptr,
       "the first playback it sets is read by no key of that screen (its ENTER is the playback control "
       "screen's other key), so nothing a user sees follows from it"},
      {"THRU on the park screen with no set chosen selects the DMX addresses of the range", nullptr,
       "Park 2 Thru 4 Full Park",
       [](Console& c) {
         const bool said = c.WaitForText("PARKED");
         c.Keys("Reset");
         const bool held = c.WaitForLevel(2, 255) && c.WaitForLevel(4, 255) && c.Level(1) == 0 && c.Level(5) == 0;
         flow::Drive(c, "Park [UnPark All] [O.K.] Reset");
         return said && held && c.WaitForLevel(3, 0);
       }},
      {"THRU on an object screen adds the range to the command line's numbers", nullptr, "Scene 1 Thru 3",
       RangeShows("> Scene 1")},
      {"THRU on the editor selects the fixtures of the range", nullptr, "Chan 1 Thru 3 Full",
       [](Console& c) { return c.WaitForLevel(1, 255) && c.WaitForLevel(3, 255) && c.Level(4) == 0; }},
      {"THRU in the patch wizard", nullptr, "", nullptr,
       "the wizard takes THRU itself (it chooses the next wheel): rows of patch_screen_and_wizard_keys_table_test.cpp"},
      {"digits after AT with several numbers chosen (screens 6, 7, 12, 87, 96, 117) keep the number as the range's",
       nullptr, "", nullptr,
       "no handler reads that copy: the range's number is read only after THRU, which sets it itself"},
      {"digits in edit mode keep the two numbers of the Qlist screens", nullptr, "", nullptr,
       "no screen reads those two numbers"},
      {"the keypad's escape (77) leaves the screen", nullptr, "", nullptr,
       "no PC key sends it: the PC keyboard's table has no row for Esc"},
      {"keypad arguments 73, 74 and 76", nullptr, "", nullptr, "no panel key or PC key sends them"},

      // THRU on the DMX address screens.
      {"THRU on the DMX address delete (110): 20 THRU 22 clears all three addresses", nullptr,
       "Delete Extra 2 0 Thru 2 2 Enter",
       flow::ShowsThen("ARE YOU SURE?", "[O.K.]", [](Console& c) {
         const bool held = Lights(c, 19, 23, {19, 23}, {20, 21, 22});
         // Channels 20 to 22 back on their addresses, one after another.
         flow::Drive(c, "Reset Chan 2 0 Thru 2 2 Extra 2 0 Enter");
         return c.WaitForText("PATCH SUCCESSFUL") && held;
       })},
      {"THRU on the DMX address patch (112): 30 THRU 32 patches the channel on all three", nullptr,
       "Chan 2 4 Extra 3 0 Thru 3 2 Enter", Patched(24, 24, {24, 30, 31, 32}, {33}, "Delete Extra 3 0 Thru 3 2 Enter [O.K.]")},
      {"THRU on the scroller and external addresses (113): 20 THRU 22 adds channels 20 to 22", nullptr,
       "Chan 2 4 Extra 3 0 Chan 2 0 Thru 2 2 Enter",
       Patched(20, 24, {30, 31, 32, 33}, {34}, "Delete Extra 3 0 Thru 3 3 Enter [O.K.]")},

      // The point on the display select.
      {"the point on the display select chooses layout 10 and is home at once", nullptr, "[Display] Dot",
       [](Console& c) { return flow::AtHome(c) && LayoutChosen(c) == 10; }},

      // The slash (port / address). ENTER on the address patch leaves the
      // port of the address it patched on show, through RESET: each row
      // ends on port 1 again.
      {"the slash on the DMX address patch (112): 2 / 5 is port 2's address 5", nullptr,
       "Chan 2 4 Extra 2 Slash 5 Enter",
       Patched(24, 24, {24, 517}, {5}, "Delete Extra 2 Slash 5 Enter [O.K.] " + kBackOnPortOne)},
      {"the slash on the DMX address delete (110): 1 / 24 with port 2 on show is port 1's address 24",
       [](Console& c) { flow::KeysAnswer(c, "Chan 2 4 Extra 2 Slash 5 Enter", "PATCH SUCCESSFUL"); }, "Reset Delete Extra 1 Slash 2 4 Enter",
       flow::ShowsThen("ARE YOU SURE?", "[O.K.]", [](Console& c) {
         const bool held = Lights(c, 24, 24, {517}, {24, 536});
         flow::Drive(c, "Reset Delete Extra 2 Slash 5 Enter [O.K.] Reset Chan 2 4 Extra 1 Slash 2 4 Enter");
         return c.WaitForText("PATCH SUCCESSFUL") && held;
       })},
      {"the slash on the scroller and external addresses (113) makes the number typed a port, not a fixture",
       nullptr, "Chan 2 4 Extra 3 0 Chan 2 Slash Enter", Patched(24, 24, {24, 30}, {31}, "Delete Extra 3 0 Thru 3 1 Enter [O.K.]")},
  };
  flow::RunKeyTableOnNewConsole(rows, [](Console& c) {
    flow::RigReady(c);
    flow::StoreChannelScenes(c, 2);
  });
}

}  // namespace
