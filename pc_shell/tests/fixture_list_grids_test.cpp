// The Spots and Extra grids: one row per fixture with its parameters in
// columns, the selection mark on the labels, the library number, and touches
// on the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_shell/fixture_list_grids.h"

namespace {

// Only id, bank and level are set; owner, library, delay and the rest keep their defaults.
LiveParameterState Parameter(std::uint16_t id, std::uint32_t bank, std::uint16_t level) {
  LiveParameterState p;
  p.id = id;
  p.bank = bank;
  p.level = level;
  return p;
}

// n movers in slots 0..n-1 of the set: X (bank 0), Dimmer (bank 0), Cyan (bank 1).
LiveGridSnapshot Movers(std::uint32_t set, std::uint32_t n) {
  LiveGridSnapshot s;
  s.taken = true;
  // The slot count matches the fixtures pushed below, one per slot 0..n-1.
  s.slot_count[set] = n;
  for (std::uint32_t k = 0; k < n; ++k) {
    LiveFixtureState f;
    f.slot = k;
    f.device_name = "Spot 575";
    // The ids 1, 5 and 7 come back as the header names X, Dimmer and Cyan, and the header cell's
    // Data holds the id, so Data(0, 2) is 5.
    f.parameters = {Parameter(1, 0, 0), Parameter(5, 0, 255), Parameter(7, 1, 0)};
    s.sets[set].push_back(f);
  }
  return s;
}

template <class Grid>
class ListGrid : public ::testing::Test {
 protected:
  // Every event the grid posts lands in posted, so the tests compare touches by the events they
  // send. The 800 x 400 viewport gives the cells real rectangles to touch.
  ListGrid() : grid([this](const InputEvent& e) { posted.push_back(e); }) { grid.SetViewport(800, 400); }
  // Presses 2 pixels inside the down cell and releases 2 pixels inside the up cell. Different
  // cells make a drag over rows.
  void Touch(GridCellRef down, GridCellRef up) {
    const GridRect d = grid.CellRect(down), u = grid.CellRect(up);
    grid.OnTouchDown(0, d.x + 2, d.y + 2);
    grid.OnTouchUp(0, u.x + 2, u.y + 2);
  }
  std::vector<InputEvent> posted;
  Grid grid;
};
using SpotsGridTest = ListGrid<CSpotsGrid>;
using ExtraGridTest = ListGrid<CExtraGrid>;

// Five fixtures give a header row plus five rows, so slot 3 sits at row 4 and slot 1 is labelled
// "2. ". Level 128 of 255 shows as 50 and library 12 as "(F12)", while the Dimmer's 255 shows as
// "FL".
TEST_F(SpotsGridTest, RowsOfFixturesColumnsOfParameters) {
  LiveGridSnapshot s = Movers(1, 5);
  s.sets[1][3].parameters[0].level = 128;
  s.sets[1][3].parameters[0].owner = 5;
  s.sets[1][3].parameters[0].owner_plays = OwnerPlays::kScene;
  s.sets[1][3].parameters[0].library = 12;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(0, 0), "Spots");
  EXPECT_EQ(grid.Text(0, 1), "X");
  EXPECT_EQ(grid.Text(0, 2), "Dimmer");
  EXPECT_EQ(grid.Text(0, 3), "Cyan");
  EXPECT_EQ(grid.Data(0, 2), 5u);
  EXPECT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.Text(2, 0), "2. Spot 575");
  EXPECT_EQ(grid.Text(2, 2), "FL");
  EXPECT_EQ(grid.Text(4, 1), "50 (F12)");
  EXPECT_EQ(grid.BackOf({4, 1}), SchemeColour(0, 43));
  EXPECT_EQ(grid.fixed_text, Rgb(0, 0, 180));
}

TEST_F(SpotsGridTest, SelectedFixturesAreMarkedOnTheirLabels) {
  LiveGridSnapshot s = Movers(1, 3);
  s.sets[1][1].selected = true;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(2, 0), "2. Spot 575+");
  s.sets[1][1].selected = false;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(2, 0), "2. Spot 575");
}

// With time_rows each fixture gets a "Time:" row under it: 1 + 2 * 2 = 5 rows, and fixture 1
// starts at row 3. Delay 6500 shows as 1:05.0, that is 65 seconds at 100 per second.
TEST_F(SpotsGridTest, TimeRowsFollowEachFixture) {
  LiveGridSnapshot s = Movers(1, 2);
  s.time_rows = true;
  s.sets[1][1].parameters[1].owner = 0;
  s.sets[1][1].parameters[1].delay = 6500;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Text(3, 0), "2. Spot 575");
  EXPECT_EQ(grid.Text(4, 0), "Time:");
  EXPECT_EQ(grid.Text(4, 2), "1:05.0 D");
  EXPECT_EQ(grid.FixtureRow(1), 3);
}

// Dragging over the labels of rows 3 to 5 posts the two events compared here. A touch on a
// parameter cell posts nothing.
TEST_F(SpotsGridTest, TouchesOnLabelsSelectSpots) {
  ASSERT_TRUE(grid.UpdateDisplay(Movers(1, 6)));
  Touch({3, 0}, {5, 0});
  EXPECT_EQ(posted, (std::vector<InputEvent>{{4, 1, 0, 1}, {54, 5, 3, 0}}));
  posted.clear();
  Touch({3, 2}, {3, 2});  // a parameter cell
  EXPECT_TRUE(posted.empty());
}

// While set 2 is not current, the first event carries set 2 ahead of the selection. Once
// current_set is 2 that event is dropped and only one is posted.
TEST_F(ExtraGridTest, TouchesSelectTheExtraSetFirstWhenNeeded) {
  LiveGridSnapshot s = Movers(2, 4);
  ASSERT_TRUE(grid.UpdateDisplay(s));
  EXPECT_EQ(grid.Text(0, 0), "Extra");
  EXPECT_EQ(grid.fixed_text, SchemeColour(0, 40));
  Touch({1, 0}, {3, 0});
  EXPECT_EQ(posted, (std::vector<InputEvent>{{4, 2, 0, 0}, {3, 3, 1, 0}}));
  posted.clear();
  s.current_set = 2;
  ASSERT_TRUE(grid.UpdateDisplay(s));
  Touch({2, 0}, {2, 0});
  EXPECT_EQ(posted, (std::vector<InputEvent>{{3, 2, 2, 0}}));
}

// All fixtures are in set 1, so the Extra grid has none. UpdateDisplay still succeeds, but the
// grid stays unbuilt and empty.
TEST_F(ExtraGridTest, NoExtrasBuildsNothing) {
  EXPECT_TRUE(grid.UpdateDisplay(Movers(1, 3)));
  EXPECT_FALSE(grid.IsDisplayReady());
  EXPECT_EQ(grid.RowCount(), 0);
}

}  // namespace
