// Setup walked from the panel: what the Operator may reach, and the stage
// while the patch changes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/tests/show_builder.h"
#include "show_data/warm_image.h"
#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::OpenPatchWizard;
using flow::SwitchArtNetOn;

constexpr const char* kDenied = "ACCESS DENIED";

// The Operator logs on through Tools, Config Users, with the password asked
// at start so that leaving the users menu keeps the Operator; setup closes.
void LogOnAsOperator(FlowConsole& console) {
  console.Keys("Setup");
  for (const char* key : {"System Options", "Tools", "Config Users", "Enable PassWord", "Change User"})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  console.Keys("5 0 8 1 Enter");
  ASSERT_TRUE(console.WaitForText("Enable")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
}

// The password asked at start turned on, and the console started again: it
// comes back on the lock screen.
void RestartLockedAtStart(FlowConsole& console) {
  console.Keys("Setup");
  for (const char* key : {"System Options", "Tools", "Config Users", "Enable PassWord"})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  ASSERT_TRUE(console.Restart()) << console.Describe();
  ASSERT_TRUE(console.WaitForText("SYSTEM LOCKED!")) << console.Describe();
}

// Every road to the patch, from the main screen and from setup, is refused
// to the Operator before it changes anything; channel 4 stays on address 4.
TEST(SetupRoads, TheOperatorReachesNoPatchScreenByAnyRoad) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  LogOnAsOperator(console);

  console.Keys("Chan 4 Extra");
  EXPECT_TRUE(console.WaitForText(kDenied)) << "EXTRA\n" << console.Describe();
  console.Keys("1 Slash 2 0 0 Enter");
  console.Settle();
  EXPECT_EQ(console.Screen().MainArea().find("PATCH SUCCESSFUL"), std::string::npos) << console.Describe();
  console.Keys("Reset Chan 4 Full");
  EXPECT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
  EXPECT_EQ(console.Level(200), 0);

  // The setup menu's own entries refuse as well.
  console.Keys("Reset Setup");
  for (const char* entry : {"Patch By Fixt", "Create And Patch", "Save Show", "Delete Show"}) {
    ASSERT_TRUE(console.SoftKey(entry)) << entry << "\n" << console.Describe();
    EXPECT_TRUE(console.WaitForText(kDenied)) << entry << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// Logged on as Operator, every road that would write a show object answers
// ACCESS DENIED at its first key and writes nothing; the Programmer's scene
// and cues are as they were.
TEST(SetupRoads, TheOperatorWritesNoShowObjectByAnyRoad) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full Store Scene 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  for (const char* cue : {"1", "2"}) {
    console.Keys(std::string("Reset Chan 2 Full Store Show ") + cue + " Enter");
    ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  }
  console.Keys("Reset");
  LogOnAsOperator(console);

  struct Road {
    const char* what;
    const char* before;     // keys the Operator may press
    const char* key;        // the key refused; a soft key when `soft`
    bool soft;
    const char* after;      // what would finish the road
  } const roads[] = {
      {"copy", "", "Copy", false, "Scene 1 At 7 Enter"},
      {"move", "", "Shift Copy", false, "Scene 1 At 8 Enter"},
      {"cue copy", "Show 1", "Copy", false, "At 9 Enter"},
      {"snap move", "Snap 1", "Shift Copy", false, "At 9 Enter"},
      {"scene times", "Scene 1", "Time", false, "Enter"},
      {"cue times", "Show 1", "Time", false, "Enter"},
      {"cue link", "Show 1", "Link", true, "2 Enter"},
      {"scene name", "Scene 1", "Text", false, "Enter"},
      {"update", "Chan 3 Full", "Update", false, "Scene 1 Enter"},
      {"store next", "Chan 3 Full", "StoreNext", false, "Enter"},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    console.Keys("Reset");
    ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
    console.Keys(r.before);
    if (r.soft)
      ASSERT_TRUE(console.SoftKey(r.key)) << console.Describe();
    else
      console.Keys(r.key);
    EXPECT_TRUE(console.WaitForText(kDenied)) << console.Describe();
    console.Keys(r.after);
    console.Settle();
    EXPECT_FALSE(console.Shows("STORED")) << console.Describe();
  }

  // Scene 1 and cue 1 play as stored; no scene 7 came.
  console.Keys("Reset Scene 7 PB2");
  console.Settle();
  console.Fader(1, 255);
  console.Keys("Reset Scene 1 PB1");
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  // The roads' own channel 3 fades out of the editor after Reset; stored in
  // scene 1 it would stay up.
  EXPECT_TRUE(console.WaitForLevel(3, 0)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A cue on stage stays at full while the wizard adds ten channels and setup
// closes on the new patch; the Qlist goes on from that cue.
TEST(SetupRoads, APatchChangeKeepsTheCueOnStage) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store Show 2 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  console.Keys("Reset");
  ASSERT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  console.Keys("Go");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  ASSERT_NO_FATAL_FAILURE(OpenPatchWizard(console));
  console.Keys("Enter Chan 1 0 Store");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Chn")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(1), 255) << "after the wizard's store\n" << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(1), 255) << "after setup closed\n" << console.Describe();
  // The Qlist went on from where it stood: GO gives its second cue.
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The count typed in the wizard stays with the count: "--->" moves on to the
// address, and Store keeps the address offered (25 on a new show) instead of
// taking the typed count for it.
TEST(SetupRoads, TheWizardCountTypedStaysOffTheAddress) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  ASSERT_NO_FATAL_FAILURE(OpenPatchWizard(console));
  console.Keys("Enter Chan 2 Thru Thru Store");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Chn")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
  console.Keys("Chan 2 6 Full");
  EXPECT_TRUE(console.WaitForLevel(26, 255)) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(2), 0) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Saves the running show as show `slot` from the setup menu and damages its
// System.csv; the console is left on the setup menu.
void SaveDamagedShow(FlowConsole& console, const char* slot) {
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Save Show")) << console.Describe();
  console.Keys(slot);
  ASSERT_TRUE(console.SoftKey("Save")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("SAVE SUCCESSFUL")) << console.Describe();
  const std::filesystem::path show = console.Folders().Root() / "shows" / (std::string(slot) + ".csv");
  std::ofstream(show / "System.csv", std::ios::trunc) << "\n\x01\x02garbage\n";
}

// A show whose System.csv is damaged is refused on load as a damaged
// ShowData.zip is: "ERROR OCCURED", and the file named on standard error.
TEST(SetupRoads, ALoadOfAShowWithADamagedSystemFileAnswersErrorAndNamesIt) {
  // The console started below writes to the standard error captured here.
  testing::internal::CaptureStderr();
  {
    FlowConsole console;
    ASSERT_TRUE(console.Started()) << console.Describe();
    SaveDamagedShow(console, "1");
    console.Keys("Reset");
    ASSERT_TRUE(console.Restart()) << console.Describe();

    console.Keys("Setup");
    ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
    console.Keys("1 Enter");
    EXPECT_TRUE(console.WaitForText("ERROR OCCURED")) << console.Describe();
    EXPECT_EQ(console.Quit(), 0);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("shows/1.csv/System.csv cannot be read"), std::string::npos) << log;
}

// A show whose System.csv is damaged is not listed, yet its number can be
// deleted like any show: the question, O.K., and the folder is gone.
TEST(SetupRoads, ADamagedShowCanBeDeleted) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SaveDamagedShow(console, "2");
  const std::filesystem::path show = console.Folders().Root() / "shows/2.csv";

  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("Delete Show")) << console.Describe();
  console.Keys("2");
  ASSERT_TRUE(console.SoftKey("Delete")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
  EXPECT_FALSE(std::filesystem::exists(show));
  EXPECT_EQ(console.Quit(), 0);
}

// The name typed on the save screen's text entry is the saved show's: the
// load screen lists the show by it.
TEST(SetupRoads, SaveShowTakesTheNameTypedForIt) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.SoftKey("Save Show")) << console.Describe();
  console.Keys("3 Text");
  console.Settle();
  console.Type("Gala");
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("TEXT STORED")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Save")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("SAVE SUCCESSFUL")) << console.Describe();
  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("Gala")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What writers and loads that died left is gone after the next start, and a
