// The roads of a show day, walked from the panel's keys to the console's
// screen and its Art-Net output.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/warm_image.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"

namespace {

using flow::FlowConsole;
using flow::SceneCells;
using flow::OpenPatchWizard;
using flow::SwitchArtNetOn;

TEST(FlowRoads, ArtNetSwitchedOnInAFreshConsoleCarriesChannelOneAtFull) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.Level(1), std::nullopt) << "Art-Net was on before the I/O screen switched it on";
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Level(2), 0);
  EXPECT_EQ(console.Quit(), 0);
}

// The wizard adds twelve channels behind the 24 a fresh console has, from
// the DMX address typed for its third wheel (THRU picks the wheel, CE takes
// back the digits typed for the first).
TEST(FlowRoads, PatchWizardPatchesTwelveChannelsFromAddressOneHundred) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  ASSERT_NO_FATAL_FAILURE(OpenPatchWizard(console));
  console.Keys("Enter Chan 1 2");
  ASSERT_TRUE(console.WaitForText("to add:              12")) << console.Describe();
  console.Keys("Thru Thru CE CE 1 0 0 Store");
  ASSERT_TRUE(console.WaitForCommandLine("Select: Chn")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();

  console.Keys("Chan 2 5 Full");
  EXPECT_TRUE(console.WaitForLevel(100, 255)) << console.Describe();
  EXPECT_EQ(console.Level(25), 0);
  console.Keys("Chan 3 6 Full");
  EXPECT_TRUE(console.WaitForLevel(111, 255)) << console.Describe();
  EXPECT_EQ(console.Level(112), 0);
  EXPECT_EQ(console.Quit(), 0);
}

