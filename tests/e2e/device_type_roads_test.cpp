// The device type road of the user's guide: a device type folder copied into
// <root>/devices, listed under "From Disk" in the patch wizard, loaded with
// the list number and Enter, Enter; a folder that cannot be read is refused
// on the LCD and its fault named on the console's standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

namespace fs = std::filesystem;
using flow::FlowConsole;
using flow::RigAddress;

// The shipped spot copied into the library as "Broken" without the NofSteps
// column, which a user who left it out of parameter.csv would have.
void PutSpotWithoutNofSteps(const flow::World& world) {
  const fs::path folder = world.Root() / "devices" / "Broken.dev";
  fs::create_directories(folder);
  for (const char* name : {"device.csv", "steps.csv"})
    fs::copy_file(flow::ShippedDeviceType("FlowSpot") / name, folder / name);
  std::ifstream in(flow::ShippedDeviceType("FlowSpot") / "parameter.csv");
  std::ofstream out(folder / "parameter.csv");
  for (std::string line; std::getline(in, line);) out << line.substr(0, line.rfind(',')) << "\n";
}

// Chosen from the wizard's "From Disk" list, a folder without a column is
// refused with ILLEGAL TYPE and its fault on stderr; the shipped FlowSpot
// then makes four spots whose pan and colour wheel move on Art-Net.
TEST(DeviceTypeRoads, ABrokenFolderIsRefusedAndTheShippedOnePatchesFourSpots) {
  FlowConsole console({}, true);
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  flow::CopyRigDeviceIntoLibrary(console.Folders());
  PutSpotWithoutNofSteps(console.Folders());

  flow::OpenPatchWizard(console);
  console.Keys("Enter ML 4");
  ASSERT_TRUE(console.WaitForText("SPOTS WIZARD")) << console.Describe();
  console.Keys("Thru Thru CE CE 1 0 1 Enter");
  ASSERT_TRUE(console.SoftKey("From Disk")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("1.Broken")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("2.FlowSpot")) << console.Describe();
  console.Keys("1 Enter Enter");
  ASSERT_TRUE(console.WaitForText("ILLEGAL TYPE")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] {
    return console.ErrorOutput().find("Broken.dev/parameter.csv, first line, column NofSteps") != std::string::npos;
  })) << console.ErrorOutput();

  console.Keys("CE 2 Enter Enter");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Spot")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  EXPECT_TRUE(flow::RigShows(console, flow::kPan, {128, 128, 128, 128})) << flow::RigLevels(console);

  console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter");  // the built-in "Green"
  EXPECT_TRUE(flow::RigShows(console, flow::kColour, {55, 55, 55, 55})) << flow::RigLevels(console);
  console.Keys("Focus");
  console.Wheel(1, 8);
  EXPECT_TRUE(console.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, flow::kPan)).value_or(0) <= 128) return false;
    return true;
  })) << flow::RigLevels(console) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Links are refused, and said so. A device type folder that is a link is
// left off the "From Disk" list, standard error saying why once for the
// listing; a folder whose device.csv is a link is refused with ILLEGAL TYPE,
// the link named as what it is.
TEST(DeviceTypeRoads, LinksAreLeftOutOrRefusedAndSaidSo) {
  FlowConsole console({}, true);
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::CopyRigDeviceIntoLibrary(console.Folders());
  const fs::path devices = console.Folders().Root() / "devices";
  const fs::path spot = flow::ShippedDeviceType("FlowSpot");
  fs::create_directory_symlink(spot, devices / "Away.dev");
  fs::create_directories(devices / "Linked.dev");
  for (const char* name : {"parameter.csv", "steps.csv"}) fs::copy_file(spot / name, devices / "Linked.dev" / name);
  fs::create_symlink(spot / "device.csv", devices / "Linked.dev" / "device.csv");

  flow::OpenPatchWizard(console);
  console.Keys("Enter ML 4");
  ASSERT_TRUE(console.WaitForText("SPOTS WIZARD")) << console.Describe();
  console.Keys("Thru Thru CE CE 1 0 1 Enter");
  ASSERT_TRUE(console.SoftKey("From Disk")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("1.FlowSpot")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("2.Linked")) << console.Describe();
  EXPECT_FALSE(console.Shows("Away")) << console.Describe();
  console.Keys("2 Enter Enter");
  ASSERT_TRUE(console.WaitForText("ILLEGAL TYPE")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] {
    return console.ErrorOutput().find((devices / "Linked.dev").string() +
                                      ": device.csv is a symbolic link, which is not followed") != std::string::npos;
  })) << console.ErrorOutput();

  const std::string left_out = "KelvoVGA: the device type list leaves out " + (devices / "Away.dev").string() +
                               ": it is a symbolic link, and links are not followed";
  const std::string log = console.ErrorOutput();
  const std::size_t first = log.find(left_out);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(left_out, first + 1), std::string::npos) << "once for the listing\n" << log;
  EXPECT_EQ(console.Quit(), 0);
}

// A device type deleted from the show before another type keeps the other:
// the show saved afterwards loads again, the other type with it. On the
// moving-light rig (Channel and FlowSpot in the show), spot 5 is given
// TestSpot from the disk, the third type; then FlowSpot is deleted.
TEST(DeviceTypeRoads, DeletingATypeBeforeAnotherKeepsTheOtherInTheShowSavedAndLoaded) {
  flow::RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::WriteSpotDevice(console.Folders());
  flow::OpenPatchScreen(console, false);
  flow::Drive(console, "ML 5 [Device] [From Disk]");
  ASSERT_TRUE(console.WaitForText("2.TestSpot")) << console.Describe();
  console.Keys("2 Enter Enter");
  ASSERT_TRUE(console.WaitForText("5.TS")) << console.Describe();
  flow::Drive(console, "ML 1 [Device] 2 [Delete]");
  ASSERT_TRUE(console.WaitFor([&] { return !console.Shows("1.FS"); })) << console.Describe();
  console.Keys("Setup");

  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  flow::OpenPatchScreen(console, false);
  console.Keys("ML");
  EXPECT_TRUE(console.WaitForText("5.TS")) << console.Describe();
  EXPECT_FALSE(console.Shows("1.FS")) << console.Describe();
}

}  // namespace
