// The keys of the fixture address menu and of the DMX address selection,
// one row a key, each pressed on the moving-light rig and read where a user
// sees it: the setup prompt with the fixtures and addresses selected, the
// patch cells, the answer, the levels once setup has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// A dimmer with a colour scroller on an address of its own (its special
// parameter), put in the device library as a user copies a device folder.
void PutScrollerDimmerInTheLibrary(const Console& c) {
  const std::filesystem::path folder = c.Folders().Root() / "devices" / "ScrollDim.dev";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Device.csv") << "DeviceId,FullName,ShortName,NofPars,SwVer\n9,\"ScrollDim\",\"SD\",2,\"10.6R1\"\n";
  std::ofstream(folder / "Parameter.csv") << "ParameterId,KelvoId,Type,Bank,Home,Msb,Lsb,Resolution,Invert,External,NofSteps\n"
                                             "9221,5,3,0,0,0,,,,0,1\n"
                                             "9229,13,1,1,0,1,,0,0,1,2\n"
                                             "9267,51,,,,,,,,,0\n";
  std::ofstream(folder / "Steps.csv") << "StepId,ParameterId,Name,MinValue,MaxValue,StopUp,StopDown,Discrete\n"
                                         "590144,9221,,0,255,0,0,0\n"
                                         "590656,9229,\"Red\",0,127,0,0,0\n"
                                         "590657,9229,\"Blue\",128,255,0,0,0\n";
}

// Spot 5 is a ScrollDim, unpatched; the U-keys are number keys.
void BuildShow(Console& c) {
  PutScrollerDimmerInTheLibrary(c);
  flow::UKeysAsNumberKeys(c);
  flow::OpenPatchScreen(c, false);
  flow::Drive(c, "ML 5 [Device] [From Disk] {2.ScrollDim} [Set]");
  ASSERT_TRUE(c.WaitForText("5.SD")) << c.Describe();
}

// The fixture address menu (125), on the spots.
void AddressMenu(Console& c) { flow::Drive(c, "Setup [Patch By Fixt] ML Extra [Back <<]"); }
// The DMX address selection (126) for spot 5's scroller.
void ScrollerAddresses(Console& c) {
  AddressMenu(c);
  flow::Drive(c, "5 [Extern]");
}

// The menu shows "Scroller Address" and "Scroller" for the channels,
// "External Address" and "Extern" (the same keys) for the spots.
bool OnAddressMenu(Console& c) { return flow::ShowsSoftKeys(c, {"Clear", "Next Port", "Set"}) && c.WaitForCommandLine("Address"); }
bool InSetupMenu(Console& c) { return flow::ShowsSoftKeys(c, {"Create And Patch", "Load Show"}); }
std::function<bool(Console&)> OnMenuShowing(std::string prompt) {
  return [=](Console& c) { return OnAddressMenu(c) && c.WaitForCommandLine(prompt); };
}

