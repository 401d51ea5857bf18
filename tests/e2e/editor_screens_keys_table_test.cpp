// The keys of the editor's own screens that the fixture editor keys table
// does not press: the selection patterns, the times of the selected
// parameters, the library pick and the editor's RESET and GROUP; one row a
// key on its screen, pressed on the moving-light rig and read on the spots'
// levels and the LCD.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using Effect = std::function<bool(Console&)>;

Effect Dimmers(std::array<int, flow::kRigSpots> levels) {
  return [=](Console& c) { return flow::RigShows(c, flow::kDimmer, levels); };
}

Effect On(screen::Id id) {
  return [=](Console& c) { return c.WaitFor([&] { return c.ScreenId() == id; }); };
}

Effect And(Effect a, Effect b) {
  return [=](Console& c) { return a(c) && b(c); };
}

TEST(EditorScreensKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      // The editor (46).
      {"RESET in the editor goes home and clears the editor", nullptr, "ML 1 Full ML 1 Reset",
       And([](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Update Snap"; }); },
           Dimmers({0, 0, 0, 0}))},
      {"GROUP in the editor opens the group select", nullptr, "ML 1 Group", flow::CommandShows<Console>("> Group")},
      {"DELETE in the editor", nullptr, "", nullptr,
       "not pressed here: it clears the selection's patched addresses, which every later row needs (the CE, DMX "
       "patch and help-only keys table presses it on a channel)"},

      // The selection patterns (114).
      {"\"Every\" opens the selection patterns", nullptr, "ML 1 Thru 4 [Every]",
       And(On(screen::kSelectionPattern), flow::CommandShows<Console>("Every:"))},
      {"\"Odds\" keeps the odd spots of the selection", nullptr, "ML 1 Thru 4 [Every] [Odds] Full",
       Dimmers({255, 0, 255, 0})},
      {"\"Even\" keeps the even spots", nullptr, "ML 1 Thru 4 [Every] [Even] Full", Dimmers({0, 255, 0, 255})},
      {"\"Third\" keeps every third spot", nullptr, "ML 1 Thru 4 [Every] [Third] Full", Dimmers({0, 0, 255, 0})},
      {"\"Back <<\" returns to the editor with the selection", nullptr, "ML 1 Thru 4 [Every] [Back <<]",
       And(On(screen::kEditor), flow::CommandShows<Console>("> Spot 1"))},
      {"a key the patterns do not take acts on the editor", nullptr, "ML 1 Thru 4 [Every] Full",
       Dimmers({255, 255, 255, 255})},

      // The times of the selected parameters (120).
      {"RELEASE on the times sets the fade to cut", nullptr, "ML 1 Time 3 [Rele- ase]",
       flow::CommandShows<Console>("Spot 1 Cut")},
      {"TIME on the times turns to the delay, none yet", nullptr, "ML 1 Full Time 3 Time",
       And(On(screen::kParameterTimes), flow::CommandShows<Console>("Dimmer ---"))},
      {"ENTER on the times stores them and ends the selection", nullptr, "ML 1 Time 3 Enter",
       flow::CommandShows<Console>("> Spot ---")},

      // The library pick (48).
      {"a bank key on the library pick chooses that bank's libraries", nullptr, "ML 1 Lib Color",
       flow::CommandShows<Console>("Lib Color")},
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, [](Console& c) { flow::RigReady(c); });
}

}  // namespace
