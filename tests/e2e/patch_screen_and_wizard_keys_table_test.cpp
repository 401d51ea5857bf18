// The keys of the patch screen (the wizard and the advanced way) and of the
// device choice, one row a key, each pressed on the moving-light rig and
// read where a user sees it: the wizard's text, the patch cells, the setup
// prompt, the screen that follows, the levels of what was patched once
// setup has closed, the show file "Save As Default" writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Group 1 holds spots 2 and 3; the U-keys are number keys.
void BuildShow(Console& c) {
  // The setup first waits for the console to answer GROUP STORED(#1) to the store keys, so the
  // group rows ("ML Group" showing 62.Even) start from a stored group 1.
  flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  // The reset comes after the store has been answered and before the U-keys are made number keys.
  c.Reset();
  flow::UKeysAsNumberKeys(c);
}

// The wizard rows start here, and the advanced-way rows start from Advanced; each opens the same
// patch screen with the wizard flag on or off.
void Wizard(Console& c) { flow::OpenPatchScreen(c, true); }
void Advanced(Console& c) { flow::OpenPatchScreen(c, false); }
// The wizard on a set with its "Add #" wheel chosen (a wheel is chosen by
// its first step, which changes nothing) and set to 0 (CE).
void WizardOn(const std::string& set, Console& c) {
  // The add count starts at 0, so a row that types 7 or turns W1+3 reads exactly that number back
  // under "to add:".
  Wizard(c);
  c.Keys(set);
  flow::Drive(c, "W1+1 CE");
}
// A line of the wizard's text that holds `label` ends in `value`.
std::function<bool(Console&)> WizardShows(std::string label, std::string value) {
  // The returned check re-reads the wizard's text on each try of WaitFor, so a value that appears
  // late still passes.
  return [=](Console& c) {
    return c.WaitFor([&] {
      std::istringstream lines(c.MainArea());
      for (std::string line; std::getline(lines, line);) {
        // Lines without the label are skipped; a match needs the label anywhere on the line and
        // the value at its end.
        if (line.find(label) == std::string::npos) continue;
        // Trailing blanks are dropped first: for the line "Patched Spots:   4  " end points at the
        // '4', so a value of "4" starts at end + 1 - 1 and compares equal.
        const std::size_t end = line.find_last_not_of(' ');
        // The size test keeps end + 1 - value.size() from wrapping below zero when the value is
        // longer than the text before the blanks; the match is on the line's end only, so "6"
        // would also accept a line ending in "26".
        if (end != std::string::npos && end + 1 >= value.size() && line.compare(end + 1 - value.size(), value.size(), value) == 0)
          return true;
      }
      // No matching line in this reading of the screen: WaitFor tries again.
      return false;
    });
  };
}
// The device choice for spot 5, from the advanced way.
void DeviceChoice(Console& c) {
  // Spot 5 is selected before Device, so the device choice applies to it; rows then pick a type
  // with a U-key or a typed number.
  Advanced(c);
  flow::Drive(c, "ML 5 [Device]");
}

// The setup menu is recognised by two of its soft keys together.
bool InSetupMenu(Console& c) { return flow::ShowsSoftKeys(c, {"Create And Patch", "Load Show"}); }
bool OnDeviceChoice(Console& c) {
  // Both the soft keys and the "Select Device:" prompt must show; the ENTER and Device rows from
  // the wizard and the advanced way all end here.
  return flow::ShowsSoftKeys(c, {"From Disk", "Floppy Drive"}) && c.WaitForCommandLine("Select Device:");
}
// Setup closed, then `keys` light DMX address `address`.
std::function<bool(Console&)> AfterSetupLights(std::string keys, int address) {
  return [=](Console& c) {
    // Setup closes first, because the patched channel's level is only read once setup has closed.
    c.Keys("Setup");
    // The wait for the ">" prompt lets setup close before the channel keys are typed; its result
    // is not checked, only the level decides the row.
    c.WaitForCommandLine(">");
    c.Keys(keys);
    // The channel keys end in Full, so the patched address must reach 255.
    return c.WaitForLevel(address, 255);
  };
}

