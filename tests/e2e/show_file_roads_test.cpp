// The show file screens walked from the panel: loading a show whole or in
// parts, and sending shows and devices to another console.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "show_data/show_archive.h"
#include "show_data/show_storage.h"
#include "tests/e2e/flow_console.h"
#include "platform/tests/mode_rights.h"

namespace {

namespace fs = std::filesystem;
using flow::FlowConsole;

fs::path ShowFolder(const FlowConsole& console, const std::string& slot) {
  return console.Folders().Root() / "shows" / (slot + ".csv");
}

// Show `slot`'s ShowData.zip with one member rewritten by `edit`, as a user
// who edits a copy of the archive would leave it.
void EditShowMember(const FlowConsole& console, const std::string& slot, const char* member,
                    const std::function<void(std::string&)>& edit) {
  const fs::path work = console.Folders().Base() / "edit";
  const fs::path zip = ShowFolder(console, slot) / "ShowData.zip";
  fs::create_directories(work);
  ASSERT_EQ(kelvo::UnpackArchive(zip, work, kelvo::ShowArchiveNames()), msg::Done);
  std::stringstream text;
  text << std::ifstream(work / member, std::ios::binary).rdbuf();
  std::string data = text.str();
  edit(data);
  std::ofstream(work / member, std::ios::binary | std::ios::trunc) << data;
  fs::remove(zip);
  ASSERT_EQ(kelvo::PackArchive(zip, work, kelvo::ShowArchiveNames()), msg::Done);
  fs::remove_all(work);
}

// Waits until the main area holds the text, its wrapped lines joined.
bool WaitForReport(FlowConsole& console, const std::string& text) {
  return console.WaitFor([&] {
    std::string area = console.MainArea();
    std::erase(area, '\n');
    return area.find(text) != std::string::npos;
  });
}

// Show 1 saved from the setup menu; the console ends back on setup.
void SaveShowOne(FlowConsole& console) {
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Save Show")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Save")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("SAVE SUCCESSFUL")) << console.Describe();
}

// Show 1 loaded in two parts, one after the other, each reached again from
// the load screen with the show typed before "Partial Load".
void LoadTwoParts(FlowConsole& console) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  SaveShowOne(console);
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Partial Load")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Scenes")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();

  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Partial Load")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Groups")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A partial load after another one: the console runs on, loads and ends
// cleanly, with nothing on its standard error.
TEST(ShowFileRoads, ASecondPartialLoadLoadsAndTheConsoleRunsOn) {
  // The console started below writes to the standard error captured here.
  testing::internal::CaptureStderr();
  {
    FlowConsole console;
    LoadTwoParts(console);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("ERROR: AddressSanitizer"), std::string::npos) << log;
  EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
}

// A saved show with a row of garbage in its SnapEntry.csv is refused whole:
// ERROR OCCURED, the file and row named on standard error, and the running
// show keeps its cues.
TEST(ShowFileRoads, AShowWithADamagedRowIsRefusedAndTheRunningShowStays) {
  testing::internal::CaptureStderr();
  {
    FlowConsole console;
    ASSERT_TRUE(console.Started()) << console.Describe();
    flow::StoreThreeCues(console);
    console.Keys("Reset");
    SaveShowOne(console);
    EditShowMember(console, "1", "SnapEntry.csv", [](std::string& d) {
      std::size_t at = 0;
      for (int line = 0; line < 3; ++line) at = d.find('\n', at) + 1;
      d.insert(at, "garbage,x,y\r\n");
    });
    ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
    console.Keys("1");
    ASSERT_TRUE(console.SoftKey("Load")) << console.Describe();
    EXPECT_TRUE(console.WaitForText("ERROR OCCURED")) << console.Describe();

    // Cue 3 is still there: storing onto it asks first.
    console.Keys("Reset Chan 1 Full Store Show 3 Enter");
    EXPECT_TRUE(console.WaitForText("ARE YOU SURE?(#3.0)")) << console.Describe();
    ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
    EXPECT_EQ(console.Quit(), 0);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("show 1 was not loaded, the running show stays: SnapEntry.csv row 3"), std::string::npos)
      << log;
}