// rejected warm image does not take the place of one rejected before.
TEST(SetupRoads, TheStartClearsWhatDeadSavesLeftAndKeepsEveryRejectedImage) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_EQ(console.Quit(), 0);
  namespace fs = std::filesystem;
  const fs::path shows = console.Folders().Root() / "shows";
  // A process id above any the system gives: its writer is surely gone.
  const fs::path temp = shows / "0.bin/warmdata.bin.tmp2147483646.3";
  std::ofstream(temp) << "half an image";
  fs::create_directories(shows / "7.csv");
  fs::create_directories(shows / ".8.csv.saving");
  std::ofstream(shows / "0.bin/warmdata.rejected") << "the only copy";
  std::ofstream(shows / "0.bin/warmdata.bin", std::ios::trunc) << "not an image";
  // A load killed midway left its scratch folder; one of a live process
  // (this test's) is still in use.
  const fs::path temp_folder = console.Folders().Root() / "Temp";
  const fs::path dead_load = temp_folder / "load-2147483646-Ab12Cd";
  const fs::path live_load = temp_folder / ("load-" + std::to_string(::getpid()) + "-Ef34Gh");
  for (const fs::path& p : {dead_load, live_load}) {
    fs::create_directories(p);
    std::ofstream(p / "System.csv") << "half a show";
  }

  ASSERT_TRUE(console.Start()) << console.Describe();
  console.Settle();
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_FALSE(fs::exists(shows / "7.csv"));
  EXPECT_FALSE(fs::exists(shows / ".8.csv.saving"));
  EXPECT_FALSE(fs::exists(dead_load));
  EXPECT_TRUE(fs::exists(live_load / "System.csv"));
  // The newest rejected image takes the first name; the one before moves on.
  EXPECT_EQ(FileText(shows / "0.bin/warmdata.rejected"), "not an image");
  EXPECT_EQ(FileText(shows / "0.bin/warmdata.rejected.1"), "the only copy");
  EXPECT_EQ(console.Quit(), 0);
}