TEST(PatchScreenAndWizardKeysTable, EveryKeyActsAsItsRowSays) {
  // Each row gives its name, the keys or function that prepare it, the keys pressed, and the
  // check; rows with no keys or check carry instead a text saying why the key is not exercised.
  Row rows[] = {
      // The patch screen (122), the wizard.
      {"ML in the wizard starts it on the spots", Wizard, "ML",
       [](Console& c) { return c.WaitForText("SPOTS WIZARD:") && WizardShows("Patched Spots:", "4")(c); }},
      {"CHAN in the wizard starts it on the channels", Wizard, "Chan", flow::Says("CHANNELS WIZARD:")},
      {"the Add # wheel sets how many to add", [](Console& c) { WizardOn("ML", c); }, "W1+3", WizardShows("to add:", "3")},
      {"a number typed sets the wheel chosen", [](Console& c) { WizardOn("ML", c); }, "7", WizardShows("to add:", "7")},
      {"THRU chooses the next wheel and leaves the message line alone", [](Console& c) { WizardOn("ML", c); }, "Thru 9",
       [](Console& c) { return WizardShows("Set starting no. for Spots:", "9")(c) && WizardShows("to add:", "0")(c); }},
      {"ENTER with the channels adds them (as Store) and patches them behind the last address",
       [](Console& c) { WizardOn("Chan", c); }, "Thru 2 5 Thru Thru 1 Enter",
       [](Console& c) {
         // The checked address is the one right after spot 4's iris address, behind the last
         // address the rig has patched, and it must reach full once setup is closed.
         return flow::ShowsSoftKeys(c, {"Scroller", "Next Port"}) &&
                AfterSetupLights("Chan 2 5 Full", flow::RigAddress(4, flow::kIris) + 1)(c);
       }},
      {"Store adds the count from the start number at the address offered", [](Console& c) { WizardOn("Chan", c); },
       "Thru 2 6 Thru Thru 1 [Store]",
       [](Console& c) {
         // This row checks channel 26 at one address further on than the ENTER row checks channel
         // 25.
         return flow::ShowsSoftKeys(c, {"Scroller", "Next Port"}) &&
                AfterSetupLights("Chan 2 6 Full", flow::RigAddress(4, flow::kIris) + 2)(c);
       }},
      {"ENTER with the spots goes on to the device choice", [](Console& c) { WizardOn("ML", c); }, "1 Enter",
       OnDeviceChoice},
      {"Device in the wizard goes on to the device choice", [](Console& c) { WizardOn("ML", c); }, "1 [Device]",
       OnDeviceChoice},
      {"Device with more than the set holds answers FIXTURE NUMBER TOO HIGH", [](Console& c) { WizardOn("ML", c); },
       "Thru 2 5 2 Thru Thru 2 [Device]", flow::Says("FIXTURE NUMBER TOO HIGH")},
      {"CE puts the value of the wheel chosen back to 0", [](Console& c) { WizardOn("ML", c); flow::Drive(c, "W1+3"); },
       "CE", WizardShows("to add:", "0")},
      {"a U-key in the wizard answers ILLEGAL KEY", [](Console& c) { WizardOn("ML", c); }, "U1",
       flow::Says("ILLEGAL KEY")},
      {"a wizard add that does not fit the addresses answers NOT ENOUGH ADDRRESS SPACE and adds nothing",
       [](Console& c) { WizardOn("Chan", c); }, "2 0 0 Thru Thru 2 0 4 7 [Store]",
       [](Console& c) {
         // The refusal is read first, then CE is pressed whatever the answer, so the channel count
         // is checked in every case.
         const bool refused = c.WaitForText("NOT ENOUGH ADDRRESS SPACE");
         c.Keys("CE");
         // The count still reads 26 after the refused add, which shows that no channel was added.
         return refused && WizardShows("Patched Chns:", "26")(c);
       }},
      {"Back in the wizard with a set returns to the wizard's overview", [](Console& c) { WizardOn("ML", c); },
       "[Back <<]", [](Console& c) { return c.WaitForText("PATCH WIZARD") && c.WaitForText("Next free DMX:"); }},
      {"More... leaves the wizard for the advanced way", Wizard, "[More...]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Wizard", "Device", "Clear"}); }},
      {"Save As Default saves the show as the one loaded at start", Wizard, "[Save As Default]",
       [](Console& c) {
         // The file's existence is polled under the console's root folder rather than checked
         // once, since the show file may be written after the key is taken.
         return c.WaitFor([&] { return std::filesystem::exists(c.Folders().Root() / "shows" / "0.csv"); });
       }},

      // The patch screen (122), the advanced way.
      {"CHAN makes the channels the set", Advanced, "Chan", flow::CommandShows("Select: Chn")},
      {"Wizard switches the wizard on", Advanced, "[Wizard]", flow::Says("SPOTS WIZARD:")},
      {"a U-key selects its fixture of the set", Advanced, "ML U2", flow::CommandShows("Spot 2")},
      {"a number typed selects that fixture", Advanced, "ML 3 Next", flow::CommandShows("Spot 4")},
      {"NEXT steps the fixture selection on", Advanced, "ML U1 Next", flow::CommandShows("Spot 2")},
      {"GROUP opens the groups", Advanced, "ML Group", flow::Says("62.Even")},
      {"ENTER goes on to the device choice for the fixtures selected", Advanced, "ML 5 Enter", OnDeviceChoice},
      {"Device with nothing selected answers NO SELECTION EXISTS", Advanced, "ML [Device]",
       flow::Says("NO SELECTION EXISTS")},
      {"Clear deletes the fixtures selected", [](Console& c) { DeviceChoice(c); flow::Drive(c, "U2 [Set]"); },
       "ML 5 [Clear]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("5.FS"); }) && c.WaitForText("4.FS"); }},
      {"Clear with nothing selected answers ILLEGAL KEY", Advanced, "ML [Clear]", flow::Says("ILLEGAL KEY")},
      {"EXTRA opens the DMX address patch", Advanced, "Extra",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Next Port", "Clear", "Set"}) && c.WaitForCommandLine("Dimmer"); }},
      {"a setup soft key navigates: Patch By Fixt", Advanced, "[Patch By Fixt]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"XYptch"}); }},
      {"Back returns to the setup menu", Advanced, "[Back <<]", InSetupMenu},
      {"a key the screen does not take goes to the setup menu's keys: SCENE leaves setup", Advanced, "Scene",
       [](Console& c) { return c.WaitForCommandLine("Scene") && !c.Shows("Setup:"); }},
      {"in help mode every key shows the patch screen's help", Advanced, "Help Chan",
       flow::Says("Tap to display the patched DMX addresses.")},

      // The device choice (124).
      {"a U-key chooses a device type of the show: its name and width", DeviceChoice, "U2",
       flow::CommandShows("FlowSpot(10)")},
      {"Set gives the device type chosen to the fixtures selected", DeviceChoice, "U2 [Set]",
       [](Console& c) { return c.WaitForText("5.FS") && flow::ShowsSoftKeys(c, {"Wizard", "Device"}); }},
      {"ENTER with a number typed gives that device type", DeviceChoice, "2 Enter",
       [](Console& c) { return c.WaitForText("5.FS"); }},
      {"a number of no device type answers ILLEGAL TYPE", DeviceChoice, "9 Enter", flow::Says("ILLEGAL TYPE")},
      {"Set with no device type chosen answers ILLEGAL TYPE", DeviceChoice, "[Set]", flow::Says("ILLEGAL TYPE")},
      {"Floppy Drive switches the device library's medium", nullptr, "", nullptr,
       "the device choice lists the show's own device types, and \"From Disk\" reads the library from the disk "
       "whatever medium the key chose: the switch shows nowhere"},
      {"From Disk opens the device library", DeviceChoice, "[From Disk]",
       [](Console& c) { return c.WaitForCommandLine("Load Device:") && c.WaitForText("1.FlowSpot"); }},
      {"Back returns to the patch screen", DeviceChoice, "[Back <<]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Wizard", "Device"}); }},
      {"a key the screen does not take goes to the setup menu's keys: SETUP closes setup", DeviceChoice, "Setup",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }); }},
      {"the number of dimmers screen (123)", nullptr, "", nullptr, "no key or screen enters it"},
      {"a set beyond the rig's sets answers ILLEGAL SET", nullptr, "", nullptr,
       "the set keys are CHAN, ML and EXTRA: the three sets the rig has"},
      // Last: the spots lose their device type.
      {"Delete of the dimmers' device type answers ILLEGAL FIXTURE", DeviceChoice, "U1 [Delete]",
       flow::Says("ILLEGAL FIXTURE")},
      {"Delete deletes the device type chosen from the show", DeviceChoice, "U2 [Delete]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("1.FS"); }); }},
  };
  // BuildShow prepares the console with group 1 and the U-keys as number keys before the rows run
  // in the order listed.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
