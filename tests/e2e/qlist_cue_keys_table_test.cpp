// The keys of the Qlist and cue screens that load Qlists, send playbacks to
// cues and store links and loops, and of the snap screen, one row each,
// pressed on the moving-light rig and checked where a user sees them: the
// levels, the LCD's answer and command line, the screen that follows and what
// GO does next. Rows no key reaches say why.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::Says;
using flow::ShowsThen;
namespace key = kelvo::link::panel_key;
using namespace std::chrono_literals;

// Channels 1, 2 and 3 (cues 1, 2 and 3 of Qlist 1) read these levels.
bool Cues(Console& c, int one, int two, int three) {
  return c.WaitFor([&] { return c.Level(1) == one && c.Level(2) == two && c.Level(3) == three; });
}

// A level that must not change: the console is given `time` to change it.
bool StaysAt(Console& c, int address, int level, std::chrono::milliseconds time) {
  return !c.WaitFor([&] { return c.Level(address) != level; }, time);
}

bool AtHome(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}

// The Qlist screen with the editor's soft keys (57): no "Exam".
bool QlistEditorKeys(Console& c) {
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Renumber" && c.Screen().Zone(6).empty(); });
}

// The crossfader plays cue `cue` (1 to 3) of Qlist 1, the console at home.
void CrossfaderOnCue(Console& c, int cue) {
  c.Keys("Show " + std::to_string(cue) + " Ab Go");
  EXPECT_TRUE(Cues(c, cue == 1 ? 255 : 0, cue == 2 ? 255 : 0, cue == 3 ? 255 : 0))
      << "crossfader on cue " << cue << "\n" << c.Describe();
  c.Reset();
}
void CrossfaderOnCueOne(Console& c) { CrossfaderOnCue(c, 1); }

// The cue's playbacks 1 to 10 (screen 64), the command line reading `line`.
std::function<bool(Console&)> CuePlaybacks(std::string line) {
  return [line](Console& c) { return flow::OnScreen(c, screen::kCueSnapPlaybacks) && c.WaitForCommandLine(line); };
}

// The store answers `answer`; the playbacks opened again by `reopen` show
// the cell `cell` (the playback's number and its object).
std::function<bool(Console&)> StoredOnPlaybacks(std::string answer, std::string reopen, std::string cell) {
  return [answer, reopen, cell](Console& c) {
    const bool said = c.WaitForText(answer);
    flow::Drive(c, reopen);
    return said && c.WaitForText(cell);
  };
}

