// HELP, then a key of the delete and copy screens: the key's help text shows
// and nothing else happens, walked from the panel's keys to the LCD and the
// Art-Net levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;
using flow::StoreThreeCues;
using flow::SwitchArtNetOn;

constexpr const char* kQlistHelp = "DELETE, QLIST #,  ENTER or OK ;";

bool AsksAQuestion(const FlowConsole& console) {
  const std::string shown = console.MainArea();
  return shown.find("ARE YOU SURE?") != std::string::npos ||
         shown.find("OBJECT IS ON PB") != std::string::npos;
}

// The crossfader's select key on the delete screen in help mode shows the
// Qlist delete text and asks nothing: the Qlist and its cues stay.
TEST(DeleteHelpRoads, QlistPlaybackKeyShowsItsHelpAndDeletesNothing) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  StoreThreeCues(console);
  console.Keys("Reset Go Reset Delete Help AB");
  EXPECT_TRUE(console.WaitForText(kQlistHelp)) << console.Describe();
  console.Settle();
  EXPECT_FALSE(AsksAQuestion(console)) << console.Describe();
  EXPECT_EQ(console.CommandLine(), "> Delete:") << console.Describe();

  // The next key runs as usual: O.K. would answer a question left standing.
  console.Keys("Reset Show");
  ASSERT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.MainArea().substr(0, 28), "1.Cue     2.Cue     3.Cue   ") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A scene playback's select key in help mode shows the scene delete text;
// the playback keeps its scene and goes on lighting.
TEST(DeleteHelpRoads, ScenePlaybackKeyShowsItsHelpAndKeepsThePlayback) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1 PB1 Reset");
  console.Fader(20, 255);
  console.Fader(0, 255);
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();

  console.Keys("Delete Help PB1");
  EXPECT_TRUE(console.WaitForText("DELETE, SCENE #,  ENTER or OK ;")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.CommandLine(), "> Delete:") << console.Describe();
  console.Keys("Reset Delete PB1");
  EXPECT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << "the playback still holds scene 1\n"
                                                                          << console.Describe();
  EXPECT_EQ(console.Level(1).value_or(0), 255) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Keys that show a help text and then went on acting: each shows its text
// and leaves the command line and the soft keys as they stood before HELP;
// the key after the help text then acts as it would have without HELP.
TEST(DeleteHelpRoads, KeysOfTheDeleteAndCopyScreensOnlyShowTheirHelp) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Shift Chase Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED(#1)")) << console.Describe();
  StoreThreeCues(console);
  const struct {
    const char* before;
    const char* key;
    const char* help;
    const char* after;  // keys pressed once the help text shows
  } cases[] = {
      {"Delete 1", "Show", kQlistHelp, ""},                                 // was handed on to the cue screen
      {"Delete Scene 1", "Enter", "DELETE, SCENE #,  ENTER or OK ;", "2"},  // the typed 1 went onto the level
      {"Copy", "Chan", "CHANNEL", ""},                                      // opened the editor
      {"Delete Shift Show 1", "Enter", kQlistHelp, "2"},                    // opened the Qlist for edit
      {"Delete Shift Show 5", "Enter", kQlistHelp, ""},                     // a free Qlist: no help at all
      {"Delete", "Chan", "DIM", ""},                                        // the fixture delete screen opened
      {"Delete", "Extra", "DIM", ""},                                       // the DMX delete screen opened
      {"Delete Extra 5", "Enter", "clear selected", "6"},                   // the typed address was selected
      {"Delete Chase 1", "Shift Chase", "DELETE, STEP #", "2"},              // the edit flag, the chase moved
      {"Delete Shift Show 1", "Show", "DELETE, QLIST #,  CUE #", "2"},      // the Qlist moved to the typed number
      {"Delete 1", "PB1", "Key is not valid", "Scene"},                                    // the typed number was cleared
      {"Delete Scene 1", "Plus", "Add to the selection", "2"},              // the selection was set to add
      {"Delete Scene 1", "Minus", "Take out of the selection", "2"},        // the selection was set to remove
      {"Chan 1 Thru 4 Extra 1 0", "Plus", "Add to the selection", "1"},    // the typed address was selected
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " Help " + c.key + " " + c.after);
    console.Keys(std::string("Reset ") + c.before + " " + c.after);
    console.Settle();
    const std::string lineAfter = console.CommandLine();
    const std::vector<std::string> softKeysAfter = console.SoftKeys();
    console.Keys(std::string("Reset ") + c.before);
    console.Settle();
    const std::string line = console.CommandLine();
    const std::vector<std::string> softKeys = console.SoftKeys();
    console.Keys(std::string("Help ") + c.key);
    EXPECT_TRUE(console.WaitForText(c.help)) << console.Describe();
    console.Settle();
    // The text stays until the next key: SHIFT's release after the shifted
    // key wiped it, before the LCD showed it on a busy machine.
    EXPECT_TRUE(console.Shows(c.help)) << "the help text went\n" << console.Describe();
    EXPECT_EQ(console.CommandLine(), line) << console.Describe();
    EXPECT_EQ(console.SoftKeys(), softKeys) << console.Describe();
    if (*c.after != 0) {
      console.Keys(c.after);
      console.Settle();
      EXPECT_EQ(console.CommandLine(), lineAfter) << console.Describe();
      EXPECT_EQ(console.SoftKeys(), softKeysAfter) << console.Describe();
    }
    console.Keys("Reset");
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
