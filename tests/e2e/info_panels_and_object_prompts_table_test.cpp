// The texts the console shows in its info area instead of cells: the setup
// screens' settings panels, the time tables of scenes, steps and cues, and
// the prompts of the object at the editor's level with its hints. One row a
// panel or prompt, opened on the moving-light rig with the keys a user
// presses and read on the LCD.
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

// The info area shows every one of `lines` in turn, each once its blanks
// and line breaks are taken out (the panels' tab stops and the wrapping of
// long lines come out the same).
std::function<bool(Console&)> Shows(std::vector<std::string> lines) {
  // The lines are captured by value, so the returned check still holds them after the vector
  // passed in is gone.
  return [lines](Console& c) {
    // Blanks and line breaks are removed from both the expected line and the shown area, so
    // "Channel: 1" matches "Channel:1" and a line wrapped across two rows still matches.
    const auto squeezed = [](const std::string& text) {
      std::string out;
      for (char ch : text)
        if (ch != ' ' && ch != '\n') out += ch;
      return out;
    };
    // The match runs inside WaitFor, so it is redone on each new read of the main area rather than
    // judged on a single snapshot.
    return c.WaitFor([&] {
      const std::string shown = squeezed(c.MainArea());
      // Each search starts where the previous line was found, so the lines must appear in the
      // given order.
      std::size_t at = 0;
      for (const std::string& line : lines) {
        // `at` keeps the start of the match, not its end, so repeated entries such as "---", "---"
        // may all match the same occurrence.
        at = shown.find(squeezed(line), at);
        if (at == std::string::npos) return false;
      }
      return true;
    });
  };
}
// The info area shows none of `text`.
std::function<bool(Console&)> Hides(std::string text) {
  // The negation sits inside WaitFor, so the check waits for the text to go away; text that never
  // showed passes at once.
  return [text](Console& c) { return c.WaitFor([&] { return !c.Shows(text); }); };
}

// Drive reads this as the Setup key followed by the soft key "System Options"; the rows append
// further bracketed soft keys to it.
const std::string kOptions = "Setup [System Options]";