// What is in a slot's place but is no whole show is refused with ERROR
// OCCURED and its cause on standard error, on a load as on a save; the
// floppy is blamed for nothing.
TEST(ShowFileRoads, ASlotThatHoldsNoWholeShowIsRefusedWithItsCause) {
  testing::internal::CaptureStderr();
  std::string root;
  {
    FlowConsole console;
    ASSERT_TRUE(console.Started()) << console.Describe();
    root = console.Folders().Root().string();
    SaveShowOne(console);
    const fs::path one = ShowFolder(console, "1");
    fs::create_directories(ShowFolder(console, "2"));
    fs::copy_file(one / "ShowData.zip", ShowFolder(console, "2") / "ShowData.zip");
    std::ofstream(ShowFolder(console, "3")) << "not a show\n";
    fs::create_directories(ShowFolder(console, "4"));
    fs::copy_file(one / "System.csv", ShowFolder(console, "4") / "System.csv");

    for (const char* slot : {"2", "3", "4"}) {
      console.Keys("Reset Setup");
      ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
      console.Keys(std::string(slot) + " Enter");
      EXPECT_TRUE(console.WaitForText("ERROR OCCURED")) << slot << "\n" << console.Describe();
    }
    console.Keys("Reset Setup");
    ASSERT_TRUE(console.SoftKey("Save Show")) << console.Describe();
    console.Keys("3");
    ASSERT_TRUE(console.SoftKey("Save")) << console.Describe();
    EXPECT_TRUE(console.WaitForText("ERROR OCCURED")) << console.Describe();
    EXPECT_FALSE(console.Shows("FLOPPY")) << console.Describe();
    EXPECT_EQ(console.Quit(), 0);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  for (const std::string& said :
       {"show 2 was not loaded, the running show stays: " + root + "/shows/2.csv/System.csv is missing",
        "show 3 was not loaded, the running show stays: " + root + "/shows/3.csv is not a show folder",
        "show 4 was not loaded, the running show stays: " + root + "/shows/4.csv/ShowData.zip is missing",
        "show 3 was not saved: " + root + "/shows/3.csv: "})
    EXPECT_NE(log.find(said), std::string::npos) << said << "\n" << log;
}

// A show folder its user may not read (mode 000) is refused with ERROR
// OCCURED and, on standard error, as a folder that cannot be read and why,
// not as a show without System.csv. The running show stays, on the wire too.
TEST(ShowFileRoads, AShowFolderThatMayNotBeReadIsRefusedWithTheReason) {
  if (!kelvo::test::ModeOverridesCanBeDropped()) GTEST_SKIP() << "root's file rights cannot be dropped here";
  FlowConsole console({}, true, true);
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  SaveShowOne(console);
  const fs::path slot = ShowFolder(console, "1");
  fs::permissions(slot, fs::perms::none);

  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  console.Keys("1 Enter");
  EXPECT_TRUE(console.WaitForText("ERROR OCCURED")) << console.Describe();
  const std::string said =
      "KelvoVGA: show 1 was not loaded, the running show stays: " + slot.string() + " cannot be read: Permission denied\n";
  EXPECT_TRUE(console.WaitFor([&] { return console.ErrorOutput().find(said) != std::string::npos; }))
      << console.ErrorOutput();
  EXPECT_EQ(console.ErrorOutput().find("is missing"), std::string::npos) << console.ErrorOutput();
  EXPECT_EQ(console.Level(1), 255);
  fs::permissions(slot, fs::perms::owner_all);
  EXPECT_EQ(console.Quit(), 0);
}

// "USITT ASCII" lit, Save writes the text alone and says so; "Import ASCII"
// reads it back as a new show after the question, answering as a load.
TEST(ShowFileRoads, TheAsciiTextIsSavedAsTextAndImportedLikeALoad) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("Save Show")) << console.Describe();
  console.Keys("5");
  ASSERT_TRUE(console.SoftKey("USITT ASCII")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Save")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("TEXT STORED")) << console.Describe();
  EXPECT_FALSE(fs::exists(ShowFolder(console, "5"))) << "no show slot is written";
  EXPECT_TRUE(fs::exists(console.Folders().Root() / "Temp" / "ascii.txt"));

  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Import ASCII")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("OPERATION CANCELLED")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Import ASCII")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The upload screens send whatever is chosen, also nothing: the show upload
// shows CONNECTING and both report what the transfer found. A number typed
// on the show upload is not a slot.
TEST(ShowFileRoads, AnUploadWithNoSlotChosenStillSends) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Setup");
  for (const char* key : {"System Options", "I/O", "Upload Files"})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Upload")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("CONNECTING")) << console.Describe();
  EXPECT_TRUE(WaitForReport(console, "shows/65535.csvFailed to begin folder scan.")) << console.Describe();

  ASSERT_TRUE(console.SoftKey("Devices")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Upload")) << console.Describe();
  EXPECT_TRUE(WaitForReport(console, "devices/.devFailed to begin folder scan.")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A channel patched to a second address: the patch change gives the
// channels' addresses their floor level, which the last address of a
// parameter never sends as 1. Saved and loaded back, the second address
// stays dark at rest as before the save, and still follows the channel.
TEST(ShowFileRoads, AChannelsSecondAddressStaysDarkAfterTheShowIsLoadedBack) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::SwitchArtNetOn(console);
  if (HasFatalFailure()) return;
  console.Keys("Chan 7 Extra 5 Enter");
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("PATCH SUCCESSFUL(#5)")) << console.Describe();
  console.Keys("Reset");
  const auto dark_at_rest = [&] {
    console.Keys("Chan 7 Full");
    EXPECT_TRUE(console.WaitFor([&] { return console.Level(5) == 255 && console.Level(7) == 255; }))
        << console.Describe();
    console.Keys("Reset");
    EXPECT_TRUE(console.WaitFor([&] { return console.Level(5) == 0 && console.Level(7) == 0; }))
        << console.Describe();
  };
  dark_at_rest();
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Load")) << console.Describe();
  if (console.WaitForText("ARE YOU SURE?", std::chrono::seconds(2))) {
    ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  }
  ASSERT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();
  console.Keys("Setup Reset");
  dark_at_rest();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
