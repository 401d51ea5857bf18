// The cells of the patch, DMX address and park screens, one row for each
// way they are filled, read on the LCD of the moving-light rig.
#include <gtest/gtest.h>

#include "tests/e2e/flow_console.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/key_rows.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::PanelConsole;
using flow::ExpectHeld;
using flow::CheckedRow;

TEST(PatchDisplaysTable, EveryPageShowsWhatItsRowSays) {
  flow::RigConsole console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;

  const CheckedRow rows[] = {
      {"patch cells show each spot's device and address",
       [](Console& c) {
         c.Keys("Setup");
         ExpectHeld(c, c.SoftKey("Patch By Fixt"), "soft key");
         ExpectHeld(c, c.WaitForText("1.FS/1101") && c.WaitForText("4.FS/1131"), "spots 1 to 4 from address 101");
         c.Keys("Setup");
       }},
      {"DMX address cells show the channel on each address",
       [](Console& c) {
         c.Keys("Extra");
         ExpectHeld(c, c.WaitForText("1.Ch1") && c.WaitForText("12.Ch12"), "channels 1 to 12 on addresses 1 to 12");
       }},
      {"park cells without a fixture set show the addresses",
       [](Console& c) {
         c.Keys("Park");
         ExpectHeld(c, c.WaitForText("UnPark All") && c.WaitForText("1.Ch1"), "addresses");
         c.Keys("Reset");
       }},
      // Not yet rows: the device type, scroller address, show file, XY
      // patch, dimmer curve and device entry cells.
  };
  flow::RunCheckedRows(console, rows);
}

}  // namespace
