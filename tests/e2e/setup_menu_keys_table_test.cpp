// The keys of the setup menu, of its navigation soft keys and of the keys
// every setup screen shares, one row a key, each pressed on the
// moving-light rig and read where a user sees it: the screen that follows
// (its soft keys and the setup prompt on the command line), the levels once
// setup has closed, the help text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scene 1 holds channel 1 at full.
void BuildShow(Console& c) { flow::StoreChannelScenes(c, 1); }

bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}
void InSetup(Console& c) { flow::OpenSetup(c); }
void OnPatchScreen(Console& c) { flow::OpenPatchScreen(c, false); }

// The screen that follows, by its soft keys and its prompt.
std::function<bool(Console&)> Opens(std::vector<std::string> softKeys, std::string prompt) {
  return [=](Console& c) { return flow::ShowsSoftKeys(c, softKeys) && c.WaitForCommandLine(prompt); };
}
// Setup closed (the command line shows no setup prompt) and then the
// keys `then` give what `effect` checks: the key acted where setup closed to.
std::function<bool(Console&)> LeftSetupAnd(std::string then, std::function<bool(Console&)> effect) {
  return [=](Console& c) {
    const bool left = c.WaitFor([&] { return c.CommandLine().find("Setup:") == std::string::npos; });
    flow::Drive(c, then);
    return left && effect(c);
  };
}
std::function<bool(Console&)> LevelIs(int address, int level) {
  return [=](Console& c) { return c.WaitForLevel(address, level); };
}
// The Operator logs on through Tools, Config Users, with the password asked
// at start so that leaving the users menu keeps the Operator.
void AsOperatorInSetup(Console& c) {
  c.Keys("Setup");
  flow::Drive(c, "[System Options] [Tools] [Config Users] [Enable PassWord] [Change User] 5 0 8 1 Enter");
  c.Keys("Setup Setup");
}

