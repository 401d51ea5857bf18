// The keys of the fixture properties in setup: the fixture choice, the XY
// patch (which way the pan and tilt wheels move a spot), the dimmer
// properties (grand master, proportional level) and the dimmer curves. One
// row a key, pressed on the moving-light rig and read where a user sees it:
// the screen that follows, the cells and command line, and the DMX levels
// the wheels and the fixtures' levels give once setup is left.
//
// The patch changes stay in the rig between rows, so each dimmer row works
// on a channel of its own and each XY row puts the spot's orientation back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

constexpr const char* kProperties = "Setup [Patch By Fixt]";
const std::string kSpots = std::string(kProperties) + " ML";
const std::string kChannels = std::string(kProperties) + " Chan";

std::function<bool(Console&)> On(screen::Id id) {
  return [id](Console& c) { return c.WaitFor([&] { return c.ScreenId() == id; }); };
}
std::function<void(Console&)> At(std::string keys) {
  return [keys](Console& c) { flow::Drive(c, keys); };
}
std::function<bool(Console&)> Prompt(std::string text) {
  return [text](Console& c) { return c.WaitForCommandLine(text); };
}

// --- the XY patch ---------------------------------------------------------------

// Spot `n` chosen on the XY patch (its cell "n.FS").
bool g_oriented = false;
std::function<void(Console&)> XyOn(int n, std::string more = {}) {
  return [n, more](Console& c) {
    g_oriented = true;
    flow::Drive(c, kSpots + " [XYptch] {" + std::to_string(n) + ".FS} " + more);
  };
}

// Between rows: home, out of setup; after an XY row every spot normal again
// (a row whose check failed may have left one oriented).
void BetweenRows(Console& c) {
  flow::OutOfSetup(c);
  if (!g_oriented) return;
  g_oriented = false;
  flow::Drive(c, kSpots + " [XYptch] {1.FS} {2.FS} {3.FS} {4.FS} [Norm] [O.K.]");
  flow::OutOfSetup(c);
}

int PanOf(Console& c, int spot) { return c.Level(flow::RigAddress(spot, flow::kPan)).value_or(-1); }
int TiltOf(Console& c, int spot) { return c.Level(flow::RigAddress(spot, flow::kTilt)).value_or(-1); }
int PanFineOf(Console& c, int spot) { return c.Level(flow::RigAddress(spot, flow::kPanFine)).value_or(-1); }
int TiltFineOf(Console& c, int spot) { return c.Level(flow::RigAddress(spot, flow::kTiltFine)).value_or(-1); }

// The orientation the XY patch's cell of spot `n` shows under its name
// ("-X", "-Y", "X<->Y"; empty for a normal spot).
std::string Mark(Console& c, int n) {
  const std::string name = std::to_string(n) + ".FS";
  for (const flow::LcdCell& cell : c.Screen().Cells())
    if (cell.text.rfind(name, 0) == 0) {
      const std::size_t br = cell.text.find('\n');
      return br == std::string::npos ? "" : cell.text.substr(br + 1);
    }
  return "?";
}

// On the XY patch the spots chosen stand at home (pan and tilt 32768): an
// inverted axis sends its home inverted, 32767 (127 and 255).
bool AtHome(Console& c, int spot, bool panInverted, bool tiltInverted) {
  return c.WaitFor([&] {
    return PanOf(c, spot) == (panInverted ? 127 : 128) && PanFineOf(c, spot) == (panInverted ? 255 : 0) &&
           TiltOf(c, spot) == (tiltInverted ? 127 : 128) && TiltFineOf(c, spot) == (tiltInverted ? 255 : 0);
  });
}

// The spot's cell shows `mark` and its pan and tilt stand at home, inverted
// as the mark says; then the spots chosen are made normal again.
std::function<bool(Console&)> Oriented(int spot, std::string mark) {
  return [=](Console& c) {
    const bool shown = c.WaitFor([&] { return Mark(c, spot) == mark; });
    const bool home = AtHome(c, spot, mark == "-X", mark == "-Y");
    if (!shown || !home) ADD_FAILURE() << "spot " << spot << " shows \"" << Mark(c, spot) << "\"\n" << flow::RigLevels(c);
    flow::Drive(c, "[Norm]");
    return shown && home && c.WaitFor([&] { return Mark(c, spot).empty(); });
  };
}

// On the XY patch the wheel labelled X (wheel 1) turned up: whether it moved
// spot `spot`'s pan (or, swapped, its tilt) and nothing else.
bool XWheelMoves(Console& c, int spot, bool swapped) {
  flow::Drive(c, "W1+10");
  const bool moved = c.WaitFor([&] { return (swapped ? TiltOf(c, spot) : PanOf(c, spot)) > 128; });
  return moved && (swapped ? PanOf(c, spot) : TiltOf(c, spot)) == 128;
}

