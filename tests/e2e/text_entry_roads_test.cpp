// The text entry walked from the panel: a name typed for an object, and what
// the console answers and keeps when the entry ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::FlowConsole;

// Whether a cell of the main area reads `text` on its first line.
bool CellReads(FlowConsole& console, const std::string& text) {
  for (const flow::LcdCell& cell : console.Screen().Cells())
    if (cell.text.substr(0, cell.text.find('\n')) == text) return true;
  return false;
}

// The answer to a name names the object by its number, as a store does.
TEST(TextEntryRoads, TheNamedObjectsAnswerCarriesItsNumber) {
  struct Case {
    const char* build;
    const char* open;
    const char* answer;
  };
  const Case cases[] = {
      {"Chan 1 Full Store 3 Enter", "Reset Scene 3 Text", "SCENE STORED(#3)"},
      {"Chan 1 Full Store Chase 1 Enter Reset Chan 2 Full Store Chase 1 Enter", "Reset Chase 1 Shift Chase 2 Text",
       "STEP STORED(#2)"},
  };
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  for (const Case& c : cases) {
    console.Keys(c.build);
    console.Keys(c.open);
    ASSERT_TRUE(console.WaitForCommandLine("Text:")) << c.open << "\n" << console.Describe();
    console.Type("Wash");
    console.Keys("Enter");
    EXPECT_TRUE(console.WaitForText(c.answer)) << c.open << "\n" << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

// A name typed for a scene that is not stored yet goes on to store it: the
// scene is there under that name, and nothing answers ILLEGAL KEY.
TEST(TextEntryRoads, NamingAMissingSceneStoresItUnderTheName) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Scene 5 Text");
  ASSERT_TRUE(console.WaitForCommandLine("Text:")) << console.Describe();
  console.Type("Gobo");
  console.Keys("Enter");
  EXPECT_TRUE(console.WaitForText("SCENE STORED(#5)")) << console.Describe();
  EXPECT_FALSE(console.WaitForText("ILLEGAL KEY", std::chrono::milliseconds(0))) << console.Describe();
  console.Keys("Reset Scene");
  EXPECT_TRUE(console.WaitFor([&] { return CellReads(console, "5.Gobo"); })) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A cell touched on the text entry ends it and acts on the home screen as
// its U-key: playback 1's flash, for no longer than the touch. Playback 1
// waits for its GO with its fader down, so its channel stays dark once the
// finger is lifted, and its fader still plays it and takes it out.
TEST(TextEntryRoads, ACellThatEndsTheEntryLeavesNoPlaybackFlashed) {
  flow::RigConsole console;
  flow::RigReady(console);
  flow::StoreChannelScene(console, 1, 1);
  if (HasFatalFailure()) return;
  console.Keys("Reset Scene 1 PB1 Reset");
  ASSERT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();
  console.Keys("Text");
  ASSERT_TRUE(console.WaitForCommandLine("Text:")) << console.Describe();
  ASSERT_TRUE(console.TouchCell("1.")) << console.Describe();
  EXPECT_TRUE(flow::AtHome(console)) << console.Describe();
  EXPECT_TRUE(flow::StaysAt(console, 1, 0)) << "playback 1 stays flashed\n" << console.Describe();
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "its fader plays it\n" << console.Describe();
  console.Fader(0, 0);
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << "and takes it out\n" << console.Describe();
}

}  // namespace