TEST(QlistCueKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"a number chooses the Qlist", nullptr, "Shift Show 2",
       [](Console& c) { return c.WaitForCommandLine("Qlist 2") && c.WaitForText("Renumber"); }},
      {"a Qlist number above 72 is refused", nullptr, "Shift Show 7 3 Enter", Says("ILLEGAL NUMBER")},
      {"PREV / NEXT step through the Qlists", nullptr, "", nullptr,
       "no screen reaches it: the Qlist screen hands code 25 to the number selection's + and -, the Qlist screen "
       "of the editor's keys to the home screen's keys"},
      {"SELECT loads the Qlist on its playback", nullptr, "Shift Show 2 PB2",
       [](Console& c) { return flow::GoHome(c) && c.WaitForText("2. QL2"); }},
      {"ENTER loads the Qlist on the crossfader", nullptr, "Shift Show 2 Enter Reset Show",
       [](Console& c) {
         const bool two = c.WaitForCommandLine("Qlist 2 Cue");
         c.Keys("Reset Shift Show 1 Enter Reset Show");
         return two && c.WaitForCommandLine("Qlist 1 Cue");
       }},
      {"SELECT on the cue screen arms the cue for GO", CrossfaderOnCueOne, "Show 3 Ab",
       [](Console& c) {
         const bool stays = StaysAt(c, 3, 0, 2500ms) && c.Level(1) == 255;
         c.Keys("Go");
         return stays && Cues(c, 0, 0, 255);
       }},
      {"a flash key on the cue screen goes to the cue at once",
       [](Console& c) {
         c.Keys("Shift Show 1 PB3");
         c.Fader(2, 255);
         EXPECT_TRUE(c.WaitForText("3. QL1")) << "Qlist 1 on playback 3\n" << c.Describe();
         CrossfaderOnCueOne(c);
         c.Keys("Show 2");
       },
       "",
       [](Console& c) {
         c.Click(static_cast<std::uint16_t>(key::PlaybackKey2First + 2));
         const bool on = c.WaitForLevel(2, 255);
         c.Fader(2, 0);
         return on;
       }},
      {"CUE on the Qlist screen opens its cues", nullptr, "Shift Show 2 Show",
       [](Console& c) { return c.WaitForCommandLine("Qlist 2 Cue") && c.WaitForText("Loop"); }},
      {"Link on the Qlist screen asks for the Qlist to link to", nullptr, "Shift Show 1 [Link]",
       ShowsThen("Link to: Qlist", "2 Enter", Says("LINK STORED"))},
      {"Clear Link on the Qlist screen clears its links", nullptr, "Shift Show 1 [Clear Link]",
       Says("LINK CLEARED")},
      {"Link on the cue screen links the cue to a later one", nullptr, "Show 1 [Link]",
       ShowsThen("Link to: Cue", "3 Enter", Says("LINK STORED"))},
      {"a link to an earlier cue is refused", nullptr, "Show 3 [Link] 1 Enter", Says("ILLEGAL NUMBER")},
      {"Clear Loop on a cue that holds a link is refused", nullptr, "Show 1 [Loop] [Clear Loop]",
       Says("LOOP IS NOT STORED ON THIS CUE")},
      {"Clear Link on the cue screen clears the link", nullptr, "Show 1 [Link] [Clear Link] Reset Show 1 [Loop] [Clear Loop]",
       [](Console& c) { return c.Settle() && !c.Shows("NOT STORED"); }},
      {"Loop on the cue screen loops back to an earlier cue", nullptr, "Show 3 [Loop]",
       [](Console& c) {
         const bool screen = c.WaitForCommandLine("Loop to Cue") && c.WaitForText("X10");
         c.Keys("1 Enter");
         return screen && c.WaitForText("LOOP STORED");
       }},
      {"Clear Link on a cue that holds a loop is refused", nullptr, "Show 3 [Link] [Clear Link]",
       Says("LINK IS NOT STORED ON THIS CUE")},
      {"Exam views the cue", nullptr, "Show 1 [Exam]", flow::CommandShows("EXAM: Qlist 1 Cue 1.0")},
      {"BACK on the Qlist screen goes back", nullptr, "Shift Show 1 [Back <<]", AtHome},
      {"BACK on the cue screen goes to the Qlist screen", nullptr, "Show 1 [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("> Qlist 1") && c.WaitForText("Renumber"); }},
      {"BACK on the cue screen in the editor goes to the Qlist in the editor", nullptr, "Edit Show 1 [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("Edit: Qlist 1") && c.WaitForText("Press 'Cue'"); }},
      {"Exam on the Qlist screen views the Qlist", nullptr, "Shift Show 1 [Exam]", flow::CommandShows("EXAM: Qlist 1")},
      {"a cue's cell on the link screen is the link's target", nullptr, "Show 2 [Link] {3.Cue} Enter",
       Says("LINK STORED")},
      {"a cell of no cue on the link screen is refused", nullptr, "Show 2 [Link] {5.}", Says("ILLEGAL NUMBER")},
      {"BACK on the link screen goes to the Qlist screen of the editor's keys", nullptr, "Show 2 [Link] [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("> Qlist 1") && QlistEditorKeys(c); }},
      {"Clear Link on the Qlist screen with no next Qlist answers RECORD NOT FOUND", nullptr, "Shift Show 2 [Clear Link]",
       Says("RECORD NOT FOUND")},
      {"a Qlist's cell on the Qlist link screen links to it", nullptr, "Shift Show 2 [Link] {1.Qlist}",
       Says("LINK STORED")},
      {"Clear Link on the Qlist link screen clears the Qlist's links", nullptr, "Shift Show 2 [Link] [Clear Link]",
       Says("LINK CLEARED")},
      {"BACK on the Qlist link screen goes to the Qlist screen of the editor's keys", nullptr, "Shift Show 2 [Link] [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("> Qlist 2") && QlistEditorKeys(c); }},
      {"the loop screen's X1 wheel counts the loops one a detent after its first", nullptr, "Show 2 [Loop] W1+4",
       flow::CommandShows("Loop to Cue: 2.0 X 3")},
      {"the loop screen's X10 wheel counts ten a detent after its first", nullptr, "Show 2 [Loop] W2+4",
       flow::CommandShows("Loop to Cue: 2.0 X 30")},
      {"a loop count turned below 1 is 0, shown as none", nullptr, "Show 2 [Loop] W1+4 W1-9",
       [](Console& c) { return c.WaitFor([&] { return c.CommandLine().ends_with("Loop to Cue: 2.0"); }); }},
      {"a loop count turned past 999 stays at 1000", nullptr, "Show 2 [Loop] W2+110", flow::CommandShows("Loop to Cue: 2.0 X 1000")},
      {"BACK on the loop screen goes back to the cue", nullptr, "Show 2 [Loop] [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("Qlist 1 Cue 2.0") && c.WaitForText("View Solo"); }},
      {"a link stored on the crossfader's current cue is taken at once: GO goes to its target",
       CrossfaderOnCueOne, "Show 1 [Link] 3 Enter Go", [](Console& c) { return Cues(c, 0, 0, 255); }},
      {"a cue's cell on the loop screen is the loop's target, O.K. stores it", nullptr, "Show 3 [Loop] {2.Cue} [O.K.]",
       Says("LOOP STORED")},
      {"a cell of no cue on the loop screen is refused", nullptr, "Show 3 [Loop] {5.}", Says("ILLEGAL NUMBER")},
      {"O.K. on the link screen stores the link", nullptr, "Show 2 [Link] 3 [O.K.]", Says("LINK STORED")},

      // The snap screen.
      {"a snap number above 72 is refused", nullptr, "Snap 7 3 Enter", Says("ILLEGAL NUMBER")},
      {"ENTER on the snap screen recalls the snap: a playback it holds empty is cleared",
       [](Console& c) {
         flow::KeysAnswer(c, "Store Snap 5 Enter", "SNAP STORED(#5)");
         c.Keys("Reset Shift Show 2 PB4");
         EXPECT_TRUE(flow::GoHome(c) && c.WaitForText("4. QL2")) << c.Describe();
       },
       "Snap 5 Enter", [](Console& c) { return flow::GoHome(c) && c.WaitForText("2. QL2") && !c.Shows("4. QL2"); }},
      {"SNAP again makes the recall wait: a playback the snap holds empty still plays",
       [](Console& c) {
         c.Keys("Shift Show 2 PB4");
         EXPECT_TRUE(flow::GoHome(c) && c.WaitForText("4. QL2")) << c.Describe();
       },
       "Snap Snap 5 Enter", [](Console& c) { return flow::GoHome(c) && c.Settle() && c.Shows("4. QL2"); }},

      // Keys no panel key or soft key sends: no control of the panel carries
      // code 121 with argument 2 (link a snap), 126 (unload) or 164 (the
      // trigger), and no soft key of a cue or Qlist screen names them.
      {"link snap on the Qlist screen", nullptr, "", nullptr, "no key sends code 121 with argument 2"},
      {"a snap number on the snap link screen", nullptr, "", nullptr, "screen 73 opens only by code 121 with argument 2"},
      {"unload the Qlist", nullptr, "", nullptr, "no key sends code 126"},
      {"the trigger screen's number stores the trigger", nullptr, "", nullptr, "screen 72 opens only by code 164"},
      {"\"Clear Triger\" clears the trigger", nullptr, "", nullptr, "screen 72 opens only by code 164"},
      {"other link keys on the trigger screen", nullptr, "", nullptr, "screen 72 opens only by code 164"},
      // CUE on the cue screen on fader page 3 (the U-keys showing the cues),
      // SELECT with several Qlists chosen and "Renumber" are rows of the cue
      // keys' table.

      // The playbacks a cue (1 to 10) and a Qlist (11 to 20) recall with it.
      {"\"pb 1-10\" on the cue in the editor opens the cue's playbacks 1 to 10", nullptr, "Edit Show 1 Shift [pb 1-10]",
       CuePlaybacks("Edit: Qlist 1 Cue 1.0 PlayBack")},
      {"\"pb 1-10\" on the cue store screen opens the cue's playbacks 1 to 10", nullptr, "Chan 9 Full Store Show 1 Shift [pb 1-10]",
       CuePlaybacks("Store: Qlist 1 Cue 1.0 PlayBack")},
      {"\"pb 11-20\" on the Qlist in the editor opens the Qlist's playbacks 11 to 20", nullptr, "Edit Shift Show 1 [pb 11-20]",
       [](Console& c) { return flow::OnScreen(c, screen::kQlistSnapPlaybacks) && c.WaitForCommandLine("Edit: Qlist 1 PlayBack"); }},
      {"a playback number on the cue's playbacks", nullptr, "Edit Show 1 Shift [pb 1-10] 3 Enter",
       flow::CommandShows("Qlist 1 Cue 1.0 PlayBack 3")},
      {"a playback number above 10 on the cue's playbacks is refused", nullptr, "Edit Show 1 Shift [pb 1-10] 1 1 Scene",
       [](Console& c) { return c.WaitForText("ILLEGAL NUMBER") && c.ScreenId() == screen::kCueSnapPlaybacks; }},
      {"a playback number below 11 on the Qlist's playbacks is refused", nullptr, "Edit Shift Show 1 [pb 11-20] 3 Scene",
       Says("ILLEGAL NUMBER")},
      {"SCENE on the cue's playbacks chooses the playback's scene", nullptr, "Edit Show 1 Shift [pb 1-10] 3 Scene",
       [](Console& c) {
         return flow::OnScreen(c, screen::kCueSnapPlaybackScene) && c.WaitForCommandLine("Cue 1.0 PlayBack 3 Scene");
       }},
      {"CHASE on the Qlist's playbacks chooses the playback's chase", nullptr, "Edit Shift Show 1 [pb 11-20] 1 2 Chase",
       [](Console& c) {
         return flow::OnScreen(c, screen::kQlistSnapPlaybackChase) && c.WaitForCommandLine("Qlist 1 PlayBack 12 Chase");
       }},
      {"a scene stored on a cue's playback shows on the cue's playbacks",
       [](Console& c) { flow::StoreChannelScene(c, 20, 5); },
       "Edit Show 1 Shift [pb 1-10] 6 Scene 2 0 Store", StoredOnPlaybacks("CUE STORED", "[O.K.] Shift [pb 1-10]", "6.S20")},
      {"a scene stored on a Qlist's playback shows on the Qlist's playbacks",
       [](Console& c) { flow::StoreChannelScene(c, 21, 6); },
       "Edit Shift Show 2 [pb 11-20] 1 2 Scene 2 1 Store",
       StoredOnPlaybacks("QLIST STORED", "[Back <<] [pb 11-20]", "12.S21")},
      {"O.K. leaves the cue's playbacks for the cue", nullptr, "Edit Show 1 Shift [pb 1-10] [O.K.]",
       [](Console& c) { return flow::OnScreen(c, screen::kCueEditor) && c.WaitForCommandLine("Edit: Qlist 1 Cue 1.0"); }},
      {"BACK on a cue playback's scene goes back to the cue's playbacks", nullptr, "Edit Show 1 Shift [pb 1-10] 3 Scene [Back <<]",
       flow::Opens(screen::kCueSnapPlaybacks)},
      {"BACK leaves the Qlist's playbacks for the Qlist", nullptr, "Edit Shift Show 1 [pb 11-20] [Back <<]",
       [](Console& c) { return flow::OnScreen(c, screen::kQlistEditor) && c.WaitForCommandLine("Edit: Qlist 1"); }},
      {"BACK on a Qlist playback's chase goes back to the Qlist's playbacks", nullptr,
       "Edit Shift Show 1 [pb 11-20] 1 2 Chase [Back <<]", flow::Opens(screen::kQlistSnapPlaybacks)},

      // "Insert": the cue stored next goes in before the cue of its number,
      // which keeps its look and moves up with those after it. The last two
      // rows change Qlist 1's cues.
      {"\"Insert\" on the cue screen marks the next cue as inserted", nullptr, "Show 2 Shift [Insert]",
       flow::CommandShows("Qlist 1 Insert Cue")},
      {"\"Insert\" on the Qlist screen: the cue stored goes in as cue 2, cue 2 moves up to 2.1", nullptr,
       "Chan 9 Full Shift Show 1 [Insert] 2 Store",
       [](Console& c) {
         const bool said = c.WaitForText("CUE STORED(#2.0)");
         // "View Solo" puts a cue's own look on stage, whatever its links.
         auto shows = [&c](const std::string& cue, int lit, int dark) {
           c.Reset();
           flow::Drive(c, "Show " + cue + " [View Solo]");
           return c.WaitFor([&] { return c.Level(lit) == 255 && c.Level(dark) == 0; });
         };
         const bool played = shows("2", 9, 2) && shows("2 Dot 1", 2, 9);
         // The page of whole cues offers 1, 2 and 3; cue 2.1's cell is on the
         // page of cue 2's tenths, which a typed "2." shows.
         c.Reset();
         flow::Drive(c, "Show");
         const bool whole = c.WaitForText("3.Cue") && !c.Shows("2.1");
         flow::Drive(c, "2 Dot");
         return said && played && whole && c.WaitForText("2.1 Cue");
       }},
      {"RESET ends an insert: the next store into cue 3 asks to replace it", nullptr,
       "Shift Show 1 [Insert] Reset Chan 9 Full Store Show 3 Enter",
       ShowsThen("ARE YOU SURE?", "Enter", Says("CUE STORED(#3.0)"))},
  };
  flow::RunKeyTableOnNewConsole(rows, flow::RigWithTwoQlistsOfThreeCues);
}

}  // namespace
