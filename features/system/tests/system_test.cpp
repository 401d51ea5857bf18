// Start-up and shut-down of the console over a show storage: the cold-start
// question, and a shut-down that cannot have the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "controller/console_core.h"
#include "controller/tests/startup_fixture.h"
#include "engine/event_queue.h"
#include "features/system/system.h"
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
// Marks the queued answers as key presses, so the cold-start question takes them as the user's
// input.
constexpr std::uint32_t kPress = event_flags::kKeyEvent;

// StartUp(1) asks the cold-start question and reads its answer from the queue. RESET and soft key
// 10 both leave scene 4 in place, only soft key 11 wipes it, and every answer still makes StartUp
// return Done.
TEST_F(StartUpTest, OnlyYesToTheColdStartQuestionWipesTheShow) {
  kelvo::ConsoleLock lock(core->Mutex);
  AddScene(4);
  // One answer is pushed and consumed per StartUp call, so each pass of the loop tests exactly one
  // non-yes answer.
  for (const InputEvent answer : {InputEvent{kFnReset, 0, 0, kPress}, InputEvent{kFnSoftKey, 10, 0, kPress}}) {
    queue.Push(answer);
    EXPECT_EQ(CSystem::Of(*core).StartUp(1), msg::Done);
    EXPECT_TRUE(HasScene(4)) << "answer " << answer.code;
  }
  queue.Push(InputEvent{kFnSoftKey, 11, 0, kPress});  // YES
  EXPECT_EQ(CSystem::Of(*core).StartUp(1), msg::Done);
  EXPECT_FALSE(HasScene(4));
}

// Storing and then loading the rig object keeps the fixture count. Once the object's entry and its
// record are both removed, the load reports RecordNotFound and leaves the rig as it was.
TEST_F(StartUpTest, TheStoredRigObjectBringsTheRigBack) {
  kelvo::ConsoleLock lock(core->Mutex);
  EXPECT_EQ(CSystem::Of(*core).StartUp(0), msg::Done);  // the default rig of channels
  const std::uint16_t stored = rig.FixtureCount();
  ASSERT_EQ(CSystem::Of(*core).StoreRigObject(), msg::Done);
  EXPECT_EQ(CSystem::Of(*core).LoadRigObject(), msg::Done);
  EXPECT_EQ(rig.FixtureCount(), stored);
  // The rig object is looked up by its kind with both numbers 0, the same key the later load fails
  // to find.
  const ObjectHandle h = dir.FindObject(kelvo::CRigSetup::kObjectKind, 0, 0);
  ASSERT_EQ(dir.Delete(h), msg::Done);
  ASSERT_EQ(dir.FreeRecord(h), msg::Done);
  EXPECT_EQ(CSystem::Of(*core).LoadRigObject(), msg::RecordNotFound);
  EXPECT_EQ(rig.FixtureCount(), stored);
}

TEST_F(StartUpTest, ARigObjectThatCannotBeReadIsAnErrorNotALoad) {
  kelvo::ConsoleLock lock(core->Mutex);
  ASSERT_EQ(CSystem::Of(*core).StartUp(0), msg::Done);  // the default rig of channels
  ASSERT_EQ(CSystem::Of(*core).StoreRigObject(), msg::Done);
  // A record of zeros reads as an empty stream: the rig cannot be decoded from it.
  const ObjectHandle h = dir.FindObject(kelvo::CRigSetup::kObjectKind, 0, 0);
  // The entry supplies record_size, which bounds how many bytes are overwritten below.
  CObjectDirectory::Entry entry;
  ASSERT_TRUE(dir.ReadEntry(h, entry));
  // The record is pinned so its bytes can be written in place, then unpinned before the load reads
  // it.
  std::uint8_t* record = dir.PinRecord(h);
  ASSERT_NE(record, nullptr);
  std::fill(record, record + entry.record_size, std::uint8_t{0});
  dir.UnpinRecord(record);
  // Any failure code passes; the test does not fix which error an undecodable rig gives.
  EXPECT_TRUE(msg::IsFailure(CSystem::Of(*core).LoadRigObject()));
}

TEST_F(StartUpTest, TheDefaultRigOfChannelsShowsTheChannelsLayout) {
  kelvo::ConsoleLock lock(core->Mutex);
  // A different layout is set first, so the test shows that start-up replaces it rather than
  // leaving it.
  show_header.Display.layout = 7;
  EXPECT_EQ(CSystem::Of(*core).StartUp(0), msg::Done);  // nothing saved: the default rig of channels
  ASSERT_GT(rig.FixtureCount(), 0u);
  EXPECT_EQ(show_header.Display.layout, 6u);
}

TEST_F(StartUpTest, AWarmStartChoosesTheLayoutFromTheRigItBringsBack) {
  kelvo::ConsoleLock lock(core->Mutex);
  EXPECT_EQ(CSystem::Of(*core).StartUp(0), msg::Done);  // the default rig of channels
  ASSERT_EQ(CSystem::Of(*core).SaveOnShutdown(), msg::SaveSuccessful);
  // Resetting the layout shows that the value after the warm start comes from the rig restored
  // from the image, not from a setting left in the header.
  show_header.Display.layout = 0;  // a fresh run's setting: every fixture set
  EXPECT_EQ(CSystem::Of(*core).StartUp(0), msg::Done);  // from the warm image
  ASSERT_GT(rig.FixtureCount(), 0u);
  EXPECT_EQ(show_header.Display.layout, 6u);
}

// Another thread holds the console lock for the whole first save, so SaveOnShutdown gives up with
// Error and writes no warmdata.bin. A second save after the lock is released writes the file.
TEST_F(StartUpTest, ShutDownWaitsHalfASecondForTheConsoleAndThenWritesNothing) {
  kelvo::Event held{true};
  kelvo::Event release{true};
  // This thread takes the lock and keeps it until release is set.
  std::thread other([&] {
    kelvo::ConsoleLock lock(core->Mutex);
    held.Set();
    release.Wait();
  });
  // Waiting here ensures the lock is already held when the save tries to take it.
  held.Wait();
  EXPECT_EQ(CSystem::Of(*core).SaveOnShutdown(), msg::Error);
  // The lock is released before the join; otherwise the join would wait forever on a thread
  // blocked in release.Wait.
  release.Set();
  other.join();
  EXPECT_FALSE(fs::exists(root.path() / "shows" / "0.bin" / "warmdata.bin"));
  // Once it is free, the image is written.
  EXPECT_EQ(CSystem::Of(*core).SaveOnShutdown(), msg::SaveSuccessful);
  EXPECT_TRUE(fs::exists(root.path() / "shows" / "0.bin" / "warmdata.bin"));
}

}  // namespace

namespace {

// Tokens are split at spaces, commas, tabs and newlines, and the first one starting with a digit
// is copied whole, so "7x" keeps its letter. "0" is copied when no token has a digit. n counts the
// terminator: with n 5, "123456789" gives four characters.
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
    // Filling out first shows that every call overwrites it, including the cases that copy "0".
    char out[16] = "junk";
    EXPECT_EQ(CopyFirstNumberToken(out, text, c.n), 1) << c.text;
    EXPECT_STREQ(out, c.copied) << c.text;
  }
  char text[] = "5";
  char out[4];
  // A null output or null text gives 0, and so does n 1, which leaves room for the terminator
  // only.
  EXPECT_EQ(CopyFirstNumberToken(nullptr, text, 4), 0);
  EXPECT_EQ(CopyFirstNumberToken(out, nullptr, 4), 0);
  EXPECT_EQ(CopyFirstNumberToken(out, text, 1), 0);
}

}  // namespace

