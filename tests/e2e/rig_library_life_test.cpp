// Libraries and groups walked on the moving-light rig: stored by fixture and
// by device, the built-in colour libraries and groups, recalled on the whole
// selection and on part of it, played, edited, copied, deleted, saved and
// loaded, as a user drives them from the panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/rig_console.h"

namespace {

using flow::RigConsole;
using flow::RigAddress;

// Spot n's `offset` sends levels[n - 1].
bool WaitForSpotLevels(RigConsole& console, int offset, const std::vector<int>& levels) {
  return console.WaitFor([&] {
    for (int spot = 1; spot <= flow::kRigSpots; ++spot)
      if (console.Level(RigAddress(spot, offset)) != levels[spot - 1]) return false;
    return true;
  });
}

// Every spot's `offset` sends `level`.
bool WaitForSpots(RigConsole& console, int offset, int level) {
  return WaitForSpotLevels(console, offset, std::vector<int>(flow::kRigSpots, level));
}

std::string SpotLevels(const RigConsole& console, int offset) {
  std::string out;
  for (int spot = 1; spot <= flow::kRigSpots; ++spot)
    out += " " + std::to_string(console.Level(RigAddress(spot, offset)).value_or(-1));
  return out;
}

// The rig's device file reads back whole: every spot stands at its homes,
// and the built-in colour library "Green" finds the wheel's step by name on
// every spot.
TEST(RigLibraryLife, RigPatchesFourSpotsFromTheLibrary) {
  RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter");
  EXPECT_TRUE(WaitForSpots(console, flow::kColour, 55)) << SpotLevels(console, flow::kColour) << "\n"
                                                        << console.Describe();
  EXPECT_TRUE(WaitForSpots(console, flow::kDimmer, 255)) << SpotLevels(console, flow::kDimmer);
}

// Libraries of the colour and the beam row stored by device (the store's
// default) hold one value per device type: recalled on any spots of that
// type they light every one of them, whichever spot they were taken from.
TEST(RigLibraryLife, LibraryByDeviceReachesEverySelectedSpot) {
  struct Bank {
    const char* key;
    int offset, value;  // the wheel's "Green" (55) and "Star" (50)
  } banks[] = {{"Color", flow::kColour, 55}, {"Beam", flow::kGobo, 50}};
  for (const Bank& bank : banks) {
    RigConsole console;
    ASSERT_TRUE(console.Started()) << console.Describe();
    if (HasFatalFailure()) return;
    console.Keys(std::string("ML 1 Thru 4 Full ") + bank.key);
    if (bank.offset == flow::kColour) {
      console.Keys("Lib 7 0 Enter");
    } else {
      ASSERT_TRUE(console.SoftKey("Step UP")) << console.Describe();
      ASSERT_TRUE(console.SoftKey("Step UP")) << console.Describe();
    }
    ASSERT_TRUE(WaitForSpots(console, bank.offset, bank.value)) << flow::RigLevels(console) << console.Describe();
    // The selection cleared, the wheels are back on the focus bank: the
    // store names its row.
    console.Keys(std::string("Shift CE Store ") + bank.key + " 1 Enter");
    ASSERT_TRUE(console.WaitForText("LIB STORED(#1)")) << console.Describe();
    struct Recall {
      const char* selection;
      bool lit[flow::kRigSpots];
    } recalls[] = {
        {"ML 1 Thru 4", {true, true, true, true}},
        {"ML 3 Thru 4", {false, false, true, true}},
        {"ML 2", {false, true, false, false}},
    };
    for (const Recall& r : recalls) {
      console.Keys(std::string("Reset ") + r.selection + " Full Focus " + bank.key + " Lib 1 Enter");
      EXPECT_TRUE(console.WaitFor([&] {
        for (int spot = 1; spot <= flow::kRigSpots; ++spot)
          if (console.Level(RigAddress(spot, bank.offset)) != (r.lit[spot - 1] ? bank.value : 0)) return false;
        return true;
      })) << bank.key << ", " << r.selection << "\n" << flow::RigLevels(console) << console.Describe();
      console.Keys("Shift CE");
    }
  }
}

// `keys` set the programmer, which is then stored By Fixture as colour
// library `number`.
void StoreLibraryByFixture(RigConsole& console, const std::string& keys, int number) {
  console.Keys(keys + " Store Color");
  ASSERT_TRUE(console.SoftKey("By Fixture")) << console.Describe();
  console.Keys(std::to_string(number) + " Enter");
  ASSERT_TRUE(console.WaitForText("LIB STORED(#" + std::to_string(number) + ")")) << console.Describe();
}

// A library stored by fixture holds each spot's own value: recalled on a
// wider selection it gives the spots it stores their values and leaves the
// others as they were, whatever the selection holds.
TEST(RigLibraryLife, LibraryByFixtureGivesEachStoredSpotItsOwnValue) {
  RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  if (HasFatalFailure()) return;
  StoreLibraryByFixture(console, "ML 1 Full Color Lib 6 3 Enter Shift CE ML 2 Full Color Lib 6 7 Enter Shift CE", 1);
  if (HasFatalFailure()) return;
  struct Recall {
    const char* keys;
    std::vector<int> colour;
  } recalls[] = {
      {"ML 1 Thru 4 Full Focus Color Lib 1 Enter", {15, 35, 0, 0}},
      {"ML 2 Thru 4 Full Focus Color Lib 1 Enter", {0, 35, 0, 0}},
      {"ML 3 Thru 4 Full Color Lib 7 0 Enter Shift CE ML 1 Thru 4 Focus Color Lib 1 Enter", {15, 35, 55, 55}},
  };
  for (const Recall& r : recalls) {
    console.Keys(std::string("Reset ") + r.keys);
    EXPECT_TRUE(WaitForSpotLevels(console, flow::kColour, r.colour)) << r.keys << "\n" << flow::RigLevels(console) << console.Describe();
    console.Keys("Shift CE");
  }
}

// The four spots panned with the wheel and the pan stored as focus library
// 1 (the focus row stores by fixture); `pan` gets each spot's coarse pan as
// the console sends it at home, where the console is done with the wheel.
void StorePannedFocusLibrary(RigConsole& console, std::vector<int>& pan) {
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 Full Focus");
  console.Wheel(1, 8);
  ASSERT_TRUE(flow::GoHome(console)) << console.Describe();
  const auto levels = flow::SteadyLevels(console, [&]() -> std::optional<std::vector<int>> {
    std::vector<int> now;
    for (int spot = 1; spot <= flow::kRigSpots; ++spot) now.push_back(console.Level(RigAddress(spot, flow::kPan)).value_or(0));
    if (now[0] <= 128) return std::nullopt;
    return now;
  });
  ASSERT_TRUE(levels) << flow::RigLevels(console) << console.Describe();
  pan = *levels;
  console.Keys("Store Lib 1 Enter");
  ASSERT_TRUE(console.WaitForText("LIB STORED(#1)")) << console.Describe();
}

// A focus library copied, moved and deleted: the copy and the moved one
// recall the stored pan on every selected spot at once, the numbers left
// behind answer RECORD NOT FOUND.
TEST(RigLibraryLife, FocusLibraryCopiedMovedAndDeleted) {
  RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  std::vector<int> pan;
  StorePannedFocusLibrary(console, pan);
  if (HasFatalFailure()) return;
  const std::vector<int> home(flow::kRigSpots, 128);
  struct Road {
    const char* keys;
    const char* answer;
    const char* recall;  // on spots 1 thru 4
    bool found;
  } roads[] = {
      {"Copy Focus Lib 1 At 2 Enter", "LIB STORED(#2)", "Focus Lib 2 Enter", true},
      {"Shift Copy Focus Lib 2 At 3 Enter", nullptr, "Focus Lib 3 Enter", true},
      {"Reset", nullptr, "Focus Lib 2 Enter", false},
      {"Focus Lib 3 Delete", "ARE YOU SURE?", "Focus Lib 3 Enter", false},
      {"Reset", nullptr, "Focus Lib 1 Enter", true},
  };
  for (const Road& road : roads) {
    console.Keys(std::string("Reset ") + road.keys);
    if (road.answer != nullptr) {
      EXPECT_TRUE(console.WaitForText(road.answer)) << road.keys << "\n" << console.Describe();
    }
    if (road.answer != nullptr && road.answer == std::string("ARE YOU SURE?")) {
      ASSERT_TRUE(console.SoftKey("O.K.")) << console.Describe();
      EXPECT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
    }
    console.Keys(std::string("Reset ML 1 Thru 4 Full ") + road.recall);
    if (road.found) {
      EXPECT_TRUE(WaitForSpotLevels(console, flow::kPan, pan)) << road.keys << ", " << road.recall << "\n" << flow::RigLevels(console) << console.Describe();
    } else {
      EXPECT_TRUE(console.WaitForText("RECORD NOT FOUND")) << road.keys << ", " << road.recall << "\n" << console.Describe();
      EXPECT_TRUE(WaitForSpotLevels(console, flow::kPan, home)) << road.recall << "\n" << flow::RigLevels(console);
    }
  }
}

// STORE pressed while a library list is open and no library chosen goes on
// to that row's store screen, which waits for the number, as STORE, LIB does
// from home: the number and ENTER store the library.
TEST(RigLibraryLife, StoreOnAnOpenLibraryListAsksForTheNumber) {
  RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  if (HasFatalFailure()) return;
  console.Keys("ML 1 Thru 4 Full Color Lib 7 0 Enter");
  ASSERT_TRUE(WaitForSpots(console, flow::kColour, 55)) << flow::RigLevels(console) << console.Describe();
  console.Keys("Lib Store");
  EXPECT_TRUE(console.WaitForCommandLine("Store: Lib Color")) << console.Describe();
  console.Keys("1 Enter");
  ASSERT_TRUE(console.WaitForText("LIB STORED(#1)")) << console.Describe();
  console.Keys("Reset ML 2 Full Focus Color Lib 1 Enter");
  EXPECT_TRUE(console.WaitForLevel(RigAddress(2, flow::kColour), 55)) << flow::RigLevels(console) << console.Describe();
}

// A stored group, a library stored by fixture and the built-in groups and
// colour libraries after the show is saved and loaded back: each recall
// lights the spots it names and no other.
TEST(RigLibraryLife, GroupsAndLibrariesComeBackWithTheShow) {
  RigConsole console;
  ASSERT_TRUE(console.Started()) << console.Describe();
  if (HasFatalFailure()) return;
  console.Keys("ML 2 Thru 3 Full Store Group 1 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#1)")) << console.Describe();
  StoreLibraryByFixture(console, "Reset ML 1 Thru 4 Full Focus Color Lib 6 3 Enter Shift CE", 2);
  if (HasFatalFailure()) return;
  console.Keys("Reset Setup");
  for (const char* key : {"Save Show", "1", "Save"}) {
    if (key[0] == '1') console.Keys(key);
    else ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  }
  ASSERT_TRUE(console.WaitForText("SAVE SUCCESSFUL")) << console.Describe();
  console.Keys("Setup Reset ML 1 Thru 4 Zero Reset Setup");
  ASSERT_TRUE(console.SoftKey("Load Show")) << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey("Load")) << console.Describe();
  ASSERT_TRUE(console.WaitForText("LOAD SUCCESSFUL")) << console.Describe();
  console.Keys("Setup");

  struct Recall {
    const char* keys;
    int offset;
    std::vector<int> level;
  } recalls[] = {
      {"Group 1 Enter Full", flow::kDimmer, {0, 255, 255, 0}},
      {"Group 6 7 Enter Full", flow::kDimmer, {0, 255, 0, 255}},  // "Even Spots"
      {"ML 4 Full Focus Color Lib 2 Enter", flow::kColour, {0, 0, 0, 15}},
      {"ML 1 Thru 3 Full Focus Color Lib 6 7 Enter", flow::kColour, {35, 35, 35, 0}},  // "Blue"
  };
  for (const Recall& r : recalls) {
    console.Keys(std::string("Reset ") + r.keys);
    EXPECT_TRUE(WaitForSpotLevels(console, r.offset, r.level)) << r.keys << "\n" << flow::RigLevels(console) << console.Describe();
    console.Keys("Shift CE");
  }
}