TEST(SetupMenuKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Entering and leaving setup.
      {"SETUP opens the setup menu", nullptr, "Setup",
       Opens({"Patch By Fixt", "Create And Patch", "Load Show", "Save Show", "Delete Show", "System Options"},
             "Select Operation:")},
      {"SETUP in setup closes it", InSetup, "Setup", AtHome},
      {"Back in the setup menu closes setup", InSetup, "[Back <<]", AtHome},
      {"RESET in setup closes it", InSetup, "Reset", AtHome},
      {"closing setup puts the patch changes made in it to work", [](Console& c) {
         flow::Drive(c, "Setup [Patch By Fixt] ML 1 [XYptch] [-X]");
       },
       "Setup",
       [](Console& c) {
         const bool inverted = c.WaitForLevel(flow::RigAddress(1, flow::kPan), 127);
         flow::Drive(c, "Setup [Patch By Fixt] ML 1 [XYptch] [Norm] Setup");
         return inverted && c.WaitForLevel(flow::RigAddress(1, flow::kPan), 128);
       }},

      // The navigation soft keys.
      {"Patch By Fixt opens the fixture properties on the spots", InSetup, "[Patch By Fixt]",
       [](Console& c) { return Opens({"XYptch", "Dimmers Properties"}, "Spot")(c) && c.WaitForText("1.FS/1101"); }},
      {"Patch By Fixt on the patch screen does the same", OnPatchScreen, "[Patch By Fixt]",
       Opens({"XYptch", "Dimmers Properties"}, "Spot")},
      {"Patch By Dimmer on the patch screen opens the DMX address patch", OnPatchScreen, "[Patch By Dimmer]",
       Opens({"Next Port", "Clear", "Set"}, "Dimmer")},
      {"Create And Patch opens the wizard without asking again once it was chosen",
       [](Console& c) {
         flow::OpenPatchScreen(c, true);
         c.Reset();
         c.Keys("Setup");
       },
       "[Create And Patch]",
       [](Console& c) { return c.WaitForText("WIZARD") && !c.Shows("USE WIZARD?"); }},
      {"Load Show opens the show list to load", InSetup, "[Load Show]",
       Opens({"Partial Load", "Merge", "Load"}, "Select File:")},
      {"Save Show opens the show list to save", InSetup, "[Save Show]", Opens({"USITT ASCII", "Save"}, "Select File:")},
      {"Delete Show opens the show list to delete", InSetup, "[Delete Show]",
       Opens({"Floppy Drive", "Delete"}, "Select File:")},
      {"System Options opens the system options", InSetup, "[System Options]", Opens({"Tools", "I/O"}, "System")},
      {"the diagnostics entry", nullptr, "", nullptr,
       "no soft key, panel key or PC key sends the setup navigation's argument 8"},
      {"Delete Device on the patch screen opens the device library to delete from", OnPatchScreen, "[Delete Device]",
       [](Console& c) { return Opens({"Delete"}, "Select Device:")(c) && c.WaitForText("FlowSpot"); }},
      {"Upload Files in I/O opens the show upload", InSetup, "[System Options] [I/O] [Upload Files]",
       Opens({"Devices", "Upload"}, "Select File:")},
      {"Devices on the show upload opens the device upload", InSetup,
       "[System Options] [I/O] [Upload Files] [Devices]", Opens({"Shows", "Upload"}, "Select Device:")},
      {"Shows on the device upload opens the show upload again", InSetup,
       "[System Options] [I/O] [Upload Files] [Devices] [Shows]", Opens({"Devices", "Upload"}, "Select File:")},
      {"the navigation's argument 9 answers ILLEGAL KEY", nullptr, "", nullptr, "no soft key carries argument 9"},
      {"a setup soft key's release navigates nothing", nullptr, "", nullptr,
       "every press is followed by its release on the same soft key: a second navigation to the screen the press "
       "opened shows nothing a user can tell apart"},
      {"the DMX-patch setup key (argument 2) in the setup menu", nullptr, "", nullptr,
       "no soft key of the setup menu carries it; the scroller and external address keys that do (screens 125 and "
       "113) are taken by those screens' own handlers"},
      {"in help mode a setup entry shows its help and opens nothing", InSetup, "Help [Load Show]",
       [](Console& c) { return c.WaitForText("Load a show.") && flow::ShowsSoftKeys(c, {"Create And Patch"}); }},
      {"entering the setup menu clears the patch selection", [](Console& c) {
         flow::Drive(c, "Setup [Patch By Fixt] ML 1 Thru 2 [Back <<]");
       },
       "[Patch By Fixt]",
       [](Console& c) {
         return flow::ShowsSoftKeys(c, {"XYptch"}) && c.WaitForCommandLine("Spot") &&
                c.CommandLine().find("Spot 1") == std::string::npos;
       }},

      // The keys every setup screen shares: setup closes, then the key acts.
      {"FOCUS in setup closes it and opens the focus libraries", InSetup, "Focus",
       LeftSetupAnd("", [](Console& c) { return c.WaitForCommandLine("Lib"); })},
      {"CHAN in setup closes it and selects channels", InSetup, "Chan",
       LeftSetupAnd("1 Full", LevelIs(1, 255))},
      {"ML in setup closes it and selects spots", InSetup, "ML",
       LeftSetupAnd("1 Full", LevelIs(flow::RigAddress(1, flow::kDimmer), 255))},
      {"SCENE in setup closes it and opens the scenes", InSetup, "Scene",
       LeftSetupAnd("", [](Console& c) { return c.WaitForCommandLine("Scene") && c.WaitForText("1.Scene"); })},
      {"CHASE in setup closes it and opens the chases", InSetup, "Chase",
       LeftSetupAnd("", flow::CommandShows("Chase"))},
      {"SNAP in setup closes it and opens the snaps", InSetup, "Snap",
       LeftSetupAnd("", flow::CommandShows("Snap"))},
      {"SHOW in setup closes it and opens the cues", InSetup, "Show",
       LeftSetupAnd("", flow::CommandShows("Cue"))},
      {"SHIFT + SHOW in setup closes it and opens the Qlists", InSetup, "Shift Show",
       LeftSetupAnd("", flow::CommandShows("Qlist"))},
      {"COPY in setup closes it and starts a copy", InSetup, "Copy",
       LeftSetupAnd("", flow::CommandShows("Copy"))},
      {"MOVE (SHIFT + COPY) in setup closes it and starts a move", InSetup, "Shift Copy",
       LeftSetupAnd("", flow::CommandShows("Move"))},
      {"PB in setup closes it and nothing more", InSetup, "Pb", AtHome},

      // Last: the Operator stays logged on.
      {"an entry the user has no right to answers ACCESS DENIED and opens nothing", AsOperatorInSetup,
       "[Save Show]",
       [](Console& c) {
         const bool denied = c.WaitForText("ACCESS DENIED") && flow::ShowsSoftKeys(c, {"Create And Patch"});
         flow::Drive(c, "[Load Show]");
         return denied && flow::ShowsSoftKeys(c, {"Partial Load"});
       }},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