// --- the dimmer properties ----------------------------------------------------

// Channels `ns` chosen on the fixture properties, then their dimmer properties.
std::function<void(Console&)> DimmersOf(std::vector<int> ns, std::string more = {}) {
  return [ns, more](Console& c) {
    std::string keys = kChannels;
    for (int n : ns) keys += " {" + std::to_string(n) + ".Ch/" + std::to_string(1000 + n) + "}";
    flow::Drive(c, keys + " [Dimmers Properties]");
    // The port shown last stays: the first port's addresses are shown again.
    for (int i = 0; i < 4 && !c.Shows("1.gm"); ++i) flow::Drive(c, "[Next Port]");
    flow::Drive(c, more);
  };
}
std::function<void(Console&)> DimmerOf(int n, std::string more = {}) { return DimmersOf({n}, std::move(more)); }

// Out of setup with the grand master at `master`, channel `n` at `level`
// percent ("Full" for full): whether it sends `expected` (waited for).
bool Sends(Console& c, int n, const std::string& level, int expected, int master = 255) {
  flow::OutOfSetup(c);
  c.Fader(20, master);
  c.Keys("Chan " + flow::Digits(n) + (level == "Full" ? " Full" : " At " + level));
  const bool sent = c.WaitForLevel(n, expected, std::chrono::seconds(5));
  if (!sent) ADD_FAILURE() << "channel " << n << " at " << level << " sends " << c.Level(n).value_or(-1);
  c.Reset();
  c.Fader(20, 255);
  return sent;
}

std::function<bool(Console&)> SendsAt(int n, std::string level, int expected, int master = 255) {
  return [=](Console& c) {
    return (On(screen::kDimmerProperties)(c) || On(screen::kFixtureProperties)(c)) && Sends(c, n, level, expected, master);
  };
}

TEST(XyPatchAndDimmerCurveKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // The dimmer properties with no address chosen.
      {"GM off with no address chosen answers ERROR OCCURED", At(kChannels + " [Dimmers Properties]"), "[GM off]",
       [](Console& c) { return c.WaitForText("ERROR OCCURED"); }},

      // --- the fixture properties (133) ---------------------------------------------
      {"CHANNEL shows the channels to choose from", At(kSpots), "Chan",
       [](Console& c) { return Prompt("Select: Chn")(c) && c.WaitForText("1.Ch/1001"); }},
      {"SPOT shows the spots to choose from", At(kChannels), "ML",
       [](Console& c) { return Prompt("Select: Spot")(c) && c.WaitForText("2.FS/1111"); }},
      {"SHIFT + EXTRA shows the extras (none on the rig)", At(kSpots), "Shift Extra",
       [](Console& c) { return Prompt("Select: Extra")(c) && !c.Shows("FS/"); }},
      {"a spot's key chooses it", At(kSpots), "{2.FS/1111}", Prompt("Select: Spot 2")},
      {"the keypad types a fixture number", At(kSpots), "3", Prompt("Select: Spot 3")},
      {"NEXT steps to the next fixture", At(kSpots + " {2.FS/1111}"), "Next", Prompt("Select: Spot 3")},
      {"PREV steps to the fixture before", At(kSpots + " {2.FS/1111}"), "Prev", Prompt("Select: Spot 1")},
      {"the Scroll Fixture wheel scrolls the set's display grid", nullptr, "", nullptr,
       "it scrolls the PC's display grid of the set, which the in-process console has not; the LCD stays"},
      {"GROUP acts as the GROUP key does", At(kSpots), "Group", On(screen::kGroupSelect)},
      {"EXTRA opens the DMX address patch", At(kChannels + " {1.Ch/1001}"), "Extra", On(screen::kDmxAddressPatch)},
      {"Back leaves the fixture properties", At(kSpots), "[Back <<]", On(screen::kSetup)},
      {"XYptch opens the XY patch for the spots", At(kSpots), "[XYptch]", On(screen::kXyPatch)},
      {"XYptch for the channels answers ILLEGAL SET", At(kChannels), "[XYptch]",
       [](Console& c) { return c.WaitForText("ILLEGAL SET") && On(screen::kFixtureProperties)(c); }},
      {"Dimmers Properties opens them with the channel's address chosen", At(kChannels + " {5.Ch/1005}"),
       "[Dimmers Properties]",
       [](Console& c) { return On(screen::kDimmerProperties)(c) && Prompt("Dimmers Properties: dmx 5")(c); }},
      {"Dimmers Properties takes a spot's dimmer address", At(kSpots + " {2.FS/1111}"), "[Dimmers Properties]",
       Prompt("Dimmers Properties: dmx 115")},
      {"a key the screen does not take is the setup menu's: SETUP leaves setup", At(kSpots), "Setup",
       [](Console& c) { return c.WaitFor([&] { return !flow::InSetup(c); }); }},

      // --- the XY patch (134) ------------------------------------------------------------
      {"-X inverts spot 2's pan at once", XyOn(2), "[-X]", Oriented(2, "-X")},
      {"-Y inverts spot 2's tilt at once", XyOn(2), "[-Y]", Oriented(2, "-Y")},
      {"X<->Y makes the X wheel tilt spot 2", XyOn(2), "[X<->Y]",
       [](Console& c) {
         const bool shown = c.WaitFor([&] { return Mark(c, 2) == "X<->Y"; }) && AtHome(c, 2, false, false);
         const bool swapped = XWheelMoves(c, 2, true);
         flow::Drive(c, "[Norm]");
         return shown && swapped && c.WaitFor([&] { return Mark(c, 2).empty(); });
       }},
      {"Norm makes spot 2 normal again", XyOn(2, "[-X] [X<->Y]"), "[Norm]",
       [](Console& c) { return c.WaitFor([&] { return Mark(c, 2).empty(); }) && XWheelMoves(c, 2, false); }},
      {"a spot's key adds the spot to those the keys orient", XyOn(2, "{3.FS}"), "[-X]",
       [](Console& c) { return Mark(c, 2) == "-X" && Oriented(3, "-X")(c); }},
      {"NEXT steps to the next spot", XyOn(2, "Next"), "[-X]",
       [](Console& c) { return Mark(c, 2).empty() & Oriented(3, "-X")(c); }},
      {"PREV steps to the spot before", XyOn(2, "Prev"), "[-X]",
       [](Console& c) { return Mark(c, 2).empty() & Oriented(1, "-X")(c); }},
      {"a typed spot number is added before the next key", XyOn(1, "4"), "[-Y]",
       [](Console& c) { return Mark(c, 1) == "-Y" && Oriented(4, "-Y")(c); }},
      {"ENTER does nothing", XyOn(2), "Enter",
       [](Console& c) { return On(screen::kXyPatch)(c) && Mark(c, 2).empty() && AtHome(c, 2, false, false); }},
      {"the spot chosen stands at home while it is oriented", nullptr,
       "ML 2 W2+40 W3+40 Setup [Patch By Fixt] ML [XYptch] {2.FS}",
       [](Console& c) { return AtHome(c, 2, false, false); }},
      {"the X wheel moves the pan of the spot chosen", XyOn(2), "", [](Console& c) {
         return XWheelMoves(c, 2, false) && PanOf(c, 3) == 128;
       }},
      {"O.K. leaves the XY patch", XyOn(2), "[O.K.]", On(screen::kFixtureProperties)},
      {"a key the XY patch does not take is the fixture properties': GROUP", XyOn(2), "Group",
       On(screen::kGroupSelect)},

      // --- the dimmer properties (135), a channel each ------------------------------
      {"GM off: the grand master no longer dims the channel", DimmerOf(1), "[GM off] [O.K.]",
       [](Console& c) { return SendsAt(1, "Full", 255, 0)(c) && Sends(c, 2, "Full", 0, 0); }},
      {"GM on: the grand master dims it again", DimmerOf(2, "[GM off]"), "[GM on] [O.K.]", SendsAt(2, "Full", 0, 0)},
      {"the Prop. Patch wheel lowers the channel's full level", DimmerOf(3), "W1-11 [O.K.]", SendsAt(3, "Full", 245)},
      {"the Scroll DMX wheel scrolls the DMX map grid", nullptr, "", nullptr,
       "it scrolls the PC's DMX map grid, which the in-process console has not; the LCD stays"},
      {"ENTER leaves the dimmer properties and the change reaches the output", DimmerOf(4), "[GM off] Enter",
       [](Console& c) { return On(screen::kFixtureProperties)(c) && SendsAt(4, "Full", 255, 0)(c); }},
      {"O.K. leaves the dimmer properties", DimmerOf(4), "[O.K.]", On(screen::kFixtureProperties)},
      {"Curve opens the curves", DimmerOf(5), "[Curve]", On(screen::kDimmerCurve)},
      {"Next Port shows the next port's addresses (none patched there)", DimmerOf(5), "[Next Port]",
       [](Console& c) { return c.WaitFor([&] { return !c.Shows("gm/FL") && c.Shows("1."); }); }},
      {"an address's key adds that address", DimmerOf(6), "{7.gm/FL} [GM off] [O.K.]",
       [](Console& c) { return SendsAt(6, "Full", 255, 0)(c) && Sends(c, 7, "Full", 255, 0); }},
      {"the wheel press steps the DMX port", nullptr, "", nullptr, "the panel's wheels send no press"},
      {"SHIFT + the Scroll DMX wheel steps back a port", DimmerOf(5, "[Next Port] W2+1"), "Shift W2+1",
       [](Console& c) { return c.WaitFor([&] { return c.Shows("1.gm"); }); }},
      {"NEXT steps the address chosen on", DimmerOf(9, "Next"), "[GM off] [O.K.]", SendsAt(10, "Full", 255, 0)},
      {"Clear takes the address out of the patch", DimmerOf(5), "[Clear]",
       [](Console& c) {
         if (c.WaitForText("ARE YOU SURE?")) flow::Drive(c, "[O.K.]");
         return Sends(c, 5, "Full", 0);
       }},

      // --- the curves (136) ---------------------------------------------------------
      {"the key of curve 2 gives the channel the inverse curve", DimmerOf(8, "[Curve]"), "{2.Inv} [O.K.]",
       SendsAt(8, "Full", 0)},
      {"the key of curve 7 gives the channel \"25%-100%\"", DimmerOf(9, "[Curve]"), "{7.25%-100%} [O.K.]",
       [](Console& c) { return SendsAt(9, "5 0", 160)(c) && Sends(c, 9, "Full", 255); }},
      {"the key of curve 1 gives the channel Linear again", DimmerOf(10, "[Curve] {2.Inv} [Curve]"),
       "{1.Linear} [O.K.]", SendsAt(10, "Full", 255)},
      {"the key of an empty curve answers ILLEGAL CURVE", DimmerOf(10, "[Curve]"), "{8.}",
       [](Console& c) { return c.WaitForText("ILLEGAL CURVE"); }},
      {"a typed curve number and ENTER choose it", DimmerOf(11, "[Curve]"), "2 Enter [O.K.]", SendsAt(11, "Full", 0)},
      {"ENTER with nothing typed leaves as ENTER on the dimmer properties", DimmerOf(12, "[Curve]"), "Enter",
       On(screen::kFixtureProperties)},
      {"Back goes back to the dimmer properties", DimmerOf(12, "[Curve]"), "[Back <<]", On(screen::kDimmerProperties)},
      {"Default gives the channel the default curve", [](Console& c) {
         flow::Drive(c, "Setup [System Options] [Defaults] [Dimmer Curve] {2.Inv}");
         flow::OutOfSetup(c);
         DimmerOf(12, "[Curve]")(c);
       },
       "[Default] [O.K.]",
       [](Console& c) {
         const bool inverse = SendsAt(12, "Full", 0)(c);
         flow::Drive(c, "Setup [System Options] [Defaults] [Dimmer Curve] {1.Linear}");
         return inverse;
       }},
  };
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  console.Fader(20, 255);
  flow::RunKeyTable(console, rows, BetweenRows);
}

