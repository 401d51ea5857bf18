// The show file screens walked from the panel: loading a show whole or in
// parts, and sending shows and devices to another console.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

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

}  // namespace
