// The keys of setup's system options: the options menu, the behaviour
// options, the defaults and their editors (system and object times, home
// values, default curve and chase pattern, clock, store options), the tools
// (scripts, clearing the memory, users). One row a key, pressed on the
// moving-light rig and read where a user sees it: the screen that follows,
// the LCD's texts and lamps, the levels, the script file in the console's
// folder, and the settings the show saves with itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/console_system.h"
#include "show_data/show_header.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using kelvo::ShowHeader;
namespace flag = kelvo::SystemFlag;

// The keys that reach the options menu from home, written as flow::Drive takes them. Each path
// below extends it with one more soft key in brackets, so a row's start state is the whole route
// from home.
constexpr const char* kOptions = "Setup [System Options]";

// --- reading what the keys changed -------------------------------------------

// A setting as the show saves it (System.csv holds the header as it stands).
template <class Read>
auto Setting(Console& c, Read read) {
  // The header is read under the core's mutex, so the console thread cannot change it mid-read.
  // The const view keeps a reader from writing to it, and the reader's result comes back by value
  // once the lock is released.
  CConsoleSystem& system = c.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  return read(static_cast<const ShowHeader&>(system.Header()));
}
// Reports whether one bit of the system flags is set, read through Setting under the same lock.
bool Flag(Console& c, std::uint32_t bit) {
  return Setting(c, [&](const ShowHeader& h) { return h.HasFlag(bit); });
}

// Turns a screen id into a row check. It passes once the current screen has that id, and fails if
// WaitFor gives up first.
std::function<bool(Console&)> On(screen::Id id) {
  return [id](Console& c) { return c.WaitFor([&] { return c.ScreenId() == id; }); };
}
// The text is waited for first and the screen second, so a message that shows on the wrong screen
// still fails the check.
std::function<bool(Console&)> SaysOn(std::string text, screen::Id id) {
  return [text, id](Console& c) { return c.WaitForText(text) && On(id)(c); };
}

// --- states --------------------------------------------------------------------

std::function<void(Console&)> At(std::string keys) {
  // A start state that only drives keys. Most rows open their screen this way and leave the row's
  // own key for the table to press.
  return [keys](Console& c) { flow::Drive(c, keys); };
}
// The three sub-menus of the options menu, each one soft key past kOptions.
const std::string kBehavior = std::string(kOptions) + " [Behavior]";
const std::string kDefaults = std::string(kOptions) + " [Defaults]";
const std::string kTools = std::string(kOptions) + " [Tools]";

// A setting before the row's key, for the rows that toggle it.
std::uint32_t g_before = 0;
// SystemFlags is loaded atomically inside the locked read, so the whole flag word is taken at one
// moment. Toggle rows compare two such words with XOR.
std::uint32_t Flags(Console& c) {
  return Setting(c, [](const ShowHeader& h) { return h.SystemFlags.load(); });
}

// "Maintn Last Level" on, then spot 1 panned away from home and released:
// the pan stays where it was left.
void TrackingWithSpotOnePanned(Console& c) {
  // The behaviour key flips the bit rather than setting it, so it is pressed only when tracking is
  // off; pressing it while on would switch tracking off.
  if (!Flag(c, flag::Track)) flow::Drive(c, kBehavior + " [Maintn Last Level]");
  // Back to home before the spot is selected, so the wheel turns pan on spot 1 and does not act on
  // the setup screens.
  c.Reset();
  flow::Drive(c, "Setup");
  c.Reset();
  c.Keys("ML 1");
  flow::Drive(c, "W2+40");
  // 128 is the pan value the home rows below expect, so any other level shows the wheel moved the
  // spot.
  ASSERT_TRUE(c.WaitFor([&] { return c.Level(flow::RigAddress(1, flow::kPan)) != 128; })) << flow::RigLevels(c);
  // Releasing the spot is the point of this state: with tracking on, its pan must hold where the
  // wheel left it.
  c.Reset();
  ASSERT_TRUE(Flag(c, flag::Track));
  ASSERT_NE(c.Level(flow::RigAddress(1, flow::kPan)), 128) << flow::RigLevels(c);
  // The row's key is a behaviour soft key, so the state has to end on that screen.
  flow::Drive(c, kBehavior);
}