// PREV and NEXT on the dimmer properties move the last (highest) address
// chosen and keep the others; a range SHIFT + NEXT made ends when the
// properties open again. Each row on channels of its own, on a rig of its
// own (the grand master rows above change channels 1 to 12).
TEST(XyPatchAndDimmerCurveKeysTable, PrevAndNextMoveTheLastAddressChosen) {
  Row rows[] = {
      {"PREV moves the last address chosen back and keeps the others: GM off frees all three",
       DimmersOf({3, 4}, "{8.gm/FL}"), "Prev",
       [](Console& c) {
         const bool shown = Prompt("dmx 3 4,7")(c);
         flow::Drive(c, "[GM off] [O.K.]");
         return shown && SendsAt(3, "Full", 255, 0)(c) && Sends(c, 4, "Full", 255, 0) && Sends(c, 7, "Full", 255, 0) &&
                Sends(c, 8, "Full", 0, 0);
       }},
      {"NEXT moves the last address chosen on and keeps the others", DimmersOf({1, 2}, "{5.gm/FL}"), "Next",
       Prompt("dmx 1 2,6")},
      {"a range SHIFT + NEXT made ends with the dimmer properties: NEXT then moves the one address",
       [](Console& c) {
         DimmerOf(10, "Shift Next [O.K.]")(c);
         flow::OutOfSetup(c);
         DimmerOf(11)(c);
       },
       "Next", Prompt("dmx 12")},
  };
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  console.Fader(20, 255);
  flow::RunKeyTable(console, rows, BetweenRows);
}

}  // namespace
