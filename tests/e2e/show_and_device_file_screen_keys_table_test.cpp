// The keys of the show file screens (load, partial load, save, delete), of
// the device library's load and delete screens and of the upload screens,
// one row a key, each pressed on the moving-light rig and read where a user
// sees it: the answer, the screen that follows, the show files in the
// console's own show folder, the levels and cells of what a load brought.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Path of a show's file under the console's root folder: show 5 is "shows/5.csv". The save and
// delete rows read this path's presence or absence.
std::filesystem::path ShowFolder(const Console& c, int show) {
  return c.Folders().Root() / "shows" / (std::to_string(show) + ".csv");
}
// Path of a device type under the same root: "FlowSpot" is "devices/FlowSpot.dev". BuildShow
// copies it with copy_options::recursive, so the path may name a folder as well as a file.
std::filesystem::path DeviceFolder(const Console& c, const std::string& name) {
  return c.Folders().Root() / "devices" / (name + ".dev");
}

// Show 1 holds scene 1 (channel 1 at full) and is saved; scene 2 (channel
// 2) is stored after the save. A second copy of the rig's device type,
// "SpareSpot", lies in the device library to be deleted. The U-keys are
// number keys.
void BuildShow(Console& c) {
  flow::StoreChannelScenes(c, 1);
  // The save comes before scene 2 is stored, so scene 2 is not in show 1's file. ShowOneLoaded and
  // ShowOneMerged tell a full load from a merge only by whether scene 2 survives.
  flow::Drive(c, "Setup [Save Show] 1 [Save]");
  // ASSERT_TRUE in a void function returns from BuildShow when it fails. The later steps are then
  // skipped, and Describe's text goes into the failure message.
  ASSERT_TRUE(c.WaitForText("SAVE SUCCESSFUL")) << c.Describe();
  c.Reset();
  // Scene 2, with channel 2, exists only in the console's current show, never in shows/1.csv.
  flow::StoreChannelScene(c, 2, 2);
  // The spare copy is what the delete-device rows remove while "FlowSpot" stays.
  // std::filesystem::copy throws if "SpareSpot" already exists.
  std::filesystem::copy(DeviceFolder(c, "FlowSpot"), DeviceFolder(c, "SpareSpot"),
                        std::filesystem::copy_options::recursive);
  flow::UKeysAsNumberKeys(c);
}

// Setup's menu counts as shown when both of these soft keys are. Rows that should end back in
// setup use this as their last check.
bool InSetupMenu(Console& c) { return flow::ShowsSoftKeys(c, {"Create And Patch", "Load Show"}); }
// Makes the check for rows that answer with a message and then return to setup. The answer is
// captured by copy, so the lambda outlives the call.
std::function<bool(Console&)> SaysThenSetupMenu(std::string answer) {
  return [=](Console& c) { return c.WaitForText(answer) && InSetupMenu(c); };
}
// Like SaysThenSetupMenu, but the screen stays open: the given soft keys must still show, e.g.
// {"Load"} after RECORD NOT FOUND.
std::function<bool(Console&)> SaysAndStays(std::string answer, std::vector<std::string> softKeys) {
  return [=](Console& c) { return c.WaitForText(answer) && flow::ShowsSoftKeys(c, softKeys); };
}
// The whole show 1 came back: scene 2, stored after its save, is gone.
bool ShowOneLoaded(Console& c) {
  // If the answer or the menu never shows, Reset Scene is not pressed and the row fails at once.
  if (!c.WaitForText("LOAD SUCCESSFUL") || !InSetupMenu(c)) return false;
  // Reset Scene brings up the scene list that the waits below read.
  c.Keys("Reset Scene");
  // Scene 1 must appear before the absence of scene 2 is awaited. Otherwise the absence could be
  // read before the list is drawn and pass on an empty screen.
  return c.WaitForText("1.Scene") && c.WaitFor([&] { return !c.Shows("2.Scene"); });
}
// A load of show 1 leaves scene 2 standing beside scene 1.
bool ShowOneMerged(Console& c) {
  if (!c.WaitForText("LOAD SUCCESSFUL") || !InSetupMenu(c)) return false;
  c.Keys("Reset Scene");
  // Both scenes must appear, so after a full load the second wait fails.
  return c.WaitForText("1.Scene") && c.WaitForText("2.Scene");
}

