// CE, the DMX address patch keys (DIM, the address screens' keys) and the
// keys whose meaning is a help text only, one row a key, each pressed on the
// moving-light rig and read where a user sees it: the command line, the
// screen that follows, the levels after a patch, the help text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 to 4 hold channels 1 to 4.
void BuildShow(Console& c) { flow::StoreChannelScenes(c, 4); }

bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}
// The DMX address patch screen (112), by its soft keys.
bool OnAddressPatch(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(6) == "1 to 1" && c.Screen().Zone(11) == "Set"; });
}
// Channel 24 moved into the address patch.
void PatchChannel24(Console& c) { c.Keys("Chan 2 4 Extra"); }

// Help mode on the delete screen, where the common keys answer, then `key`:
// its help text shows.
Row HelpOnly(const std::string& key, const std::string& text) {
  return {"in help mode " + key + " shows its help text", [](Console& c) { c.Keys("Delete Help"); }, key,
          flow::Says(text)};
}

TEST(CeDimPatchAndHelpKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // CE (every screen).
      {"CE drops the last digit typed", nullptr, "Chan 1 2 3 CE", flow::CommandShows("> Chn 12")},
      {"CE takes a message away and nothing else",
       [](Console& c) { flow::KeysAnswer(c, "Delete Scene 1 0 5 0 Enter", "ERROR OCCURED"); }, "CE",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("ERROR OCCURED"); }); }},
      {"CE with the channels' levels selected does nothing", [](Console& c) { c.Keys("Chan 1 Thru 3 Full"); }, "CE",
       [](Console& c) { return c.WaitForCommandLine("> Chn 1") && c.WaitForLevel(3, 255); }},
      {"CE with nothing left to take back goes back one screen", [](Console& c) { c.Keys("Scene"); }, "CE", AtHome},
      {"SHIFT + CE goes home and clears the selection", [](Console& c) { c.Keys("Scene 1"); }, "Shift CE",
       [](Console& c) { return AtHome(c) && c.WaitForCommandLine(">"); }},
      {"SHIFT + CE in setup goes home and closes setup: SETUP then opens the setup menu", [](Console& c) {
         c.Keys("Setup");
       },
       "Shift CE Setup", [](Console& c) { return c.WaitForCommandLine("Select Operation:"); }},
      // CE in the patch wizard (the chosen wheel's value back to 0) is a row
      // of patch_screen_and_wizard_keys_table_test.cpp, beside the wizard's
      // other keys.

      // The DMX address patch (DIM, 110 to 113).
      {"DIM moves the selected channel into the address patch and opens it", nullptr, "Chan 2 4 Extra", OnAddressPatch},
      {"ENTER on the address patch patches the channel there too", PatchChannel24, "3 0 Enter",
       [](Console& c) {
         const bool patched = c.WaitForText("PATCH SUCCESSFUL");
         c.Keys("Reset Chan 2 4 Full");
         return patched && c.WaitForLevel(30, 255) && c.WaitForLevel(24, 255);
       }},
      {"DELETE in the editor opens the address patch and, with no address yet, answers ILLEGAL ADDRESS", nullptr,
       "Chan 2 4 Delete", [](Console& c) { return c.WaitForText("ILLEGAL ADDRESS") && OnAddressPatch(c); }},
      {"Clear on the address patch asks, then clears the address typed", PatchChannel24, "3 0 [Clear]",
       [](Console& c) {
         const bool asked = c.WaitForText("ARE YOU SURE?");
         flow::Drive(c, "[O.K.]");
         c.Keys("Reset Chan 2 4 Full");
         return asked && c.WaitForLevel(30, 0);
       }},
      {"NEXT on the address patch steps the address on", [](Console& c) { PatchChannel24(c); c.Keys("3 0 Next"); }, "Enter",
       [](Console& c) {
         const bool patched = c.WaitForText("PATCH SUCCESSFUL");
         c.Keys("Reset Chan 2 4 Full");
         return patched && c.WaitForLevel(31, 255);
       }},
      {"SHIFT + EXTRA on the address patch opens the scroller and external addresses", PatchChannel24, "Shift Extra",
       [](Console& c) { return c.WaitFor([&] { return !OnAddressPatch(c) && c.Screen().Zone(10) == "Back <<"; }); }},
      {"a key the address patch does not take acts as at home", PatchChannel24, "Scene",
       [](Console& c) { return c.WaitForText("1.Scene"); }},
      {"DELETE, DIM, an address, ENTER asks, then clears that address", [](Console& c) { c.Keys("Chan 2 4 Extra 2 4 Enter"); },
       "Reset Delete Extra 2 4 Enter",
       [](Console& c) {
         const bool asked = c.WaitForText("ARE YOU SURE?");
         flow::Drive(c, "[O.K.]");
         c.Keys("Reset Chan 2 4 Full");
         return asked && c.WaitForLevel(24, 0);
       }},
      // ENTER on the scroller and external addresses is a row of
      // park_and_patch_screen_handlers_table_test.cpp.
      {"DELETE, CHAN: a number and ENTER on the fixture addresses answer ILLEGAL ADDRESS, no address being chosen",
       nullptr, "Delete Chan 2 4 Enter", flow::Says("ILLEGAL ADDRESS")},
      {"DELETE, CHAN: DELETE there answers the same", nullptr, "Delete Chan 2 4 Delete",
       flow::Says("ILLEGAL ADDRESS")},
      {"DELETE, CHAN: a U-key selects the channel of the cell above it",
       [](Console& c) {
         flow::UKeysAsNumberKeys(c);
         c.Keys("Delete Chan");
       },
       "",
       [](Console& c) {
         const std::vector<flow::LcdCell> cells = c.Screen().Cells();
         if (cells.empty()) return false;
         c.Keys("U5");
         return c.WaitForCommandLine("Delete: Chn " + std::to_string(std::atoi(cells.front().text.c_str()) + 4));
       }},
      {"DELETE, DIM: a U-key selects the fixture of its number", nullptr, "", nullptr,
       "the DMX address delete shows the addresses, not the fixtures the key selects in the patch, and its ENTER "
       "needs an address, which no key there chooses"},
      {"RESET in the editor goes home", [](Console& c) { c.Keys("Chan 1 Full"); }, "Reset", AtHome},

      // + and - on the object screens.
      {"- and a number take that number out of the selection", nullptr, "Delete Scene 3 Plus 4 Minus 4 Enter",
       [](Console& c) {
         const bool asked = c.WaitForText("ARE YOU SURE?");
         flow::Drive(c, "[O.K.]");
         c.Keys("Reset Scene");
         return asked && c.WaitForText("4.Scene") && !c.Shows("3.Scene");
       }},

      // Keys whose meaning is their help text.
      HelpOnly("Time", "Set the time."),
      HelpOnly("Plus", "Add to the selection"),
      HelpOnly("Full", "Set the intensity to full."),
      HelpOnly("At", "Set a level: fixtures @ level."),
      HelpOnly("Release", "Release fixtures from the Editor"),
      HelpOnly("Control", "Send control commands"),
      {"outside help mode such a key does nothing", [](Console& c) { c.Keys("Delete"); }, "Time",
       [](Console& c) { return c.WaitForCommandLine("> Delete:") && !c.Shows("ILLEGAL KEY"); }},
      // Last: channel 24 stays unpatched.
      {"Clear on the scroller and external addresses, confirmed, unpatches the channels there",
       [](Console& c) { c.Keys("Chan 2 4 Extra 2 4 Chan"); }, "[Clear] [O.K.]",
       [](Console& c) {
         c.Keys("Reset Chan 2 4 Full");
         return c.WaitForLevel(24, 0);
       }},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
