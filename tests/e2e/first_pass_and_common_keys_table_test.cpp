// The keys every screen shares: the first pass that takes a few keys on any
// screen, and the common keys that give a key its default meaning where a
// screen hands it on. One row a key, pressed on the moving-light rig and
// read where a user sees it: the levels, the lamps, the LCD's lines, the
// screen that follows.
#include <gtest/gtest.h>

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
using flow::CommandShows;
using flow::Says;
namespace key = kelvo::link::panel_key;

// Finds a panel key's code by matching "Com" plus the given name against each entry's control
// name, so Code("XLock") looks for the control "ComXLock".
std::uint16_t Code(const char* name) {
  for (const kelvo::link::PanelKeyInfo& k : kelvo::link::PanelKeyTable())
    if (std::string("Com") + name == k.control) return k.code;
  // An unknown name records a non-fatal failure and lets the test go on; the 0 returned then
  // stands as the code.
  ADD_FAILURE() << "no key " << name;
  return 0;
}

std::function<bool(Console&)> LampOn(const char* name, bool on = true) {
  // The name pointer and the wanted state are captured by value, so string literals outlive the
  // returned check. The lamp is polled until its being lit (any non-zero value) equals on, so
  // on=false waits for the lamp to go out.
  return [name, on](Console& c) { return c.WaitFor([&] { return (c.Lamp(Code(name)) != 0) == on; }); };
}

std::function<bool(Console&)> LevelIs(int address, int level) {
  // Captures by value so the check can run after the row table is built.
  return [=](Console& c) { return c.WaitForLevel(address, level); };
}

bool AtHome(Console& c) {
  // The home screen is recognised by zone 3 reading "Update Snap".
  return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; });
}

// The first cell of the main area begins with this text.
std::function<bool(Console&)> FirstCellIs(std::string text) {
  return [text](Console& c) {
    return c.WaitFor([&] {
      const auto cells = c.Screen().Cells();
      // The empty test keeps front() off an empty list. rfind with start 0 is a prefix test, so
      // "25." matches a cell "25.x" but not "125.".
      return !cells.empty() && cells.front().text.rfind(text, 0) == 0;
    });
  };
}

// A help text shows; HELP then closes help mode again.
std::function<bool(Console&)> HelpShows(std::string text) {
  return [text](Console& c) {
    // The result is taken before the keys, and HELP is pressed whether or not the text appeared,
    // so the next row never starts in help mode.
    const bool shown = c.WaitForText(text);
    c.Keys("Help Help");
    return shown;
  };
}

// A help text stands where the playback grid was; HELP then closes help
// mode again.
bool HelpShown(Console& c) {
  // Help counts as shown only while still at home (zone 3) and with the scene 1 grid entry "1. S1"
  // gone from the screen.
  const bool shown = c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap" && !c.Shows("1. S1"); });
  c.Keys("Help Help");
  return shown;
}

// Scenes 1 and 2 (channels 1 and 2) on playbacks 1 and 2, their faders
// down; Qlist 1 with cues 1 and 2 (channels 5 and 6) on the crossfader.
void BuildShow(Console& c) {
  // The playback, Qlist and cue rows below rely on exactly this show, so the stored numbers
  // matter.
  flow::StoreChannelScenes(c, 2);
  c.Keys("Reset Scene 1 PB1 Reset Scene 2 PB2 Reset");
  // KeysAnswer holds on until the console gives the expected answer, so the second cue is stored
  // only after the first is confirmed.
  flow::KeysAnswer(c, "Reset Chan 5 Full Store Show 1 Enter", "CUE STORED(#1.0)");
  flow::KeysAnswer(c, "Reset Chan 6 Full Store Show 2 Enter", "CUE STORED(#2.0)");
}

// Scene 1's playback up: channel 1 at full.
void PlaybackOneUp(Console& c) {
  // Fader index 0 is playback 1's fader. Waiting for channel 1 means the row's keys are pressed
  // with the playback already live.
  c.Fader(0, 255);
  c.WaitForLevel(1, 255);
}