// The warm image at `image` with its rig object replaced by the serial copy
// kept in the serial rig target's regression input `input` (its first byte
// picks the live setup or the patch editor's copy; the stored copy follows).
void PutKeptRigIntoImage(const std::filesystem::path& image, const char* input) {
  const std::string kept =
      FileText(std::filesystem::path(KELVO_SOURCE_DIR) / "fuzz" / "regressions" / "fuzz_rig_serial" / input);
  ASSERT_GT(kept.size(), 1u);
  const std::uint32_t n = static_cast<std::uint32_t>(kept.size() - 1);
  kelvo::test::ShowMemory show;
  ASSERT_EQ(kelvo::LoadWarmData(show.dir, image), msg::Done);
  const ObjectHandle old = show.dir.FindObject(kelvo::CRigSetup::kObjectKind, 0, 0);
  ASSERT_NE(old, kNoHandle);
  ASSERT_EQ(show.dir.Delete(old), msg::Done);
  ASSERT_EQ(show.dir.FreeRecord(old), msg::Done);
  ObjectHandle h = kNoHandle;
  show.dir.AllocRecord(h, n);
  ASSERT_NE(h, kNoHandle);
  std::uint8_t* record = show.dir.PinRecord(h);
  ASSERT_NE(record, nullptr);
  std::memcpy(record, kept.data() + 1, n);
  show.dir.UnpinRecord(record);
  ASSERT_EQ(show.dir.Insert(h, kelvo::CRigSetup::kObjectKind, 0, 0), msg::Done);
  ASSERT_EQ(kelvo::SaveWarmData(show.dir, image), msg::Done);
}

// A console started from a warm image whose rig its show files could not
// carry (a device type with a parameter ranked before pan: the files' reader
// puts it after, and the cells saved no longer fit) refuses the image, says
// why and keeps it aside, and starts on a show it can save: the show it then
// saves, it loads again.
TEST(SetupRoads, AWarmImageWhoseRigTheShowFilesCannotCarryIsRefusedAndWhatIsSavedLoads) {
  FlowConsole console({}, true);
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_EQ(console.Quit(), 0);
  namespace fs = std::filesystem;
  const fs::path image = console.Folders().Root() / "shows" / "0.bin" / "warmdata.bin";
  ASSERT_NO_FATAL_FAILURE(PutKeptRigIntoImage(image, "parameter-code-0-ranked-before-pan"));

  ASSERT_TRUE(console.Start()) << console.Describe();
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  EXPECT_NE(console.ErrorOutput().find("the warm-start image was refused (its rig is refused: Parameter.csv row 4, "
                                       "column KelvoId: parameter 716801 ranks before the parameter above it"),
            std::string::npos)
      << console.ErrorOutput();
  EXPECT_TRUE(fs::exists(image.parent_path() / "warmdata.rejected"));
  EXPECT_EQ(console.Quit(), 0);
}

