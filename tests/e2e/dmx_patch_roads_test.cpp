// The DMX patch screens walked from the panel: EXTRA moves the editor's
// fixtures into the patch and opens the DMX address screen, where addresses
// are typed or stepped and patched; CHAN, ML and SHIFT + EXTRA lead on to the
// scroller and external address screen.
#include <gtest/gtest.h>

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

}  // namespace