// Focus library 1 (StorePannedFocusLibrary), colour library 1 ("Green", 55
// on the wheel), beam library 1 ("Star", 50 on the gobo wheel) and group 2
// (spot 2); ends at home with the editor cleared.
void StoreLibraryOfEachBank(RigConsole& console, std::vector<int>& pan) {
  ASSERT_TRUE(console.Started()) << console.Describe();
  StorePannedFocusLibrary(console, pan);
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("Reset ML 1 Thru 4 Full Color Lib 7 0 Enter Shift CE Store Color 1 Enter");
  ASSERT_TRUE(console.WaitForText("LIB STORED(#1)")) << console.Describe();
  console.Keys("Reset ML 1 Thru 4 Full Beam");
  ASSERT_TRUE(console.SoftKey("Step UP")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Step UP")) << console.Describe();
  ASSERT_TRUE(WaitForSpots(console, flow::kGobo, 50)) << flow::RigLevels(console);
  console.Keys("Shift CE Store Beam 1 Enter");
  ASSERT_TRUE(console.WaitForText("LIB STORED(#1)")) << console.Describe();
  console.Keys("ML 2 Full Store Group 2 Enter");
  ASSERT_TRUE(console.WaitForText("GROUP STORED(#2)")) << console.Describe();
  console.Keys("Reset Shift CE");
  ASSERT_TRUE(WaitForSpots(console, flow::kColour, 0)) << flow::RigLevels(console) << console.Describe();
}

// A bank key and LIB 1 after each state a user leaves behind with another
// bank chosen last: the library of the bank named reaches every spot, and
// the pan stays where the state left it (home, or focus library 1 where the
// state recalled it).
TEST(RigLibraryLife, BankKeyThenLibAfterEveryState) {
  RigConsole console;
  std::vector<int> panned;
  StoreLibraryOfEachBank(console, panned);
  if (HasFatalFailure()) return;
  const std::vector<int> home(flow::kRigSpots, 128);
  const struct {
    const char* state;  // after RESET, another bank chosen last
    const char* line;   // on spots 1 thru 4
    int offset, level;  // what the line's library sets on every spot
    bool focus_recalled;
  } roads[] = {
      {"Color Shift CE", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset ML 1 Full", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset ML 1 Thru 4 Full Focus Lib 1 Enter", "Color Lib 1 Enter", flow::kColour, 55, true},
      {"Color Reset ML 1 Thru 4 Full Color Lib 6 7 Enter Shift CE", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset ML 1 Thru 4 Full Beam Lib 1 Enter Shift CE", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset ML 2 Full Store Group 3 Enter", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset ML 3 Full Color Lib 6 3 Enter Store Color 2 Enter", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Color Reset Group 2 Enter Full", "Color Lib 1 Enter", flow::kColour, 55, false},
      {"Beam Reset Group 2 Enter Full", "Beam Lib 1 Enter", flow::kGobo, 50, false},
      {"Beam Shift CE", "Beam Lib 1 Enter", flow::kGobo, 50, false},
  };
  for (const auto& road : roads) {
    console.Keys(std::string("Reset ML 1 ") + road.state);
    console.Keys(std::string("ML 1 Thru 4 ") + road.line);
    const std::string what = std::string("after \"") + road.state + "\": " + road.line + "\n";
    EXPECT_TRUE(WaitForSpots(console, road.offset, road.level)) << what << flow::RigLevels(console) << console.Describe();
    EXPECT_TRUE(WaitForSpotLevels(console, flow::kPan, road.focus_recalled ? panned : home))
        << what << flow::RigLevels(console) << console.Describe();
    console.Keys("Reset Shift CE");
  }
  // With the selection cleared the wheels are on the focus bank again, and
  // STORE LIB stores into that bank's row.
  console.Keys("Reset ML 1 Color Shift CE Store Lib");
  EXPECT_TRUE(console.WaitForCommandLine("Store: Lib Focus")) << console.Describe();
}

}  // namespace
