// The fixed keys of the panel that are neither object nor playback keys,
// one row each, pressed on the moving-light rig and checked where a user
// sees them: the DMX levels, the lamps, the LCD's lines, soft keys, wheel
// labels and cells, and what the next key does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"
#include "tests/e2e/lcd_text.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;
using flow::StaysAt;
using flow::AtHome;
using flow::RigAddress;
namespace key = kelvo::link::panel_key;
using namespace std::chrono_literals;


// The code of a panel key by its control's name without "Com".
std::uint16_t Code(const char* name) {
  for (const kelvo::link::PanelKeyInfo& k : kelvo::link::PanelKeyTable())
    if (std::string("Com") + name == k.control) return k.code;
  ADD_FAILURE() << "no key " << name;
  return 0;
}

bool Lit(const Console& c, const char* name) { return c.Lamp(Code(name)) != 0; }

// The wheel labels, without the mark of the wheel that moves the cell.
std::vector<std::string> WheelLabels(const Console& c) {
  const flow::LcdText screen = c.Screen();
  std::vector<std::string> labels;
  for (int w = 12; w < 15; ++w) {
    std::string l = screen.Zone(w);
    if (l.size() > 2 && l.compare(l.size() - 2, 2, " *") == 0) l.resize(l.size() - 2);
    labels.push_back(l);
  }
  return labels;
}

// The soft key with this label is drawn inverted: its option is on.
bool SoftKeyOn(const Console& c, const std::string& label) {
  const flow::LcdText screen = c.Screen();
  for (int k = 0; k < 12; ++k) {
    if (screen.Zone(k) != label) continue;
    const flow::LcdRect r = flow::ZoneRect(k);
    const kelvo::link::LcdFrame& f = c.Frame();
    int dark = 0, all = 0;
    for (int y = r.y + 2; y < r.y + r.height - 2; ++y)
      for (int x = r.x + 4; x < r.x + r.width - 4; ++x, ++all) {
        const auto& rgb = f.palette[f.pixels[static_cast<std::size_t>(y) * kelvo::link::kLcdWidth + x]];
        if (rgb.r == 0 && rgb.g == 0 && rgb.b == 0) ++dark;
      }
    return all > 0 && dark * 2 > all;
  }
  ADD_FAILURE() << "no soft key " << label << "\n" << c.Describe();
  return false;
}

// The first cell's text of the main area.
std::string FirstCell(const Console& c) {
  const std::vector<flow::LcdCell> cells = c.Screen().Cells();
  return cells.empty() ? std::string() : cells.front().text.substr(0, cells.front().text.find_first_of(". \n") + 1);
}

// Scene 1 loaded on playback 1, whose fader is up: channel 24 at full.
void PlaybackOneUp(Console& c) {
  c.Keys("Scene 1 PB1 Reset");
  ExpectHeld(c, c.WaitForLevel(24, 255), "playback 1 up");
}

