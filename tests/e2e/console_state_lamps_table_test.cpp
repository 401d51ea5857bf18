// The panel lamps that show a switch of the console's own (not an object or
// a playback): pressed on the moving-light rig, read from the lamps and,
// where the switch also shows there, the LCD's command line.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/panel_state.h"
#include "platform/link/panel_link.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
namespace lamp = kelvo::link::lamp;

bool Flashing(int state) { return state != lamp::Off && state != lamp::Steady; }

// `code` flashes after the row's keys and goes dark after `again`.
Effect FlashesUntil(std::uint16_t code, std::string again) {
  return [=](Console& c) {
    if (!c.WaitFor([&] { return Flashing(c.Lamp(code)); })) return false;
    flow::Drive(c, again);
    return c.WaitFor([&] { return c.Lamp(code) == lamp::Off; });
  };
}

// The "+" lamp flashes with "(+)" on the command line, and both go after
// `again`.
Effect AdditiveShows(std::string again) {
  return [=](Console& c) {
    const std::uint16_t plus = lamp_code::kPlus;
    if (!c.WaitForCommandLine("(+)")) return false;
    return FlashesUntil(plus, again)(c) &&
           c.WaitFor([&] { return c.CommandLine().find("(+)") == std::string::npos; });
  };
}

// On the snap screen SNAP switches whether recalls wait for the playbacks'
// GO; the Snap lamp flashes while they do, and stops on the next SNAP.
bool SnapFlashesWhileRecallsWait(Console& c) {
  const std::uint16_t snap = lamp_code::kSnap;
  if (!c.WaitFor([&] { return Flashing(c.Lamp(snap)); })) return false;
  flow::Drive(c, "Snap");
  return c.WaitFor([&] { return !Flashing(c.Lamp(snap)); });
}

TEST(ConsoleStateLampsTable, LampsShowTheSwitchesTheirKeysSet) {
  std::vector<Row> rows = {
      {"47 SHIFT NEXT: additive parameter selection flashes +", nullptr, "ML 1 Full Shift Next",
       AdditiveShows("Shift Next")},
      {"47 SHIFT PREV: the same switch", nullptr, "ML 1 Full Shift Prev", AdditiveShows("Shift Prev")},
      {"8 SNAP SNAP: recalls wait for GO, Snap flashes", nullptr, "Snap Snap", SnapFlashesWhileRecallsWait},
  };
  Console console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  flow::RunKeyTable(console, rows, [](Console& c) { c.Reset(); });
}

}  // namespace