TEST(FirstPassAndCommonKeysTable, EveryKeyActsAsItsRowSays) {
  // Each row gives a description, an optional setup, the key string, a check, and for rows that
  // cannot be pressed, a reason in place of keys and check.
  Row rows[] = {
      // The first pass, on every screen.
      {"9: GO goes on to the crossfader's next cue, on any screen", nullptr, "Scene Go", LevelIs(5, 255)},
      {"9: BACK of the crossfader goes back a cue", nullptr, "Go Go Back",
       [](Console& c) { return c.WaitForLevel(5, 255) && c.WaitForLevel(6, 0); }},
      {"15: PAGE pages the list on show", nullptr, "Scene PageUp", FirstCellIs("25.")},
      {"29: B.O. blacks the dimmers out", nullptr, "Chan 3 Full Bo",
       [](Console& c) {
         // The first B.O. press must take channel 3 from full to 0. A second press must bring it
         // back to 255, which shows the key is a toggle rather than a one-way blackout.
         const bool out = c.WaitForLevel(3, 0);
         c.Keys("Bo");
         // When the blackout check already failed, && skips the restore wait, but the second press
         // has still been sent.
         return out && c.WaitForLevel(3, 255);
       }},
      {"31: X LOCK toggles its lock", nullptr, "XLock",
       [](Console& c) {
         // LampOn builds the check and calls it at once. The second press must put the lamp out
         // again, so the lock is not left on for later rows.
         const bool on = LampOn("XLock")(c);
         c.Keys("XLock");
         return on && LampOn("XLock", false)(c);
       }},
      {"32: HELP arms help mode", nullptr, "Help",
       [](Console& c) {
         // Here the second HELP press is checked to turn the lamp off, rather than being assumed
         // to leave help mode.
         const bool armed = LampOn("Help")(c);
         c.Keys("Help");
         return armed && LampOn("Help", false)(c);
       }},
      {"41: SHIFT and a digit choose a display layout", nullptr, "", nullptr,
       "the layouts are the PC screen's view (the display panes), which the rig console does not draw"},
      {"41: SHIFT and another keypad key do nothing", nullptr, "Chan 4 Shift Thru Full",
       [](Console& c) { return c.WaitForLevel(4, 255) && !c.Shows("ILLEGAL KEY"); }},
      // 52, MODE: its rows are the main panel keys table's (the fader pages).
      {"53: the preset flash keys", nullptr, "", nullptr,
       "they toggle the presets of fader page 1's two-preset mode, which the panel's page displays show; the "
       "rig console reads neither the page displays nor the preset faders"},
      {"119: Display on the home screen opens the display selection", nullptr, "[Display]", CommandShows("Select View:")},
      {"119 elsewhere arrives as code 160: on the scene screen it is Exam", nullptr, "Scene 1 Shift Help",
       [](Console& c) { return !c.Shows("ILLEGAL KEY") && c.WaitForCommandLine("Scene 1"); }},
      {"119 elsewhere arrives as code 160: on the rate screen it is ILLEGAL KEY", nullptr, "Rate Shift Help",
       Says("ILLEGAL KEY")},
      {"137: CE takes the last entry off the command line", nullptr, "Chan 1 Thru 3 CE",
       [](Console& c) { return c.WaitFor([&] { return c.CommandLine().find('3') == std::string::npos; }); }},

      // The common keys, where a screen hands a key on.
      {"1: RESET clears the editor and goes home", nullptr, "Scene Chan 8 Full Reset",
       [](Console& c) { return c.WaitForLevel(8, 0) && AtHome(c); }},
      {"1: SHIFT + RESET takes the editor off the stage", nullptr, "Chan 8 Full Shift Reset", LevelIs(8, 0)},
      {"2: a bank key puts its bank on the wheels", nullptr, "ML 1 Focus",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(12).rfind("Dimmer", 0) == 0; }); }},
      {"4: CHAN chooses the channels", nullptr, "Scene Chan", CommandShows("Chn")},
      {"7: answers ERROR OCCURED", nullptr, "", nullptr, "no key, soft key or wheel sends code 7"},
      // 56, a flash key: pressed in the playback and object keys table.
      {"54: a U-key in playback mode flashes its playback", nullptr, "", nullptr,
       "no U-key sends code 54 at home: the U-keys send 55 (channels, or objects on fader page 3); 54 is what "
       "the object U-keys become (their rows are the U-key rows of the playback keys table)"},
      {"10: playback by number", nullptr, "", nullptr, "no key or soft key sends code 10"},
      {"12: a wheel turns by its slot's function: the Page wheel pages",
       [](Console& c) {
         // The wheel test needs the scene screen with its wheel slot labelled "Page" before the
         // wheel turns. The setup ignores whether that label appeared; the check below fails
         // instead.
         c.Keys("Scene");
         c.WaitFor([&] { return c.Screen().Zone(14) == "Page"; });
       },
       "W3+3",
       [](Console& c) {
         return c.WaitFor([&] {
           const auto cells = c.Screen().Cells();
           // The list has paged once its first cell no longer begins with "1.".
           return !cells.empty() && cells.front().text.rfind("1.", 0) != 0;
         });
       }},
      {"14: Page Wheels", nullptr, "", nullptr,
       "the soft key stands on the effects editor only, which takes it itself; no screen hands it on"},
      {"16: PB asks for a playback", nullptr, "Pb",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(10) == "Back <<" && c.Screen().Zone(3).empty(); }); }},
      {"18: SOLO toggles solo", nullptr, "Solo",
       [](Console& c) {
         // SOLO is pressed again to undo the toggle, but only the lamp coming on is checked.
         const bool on = LampOn("Solo")(c);
         c.Keys("Solo");
         return on;
       }},
      {"20: EDIT goes home with the editor on", nullptr, "Scene Edit", CommandShows(">Edit:")},
      {"21: PAUSE opens the playback controls", nullptr, "Scene Pause", CommandShows("Hold:")},
      {"21: HOLD is the crossfader's select key on the playback controls", nullptr, "Hold",
       [](Console& c) {
         // HOLD must light its lamp while the console stays on the home screen; the second press
         // undoes it.
         const bool on = LampOn("Hold")(c) && AtHome(c);
         c.Keys("Hold");
         return on;
       }},
      {"22: ZERO, ON, FULL: their help", nullptr, "Help Full", HelpShows("Set the intensity to full.")},

      {"23: CONTROL: its help", nullptr, "Help Control", HelpShows("Send control commands")},
      // NEXT's help at home is the "no help" text (help mode as it stands).
      {"25: PREV, NEXT: their help", nullptr, "Help Next", HelpShows("No help exists for this key")},
      {"28: SETUP opens the setup menu", nullptr, "Setup",
       [](Console& c) {
         // The menu's text is read before SETUP is pressed again, and that press is sent whatever
         // the result.
         const bool open = c.WaitForText("System Options");
         c.Keys("Setup");
         return open;
       }},
      {"33: a wheel press is a wheel event of no turn", nullptr, "", nullptr,
       "the panel's wheels send no press: the wheel press has no control on the panel"},
      {"38, 39, 42, 43: the direct playback commands", nullptr, "", nullptr,
       "they come from the MIDI unit only: no key of the panel sends them"},
      {"41: a digit at home goes to the current selection kind and is typed there",
       [](Console& c) { c.Keys("Chan Reset"); }, "7 Full", LevelIs(7, 255)},
      {"50: AT: its help", nullptr, "Help At", HelpShown},
      {"51: LATCH toggles latch", nullptr, "Latch",
       [](Console& c) {
         const bool on = LampOn("Latch")(c);
         c.Keys("Latch");
         return on;
       }},
      {"55: the crossfader's select key selects the Qlist playback", nullptr, "", nullptr,
       "no key sends code 55 with no pending playback but the U-keys, whose rows are the playback keys table's"},
      {"57: BLIND keeps the editor off the stage", nullptr, "Blind Chan 9 Full",
       [](Console& c) {
         // This is a negative check. WaitFor is given a 700 ms window and must time out with
         // channel 9 still at 0 for the row to pass.
         const bool dark = !c.WaitFor([&] { return c.Level(9) != 0; }, std::chrono::milliseconds(700));
         // BLIND is pressed again so the next rows are back to live editing.
         c.Keys("Blind");
         return dark;
       }},
      {"59: SYS RATE toggles its behaviour option", nullptr, "SysRate", LampOn("SysRate")},
      // 66, the store option soft keys, and 104, "All", are pressed in the
      // main panel keys table.
      {"72: DELETE opens what to delete", nullptr, "Delete", CommandShows("Delete")},
      {"73: COPY opens what to copy", nullptr, "Copy", CommandShows("Copy")},
      {"145: MOVE opens what to move", nullptr, "Shift Copy", CommandShows("Move")},
      {"74: STORE opens the store", nullptr, "Chan 9 Full Store", CommandShows("Store")},
      {"75: TIME: its help", nullptr, "Help Time", HelpShown},
      {"77: Back << goes back a screen", nullptr, "Scene [Back <<]", AtHome},
      {"78: RELEASE: its help", nullptr, "Help Release", HelpShows("Release fixtures")},
      {"85: RATE opens the rate screen", nullptr, "Rate", Says("Reset Rate")},
      {"86: SUBM opens the submaster screen", nullptr, "Subm", Says("Reset SubMaster")},
      {"96: TEXT names the object", nullptr, "Scene 2 Text", Says("abc1")},
      {"111: sound to light", nullptr, "", nullptr, "needs the serial unit's analyser, which the rig has not"},
      {"116: SMPTE opens the SMPTE screen", nullptr, "Setup [System Options] [I/O] [SMPTE]",
       [](Console& c) {
         // The SMPTE screen is known by its command line, and SETUP is pressed again afterwards
         // whatever the result.
         const bool open = c.WaitForCommandLine("S.M.P.T.E.");
         c.Keys("Setup");
         return open;
       }},
      {"8: a select key runs its playback", PlaybackOneUp, "PB1",
       [](Console& c) {
         // The lamp of key::PlaybackKeyFirst must light. The fader goes back to 0 afterwards so
         // channel 1 does not stay up for later rows.
         const bool lit = c.WaitFor([&] { return c.Lamp(key::PlaybackKeyFirst) != 0; });
         c.Fader(0, 0);
         return lit;
       }},
      {"67: All Off fades every playback out", PlaybackOneUp, "[All Off]",
       [](Console& c) {
         // All Off must bring channel 1 to 0 while playback 1's fader is still up. The fader is
         // lowered only afterwards, so the drop comes from the key alone.
         const bool out = c.WaitForLevel(1, 0);
         c.Fader(0, 0);
         return out;
       }},
  };
  // BuildShow is passed along as the show-building step, and every row's expectation assumes the
  // scenes, playbacks and cues it stores.
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
