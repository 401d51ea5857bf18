// The cue keys of the cue screens: choosing and stepping cues, viewing,
// storing, copying, moving and renumbering cues and Qlists, and the cue
// times, one row each, pressed on the moving-light rig and checked where a
// user sees them. Rows no key reaches say why.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using flow::Says;
constexpr auto AtHome = flow::ShowsHome;
using flow::ShowsThen;

constexpr const char* kRenumberQuestion = "ARE YOU SURE YOU WOULD LIKE TO RENUMBER?";

// A list shows `shown` and no longer `gone`.
std::function<bool(Console&)> Lists(std::string shown, std::string gone) {
  return [shown, gone](Console& c) { return c.WaitForText(shown) && c.Settle() && !c.Shows(gone); };
}

// The cue time screen of cue `cue` of Qlist 1 shows its in time as `shown`.
bool InTimeShows(Console& c, const std::string& cue, const std::string& shown) {
  c.Keys("Reset Shift CE Show " + cue + " Time");
  return c.WaitForCommandLine("Cue " + cue + ".0 Fade-In " + shown);
}

TEST(CueKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"a number chooses the cue", nullptr, "Show 2", flow::CommandShows("Qlist 1 Cue 2.0")},
      // PREV and NEXT step through the cues on the editor's cue screen from
      // a cue chosen there (a typed number is not chosen for them); on the
      // cue screen outside the editor they are the number selection's.
      {"View puts the cue into the editor and goes home", nullptr, "Show 2 [View Solo]",
       [](Console& c) { return c.WaitForLevel(2, 255) && AtHome(c); }},
      {"TIME opens the cue's times", nullptr, "Show 2 Time",
       [](Console& c) { return c.WaitForCommandLine("Cue 2.0 Fade-In") && c.WaitForText("Delay"); }},
      // TIME without a cue chosen: the cue screen hands a key to the Qlist
      // screen (and that one to the home screen) while no cue is chosen, so
      // the refusal of the time key is never reached.
      {"a typed time is stored in the cue", nullptr, "Show 2 Time 3 Enter",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:03.0"); }},
      {"a typed time of 0 is stored as a tenth", nullptr, "Show 2 Time 0 Enter",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:00.1"); }},
      {"STORE on the cue screen stores the cue", nullptr, "Chan 4 Full Show 4 Store",
       ShowsThen("CUE STORED(#4.0)", "Reset Shift CE Show", Says("4.Cue"))},
      {"COPY copies the cue into another Qlist", nullptr, "Show 1 Copy 2 Enter 5 Enter",
       ShowsThen("CUE STORED", "Reset Shift CE Shift Show 2 Show",
                 [](Console& c) { return c.WaitForCommandLine("Qlist 2 Cue") && c.WaitForText("5.Cue"); })},
      {"Renumber renumbers the Qlist's cues", nullptr, "Shift Show 2 [Renumber] 1 0 Enter",
       ShowsThen(kRenumberQuestion, "Enter",
                 ShowsThen("QLIST RENUMBERD", "Reset Shift CE Shift Show 2 Show", [](Console& c) {
                   return c.WaitFor([&] {
                     const std::vector<flow::LcdCell> cells = c.Screen().Cells();
                     return cells.size() > 11 && cells[0].text == "1." && cells[9].text == "10.Cue";
                   });
                 }))},
      {"a cue number above 999.9 is refused", nullptr, "Show 1 0 0 0 Enter", Says("ILLEGAL NUMBER")},
      {"NEXT on the editor's cue screen steps to the next cue", nullptr, "Edit Show {2.Cue} Next",
       flow::CommandShows("Edit: Qlist 1 Cue 3.0")},
      {"PREV on the editor's cue screen steps to the previous cue", nullptr, "Edit Show {2.Cue} Prev",
       flow::CommandShows("Edit: Qlist 1 Cue 1.0")},
      {"NEXT on the Qlist's last cue answers END OF QLIST", nullptr, "Edit Show {4.Cue} Next", Says("END OF QLIST")},
      {"NEXT with no cue chosen answers NO SELECTION EXISTS", nullptr, "Edit Show 1 Next", Says("NO SELECTION EXISTS")},
      // The cue's scene and chase screens (59, 60) open only from each
      // other: no key of a cue screen (nor any other) opens them.
      {"SCENE / CHASE on the cue's scene and chase screens", nullptr, "", nullptr, "no key opens screen 59 or 60"},
      {"an object number on the cue's scene and chase screens", nullptr, "", nullptr, "no key opens screen 59 or 60"},
      {"leaving the cue's scene and chase screens", nullptr, "", nullptr, "no key opens screen 59 or 60"},

      // Cue times (63).
      {"Out makes the fade out the time edited", nullptr, "Show 2 Time [Out]", flow::CommandShows("Cue 2.0 Fade-Out")},
      {"Delay makes the in delay the time edited", nullptr, "Show 2 Time [Delay]", flow::CommandShows("Cue 2.0 Delay-In")},
      {"Fade after Delay goes back to the in fade", nullptr, "Show 2 Time [Delay] [Fade]", flow::CommandShows("Cue 2.0 Fade-In")},
      {"Out then Delay makes the out delay the time edited", nullptr, "Show 2 Time [Out] [Delay]",
       flow::CommandShows("Cue 2.0 Delay-Out")},
      {"In after Out goes back to the in fade", nullptr, "Show 2 Time [Out] [In]", flow::CommandShows("Cue 2.0 Fade-In")},
      {"Follow makes the follow time the time edited", nullptr, "Show 2 Time [Follow]", flow::CommandShows("Cue 2.0 Follow ---")},
      {"SMPTE makes the cue's time code the time edited", nullptr, "Show 2 Time [SMPTE]", flow::CommandShows("Cue 2.0 SMPTE: ---")},
      {"TIME again steps from the in fade to the in delay", nullptr, "Show 2 Time Time", flow::CommandShows("Cue 2.0 Delay-In")},
      {"THRU acts as TIME", nullptr, "Show 2 Time Thru", flow::CommandShows("Cue 2.0 Delay-In")},
      {"a bank key makes that part's fade the time edited", nullptr, "Show 2 Time Focus", flow::CommandShows("Cue 2.0 Focus Fade-In")},
      {"Clear puts the in fade back to the show's default", nullptr, "Show 2 Time 5 Enter Show 2 Time [Clear] Enter",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:02.0"); }},
      {"the seconds wheel moves the in fade a second a detent after its first", nullptr, "Show 2 Time W2+2",
       flow::CommandShows("Cue 2.0 Fade-In 0:03.0")},
      {"a time turned down stays at a hundredth, a cut", nullptr, "Show 2 Time W2-30", flow::CommandShows("Cue 2.0 Fade-In Cut")},
      {"a SMPTE time turned below 0 stays 0", nullptr, "Show 2 Time [SMPTE] W2-3", flow::CommandShows("Cue 2.0 SMPTE: 0:0:0:0")},
      {"a typed time above an hour is stored as an hour", nullptr, "", nullptr,
       "the keypad takes three digits before the point: 999.9 s is the longest time typed"},
      {"STORE stores the times", nullptr, "Show 2 Time 4 Store",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:04.0"); }},
      {"O.K. stores the times", nullptr, "Show 2 Time 6 [O.K.]",
       [](Console& c) { return c.WaitForText("CUE STORED") && InTimeShows(c, "2", "0:06.0"); }},
      {"NEXT stores the times and steps to the next cue's", nullptr, "Show 2 Time 7 Next",
       [](Console& c) { return c.WaitForCommandLine("Cue 3.0 Fade-In") && InTimeShows(c, "2", "0:07.0"); }},
      {"PREV stores the times and steps to the previous cue's", nullptr, "Show 2 Time 8 Prev",
       [](Console& c) { return c.WaitForCommandLine("Cue 1.0 Fade-In") && InTimeShows(c, "2", "0:08.0"); }},
      {"NEXT on the Qlist's last cue answers END OF QLIST", nullptr, "Show 4 Time Next", Says("END OF QLIST")},
      {"BACK leaves the times without storing", nullptr, "Show 2 Time 9 [Back <<]",
       [](Console& c) { return c.WaitForCommandLine("Qlist 1 Cue 2.0") && InTimeShows(c, "2", "0:08.0"); }},

      // Copying and moving cues and Qlists, renumbering.
      {"COPY of cues onto a target among them is refused", nullptr, "Show 1 Plus 2 Copy 1 Enter 2 Enter",
       Says("ILLEGAL NUMBER")},
      {"CHASE on the cue copy screen answers ILLEGAL KEY", nullptr, "Show 1 Copy Chase", Says("ILLEGAL KEY")},
      {"MOVE moves the cue to another number", nullptr, "Shift Show 2 Show 1 0 Shift Copy 2 Enter 8 Enter",
       ShowsThen("CUE MOVED", "Reset Shift CE Shift Show 2 Show", Lists("8.Cue", "10.Cue"))},
      {"COPY on the Qlist screen copies the Qlist", nullptr, "Shift Show 1 Copy At 5 Enter", Says("QLIST STORED(#5)")},
      {"ENTER with nothing typed on the Qlist move screen answers ERROR OCCURED", nullptr, "Shift Show 5 Shift Copy Enter",
       Says("ERROR OCCURED")},
      {"MOVE on the Qlist screen moves the Qlist", nullptr, "Shift Show 5 Shift Copy At 6 Enter",
       ShowsThen("QLIST MOVED", "Reset Shift CE Shift Show", Lists("6.Qlist", "5.Qlist"))},
      {"Renumber on the cue screen renumbers the chosen cues", nullptr, "Shift Show 6 Show 3 Shift [Renumber] 7 Enter",
       ShowsThen(kRenumberQuestion, "Enter",
                 ShowsThen("CUE RENUMBERD", "Reset Shift CE Shift Show 6 Show", Lists("7.Cue", "3.Cue")))},
      {"View (SHIFT) puts the cue into the editor and goes home", nullptr, "Show 3 Shift [View]",
       [](Console& c) { return c.WaitForLevel(3, 255) && AtHome(c); }},
      {"the SMPTE time's wheel adds the cue's time code", nullptr, "Show 2 Time [SMPTE] W2+3",
       flow::CommandShows("Cue 2.0 SMPTE: 0:0:2:0")},
      {"Clear under SMPTE removes the cue's time code", nullptr, "Show 2 Time [SMPTE] W2+3 [Clear]",
       flow::CommandShows("Cue 2.0 SMPTE: ---")},
      {"COPY, SCENE, a scene copies the scene as the cue's look",
       [](Console& c) { flow::StoreChannelScene(c, 1, 7); }, "Show 2 Copy Scene 1 Enter",
       [](Console& c) {
         const bool stored = c.WaitForText("CUE STORED");
         c.Keys("Reset Shift CE Show 2");
         flow::Drive(c, "[View Solo]");
         return stored && c.WaitForLevel(7, 255);
       }},
      {"STORE on the editor's cue screen stores the cue", nullptr, "Chan 5 Full Edit Show 5 Store",
       Says("CUE STORED(#5.0)")},
      // Fader page 3 (one MODE from the start): CUE on the cue screen, a cue
      // chosen (with none, CUE is the home screen's, through the Qlist
      // screen), lets the U-keys choose the Qlist's cues, from home too
      // (where they would type a number otherwise); SCENE twice and SHIFT +
      // SCENE give them back, and MODE twice goes back to the Wide layout.
      {"CUE on the cue screen on fader page 3 puts the Qlist's cues on the U-keys", nullptr, "Mode Show 1 Show Reset U3",
       [](Console& c) {
         const bool chosen = c.WaitForCommandLine("Qlist 1 Cue 3.0");
         c.Keys("Reset Scene Scene Shift Scene Mode Mode");
         return chosen;
       }},
      {"SELECT with several Qlists chosen loads each on the next playback", nullptr, "Shift Show 1 Plus 2 PB4",
       [](Console& c) { return AtHome(c) && c.WaitForText("4. QL1") && c.WaitForText("5. QL2"); }},
      // Renumbering keeps a Qlist on every playback it is loaded on (the
      // cues are renumbered in place; the Qlist is never deleted, so one on
      // playbacks 1 to 5 is not dropped either). Qlist 20 (cues 1 and 2:
      // channels 11 and 12) goes on the crossfader, and Qlist 1 back after.
      {"renumbering the crossfader's Qlist keeps it there: GO plays its cues from the first",
       [](Console& c) {
         flow::KeysAnswer(c, "Reset Chan 1 1 Full Store Shift Show 2 0 Enter", "CUE STORED(#1.0)");
         flow::KeysAnswer(c, "Reset Chan 1 2 Full Store Shift Show 2 0 Store", "CUE STORED(#2.0)");
         c.Keys("Reset Shift Show 2 0 Enter Reset");
       },
       "Shift Show 2 0 [Renumber] 3 Enter",
       ShowsThen(kRenumberQuestion, "Enter", ShowsThen("QLIST RENUMBERD", "Reset Go", [](Console& c) {
                   const bool first = c.WaitForLevel(11, 255);
                   c.Keys("Go");
                   const bool second = c.WaitForLevel(12, 255);
                   c.Keys("Reset Shift Show 1 Enter Reset");
                   return first && second;
                 }))},
      {"STORE on the cue screen with no Qlist chosen takes the first free Qlist onto the crossfader",
       [](Console& c) {
         c.Keys("Delete Shift Show 1 Enter");
         EXPECT_TRUE(c.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << c.Describe();
         c.Keys("Enter");
         EXPECT_TRUE(c.WaitForText("DELETE SUCCESSFUL")) << c.Describe();
         c.Reset();
       },
       "Chan 9 Full Show 1 Store",
       [](Console& c) {
         const bool stored = c.WaitForText("CUE STORED(#1.0)");
         c.Keys("Reset Shift CE Show");
         const bool listed = c.WaitForCommandLine("> Qlist 1 Cue") && c.WaitForText("1.Cue");
         c.Keys("Reset Go");
         return stored && listed && c.WaitForLevel(9, 255);
       }},
  };
  flow::RunKeyTableOnNewConsole(rows, flow::RigWithTwoQlistsOfThreeCues);
}

}  // namespace
