// The keypad's keys as they type a number: digits, the point in cue
// numbers, CE, THRU and the slash; one row a key, pressed on
// the moving-light rig and read on the levels, the command line and the
// answers.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Channel `on` at full and channel `off` dark.
std::function<bool(Console&)> ChannelFull(int on, int off) {
  return [=](Console& c) { return c.WaitForLevel(on, 255) && c.Level(off) == 0; };
}

TEST(KeypadEntryKeysTable, EveryKeypadKeyDoesWhatItsRowSays) {
  Row rows[] = {
      {"digits build the number: 1, 2 is 12", nullptr, "Chan 1 2 Full", ChannelFull(12, 1)},
      {"a fifth digit starts the number afresh: 9999 then 5 is 5", nullptr, "Chan 9 9 9 9 5 Full", ChannelFull(5, 9)},
      {"CE drops the last digit: 12 becomes 1", nullptr, "Chan 1 2 CE Full", ChannelFull(1, 12)},
      {"CE on one digit clears it: the next digit stands alone", nullptr, "Chan 7 CE 3 Full", ChannelFull(3, 7)},
      {"the point in a cue number: 1, 2, point, 5 is cue 12.5", nullptr, "Chan 1 Full Store Show 1 2 Dot 5 Enter",
       flow::Says<Console>("CUE STORED(#12.5)")},
      {"CE in a cue number drops the tenths first: 12.5 becomes 12.0", nullptr, "Store Show 1 2 Dot 5 CE",
       flow::CommandShows<Console>("Cue 12.0")},
      {"CE again drops the last whole digit: 12.0 becomes 1.0", nullptr, "Store Show 1 2 Dot 5 CE CE",
       flow::CommandShows<Console>("Cue 1.0")},
      {"the slash with nothing typed answers ILLEGAL KEY", nullptr, "ML Slash", flow::Says<Console>("ILLEGAL KEY")},
      {"THRU on the park screen with a set chosen selects the range", nullptr, "Park ML 1 Thru 3",
       [](Console& c) {
         return c.WaitFor([&] {
           const std::string line = c.CommandLine();
           return line.rfind("> Spot 1", 0) == 0 && line.back() == '3';
         });
       }},
      {"the keypad's escape (77) leaves the screen", nullptr, "", nullptr,
       "no PC key sends it: the PC keyboard's table has no row for Esc"},
      {"keypad arguments 73, 74 and 76", nullptr, "", nullptr, "no panel key or PC key sends them"},
      // Left to the patch and display tables: THRU and the slash on the DMX
      // address screens (110, 112, 113) and the point on the display select.
  };
  flow::RunKeyTableOnNewConsole<Console>(rows, [](Console& c) { flow::RigReady(c); });
}

}  // namespace
