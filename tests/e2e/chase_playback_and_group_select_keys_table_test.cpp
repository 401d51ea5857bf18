// The keys of the chase screen, of a playback's properties and of the group
// select screen on the moving-light rig: the chase screen opens, plays,
// loads, copies and times a chase and changes its properties; a playback's
// properties time, edit, store or clear what is on the playback and change a
// running chase at once; a group number, typed or on a U-key, selects that
// group; a missing one is answered; HIGHLIGHT and LOWLIGHT, the editor's keys
// and the wheels take the group to the editor; BACK and the keys of the
// screen before leave it. Each row states what a user sees: the command line, the answer,
// the fixtures' levels after FULL.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::RigConsole;
using Row = flow::KeyRow<RigConsole>;
using namespace std::chrono_literals;

// The channels 1..24 (the built-in group "All Chns") stand at `level`.
bool AllChannelsAt(RigConsole& c, int level) {
  return c.WaitFor([&] {
    for (int a = 1; a <= 24; ++a)
      if (c.Level(a) != level) return false;
    return true;
  });
}

// Group 1 holds spots 2 and 3; stored from the panel.
void StoreGroupOne(RigConsole& console) {
  flow::KeysAnswer(console, "ML 2 Thru 3 Full Store Group 1 Enter", "GROUP STORED(#1)");
  console.Reset();
  console.Keys("ML 1 Thru 4 Zero");
  console.Reset();
}

// Group 1; chase 1 steps channels 1 and 2, chase 2 channel 4, chase 3
// channels 8, 9 and 10; scene 1 holds
// channel 3; Qlist 1 holds cue 1 (channel 5).
void BuildShow(RigConsole& c) {
  StoreGroupOne(c);
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelChase(c, 2, {4});
  flow::StoreChannelChase(c, 3, {8, 9, 10});
  flow::StoreChannelScene(c, 1, 3);
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  c.Reset();
}

void ChaseOnPlaybackOne(RigConsole& c) { flow::PlayOnPlayback(c, "Chase 1", 1); }
void ChaseThreeOnPlaybackOne(RigConsole& c) { flow::PlayOnPlayback(c, "Chase 3", 1); }

// Chase 1 on playback 1, stepped by hand ("Manual" in the playback's
// properties) while channel 2, its second step, is lit.
void ChaseOneHeldOnItsSecondStep(RigConsole& c) {
  ChaseOnPlaybackOne(c);
  flow::ExpectHeld(c, c.WaitForLevel(2, 255), "chase 1 on its second step");
  flow::Drive(c, "Edit PB1 [Manual]");
  c.Reset();
  flow::ExpectHeld(c, flow::StaysAt(c, 2, 255, 3000ms), "chase 1 held on its second step");
}

// The steps of chase 3 (the channel at full: 8, 9 or 10) in the order they
// come, `count` of them, from the one lit now.
std::vector<int> StepsOfChaseThree(RigConsole& c, std::size_t count) {
  auto lit = [&] { return c.Level(8) == 255 ? 8 : c.Level(9) == 255 ? 9 : c.Level(10) == 255 ? 10 : 0; };
  std::vector<int> steps;
  for (int wait = 0; wait < 100 && steps.size() < count; ++wait) {
    const int step = lit();
    if (step != 0 && (steps.empty() || steps.back() != step)) steps.push_back(step);
    c.Run(200);
  }
  return steps;
}

// Chase 3 on playback 1: its fader down while the second step (channel 9)
// stands, then up again; the step lit first then.
int FirstStepAfterFaderDownAndUpOnStepTwo(RigConsole& c) {
  if (!c.WaitForLevel(9, 255)) return 0;
  c.Fader(0, 0);
  if (!c.WaitFor([&] { return c.Level(8) == 0 && c.Level(9) == 0 && c.Level(10) == 0; })) return 0;
  c.Run(1000);
  c.Fader(0, 255);
  const std::vector<int> first = StepsOfChaseThree(c, 1);
  return first.empty() ? 0 : first.front();
}

// Sound to light on, or off, from setup's I/O screen; home again.
void SoundToLightOn(RigConsole& c) {
  flow::Drive(c, "Setup [System Options] [I/O] [Sound to Light] [Enable]");
  flow::OutOfSetup(c);
}
void SoundToLightOff(RigConsole& c) { SoundToLightOn(c); }
void SceneOneOnPlaybackTwo(RigConsole& c) { flow::PlayOnPlayback(c, "Scene 1", 2); }


