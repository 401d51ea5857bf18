// The fixed keys of the panel that are neither object nor playback keys,
// one row each, pressed on the moving-light rig and checked where a user
// sees them: the DMX levels, the lamps, the LCD's lines, soft keys, wheel
// labels and cells, and what the next key does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_states.h"
#include "tests/e2e/lcd_text.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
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

using flow::SoftKeyOn;

// The first cell's text of the main area.
std::string FirstCell(const Console& c) {
  const std::vector<flow::LcdCell> cells = c.Screen().Cells();
  return cells.empty() ? std::string() : cells.front().text.substr(0, cells.front().text.find_first_of(". \n") + 1);
}

// Scene 1 loaded on playback 1, whose fader is up: channel 24 at full.
void PlaybackOneUp(Console& c) {
  c.Keys("Scene 1 PB1 Reset");
  c.WaitForLevel(24, 255);
}

using flow::AtHome;
using flow::StaysAt;

// PAGE UP held while `key` (a U-key) is pressed.
void PageUpWith(Console& c, const std::string& key) {
  c.Press(Code("PageUp"));
  c.Keys(key);
  c.Release(Code("PageUp"));
}

// Chase 1 (channels 6 and 7) on playback 1, stepped by hand ("Manual" in
// its properties): it stands on one of its steps.
void HeldChaseOnPlaybackOne(Console& c) {
  flow::PlayOnPlayback(c, "Chase 1", 1);
  flow::ExpectHeld(c, c.WaitFor([&] { return c.Level(6) == 255 || c.Level(7) == 255; }), "chase 1 runs");
  flow::Drive(c, "Edit PB1 [Manual]");
  c.Reset();
}

// Chase 1 flagged "Sound" (its advanced properties), on playback 1 with its
// fader up.
void SoundChaseOnPlaybackOne(Console& c) {
  flow::Drive(c, "Edit Chase 1 [More..] [Sound] [O.K.]");
  flow::PlayOnPlayback(c, "Chase 1", 1);
  flow::ExpectHeld(c, c.WaitFor([&] { return c.Level(6) == 255 || c.Level(7) == 255; }), "chase 1 runs");
}

// The held chase's step (channel 6 or 7 at full) stays for three seconds.
bool HeldChaseStands(Console& c) {
  const int lit = c.Level(6) == 255 ? 6 : 7;
  const bool stands = c.Level(lit) == 255 && StaysAt(c, lit, 255, 3000ms) && c.Level(13 - lit) == 0;
  flow::FadersDownBetweenRows(c);
  return stands;
}

bool PresetFlashKeysHoldTheirPreset(Console& c) {
  const std::uint16_t preset1 = Code("Presets1Flash"), preset2 = Code("Presets2Flash");
  constexpr int kFader23 = 23, kFader35 = 35, kMasterA = 51, kMasterB = 52;
  // Master A down: channel 1's fader no longer shows.
  c.Fader(kFader23, 255);
  bool held = c.WaitForLevel(1, 255);
  c.Fader(kMasterA, 0);
  held = c.WaitForLevel(1, 0) && held;
  c.Press(preset1);
  held = c.WaitForLevel(1, 255) && c.WaitFor([&] { return c.Lamp(preset1) != 0; }) && held;
  c.Release(preset1);
  held = c.WaitForLevel(1, 0) && c.WaitFor([&] { return c.Lamp(preset1) == 0; }) && held;
  c.Keys("Latch");
  c.Click(preset1);
  held = c.WaitForLevel(1, 255) && StaysAt(c, 1, 255, 1000ms) && held;
  c.Click(preset1);
  held = c.WaitForLevel(1, 0) && held;
  c.Keys("Latch");
  c.Fader(kMasterA, 255);
  c.Fader(kFader23, 0);
  // 2-Preset (MODE twice from Wide): row B's fader under master B (its
  // slider runs the other way: 255 is the master at 0).
  c.Keys("Mode Mode");
  c.Fader(kFader35, 255);
  c.Fader(kMasterB, 255);
  held = c.WaitForLevel(1, 0) && held;
  c.Press(preset2);
  held = c.WaitForLevel(1, 255) && c.WaitFor([&] { return c.Lamp(preset2) != 0; }) && held;
  c.Release(preset2);
  held = c.WaitForLevel(1, 0) && held;
  c.Fader(kFader35, 0);
  c.Keys("Mode");
  return held;
}

