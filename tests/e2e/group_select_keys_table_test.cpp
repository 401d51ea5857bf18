// The keys of the group select screen on the moving-light rig: a group
// number, typed or on a U-key, selects that group; a missing one is
// answered; HIGHLIGHT, the editor's keys and the wheels take the group to
// the editor; BACK and the keys of the screen before leave it. Each row states what a user sees: the command line, the answer,
// the fixtures' levels after FULL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using flow::RigConsole;
using Row = flow::KeyRow<RigConsole>;

// The channels 1..24 (the built-in group "All Chns") stand at `level`.
bool AllChannelsAt(RigConsole& c, int level) {
  return c.WaitFor([&] {
    for (int a = 1; a <= 24; ++a)
      if (c.Level(a) != level) return false;
    return true;
  });
}

// Group 1 holds spots 2 and 3; stored from the panel.
void StoreGroupOne(RigConsole& console) {
  flow::KeysAnswer(console, "ML 2 Thru 3 Full Store Group 1 Enter", "GROUP STORED(#1)");
  console.Reset();
  console.Keys("ML 1 Thru 4 Zero");
  console.Reset();
}

TEST(GroupSelectKeysTable, AGroupNumberSelectsThatGroup) {
  Row rows[] = {
      {"number n: the group typed is selected", nullptr, "Group 1 Enter Full",
       [](RigConsole& c) { return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}); }},
      {"number n: a group that does not exist is answered", nullptr, "Group 5 Enter",
       flow::Says<RigConsole>("RECORD NOT FOUND")},
      {"a key of the editor: the group typed is applied, then the key acts in the editor", nullptr, "Group 1 Full",
       [](RigConsole& c) {
         return flow::RigShows(c, flow::kDimmer, {0, 255, 255, 0}) && c.ScreenId() == screen::Id::kParameterEditor;
       }},
      {"\"Highlight\": the group typed goes to the editor, highlighted", nullptr, "Group 1 [Highlight]",
       [](RigConsole& c) {
         const std::string cells = c.MainArea();
         return cells.find("2.HiLt") != std::string::npos && cells.find("3.HiLt") != std::string::npos &&
                cells.find("1.HiLt") == std::string::npos && cells.find("4.HiLt") == std::string::npos;
       }},
      {"wheel: the parameter of the wheel moves for the group, in the editor", nullptr, "Group 1 Enter W1+8",
       [](RigConsole& c) {
         return c.WaitFor([&] { return c.Level(flow::RigAddress(2, flow::kDimmer)) != 0; }) &&
                c.Level(flow::RigAddress(2, flow::kDimmer)) == c.Level(flow::RigAddress(3, flow::kDimmer)) &&
                c.Level(flow::RigAddress(1, flow::kDimmer)) == 0 &&
                (c.ScreenId() == screen::Id::kEditor || c.ScreenId() == screen::Id::kParameterEditor);
       }},
      {"BACK: the groups chosen are dropped and the screen before comes back", nullptr, "Group 1 [Back <<]",
       [](RigConsole& c) { return c.ScreenId() == screen::Id::kMain && c.CommandLine() == ">"; }},
      {"a key of the screen before: that screen acts on it", nullptr, "Group Scene",
       [](RigConsole& c) { return c.ScreenId() == screen::Id::kScene; }},
      // The U-keys number the cells the screen shows: U1 is the first cell's
      // group, whatever page and row the screen opens on.
      {"U-key: the group of the cell above it is typed on the level and selected", flow::UKeysAsNumberKeys, "Group",
       [](RigConsole& c) {
         const std::vector<flow::LcdCell> cells = c.Screen().Cells();
         if (cells.empty()) return false;
         const int first = std::atoi(cells.front().text.c_str());
         c.Keys("U1");
         return c.CommandLine() == "> Group " + std::to_string(first) && !c.Shows("RECORD NOT FOUND");
       }},
  };
  flow::RunKeyTableOnNewConsole<RigConsole>(rows, StoreGroupOne);
}

// Every U-key under a cell that shows a group selects the group that cell
// names.
TEST(GroupSelectKeysTable, EveryUKeyUnderAGroupCellSelectsThatGroup) {
  RigConsole console;
  ASSERT_FALSE(HasFatalFailure());
  flow::UKeysAsNumberKeys(console);
  console.Keys("Group");
  ASSERT_TRUE(console.WaitForCommandLine("> Group")) << console.Describe();
  const std::vector<flow::LcdCell> cells = console.Screen().Cells();
  ASSERT_FALSE(cells.empty()) << console.Describe();
  int named = 0;
  for (std::size_t i = 0; i < cells.size() && i < 12; ++i) {
    // "61.All\nChns": the number, then the group's name; a free number shows
    // no name.
    const std::string& text = cells[i].text;
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 1 >= text.size()) continue;
    const int number = std::atoi(text.c_str());
    const std::string name = text.substr(dot + 1);
    if (name.find_first_not_of(" \n") == std::string::npos) continue;
    ++named;
    SCOPED_TRACE("U" + std::to_string(i + 1) + " under \"" + text + "\"");
    console.Reset();
    console.Keys("Group U" + std::to_string(i + 1));
    EXPECT_EQ(console.CommandLine(), "> Group " + std::to_string(number)) << console.Describe();
    EXPECT_FALSE(console.Shows("RECORD NOT FOUND")) << console.Describe();
  }
  EXPECT_GE(named, 9) << "the built-in groups and the rig's device types\n" << console.Describe();
  // The first cell, "61.All Chns", and its key: every channel.
  ASSERT_EQ(cells.front().text.substr(0, 6), "61.All") << console.Describe();
  console.Reset();
  console.Keys("Group U1 Full");
  EXPECT_TRUE(AllChannelsAt(console, 255)) << console.Describe();
  EXPECT_TRUE(flow::RigShows(console, flow::kDimmer, {0, 0, 0, 0})) << flow::RigLevels(console);
}

}  // namespace