// Channel 1 or 2 (a step of chase 1) is lit.
bool ChaseOneLit(RigConsole& c) {
  return c.WaitFor([&] { return c.Level(1) == 255 || c.Level(2) == 255; });
}

// Which of chase 1's steps stands now: 1 or 2 (0 while none is at full).
int ChaseOneStep(RigConsole& c) { return c.Level(1) == 255 ? 1 : c.Level(2) == 255 ? 2 : 0; }

// The chase on playback 1 stays on the step it stands on for six seconds
// (three of its two-second steps).
bool ChaseOneStands(RigConsole& c) {
  if (!ChaseOneLit(c)) return false;
  c.Run(2500);
  const int step = ChaseOneStep(c);
  c.Run(6000);
  return step != 0 && ChaseOneStep(c) == step;
}

TEST(ChasePlaybackAndGroupSelectKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // The chase screen (CHASE; its properties' soft keys show while the
      // chase is opened for edit).
      {"chase: a number puts that chase on the level", nullptr, "Chase 1",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kChase) && c.CommandLine() == "> Chase 1"; }},
      {"chase: a number outside 1..72: ILLEGAL NUMBER", nullptr, "Chase 7 3 Enter", flow::Says("ILLEGAL NUMBER")},
      {"chase: NEXT outside the editor: ILLEGAL KEY", nullptr, "Chase 1 Next", flow::Says("ILLEGAL KEY")},
      {"chase in the editor: NEXT steps to the next chase", nullptr, "Edit Chase {1.Chase} Next",
       flow::CommandShows("Chase 2")},
      {"chase: \"Preview Chase\" plays the chase on the direct playback", nullptr, "Edit Chase 1 [Preview Chase]",
       ChaseOneLit},
      {"chase: SELECT (a playback's key) loads the chase on that playback", nullptr, "Chase 1 PB4 F3=255", ChaseOneLit},
      {"chase: a U-key while the U-keys do not show chases: load the chase on a playback", nullptr, "Chase {1.Chase}",
       flow::Opens(screen::Id::kAssignToPlayback)},
      {"chase in the editor: a U-key does nothing more", nullptr, "Edit Chase {1.Chase}", flow::Opens(screen::Id::kChase)},
      {"chase: ENTER: the chase's step view, then home", nullptr, "Chase 1 Enter", flow::Opens(screen::Id::kMain)},
      {"chase: \"Copy\": the copy screen of chases", nullptr, "Chase 1 Copy", flow::Opens(screen::Id::kCopyChase)},
      {"chase: \"Copy\" with MOVE: the move screen of chases", nullptr, "Chase 1 Shift Copy", flow::Opens(screen::Id::kMoveChase)},
      {"chase: \"# of Loops\": the loop count screen", nullptr, "Edit Chase 1 [# of Loops]", flow::Opens(screen::Id::kChaseLoops)},
      {"chase: \"Pattern\": the pattern screen", nullptr, "Edit Chase 1 [Pattern]", flow::Opens(screen::Id::kChasePattern)},
      {"chase: \"Manual\" stored with the chase: the chase no longer steps by itself", nullptr,
       "Edit Chase 1 [Manual] [O.K.]",
       [](RigConsole& c) {
         ChaseOnPlaybackOne(c);
         const bool stands = ChaseOneStands(c);
         flow::FadersDownBetweenRows(c);
         flow::Drive(c, "Edit Chase 1 [Manual] [O.K.]");  // stepping again for the rows after
         return stands;
       }},
      {"chase: \"Insert Step\": the step screen", nullptr, "Edit Chase 1 [Insert Step]", flow::Opens(screen::Id::kChaseStep)},
      {"chase: STEP: the step screen", nullptr, "Chase 1 Shift Chase", flow::Opens(screen::Id::kChaseStep)},
      {"chase: TIME: the chase's times", nullptr, "Chase 1 Time", flow::Opens(screen::Id::kChaseTimes)},
      {"chase: BACK with a chase: the number dropped, the screen before", nullptr, "Edit Chase 1 [Back <<]",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kMain) && c.CommandLine() == ">"; }},
      {"chase: a set key with a chase: the set key", nullptr, "Chase 1 Chan", flow::Opens(screen::Id::kEditor)},
      {"chase: the timing wheel", nullptr, "", nullptr, "the chase screen labels no wheel but \"Page\": no timing wheel to turn"},
      // The chase properties are stored with the chase (O.K.) and read on a
      // playback: chase 3 steps channels 8, 9 and 10.
      {"chase: \"<->\" runs the chase backwards", nullptr, "Edit Chase 3 [<->] [O.K.]",
       [](RigConsole& c) {
         ChaseThreeOnPlaybackOne(c);
         const bool backwards = StepsOfChaseThree(c, 3) == std::vector<int>{10, 9, 8};
         flow::FadersDownBetweenRows(c);
         flow::Drive(c, "Edit Chase 3 [<->] [O.K.]");  // forwards again for the rows after
         return backwards;
       }},
      {"chase: \"Rewind When Off\" turned off: the chase goes on where it stood when its fader comes up again",
       nullptr, "",
       [](RigConsole& c) {
         ChaseThreeOnPlaybackOne(c);
         const bool rewinds = FirstStepAfterFaderDownAndUpOnStepTwo(c) == 8;
         flow::FadersDownBetweenRows(c);
         flow::Drive(c, "Edit Chase 3 [Rewind When Off] [O.K.]");
         ChaseThreeOnPlaybackOne(c);
         const bool goes_on = FirstStepAfterFaderDownAndUpOnStepTwo(c) == 9;
         flow::FadersDownBetweenRows(c);
         flow::Drive(c, "Edit Chase 3 [Rewind When Off] [O.K.]");  // rewinding again
         return rewinds && goes_on;
       }},
      {"chase: \"More..\" shows the advanced properties, and again the others", nullptr, "Edit Chase 3 [More..]",
       [](RigConsole& c) {
         const bool advanced = flow::ShowsSoftKeys(c, {"Sound", "Restart"}) && !c.Shows("# of Loops");
         flow::Drive(c, "[More..]");
         return advanced && flow::ShowsSoftKeys(c, {"# of Loops", "Manual", "<->"}) && !c.Shows("Restart");
       }},
      // With sound to light on (setup's I/O, "Sound to Light", "Enable") a
      // chase flagged "Sound" steps on the beats of the sound-to-light unit
      // only, which the rig does not have: it stands.
      {"chase: \"Sound\" makes the chase step on sound only", SoundToLightOn, "Edit Chase 3 [More..] [Sound] [O.K.]",
       [](RigConsole& c) {
         ChaseThreeOnPlaybackOne(c);
         const bool stands = StepsOfChaseThree(c, 1) == std::vector<int>{8} && flow::StaysAt(c, 8, 255, 5000ms);
         flow::FadersDownBetweenRows(c);
         flow::Drive(c, "Edit Chase 3 [More..] [Sound] [O.K.]");
         ChaseThreeOnPlaybackOne(c);
         const bool steps_again = StepsOfChaseThree(c, 2) == std::vector<int>{8, 9};
         flow::FadersDownBetweenRows(c);
         SoundToLightOff(c);
         return stands && steps_again;
       }},
      {"chase: \"Restart\" starts the chase of the playback under edit again from its first step",
       ChaseOneHeldOnItsSecondStep, "Edit PB1 Chase 1 [More..] [Restart]",
       [](RigConsole& c) {
         return flow::OnScreen(c, screen::Id::kChase) && c.WaitForLevel(1, 255) &&
                flow::StaysAt(c, 1, 255, 3000ms) && c.Level(2) == 0;
       }},
      {"chase: \"Restart\" with no playback under edit changes nothing", ChaseOneHeldOnItsSecondStep,
       "Edit Chase 1 [More..] [Restart]",
       [](RigConsole& c) { return flow::StaysAt(c, 2, 255, 3000ms) && c.Level(1) == 0; }},

      // A playback's properties (EDIT, a playback's key).
      {"playback properties: TIME on a scene: the scene's times", SceneOneOnPlaybackTwo, "Edit PB2 Time",
       flow::Opens(screen::Id::kSceneTimes)},
      {"playback properties: TIME on a chase: the chase's times", ChaseOnPlaybackOne, "Edit PB1 Time",
       flow::Opens(screen::Id::kChaseTimes)},
      {"playback properties: \"PlayBack As Xfader\" on a Qlist that names no cue: ILLEGAL PB COMMAND",
       [](RigConsole& c) { c.Keys("Shift Show 1 PB3"); }, "Edit PB3 [PlayBack As Xfader]",
       flow::Says("ILLEGAL PB COMMAND")},
      {"playback properties: \"Edit Scene\" asks first; Cancel leaves all as it was", SceneOneOnPlaybackTwo,
       "Edit PB2 [Edit Scene]",
       [](RigConsole& c) {
         const bool asked = c.WaitForText("WARNING: Original Scene/Chase/Qlist");
         flow::Drive(c, "[Cancel]");
         return asked && c.WaitForText("OPERATION CANCELLED") && flow::OnScreen(c, screen::Id::kPlaybackProperties);
       }},
      {"playback properties: \"Edit Scene\", O.K.: the playback's scene opened for edit", SceneOneOnPlaybackTwo,
       "Edit PB2 [Edit Scene] [O.K.]",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kScene) && c.CommandLine() == ">Edit: Scene 1"; }},
      {"playback properties: ENTER opens the scene for edit without asking", SceneOneOnPlaybackTwo, "Edit PB2 Enter",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kScene) && !c.Shows("WARNING"); }},
      {"playback properties: \"Edit Chase\", O.K.: the chase's step screen", ChaseOnPlaybackOne,
       "Edit PB1 [Edit Chase] [O.K.]", flow::Opens(screen::Id::kChaseStep)},
      {"playback properties: STORE stores the playback into the current snap", SceneOneOnPlaybackTwo, "Edit PB2 Store",
       flow::Says("SNAP STORED")},
      {"playback properties: DELETE clears the playback", SceneOneOnPlaybackTwo, "Edit PB2 Delete",
       [](RigConsole& c) { return flow::OnScreen(c, screen::Id::kMain) && c.WaitForLevel(3, 0) && !c.Shows("2. S1"); }},
      {"playback properties: \"Manual\" stops the running chase stepping at once", ChaseOnPlaybackOne,
       "Edit PB1 [Manual]", ChaseOneStands},
      {"playback properties: \"Restart\" starts the chase again from its first step", ChaseOneHeldOnItsSecondStep,
       "Edit PB1 [Restart]",
       [](RigConsole& c) { return c.WaitForLevel(1, 255) && flow::StaysAt(c, 1, 255, 3000ms) && c.Level(2) == 0; }},
      {"playback properties: \"# of Loops\": the loop count screen", ChaseOnPlaybackOne, "Edit PB1 [# of Loops]",
       flow::Opens(screen::Id::kChaseLoops)},
      {"playback properties: \"Pattern\": the pattern screen", ChaseOnPlaybackOne, "Edit PB1 [Pattern]",
       flow::Opens(screen::Id::kChasePattern)},
      {"playback properties: O.K. leaves them", SceneOneOnPlaybackTwo, "Edit PB2 [O.K.]",
       [](RigConsole& c) { return !flow::OnScreen(c, screen::Id::kPlaybackProperties); }},
      {"snap screen: SNAP switches the snap's applying mode", nullptr, "", nullptr,
       "no screen shows the applying mode, and a recall looks the same in both"},

      // The group select screen.
      {"number n: the group typed is selected", nullptr, "Group 1 Enter Full",
       [](RigConsole& c) { return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}); }},
      {"number n: a group that does not exist is answered", nullptr, "Group 5 Enter",
       flow::Says("RECORD NOT FOUND")},
      {"a key of the editor: the group typed is applied, then the key acts in the editor", nullptr, "Group 1 Full",
       [](RigConsole& c) {
         return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}) && c.ScreenId() == screen::Id::kParameterEditor;
       }},
      {"\"Highlight\": the group typed goes to the editor, highlighted", nullptr, "Group 1 [Highlight]",
       [](RigConsole& c) {
         const std::string cells = c.MainArea();
         return cells.find("2.HiLt") != std::string::npos && cells.find("3.HiLt") != std::string::npos &&
                cells.find("1.HiLt") == std::string::npos && cells.find("4.HiLt") == std::string::npos;
       }},
      {"wheel: the parameter of the wheel moves for the group, in the editor", nullptr, "Group 1 Enter W1+8",
       [](RigConsole& c) {
         return c.WaitFor([&] { return c.Level(flow::RigAddress(2, flow::kDimmer)) != 0; }) &&
                c.Level(flow::RigAddress(2, flow::kDimmer)) == c.Level(flow::RigAddress(3, flow::kDimmer)) &&
                c.Level(flow::RigAddress(1, flow::kDimmer)) == 0 &&
                (c.ScreenId() == screen::Id::kEditor || c.ScreenId() == screen::Id::kParameterEditor);
       }},
      {"BACK: the groups chosen are dropped and the screen before comes back", nullptr, "Group 1 [Back <<]",
       [](RigConsole& c) { return c.ScreenId() == screen::Id::kMain && c.CommandLine() == ">"; }},
      {"a key of the screen before: that screen acts on it", nullptr, "Group Scene",
       [](RigConsole& c) { return c.ScreenId() == screen::Id::kScene; }},
      {"\"Lowlight\" (SHIFT): the group typed goes to the editor, lowlighted", nullptr, "Group 1 Shift [Lowlight]",
       [](RigConsole& c) {
         const std::string cells = c.MainArea();
         return cells.find("2.LoLt") != std::string::npos && cells.find("3.LoLt") != std::string::npos &&
                cells.find("1.LoLt") == std::string::npos && cells.find("4.LoLt") == std::string::npos;
       }},
      // The U-keys number the cells the screen shows: U1 is the first cell's
      // group, whatever page and row the screen opens on.
      {"U-key: the group of the cell above it is typed on the level and selected", flow::UKeysAsNumberKeys, "Group",
       [](RigConsole& c) {
         const std::vector<flow::LcdCell> cells = c.Screen().Cells();
         if (cells.empty()) return false;
         const int first = std::atoi(cells.front().text.c_str());
         c.Keys("U1");
         return c.CommandLine() == "> Group " + std::to_string(first) && !c.Shows("RECORD NOT FOUND");
       }},
  };
  RigConsole console;
  ASSERT_FALSE(HasFatalFailure());
  console.Fader(20, 255);
  BuildShow(console);
  ASSERT_FALSE(HasFatalFailure());
  flow::RunKeyTable(console, rows, flow::FadersDownBetweenRows);
}