// A DMX address parked at a level holds it whatever the channels do, and
// comes back to them when unparked; TEST gives it the test level first.
TEST(FlowRoads, ParkHoldsAnAddressAtItsTestLevelUntilUnparked) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Park 5");
  ASSERT_TRUE(console.WaitForCommandLine("Dimmer 5")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Test")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(5, 204)) << "the test level, 80 %\n" << console.Describe();
  console.Keys("5 0");
  EXPECT_TRUE(console.WaitForLevel(5, 128)) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Park")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("PARKED")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Test")) << console.Describe();  // test off
  console.Keys("Reset Chan 4 Thru 5 Full");
  EXPECT_TRUE(console.WaitForLevel(4, 255)) << console.Describe();
  EXPECT_EQ(console.Level(5), 128) << "a parked address keeps its level";

  console.Keys("Park 5");
  ASSERT_TRUE(console.WaitForCommandLine("Dimmer 5")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("UnPark")) << console.Describe();
  EXPECT_TRUE(console.WaitForLevel(5, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// Copying onto a stored scene and deleting one ask first; the answer NO
// (Cancel) leaves the scenes as they were, YES (O.K.) goes ahead. MOVE takes
// the scene to a free number.
TEST(FlowRoads, CopyMoveAndDeleteOfScenesAskAndAct) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store 2 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#2)")) << console.Describe();
  EXPECT_EQ(SceneCells(console).substr(0, 22), "1.Scene 2.Scene 3. 4. ");

  console.Keys("Reset Copy Scene 1 At 2 Enter");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?(#2)")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("OPERATION CANCELLED")) << console.Describe();
  console.Keys("Reset Copy Scene 1 At 2 Enter");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?(#2)")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_TRUE(console.WaitForText("SCENE STORED(#2)")) << console.Describe();

  console.Keys("Reset Shift Copy Scene 2 At 3 Enter");
  EXPECT_TRUE(console.WaitForText("SCENE MOVED(#3)")) << console.Describe();
  EXPECT_EQ(SceneCells(console).substr(0, 22), "1.Scene 2. 3.Scene 4. ");

  console.Keys("Scene 3 Delete");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  EXPECT_EQ(SceneCells(console).substr(0, 22), "1.Scene 2. 3.Scene 4. ");
  console.Keys("Scene 3 Delete");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_EQ(SceneCells(console).substr(0, 16), "1.Scene 2. 3. 4.");
  EXPECT_EQ(console.Quit(), 0);
}

// Show 1 saved with two scenes, a chase and a Qlist of two cues; scene 2
// deleted; the load brings every object back and plays them as before. A
// damaged archive answers the error and changes nothing.
TEST(FlowRoads, ASavedShowLoadsBackAndADamagedOneChangesNothing) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Chan 2 Full Store 2 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#2)")) << console.Describe();
  console.Keys("Reset Chan 3 Full Store Chase 1 Enter");
  ASSERT_TRUE(console.WaitForText("CHASE STORED")) << console.Describe();
  console.Keys("Reset Chan 4 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  console.Keys("Reset Chan 5 Full Store Show 2 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED")) << console.Describe();
  console.Keys("Reset");
  ASSERT_TRUE(console.WaitForLevel(5, 0)) << console.Describe();

  auto show_file = [&](const char* key, const char* answer) {
    console.Keys("Reset Setup");
    ASSERT_TRUE(console.SoftKey(key)) << console.Describe();
    console.Keys("1");
    ASSERT_TRUE(console.SoftKey(std::string_view(key).substr(0, 4))) << console.Describe();
    EXPECT_TRUE(console.WaitForText(answer)) << console.Describe();
  };
  show_file("Save Show", "SAVE SUCCESSFUL");
  console.Keys("Scene 2 Delete");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  ASSERT_EQ(SceneCells(console).substr(0, 16), "1.Scene 2. 3. 4.");

  show_file("Load Show", "LOAD SUCCESSFUL");
  EXPECT_EQ(SceneCells(console).substr(0, 22), "1.Scene 2.Scene 3. 4. ");
  // Each object plays as it did: scene 2 and the chase on playbacks, the cues
  // by GO.
  console.Keys("Reset Scene 2 PB2");
  console.Fader(20, 255);
  console.Fader(1, 255);
  EXPECT_TRUE(console.WaitForLevel(2, 255)) << "scene 2\n" << console.Describe();
  console.Keys("Reset Chase 1 PB1");
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(3, 255)) << "chase 1\n" << console.Describe();
  console.Keys("Reset Go");
  EXPECT_TRUE(console.WaitForLevel(4, 255)) << "cue 1\n" << console.Describe();
  console.Keys("Go");
  EXPECT_TRUE(console.WaitForLevel(5, 255)) << "cue 2\n" << console.Describe();

  // A damaged archive: the error, scene 1 still deleted, the output kept.
  console.Keys("Reset Scene 1 Delete");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  ASSERT_EQ(SceneCells(console).substr(0, 16), "1. 2.Scene 3. 4.");
  const std::filesystem::path zip = console.Folders().Root() / "shows" / "1.csv" / "ShowData.zip";
  std::filesystem::resize_file(zip, std::filesystem::file_size(zip) / 2);
  show_file("Load Show", "ERROR OCCURED");
  EXPECT_EQ(SceneCells(console).substr(0, 16), "1. 2.Scene 3. 4.");
  EXPECT_EQ(console.Level(2), 255) << console.Describe();
  EXPECT_EQ(console.Level(5), 255) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A scene stored on playback 1 follows its fader, and plays again from the
// first raise after a quit and a start.
TEST(FlowRoads, SceneOnPlaybackOneFollowsItsFaderAndPlaysAfterARestart) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Fader(20, 255);  // the grand master
  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Store 1 PB1");
  ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  ASSERT_TRUE(console.WaitForLevel(1, 0)) << "the store leaves the programmer empty\n" << console.Describe();
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Fader(0, 128);
  EXPECT_TRUE(console.WaitFor([&] { return std::abs(console.Level(1).value_or(0) - 128) <= 1; }))
      << console.Describe();
  console.Fader(0, 0);
  EXPECT_TRUE(console.WaitForLevel(1, 0)) << console.Describe();

  ASSERT_TRUE(console.Restart()) << console.Describe();
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << "Art-Net and the first raise after a restart\n"
                                            << console.Describe();
  // Quit with the fader up: down and up again plays.
  ASSERT_TRUE(console.Restart()) << console.Describe();
  console.Fader(0, 0);
  console.Settle();
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// TEXT names a stored scene from the PC's keyboard: the screen shows each
// character as it is typed, BackSpace takes one back, and ENTER names the
// scene.
TEST(FlowRoads, TextNamesASceneFromThePcKeyboardCharacterByCharacter) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset Scene 1 Text");
  ASSERT_TRUE(console.WaitForCommandLine("Text:")) << console.Describe();
  std::string shown;
  for (char c : std::string("Washx")) {
    console.Type(std::string(1, c));
    shown += c;
    EXPECT_TRUE(console.WaitForText(shown + ">")) << c << "\n" << console.Describe();
  }
  console.Type("\b");
  EXPECT_TRUE(console.WaitForText("Wash>")) << console.Describe();
  EXPECT_FALSE(console.WaitForText("Washx", std::chrono::milliseconds(0))) << console.Describe();
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  console.Keys("Reset Scene");
  EXPECT_TRUE(console.WaitForText("1.Wash")) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// The warm image at `file` reads whole and holds scene n.
bool ImageHoldsScene(const std::filesystem::path& file, std::uint32_t n) {
  std::vector<std::uint8_t> arena(CHandleHeap::kShowArenaSize);
  CHandleHeap heap(arena.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles);
  CObjectDirectory dir(heap);
  return kelvo::LoadWarmData(dir, file) == msg::Done && dir.FindObject(CObjectDirectory::kScene, 0, n) != kNoHandle;
}

// A scene stored a few seconds before a crash is there at the next start,
// with the playback it was stored on and Art-Net on.
TEST(FlowRoads, StoredSceneOutlivesAKill) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Chan 1 Full");
  ASSERT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  console.Keys("Store 1 PB1");
  ASSERT_TRUE(console.WaitForText("SCENE STORED")) << console.Describe();
  // An image written after the store may still be one taken before it (a
  // change a few seconds older was due): the image itself must hold the scene.
  const std::filesystem::path image = console.Folders().Root() / "shows" / "0.bin" / "warmdata.bin";
  ASSERT_TRUE(console.WaitFor([&] { return ImageHoldsScene(image, 1); })) << "no warm image holds the scene";
  console.Kill();
  ASSERT_TRUE(console.Start()) << console.Describe();
  console.Fader(0, 255);
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// A scene on playback 1 plays after a restart at the fader's first raise
// when it waited for its go, and goes on playing when its fader stood up,
// whatever the new console meets first: the panel's record of its faders
// (here the fader already up, as when it rose while no console listened) or
// the engine's first tick.
TEST(FlowRoads, APlaybackTakesItsFaderAfterARestartWhateverComesFirst) {
  using First = flow::RigConsole::First;
  struct Case {
    const char* name;
    bool playing;  // the fader was up before the restart
    First first;
  };
  for (const Case& c : {Case{"waiting, the record first", false, First::kFaderRecord},
                        Case{"waiting, the tick first", false, First::kEngineTick},
                        Case{"playing, the record first", true, First::kFaderRecord},
                        Case{"playing, the tick first", true, First::kEngineTick}}) {
    flow::RigConsole console(flow::RigConsole::Show::kNew);
    flow::KeysAnswer(console, "Chan 1 Full Store 1 PB1", "SCENE STORED");
    if (HasFatalFailure()) return;
    console.Keys("Reset");
    if (c.playing) console.Fader(0, 255);
    // Its key's lamp: steady while it waits, flashing while it plays.
    const int lamp = c.playing ? kelvo::link::lamp::Flashing : kelvo::link::lamp::Steady;
    ASSERT_TRUE(console.WaitFor([&] { return console.Lamp(kelvo::link::panel_key::PlaybackKeyFirst) == lamp; }))
        << c.name << "\n" << console.Describe();
    ASSERT_TRUE(console.WaitForLevel(1, c.playing ? 255 : 0)) << c.name << "\n" << console.Describe();
    console.Restart(c.first, [&] { console.Fader(0, 255); });
    EXPECT_TRUE(console.WaitForLevel(1, 255)) << c.name << "\n" << console.Describe();
  }
}

// CUE, then ENTER on the cue screen with no cue: the console answers and goes
// on lighting channels.
TEST(FlowRoads, CueThenEnterWithNoCueLeavesTheConsoleAnswering) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  SwitchArtNetOn(console);
  console.Keys("Show Enter");  // "Show" is the Qlist/Cue key
  console.Settle();
  ASSERT_TRUE(console.Running()) << console.Describe();
  console.Shift();
  console.Keys("CE");  // home
  console.Keys("Chan 1 Full");
  EXPECT_TRUE(console.WaitForLevel(1, 255)) << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

// After thirty screen changes a question still returns to the screen that
// asked it (the scene screen's soft keys are back after NO), and YES then
// deletes scene 1.
TEST(FlowRoads, AQuestionAfterManyScreenChangesReturnsToItsScreen) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store 1 Enter");
  ASSERT_TRUE(console.WaitForText("SCENE STORED(#1)")) << console.Describe();
  console.Keys("Reset");
  for (int i = 0; i < 15; ++i) console.Keys("Scene Chase");
  console.Keys("Scene 1");
  console.Settle();
  const std::vector<std::string> asking = console.SoftKeys();
  console.Keys("Delete");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Cancel")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("OPERATION CANCELLED")) << console.Describe();
  console.Settle();
  EXPECT_EQ(console.SoftKeys(), asking) << "NO went to another screen\n" << console.Describe();
  console.Keys("Delete");
  ASSERT_TRUE(console.WaitForText("ARE YOU SURE?")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
  EXPECT_EQ(SceneCells(console).substr(0, 8), "1. 2. 3.") << console.Describe();
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