// Scene 1 holds spot 1's pan away from home; the home values screen open.
void SceneOneOnHomeValues(Console& c) {
  c.Keys("ML 1");
  flow::Drive(c, "W2+40");
  c.Keys("Store Scene 1 Enter");
  // An earlier row may already have stored scene 1; the overwrite question is answered so the
  // store goes through either way.
  if (c.Shows("ARE YOU SURE?")) c.Keys("Enter");
  ASSERT_TRUE(c.WaitForText("SCENE STORED(#1)")) << c.Describe();
  c.Reset();
  // Spot 1 is released before the home values screen opens. The row's key alone then decides
  // whether the pan moves.
  flow::Drive(c, kDefaults + " [Spot Home Values]");
}

// The script file the console writes, at a fixed name in its root folder. The script rows wait on
// it being created and deleted.
std::filesystem::path Script(Console& c) { return c.Folders().Root() / "script.000"; }

// The Operator logged on; ends on the options menu.
bool g_operator = false;
void OperatorOnOptions(Console& c) {
  // Set before the log-on, so LeaveSetup still logs the Programmer back in if an assertion below
  // ends the row early.
  g_operator = true;
  // The digits log the Operator on, as the user line checked next confirms.
  flow::Drive(c, kTools + " [Config Users] [Change User] 5 0 8 1 Enter");
  ASSERT_TRUE(c.WaitForText("Current User - Operator")) << c.Describe();
  flow::Drive(c, "[O.K.] [Back <<]");
}

// --- between rows ------------------------------------------------------------------

using flow::InSetup;
using flow::OutOfSetup;

// Home, out of setup, the Programmer logged on, no script running.
void LeaveSetup(Console& c) {
  // Shift Reset clears the command line and also stops a script that is recording, so no row's
  // keys end up in the next row's script.
  c.Keys("Shift Reset");
  OutOfSetup(c);
  // Only rows that logged the Operator on need the Programmer back. For every other row, reaching
  // home is enough.
  if (!g_operator) return;
  g_operator = false;
  // The Programmer's digits on the same users screen, so each row after this one starts with full
  // access.
  flow::Drive(c, kTools + " [Config Users] [Change User] 4 7 3 9 Enter");
  OutOfSetup(c);
}

// A toggle of the behaviour screen: the key flips its bit of the settings.
Row Toggles(const std::string& label, std::uint32_t bit) {
  // The check asks that the key flipped exactly its own bit. For example, with flags 0b0101 before
  // and bit 0b0010, after must be 0b0111, since 0b0111 ^ 0b0101 == 0b0010. A change to any other
  // bit fails the row.
  return {"\"" + label + "\" toggles its option",
          [](Console& c) {
            flow::Drive(c, kBehavior);
            g_before = Flags(c);
          },
          "[" + label + "]", [bit](Console& c) { return On(screen::kBehavior)(c) && (Flags(c) ^ g_before) == bit; }};
}

// A default store option: the key sets its bit, and again clears it.
Row StoreOptionToggles(const std::string& label) {
  // The table presses the key once before the check runs, so the check reads the field already
  // set.
  return {"\"" + label + "\" toggles its default store option", At(kDefaults + " [Store Options]"), "[" + label + "]",
          [label](Console& c) {
            // The whole store-options field is read, not one bit. The check therefore needs every
            // other option off before the row starts.
            const auto options = [&] { return Setting(c, [](const ShowHeader& h) { return int{h.LprDefStoreOp}; }); };
            const int on = options();
            flow::Drive(c, "[" + label + "]");
            // The second press both proves the key clears what it set and puts the field back to
            // zero for the next store option row.
            return on != 0 && options() == 0;
          }};
}

// Scene 3 stored, the memory clear open.
void SceneThreeOnClearMemory(Console& c) {
  // Scene 3 exists before the clear, so each answer can be judged by whether that scene is still
  // listed.
  flow::StoreChannelScene(c, 3, 3);
  flow::Drive(c, kTools + " [Clear System]");
}
// The answer `answer` to the question, then `says`; whether scene 3 is still there.
std::function<bool(Console&)> AnsweredThenScene3(std::string answer, std::string says, bool kept) {
  // The question has to appear before the answer key is driven; otherwise that key would land on
  // the clear screen itself.
  return [=](Console& c) {
    if (!c.WaitForText("ARE YOU SURE?")) return false;
    flow::Drive(c, answer);
    if (!c.WaitForText(says)) return false;
    // Out of setup before Scene lists the scenes, so the listing is read on the home screen.
    c.Reset();
    c.Keys("Scene");
    // When kept is false, the wait passes only once "3.Scene" is gone from the screen.
    return c.WaitFor([&] { return c.Shows("3.Scene") == kept; });
  };
}

