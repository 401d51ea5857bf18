// The keys of the screens the playbacks are run from, one row for every key
// each screen takes, pressed on the moving-light rig: home, the rate and
// submaster screens, the playback controls, the assignment to a playback,
// the spot control, a playback's properties, the playback number screen and
// the view. Each row reads what follows where a user sees it: the screen,
// the command line, the answer, the levels.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scenes 1 to 4 hold channels 1 to 4; chase 1 steps channels 1 and 2;
// Qlist 1 on the crossfader holds cue 1 (channel 5).
void BuildShow(Console& c) {
  // BuildShow's own comment lists what these helpers store; the chase is stored after the scenes,
  // and the Qlist cue below is stored only if neither of them failed.
  flow::StoreChannelScenes(c, 4);
  flow::StoreChannelChase(c, 1, {1, 2});
  // An ASSERT inside a helper returns only from that helper, so the failure is checked here;
  // without this the cue would be stored on top of a show that was never built.
  if (::testing::Test::HasFatalFailure()) return;
  // The line begins with Reset so the cue is stored from a cleared command line; the helper types
  // the keys and waits for the console's stored-cue answer.
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  // The console is reset after the last store so the first row does not begin on the store's
  // screen or command line.
  c.Reset();
}

// The screen must be `id` and the command line must show `command`. Both are captured by value
// because the returned predicate is kept in the rows table and runs long after this call's
// parameters are gone.
std::function<bool(Console&)> OpensShowing(screen::Id id, std::string command) {
  return [id, command](Console& c) { return flow::OnScreen(c, id) && c.WaitForCommandLine(command); };
}
// The screen stays `id` and answers no failure.
std::function<bool(Console&)> Stays(screen::Id id) {
  // "ILLEGAL" is matched as a substring, so both "ILLEGAL KEY" and "ILLEGAL NUMBER" fail the row.
  return [id](Console& c) { return flow::OnScreen(c, id) && !c.Shows("ILLEGAL") && !c.Shows("NOT FOUND"); };
}

// Scene 3 plays on playback 3 (its submaster at full), channel 3 at full.
void SceneThreeLit(Console& c) {
  // Scene 3 is loaded and started on playback 3 first; its submaster is then set to full.
  flow::PlayOnPlayback(c, "Scene 3", 3);
  // "[Reset SubMaster]" sets playback 3's submaster to full. The Reset that follows leaves the
  // submaster screen, so the row's own keys start from home.
  flow::Drive(c, "Subm PB3 [Reset SubMaster] Reset");
  // This is a non-fatal check, so the row still runs if it fails; the message carries the
  // console's description of the screen and levels.
  EXPECT_TRUE(c.WaitForLevel(3, 255)) << c.Describe();
}
// Chase 1 plays on playback 1.
void ChaseOnPlaybackOne(Console& c) { flow::PlayOnPlayback(c, "Chase 1", 1); }
// Scene 3 lit on playback 3, no playback held.
void SceneThreeGoing(Console& c) {
  // An earlier row such as "Hold All" can leave every playback held. "Go All" releases them, so
  // the HOLD rows start from running playbacks and their "3.HS3" check shows a fresh hold.
  flow::Drive(c, "Pause [Go All] Reset");
  SceneThreeLit(c);
}
// Either channel counts because the chase steps between channels 1 and 2, and which step is lit at
// the moment of the check is not known.
bool ChaseOneLit(Console& c) {
  return c.WaitFor([&] { return c.Level(1) == 255 || c.Level(2) == 255; });
}
// Playback 3 shows held ("3.HS3"); "Go All" lets it go again for the rows
// after.
bool HeldThenGoAll(Console& c) {
  // The hold is read before "Go All" is driven, because "Go All" clears the marker this check
  // looks for.
  const bool held = c.WaitForText("3.HS3");
  // "Go All" is driven even when the hold was never shown, so a failed row does not leave
  // playbacks held for the rows after it.
  flow::Drive(c, "Pause [Go All]");
  return held && c.WaitFor([&] { return !c.Shows("3.HS3"); });
}

