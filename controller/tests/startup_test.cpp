// Start-up and shut-down of the console core over a show storage: the
// cold-start question, and a shut-down that cannot have the console.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "controller/console_core.h"
#include "engine/event_queue.h"
#include "platform/sync.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/rig_test_util.h"

namespace {

namespace fs = std::filesystem;
// Events pushed with this flag are taken as key presses. The text-entry code treats flags 0 as a
// release.
constexpr std::uint32_t kPress = event_flags::kKeyEvent;

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    show_header.SetDefaults();
    show_header.SystemFlags = 0x51;
    ConsoleCoreDeps deps;
    deps.queue = &queue;
    deps.queue_semaphore = &semaphore;
    deps.engine_wake_event = &wake;
    deps.stopping = &stopping;
    deps.directory = &dir;
    deps.heap = &heap;
    deps.rig = &rig;
    deps.show_root = root.path();
    deps.show_medium = root.path() / "floppy";
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
  }

  void AddScene(std::uint32_t n) {
    ObjectHandle h;
    dir.AllocRecord(h, 96);
    ASSERT_NE(h, kNoHandle);
    ASSERT_EQ(dir.Insert(h, CObjectDirectory::kScene, 0, n), msg::Done);
  }
  bool HasScene(std::uint32_t n) { return dir.FindObject(CObjectDirectory::kScene, 0, n) != kNoHandle; }

  kelvo::test::ScratchFolder root;
  std::unique_ptr<std::uint8_t[]> arena{new std::uint8_t[CHandleHeap::kShowArenaSize]()};
  CHandleHeap heap{arena.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles};
  CObjectDirectory dir{heap};
  kelvo::CRigSetup rig;
  CEventQueue queue;
  kelvo::BinarySemaphore semaphore{true};
  kelvo::Event wake{false};
  std::atomic<bool> stopping{false};
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

// Each answer is queued before `StartUp(1, 0)` so the cold-start question finds it waiting. The
// reset key and soft key 10 each leave scene 4 in the directory. Only soft key 11 removes it.
TEST_F(StartUpTest, OnlyYesToTheColdStartQuestionWipesTheShow) {
  kelvo::ConsoleLock lock(core->Mutex);
  AddScene(4);
  for (const InputEvent answer : {InputEvent{kFnReset, 0, 0, kPress}, InputEvent{kFnSoftKey, 10, 0, kPress}}) {
    queue.Push(answer);
    core->StartUp(1, 0);
    EXPECT_TRUE(HasScene(4)) << "answer " << answer.code;
  }
  queue.Push(InputEvent{kFnSoftKey, 11, 0, kPress});  // YES
  core->StartUp(1, 0);
  EXPECT_FALSE(HasScene(4));
}

TEST_F(StartUpTest, TheDefaultRigOfChannelsShowsTheChannelsLayout) {
  kelvo::ConsoleLock lock(core->Mutex);
  // Layout 7 is set first, so reading 6 afterwards can only come from `StartUp` choosing the
  // channels layout.
  show_header.Display.layout = 7;
  core->StartUp(0, 0);  // nothing saved: the default rig of channels
  ASSERT_GT(rig.FixtureCount(), 0u);
  EXPECT_EQ(show_header.Display.layout, 6u);
}

// Another thread holds the console lock while `SaveOnShutdown` runs. The save must give up with
// Error and leave no warm-data image. After the lock is released, a second call succeeds and
// writes the file.
TEST_F(StartUpTest, ShutDownWaitsHalfASecondForTheConsoleAndThenWritesNothing) {
  kelvo::Event held{true};
  kelvo::Event release{true};
  std::thread other([&] {
    kelvo::ConsoleLock lock(core->Mutex);
    held.Set();
    release.Wait();
  });
  // Waiting on `held` makes sure the other thread owns the lock before the save is tried.
  // Otherwise the save could take the lock first and the Error check would depend on timing.
  held.Wait();
  EXPECT_EQ(core->SaveOnShutdown(), msg::Error);
  release.Set();
  other.join();
  // The image path is shows/0.bin/warmdata.bin under the scratch root.
  EXPECT_FALSE(fs::exists(root.path() / "shows" / "0.bin" / "warmdata.bin"));
  // Once it is free, the image is written.
  EXPECT_EQ(core->SaveOnShutdown(), msg::SaveSuccessful);
  EXPECT_TRUE(fs::exists(root.path() / "shows" / "0.bin" / "warmdata.bin"));
}

}  // namespace