// The clock's panel: its time line, blanks and the edited field's mark
// taken out, holds `part` ("12:", ":05", "12:34").
std::function<bool(Console&)> ClockShows(std::string part) {
  return [part](Console& c) {
    return c.WaitFor([&] {
      const std::string area = c.MainArea();
      // Without a "Time:" label the clock panel is not shown yet, so the wait keeps polling.
      const std::size_t at = area.find("Time:");
      if (at == std::string::npos) return false;
      std::string line;
      // The text from just after the label up to the line's end, with blanks dropped. When the
      // area has no newline, substr clamps the count and takes the rest of the area.
      for (char ch : area.substr(at + 5, area.find('\n', at) - at - 5))
        if (ch != ' ') line += ch;
      // The bars fix where the part must sit. A part that starts with ':' must end the line, and
      // any other part must start it. For example, "12:34" becomes "|12:34|", where "|12:" and
      // ":34|" are both found but ":12|" is not.
      return ("|" + line + "|").find(part.front() == ':' ? part + "|" : "|" + part) != std::string::npos;
    });
  };
}

// The clock open with its hour the field edited (the clock keeps the field
// edited last: its mark, a blank, then stands after the colon), then `keys`.
std::function<void(Console&)> ClockOn(std::string keys) {
  return [keys](Console& c) {
    // Set Clock on the tools opens the same clock as on the defaults, and O.K. on it returns to
    // the tools.
    flow::Drive(c, kTools + " [Set Clock]");
    ASSERT_TRUE(c.WaitForText("Time Settings:")) << c.Describe();
    const std::string area = c.MainArea();
    // The search starts past the label's own colon, so only the mark of an edited minutes field is
    // counted. One Next then makes the hour the edited field before the state's keys are driven.
    if (area.find(": ", area.find("Time:") + 5) != std::string::npos) flow::Drive(c, "[Next]");
    flow::Drive(c, keys);
  };
}

// A setting of show 1's System.csv as saved: the column `name` of its
// record ("" when there is none).
std::string SavedSetting(Console& c, const std::string& name) {
  // 1.csv is a folder of show 1, with System.csv inside it. If the file is absent, the stream
  // reads no lines and the function returns "".
  std::ifstream file(c.Folders().Root() / "shows" / "1.csv" / "System.csv");
  // Splits a line at each comma and drops quotes and carriage returns, so a quoted cell compares
  // equal to a bare name.
  const auto cells = [](const std::string& line) {
    std::vector<std::string> out(1);
    for (char ch : line) {
      if (ch == ',') out.emplace_back();
      else if (ch != '"' && ch != '\r') out.back() += ch;
    }
    return out;
  };
  std::string line;
  std::vector<std::string> header;
  while (std::getline(file, line)) {
    const std::vector<std::string> row = cells(line);
    if (header.empty()) {
      // The first line that contains the name is taken as the header. Lines before it are skipped.
      if (std::find(row.begin(), row.end(), name) != row.end()) header = row;
      continue;
    }
    const auto at = std::find(header.begin(), header.end(), name) - header.begin();
    // The first later line with a cell in that column gives the value. For example, a header
    // "Name,Time" followed by "x,450" returns "450"; shorter lines are passed over.
    if (static_cast<std::size_t>(at) < row.size()) return row[static_cast<std::size_t>(at)];
  }
  return "";
}

// The edited time as the option time screens show it on the command line.
std::function<bool(Console&)> Edits(std::string time) {
  // The time screens write the edited time on the command line, so a check is a wait for that
  // text.
  return [time](Console& c) { return c.WaitForCommandLine(time); };
}