// Every U-key under a cell that shows a group selects the group that cell
// names.
TEST(ChasePlaybackAndGroupSelectKeysTable, EveryUKeyUnderAGroupCellSelectsThatGroup) {
  RigConsole console;
  ASSERT_FALSE(HasFatalFailure());
  flow::UKeysAsNumberKeys(console);
  console.Keys("Group");
  ASSERT_TRUE(console.WaitForCommandLine("> Group")) << console.Describe();
  const std::vector<flow::LcdCell> cells = console.Screen().Cells();
  ASSERT_FALSE(cells.empty()) << console.Describe();
  int named = 0;
  for (std::size_t i = 0; i < cells.size() && i < 12; ++i) {
    // "61.All\nChns": the number, then the group's name; a free number shows
    // no name.
    const std::string& text = cells[i].text;
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 1 >= text.size()) continue;
    const int number = std::atoi(text.c_str());
    const std::string name = text.substr(dot + 1);
    if (name.find_first_not_of(" \n") == std::string::npos) continue;
    ++named;
    SCOPED_TRACE("U" + std::to_string(i + 1) + " under \"" + text + "\"");
    console.Reset();
    console.Keys("Group U" + std::to_string(i + 1));
    EXPECT_EQ(console.CommandLine(), "> Group " + std::to_string(number)) << console.Describe();
    EXPECT_FALSE(console.Shows("RECORD NOT FOUND")) << console.Describe();
  }
  EXPECT_GE(named, 9) << "the built-in groups and the rig's device types\n" << console.Describe();
  // The first cell, "61.All Chns", and its key: every channel.
  ASSERT_EQ(cells.front().text.substr(0, 6), "61.All") << console.Describe();
  console.Reset();
  console.Keys("Group U1 Full");
  EXPECT_TRUE(AllChannelsAt(console, 255)) << console.Describe();
  EXPECT_TRUE(flow::RigShows(console, flow::kDimmer, {0, 0, 0, 0})) << flow::RigLevels(console);
}

}  // namespace
