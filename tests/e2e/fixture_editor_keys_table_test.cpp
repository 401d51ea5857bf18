// The keys of the fixture editor screens (fixtures selected, a parameter
// chosen, flash and highlight, the time of the selected parameters), one row
// each, pressed on the moving-light rig and checked on the spots' levels and
// the LCD.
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
using flow::RigAddress;

bool Dimmers(Console& c, const std::array<int, flow::kRigSpots>& levels) {
  return flow::RigShows(c, flow::kDimmer, levels);
}

// `first` holds, then `keys` are pressed and `then` holds: a row whose
// effect shows in steps.
Effect Then(Effect first, std::string keys, Effect then) {
  return [first = std::move(first), keys = std::move(keys), then = std::move(then)](Console& c) {
    if (!first(c)) return false;
    flow::Drive(c, keys);
    return then(c);
  };
}

TEST(FixtureEditorKeysTable, EveryKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"a bank key chooses the wheels' bank", nullptr, "ML 1 Color",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(12).rfind("CWhl", 0) == 0; }); }},
      {"a set key in the parameter editor chooses the set again", nullptr, "ML 1 At 5 0 Chan",
       [](Console& c) { return c.WaitForCommandLine("> Chn") && c.WaitForText("Channel"); }},
      {"a wheel moves the selection's parameter", nullptr, "ML 1 Focus W1+6",
       [](Console& c) { return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kDimmer)).value_or(0) > 0; }); }},
      {"FULL, ZERO and ON set the intensity", nullptr, "ML 1 Thru 2 Full",
       Then([](Console& c) { return Dimmers(c, {255, 255, 0, 0}); }, "Zero",
            Then([](Console& c) { return Dimmers(c, {0, 0, 0, 0}) && c.WaitForText("zr"); }, "On",
                 [](Console& c) { return Dimmers(c, {128, 128, 0, 0}); }))},
      {"AT and two digits set a percent: 50 % is 128", nullptr, "ML 3 At 5 0",
       [](Console& c) { return Dimmers(c, {0, 0, 128, 0}); }},
      {"Step UP and Step DN with no parameter chosen set the intensity", nullptr, "ML 4 [Step UP]",
       Then([](Console& c) { return Dimmers(c, {0, 0, 0, 255}); }, "[Step DN]",
            [](Console& c) { return Dimmers(c, {0, 0, 0, 0}) && c.WaitForText("zr"); })},
      {"Step UP on a chosen parameter steps to its next step", nullptr, "ML 1 Color W1+2 [Step UP]",
       [](Console& c) {
         return c.WaitForCommandLine("CWhl") &&
                c.WaitFor([&] { return c.Level(RigAddress(1, flow::kColour)).value_or(0) >= 10; });
       }},
      {"the keypad on the home screen selects in the last set", nullptr, "ML 1 Full Reset 2 Full",
       [](Console& c) { return Dimmers(c, {0, 255, 0, 0}); }},
      {"LIB in the editor picks a library for the selection", nullptr, "ML 1 Lib", flow::CommandShows<Console>("Lib")},
      {"EFFECT in the editor opens the effects editor", nullptr, "ML 1 Effect", flow::Says<Console>("Page Wheels")},
      {"RELEASE releases the selected spot", nullptr, "ML 1 Thru 2 Full ML 1 [Rele- ase]",
       [](Console& c) { return Dimmers(c, {0, 255, 0, 0}); }},
      {"RELEASE with nothing selected releases the whole set", nullptr, "ML 1 Thru 2 Full ML [Rele- ase]",
       [](Console& c) { return Dimmers(c, {0, 0, 0, 0}); }},
      {"Home puts the selection's parameters home", nullptr, "ML 1 Focus W2+8",
       Then([](Console& c) { return c.WaitFor([&] { return c.Level(RigAddress(1, flow::kPan)) != 128; }); }, "[Home]",
            [](Console& c) { return c.WaitForLevel(RigAddress(1, flow::kPan), 128); })},
      {"Highlight toggles the highlight", nullptr, "ML 1 [Highlight]",
       Then([](Console& c) { return c.WaitForText("1.HiLt") && c.WaitForLevel(RigAddress(1, flow::kIris), 255); },
            "[Highlight]", [](Console& c) { return c.WaitFor([&] { return !c.Shows("HiLt"); }); })},
      {"Fan opens the fan", nullptr, "ML 1 Thru 4 [Fan]",
       [](Console& c) { return c.WaitForText("Exchange") && c.WaitForText("Exam"); }},
      // After the wheel rows: the wheel turned last must not keep the time
      // off the command line.
      {"TIME opens the selected parameters' times", nullptr, "ML 1 Time",
       Then(flow::CommandShows<Console>("Spot 1 ---"), "2 Dot 5", flow::CommandShows<Console>("Spot 1 0:02.5"))},
      {"NEXT steps the selection to the next fixture", nullptr, "ML 1 Next Full",
       [](Console& c) { return Dimmers(c, {0, 255, 0, 0}); }},
      // Not yet rows: PREV held with a bank key, the wheel press, the flash
      // key and flash faders (88), Include and Exclude, CONTROL, Rem. Dim,
      // Param Control (90), ENTER, Active All, STORE and SUBM (the store
      // table), BACK, COPY in the parameter editor, Flip, the GRAB screens
      // and the group select's PLUS and MINUS.
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, [](Console& c) { flow::RigReady(c); });
}

}  // namespace