TEST(MainPanelKeysTable, EveryKeyDoesWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  console.Fader(0, 255);
  // Scene 1: channel 24 at full, for the playback rows; scene 2 beside it.
  flow::KeysAnswer(console, "Chan 2 4 Full Store 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(console, "Reset Chan 2 3 Full Store 2 Enter", "SCENE STORED(#2)");
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"EDIT goes home with the editor on",
       [](Console& c) {
         c.Keys("Scene Edit");
         ExpectHeld(c, AtHome(c), "home screen");
         ExpectHeld(c, c.WaitForCommandLine(">Edit:"), "command line");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "Edit"); }), "EDIT lamp");
       }},
      {"SHIFT + EDIT clears the selection",
       [](Console& c) {
         c.Keys("ML 1 Shift Edit Full");
         ExpectHeld(c, AtHome(c), "home screen");
         ExpectHeld(c, StaysAt(c, RigAddress(1, flow::kDimmer), 0), "FULL found no spot selected");
       }},
      {"SETUP opens the setup menu and closes it",
       [](Console& c) {
         c.Keys("Setup");
         ExpectHeld(c, c.WaitForText("System Options") && c.WaitFor([&] { return Lit(c, "Setup"); }), "setup menu");
         c.Keys("Setup");
         ExpectHeld(c, AtHome(c) && c.WaitFor([&] { return !Lit(c, "Setup"); }), "home again");
       }},
      {"SHIFT + SETUP configures the system",
       [](Console& c) {
         c.Keys("Shift Setup");
         ExpectHeld(c, c.WaitForText("PATCH WIZARD") && c.WaitForCommandLine("Wizard:"), "the patch wizard");
         c.Keys("Setup");
         ExpectHeld(c, AtHome(c), "home again");
       }},
      // BACK's first branch, a number typed on the current level, waits for
      // a flag no key sets: the keypad takes BACK itself while a number is
      // typed (it clears the number and goes back one screen).
      {"BACK goes back one screen",
       [](Console& c) {
         c.Keys("Scene");
         ExpectHeld(c, c.WaitForCommandLine("Scene"), "scene screen");
         ExpectHeld(c, c.SoftKey("Back <<"), "BACK soft key");
         ExpectHeld(c, AtHome(c), "home screen");
       }},
      {"RESET clears the editor and goes home",
       [](Console& c) {
         c.Keys("ML 1 Full");
         ExpectHeld(c, c.WaitForLevel(RigAddress(1, flow::kDimmer), 255), "spot 1 up");
         c.Keys("Reset");
         ExpectHeld(c, c.WaitForLevel(RigAddress(1, flow::kDimmer), 0), "spot 1 cleared");
         ExpectHeld(c, AtHome(c), "home screen");
       }},
      // The editor clear alone is called by the screens that clear the
      // editor (their own rows); it has no key of its own.
      {"B.O. blacks the dimmers out and back",
       [](Console& c) {
         c.Keys("Chan 1 Full");
         ExpectHeld(c, c.WaitForLevel(1, 255), "channel 1 up");
         c.Keys("Bo");
         ExpectHeld(c, c.WaitForLevel(1, 0) && Lit(c, "Bo"), "blackout");
         c.Keys("Bo");
         ExpectHeld(c, c.WaitForLevel(1, 255) && !Lit(c, "Bo"), "blackout off");
       }},
      // The preset flash keys and MODE show only on fader page 1 and on the
      // panel's page displays, which the table does not read: not yet rows.
      {"SOLO toggles solo",
       [](Console& c) {
         c.Keys("Solo");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "Solo"); }), "SOLO lamp on");
         c.Keys("Solo");
         ExpectHeld(c, c.WaitFor([&] { return !Lit(c, "Solo"); }), "SOLO lamp off");
       }},
      {"LATCH toggles latch",
       [](Console& c) {
         c.Keys("Latch");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "Latch"); }), "LATCH lamp on");
         c.Keys("Latch");
         ExpectHeld(c, c.WaitFor([&] { return !Lit(c, "Latch"); }), "LATCH lamp off");
       }},
      {"BLIND keeps the editor off the stage",
       [](Console& c) {
         c.Keys("Blind Chan 2 Full");
         ExpectHeld(c, c.WaitForCommandLine("Chn 2") && Lit(c, "Blind"), "blind, channel 2 set");
         ExpectHeld(c, StaysAt(c, 2, 0), "channel 2 stays dark in blind");
         c.Keys("Blind");
         ExpectHeld(c, c.WaitFor([&] { return !Lit(c, "Blind"); }), "blind off");
         c.Keys("Chan 2 Full");
         ExpectHeld(c, c.WaitForLevel(2, 255), "the editor on stage again");
       }},
      {"TEXT names the scene typed",
       [](Console& c) {
         c.Keys("Scene 5 Text");
         ExpectHeld(c, c.WaitForText("abc1") && c.WaitForCommandLine("Scene 5 Text:"), "text entry");
       }},
      {"TEXT refuses scene 0",
       [](Console& c) {
         c.Keys("Scene 0 Text");
         ExpectHeld(c, c.WaitForText("ILLEGAL NUMBER"), "answer");
       }},
      {"TEXT refuses several numbers",
       [](Console& c) {
         c.Keys("Scene 1 Thru 2 Text");
         ExpectHeld(c, c.WaitForText("ILLEGAL NUMBER"), "answer");
       }},
      {"All Off fades every playback out",
       [](Console& c) {
         PlaybackOneUp(c);
         ExpectHeld(c, c.SoftKey("All Off"), "soft key");
         ExpectHeld(c, c.WaitForLevel(24, 0), "playback 1 out");
       }},
      {"Cut All Off stops every playback",
       [](Console& c) {
         PlaybackOneUp(c);
         ExpectHeld(c, c.SoftKey("Cut All Off"), "soft key");
         ExpectHeld(c, c.WaitForLevel(24, 0), "playback 1 out");
       }},
      // "All" (argument 0) of the playback controls screen is taken by that
      // screen's own handler; no screen hands it to this key.
      {"HOLD opens the playback controls",
       [](Console& c) {
         c.Keys("Pause");
         ExpectHeld(c, c.WaitForCommandLine("Hold:") && c.WaitForText("Hold All"), "hold screen");
       }},
      {"<--> opens the playback controls for the direction",
       [](Console& c) {
         c.Keys("Arrow");
         ExpectHeld(c, c.WaitForCommandLine("Direction:"), "direction screen");
       }},
      {"FREE opens the playback controls for freeing",
       [](Console& c) {
         c.Keys("Free");
         ExpectHeld(c, c.WaitForCommandLine("Free:"), "free screen");
       }},
      {"SHIFT + HOLD holds every playback",
       [](Console& c) {
         PlaybackOneUp(c);
         c.Keys("Shift Pause");
         ExpectHeld(c, c.WaitForText("1.HS1"), "playback 1 held");
         c.Keys("Pause");
         ExpectHeld(c, c.SoftKey("Go All"), "go all");
         ExpectHeld(c, c.WaitForText("1. S1"), "playback 1 going");
       }},
      {"SHIFT + FREE frees every playback",
       [](Console& c) {
         PlaybackOneUp(c);
         c.Keys("Shift Free");
         ExpectHeld(c, c.WaitForLevel(24, 0), "playback 1 freed");
         c.Keys("Reset Shift CE");
         ExpectHeld(c, AtHome(c) && !c.Shows("S1"), "playback 1 empty");
       }},
      {"crossfader HOLD holds the crossfader",
       [](Console& c) {
         c.Keys("Hold");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "Hold"); }), "HOLD lamp on");
         ExpectHeld(c, AtHome(c), "still home");
         c.Keys("Hold");
         ExpectHeld(c, c.WaitFor([&] { return !Lit(c, "Hold"); }), "HOLD lamp off");
       }},
      {"SMPTE opens the SMPTE screen",
       [](Console& c) {
         c.Keys("Setup");
         ExpectHeld(c, c.SoftKey("System Options") && c.SoftKey("I/O") && c.SoftKey("SMPTE"), "soft keys");
         ExpectHeld(c, c.WaitForText("Teach SMPTE") && c.WaitForCommandLine("S.M.P.T.E."), "SMPTE screen");
         c.Keys("Setup");
       }},
      // Sound to light ("Enable" of the sound-to-light screen) switches the
      // analyser of the serial unit and stops the playbacks it drives: the
      // rig has neither, so no user sees it here.
      {"CHANNEL selects channels",
       [](Console& c) {
         c.Keys("Chan");
         ExpectHeld(c, c.WaitForCommandLine("Chn") && c.WaitForText("Channel"), "channel screen");
       }},
      {"SPOT selects spots",
       [](Console& c) {
         c.Keys("ML");
         ExpectHeld(c, c.WaitForCommandLine("Spot") && c.WaitForText("FlowSpot"), "spot screen");
       }},
      {"EXTRA selects extras",
       [](Console& c) {
         c.Keys("Shift Extra");
         ExpectHeld(c, c.WaitForCommandLine("Extra") && !c.Shows("FlowSpot"), "extra screen");
       }},
      {"F, C and B put their bank on the wheels",
       [](Console& c) {
         c.Keys("ML 1 Focus");
         ExpectHeld(c, c.WaitFor([&] { return WheelLabels(c) == std::vector<std::string>{"Dimmer", "X", "Y"}; }),
                "focus bank");
         c.Keys("Color");
         ExpectHeld(c, c.WaitFor([&] { return WheelLabels(c)[0] == "CWhl"; }), "colour bank");
         c.Keys("Beam");
         ExpectHeld(c, c.WaitFor([&] { return WheelLabels(c) == std::vector<std::string>{"GWhl", "Focus", "Zoom"}; }),
                "beam bank");
         c.Keys("Beam");
         ExpectHeld(c, c.WaitFor([&] { return WheelLabels(c)[0] == "Iris"; }), "beam bank paged");
       }},
      // "Page Wheels" (code 14) stands on the effects editor only: the
      // effects editor's table takes it.
      {"X and Y lock on the release",
       [](Console& c) {
         c.Keys("XLock");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "XLock"); }), "X lamp on");
         c.Keys("YLock");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "YLock"); }), "Y lamp on");
         c.Keys("XLock YLock");
         ExpectHeld(c, c.WaitFor([&] { return !Lit(c, "XLock") && !Lit(c, "YLock"); }), "lamps off");
       }},
      {"HELP arms help, shows a text, re-arms and leaves",
       [](Console& c) {
         c.Keys("Chan 3 Help");
         ExpectHeld(c, c.WaitFor([&] { return Lit(c, "Help"); }), "HELP lamp");
         c.Keys("Full");
         ExpectHeld(c, c.WaitForText("set intensity (dimmer) to"), "FULL's help");
         c.Keys("Help");
         ExpectHeld(c, c.WaitFor([&] { return !c.Shows("set intensity (dimmer)") && Lit(c, "Help"); }), "text closed, armed");
         c.Keys("Full");
         ExpectHeld(c, c.WaitForText("set intensity (dimmer) to") && Lit(c, "Help"), "help again");
         c.Keys("Help Help");
         ExpectHeld(c, c.WaitFor([&] { return !Lit(c, "Help"); }), "help off");
         ExpectHeld(c, StaysAt(c, 3, 0), "FULL never acted");
       }},
      {"PAGE UP and PAGE DOWN page the scene list",
       [](Console& c) {
         c.Keys("Scene");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "1."; }), "first page");
         c.Keys("PageUp");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "25."; }), "next page");
         c.Keys("PageDown PageDown");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "217."; }), "wrapped to the last page");
         c.Keys("PageUp");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "1."; }), "wrapped to the first page");
         c.Keys("Shift PageUp");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "13."; }), "a block on");
         c.Keys("Shift PageDown Shift PageDown");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "229."; }), "a block back into the last page");
         c.Keys("PageUp");
       }},
      {"the Page wheel pages the scene list",
       [](Console& c) {
         c.Keys("Scene");
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "1." && c.Screen().Zone(14) == "Page"; }), "first page");
         c.Wheel(2, 3);
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "49."; }), "two pages on");
         c.Wheel(2, -2);
         ExpectHeld(c, c.WaitFor([&] { return FirstCell(c) == "1."; }), "back");
       }},
      // Not yet rows: PAGE with a page number, the wheel's "Scroll" on a help
      // text longer than the screen, and the wheel function that opens the
      // fixture screen (6).
      {"a store option soft key toggles its option",
       [](Console& c) {
         c.Keys("Scene");
         ExpectHeld(c, c.WaitForText("All If Active"), "scene screen");
         const bool before = SoftKeyOn(c, "All If Active");
         ExpectHeld(c, c.SoftKey("All If Active"), "soft key");
         ExpectHeld(c, c.WaitFor([&] { return SoftKeyOn(c, "All If Active") != before; }), "toggled");
         ExpectHeld(c, c.SoftKey("All If Active"), "soft key");
         ExpectHeld(c, c.WaitFor([&] { return SoftKeyOn(c, "All If Active") == before; }), "back");
       }},
      {"RATE opens the rate screen",
       [](Console& c) {
         c.Keys("Rate");
         ExpectHeld(c, c.WaitForText("Reset Rate") && c.WaitForText("Teach"), "rate screen");
       }},
      {"SUBM opens the submaster screen",
       [](Console& c) {
         c.Keys("Subm");
         ExpectHeld(c, c.WaitForText("Reset SubMaster") && c.WaitForCommandLine("SubMaster"), "submaster screen");
       }},
      {"All acts on every playback",
       [](Console& c) {
         c.Keys("Rate");
         ExpectHeld(c, c.WaitForText("Reset Rate") && !SoftKeyOn(c, "All"), "rate screen");
         ExpectHeld(c, c.SoftKey("All"), "soft key");
         ExpectHeld(c, c.WaitFor([&] { return SoftKeyOn(c, "All"); }), "all playbacks");
         c.Keys("Subm");
         ExpectHeld(c, c.WaitForText("Reset SubMaster") && !SoftKeyOn(c, "All"), "SUBM cleared it");
       }},
      // GO without a Qlist on the crossfader sends the flagged playbacks; not
      // yet a row. BACK from the DMX patch screens (112, 113) is the patch
      // tables' row.
      // GO and BACK of the crossfader: Qlist 1 holds cues 1, 2 and 3
      // (channels 1, 2 and 3 at full) and plays on the crossfader.
      {"GO and BACK step the crossfader's Qlist",
       [](Console& c) {
         for (const char* n : {"1", "2", "3"}) {
           c.Keys(std::string("Reset Shift CE Chan ") + n + " Full Store Show " + n + " Enter");
           ExpectHeld(c, c.WaitForText(std::string("CUE STORED(#") + n + ".0)"), "cue stored");
         }
         c.Keys("Reset Shift CE Go");
         ExpectHeld(c, c.WaitForLevel(1, 255) && c.WaitForLevel(3, 0), "cue 1");
         c.Keys("Go");
         ExpectHeld(c, c.WaitForLevel(2, 255) && c.WaitForLevel(1, 0), "cue 2");
         c.Keys("Back");
         ExpectHeld(c, c.WaitForLevel(1, 255) && c.WaitForLevel(2, 0), "cue 1 again");
       }},
      {"GO on the cue screen goes to the cue typed",
       [](Console& c) {
         c.Keys("Show 3 Go");
         ExpectHeld(c, c.WaitForLevel(3, 255) && c.WaitForLevel(1, 0), "cue 3");
         ExpectHeld(c, AtHome(c), "home screen");
       }},
      {"GO on the cue screen refuses a missing cue",
       [](Console& c) {
         c.Keys("Show 9 Go");
         ExpectHeld(c, c.WaitForText("RECORD NOT FOUND"), "answer");
       }},
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
