// The cells of the patch, DMX address and park screens, one row for each
// way they are filled, read on the LCD of the moving-light rig.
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

// The row's text shows, then `leave` closes the screen.
std::function<bool(Console&)> ShowsThenLeaves(std::vector<std::string> texts, std::string leave = "") {
  return [texts, leave](Console& c) {
    bool all = true;
    for (const std::string& t : texts) all = c.WaitForText(t) && all;
    flow::Drive(c, leave);
    return all;
  };
}

TEST(PatchDisplaysTable, EveryPageShowsWhatItsRowSays) {
  Row rows[] = {
      {"patch cells show each spot's device and address", nullptr, "Setup [Patch By Fixt]",
       ShowsThenLeaves({"1.FS/1101", "4.FS/1131"}, "Setup")},
      {"DMX address cells show the channel on each address", nullptr, "Extra", ShowsThenLeaves({"1.Ch1", "12.Ch12"})},
      {"park cells without a fixture set show the addresses", nullptr, "Park",
       ShowsThenLeaves({"UnPark All", "1.Ch1"}, "Reset")},
      // Not yet rows: the device type, scroller address, show file, XY
      // patch, dimmer curve and device entry cells.
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, [](Console&) {});
}

}  // namespace