// Scene 1 (channel 1), chase 1 (steps of channels 1 and 2), focus library 1
// (spot 4), group 1 (spots 2 and 3) and cue 1 of Qlist 1 (channel 3).
void BuildShow(Console& c) {
  // The chase's two steps hold channels 1 and 2. Each KeysAnswer below waits for its store message
  // before the next store starts.
  flow::StoreChannelScene(c, 1, 1);
  flow::StoreChannelChase(c, 1, {1, 2});
  flow::KeysAnswer(c, "Reset ML 4 Full Store Lib Focus 1 Enter", "LIB STORED(#1)");
  flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
  flow::KeysAnswer(c, "Reset Chan 3 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  // Leaves the programmer empty, so the stored objects are the only levels the first row finds.
  c.Reset();
}

// The last object-prompt row presses this path twice, once before its keys and once in its check,
// so the option ends as it started.
void ObjectInfoOption(Console& c) { flow::Drive(c, kOptions + " [Behavior] [Object Info]"); }

TEST(InfoPanelsAndObjectPromptsTable, EveryPanelShowsWhatItsRowSays) {
  // Fields in order: name, keys to reach the starting point (nullptr for none), the keys under
  // test, and the check. Rows with no keys and no check carry a fifth text saying why no key
  // reaches the panel.
  Row rows[] = {
      // --- settings panels ------------------------------------------------------------
      {"the options menu shows the versions and the show memory used", nullptr, kOptions,
       Shows({"Versions:", "SW: 10.6R1", "Free Memory:", "Flash Memory:", "HDD", "Show Memory:", "KB", "%)"})},
      {"the tools show the settings menu with the user logged on", nullptr, kOptions + " [Tools]",
       Shows({"Settings Menu :", "Current User - Programmer", "Second DMX Port Enabled."})},
      {"the users menu shows the settings menu too", nullptr, kOptions + " [Tools] [Config Users]",
       Shows({"Settings Menu :", "Current User - Programmer", "Second DMX Port Enabled."})},
      {"the network settings show the four ports, the edited one marked", nullptr,
       kOptions + " [I/O] [Ethernet] [Next]",
       // The mark of the edited port reads as a blank before its number.
       [](Console& c) {
         // Shows ignores blanks, but c.Shows reads the raw text. That is why only these two checks
         // can tell the edited port's "1:1" from the blank in "2: 2".
         return Shows({"Network Settings:", "VC Port 1:", "VC Port 4:"})(c) && c.Shows("VC Port 1:1") &&
                c.Shows("VC Port 2: 2");
       }},
      {"the clock shows the time, the hour marked", nullptr, kOptions + " [Tools] [Set Clock] 1 2",
       [](Console& c) { return Shows({"Time Settings:", "Time:"})(c) && c.Shows(" 12:"); }},
      {"the sound-to-light screen shows the band", nullptr, kOptions + " [I/O] [Sound to Light]",
       Shows({"Sound to light Settings:", "F:", "Q:", "T:"})},
      {"the MIDI screen shows the channel, the offset and the wheels' help", nullptr, kOptions + " [I/O] [MIDI]",
       Shows({"Midi Settings:", "Channel: 1", "Offset: 36", "midi wheels help"})},
      {"the SMPTE screen shows the frames and the clock's help", nullptr, kOptions + " [I/O] [SMPTE]",
       Shows({"SMPTE Frames: 30", "SMPTE description"})},
      {"a help text takes the MIDI panel's place", nullptr, kOptions + " [I/O] [MIDI] Help [Load Defaults]",
       [](Console& c) { return Hides("Midi Settings:")(c) && Shows({"load MIDI defaults"})(c); }},
      {"a help text takes the SMPTE panel's place", nullptr, kOptions + " [I/O] [SMPTE] Help [Enable]",
       [](Console& c) { return Hides("SMPTE Frames:")(c) && Shows({"Smpte on/off"})(c); }},
      {"the diagnostics panel", nullptr, "", nullptr,
       "no key reaches the diagnostics screen or the setup menu's key 8 that shows it"},

      // --- time tables -------------------------------------------------------------------
      {"a scene's times show Overall and the banks, fade and delay", nullptr, "Scene 1 Time",
       Shows({"Fade", "Delay", "Overall", "0:02.0", "---", "Focus", "---", "---", "Color", "Beam",
              "Select Overall time or Parameter Bank(FCB) and Set Fade/Delay time using wheels."})},
      {"a chase step's times show the same table", nullptr, "Edit Chase 1 Enter {1.Step} Time",
       Shows({"Fade", "Delay", "Overall", "Focus", "Color", "Beam", "Select Overall time"})},
      {"a cue's times show In, Out, the banks, Follow and SMPTE", nullptr, "Show 1 Time",
       Shows({"Fade", "Delay", "In", "Out", "Focus", "Color", "Beam", "Follow", "SMPTE"})},
      {"the part times table", nullptr, "", nullptr, "no screen shows it"},

      // --- object prompts ---------------------------------------------------------------
      {"a stored scene: its name's hint and the time hint", nullptr, "Edit Scene 1 Enter",
       [](Console& c) {
         // The && short-circuits, so the Hides check runs only after every hint has been found.
         return Shows({"Scene 1: Press 'Text' to name", "Press 'Time' to set timing.",
                       "Press 'Back' or number to select a different Scene"})(c) &&
                Hides("Press Store/Store+ to save.")(c);
       }},
      {"a scene not stored: how to build it and store it", nullptr, "Edit Scene 2 Enter",
       Shows({"Scene 2: Press 'Text' to name", "Press Channel/Spot to build.", "Press Store/Store+ to save.",
              "Press 'Time' to set timing."})},
      {"a chase with steps: steps, loops and pattern", nullptr, "Edit Chase {1.Chase}",
       Shows({"Chase 1: Press 'Text' to name", "Number of Steps: 2", "Number of Loops: Inf", "Pattern: Normal",
              "Press 'Time' to set timing."})},
      {"a chase without steps (typed over the chase chosen): how to build it", nullptr,
       "Edit Chase {1.Chase} 2",
       Shows({"Chase 2: Press 'Text' to name", "Press 'Steps' to build", "Press 'Time' to set timing."})},
      {"a chase's step names its chase", nullptr, "Edit Chase 1 Enter {1.Step}",
       Shows({"Chase 1,Step 1: Press 'Text' to name", "Press 'Time' to set timing."})},
      {"a snap: how to assign its objects", nullptr, "Edit Snap 1",
       Shows({"Snap 1: Press 'Text' to name", "Press PB to assign Objects."})},
      {"a library: its bank, and what its data is kept by", nullptr, "Edit Lib Focus 1 Enter",
       Shows({"Focus,Lib 1: Press 'Text' to name", "Per Fixture Data: Yes.", "Per Type Data: No."})},
      {"a library not stored: how to build it", nullptr, "Edit Lib Focus 2 Enter",
       Shows({"Lib 2: Press 'Text' to name", "Press Channel/Spot to build."})},
      {"a group: its name's hint alone", nullptr, "Edit Group 1 Enter",
       [](Console& c) { return Shows({"Group 1: Press 'Text' to name", "different Group"})(c) && Hides("Press 'Time'")(c); }},
      {"a Qlist: its number and how to build cues", nullptr, "Edit Shift Show 1 Enter",
       Shows({"Qlist 1", "Press 'Cue' to build cues."})},
      {"a cue: its number in tenths, its loop and the time hint", nullptr, "Edit Shift Show 1 Enter Show {1.Cue}",
       Shows({"Cue 1.0", "No Loop.", "Press 'Time' to set timing."})},
      {"with \"Object Info\" on no prompt shows", ObjectInfoOption, "Reset Setup Reset Edit Scene 1 Enter",
       [](Console& c) {
         // The result is kept before setup is left and the option pressed again. This restores the
         // option even when the check failed, and returns the verdict afterward.
         const bool cells = Hides("Press 'Time' to set timing.")(c) && c.WaitForText("1.Scene");
         flow::OutOfSetup(c);
         ObjectInfoOption(c);
         return cells;
       }},
      {"the fixture editor's prompt", nullptr, "", nullptr, "no screen shows it"},
  };
  // Every row shares this one console and the show built below, so a row that changes the show
  // changes what later rows find.
  Console console;
  // Stops here if building the console already recorded a fatal failure.
  ASSERT_FALSE(HasFatalFailure());
  // Set before the show is built and kept for every row.
  console.Fader(20, 255);
  BuildShow(console);
  // No row runs against a show only partly stored.
  if (HasFatalFailure()) return;
  // OutOfSetup runs between rows, so each row starts outside the setup screens.
  flow::RunKeyTable(console, rows, flow::OutOfSetup);
}

}  // namespace