// These openers fill a Row's second field and run before the row's keys are pressed.
void LoadShowScreen(Console& c) { flow::Drive(c, "Setup [Load Show]"); }
void PartialLoadScreen(Console& c) { flow::Drive(c, "Setup [Load Show] [Partial Load]"); }
void SaveShowScreen(Console& c) { flow::Drive(c, "Setup [Save Show]"); }
void DeleteShowScreen(Console& c) { flow::Drive(c, "Setup [Delete Show]"); }
// Spot 5 selected on the patch screen, then its device chosen from the
// device library: the library's list shows.
void DeviceLibraryScreen(Console& c) {
  flow::OpenPatchScreen(c, false);
  // Typing "5" selects spot 5. The Set rows then wait for "5.FS", the spot shown with the loaded
  // type.
  flow::Drive(c, "5 [Device] [From Disk]");
}
// Delete Device is reached from the same patch screen as the library.
void DeleteDeviceScreen(Console& c) {
  flow::OpenPatchScreen(c, false);
  flow::Drive(c, "[Delete Device]");
}
void ShowUploadScreen(Console& c) { flow::Drive(c, "Setup [System Options] [I/O] [Upload Files]"); }
// The device upload is reached through the show upload's Devices key, the same step the "Devices
// opens the device upload" row checks.
void DeviceUploadScreen(Console& c) { flow::Drive(c, "Setup [System Options] [I/O] [Upload Files] [Devices]"); }

// A partial load of show 1 by its soft key: it loads and setup's menu follows.
Row PartialLoad(const std::string& part) {
  // Every part row chooses show 1 by U1 and then presses the part's soft key.
  // PartialLoad("Groups") gives the keys "U1 [Groups]" and the title "\"Groups\" loads that part
  // of the show chosen". The part name is used as given for both.
  return {"\"" + part + "\" loads that part of the show chosen", PartialLoadScreen, "U1 [" + part + "]",
          SaysThenSetupMenu("LOAD SUCCESSFUL")};
}