// Scene 1: channel 24 at full, for the playback rows; scene 2 beside it;
// chase 1 steps channels 6 and 7.
void BuildShow(Console& c) {
  c.Fader(0, 255);
  flow::KeysAnswer(c, "Chan 2 4 Full Store 1 Enter", "SCENE STORED(#1)");
  flow::KeysAnswer(c, "Reset Chan 2 3 Full Store 2 Enter", "SCENE STORED(#2)");
  flow::StoreChannelChase(c, 1, {6, 7});
}

TEST(MainPanelKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"EDIT goes home with the editor on", nullptr, "Scene Edit",
       [](Console& c) {
         return AtHome(c) && c.WaitForCommandLine(">Edit:") && c.WaitFor([&] { return Lit(c, "Edit"); });
       }},
      {"SHIFT + EDIT clears the selection", nullptr, "ML 1 Shift Edit Full",
       [](Console& c) { return AtHome(c) && StaysAt(c, RigAddress(1, flow::kDimmer), 0); }},
      {"SETUP opens the setup menu and closes it", nullptr, "Setup",
       [](Console& c) {
         const bool open = c.WaitForText("System Options") && c.WaitFor([&] { return Lit(c, "Setup"); });
         c.Keys("Setup");
         return open && AtHome(c) && c.WaitFor([&] { return !Lit(c, "Setup"); });
       }},
      {"SHIFT + SETUP configures the system", nullptr, "Shift Setup",
       [](Console& c) {
         const bool wizard = c.WaitForText("PATCH WIZARD") && c.WaitForCommandLine("Wizard:");
         c.Keys("Setup");
         return wizard && AtHome(c);
       }},
      // BACK's first branch, a number typed on the current level, waits for
      // a flag no key sets: the keypad takes BACK itself while a number is
      // typed (it clears the number and goes back one screen).
      {"BACK goes back one screen", nullptr, "Scene",
       [](Console& c) {
         const bool scene = c.WaitForCommandLine("Scene");
         return scene && c.SoftKey("Back <<") && AtHome(c);
       }},
      {"RESET clears the editor and goes home", nullptr, "ML 1 Full",
       [](Console& c) {
         const bool up = c.WaitForLevel(RigAddress(1, flow::kDimmer), 255);
         c.Keys("Reset");
         return up && c.WaitForLevel(RigAddress(1, flow::kDimmer), 0) && AtHome(c);
       }},
      // The editor clear alone is called by the screens that clear the
      // editor (their own rows); it has no key of its own.
      {"B.O. blacks the dimmers out and back", nullptr, "Chan 1 Full",
       [](Console& c) {
         const bool up = c.WaitForLevel(1, 255);
         c.Keys("Bo");
         const bool out = c.WaitForLevel(1, 0) && Lit(c, "Bo");
         c.Keys("Bo");
         return up && out && c.WaitForLevel(1, 255) && !Lit(c, "Bo");
       }},
      // MODE steps the fader page, Wide (page 2, where the console starts) to
      // Context (3), 2-Preset (1) and back; the layout's lamp shows the page.
      {"MODE steps the fader page and its lamp", nullptr, "Mode",
       [](Console& c) {
         constexpr std::uint16_t kTwoPreset = 58, kWide = 59, kContext = 60;
         auto only = [&](std::uint16_t lit) {
           return c.WaitFor([&] {
             return c.Lamp(kTwoPreset) == (lit == kTwoPreset ? kelvo::link::lamp::Steady : 0) &&
                    c.Lamp(kWide) == (lit == kWide ? kelvo::link::lamp::Steady : 0) &&
                    c.Lamp(kContext) == (lit == kContext ? kelvo::link::lamp::Steady : 0);
           });
         };
         const bool context = only(kContext);
         c.Keys("Mode");
         const bool two_preset = only(kTwoPreset);
         c.Keys("Mode");
         return context && two_preset && only(kWide);
       }},
      // The preset flash keys hold their preset at full whatever its master
      // says: Preset_1 the channel faders of the Wide page (channel 1 under
      // fader 23) under master A, Preset_2 row B of the 2-Preset page
      // (channel 1 under fader 35) under master B. Without LATCH the key
      // flashes (full while held); with LATCH a press turns it on or off.
      {"the preset flash keys hold their preset at full", nullptr, "", PresetFlashKeysHoldTheirPreset},
      {"SOLO toggles solo", nullptr, "Solo",
       [](Console& c) {
         const bool on = c.WaitFor([&] { return Lit(c, "Solo"); });
         c.Keys("Solo");
         return on && c.WaitFor([&] { return !Lit(c, "Solo"); });
       }},
      // A pot started in solo mode stops every other pot whose key is not
      // held.
      {"SOLO: a playback's key stops the others", PlaybackOneUp, "Scene 2 PB2 Reset Solo PB2",
       [](Console& c) {
         const bool stopped = c.WaitForLevel(24, 0);
         c.Keys("Solo");
         return stopped && c.WaitFor([&] { return !Lit(c, "Solo"); });
       }},
      {"LATCH toggles latch", nullptr, "Latch",
       [](Console& c) {
         const bool on = c.WaitFor([&] { return Lit(c, "Latch"); });
         c.Keys("Latch");
         return on && c.WaitFor([&] { return !Lit(c, "Latch"); });
       }},
      {"BLIND keeps the editor off the stage", nullptr, "Blind Chan 2 Full",
       [](Console& c) {
         const bool blind = c.WaitForCommandLine("Chn 2") && Lit(c, "Blind") && StaysAt(c, 2, 0);
         c.Keys("Blind");
         const bool off = c.WaitFor([&] { return !Lit(c, "Blind"); });
         c.Keys("Chan 2 Full");
         return blind && off && c.WaitForLevel(2, 255);
       }},
      {"TEXT names the scene typed", nullptr, "Scene 5 Text",
       [](Console& c) { return c.WaitForText("abc1") && c.WaitForCommandLine("Scene 5 Text:"); }},
      {"TEXT refuses scene 0", nullptr, "Scene 0 Text", flow::Says("ILLEGAL NUMBER")},
      {"TEXT refuses several numbers", nullptr, "Scene 1 Thru 2 Text", flow::Says("ILLEGAL NUMBER")},
      {"All Off fades every playback out", PlaybackOneUp, "[All Off]",
       [](Console& c) { return c.WaitForLevel(24, 0); }},
      {"Cut All Off stops every playback", PlaybackOneUp, "[Cut All Off]",
       [](Console& c) { return c.WaitForLevel(24, 0); }},
      // "All" (argument 0) of the playback controls screen is taken by that
      // screen's own handler; no screen hands it to this key.
      {"HOLD opens the playback controls", nullptr, "Pause",
       [](Console& c) { return c.WaitForCommandLine("Hold:") && c.WaitForText("Hold All"); }},
      {"<--> opens the playback controls for the direction", nullptr, "Arrow",
       flow::CommandShows("Direction:")},
      {"FREE opens the playback controls for freeing", nullptr, "Free", flow::CommandShows("Free:")},
      {"SHIFT + HOLD holds every playback", PlaybackOneUp, "Shift Pause",
       [](Console& c) {
         const bool held = c.WaitForText("1.HS1");
         flow::Drive(c, "Pause [Go All]");
         return held && c.WaitForText("1. S1");
       }},
      {"SHIFT + FREE frees every playback", PlaybackOneUp, "Shift Free",
       [](Console& c) {
         const bool freed = c.WaitForLevel(24, 0);
         c.Keys("Reset Shift CE");
         return freed && AtHome(c) && !c.Shows("S1");
       }},
      {"crossfader HOLD holds the crossfader", nullptr, "Hold",
       [](Console& c) {
         const bool on = c.WaitFor([&] { return Lit(c, "Hold"); }) && AtHome(c);
         c.Keys("Hold");
         return on && c.WaitFor([&] { return !Lit(c, "Hold"); });
       }},
      {"SMPTE opens the SMPTE screen", nullptr, "Setup [System Options] [I/O] [SMPTE]",
       [](Console& c) {
         const bool open = c.WaitForText("Teach SMPTE") && c.WaitForCommandLine("S.M.P.T.E.");
         c.Keys("Setup");
         return open;
       }},
      // Sound to light ("Enable" of the sound-to-light screen, in setup's
      // I/O) also switches the analyser of the serial unit, which the rig
      // does not have. Switched on, a chase flagged "Sound" steps on its
      // beats only and stands; switched off, every playback flagged so stops.
      {"Sound to Light on holds a chase flagged Sound, off stops it", SoundChaseOnPlaybackOne,
       "Setup [System Options] [I/O] [Sound to Light] [Enable]",
       [](Console& c) {
         const int lit = c.Level(6) == 255 ? 6 : 7;
         const bool stands = c.Level(lit) == 255 && StaysAt(c, lit, 255, 4000ms);
         flow::Drive(c, "[Enable]");
         const bool stopped = c.WaitForLevel(6, 0) && c.WaitForLevel(7, 0);
         flow::OutOfSetup(c);
         flow::FadersDownBetweenRows(c);
         flow::Drive(c, "Edit Chase 1 [More..] [Sound] [O.K.]");  // unflagged for the rows after
         c.Reset();
         return stands && stopped;
       }},
      {"CHANNEL selects channels", nullptr, "Chan",
       [](Console& c) { return c.WaitForCommandLine("Chn") && c.WaitForText("Channel"); }},
      {"SPOT selects spots", nullptr, "ML",
       [](Console& c) { return c.WaitForCommandLine("Spot") && c.WaitForText("FlowSpot"); }},
      {"EXTRA selects extras", nullptr, "Shift Extra",
       [](Console& c) { return c.WaitForCommandLine("Extra") && !c.Shows("FlowSpot"); }},
      {"F, C and B put their bank on the wheels", nullptr, "ML 1 Focus",
       [](Console& c) {
         const bool focus = c.WaitFor([&] { return WheelLabels(c) == std::vector<std::string>{"Dimmer", "X", "Y"}; });
         c.Keys("Color");
         const bool colour = c.WaitFor([&] { return WheelLabels(c)[0] == "CWhl"; });
         c.Keys("Beam");
         const bool beam = c.WaitFor([&] { return WheelLabels(c) == std::vector<std::string>{"GWhl", "Focus", "Zoom"}; });
         c.Keys("Beam");
         return focus && colour && beam && c.WaitFor([&] { return WheelLabels(c)[0] == "Iris"; });
       }},
      // "Page Wheels" (code 14) stands on the effects editor only: the
      // effects editor's table takes it.
      {"X and Y lock on the release", nullptr, "XLock",
       [](Console& c) {
         const bool x = c.WaitFor([&] { return Lit(c, "XLock"); });
         c.Keys("YLock");
         const bool y = c.WaitFor([&] { return Lit(c, "YLock"); });
         c.Keys("XLock YLock");
         return x && y && c.WaitFor([&] { return !Lit(c, "XLock") && !Lit(c, "YLock"); });
       }},
      {"HELP arms help, shows a text, re-arms and leaves", nullptr, "Chan 3 Help",
       [](Console& c) {
         const bool armed = c.WaitFor([&] { return Lit(c, "Help"); });
         c.Keys("Full");
         const bool shown = c.WaitForText("set intensity (dimmer) to");
         c.Keys("Help");
         const bool rearmed = c.WaitFor([&] { return !c.Shows("set intensity (dimmer)") && Lit(c, "Help"); });
         c.Keys("Full");
         const bool again = c.WaitForText("set intensity (dimmer) to") && Lit(c, "Help");
         c.Keys("Help Help");
         const bool off = c.WaitFor([&] { return !Lit(c, "Help"); });
         return armed && shown && rearmed && again && off && StaysAt(c, 3, 0);
       }},
      {"PAGE UP and PAGE DOWN page the scene list", nullptr, "Scene",
       [](Console& c) {
         auto first = [&](const char* cell) { return c.WaitFor([&] { return FirstCell(c) == cell; }); };
         bool held = first("1.");
         c.Keys("PageUp");
         held = first("25.") && held;
         c.Keys("PageDown PageDown");
         held = first("217.") && held;
         c.Keys("PageUp");
         held = first("1.") && held;
         c.Keys("Shift PageUp");
         held = first("13.") && held;
         c.Keys("Shift PageDown Shift PageDown");
         held = first("229.") && held;
         c.Keys("PageUp");
         return held;
       }},
      {"the Page wheel pages the scene list", nullptr, "Scene",
       [](Console& c) {
         const bool first = c.WaitFor([&] { return FirstCell(c) == "1." && c.Screen().Zone(14) == "Page"; });
         c.Wheel(2, 3);
         const bool on = c.WaitFor([&] { return FirstCell(c) == "49."; });
         c.Wheel(2, -2);
         return first && on && c.WaitFor([&] { return FirstCell(c) == "1."; });
       }},
      // PAGE UP held with a U-key (the U-keys number keys) goes to the page
      // of that number.
      {"PAGE UP with a number goes to that page", flow::UKeysAsNumberKeys, "Scene",
       [](Console& c) {
         auto first = [&](const char* cell) { return c.WaitFor([&] { return FirstCell(c) == cell; }); };
         const bool one = first("1.");
         PageUpWith(c, "U3");
         const bool three = first("49.");
         PageUpWith(c, "U2");
         const bool two = first("25.");
         PageUpWith(c, "U1");
         return one && three && two && first("1.");
       }},
      // Help mode puts "Scroll" on the third wheel; a help text longer than
      // the main area scrolls with it.
      {"the Scroll wheel scrolls a long help text", nullptr, "Help Store",
       flow::Checks([](Console& c) {
         EXPECT_TRUE(c.WaitForText("SRTOR:") && c.Screen().Zone(14) == "Scroll");
         c.Wheel(2, -3);
         EXPECT_TRUE(c.WaitFor([&] { return !c.Shows("SRTOR:") && c.Shows("Example: STORE SCENE 5 ENTER."); }));
         // (The scroll line may have gone past the text's last line, which
         // stays shown: turned back far enough, the first line shows again.)
         c.Wheel(2, 6);
         EXPECT_TRUE(c.WaitForText("SRTOR:"));
         c.Keys("Help Help");
       })},
      // A parameter wheel (the bank chosen with F) on a screen that does not
      // take wheels itself, the library screen: the editor opens and the
      // wheel moves its parameter there.
      {"a parameter wheel opens the editor and moves its parameter", nullptr, "ML 1 Focus Lib W1+12",
       [](Console& c) {
         return flow::OnScreen(c, screen::Id::kParameterEditor) &&
                c.WaitFor([&] { return c.Level(RigAddress(1, flow::kDimmer)) > 0; }) &&
                c.Level(RigAddress(2, flow::kDimmer)) == 0;
       }},
      {"a store option soft key toggles its option", nullptr, "Scene",
       [](Console& c) {
         if (!c.WaitForText("All If Active")) return false;
         const bool before = SoftKeyOn(c, "All If Active");
         const bool toggled = c.SoftKey("All If Active") &&
                              c.WaitFor([&] { return SoftKeyOn(c, "All If Active") != before; });
         return toggled && c.SoftKey("All If Active") &&
                c.WaitFor([&] { return SoftKeyOn(c, "All If Active") == before; });
       }},
      {"RATE opens the rate screen", nullptr, "Rate",
       [](Console& c) { return c.WaitForText("Reset Rate") && c.WaitForText("Teach"); }},
      {"SUBM opens the submaster screen", nullptr, "Subm",
       [](Console& c) { return c.WaitForText("Reset SubMaster") && c.WaitForCommandLine("SubMaster"); }},
      {"All acts on every playback", nullptr, "Rate",
       [](Console& c) {
         const bool rate = c.WaitForText("Reset Rate") && !SoftKeyOn(c, "All");
         const bool all = c.SoftKey("All") && c.WaitFor([&] { return SoftKeyOn(c, "All"); });
         c.Keys("Subm");
         return rate && all && c.WaitForText("Reset SubMaster") && !SoftKeyOn(c, "All");
       }},
      // GO without a Qlist on the crossfader gives GO to the playbacks flagged
      // for a group go (chase flags Manual and 32) and its BACK clears those
      // flags; no key sets flag 32 (only a show file can carry it), so a held
      // chase stays where it stands and nothing is answered.
      {"GO without a Qlist on the crossfader leaves a held chase standing", HeldChaseOnPlaybackOne, "Go",
       [](Console& c) { return !c.Shows("ILLEGAL") && AtHome(c) && HeldChaseStands(c); }},
      {"BACK of the crossfader without a Qlist changes nothing", HeldChaseOnPlaybackOne, "Back",
       [](Console& c) { return !c.Shows("ILLEGAL") && AtHome(c) && HeldChaseStands(c); }},
      // BACK on the DMX patch screens: DIM opens the DMX address patch (112),
      // CHAN there the scroller and external address screen (113), which
      // hands BACK to these keys.
      {"BACK on the scroller and external address screen returns to the DMX address patch", nullptr, "Extra Chan",
       [](Console& c) {
         const bool scroller = flow::OnScreen(c, screen::Id::kScrollerAndExternalAddress);
         return scroller && c.SoftKey("Back <<") && flow::OnScreen(c, screen::Id::kDmxAddressPatch) &&
                c.WaitForCommandLine("> Dimmer");
       }},
      {"BACK on the DMX address patch", nullptr, "", nullptr,
       "the DMX address patch screen takes BACK itself (to the fixture address menu, or back to the patch "
       "wizard below it) and hands it to no other key: the DMX patch screens' table holds that row"},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
