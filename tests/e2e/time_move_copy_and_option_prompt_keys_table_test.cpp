// Every key the handlers of the prompts that finish a command name, screen
// by screen: the time screens of scenes, chases, snaps and steps, the move
// and copy target prompts, the chase loops and pattern. One row a key,
// pressed on the moving-light rig and read where a user sees it (the answer,
// the command line, the screen that follows). The target prompts share one
// frame of keys (keypad, AT, ENTER, STORE, a U-key, BACK and the keys they
// leave), so their rows are made for each prompt from its kind's sources,
// targets and answer; the keys only some prompts take follow by hand. The
// operations' own cases (ranges, refusals, the numbers they land on) are
// rows of the copy and move table and the rate, submaster and time table;
// screens no key opens say why.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::CommandShows;
using flow::Digits;
using flow::Opens;
using flow::Says;
// Kept as a constexpr alias so the home check can be handed straight to a row as its check and
// also called as AtHome(c) inside the lambdas below.
constexpr auto AtHome = flow::ShowsHome;

// Scenes 1 to 10 hold channels 1 to 10, but scene 4 spot 1 at full;
// chases 1 (channels 1, 2), 2 (channel 3), 3 to 5 (one step each), 6 and 7
// (three steps each) and 10 (spot 1 at full); snaps 2 to 5; groups, focus
// libraries and effects 1 to 4. The rows that move an object each move one
// of their own, so no row takes another's object away.
void BuildShow(Console& c) {
  // Each scene n from 1 to 10 holds channel n, except scene 4, which is stored on the next line
  // with spot 1 at full. The parameter-source rows pick {4.Scene} after "ML 1 Zero" and expect
  // spot 1's dimmer to come back to 255 from that scene's look.
  for (int scene = 1; scene <= 10; ++scene)
    if (scene != 4) flow::StoreChannelScene(c, scene, scene);
  flow::KeysAnswer(c, "Reset ML 1 Full Store Scene 4 Enter", "SCENE STORED(#4)");
  // Chase 1 gets two steps and chase 2 one. The step rows type step numbers such as 24, 25 and 28
  // into chase 2 without clashing with its single stored step.
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::StoreChannelChase(c, 2, {3});
  for (int chase : {3, 4, 5}) flow::StoreChannelChase(c, chase, {chase});
  // Chases 6 and 7 need three steps each, because the move and copy step prompts (27, 38) take
  // steps 1, 2 and 3 of them as their sources.
  flow::StoreChannelChase(c, 6, {1, 2, 3});
  flow::StoreChannelChase(c, 7, {1, 2, 3});
  // "1 0" types the number 10 one digit at a time, hence the answer "#10". Spot 1 at full in this
  // chase's step is what rows 42 and 43 read back as a dimmer level of 255.
  flow::KeysAnswer(c, "Reset ML 1 Full Store Chase 1 0 Enter", "CHASE STORED(#10)");
  // Returns early once the running test holds a fatal failure, so no further keys go to a console
  // whose state the failed steps left unknown.
  if (::testing::Test::HasFatalFailure()) return;
  // Only snaps 2 to 5 are stored here. The snap prompts take their sources from this range: 3, 4
  // and 5 to move, and 2 to copy.
  for (int snap : {2, 3, 4, 5}) {
    const std::string n = std::to_string(snap);
    flow::KeysAnswer(c, "Reset Store Snap " + n + " Enter", "SNAP STORED(#" + n + ")");
  }
  // Objects 2 to 4 of each kind follow in the loop below.
  flow::StoreGroupLibraryAndEffect(c);
  // Each number gets a group, a focus library and an effect, so the move prompts 23 to 25 each
  // have three sources (2, 3, 4). Every row can then move an object that no other row touches.
  for (int object : {2, 3, 4}) {
    const std::string n = std::to_string(object);
    flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group " + n + " Enter", "GROUP STORED(#" + n + ")");
    flow::KeysAnswer(c, "Reset ML 4 Full Store Lib Focus " + n + " Enter", "LIB STORED(#" + n + ")");
    flow::KeysAnswer(c, "Reset ML 1 Full Effect 4 9 Enter Store Effect " + n + " Enter", "EFFECT STORED(#" + n + ")");
  }
}

// Polls until the command line ends with `end` and returns what WaitFor returns. The check is on
// the suffix only, so earlier words on the line do not matter.
bool LineEnds(Console& c, const std::string& end) {
  return c.WaitFor([&] { return c.CommandLine().ends_with(end); });
}
// Captures `end` by value, because the returned check runs after the table is built, long after
// the argument is gone.
std::function<bool(Console&)> LineEndsWith(std::string end) {
  return [end](Console& c) { return LineEnds(c, end); };
}

// Nothing was copied or moved: no answer of an operation shows.
bool NothingStored(Console& c) { return c.Settle() && !c.Shows("STORED") && !c.Shows("MOVED"); }

// The scene list (SCENE after RESET) no longer holds scene `n`.
bool SceneGone(Console& c, int n) {
  // RESET comes first so that SCENE opens the scene list rather than acting inside whatever screen
  // the row left.
  c.Keys("Reset Scene");
  // Waits for "1.Scene" before testing the absence, so that an absence is never read from a list
  // that has not been drawn yet.
  return c.WaitForText("1.Scene") && !c.Shows(std::to_string(n) + ".Scene");
}

// The pattern and the loops of chase 1 under edit.
void PatternOfChaseOne(Console& c) {
  // Opens chase 1 for edit, then drives the soft key, so both rows start on the chase's own
  // screen.
  flow::EditChase(c, 1);
  flow::Drive(c, "[Pattern]");
}
void LoopsOfChaseOne(Console& c) {
  flow::EditChase(c, 1);
  flow::Drive(c, "[# of Loops]");
}

// --- the target prompts ---------------------------------------------------------

// A move or copy prompt: the keys that open it on a source ('#' the
// source's number), the sources and targets of the rows that run its
// operation (ENTER and STORE type their targets, the U-key's is the number
// of the cell it stands under), and what the operation shows.
struct TargetPrompt {
  // Starts every generated row's name, so a failing row names its prompt.
  std::string name;
  // The screen each generated row expects to find still open when the operation has not run.
  screen::Id id;
  // Keys that open the prompt, with the source's number replacing the single '#'.
  std::string open;
  // Copies reuse one source for all three rows, since a copy leaves the source in place. Moves
  // need three distinct ones, since a moved object is gone.
  std::array<int, 3> sources;  // of the ENTER, STORE and U-key rows
  // Index 0 is the ENTER row's target, 1 the STORE row's, and 2 the number of the U-key's cell.
  std::array<int, 3> targets;
  // Matched exactly against the first line of a cell's text.
  std::string cell;            // the text of the U-key's cell
  // Given the target number, it checks that the operation happened, for example by waiting for its
  // answer.
  std::function<bool(Console&, int)> done;
  screen::Id back;             // the kind's own screen, where BACK goes
  // Pressed after a typed 9. The row expects ILLEGAL KEY, the prompt still open, and the 9 gone.
  std::string other;           // a key the prompt leaves to the common keys
  bool uKeyAtOnce = false;     // the U-key runs the operation without AT
};

// Returns `open` with its first '#' replaced by Digits(source). For "Scene # Shift Copy" with 5,
// the keys become "Scene ", then Digits(5), then " Shift Copy".
std::string Open(const TargetPrompt& p, int source) {
  std::string keys = p.open;
  keys.replace(keys.find('#'), 1, Digits(source));
  return keys;
}

// The operation answered `word` with the target's number.
std::function<bool(Console&, int)> Answers(std::string word) {
  // The answer carries the target. Answers("SCENE MOVED") checked with target 15 waits for "SCENE
  // MOVED(#15)".
  return [word](Console& c, int target) { return c.WaitForText(word + "(#" + std::to_string(target) + ")"); };
}

// The target was a chase: the step prompt `id` follows, asking for its step.
std::function<bool(Console&, int)> AsksForStep(screen::Id id) {
  // The "target" handed in is the chase's number. For prompt 26 with target 2, it expects the move
  // step prompt and a line ending in "Chase 2 Step".
  return [id](Console& c, int chase) {
    return flow::OnScreen(c, id) && LineEnds(c, "Chase " + std::to_string(chase) + " Step");
  };
}

// The U-key under the cell that reads `text`, the page wheel turned a
// detent at a time until it shows: the prompts open on the page their kind
// was last shown at (the effects and groups on the built-in ones), and the
// pages turn round.
bool PressCell(Console& c, const std::string& text) {
  // A cell counts only if its text up to the first newline equals `text` exactly. A cell without a
  // newline is compared whole.
  auto shown = [&] {
    for (const auto& cell : c.Screen().Cells())
      if (cell.text.substr(0, cell.text.find('\n')) == text) return true;
    return false;
  };
  // Turns page wheel 2 back one detent at a time, stopping as soon as the cell shows. There are at
  // most 40 turns, so a cell that never appears ends the loop rather than hanging the row.
  for (int turn = 0; turn < 40 && !shown(); ++turn) c.Wheel(2, -1);
  // Checked again because the loop can also stop after its 40th turn without the cell showing;
  // only then is the cell touched.
  return shown() && c.TouchCell(text);
}

// Makes eight rows for each prompt: keypad, AT, ENTER before AT, ENTER, STORE, the U-key, BACK and
// another key. The sixteen prompts of TargetPrompts give 128 rows in all.
std::vector<Row> TargetPromptRows(const std::vector<TargetPrompt>& prompts) {
  std::vector<Row> rows;
  for (const TargetPrompt& p : prompts) {
    // Copied out of `p`, since the prompts vector is a temporary that is gone before the rows run.
    // Every lambda here therefore captures plain values, never `p`.
    const screen::Id id = p.id;
    // Opens on the first source and types AT then 9. The prompt must stay open with the 9 at the
    // end of the line.
    rows.push_back({p.name + ": the keypad types the target after AT", nullptr, Open(p, p.sources[0]) + " At 9",
                    [id](Console& c) { return flow::OnScreen(c, id) && LineEnds(c, " 9"); }});
    // After AT the line must hold " To", which shows that the next number is taken as the target.
    rows.push_back({p.name + ": AT makes the number that follows the target", nullptr, Open(p, p.sources[0]) + " At",
                    [id](Console& c) {
                      return flow::OnScreen(c, id) && c.WaitFor([&] { return c.CommandLine().find(" To") != std::string::npos; });
                    }});
    // A 9 typed and ENTER without AT: no STORED or MOVED answer may appear, and the prompt must
    // stay open.
    rows.push_back({p.name + ": ENTER before AT does nothing", nullptr, Open(p, p.sources[0]) + " 9 Enter",
                    [id](Console& c) { return NothingStored(c) && flow::OnScreen(c, id); }});
    const auto done = p.done;
    // k = 0 makes the ENTER row and k = 1 the STORE row, each with its own source and target. For
    // move scenes: scene 5 at 15 with ENTER answers "SCENE MOVED(#15)", and scene 6 at 16 with
    // STORE answers "(#16)".
    for (int k : {0, 1}) {
      const int target = p.targets[k];
      const std::string key = k == 0 ? "Enter" : "Store";
      rows.push_back({p.name + ": " + key + " after AT and a number runs the operation to it", nullptr,
                      Open(p, p.sources[k]) + " At " + Digits(target) + " " + key,
                      [done, target](Console& c) { return done(c, target); }});
    }
    // The U-key row uses the third source and target. For move scenes that is scene 7 and the cell
    // "11.", so the check waits for "(#11)".
    const int cell_target = p.targets[2];
    const std::string cell = p.cell;
    // Only prompt 32 (copy chases) sets this flag, so only its U-key is expected to run the
    // operation at once.
    if (p.uKeyAtOnce) {
      rows.push_back({p.name + ": a U-key runs the operation to its number at once", nullptr, Open(p, p.sources[2]),
                      [done, cell_target, cell](Console& c) { return PressCell(c, cell) && done(c, cell_target); }});
    } else {
      // Here the first press of the U-key only types its number. AT and a second press of the same
      // cell then run the operation.
      rows.push_back({p.name + ": a U-key types its number; after AT it runs the operation at once", nullptr,
                      Open(p, p.sources[2]), [done, cell_target, cell, id](Console& c) {
                        // Evaluated before AT is pressed, since the keys that follow change the
                        // screen and the line. After the first press there must be no answer, the
                        // same prompt, and a line ending in the cell's number.
                        const bool typed = PressCell(c, cell) && NothingStored(c) && flow::OnScreen(c, id) &&
                                           LineEnds(c, " " + std::to_string(cell_target));
                        // Pressed whatever `typed` is, so the row's result is decided by both
                        // halves together.
                        c.Keys("At");
                        return typed && PressCell(c, cell) && done(c, cell_target);
                      }});
    }
    // Uses the first source again; BACK runs no operation, so the source is still there.
    rows.push_back({p.name + ": BACK returns to the kind's screen", nullptr, Open(p, p.sources[0]) + " [Back <<]",
                    Opens(p.back)});
    rows.push_back({p.name + ": another key drops the typed number and has its common meaning", nullptr,
                    Open(p, p.sources[0]) + " 9 " + p.other, [id](Console& c) {
                      // Besides ILLEGAL KEY, the typed 9 must be gone from the end of the line
                      // while the prompt stays open.
                      return c.WaitForText("ILLEGAL KEY") && flow::OnScreen(c, id) && !c.CommandLine().ends_with(" 9");
                    }});
  }
  return rows;
}

// One entry per prompt, in screen-code order. The numbers in each name are the codes the generated
// rows' names carry.
std::vector<TargetPrompt> TargetPrompts() {
  // From the step screen: the step under edit moves or copies; SCENE makes
  // a scene the source instead.
  const std::string step_of_chase_1 = "Chase 1 Shift Chase #";
  // Move entries use sources no other row moves. Copy entries use higher targets such as 21 and 22
  // so that copies do not land on stored objects. For 27 and 38 the '#' is a step of chase 6 or 7,
  // and "6 Shift Chase" or "7 Shift Chase" after it opens the step prompt without AT.
  return {
      {"20 move scenes", screen::kMoveScene, "Scene # Shift Copy", {5, 6, 7}, {15, 16, 11}, "11.", Answers("SCENE MOVED"),
       screen::kScene, "Scene"},
      {"21 move chases", screen::kMoveChase, "Chase # Shift Copy", {3, 4, 5}, {13, 14, 9}, "9.", Answers("CHASE MOVED"),
       screen::kChase, "Scene"},
      {"22 move snaps", screen::kMoveSnap, "Snap # Shift Copy", {3, 4, 5}, {13, 14, 9}, "9.", Answers("SNAP MOVED"),
       screen::kSnap, "Scene"},
      {"23 move libraries", screen::kMoveLibrary, "Edit Lib # Shift Copy", {2, 3, 4}, {12, 13, 9}, "9.",
       Answers("LIB MOVED"), screen::kLibrary, "Scene"},
      {"24 move effects", screen::kMoveEffect, "Effect # Shift Copy", {2, 3, 4}, {12, 13, 9}, "9.",
       Answers("EFFECT MOVED"), screen::kEffect, "Scene"},
      {"25 move groups", screen::kMoveGroup, "Group # Shift Copy", {2, 3, 4}, {12, 13, 9}, "9.", Answers("GROUP MOVED"),
       screen::kGroup, "Scene"},
      // The number after AT names the chase the step goes into; the step
      // prompt (27) follows.
      {"26 move into chase", screen::kMoveSceneIntoStep, step_of_chase_1 + " Shift Copy", {1, 1, 1}, {1, 2, 1}, "1.Chase",
       AsksForStep(screen::kMoveStep), screen::kChaseStep, "Snap"},
      // STEP after chase 6 typed on 26: the step prompt without AT.
      {"27 move steps", screen::kMoveStep, "Chase 6 Shift Chase # Shift Copy 6 Shift Chase", {1, 2, 3}, {11, 12, 9}, "9.",
       Answers("STEP MOVED"), screen::kChaseStep, "Scene"},
      {"31 copy scenes", screen::kCopyScene, "Scene # Copy", {1, 1, 1}, {21, 22, 12}, "12.", Answers("SCENE STORED"),
       screen::kScene, "Scene"},
      {"32 copy chases", screen::kCopyChase, "Chase # Copy", {1, 1, 1}, {21, 22, 8}, "8.", Answers("CHASE STORED"),
       screen::kChase, "Scene", true},
      {"33 copy snaps", screen::kCopySnap, "Snap # Copy", {2, 2, 2}, {21, 22, 7}, "7.", Answers("SNAP STORED"),
       screen::kSnap, "Scene"},
      {"34 copy libraries", screen::kCopyLibrary, "Edit Lib # Copy", {1, 1, 1}, {21, 22, 8}, "8.", Answers("LIB STORED"),
       screen::kLibrary, "Scene"},
      {"35 copy effects", screen::kCopyEffect, "Effect # Copy", {1, 1, 1}, {21, 22, 8}, "8.", Answers("EFFECT STORED"),
       screen::kEffect, "Scene"},
      {"36 copy groups", screen::kCopyGroup, "Group # Copy", {1, 1, 1}, {21, 22, 8}, "8.", Answers("GROUP STORED"),
       screen::kGroup, "Scene"},
      {"37 copy into chase", screen::kCopySceneIntoStep, step_of_chase_1 + " Copy", {1, 1, 1}, {1, 2, 1}, "1.Chase",
       AsksForStep(screen::kCopyStep), screen::kChaseStep, "Snap"},
      {"38 copy steps", screen::kCopyStep, "Chase 7 Shift Chase # Copy 7 Shift Chase", {1, 2, 3}, {21, 22, 10}, "10.",
       Answers("STEP STORED"), screen::kChaseStep, "Scene"},
  };
}

// --- the rows by hand -------------------------------------------------------------

TEST(TimeMoveCopyAndOptionPromptKeysTable, EveryCodeOfEveryScreenActsAsItsRowSays) {
  // Rows for the keys that only some target prompts take, then the time, loops and pattern
  // screens, each pressed by hand.
  Row rows[] = {
      // The keys only some target prompts take, and the frame's cases the
      // rows made for every prompt do not press.
      {"22: ENTER without AT drops the typed number: AT then has none", nullptr, "Snap 2 Shift Copy 8 Enter At",
       [](Console& c) { return NothingStored(c) && LineEnds(c, "Move Snap To Snap"); }},
      {"21: SCENE drops the typed number and answers as the common keys say", nullptr, "Chase 1 Shift Copy 5 Scene",
       [](Console& c) { return c.WaitForText("ILLEGAL KEY") && LineEnds(c, "Move Chase 1"); }},
      // GRAB runs the scene copy with target 0 outside help mode.
      {"20: GRAB copies to no number: ILLEGAL NUMBER", nullptr, "Scene 1 Shift Copy Grab", Says("ILLEGAL NUMBER")},
      {"31: GRAB copies to no number: ILLEGAL NUMBER", nullptr, "Scene 1 Copy Grab", Says("ILLEGAL NUMBER")},
      {"20: CHASE after AT makes the target a chase", nullptr, "Scene 1 Shift Copy At Chase", LineEndsWith("To Chase")},
      {"31: CHASE after AT makes the target a chase", nullptr, "Scene 1 Copy At Chase", LineEndsWith("To Chase")},
      {"31: CHASE without AT is another key: the typed number goes, ILLEGAL KEY", nullptr, "Scene 1 Copy 2 Chase",
       [](Console& c) { return c.WaitForText("ILLEGAL KEY") && LineEnds(c, "Copy Scene 1"); }},
      {"20: CHASE without AT is another key: the typed number goes, ILLEGAL KEY", nullptr, "Scene 1 Shift Copy 2 Chase",
       [](Console& c) {
         // The check reads the screen code as well as the answer, so an ILLEGAL KEY shown from
         // another screen does not pass.
         return c.WaitForText("ILLEGAL KEY") && flow::OnScreen(c, screen::kMoveScene) && !c.CommandLine().ends_with(" 2");
       }},
      {"31: STEP after AT and a chase asks for the step; ENTER copies the scene into it", nullptr,
       "Scene 4 Copy At 2 Shift Chase", [](Console& c) {
         // Read before the step number is typed, because the keys after it move the console to the
         // step screen.
         const bool asks = flow::OnScreen(c, screen::kCopyStep) && LineEnds(c, "Chase 2 Step");
         // Types step 24 of chase 2, a step the show never stored. The copy is expected to answer
         // "STEP STORED" and end the line with "Step 24".
         c.Keys("2 4 Enter");
         return asks && c.WaitForText("STEP STORED") && LineEnds(c, "Chase 2 Step 24") && flow::OnScreen(c, screen::kChaseStep);
       }},
      {"20: STEP after AT and a chase asks for the step; ENTER moves the scene into it", nullptr,
       "Scene 8 Shift Copy At 2 Shift Chase", [](Console& c) {
         // Moves scene 8 and no other, so this row takes away no scene another row uses.
         const bool asks = flow::OnScreen(c, screen::kMoveStep) && LineEnds(c, "Chase 2 Step");
         c.Keys("2 5 Enter");
         // Success is read twice: from the answer and from scene 8 missing from the scene list.
         return asks && c.WaitForText("SCENE MOVED") && SceneGone(c, 8);
       }},
      {"31: STEP with nothing typed is another key: ILLEGAL KEY", nullptr, "Scene 1 Copy Shift Chase",
       [](Console& c) { return c.WaitForText("ILLEGAL KEY") && flow::OnScreen(c, screen::kCopyScene); }},
      {"26: SCENE makes the source a scene and drops the typed number", nullptr, "Chase 1 Shift Chase 1 Shift Copy 5 Scene",
       [](Console& c) { return c.WaitForText("1.Scene") && !c.CommandLine().ends_with(" 5"); }},
      {"37: SCENE makes the source a scene and drops the typed number", nullptr, "Chase 1 Shift Chase 1 Copy 5 Scene",
       [](Console& c) { return c.WaitForText("1.Scene") && !c.CommandLine().ends_with(" 5"); }},
      {"26: CHASE makes the source a chase and drops the typed number", nullptr, "Chase 1 Shift Chase 1 Shift Copy Scene 5 Chase",
       [](Console& c) { return c.WaitForText("1.Chase") && !c.CommandLine().ends_with(" 5"); }},
      {"37: CHASE makes the source a chase and drops the typed number", nullptr, "Chase 1 Shift Chase 1 Copy Scene 5 Chase",
       [](Console& c) { return c.WaitForText("1.Chase") && !c.CommandLine().ends_with(" 5"); }},
      {"26: STEP after a chase typed asks for the step", nullptr, "Chase 1 Shift Chase 1 Shift Copy At 2 Shift Chase",
       [](Console& c) { return flow::OnScreen(c, screen::kMoveStep) && LineEnds(c, "Chase 2 Step"); }},
      {"37: STEP after a chase typed asks for the step", nullptr, "Chase 1 Shift Chase 1 Copy At 2 Shift Chase",
       [](Console& c) { return flow::OnScreen(c, screen::kCopyStep) && LineEnds(c, "Chase 2 Step"); }},
      {"26, 37: the store screens' step keys (code 46)", nullptr, "", nullptr,
       "no key of the step prompts sends code 46: only the store screens' soft keys do"},
      {"26: ENTER after SCENE, AT and a scene moves the scene into the step, asking first as the step exists", nullptr,
       "Chase 2 Shift Chase 1 Shift Copy Scene At 9 Enter",
       flow::ShowsThen("ARE YOU SURE?", "Enter", [](Console& c) {
         // The step already exists, so ARE YOU SURE? comes first. After ENTER confirms, scene 9
         // must be gone from the list.
         return c.WaitForText("SCENE MOVED") && flow::OnScreen(c, screen::kChaseStep) && SceneGone(c, 9);
       })},
      {"27: ENTER with a scene on the step level moves the scene into the step typed", nullptr,
       "Chase 2 Shift Chase 1 Shift Copy Scene At 1 0 Shift Chase", [](Console& c) {
         // Read before typing step 27, since the keys after it end the prompt.
         const bool asks = flow::OnScreen(c, screen::kMoveStep);
         c.Keys("2 7 Enter");
         // Scene 10 is this row's own, so its absence from the list proves that this move ran.
         return asks && c.WaitForText("SCENE MOVED") && SceneGone(c, 10);
       }},
      {"37: ENTER after SCENE, AT and a scene asks for the step; ENTER copies the scene there", nullptr,
       "Chase 2 Shift Chase 1 Copy Scene At 4 Enter", [](Console& c) {
         const bool asks = flow::OnScreen(c, screen::kCopyStep);
         c.Keys("2 8 Enter");
         return asks && c.WaitForText("STEP STORED") && LineEnds(c, "Chase 2 Step 28");
       }},
      // The parameter sources (39 to 43): COPY in the parameter editor opens
      // the grab from the stage with no fixture chosen; spot 1 chosen there,
      // SCENE or CHASE opens the source's number.
      {"39: the source kind's screen itself", nullptr, "", nullptr,
       "no key opens screen 39 (COPY in the parameter editor opens the grab from the stage, whose SCENE and CHASE "
       "open 40 and 42); its keys are pressed below through 40 to 43, which hand it the keys they leave"},
      {"40: a U-key picks the scene: its look of the chosen spots comes into the editor, whose screen follows",
       nullptr, "ML 1 Zero Copy ML 1 Scene {4.Scene}", [](Console& c) {
         // "ML 1 Zero" first drops spot 1's dimmer. Scene 4 holds spot 1 at full, so a dimmer
         // level of 255 shows that the scene's look came into the editor.
         return c.WaitForLevel(flow::RigAddress(1, flow::kDimmer), 255) && flow::OnScreen(c, screen::kParameterEditor);
       }},
      {"40: BACK returns to the parameter editor", nullptr, "ML 1 Zero Copy ML 1 Scene [Back <<]",
       Opens(screen::kParameterEditor)},
      {"40 (39's CHASE): CHASE makes the source a chase", nullptr, "ML 1 Zero Copy ML 1 Scene Chase",
       Opens(screen::kExchangeChase)},
      {"40 (39's bank key): FOCUS makes the source a focus library", nullptr, "ML 1 Zero Copy ML 1 Scene Focus",
       Opens(screen::kExchangeLibrary)},
      {"40 (39's other keys are the parameter editor's): FULL lights the chosen spot", nullptr,
       "ML 1 Zero Copy ML 1 Scene Full", [](Console& c) { return c.WaitForLevel(flow::RigAddress(1, flow::kDimmer), 255); }},
      {"41: a U-key picks the library into the editor, whose screen follows", nullptr,
       "ML 1 Zero Copy ML 1 Scene Focus {1.Lib F}", Opens(screen::kParameterEditor)},
      {"41: BACK returns to the parameter editor", nullptr, "ML 1 Zero Copy ML 1 Scene Focus [Back <<]",
       Opens(screen::kParameterEditor)},
      {"42: a U-key picks the chase: its steps follow", nullptr, "ML 1 Zero Copy ML 1 Chase {10.Chase}",
       [](Console& c) { return flow::OnScreen(c, screen::kExchangeStep) && c.WaitForText("1.Step"); }},
      {"42 (39's SCENE): SCENE makes the source a scene", nullptr, "ML 1 Zero Copy ML 1 Chase Scene",
       Opens(screen::kExchangeScene)},
      {"42: BACK returns to the parameter editor", nullptr, "ML 1 Zero Copy ML 1 Chase [Back <<]",
       Opens(screen::kParameterEditor)},
      {"43: a U-key picks the step: its look of the chosen spots comes into the editor", nullptr,
       "ML 1 Zero Copy ML 1 Chase {10.Chase} {1.Step}", [](Console& c) {
         // Chase 10's only step holds spot 1 at full, so 255 on spot 1's dimmer proves the step's
         // look was taken.
         return c.WaitForLevel(flow::RigAddress(1, flow::kDimmer), 255) && flow::OnScreen(c, screen::kParameterEditor);
       }},
      {"43: BACK returns to the parameter editor", nullptr, "ML 1 Zero Copy ML 1 Chase {10.Chase} [Back <<]",
       Opens(screen::kParameterEditor)},
      {"43 (42's, then 39's, SCENE): SCENE makes the source a scene", nullptr,
       "ML 1 Zero Copy ML 1 Chase {10.Chase} Scene", Opens(screen::kExchangeScene)},

      // Scene times (16).
      {"16: THRU is TIME: the in delay is edited next", nullptr, "Scene 2 Time Thru", CommandShows("Scene 2 Delay-In")},
      {"16: Overall goes back from a bank's time to the whole scene's", nullptr, "Scene 2 Time Focus [Overall]",
       CommandShows("Scene 2 Fade-In")},
      {"16: ENTER stores the times and goes home", nullptr, "Scene 2 Time 4 Enter",
       [](Console& c) { return c.WaitForText("SCENE STORED") && AtHome(c); }},
      {"16: RESET goes home", nullptr, "Scene 2 Time Reset", AtHome},
      {"16: FOCUS makes the bank's time the one edited", nullptr, "Scene 2 Time Focus",
       CommandShows("Scene 2 Focus Fade-In")},
      {"16: the Sec wheel sets the time (its first detent does nothing)", nullptr, "Scene 4 Time W2+3",
       CommandShows("Scene 4 Fade-In 0:04.0")},
      {"16: the keypad types the time", nullptr, "Scene 2 Time 4", CommandShows("Scene 2 Fade-In 0:04.0")},
      {"16: TIME steps from the fade to the delay", nullptr, "Scene 2 Time Time", CommandShows("Scene 2 Delay-In")},
      {"16: Delay makes the delay the one edited", nullptr, "Scene 2 Time [Delay]", CommandShows("Scene 2 Delay-In")},
      {"16: Fade makes the fade the one edited", nullptr, "Scene 2 Time Time [Fade]", CommandShows("Scene 2 Fade-In")},
      {"16: Clear gives the overall fade the default time", nullptr, "Scene 2 Time W2+3 [Clear]",
       CommandShows("Scene 2 Fade-In 0:02.0")},
      {"16: O.K. (STORE) stores the times and goes home", nullptr, "Scene 3 Time [O.K.]",
       [](Console& c) { return c.WaitForText("SCENE STORED") && AtHome(c); }},
      {"16: BACK returns to the scene screen", nullptr, "Scene 2 Time [Back <<]", Opens(screen::kScene)},
      {"16: Parts (page 2 of the soft keys)", nullptr, "", nullptr,
       "no key opens the scene times on their second soft-key page (every opening is sub-mode 0), so \"Parts\" never shows"},
      {"16: another key is the scene screen's: NEXT opens the next scene", nullptr, "Scene 2 Time Next",
       CommandShows("Scene 3")},
      // Chase times (17).
      {"17: the keypad types the chase's time", nullptr, "Chase 1 Time 3", CommandShows("Chase 1 Fade-In 0:03.0")},
      {"17: the chase's time is its fade after a scene's times were left on the delay",
       flow::TimeScreenLeftAt("Scene 2 Time Time", "Delay-In"), "Chase 1 Time 3", CommandShows("Chase 1 Fade-In 0:03.0")},
      {"17: the chase's time is its fade after the parameter times were left on the delay",
       flow::TimeScreenLeftAt("ML 1 Full Time Time", "Delay-In"), "Chase 1 Time 3",
       CommandShows("Chase 1 Fade-In 0:03.0")},
      {"17: STORE stores the chase's time and goes home", nullptr, "Chase 1 Time 3 Store",
       [](Console& c) { return c.WaitForText("CHASE STORED") && AtHome(c); }},
      {"17: RESET drops the typed time and goes home: the times open on the chase's own again", nullptr,
       "Chase 2 Time 7 Reset", [](Console& c) {
         // Read first, because typing the next keys leaves home.
         const bool home = AtHome(c);
         c.Keys("Chase 2 Time");
         // Waits for the times to open on chase 2 before the end is read. The 7 typed before RESET
         // must not come back as "0:07.0".
         return home && c.WaitForCommandLine("Chase 2") && c.Settle() && !c.CommandLine().ends_with("0:07.0");
       }},
      {"17: STORE stores the chase's own time, not one typed for another chase and dropped", nullptr,
       "Chase 1 Time 9 Reset Chase 2 Time Store", [](Console& c) {
         // Read before RESET, so the answer of this STORE is not lost when the screen changes.
         const bool stored = c.WaitForText("CHASE STORED");
         c.Keys("Reset Chase 2 Time");
         // A 9 typed for chase 1 and dropped must not show up as chase 2's stored time "0:09.0".
         return stored && c.WaitForCommandLine("Chase 2") && c.Settle() && !c.CommandLine().ends_with("0:09.0");
       }},
      {"17: another key is the chase screen's: NEXT", nullptr, "Chase 1 Time Next", CommandShows("Chase 2")},
      {"17: ENTER stores the chase's time and goes home", nullptr, "Chase 2 Time 5 Enter",
       [](Console& c) { return c.WaitForText("CHASE STORED") && AtHome(c); }},
      {"17: the Time wheel moves the chase's time", nullptr, "Chase 2 Time", [](Console& c) {
         // The line before the turn is kept, so the check needs a real change and not just a time
         // already on the line.
         const std::string before = c.CommandLine();
         // Three detents of wheel 0 are turned, and the line must show a fade below ten seconds
         // that differs from before.
         c.Wheel(0, 3);
         return c.WaitFor([&] { return c.CommandLine() != before && c.CommandLine().find("Fade-In 0:0") != std::string::npos; });
       }},
      {"17: BACK returns to the chase screen", nullptr, "Chase 2 Time [Back <<]", Opens(screen::kChase)},
      // Snap times (18).
      {"18: ENTER stores the snap's time", nullptr, "Edit Snap 2 Enter Time W2+2 Enter",
       [](Console& c) { return c.WaitForText("SNAP STORED") && AtHome(c); }},
      {"18: another key is the snap screen's: NEXT", nullptr, "Edit Snap 1 Enter Time Next", CommandShows("Snap 2")},
      {"18: the Sec wheel moves the snap's time", nullptr, "Edit Snap 1 3 Enter Time W2+3",
       CommandShows("Snap 13 Fade-In 0:03.0")},
      {"18: O.K. (STORE) stores the snap's time and goes home", nullptr, "Edit Snap 9 Enter Time [O.K.]",
       [](Console& c) { return c.WaitForText("SNAP STORED") && AtHome(c); }},
      {"18: BACK returns to the snap screen", nullptr, "Edit Snap 2 Enter Time [Back <<]", Opens(screen::kSnap)},
      // Step times (19).
      {"19: ENTER stores the step's times", nullptr, "Chase 1 Shift Chase {1.Step} Time W2+3 Enter", Says("STEP STORED")},
      {"19: another key is the step screen's: CHAN", nullptr, "Chase 1 Shift Chase {1.Step} Time Chan", CommandShows("Edit: Chase 1 Step 1 Chn")},
      {"19: RESET drops the times turned and goes home", nullptr, "Chase 2 Shift Chase {1.Step} Time W2+3 Reset",
       [](Console& c) {
         // Read before the step's times are reopened.
         const bool home = AtHome(c);
         flow::Drive(c, "Chase 2 Shift Chase {1.Step} Time");
         // Three detents of the Sec wheel would give 0:04.0, as the Sec wheel row shows. Finding
         // the stored 0:02.0 again means RESET dropped the turned time.
         return home && c.WaitForCommandLine("Chase 2 Step 1 Fade-In 0:02.0");
       }},
      {"19: TIME steps from the fade to the delay", nullptr, "Chase 2 Shift Chase {1.Step} Time Time",
       CommandShows("Chase 2 Step 1 Delay-In")},
      {"19: Clear gives the overall fade the default time", nullptr, "Chase 2 Shift Chase {1.Step} Time W2+3 [Clear]",
       CommandShows("Chase 2 Step 1 Fade-In 0:01.0")},
      {"19: Overall goes back from a bank's time to the whole step's", nullptr,
       "Chase 2 Shift Chase {1.Step} Time Focus [Overall]", CommandShows("Chase 2 Step 1 Fade-In 0:02.0")},
      {"19: the keypad types the time", nullptr, "Chase 2 Shift Chase {1.Step} Time 4",
       CommandShows("Chase 2 Step 1 Fade-In 0:04.0")},
      {"19: the Sec wheel sets the time", nullptr, "Chase 2 Shift Chase {1.Step} Time W2+3",
       CommandShows("Chase 2 Step 1 Fade-In 0:04.0")},
      {"19: THRU is TIME: the delay is edited next", nullptr, "Chase 2 Shift Chase {1.Step} Time Thru",
       CommandShows("Chase 2 Step 1 Delay-In")},
      {"19: Delay makes the delay the one edited", nullptr, "Chase 2 Shift Chase {1.Step} Time [Delay]",
       CommandShows("Chase 2 Step 1 Delay-In")},
      {"19: FOCUS makes the bank's time the one edited", nullptr, "Chase 2 Shift Chase {1.Step} Time Focus",
       CommandShows("Chase 2 Step 1 Focus Fade-In")},
      {"19: O.K. (STORE) stores the step's times and returns to the step screen", nullptr,
       "Chase 2 Shift Chase {1.Step} Time [O.K.]",
       [](Console& c) { return c.WaitForText("STEP STORED") && flow::OnScreen(c, screen::kChaseStep); }},
      {"19: NEXT stores the times and goes on to the next step's; PREV back shows them stored", nullptr,
       "Chase 7 Shift Chase {1.Step} Time W2+3 Next", [](Console& c) {
         // Read before PREV, since PREV changes the line.
         const bool next = c.WaitForCommandLine("Chase 7 Step 2 Fade-In");
         c.Keys("Prev");
         // Chase 7 step 1 must show the 0:04.0 turned before NEXT, which proves that NEXT stored
         // it.
         return next && c.WaitForCommandLine("Chase 7 Step 1 Fade-In 0:04.0");
       }},
      {"19: BACK only lets go of the wheel: the screen and the time turned stay", nullptr,
       "Chase 2 Shift Chase {1.Step} Time W2+3 [Back <<]", [](Console& c) {
         // Both the time screen and the turned time must remain, proving that BACK left neither.
         return flow::OnScreen(c, screen::kStepTimes) && c.WaitForCommandLine("Chase 2 Step 1 Fade-In 0:04.0");
       }},
      // Loops (44) and pattern (45).
      {"44: Restart restarts the preview of the chase under edit", nullptr, "", nullptr,
       "the chase under edit plays nowhere a user sees on the rig (its channels stay at 0)"},
      {"44: the wheel counts the loops", LoopsOfChaseOne, "W1+3", CommandShows("Chase 1 Loops X 2")},
      {"44: the keypad types the loops", LoopsOfChaseOne, "5", CommandShows("Chase 1 Loops 5")},
      {"44: ENTER stores the loops and goes home", LoopsOfChaseOne, "6 Enter",
       [](Console& c) { return c.WaitForText("CHASE STORED(#1)") && AtHome(c); }},
      {"44: O.K. (STORE) stores the loops and goes home", LoopsOfChaseOne, "7 [O.K.]",
       [](Console& c) { return c.WaitForText("CHASE STORED(#1)") && AtHome(c); }},
      {"44: BACK returns to the chase screen", LoopsOfChaseOne, "[Back <<]", Opens(screen::kChase)},
      {"44: another key is the chase screen's: TIME", LoopsOfChaseOne, "Time", CommandShows("Chase 1 Fade-In")},
      {"45: a pattern key sets the pattern", PatternOfChaseOne, "[Bounce]", CommandShows("Chase 1 Pattern Bounce")},
      {"45: ENTER stores the pattern and goes home", PatternOfChaseOne, "[Random] Enter",
       [](Console& c) { return c.WaitForText("CHASE STORED") && AtHome(c); }},
      {"45: O.K. (STORE) stores the pattern and goes home", PatternOfChaseOne, "[Norm] [O.K.]",
       [](Console& c) { return c.WaitForText("CHASE STORED") && AtHome(c); }},
      {"45: BACK returns to the chase screen", PatternOfChaseOne, "[Back <<]", Opens(screen::kChase)},
      {"45: another key is the chase screen's: TIME", PatternOfChaseOne, "Time", CommandShows("Chase 1 Fade-In")},
  };
  // The hand rows are copied into a vector so that the generated target prompt rows can be put
  // ahead of them.
  std::vector<Row> all(std::begin(rows), std::end(rows));
  std::vector<Row> prompts = TargetPromptRows(TargetPrompts());
  // The generated rows go at the front, so they run before the hand rows, all on a console with
  // the show BuildShow makes.
  all.insert(all.begin(), prompts.begin(), prompts.end());
  flow::RunKeyTableOnNewConsole(all, BuildShow);
}

}  // namespace





