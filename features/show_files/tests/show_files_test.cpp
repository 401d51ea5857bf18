// The show files over a bare console core: device types loaded from the
// library.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "controller/tests/startup_fixture.h"
#include "features/patch/patch.h"
#include "features/show_files/show_files.h"
#include "platform/paths.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/show_storage.h"
#include "show_data/tests/rig_test_util.h"
#include "tables/help_texts.h"

namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kPress = event_flags::kKeyEvent;

TEST_F(StartUpTest, LoadingAKnownDeviceTypeAsksBeforeReplacingIt) {
  const fs::path folder = root.path() / "devices" / "Spot.dev";
  {
    kelvo::DeviceType spot;
    kelvo::test::MakeMover(spot, 700);
    // A folder of the library gives each parameter its bank.
    for (std::uint32_t i = 0; i < spot.NofPars(); ++i) spot.Parameter(i).Bank = 0;
    kelvo::CsvTableLock lock;
    kelvo::RigFormats().Reset();
    fs::create_directories(folder);
    kelvo::CCsvFile d, p, s;
    ASSERT_NE(d.Open(folder / "Device.csv", kelvo::CCsvFile::kWrite), 0u);
    ASSERT_NE(p.Open(folder / "Parameter.csv", kelvo::CCsvFile::kWrite), 0u);
    ASSERT_NE(s.Open(folder / "Steps.csv", kelvo::CCsvFile::kWrite), 0u);
    ASSERT_EQ(spot.SaveCsv(d, p, s), msg::Done);
    d.Close(), p.Close(), s.Close();
    kelvo::RigFormats().Reset();
  }
  kelvo::ConsoleLock lock(core->Mutex);
  ASSERT_EQ(CShowFiles::Of(*core).Shows()->SelectShowFolder(kelvo::CShowStorage::kDeviceFolder, -1), msg::Done);
  ASSERT_EQ(CShowFiles::Of(*core).Shows()->ScanList(0, 0), msg::Done);
  std::uint16_t slot = 65535;
  EXPECT_EQ(CShowFiles::Of(*core).LoadDeviceType(0, &slot), msg::Done);
  ASSERT_EQ(rig.Library()->FindDevice(700), slot);
  EXPECT_EQ(CShowFiles::Of(*core).LoadDeviceType(5, &slot), msg::IllegalType) << "an empty slot";

  // Already there: Cancel keeps it and answers 119; O.K. replaces it.
  queue.Push(InputEvent{kFnSoftKey, 10, 0, kPress});
  EXPECT_EQ(CShowFiles::Of(*core).LoadDeviceType(0, &slot), msg::TypeExists);
  EXPECT_EQ(queue.Count(), 0u) << "the question took the answer";
  queue.Push(InputEvent{kFnSoftKey, 11, 0, kPress});
  EXPECT_EQ(CShowFiles::Of(*core).LoadDeviceType(0, &slot), msg::Done);
  EXPECT_EQ(rig.Library()->FindDevice(700), slot);
}

// A save that does not happen (here the disk refuses to flush) leaves no
// empty slot folder that the list and the loader would then stumble on.
TEST_F(StartUpTest, ASaveThatFailsInANewSlotLeavesNoFolderBehind) {
  kelvo::ConsoleLock lock(core->Mutex);
  CShowFiles& files = CShowFiles::Of(*core);
  files.Shows()->SetFormat(1);
  ASSERT_EQ(files.Shows()->SelectShowFolder(kelvo::CShowStorage::kShowFolder, -1), msg::Done);
  kelvo::SetSyncCallForTest([](int) { return -1; });
  const MessageCode r = files.SaveShow(4, true);
  kelvo::SetSyncCallForTest(nullptr);
  EXPECT_NE(r, msg::SaveSuccessful);
  EXPECT_FALSE(fs::exists(root.path() / "shows" / "4.csv"));
  EXPECT_EQ(files.SaveShow(4, true), msg::SaveSuccessful) << "the slot takes the next save";
}

// A failed save names on stderr the file it could not write and the system's reason.
TEST_F(StartUpTest, AFailedSaveNamesTheFileAndTheReason) {
  kelvo::ConsoleLock lock(core->Mutex);
  CShowFiles& files = CShowFiles::Of(*core);
  files.Shows()->SetFormat(1);
  ASSERT_EQ(files.Shows()->SelectShowFolder(kelvo::CShowStorage::kShowFolder, -1), msg::Done);
  kelvo::SetSyncCallForTest([](int) {
    errno = EIO;
    return -1;
  });
  testing::internal::CaptureStderr();
  const MessageCode r = files.SaveShow(4, true);
  const std::string said = testing::internal::GetCapturedStderr();
  kelvo::SetSyncCallForTest(nullptr);
  EXPECT_TRUE(msg::IsFailure(r));
  EXPECT_NE(said.find("show 4 was not saved"), std::string::npos) << said;
  EXPECT_NE(said.find("ShowData.zip: Input/output error"), std::string::npos) << said;
}

// In help mode ENTER on the load screen shows the load text and nothing
// else: a typed slot stays typed and is not chosen.
TEST_F(StartUpTest, HelpModeEnterOnTheLoadScreenLeavesTheTypedSlot) {
  CShowFiles& files = CShowFiles::Of(*core);
  {
    kelvo::ConsoleLock lock(core->Mutex);
    files.Shows()->SetFormat(1);
    ASSERT_EQ(files.Shows()->SelectShowFolder(kelvo::CShowStorage::kShowFolder, -1), msg::Done);
    ASSERT_EQ(files.SaveShow(4, true), msg::SaveSuccessful);
  }
  core->GoToMode(screen::kLoadShow, 0, 1);
  core->SetTypedNumber(4);
  core->Help.State = 1;
  InputEvent enter{kFnEnter, 0, 0, kPress};
  core->DispatchInputEvent(&enter);
  EXPECT_EQ(core->Help.State.load(), 2u);
  EXPECT_EQ(core->InfoText.Text(), std::string_view(HelpTexts[kHelpLoadShow]).substr(5));
  EXPECT_EQ(core->Entry.TypedNumber, 4u);
  EXPECT_EQ(CPatch::Of(*core).ChosenSlot(), CPatch::kNoSlot);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kLoadShow);
}

}  // namespace
