// The cue time screen's wheels move the unit their labels name.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "tests/e2e/flow_console.h"

namespace {

using flow::FlowConsole;

// The fade-in time on the command line of the cue time screen, in
// hundredths of a second; none while it does not show.
std::optional<int> FadeIn(const FlowConsole& console) {
  static const std::regex time("Fade-In ([0-9]+):([0-9]{2})\\.([0-9])");
  std::smatch m;
  const std::string line = console.CommandLine();
  if (!std::regex_search(line, m, time)) return std::nullopt;
  return std::stoi(m[1]) * 6000 + std::stoi(m[2]) * 100 + std::stoi(m[3]) * 10;
}

// CUE 1 TIME, from the cue's 2 seconds each wheel turned up: "Min [Hours]"
// adds whole minutes, "Sec" whole seconds, "Fine" tenths (never a minute).
// Each wheel once acted as the label to its right.
TEST(CueTimeWheelRoads, EachWheelMovesTheUnitItsLabelNames) {
  FlowConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  console.Keys("Chan 1 Full Store Show 1 Enter");
  ASSERT_TRUE(console.WaitForText("CUE STORED(#1.0)")) << console.Describe();
  struct Wheel {
    const char* label;
    int step;   // hundredths a unit
    int below;  // the change stays below this
  };
  const Wheel wheels[] = {{"Min [Hours]", 6000, 360000}, {"Sec", 100, 6000}, {"Fine", 10, 6000}};
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE(wheels[w].label);
    console.Keys("Reset Show 1 Time");
    ASSERT_TRUE(console.WaitForCommandLine("Fade-In 0:02.0")) << console.Describe();
    EXPECT_EQ(console.Screen().Zone(12 + w), wheels[w].label) << console.Describe();
    console.Wheel(w, 2);
    ASSERT_TRUE(console.WaitFor([&] { return FadeIn(console) != 200; })) << console.Describe();
    const int moved = FadeIn(console).value_or(200) - 200;
    EXPECT_GT(moved, 0) << console.Describe();
    EXPECT_EQ(moved % wheels[w].step, 0) << moved << "\n" << console.Describe();
    EXPECT_LT(moved, wheels[w].below) << console.Describe();
  }
  EXPECT_EQ(console.Quit(), 0);
}

}  // namespace