// A console started from a warm image whose cues lack their Qlist (a show
// its own folder load would refuse) refuses the image, says why and keeps it
// aside, and starts without those cues on a show it saves and loads again.
TEST(SetupRoads, AWarmImageWhoseCuesLackTheirQlistIsRefused) {
  FlowConsole console({}, true);
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(flow::StoreThreeCues(console));
  ASSERT_EQ(console.Quit(), 0);
  namespace fs = std::filesystem;
  const fs::path image = console.Folders().Root() / "shows" / "0.bin" / "warmdata.bin";
  {
    kelvo::test::ShowMemory show;
    ASSERT_EQ(kelvo::LoadWarmData(show.dir, image), msg::Done);
    const ObjectHandle qlist = show.dir.FindObject(CObjectDirectory::kQlist, 0, 1);
    ASSERT_NE(qlist, kNoHandle);
    ASSERT_EQ(show.dir.Delete(qlist), msg::Done);
    ASSERT_EQ(show.dir.FreeRecord(qlist), msg::Done);
    ASSERT_EQ(kelvo::SaveWarmData(show.dir, image), msg::Done);
  }

  ASSERT_TRUE(console.Start()) << console.Describe();
  console.Keys("Reset Chan 1 Full Store Show 1 Enter");
  EXPECT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  flow::ShowFileOnSlotOne(console, "Save Show", "Save", "SAVE SUCCESSFUL");
  flow::ShowFileOnSlotOne(console, "Load Show", "Load", "LOAD SUCCESSFUL");
  EXPECT_NE(console.ErrorOutput().find("the warm-start image was refused (the head look of Qlist 1: its Qlist 1 is not "
                                       "in the image; it is kept as warmdata.rejected)"),
            std::string::npos)
      << console.ErrorOutput();
  EXPECT_TRUE(fs::exists(image.parent_path() / "warmdata.rejected"));
  EXPECT_EQ(console.Quit(), 0);
}

// With the password asked at start, the lock screen shows its own soft keys
// before any key is pressed, and its "O.K." takes the code typed.
TEST(SetupRoads, TheLockScreenAtStartShowsItsOwnSoftKeysAtOnce) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(RestartLockedAtStart(console));
  console.Settle();
  EXPECT_EQ(console.Screen().Zone(10), "<-") << console.Describe();
  EXPECT_EQ(console.Screen().Zone(11), "O.K.") << console.Describe();
  console.Keys("5 0 8 1");
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.MainArea().find("SYSTEM LOCKED!") == std::string::npos; }))
      << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Display"; })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Until a right code is given no key of the panel gets past the lock screen:
// not CE, which elsewhere takes back a step and at last the screen, not SHIFT
// + CE, which goes home, nor the keys that open screens of their own.
TEST(SetupRoads, NoKeyGetsPastTheStartUpLock) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(RestartLockedAtStart(console));

  for (const char* keys : {"CE", "Shift CE", "Setup", "Edit", "Copy", "Text", "Store", "Scene"}) {
    console.Keys(keys);
    console.Settle();
    EXPECT_NE(console.MainArea().find("SYSTEM LOCKED!"), std::string::npos) << keys << "\n" << console.Describe();
  }
  console.Keys("5 0 8 1");
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Display"; })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Under the start-up lock HELP answers as the lock screen's keys do: a digit
// types the code there, so its help shows; the point and the keys that open
// screens elsewhere are the lock screen's, with no help of their own. The
// code typed after help still unlocks.
TEST(SetupRoads, HelpUnderTheStartUpLockAnswersAsTheLockScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  ASSERT_NO_FATAL_FAILURE(RestartLockedAtStart(console));
  const struct {
    const char* key;
    const char* help;
  } keys[] = {
      {"5", "types the digit 5"},
      {"Dot", "No help exists for this key"},
      {"0", "types the digit 0"},
      {"Scene", "No help exists for this key"},
      {"Go", "Go to the next cue"},
  };
  // HELP closes the text before and asks again.
  for (const auto& k : keys) {
    console.Keys(std::string("Help ") + k.key);
    EXPECT_TRUE(console.WaitForText(k.help)) << k.key << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Screen().Zone(10), "<-") << "still the lock screen\n" << console.Describe();
  console.Keys("5 0 8 1");
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitFor([&] { return console.Screen().Zone(10) == "Display"; })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
