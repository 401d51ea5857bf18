// The soft keys whose indicator shows a switch of their own screen, pressed
// on the moving-light rig and read on the LCD: the fan screen's "Fan Mode"
// and direction keys, the park screen's "Test" and the effects editor's
// "Freeze Effect". A key lit is drawn inverted.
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
using Effect = std::function<bool(Console&)>;

bool Lit(Console& c, const std::string& label) {
  return c.WaitFor([&] { return flow::SoftKeyOn(c, label); });
}
bool Dark(Console& c, const std::string& label) {
  return c.WaitFor([&] { return !flow::SoftKeyOn(c, label); });
}

// The key lights once pressed (the row's keys), and goes out on a second
// press.
Effect TogglesItsIndicator(std::string label) {
  return [=](Console& c) {
    if (!Lit(c, label)) return false;
    flow::Drive(c, "[" + label + "]");
    return Dark(c, label);
  };
}

const std::vector<std::string> kDirections = {"<-", "->", "->->", "Mirror <-->", "Negative"};

// Of the fan's direction keys only `label` is lit.
Effect OnlyDirectionLit(std::string label) {
  return [=](Console& c) {
    for (const std::string& d : kDirections)
      if (!(d == label ? Lit(c, d) : Dark(c, d))) return false;
    return true;
  };
}

TEST(SoftKeyIndicatorsTable, KeysLightWhatTheySwitch) {
  std::vector<Row> rows = {
      {"81 Fan Mode lights while the FAN wheel is on", nullptr, "ML 1 Thru 4 [Fan] [Fan Mode]",
       TogglesItsIndicator("Fan Mode")},
      {"81 Negative turns the fan round and leaves the direction lit", nullptr,
       "ML 1 Thru 4 [Fan] [<-] W2+30 [Negative]", OnlyDirectionLit("<-")},
      {"74 Test lights while the dimmer test runs", nullptr, "Park 5 [Test]", TogglesItsIndicator("Test")},
      {"49 Freeze Effect lights while the effect is frozen", nullptr, "ML 1 Effect [Freeze Effect]",
       TogglesItsIndicator("Freeze Effect")},
  };
  for (const std::string d : {"<-", "->->", "Mirror <-->", "->"})
    rows.push_back({"81 " + d + " lights alone", nullptr, "ML 1 Thru 4 [Fan] [" + d + "]", OnlyDirectionLit(d)});
  Console console;
  flow::RigReady(console);
  if (HasFatalFailure()) return;
  // FULL in the editor puts the FAN wheel off, which RESET leaves.
  flow::RunKeyTable(console, rows, [](Console& c) {
    c.Reset();
    flow::Drive(c, "ML 1 Full");
    c.Reset();
  });
}

}  // namespace