namespace {

// Tokens end at spaces, commas, tabs or newlines, not at the first non-digit. So "a,b\t7x\n9"
// gives "7x", because "a" and "b" do not start with a digit. With no such token, "0" is written
// and the result is still 1. `n` counts the terminator: with n = 5, "123456789" gives "1234".
TEST(CopyFirstNumberToken, TakesTheFirstTokenThatBeginsWithADigit) {
  const struct {
    const char* text;
    std::uint32_t n;
    const char* copied;
  } cases[] = {
      {"Show 12, act 3", 8, "12"},
      {"a,b\t7x\n9", 8, "7x"},
      {"no digits here", 8, "0"},
      {"", 8, "0"},
      {"x 123456789", 5, "1234"},
  };
  for (const auto& c : cases) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", c.text);
    // `out` starts as "junk", so each case shows the whole buffer is overwritten, not appended to.
    char out[16] = "junk";
    EXPECT_EQ(CopyFirstNumberToken(out, text, c.n), 1) << c.text;
    EXPECT_STREQ(out, c.copied) << c.text;
  }
  char text[] = "5";
  char out[4];
  EXPECT_EQ(CopyFirstNumberToken(nullptr, text, 4), 0);
  EXPECT_EQ(CopyFirstNumberToken(out, nullptr, 4), 0);
  // Null pointers and n = 1 are refused with 0. With n = 1 the buffer has room only for the
  // terminator.
  EXPECT_EQ(CopyFirstNumberToken(out, text, 1), 0);
}

}  // namespace


namespace {

// The inner block writes a mover with device code 700 as three CSV files in "Spot.dev". It closes
// the files and releases the CSV table lock before the console lock is taken. The format tables
// are reset before and after, so the load starts from a clean state.
TEST_F(StartUpTest, LoadingAKnownDeviceTypeAsksBeforeReplacingIt) {
  const fs::path folder = root.path() / "devices" / "Spot.dev";
  {
    kelvo::DeviceType spot;
    kelvo::test::MakeMover(spot, 700);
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
  // The device folder is selected and scanned, so list entry 0 is Spot.dev. Entry 5 has nothing,
  // which gives IllegalType.
  ASSERT_EQ(core->Shows->SelectShowFolder(kelvo::CShowStorage::kDeviceFolder, -1), msg::Done);
  ASSERT_EQ(core->Shows->ScanList(0, 0), msg::Done);
  // `slot` starts at 65535, so the FindDevice check only passes if the load wrote the slot it
  // used.
  std::uint16_t slot = 65535;
  EXPECT_EQ(core->LoadDeviceType(0, &slot), msg::Done);
  ASSERT_EQ(rig.Library()->FindDevice(700), slot);
  EXPECT_EQ(core->LoadDeviceType(5, &slot), msg::IllegalType) << "an empty slot";

  // Already there: Cancel keeps it and answers 119; O.K. replaces it.
  queue.Push(InputEvent{kFnSoftKey, 10, 0, kPress});
  // A second load of code 700 asks first. Soft key 10 (Cancel) keeps the type and answers
  // TypeExists; the emptied queue shows the question consumed the key. Soft key 11 (O.K.) then
  // replaces it.
  EXPECT_EQ(core->LoadDeviceType(0, &slot), msg::TypeExists);
  EXPECT_EQ(queue.Count(), 0u) << "the question took the answer";
  queue.Push(InputEvent{kFnSoftKey, 11, 0, kPress});
  EXPECT_EQ(core->LoadDeviceType(0, &slot), msg::Done);
  EXPECT_EQ(rig.Library()->FindDevice(700), slot);
}

}  // namespace
