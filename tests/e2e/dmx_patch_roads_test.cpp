// The DMX patch screens walked from the panel: EXTRA moves the editor's
// fixtures into the patch and opens the DMX address screen, where addresses
// are typed or stepped and patched; CHAN, ML and SHIFT + EXTRA lead on to the
// scroller and external address screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::SwitchArtNetOn;

// The DMX address screen's own soft key: the console is still on it.
bool OnDmxAddressScreen(const FlowConsole& console) {
  for (const std::string& label : console.SoftKeys())
    if (label == "1 to 1") return true;
  return false;
}

// "+" adds the addresses typed next and shows itself behind the selection.
TEST(DmxPatchRoads, PlusStandsBehindTheAddressSelection) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Thru 4 Extra 1 0 Plus");
  EXPECT_TRUE(console.WaitForCommandLine("Dimmer 10+")) << console.Describe();
  console.Keys("1 2 Plus");
  EXPECT_TRUE(console.WaitForCommandLine("Dimmer 10, 12+")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// While the patch is open CE takes back the fixtures, then the addresses,
// and never leaves the screen.
TEST(DmxPatchRoads, CeNeverLeavesTheAddressScreenWhileThePatchIsOpen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Thru 4 Extra 1 0 Next");
  ASSERT_TRUE(console.WaitForCommandLine("Dimmer 11")) << console.Describe();
  console.Keys("CE CE");
  ASSERT_TRUE(console.WaitFor([&] { return console.CommandLine() == "> Dimmer"; })) << console.Describe();
  console.Keys("CE CE");
  console.Settle();
  EXPECT_TRUE(OnDmxAddressScreen(console)) << console.Describe();
  EXPECT_EQ(console.CommandLine(), "> Dimmer") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// One channel moved into the patch, an address typed, then ML: the scroller
// screen shows the spots, yet ENTER patches the one fixture selected (over
// channel 10, once the question is answered), and the channel drives the
// address on the wire.
TEST(DmxPatchRoads, EnterOnTheScrollerScreenPatchesTheOneFixtureOfAnotherSet) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Extra 1 0 ML Enter");
  ASSERT_TRUE(console.WaitForText("PATCH EXISTS !")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("PATCH SUCCESSFUL")) << console.Describe();
  console.Keys("Reset Chan 1 Full");
  EXPECT_TRUE(console.WaitForLevel(10, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// In setup the DMX address screen names the addresses as it does outside:
// "Dimmer" and the address over all ports, here port 2's fifth.
TEST(DmxPatchRoads, SetupNamesTheAddressesOverAllPorts) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Patch By Fixt")) << console.Describe();
  console.Keys("Chan 1 Extra");
  ASSERT_TRUE(console.SoftKey("Next Port")) << console.Describe();
  console.Keys("5 Plus");
  EXPECT_TRUE(console.WaitForCommandLine("Chn 1 Dimmer 517+")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A spot type in the device folder of the console's root: pan (16-bit) on
// offsets 0 and 1, the dimmer on offset 2, a scroller on its own address and
// the control parameter.
void PutSpotDeviceInTheLibrary(const FlowConsole& console) {
  const std::filesystem::path folder = console.Folders().Root() / "devices" / "Spot.dev";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Device.csv") << "DeviceId,FullName,NofPars,SwVer\n7,\"Spot\",3,\"10.6R1\"\n";
  std::ofstream(folder / "Parameter.csv")
      << "ParameterId,KelvoId,Type,Bank,Home,Msb,Lsb,Resolution,Invert,External,NofSteps\n"
         "7169,1,0,0,32768,0,1,1,0,0,0\n"
         "7181,13,1,1,0,3,,0,1,1,2\n"
         "7173,5,3,0,0,2,,,,0,1\n"
         "7219,51,,,,,,,,,0\n";
  std::ofstream(folder / "Steps.csv") << "StepId,ParameterId,Name,MinValue,MaxValue,StopUp,StopDown,Discrete\n"
                                         "459584,7181,\"a\",0,99,0,0,0\n"
                                         "459585,7181,\"b\",100,255,0,0,0\n"
                                         "459072,7173,,0,255,0,0,0\n";
}

// Two spots made from the device folder, patched from address 100 on the DMX
// address screen and their scrollers from 200 on the address selection: the
// address menu shows both addresses, and spot 1's dimmer reaches 102.
TEST(DmxPatchRoads, SpotsFromTheDeviceFolderArePatchedWithTheirScrollers) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  PutSpotDeviceInTheLibrary(console);
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Create And Patch")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("NO")) << console.Describe();
  console.Keys("1 Thru 2");
  for (const char* key : {"Device", "From Disk"}) ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  ASSERT_TRUE(console.TouchCell("1.Spot")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Set")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Patch Select: Spot")) << console.Describe();

  console.Keys("Setup Setup");
  ASSERT_TRUE(console.SoftKey("Patch By Fixt")) << console.Describe();
  console.Keys("ML 1 Thru 2 Extra 1 0 0 Enter");
  ASSERT_TRUE(console.WaitForText("PATCH SUCCESSFUL")) << console.Describe();
  console.Keys("ML 1 Thru 2 Extra");
  for (const char* key : {"Back <<", "Extern"}) ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("(extern)")) << console.Describe();
  console.Keys("2 0 0");
  ASSERT_TRUE(console.SoftKey("Set")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("1100(1200)")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("1104(1201)")) << console.Describe();

  console.Keys("Setup ML 1 Full");
  EXPECT_TRUE(console.WaitForLevel(102, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