// Each row gives its description, an optional setup, the keys to press and a check on what
// follows. Rows with no keys and no check carry a fifth text instead, which says why the key is
// not pressed.
TEST(LiveAndPlaybackScreenKeysTable, EveryCodeEachScreenTakesActsAsItsRowSays) {
  Row rows[] = {
      // Home (0), the parent of most screens.
      {"home 2 a bank key: the LIB key, that bank's libraries", nullptr, "Focus", flow::CommandShows("Lib Focus")},
      {"home 44 LIB: the library screen", nullptr, "Lib", flow::Opens(screen::Id::kLibraryCategory)},
      {"home 5 SCENE: the scene screen", nullptr, "Scene", flow::Opens(screen::Id::kScene)},
      {"home 6 CHASE: the chase screen", nullptr, "Chase", flow::Opens(screen::Id::kChase)},
      {"home 17 SNAP: the snap screen", nullptr, "Snap", flow::Opens(screen::Id::kSnap)},
      {"home 19 QLIST: the Qlist screen", nullptr, "Shift Show", flow::Opens(screen::Id::kQlist)},
      {"home 26 GROUP: the group select screen", nullptr, "Group", flow::Opens(screen::Id::kGroupSelect)},
      {"home 27 PARK: the park and test screen", nullptr, "Park", flow::Opens(screen::Id::kParkAndTest)},
      {"home 40 CUE: the cue screen", nullptr, "Show", flow::Opens(screen::Id::kCue)},
      {"home 45 EFFECT: the effect screen", nullptr, "Effect", flow::Opens(screen::Id::kEffectStoreOptions)},
      {"home 35 start-up request", nullptr, "", nullptr, "no panel key sends it (the panel map's number value row)"},
      {"home 37 snap recall", nullptr, "", nullptr, "no panel key sends it: the MIDI unit only"},
      {"home 49 ENTER without SHIFT: the common keys' ENTER", nullptr, "Enter", flow::Opens(screen::Id::kMain)},
      {"home 49 ENTER, 83 STEP with SHIFT and a playback pending: the pending state cleared", nullptr, "", nullptr,
       "not reached: no road of the table leaves a playback pending (state 2)"},
      {"home 83 STEP without a pending playback: the common keys' STEP", nullptr, "Shift Chase", flow::Opens(screen::Id::kMain)},
      {"home 62 \"Active\": the Active selection pattern", SceneThreeLit, "[Active]", Stays(screen::Id::kMain)},
      {"home 110 DIM: the DMX patch of the channels", nullptr, "Extra", OpensShowing(screen::Id::kDmxAddressPatch, "Dimmer")},
      {"home 111 sound to light", nullptr, "", nullptr, "needs the sound-to-light unit on its serial port"},
      {"home 154 \"Active Call\" (SHIFT): what is lit on stage into the editor, selected", SceneThreeLit,
       "Shift [Active Call]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kEditor) && c.WaitForCommandLine("Chn 3"); }},
      {"home: another key goes to the common keys", nullptr, "Chan 1 Full", [](Console& c) { return c.WaitForLevel(1, 255); }},

      // Rate (1).
      {"rate 8 a playback's key: that playback's rate", ChaseOnPlaybackOne, "Rate PB1", Stays(screen::Id::kRate)},
      {"rate 12 wheel: the rate, past its 100 % band", [](Console& c) { ChaseOnPlaybackOne(c); c.Keys("Rate PB1"); }, "W1+20",
       [](Console& c) {
         // The cell "1. C1" with the rate on its second line.
         c.Settle();
         // The main area's cells are read after the console settles, so the wheel's change is
         // already painted.
         const std::string cells = c.MainArea();
         const std::size_t cell = cells.find("1. C1");
         // When "1. C1" is missing, `cell` is npos, find also returns npos, and the row fails.
         const std::size_t line = cells.find('\n', cell);
         // The short-circuit keeps `line + 1` from being used when `line` is npos. For example,
         // "1. C1\n120%R" passes, because its second line does not start "100%R" and "%R" appears
         // after the newline; "1. C1\n100%R" fails.
         return cell != std::string::npos && line != std::string::npos && cells.compare(line + 1, 5, "100%R") != 0 &&
                cells.find("%R", line) != std::string::npos;
       }},
      {"rate 49 ENTER: as BACK, the screen before", nullptr, "Rate Enter", flow::Opens(screen::Id::kMain)},
      {"rate 125 \"Teach\": taps teach the rate", ChaseOnPlaybackOne, "Rate [Teach]", Stays(screen::Id::kRate)},
      {"rate 140 \"Reset Rate\": 100 %", ChaseOnPlaybackOne, "Rate PB1 W1+20 [Reset Rate]",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kRate) && c.WaitForText("100%"); }},
      {"rate: another key leaves the rate screen and acts", nullptr, "Rate Scene", flow::Opens(screen::Id::kScene)},

      // Submaster (2).
      {"submaster 8 a playback's key: that playback's submaster", SceneThreeLit, "Subm PB3", Stays(screen::Id::kSubmaster)},
      {"submaster 12 wheel: the submaster of the playback", SceneThreeLit, "Subm PB3 W1-20",
       [](Console& c) { return c.WaitFor([&] { return c.Level(3) < 255; }); }},
      {"submaster 22 a level key: that level", SceneThreeLit, "Subm PB3 Zero", [](Console& c) { return c.WaitForLevel(3, 0); }},
      {"submaster 41 keypad, 50 AT: a typed level", SceneThreeLit, "Subm PB3 At 5 0",
       [](Console& c) { return c.WaitForLevel(3, 128); }},
      {"submaster 49 ENTER: as BACK, the screen before", nullptr, "Subm Enter", flow::Opens(screen::Id::kMain)},
      {"submaster 148 \"Reset SubMaster\": full again", SceneThreeLit, "Subm PB3 Zero [Reset SubMaster]",
       [](Console& c) { return c.WaitForLevel(3, 255); }},
      {"submaster: another key goes to the main screen", nullptr, "Subm Scene", flow::Opens(screen::Id::kScene)},

      // Playback controls (53, PAUSE).
      {"controls 8 a playback's key: the command (PAUSE) on that playback", SceneThreeGoing, "Pause PB3",
       HeldThenGoAll},
      {"controls 16 PB, 41 keypad, 49 ENTER: the command on the playbacks from the first to the one typed", nullptr, "",
       nullptr,
       "left open: the first playback of a range is set in the playback store's own mode, which no row here builds"},
      {"controls 67 \"Hold All\", \"Go All\": the command on every playback", SceneThreeGoing, "Pause [Hold All]",
       HeldThenGoAll},
      {"controls 77 \"Back <<\": the screen before", nullptr, "Pause [Back <<]", flow::Opens(screen::Id::kMain)},

      // Assign to playback (54).
      {"assign 1 RESET: home", nullptr, "Scene 2 Pb Reset", flow::Opens(screen::Id::kMain)},
      {"assign 8 a playback's key: the object loaded on it", nullptr, "Scene 2 {2.Scene} PB2 F1=255",
       [](Console& c) { return c.WaitForLevel(2, 255); }},
      {"assign 41 keypad, 49 ENTER: the object loaded on the playback typed", nullptr, "Scene 2 {2.Scene} 3 Enter F2=255",
       [](Console& c) { return c.WaitForLevel(2, 255); }},
      {"assign 49 ENTER after PB: the playbacks from the first to the one typed", nullptr, "Scene 2 Pb 3 Enter F2=255",
       [](Console& c) { return c.WaitForLevel(2, 255); }},
      {"assign 55, 96: ILLEGAL KEY", nullptr, "Scene 2 {2.Scene} Text", flow::Says("ILLEGAL KEY")},
      {"assign: another key after the scene screen with nothing typed: nothing", nullptr, "Scene 2 Pb Chase",
       flow::Opens(screen::Id::kAssignToPlayback)},
      {"assign: another key after another screen with nothing typed: back there, and it acts", nullptr,
       "Chase 1 {1.Chase} Scene", flow::Opens(screen::Id::kScene)},
      {"assign: another key with a number typed: loaded there, then the key", nullptr, "Scene 2 {2.Scene} 4 Full F3=255",
       [](Console& c) { return c.WaitForLevel(2, 255); }},

      // Spot control (55, a spot's CONTROL).
      {"spot control 54 U-key: the spot's control command", nullptr, "", nullptr,
       "the rig's FlowSpot has no control commands: the screen shows no command to press"},
      {"spot control 77 \"Back <<\": home", nullptr, "ML 1 Control [Back <<]", flow::Opens(screen::Id::kMain)},
      {"spot control: another key goes to the common keys", nullptr, "ML 1 Control Chan 1 Full",
       [](Console& c) { return c.WaitForLevel(1, 255); }},

      // A playback's properties (56, EDIT and a playback's key).
      {"properties 4 CHAN, 49 ENTER, 94 \"Edit Chase\": the chase to edit", ChaseOnPlaybackOne, "Edit PB1 Enter",
       flow::Opens(screen::Id::kChaseStep)},
      {"properties 72 DELETE: the playback cleared", ChaseOnPlaybackOne, "Edit PB1 Delete",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kMain) && c.WaitForLevel(1, 0) && c.WaitForLevel(2, 0); }},
      {"properties 74 STORE: the playback into the current snap", ChaseOnPlaybackOne, "Edit PB1 Store",
       flow::Says("SNAP STORED")},
      {"properties 75 TIME: the chase's times", ChaseOnPlaybackOne, "Edit PB1 Time", flow::Opens(screen::Id::kChaseTimes)},
      {"properties 77 O.K.: the chase screens' BACK", ChaseOnPlaybackOne, "Edit PB1 [O.K.]",
       [](Console& c) { return !flow::OnScreen(c, screen::Id::kPlaybackProperties); }},
      {"properties 89 \"Pattern\": the pattern screen", ChaseOnPlaybackOne, "Edit PB1 [Pattern]",
       flow::Opens(screen::Id::kChasePattern)},
      {"properties 90 \"Manual\": the running chase stands", ChaseOnPlaybackOne, "Edit PB1 [Manual]",
       [](Console& c) {
         // This first waits until the chase is running, with either of its steps lit.
         const bool lit = ChaseOneLit(c);
         // After 2.5 s the chase would have had time to step if it were running freely; the step
         // lit after that time is then recorded.
         c.Run(2500);
         // If channel 1 is not at full, the recorded step is taken to be channel 2.
         const int step = c.Level(1) == 255 ? 1 : 2;
         // A further 6 s wait gives a running chase time to step again, so a change of step would
         // show.
         c.Run(6000);
         // The row passes only if the step recorded before the wait is still at full, which means
         // "Manual" stopped the chase.
         return lit && c.Level(step) == 255;
       }},
      {"properties 92 \"<->\", 107 \"Rewind\": the running chase's direction and rewind", ChaseOnPlaybackOne,
       "Edit PB1 [<->] [Rewind]", Stays(screen::Id::kPlaybackProperties)},
      {"properties 93 \"# of Loops\": the loop count screen", ChaseOnPlaybackOne, "Edit PB1 [# of Loops]",
       flow::Opens(screen::Id::kChaseLoops)},
      {"properties 112 \"Sound\"", nullptr, "", nullptr, "sound to light needs the sound-to-light unit"},
      {"properties 114 \"Restart\": the chase from its first step", ChaseOnPlaybackOne, "Edit PB1 [Manual] Reset Edit PB1 [Restart]",
       [](Console& c) { return c.WaitForLevel(1, 255, std::chrono::milliseconds(1500)); }},
      {"properties 153 \"PlayBack As XFader\" on a scene", [](Console& c) { flow::PlayOnPlayback(c, "Scene 2", 2); },
       "Edit PB2 [PlayBack As XFader] [PlayBack As XFader]", Stays(screen::Id::kPlaybackProperties)},
      {"properties: another key goes to the main screen", ChaseOnPlaybackOne, "Edit PB1 Scene",
       flow::Opens(screen::Id::kScene)},

      // Free playback (91).
      {"free playback 8, 41, 49 and the other keys", nullptr, "", nullptr,
       "no key opens it: nothing sends the playback-by-number code (10)"},

      // Playback number (115, PB from home).
      {"playback number 40 CUE: the link store", nullptr, "Pb Show", [](Console& c) { return !flow::OnScreen(c, screen::Id::kPlaybackNumber); }},
      {"playback number 41 keypad: the playback typed", nullptr, "Pb 3", flow::Opens(screen::Id::kPlaybackNumber)},
      {"playback number 64", nullptr, "", nullptr, "no key sends code 64 here (SHIFT's own code)"},
      {"playback number: another key: the playback controls' other-key action, home", nullptr, "Pb 1 Enter",
       flow::Opens(screen::Id::kMain)},

      // View (119, "Exam").
      {"view 1 RESET: the view left, home", nullptr, "Scene 3 [Exam] Reset", flow::Opens(screen::Id::kMain)},
      {"view 77 \"Back <<\": the view left, home", nullptr, "Scene 3 [Exam] [Back <<]", flow::Opens(screen::Id::kMain)},
      {"view 25 NEXT: the next scene viewed", nullptr, "Scene 3 [Exam] Next", flow::CommandShows("EXAM: Scene 4")},
      {"view 75 TIME: the parameter time kind switches, and the command line names it", flow::TimeScreenLeftAt("ML 1 Full Time", "Fade-In"),
       "Scene 3 [Exam]",
       flow::Then(flow::CommandShows("EXAM: Scene 3 Fade-In"), "Time",
                           flow::Then(
                               [](Console& c) {
                                 // Stays builds the predicate and calls it at once on the console,
                                 // so the second press of TIME must keep the view screen up,
                                 // answer no failure, and name "Delay-In".
                                 return Stays(screen::Id::kView)(c) && c.WaitForCommandLine("EXAM: Scene 3 Delay-In");
                               },
                               "Time", flow::CommandShows("EXAM: Scene 3 Fade-In")))},
      {"view: another key is ignored", nullptr, "Scene 3 [Exam] Scene",
       [](Console& c) { return flow::OnScreen(c, screen::Id::kView) && c.CommandLine().rfind(">EXAM: Scene 3", 0) == 0; }},
  };
  // Building the console can fail fatally, so the check that follows stops the test before any key
  // is pressed.
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  // Fader 20 is set to full before the show is stored.
  console.Fader(20, 255);
  BuildShow(console);
  // BuildShow returns early on a fatal failure without failing the test itself, so the test is
  // stopped here rather than running rows against a show that was not stored.
  ASSERT_FALSE(HasFatalFailure());
  // FadersDownBetweenRows runs between rows, so one row's raised faders do not light the levels
  // the next row checks.
  flow::RunKeyTable(console, rows, flow::FadersDownBetweenRows);
}

}  // namespace