TEST(SystemOptionScreensKeysTable, EveryKeyActsAsItsRowSays) {
  // Each row holds a name, a start state, the keys, and a check. Rows with no state or check carry
  // the reason they are not run as their last field.
  Row rows[] = {
      // --- the options menu (137) ---------------------------------------------
      {"Defaults opens the defaults", At(kOptions), "[Defaults]", On(screen::kDefaults)},
      {"Behavior opens the behaviour options", At(kOptions), "[Behavior]", On(screen::kBehavior)},
      {"Tools opens the tools", At(kOptions), "[Tools]", On(screen::kTools)},
      {"I/O opens the I/O screen", At(kOptions), "[I/O]", On(screen::kIo)},
      {"Defaults is refused to the Operator", OperatorOnOptions, "[Defaults]",
       SaysOn("ACCESS DENIED", screen::kSystemOptions)},
      {"Tools is open to the Operator", OperatorOnOptions, "[Tools]", On(screen::kTools)},
      {"SYS RATE on the options menu answers ILLEGAL KEY and changes nothing",
       [](Console& c) { flow::Drive(c, kOptions); g_before = Flags(c); }, "SysRate",
       [](Console& c) { return SaysOn("ILLEGAL KEY", screen::kSystemOptions)(c) && Flags(c) == g_before; }},
      {"options 19, 20, 22, 23 and 28 (disk upgrades, restarts)", nullptr, "", nullptr,
       "no soft key or panel key sends these option numbers"},
      {"Back on the options menu goes to the setup menu", At(kOptions), "[Back <<]", On(screen::kSetup)},
      {"a key the options menu does not take is the setup menu's: SETUP leaves setup", At(kOptions), "Setup",
       [](Console& c) { return c.WaitFor([&] { return !InSetup(c) && c.Screen().Zone(3) == "Update Snap"; }); }},

      // --- behaviour (138) -------------------------------------------------------------
      Toggles("PB Jump Off Zero", flag::FaderBO),
      Toggles("Maintn Last Level", flag::Track),
      Toggles("Playback Stomp", flag::PbAutoBO),
      Toggles("Object Info", flag::ObjectInfo),
      Toggles("Paging On Faders", flag::Paging_Faders),
      Toggles("Faders As Editor", flag::Faders_As_Editor),
      Toggles("Flash On PB's", flag::FlaseOnPbs),
      Toggles("Clear Editor", flag::ClrEditorAStor),
      {"\"Maintn Last Level\" switched off sends every spot home at once", TrackingWithSpotOnePanned,
       "[Maintn Last Level]",
       [](Console& c) { return !Flag(c, flag::Track) && flow::RigShows(c, flow::kPan, {128, 128, 128, 128}); }},
      {"\"Snap: Merge Wait\" steps the snap option 0, 1, 2 and back to 0", At(kBehavior), "[Snap: Merge Wait]",
       [](Console& c) {
         // The table's press has already stepped the option once, so first is the value after one
         // step. For example, first 2 gives second 0 and third 1.
         const auto option = [&] { return Setting(c, [](const ShowHeader& h) { return int{h.Snap_Option}; }); };
         const int first = option();
         flow::Drive(c, "[Snap: Merge Wait]");
         const int second = option();
         flow::Drive(c, "[Snap: Merge Wait]");
         const int third = option();
         return second == (first + 1) % 3 && third == (first + 2) % 3 && first != second;
       }},
      {"\"Crossfader As LTP\" toggles the crossfader's LTP option", At(kBehavior), "[Crossfader As LTP]",
       [](Console& c) {
         // After the table's press the option must read 1, and a second press must bring it back
         // to 0, which also restores it for later rows.
         const int on = Setting(c, [](const ShowHeader& h) { return int{h.Xfader_As_LTP}; });
         flow::Drive(c, "[Crossfader As LTP]");
         const int off = Setting(c, [](const ShowHeader& h) { return int{h.Xfader_As_LTP}; });
         return on == 1 && off == 0;
       }},
      {"SYS RATE toggles the console rate from every other screen, its lamp with it",
       [](Console& c) { g_before = Flags(c); }, "SysRate",
       [](Console& c) {
         // The start state reads the flags from home, so the press is made away from setup.
         // Exactly the console rate bit must differ.
         const bool on = (Flags(c) ^ g_before) == flag::ConsoleRate;
         // Lamp 28 has to be lit exactly when the console rate flag is set.
         const bool lit = (c.Lamp(28) != 0) == Flag(c, flag::ConsoleRate);
         // The second press has to turn the rate back, which the comparison with g_before then
         // checks, leaving the flags as they were found.
         c.Keys("SysRate");
         return on && lit && Flags(c) == g_before;
       }},
      {"options 13 and 18 (fader control, inverse display)", nullptr, "", nullptr,
       "no soft key or panel key sends these option numbers"},
      {"a wheel on the behaviour screen sends its direction to the serial panel", nullptr, "", nullptr,
       "needs the serial panel; the behaviour screen's wheels carry no label"},
      {"a key the behaviour screen does not take is the options menu's: Back", At(kBehavior), "[Back <<]",
       On(screen::kSystemOptions)},

      // --- defaults (139) -------------------------------------------------------------
      {"ENTER on the defaults goes to the options menu", At(kDefaults), "Enter", On(screen::kSystemOptions)},
      {"System Time opens the system time with the time set", At(kDefaults), "[System Time]",
       [](Console& c) { return On(screen::kDefaultTime)(c) && Edits("0:01.0")(c); }},
      {"Object Time opens the object times", At(kDefaults), "[Object Time]", On(screen::kObjectTimes)},
      {"Spot Home Values opens the home values scene", At(kDefaults), "[Spot Home Values]",
       On(screen::kHomeValuesScene)},
      {"Dimmer Curve opens the default curve", At(kDefaults), "[Dimmer Curve]", On(screen::kDefaultDimmerCurve)},
      {"Chase Pattern opens the default pattern", At(kDefaults), "[Chase Pattern]", On(screen::kDefaultChasePattern)},
      {"Set Clock opens the clock", At(kDefaults), "[Set Clock]", On(screen::kClock)},
      {"Store Options opens the store options", At(kDefaults), "[Store Options]", On(screen::kStoreOptionsScene)},
      {"Back on the defaults goes to the options menu", At(kDefaults), "[Back <<]", On(screen::kSystemOptions)},

      // --- the system time (145) ---------------------------------------------------
      {"the Sec wheel adds a second a detent after its first", At(kDefaults + " [System Time]"), "W2+4", Edits("0:04.0")},
      {"the Min wheel adds a minute a detent after its first", At(kDefaults + " [System Time]"), "W1+3", Edits("2:01.0")},
      {"the Fine wheel adds a tenth a detent after its first", At(kDefaults + " [System Time]"), "W3+6", Edits("0:01.5")},
      {"the wheels stop at the shortest time", At(kDefaults + " [System Time]"), "W2-5", Edits("Cut")},
      {"the keypad types the time in tenths", At(kDefaults + " [System Time]"), "7", Edits("0:00.7")},
      {"Set stores the edited time as the system time", At(kDefaults + " [System Time]"), "7 0 [Set]",
       [](Console& c) {
         // Time counts hundredths of a second. Keypad digits are tenths, so "7 0" is 7.0 s and is
         // stored as 700, while the displayed default 0:01.0 is 100.
         const bool stored = Setting(c, [](const ShowHeader& h) { return h.Time == 700; });
         // Puts the system time back to 1.0 s (100), which the Back row and later rows read as the
         // default.
         flow::Drive(c, "[System Time] 1 0 [Set]");
         return stored && On(screen::kDefaults)(c);
       }},
      {"Back leaves the system time as it was", At(kDefaults + " [System Time]"), "7 [Back <<]",
       [](Console& c) { return On(screen::kDefaults)(c) && Setting(c, [](const ShowHeader& h) { return h.Time == 100; }); }},

      // --- object times (146) ---------------------------------------------------------
      {"Cue shows the cue's default time", At(kDefaults + " [Object Time]"), "[Cue]", Edits("0:02.0")},
      {"Chase shows the chase's default time", At(kDefaults + " [Object Time]"), "[Chase]", Edits("Cut")},
      {"Set stores the edited time as that kind's default only",
       At(kDefaults + " [Object Time]"), "[Cue] W2+3 [Scene] W2+5 [Set]",
       [](Console& c) {
         // The scene time must hold the edit, which is 600 or 6.0 s. The cue time edited first
         // must still hold its 2.0 s default (200), because Set stores only the kind on screen.
         const bool stored = Setting(c, [](const ShowHeader& h) {
           return h.DefaultTime[kelvo::TimeKind::Scene] == 600 && h.DefaultTime[kelvo::TimeKind::Cue] == 200;
         });
         flow::Drive(c, "[Object Time] [Scene] 2 [Set]");
         return stored && On(screen::kDefaults)(c);
       }},
      {"Chase Step shows the chase step's default time", At(kDefaults + " [Object Time]"), "[Chase Step]",
       Edits("0:02.0")},
      {"Back forgets the kinds' edits", At(kDefaults + " [Object Time]"), "[Cue] W2+3 [Back <<] [Object Time] [Cue]",
       Edits("0:02.0")},

      // --- home values scene (142) ---------------------------------------------------
      {"a scene's key makes it the home values: spot 1 goes to its pan at once", SceneOneOnHomeValues, "{1.Scene}",
       [](Console& c) {
         // HomeScene holds the scene number, here 1.
         const bool home = Setting(c, [](const ShowHeader& h) { return h.HomeScene == 1; });
         const bool moved = c.WaitFor([&] { return c.Level(flow::RigAddress(1, flow::kPan)) != 128; });
         // Clears the home scene, so the next rows start with none and spot 1 goes back to the
         // fixture's home pan.
         flow::Drive(c, "[Clear]");
         return home && moved;
       }},
      {"Clear takes the home values scene away: spot 1 goes back to the fixture's home", SceneOneOnHomeValues,
       "{1.Scene} [Clear]",
       [](Console& c) {
         // 0xFFFFFFFF is the value the header holds with no home scene, as after Clear. Every
         // spot's pan must then read 128.
         return Setting(c, [](const ShowHeader& h) { return h.HomeScene == 0xFFFFFFFF; }) &&
                flow::RigShows(c, flow::kPan, {128, 128, 128, 128});
       }},
      {"a key with no scene answers RECORD NOT FOUND", At(kDefaults + " [Spot Home Values]"), "{5.}",
       [](Console& c) {
         // A key with no scene behind it must leave the home scene unset.
         return c.WaitForText("RECORD NOT FOUND") &&
                Setting(c, [](const ShowHeader& h) { return h.HomeScene == 0xFFFFFFFF; });
       }},
      {"O.K. leaves the home values scene", At(kDefaults + " [Spot Home Values]"), "[O.K.]", On(screen::kDefaults)},

      // --- default chase pattern (143) -------------------------------------------------
      {"Build makes Build the default pattern", At(kDefaults + " [Chase Pattern]"), "[Build]",
       [](Console& c) { return Setting(c, [](const ShowHeader& h) { return h.ChsPtrn == 2; }); }},
      {"Random makes Random the default pattern", At(kDefaults + " [Chase Pattern]"), "[Random]",
       [](Console& c) { return Setting(c, [](const ShowHeader& h) { return h.ChsPtrn == 3; }); }},
      {"Bounce makes Bounce the default pattern", At(kDefaults + " [Chase Pattern]"), "[Bounce]",
       [](Console& c) { return Setting(c, [](const ShowHeader& h) { return h.ChsPtrn == 4; }); }},
      {"Norm makes Normal the default pattern again", At(kDefaults + " [Chase Pattern] [Bounce]"), "[Norm]",
       [](Console& c) { return Setting(c, [](const ShowHeader& h) { return h.ChsPtrn == 1; }); }},
      {"O.K. leaves the default pattern", At(kDefaults + " [Chase Pattern]"), "[O.K.]", On(screen::kDefaults)},

      // --- default dimmer curve (144) --------------------------------------------------
      {"the key of curve 7 makes \"25%-100%\" the default curve", At(kDefaults + " [Dimmer Curve]"), "{7.25%-100%}",
       [](Console& c) {
         // Curve keys count from 1 and the header from 0, so key 7 stores 6. Linear, key 1, is
         // stored as 0 and is put back before the check returns.
         const bool set = Setting(c, [](const ShowHeader& h) { return h.Curve == 6; });
         flow::Drive(c, "{1.Linear}");
         return set && Setting(c, [](const ShowHeader& h) { return h.Curve == 0; });
       }},
      {"the key of an empty curve answers ERROR OCCURED", At(kDefaults + " [Dimmer Curve]"), "{8.}",
       [](Console& c) {
         // The error must leave the default curve at Linear, which is 0.
         return c.WaitForText("ERROR OCCURED") && Setting(c, [](const ShowHeader& h) { return h.Curve == 0; });
       }},
      {"O.K. leaves the default curve", At(kDefaults + " [Dimmer Curve]"), "[O.K.]", On(screen::kDefaults)},

      // --- store options (150, 151) ----------------------------------------------------
      StoreOptionToggles("Include Faders"),
      StoreOptionToggles("Include All Stage"),
      StoreOptionToggles("All If Active"),
      StoreOptionToggles("Update Source"),
      {"C opens the colour library's store options", At(kDefaults + " [Store Options]"), "[C]",
       On(screen::kStoreOptionsLibrary)},
      {"By Fixture toggles the colour library's option", At(kDefaults + " [Store Options] [C]"), "[By Fixture]",
       [](Console& c) {
         // After the table's press only the colour library's value may differ from 0x01. Focus and
         // beam must still hold the values this check expects of them.
         const bool changed = Setting(c, [](const ShowHeader& h) {
           return h.LibStoreColor != 0x01 && h.LibStoreFocus == 0x11 && h.LibStoreBeam == 0;
         });
         flow::Drive(c, "[By Fixture]");
         // A second press must bring the colour library back to 0x01, which restores it for later
         // rows.
         return changed && Setting(c, [](const ShowHeader& h) { return h.LibStoreColor == 0x01; });
       }},
      {"Include All toggles the beam library's option", At(kDefaults + " [Store Options] [B]"), "[Include All]",
       [](Console& c) {
         // As for colour: only beam may have left its value, and a second press must bring it back
         // to 0.
         const bool changed = Setting(c, [](const ShowHeader& h) {
           return h.LibStoreBeam != 0 && h.LibStoreFocus == 0x11 && h.LibStoreColor == 0x01;
         });
         flow::Drive(c, "[Include All]");
         return changed && Setting(c, [](const ShowHeader& h) { return h.LibStoreBeam == 0; });
       }},
      {"Back leaves the store options", At(kDefaults + " [Store Options]"), "[Back <<]", On(screen::kDefaults)},
      {"any other key leaves the store options", At(kDefaults + " [Store Options]"), "Scene", On(screen::kDefaults)},
      {"any other key leaves the library store options", At(kDefaults + " [Store Options] [C]"), "Scene",
       On(screen::kStoreOptionsScene)},

      // --- tools (140) --------------------------------------------------------------
      {"ENTER on the tools goes back", At(kTools), "Enter", On(screen::kSystemOptions)},
      {"Clear System opens the memory clear", At(kTools), "[Clear System]", On(screen::kClearSystem)},
      {"Clear System is refused to the Operator", [](Console& c) { OperatorOnOptions(c); flow::Drive(c, "[Tools]"); },
       "[Clear System]", SaysOn("ACCESS DENIED", screen::kTools)},
      {"Config Users opens the users menu", At(kTools), "[Config Users]", On(screen::kUsers)},
      {"Set Clock opens the clock", At(kTools), "[Set Clock]", On(screen::kClock)},
      {"Write Script goes home and records the keys that follow into the script", At(kTools),
       "[Write Script] Chan 2 Full",
       [](Console& c) {
         // The prompt carries the script's mark while it records.
         const bool marked = c.WaitForCommandLine("S> Chn 2");
         // The script file is written while keys are recorded. The wait lasts until it exists and
         // holds something.
         return marked && c.WaitFor([&] {
           std::error_code ec;
           // The error_code form reports a missing file in ec instead of throwing, so the wait
           // keeps polling until the file appears.
           const auto size = std::filesystem::file_size(Script(c), ec);
           return !ec && size > 0;
         });
       }},
      {"Run Script goes home and plays the keys recorded",
       [](Console& c) {
         // Records the channel 2 keys and stops recording, so the replay is the only thing that
         // can raise the channel.
         flow::Drive(c, kTools + " [Write Script] Chan 2 Full");
         c.Keys("Shift Reset");
         c.Reset();
         // Channel 2 has to start dark, or the check could pass on the recorded keys' own level.
         ASSERT_TRUE(c.WaitForLevel(2, 0));
       },
       std::string(kTools) + " [Run Script]",
       [](Console& c) {
         // The console's timer plays a script's keys, one every fourth of its
         // ticks, which the wait runs in engine time.
         return c.WaitFor([&] { return c.Level(2) == 255; });
       }},
      {"Delete Script deletes the script",
       [](Console& c) {
         // A script is recorded and stopped first, so there is a file for the key to delete.
         flow::Drive(c, kTools + " [Write Script] Chan 2 Full");
         c.Keys("Shift Reset");
         c.Reset();
       },
       std::string(kTools) + " [Delete Script]",
       [](Console& c) { return c.WaitFor([&] { return !std::filesystem::exists(Script(c)); }); }},

      {"SHIFT + RESET stops the script recording", At(kTools + " [Write Script] Chan 2 Full"), "Shift Reset",
       [](Console& c) {
         // Once recording stops, the prompt loses its "S>" mark but still starts with ">", so an
         // empty command line does not pass the check.
         return c.WaitFor([&] { return c.CommandLine().rfind("S>", 0) != 0 && c.CommandLine().rfind(">", 0) == 0; });
       }},
      {"a default set here is saved with the show", At(kDefaults + " [System Time] 4 5 [Set]"),
       "Reset Setup [Save Show] 1 [Save]",
       [](Console& c) {
         const bool saved = c.WaitForText("SAVE SUCCESSFUL");
         // Read from the saved file, not from the header. With the 4.5 s set in the start state,
         // the file must hold 450.
         const std::string time = SavedSetting(c, "Time");
         flow::OutOfSetup(c);
         // The system time is set back to 1.0 s before the check returns, so rows after this one
         // start from the default.
         flow::Drive(c, kDefaults + " [System Time] 1 0 [Set]");
         // Reports the value actually read, which can be "" when the file or column is missing.
         if (time != "450") ADD_FAILURE() << "System.csv holds Time " << time;
         return saved && time == "450";
       }},

      // --- the clock (149) ---------------------------------------------------------
      {"two digits set the hour", ClockOn(""), "1 2", ClockShows("12:")},
      {"a digit that makes the hour 24 or more starts the entry again", ClockOn(""), "3 1 2",
       ClockShows("12:")},
      {"Next goes on to the minutes, where two digits set them", ClockOn(""), "1 2 [Next] 3 4",
       ClockShows("12:34")},
      {"THRU goes on to the minutes as Next does", ClockOn(""), "1 2 Thru 0 5", ClockShows("12:05")},
      {"the Hour wheel turns the hour", ClockOn("1 0"), "W1+3", ClockShows("12:")},
      {"the Min wheel turns the minutes", ClockOn("[Next] 3 0"), "W2+3", ClockShows(":32")},
      {"the Hour wheel up from 23 leaves the clock as it is", ClockOn("2 3"), "W1+3",
       ClockShows("23:")},
      {"O.K. leaves the clock", ClockOn(""), "[O.K.]", On(screen::kTools)},
      {"any other key leaves the clock", ClockOn(""), "Scene", On(screen::kTools)},

      // --- clearing the memory (152), last: All Data takes the rig away ---------------
      {"Objects Only asks, then clears the objects and keeps the patch", SceneThreeOnClearMemory, "[Objects Only]",
       [](Console& c) {
         // The row passes only if scene 3 is gone and the spot still answers.
         if (!AnsweredThenScene3("[O.K.]", "CLEARED ALL OBJECTS", false)(c)) return false;
         c.Reset();
         // With the patch kept, selecting spot 1 at full must bring its dimmer to 255.
         c.Keys("ML 1 Full");
         return c.WaitForLevel(flow::RigAddress(1, flow::kDimmer), 255);
       }},
      {"Objects Only answered with cancel clears nothing", SceneThreeOnClearMemory, "[Objects Only]",
       AnsweredThenScene3("[Cancel]", "OPERATION CANCELLED", true)},
      {"All Data asks, then clears the patch too", At(kTools + " [Clear System]"), "[All Data]",
       [](Console& c) {
         if (!c.WaitForText("ARE YOU SURE?")) return false;
         flow::Drive(c, "[O.K.]");
         if (!c.WaitForText("CLEARED ALL DATA")) return false;
         c.Reset();
         c.Keys("ML 1 Full");
         // With the patch gone, the selection has nothing to select, or the spot's dimmer stays at
         // 0.
         return c.WaitForText("NO SELECTION EXISTS") || c.Level(flow::RigAddress(1, flow::kDimmer)) == 0;
       }},
  };
  // Constructing the console can raise fatal assertions, so the test stops before any row if it
  // did.
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  console.Fader(20, 255);
  // LeaveSetup runs between rows, so each row's start state begins from home, out of setup, with
  // the Programmer logged on.
  flow::RunKeyTable(console, rows, LeaveSetup);
}

}  // namespace