TEST(DmxAddressAssignmentKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // The fixture address menu (125).
      {"CHAN makes the channels the set", AddressMenu, "Chan", OnMenuShowing("Chn")},
      {"a U-key selects its fixture", AddressMenu, "U3", OnMenuShowing("Spot 3")},
      {"a number typed shows, then selects its fixture", AddressMenu, "3 Next", OnMenuShowing("Spot 4")},
      {"NEXT steps the fixture selection on", AddressMenu, "U1 Next", OnMenuShowing("Spot 2")},
      {"the page wheel scrolls the set's cells", [](Console& c) { AddressMenu(c); c.Keys("Chan"); }, "W3+2",
       [](Console& c) {
         return c.WaitFor([&] {
           const std::vector<flow::LcdCell> cells = c.Screen().Cells();
           return !cells.empty() && cells.front().text.rfind("1.", 0) != 0;
         });
       }},
      {"GROUP opens the groups", AddressMenu, "Group", flow::Says("62.Even")},
      {"Scroller Address on the channels, none with a scroller, answers NO SCROLLERS SELECTED", AddressMenu,
       "Chan 1 [Scroller Address]", flow::Says("NO SCROLLERS SELECTED")},
      {"External Address with no spot that has one answers NO EXTERNALS SELECTED", AddressMenu,
       "1 [External Address]", flow::Says("NO EXTERNALS SELECTED")},
      {"External Address with a spot that has one opens the DMX patch for it", AddressMenu,
       "5 [External Address]", [](Console& c) { return flow::ShowsSoftKeys(c, {"Clear", "Set"}) && c.WaitForCommandLine("Dimmer"); }},
      {"Extern with no spot that has an external address answers NO EXTERNALS SELECTED", AddressMenu, "1 [Extern]",
       flow::Says("NO EXTERNALS SELECTED")},
      {"Extern with a spot that has one opens the address selection for it", AddressMenu, "5 [Extern]",
       flow::CommandShows("(extern)")},
      {"Clear unpatches the fixtures selected", AddressMenu, "Chan 2 4 [Clear]",
       [](Console& c) {
         c.Keys("Setup");
         c.WaitForCommandLine(">");
         c.Keys("Chan 2 3 Thru 2 4 Full");
         const bool unpatched = c.WaitForLevel(23, 255) && c.Level(24) == 0;
         // Channel 24 back on address 24 for the rows after.
         flow::Drive(c, "Reset Chan 2 4 Extra 2 4 Enter");
         return unpatched && c.WaitForText("PATCH SUCCESSFUL");
       }},
      {"ENTER leaves the menu for the setup menu", AddressMenu, "Enter", InSetupMenu},
      {"Back leaves the menu for the setup menu", AddressMenu, "[Back <<]", InSetupMenu},
      {"Set, which the menu does not take, is the STORE key: the store screen opens", AddressMenu, "[Set]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kStore) && flow::ShowsSoftKeys(c, {"Include Faders"}); }},
      {"a key the menu does not take goes to the setup menu's keys: SCENE leaves setup", AddressMenu, "Scene",
       [](Console& c) { return c.WaitForCommandLine("Scene") && !c.Shows("Setup:"); }},

      // The DMX address selection (126), spot 5's scroller.
      {"a number typed shows on the command line", ScrollerAddresses, "2 0 0", flow::CommandShows("200")},
      {"ENTER takes the address typed", ScrollerAddresses, "2 0 0 Enter", flow::CommandShows("dmx 200")},
      {"a U-key selects its address of the port shown", ScrollerAddresses, "U7", flow::CommandShows("dmx 7")},
      {"NEXT moves the address selected on", ScrollerAddresses, "U7 Next", flow::CommandShows("dmx 8")},
      {"PREV moves it back", ScrollerAddresses, "U7 Prev", flow::CommandShows("dmx 6")},
      {"SHIFT + NEXT grows a range from the address selected; the range's end taken over an address selected "
       "before takes that out and goes on past it",
       ScrollerAddresses, "U8 U3 Shift Next Next Next Next Next Next", flow::CommandShows("dmx 3 7,9")},
      {"Set patches the scroller on the address selected and returns to the menu", ScrollerAddresses, "2 0 0 [Set]",
       [](Console& c) { return OnAddressMenu(c) && c.WaitForText("200)"); }},
      {"Clear unpatches the address selected", ScrollerAddresses, "2 0 0 Enter [Clear]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("200)"); }); }},
      {"1 to 1 patches the scroller on the address of its number, where that is free", ScrollerAddresses,
       "[1 to 1]", [](Console& c) { return OnAddressMenu(c); }},
      {"Back returns to the menu", ScrollerAddresses, "[Back <<]", OnAddressMenu},
      {"a key the selection does not take goes to the menu's keys: CHAN makes the channels the set there",
       ScrollerAddresses, "Chan", [](Console& c) { return c.WaitForText("24.Ch24") && c.WaitForCommandLine("(extern)"); }},
      // Last: the port shown stays through RESET (the row turns it round to
      // port 1 again).
      {"Next Port makes the addresses picked the next port's: its address 7 is free, port 1's holds a dimmer",
       AddressMenu, "[Next Port] 5 [Extern] 7 [Set]",
       [](Console& c) {
         const bool free = OnAddressMenu(c) && !c.Shows("PATCH EXISTS");
         // The scroller off port 2's address 7 again, and three more ports on:
         // port 1, whose address 7 is channel 7's.
         flow::Drive(c, "5 [Extern] 7 Enter [Clear] [Back <<] [Next Port] [Next Port] [Next Port] 5 [Extern] 7 [Set]");
         return flow::ShowsThen("PATCH EXISTS", "[Cancel]", flow::Says("OPERATION CANCELLED"))(c) && free;
       }},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
