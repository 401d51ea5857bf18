// The cells of the patch, DMX address, park and library screens, one row for
// each way they are filled, read on the LCD of the moving-light rig: the
// cells' texts and, with the U-keys as number keys, the keys' lamps (steady
// for a cell that shows something, flashing for the one chosen).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
namespace lamp = kelvo::link::lamp;

// The row's text shows, then `leave` closes the screen.
Effect ShowsThenLeaves(std::vector<std::string> texts, std::string leave = "") {
  return [texts, leave](Console& c) {
    bool all = true;
    for (const std::string& t : texts) all = c.WaitForText(t) && all;
    flow::Drive(c, leave);
    return all;
  };
}

// The cells that show exactly these texts (lines joined with '\n'), each
// waited for; a failure names the ones missing.
bool ShowsCells(Console& c, const std::vector<std::string>& texts) {
  bool all = true;
  for (const std::string& t : texts) {
    const bool shown = c.WaitFor([&] {
      for (const flow::LcdCell& cell : c.Screen().Cells())
        if (cell.text == t) return true;
      return false;
    });
    if (!shown) ADD_FAILURE() << "no cell \"" << t << "\"";
    all = all && shown;
  }
  return all;
}

// No cell shows a text that starts with `start`.
bool NoCellStarting(Console& c, const std::string& start) {
  for (const flow::LcdCell& cell : c.Screen().Cells())
    if (cell.text.rfind(start, 0) == 0) {
      ADD_FAILURE() << "a cell \"" << cell.text << "\"";
      return false;
    }
  return true;
}

// The text of the cell numbered `n` ("" when none shows).
std::string CellOf(Console& c, int n) {
  const std::string number = std::to_string(n) + ".";
  for (const flow::LcdCell& cell : c.Screen().Cells())
    if (cell.text.rfind(number, 0) == 0) return cell.text;
  return "";
}

// The lamp of U-key `key` (1-based) is in `state` (0 off, Steady, Flashing).
bool KeyLamp(Console& c, int key, int state) {
  const auto code = static_cast<std::uint16_t>(kelvo::link::panel_key::BankKeyFirst + key - 1);
  const bool as = c.WaitFor([&] { return c.Lamp(code) == state; });
  if (!as) ADD_FAILURE() << "U" << key << "'s lamp is " << c.Lamp(code) << ", not " << state;
  return as;
}

// The row's cells show and the U-keys' lamps are as given ({key, state}).
Effect CellsAndLamps(std::vector<std::string> cells, std::vector<std::pair<int, int>> lamps = {}) {
  return [cells, lamps](Console& c) {
    bool held = ShowsCells(c, cells);
    for (const auto& [key, state] : lamps) held = KeyLamp(c, key, state) && held;
    return held;
  };
}

std::function<void(Console&)> Keys(std::string keys) {
  return [keys](Console& c) { flow::Drive(c, keys); };
}
void PatchScreen(Console& c) { flow::OpenPatchScreen(c, false); }

// Show 1 is saved; the U-keys are number keys.
void BuildShow(Console& c) {
  flow::Drive(c, "Setup [Save Show] 1 [Save]");
  ASSERT_TRUE(c.WaitForText("SAVE SUCCESSFUL")) << c.Describe();
  flow::OutOfSetup(c);
  flow::UKeysAsNumberKeys(c);
}

const std::string kChannelDimmers = "Setup [Patch By Fixt] Chan {1.Ch/1001} [Dimmers Properties]";

TEST(PatchDisplaysTable, EveryPageShowsWhatItsRowSays) {
  Row rows[] = {
      {"patch cells show each spot's device and address", nullptr, "Setup [Patch By Fixt]",
       ShowsThenLeaves({"1.FS/1101", "4.FS/1131"}, "Setup")},
      {"device type cells show each type's full name, the types' keys lit", PatchScreen, "1 [Device]",
       CellsAndLamps({"1.Channel", "2.FlowSpot"}, {{1, lamp::Steady}, {2, lamp::Steady}, {3, 0}})},
      {"device type cells: the device type chosen is the chosen cell, its key flashing", PatchScreen, "1 [Device] U2",
       CellsAndLamps({"2.FlowSpot"}, {{1, lamp::Steady}, {2, lamp::Flashing}})},
      {"scroller address cells show each spot's name and address, an empty slot its number",
       Keys("Setup [Patch By Fixt] ML Extra"), "[Back <<]",
       CellsAndLamps({"1.FS\n1101", "4.FS\n1131", "5."})},
      {"DMX address cells show the channel on each address", nullptr, "Extra", ShowsThenLeaves({"1.Ch1", "12.Ch12"})},
      {"dimmer property cells show the grand master, the level and the curve; the chosen address flashes",
       Keys(kChannelDimmers), "",
       CellsAndLamps({"1.gm/FL\nLinear", "2.gm/FL\nLinear"}, {{1, lamp::Flashing}, {2, lamp::Steady}})},
      // The painter breaks the cell's first line at its blanks: "1." and
      // "/FL" stand on lines of their own.
      {"dimmer property cells: an address the grand master does not dim shows no \"gm\"", Keys(kChannelDimmers),
       "[GM off]",
       [](Console& c) {
         const bool shown = c.WaitFor([&] { return CellOf(c, 1).find("gm") == std::string::npos; }) &&
                            CellOf(c, 1).find("/FL") != std::string::npos && ShowsCells(c, {"2.gm/FL\nLinear"});
         flow::Drive(c, "[GM on]");
         return shown && ShowsCells(c, {"1.gm/FL\nLinear"});
       }},
      {"show file cells show the saved show, its key lit; the one chosen flashes", Keys("Setup [Load Show]"), "U1",
       CellsAndLamps({"1. ***"}, {{1, lamp::Flashing}, {2, 0}})},
      {"device library cells show the file's name without its extension", PatchScreen, "5 [Device] [From Disk]",
       [](Console& c) { return ShowsCells(c, {"1.FlowSpot"}) && NoCellStarting(c, "1.FlowSpot.") && KeyLamp(c, 1, lamp::Steady); }},
      {"XY patch cells show each spot and its orientation",
       Keys("Setup [Patch By Fixt] ML [XYptch] {2.FS}"), "[X<->Y]",
       [](Console& c) {
         const bool shown = ShowsCells(c, {"1.FS", "2.FS\nX<->Y", "4.FS"});
         flow::Drive(c, "[Norm]");
         return shown && ShowsCells(c, {"2.FS"});
       }},
      {"curve cells show the curves that have a name, the default's key steady", Keys(kChannelDimmers), "[Curve]",
       CellsAndLamps({"1.Linear", "2.Inv", "7.25%-100%", "8."}, {{1, lamp::Steady}, {2, lamp::Steady}, {8, 0}})},
      {"on the default curve screen the show's default curve flashes", nullptr,
       "Setup [System Options] [Defaults] [Dimmer Curve]",
       CellsAndLamps({"1.Linear", "2.Inv"}, {{1, lamp::Flashing}, {2, lamp::Steady}})},
      {"control entry cells list the device type's commands", nullptr, "", nullptr,
       "the rig's spot device type has no control channel: spot control lists no command"},
      {"park cells without a fixture set show the addresses", nullptr, "Park",
       ShowsThenLeaves({"UnPark All", "1.Ch1"}, "Reset")},
  };
  Console console;
  if (HasFatalFailure()) return;
  console.Fader(20, 255);
  BuildShow(console);
  if (HasFatalFailure()) return;
  flow::RunKeyTable(console, rows, [](Console& c) { flow::OutOfSetup(c); });
}

}  // namespace