// One test runs the whole table. Each row gives a title, a screen opener, keys and a check.
TEST(ShowAndDeviceFileScreenKeysTable, EveryKeyActsAsItsRowSays) {
  // The show 6 deleted below is the one the "U6 [Save]" row writes, so that row stands before it.
  Row rows[] = {
      // Load, save and delete show (127, 129, 130). The merge first, while
      // scene 2 stands.
      {"Merge loads the show chosen beside what is there", LoadShowScreen, "U1 [Merge]", ShowOneMerged},
      {"a typed number shows on the command line", LoadShowScreen, "1", flow::CommandShows("Select File: 1")},
      {"ENTER loads the show typed entirely", LoadShowScreen, "1 Enter", ShowOneLoaded},
      {"a U-key chooses its show", LoadShowScreen, "U1", flow::CommandShows("Select File: 1")},
      {"the chosen show's U-key again loads it", LoadShowScreen, "U1 U1", ShowOneLoaded},
      {"Load loads the show chosen", LoadShowScreen, "U1 [Load]", ShowOneLoaded},
      {"Partial Load opens the parts to load", LoadShowScreen, "[Partial Load]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Load Patch", "Scenes", "Qlist"}); }},
      {"Save saves the show in the slot typed", SaveShowScreen, "5 [Save]",
       [](Console& c) { return c.WaitForText("SAVE SUCCESSFUL") && InSetupMenu(c) && std::filesystem::exists(ShowFolder(c, 5)); }},
      {"a U-key of an empty slot chooses it for a save", SaveShowScreen, "U6 [Save]",
       [](Console& c) { return c.WaitForText("SAVE SUCCESSFUL") && std::filesystem::exists(ShowFolder(c, 6)); }},
      {"USITT ASCII, then Save, writes the show as text", SaveShowScreen, "7 [USITT ASCII] [Save]",
       flow::Says("TEXT STORED")},
      {"Delete asks, then deletes the show chosen", DeleteShowScreen, "6 [Delete] [O.K.]",
       [](Console& c) {
         // The absence of the file alone would also pass had show 6 never been saved. The answer
         // and the return to setup show that a delete really ran.
         return c.WaitForText("DELETE SUCCESSFUL") && InSetupMenu(c) && !std::filesystem::exists(ShowFolder(c, 6));
       }},
      {"a range deletes every show in it, each asked",
       [](Console& c) {
         // Shows 8 and 9 are saved here so the range has two files to delete. The answer to each
         // save is awaited before Reset.
         for (const char* show : {"8", "9"}) {
           flow::Drive(c, std::string("Setup [Save Show] ") + show + " [Save]");
           c.WaitForText("SAVE SUCCESSFUL");
           c.Reset();
         }
         // The delete screen is opened last, so the row's keys start on it.
         DeleteShowScreen(c);
       },
       "8 Thru 9 [Delete] [O.K.] [O.K.]",
       [](Console& c) {
         // Both files must be gone. The keys answer O.K. twice, once for each show in the range.
         return c.WaitForText("DELETE SUCCESSFUL") && !std::filesystem::exists(ShowFolder(c, 8)) &&
                !std::filesystem::exists(ShowFolder(c, 9));
       }},
      {"Delete answered Cancel keeps the show", DeleteShowScreen, "1 [Delete] [Cancel]",
       [](Console& c) { return c.WaitForText("OPERATION CANCELLED") && std::filesystem::exists(ShowFolder(c, 1)); }},
      {"a U-key of an empty slot answers RECORD NOT FOUND on the load", LoadShowScreen, "U9",
       SaysAndStays("RECORD NOT FOUND", {"Load"})},
      {"Load with nothing chosen answers NO SELECTION EXISTS", LoadShowScreen, "[Load]",
       SaysAndStays("NO SELECTION EXISTS", {"Load"})},
      {"Floppy Drive shows the floppy's shows (none there)", LoadShowScreen, "[Floppy Drive]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("***"); }) && flow::ShowsSoftKeys(c, {"Load"}); }},
      {"Import ASCII asks before it loads the show's text", LoadShowScreen, "[Import ASCII] [Cancel]",
       SaysAndStays("OPERATION CANCELLED", {"Load"})},
      {"Back returns to the setup menu", LoadShowScreen, "[Back <<]", InSetupMenu},
      {"a key the screen does not take goes to the setup menu's keys: SCENE leaves setup", LoadShowScreen, "Scene",
       [](Console& c) { return c.WaitForText("1.Scene") && c.WaitForCommandLine("Scene"); }},

      // Partial load (128).
      PartialLoad("Load Patch"),
      {"\"Scenes\" loads the scenes of the show chosen", PartialLoadScreen, "U1 [Scenes]",
       [](Console& c) {
         // Unlike ShowOneLoaded, Reset Scene is pressed even when the answer never shows. The row
         // then still fails through loaded.
         const bool loaded = c.WaitForText("LOAD SUCCESSFUL") && InSetupMenu(c);
         c.Keys("Reset Scene");
         // Loading the scenes part replaces the scenes: scene 2 must vanish, as after a full load
         // of show 1.
         return loaded && c.WaitForText("1.Scene") && c.WaitFor([&] { return !c.Shows("2.Scene"); });
       }},
      PartialLoad("Chasers"),
      PartialLoad("Patch + Libreries"),
      PartialLoad("Effects"),
      PartialLoad("Groups"),
      PartialLoad("Qlist"),
      {"a number typed before a part is its show", PartialLoadScreen, "1 [Groups]", SaysThenSetupMenu("LOAD SUCCESSFUL")},
      {"Back returns to the show list", PartialLoadScreen, "[Back <<]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Partial Load", "Load"}); }},
      {"a key the screen does not take goes to the setup menu's keys: SETUP closes setup", PartialLoadScreen, "Setup",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }); }},

      // Device library (131).
      {"a U-key chooses a device type", DeviceLibraryScreen, "U1", flow::CommandShows("FlowSpot")},
      {"ENTER with a number typed chooses that device type and loads nothing", DeviceLibraryScreen, "1 Enter",
       [](Console& c) { return c.WaitForCommandLine("FlowSpot") && flow::ShowsSoftKeys(c, {"Floppy Drive", "Set"}); }},
      {"ENTER with 0 typed answers ILLEGAL NUMBER", DeviceLibraryScreen, "0 Enter",
       SaysAndStays("ILLEGAL NUMBER", {"Set"})},
      {"Set loads the device type chosen and gives it to the selected spot", DeviceLibraryScreen, "U1 [Set] [O.K.]",
       [](Console& c) { return c.WaitForText("5.FS"); }},
      {"the chosen device type's U-key again loads it", DeviceLibraryScreen, "U1 U1 [O.K.]",
       [](Console& c) { return c.WaitForText("5.FS"); }},
      {"ENTER with a device type chosen loads it", DeviceLibraryScreen, "U1 Enter [O.K.]",
       [](Console& c) { return c.WaitForText("5.FS"); }},
      {"Set with nothing chosen answers ILLEGAL KEY", DeviceLibraryScreen, "[Set]", SaysAndStays("ILLEGAL KEY", {"Set"})},
      {"Back returns to the device types of the show", DeviceLibraryScreen, "[Back <<]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"From Disk", "Delete", "Set"}); }},
      {"Floppy Drive goes on to the device screen's key: the floppy's device types show (none there)",
       DeviceLibraryScreen, "[Floppy Drive]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("FlowSpot"); }) && flow::ShowsSoftKeys(c, {"Set"}); }},

      // Delete device (132).
      {"a U-key chooses a device type of the library", DeleteDeviceScreen, "U2", flow::CommandShows("SpareSpot")},
      {"Delete asks, then deletes the device type chosen from the library", DeleteDeviceScreen, "U2 [Delete] [O.K.]",
       [](Console& c) {
         // FlowSpot must remain. Only the entry chosen by U2 is deleted, and the "a U-key chooses"
         // row shows that U2 is "SpareSpot".
         return c.WaitForText("DELETE SUCCESSFUL") && !std::filesystem::exists(DeviceFolder(c, "SpareSpot")) &&
                std::filesystem::exists(DeviceFolder(c, "FlowSpot"));
       }},
      {"Floppy Drive shows the floppy's device types (none there)", DeleteDeviceScreen, "[Floppy Drive]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("FlowSpot"); }) && flow::ShowsSoftKeys(c, {"Delete"}); }},
      {"Back returns to the setup menu", DeleteDeviceScreen, "[Back <<]", InSetupMenu},

      // Upload (159, 160).
      {"a U-key chooses the show to send", ShowUploadScreen, "U1", flow::CommandShows("Select File: 1")},
      {"the chosen show's U-key again answers ERROR OCCURED", ShowUploadScreen, "U1 U1",
       SaysAndStays("ERROR OCCURED", {"Upload"})},
      {"Upload sends the show chosen", nullptr, "", nullptr,
       "the file transfer looks for its peer on the network; a test sends nothing there"},
      {"Devices opens the device upload", ShowUploadScreen, "[Devices]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Shows", "Upload"}); }},
      {"Back on the show upload returns to I/O", ShowUploadScreen, "[Back <<]", flow::CommandShows("I/O")},
      {"a U-key chooses the device type to send", DeviceUploadScreen, "U1", flow::CommandShows("FlowSpot")},
      {"Shows opens the show upload", DeviceUploadScreen, "[Shows]",
       [](Console& c) { return flow::ShowsSoftKeys(c, {"Devices", "Upload"}); }},
      {"Back on the device upload returns to I/O", DeviceUploadScreen, "[Back <<]", flow::CommandShows("I/O")},
      {"Upload while master or slave mode is on answers that files cannot be sent", nullptr, "", nullptr,
       "master and slave mode need a peer console on the network"},
  };
  // Hands the table and BuildShow to the runner. Rows with a null opener and check carry, as their
  // last field, the reason their keys cannot be pressed in a test.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
