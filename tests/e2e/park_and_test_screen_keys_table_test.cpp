// The keys of the park and test screen and of a scene's park screen, one row
// a key, each pressed on the moving-light rig and read where a user sees
// it: the DMX levels, the command line, the answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;

// Scene 1 holds channel 1 at full.
void BuildShow(Console& c) { flow::StoreChannelScenes(c, 1); }

// DMX address 5 (channel 5) tested: it sends the test level 204.
void TestAddressFive(Console& c) {
  c.Keys("Park 5");
  flow::Drive(c, "[Test]");
  c.WaitForLevel(5, 204);
}

std::function<bool(Console&)> LevelIs(int address, int level) {
  return [=](Console& c) { return c.WaitForLevel(address, level); };
}

// The answer, then after RESET the address still sends `level`: it is parked.
std::function<bool(Console&)> HeldAfterReset(std::string answer, int address, int level) {
  return [=](Console& c) {
    const bool said = c.WaitForText(answer);
    c.Keys("Reset");
    return said && c.WaitForLevel(address, level);
  };
}
// The answer and the address's level.
std::function<bool(Console&)> SaysAndLevel(std::string answer, int address, int level) {
  return [=](Console& c) { return c.WaitForText(answer) && c.WaitForLevel(address, level); };
}

TEST(ParkAndTestScreenKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // Park and test (74).
      {"CHAN makes the channels the set the numbers pick", [](Console& c) { c.Keys("Park"); }, "Chan 3",
       flow::CommandShows("> Chn 3")},
      // The U-keys pick fixtures of the set by their place in it, each key a
      // new pick.
      {"a U-key picks its channel alone", [](Console& c) { c.Keys("Park Chan"); }, "U2 U3 Full",
       [](Console& c) { return c.WaitForLevel(3, 255) && flow::StaysAt(c, 2, 0); }},
      {"Park Dimmer makes the numbers pick DMX addresses", [](Console& c) { c.Keys("Park Chan"); }, "[Park Dimmer] 3",
       flow::CommandShows("> Dimmer 3")},
      {"Park Dimmer pressed twice returns to the set used before", [](Console& c) { c.Keys("Park Chan"); },
       "[Park Dimmer] [Park Dimmer] 3", flow::CommandShows("> Chn 3")},
      {"Test lights the address picked at the test level", [](Console& c) { c.Keys("Park 5"); }, "[Test]", LevelIs(5, 204)},
      {"Test again ends the test", TestAddressFive, "[Test]", LevelIs(5, 0)},
      {"two digits in test mode set the test level in percent", TestAddressFive, "5 0", LevelIs(5, 128)},
      {"NEXT in test mode moves the test on one address, at the last test level", TestAddressFive, "Next",
       [](Console& c) { return c.WaitFor([&] { return c.Level(6) > 0; }) && c.WaitForLevel(5, 0); }},
      {"Full gives the picked address full", TestAddressFive, "Full", LevelIs(5, 255)},
      {"Zero gives the picked address nothing", TestAddressFive, "[Zero]", LevelIs(5, 0)},
      {"the Dimmer wheel lowers the tested address after its first detent", TestAddressFive, "W1-21", LevelIs(5, 184)},
      {"Park holds a tested address at its level after the test", [](Console& c) { c.Keys("Park 7"); },
       "[Test] [Park]",
       HeldAfterReset("FIXTURES PARKED.", 7, 204)},
      {"UnPark lets the picked address go", [](Console& c) { c.Keys("Park 7"); }, "[UnPark]",
       SaysAndLevel("FIXTURES REMOVED FROM PARKING", 7, 0)},
      {"Park holds the selected channels at their level", [](Console& c) { c.Keys("Park Chan 8 Full"); }, "[Park]",
       HeldAfterReset("FIXTURES PARKED.", 8, 255)},
      {"UnPark All, confirmed, lets every parked channel go", [](Console& c) { c.Keys("Park"); }, "[UnPark All] [O.K.]",
       SaysAndLevel("UNPARKED ALL", 8, 0)},
      {"RESET clears the test levels", TestAddressFive, "Reset", LevelIs(5, 0)},
      {"SCENE opens the scenes to park", [](Console& c) { c.Keys("Park"); }, "[Scene]",
       [](Console& c) { return c.WaitForText("1.Scene") && c.Screen().Zone(3) == "UnPark All"; }},

      // A scene's park (80).
      {"a number picks the scene", [](Console& c) { c.Keys("Park"); }, "[Scene] 1", flow::CommandShows("> Scene 1")},
      {"Park with the number of no scene answers RECORD NOT FOUND", [](Console& c) { c.Keys("Park"); },
       "[Scene] 1 0 5 0 [Park]", flow::Says("RECORD NOT FOUND")},
      {"Park parks the scene's channels at their levels", [](Console& c) { c.Keys("Park"); }, "[Scene] 1 [Park]",
       HeldAfterReset("SCENE PARKED", 1, 255)},
      {"UnPark lets the scene's channels go", [](Console& c) { c.Keys("Park"); }, "[Scene] 1 [UnPark]",
       SaysAndLevel("SCENE REMOVED FROM PARKING", 1, 0)},
      {"the wheel: its Page wheel pages the scenes", [](Console& c) { c.Keys("Park"); }, "[Scene] W3+2",
       [](Console& c) {
         return c.WaitFor([&] {
           const std::vector<flow::LcdCell> cells = c.Screen().Cells();
           return !cells.empty() && cells.front().text.rfind("1.", 0) != 0;
         });
       }},
      {"BACK returns to the park screen", [](Console& c) { c.Keys("Park"); }, "[Scene] [Back <<]",
       [](Console& c) { return c.WaitFor([&] { return c.Screen().Zone(3) == "Park Dimmer"; }); }},
      // Last: the port shown stays the next one.
      {"Next Port, then a number picks that DMX address of the port shown: its test lights it", [](Console& c) { c.Keys("Park"); },
       "[Next Port] 2 [Test]", LevelIs(514, 204)},
  };
  flow::RunKeyTableOnNewConsole(rows, BuildShow);
}

}  // namespace
