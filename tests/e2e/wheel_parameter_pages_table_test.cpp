// The wheel parameter pages: which parameter each wheel label names after
// the bank keys (FOCUS, COLOR, BEAM and their paging), which labels are
// marked as held in the programmer, and that the wheel moves what its label
// names; pressed on the moving-light rig and read on the LCD's wheel labels
// and the spots' levels.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;
using flow::RigAddress;

// The three wheel labels (zones 12 to 14), each its first line, or with
// `marks` as it reads, the mark of a parameter the selected fixtures hold in
// the programmer ("X *") and all; a wheel whose slot is empty keeps the
// screen's own label ("" or wheel 3's "Page").
Effect Labels(std::array<std::string, 3> labels, bool marks = false) {
  return [=](Console& c) {
    return c.WaitFor([&] {
      const flow::LcdText screen = c.Screen();
      for (int w = 0; w < 3; ++w) {
        const std::string zone = screen.Zone(12 + w);
        if ((marks ? zone : zone.substr(0, zone.find(' '))) != labels[static_cast<std::size_t>(w)]) return false;
      }
      return true;
    });
  };
}
Effect Reads(std::array<std::string, 3> labels) { return Labels(std::move(labels), true); }

// Group 1 holds spots 2 and 3.
void GroupOfSpotsTwoAndThree(Console& c) {
  flow::RigReady(c);
  flow::KeysAnswer(c, "Reset ML 2 Thru 3 Store Group 1 Enter", "GROUP STORED(#1)");
}

TEST(WheelParameterPagesTable, EveryBankKeyAndLabelDoesWhatItsRowSays) {
  Row rows[] = {
      {"the spots' FOCUS page: dimmer, pan and tilt", nullptr, "ML 1", Labels({"Dimmer", "X", "Y"})},
      {"COLOR: the colour wheel on wheel 1, no parameter on the others", nullptr, "ML 1 Color", Labels({"CWhl", "", "Page"})},
      {"BEAM: the beam bank's first page", nullptr, "ML 1 Beam", Labels({"GWhl", "Focus", "Zoom"})},
      {"BEAM again pages the bank up: its second page", nullptr, "ML 1 Beam Beam", Labels({"Iris", "", "Page"})},
      {"BEAM on the bank's last page with parameters goes back to its first", nullptr, "ML 1 Beam Beam Beam",
       Labels({"GWhl", "Focus", "Zoom"})},
      {"SHIFT + BEAM pages down: from the first page to the last that holds parameters", nullptr,
       "ML 1 Beam Shift Beam", Labels({"Iris", "", "Page"})},
      {"COLOR again with one page of parameters stays on it", nullptr, "ML 1 Color Color", Labels({"CWhl", "", "Page"})},
      {"the wheel turned marks its label as the parameter under edit", nullptr, "ML 1 Focus W2+2",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(13) == "X *"; }); }},
      {"the wheel under a label moves what it names: BEAM's wheel 3 the zoom", nullptr, "ML 1 Beam W3+3",
       [](Console& c) { return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kZoom)).value_or(0) > 0; }); }},
      {"a wheel without a label moves nothing", nullptr, "ML 1 Color W2+3",
       [](Console& c) {
         c.Run(1000);
         return c.Level(RigAddress(1, flow::kColour)) == 0 && c.Level(RigAddress(1, flow::kPan)) == 128 &&
                c.Level(RigAddress(1, flow::kGobo)) == 0;
       }},
      {"channels have no pan or tilt: the dimmer alone", nullptr, "Chan 1", Labels({"Dimmer", "", "Page"})},
      {"a group recalled puts its spots' parameters on the wheels", nullptr, "Group 1 Enter Focus",
       Labels({"Dimmer", "X", "Y"})},
  };
  flow::RunKeyTableOnNewConsole(rows, GroupOfSpotsTwoAndThree);
}

// The labels as they read, marks and all: a parameter that the selected
// fixtures hold in the programmer reads "X *", and only such a one, however
// the selection came and whatever the programmer held before.
TEST(WheelParameterPagesTable, TheLabelsMarkWhatTheSelectedFixturesHold) {
  Row rows[] = {
      {"a spot on a console just started holds nothing", nullptr, "ML 1 Focus", Reads({"Dimmer", "X", "Y"})},
      {"after RESET and SHIFT + CE another channel holds nothing", nullptr, "Chan 1 Full Reset Shift CE Chan 2 Focus",
       Reads({"Dimmer", "", "Page"})},
      {"after RESET another channel holds nothing", nullptr, "Chan 1 Full Reset Chan 2 Focus",
       Reads({"Dimmer", "", "Page"})},
      {"another spot chosen shows its own marks", nullptr, "ML 1 Focus W2+2 ML 2 Focus", Reads({"Dimmer", "X", "Y"})},
      {"SHIFT + CE keeps the programmer: the spot chosen again shows its mark", nullptr,
       "ML 1 Focus W2+2 Shift CE ML 1 Focus", Reads({"Dimmer", "X *", "Y"})},
      {"a group recalled shows what its spots hold", nullptr, "ML 2 Focus W2+2 Shift CE Group 1 Enter Focus",
       Reads({"Dimmer", "X *", "Y"})},
  };
  flow::RunKeyTableOnNewConsole(rows, GroupOfSpotsTwoAndThree);
}

}  // namespace
