// The DMX map and fixture map grids over a small patch: texts, colours,
// rebuilds and the events a touch posts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pc_shell/map_grids.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/tests/rig_test_util.h"

namespace {

namespace flag = kelvo::dmx_flag;

// Channels 1 and 2 at addresses 1 and 2; a spot of four addresses at 2/3.
class MapGrids : public ::testing::Test {
 protected:
  // The patch is built on rig_ and committed; a commit that does not return Done fails every test
  // using the fixture.
  MapGrids() {
    kelvo::test::Place(rig_, 0, 0, 0, 0);
    kelvo::test::Place(rig_, 0, 1, 0, 1);
    const std::uint16_t spot = kelvo::test::AddMover(rig_);
    // The byte counts include the terminating zero: "Spot 575" is eight characters plus one, and
    // "Sp" is two plus one.
    std::memcpy(rig_.Library()->Slot(spot).FullName, "Spot 575", 9);
    std::memcpy(rig_.Library()->Slot(spot).ShortName, "Sp", 3);
    // 514 is zero-based: index 2 of the second universe, one-based 513 + 2 = 515, which is why the
    // spot reads "2/3(515)" in the fixture map.
    kelvo::test::Place(rig_, 1, 0, spot, 514);
    EXPECT_EQ(rig_.Commit(), msg::Done);
  }
  // Every event a grid posts through Recorder lands here in order; tests clear it between checks.
  std::vector<InputEvent> posted;
  PostEvent Recorder() {
    return [this](const InputEvent& e) { posted.push_back(e); };
  }
  template <class Grid>
  void Touch(Grid& grid, GridCellRef down, GridCellRef up) {
    // Two pixels in from each cell's corner, so press and release fall inside the named cells and
    // not on their borders.
    const GridRect d = grid.CellRect(down), u = grid.CellRect(up);
    grid.OnTouchDown(0, d.x + 2, d.y + 2);
    grid.OnTouchUp(0, u.x + 2, u.y + 2);
  }

  kelvo::CRigSetup live_;
  // Declared after live_, so live_ is already built when it is handed to rig_'s constructor.
  kelvo::CRigSetup rig_{live_, true};
};

TEST_F(MapGrids, DmxMapShowsFixturesAndParametersOfTheUniverse) {
  CGridDMXMap grid(Recorder());
  grid.SetViewport(800, 600);
  ASSERT_TRUE(grid.UpdateDisplay(TakeMapSnapshot(rig_, 0, 0), 0));
  EXPECT_EQ(grid.ColumnCount(), 13);
  EXPECT_EQ(grid.RowCount(), 258);
  EXPECT_EQ(grid.Text(4, 0), "Param");
  auto text = [&](std::uint32_t i, int part) {
    const GridCellRef c = CGridDMXMap::AddressCell(i, part);
    return std::string(grid.Text(c.row, c.column));
  };
  // Part 0 shows universe/address and part 5 the absolute address; address index 0 of the first
  // universe reads "1/1".
  EXPECT_EQ(text(0, 0), "1/1");
  EXPECT_EQ(text(1, 1), "2.Ch");
  EXPECT_EQ(text(1, 4), "Dimmer");
  EXPECT_EQ(text(1, 5), "2");
  EXPECT_EQ(text(2, 1), "");  // no fixture
  const GridCellRef ch = CGridDMXMap::AddressCell(0, 1);
  EXPECT_EQ(grid.ForeOf(ch), Rgb(255, 255, 0));

  // The second universe: rewritten numbers, the spot and its parameters.
  ASSERT_TRUE(grid.UpdateDisplay(TakeMapSnapshot(rig_, 1, 0), 0));
  // After the rebuild for the second universe, the same index reads "2/1", and its absolute
  // address is 512 + 1 = 513.
  EXPECT_EQ(text(0, 0), "2/1");
  EXPECT_EQ(text(0, 5), "513");
  EXPECT_EQ(text(2, 1), "1.Sp");
  EXPECT_EQ(grid.BackOf(CGridDMXMap::AddressCell(2, 1)), SchemeColour(0, 38));
  EXPECT_EQ(text(3, 1), "1");
  EXPECT_EQ(grid.ForeOf(CGridDMXMap::AddressCell(3, 1)), SchemeColour(0, 38));
  const char* params[4] = {"X", "X", "Y", "Dimmer"};
  // The spot's four addresses, at indices 2 to 5, name its parameters in order, with X taking two.
  for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(text(2 + k, 4), params[k]) << k;

  Touch(grid, CGridDMXMap::AddressCell(9, 0), CGridDMXMap::AddressCell(19, 0));
  // Indices 9 and 19 of the second universe are 513 + 9 = 522 and 513 + 19 = 532; the event
  // carries the release address before the press address.
  EXPECT_EQ(posted, (std::vector<InputEvent>{{3, 532, 522, 0}}));
  // Any row of an address's block stands for the address; a label for none.
  posted.clear();
  Touch(grid, CGridDMXMap::AddressCell(30, 4), CGridDMXMap::AddressCell(30, 1));
  // Row 7, column 0 is a label cell, so its event carries address 0 for both.
  Touch(grid, {7, 0}, {7, 0});
  EXPECT_EQ(posted, (std::vector<InputEvent>{{3, 543, 543, 0}, {3, 0, 0, 0}}));
}

TEST_F(MapGrids, DmxMapLevelsAndCurvesOfDimmerChannels) {
  MapSnapshot s = TakeMapSnapshot(rig_, 0, 0);
  const struct {
    std::uint32_t flags;
    const char* gm;
    const char* curve;
  } cases[] = {
      {flag::Dimmer | flag::GrandMaster | 255, "Yes/FL", "Linear"},
      {flag::Dimmer | flag::GrandMaster | 1, "Yes/zr", "Linear"},
      {flag::Dimmer | flag::GrandMaster | 128 | 1 << flag::CurveShift, "Yes/50%", "Inv"},
      {flag::Dimmer | 10, "No/03%", "Linear"},
      {255, "No/00", ""},
  };
  // Each case fills the next address of the snapshot with its own fixture, number and start, so
  // each row holds one case.
  for (std::uint32_t i = 0; i < std::size(cases); ++i) {
    MapAddressState& a = s.addresses[i];
    a.fixture = static_cast<std::uint16_t>(i);
    a.number = static_cast<std::uint16_t>(i);
    a.start = static_cast<std::uint16_t>(i);
    // The low byte is the level: 10 reads 03% since 10 * 100 / 255 ≈ 3.9 is cut down, and 128
    // reads 50%. Without the Dimmer flag the curve cell stays empty.
    a.flags = cases[i].flags;
  }
  // Marks address index 1 only, so only its first cell takes kSelected.
  s.selected.set(1);
  CGridDMXMap grid(Recorder());
  ASSERT_TRUE(grid.UpdateDisplay(s, 0x80));
  for (std::uint32_t i = 0; i < std::size(cases); ++i) {
    const GridCellRef gm = CGridDMXMap::AddressCell(i, 2), curve = CGridDMXMap::AddressCell(i, 3);
    EXPECT_EQ(grid.Text(gm.row, gm.column), cases[i].gm) << i;
    EXPECT_EQ(grid.Text(curve.row, curve.column), cases[i].curve) << i;
  }
  EXPECT_EQ(grid.BackOf(CGridDMXMap::AddressCell(1, 0)), CGridDMXMap::kSelected);
  EXPECT_EQ(grid.BackOf(CGridDMXMap::AddressCell(0, 0)), CGridDMXMap::kUnselected);
}

TEST_F(MapGrids, FixtureMapListsTheSetWorkedOn) {
  CGridFixtureMap grid(Recorder());
  grid.SetViewport(800, 600);
  // The third argument picks the set the fixture map lists: 1 gives the spot, and 0 the channels.
  MapSnapshot s = TakeMapSnapshot(rig_, 0, 1);
  ASSERT_TRUE(grid.UpdateDisplay(s, 0));
  EXPECT_EQ(grid.Text(0, 2), "Main Patch  ");
  EXPECT_EQ(grid.Text(1, 0), "1");
  EXPECT_EQ(grid.Text(1, 1), "Spot 575");
  EXPECT_EQ(grid.Text(1, 2), "2/3(515) ");
  EXPECT_EQ(grid.Text(1, 4), "no ");
  EXPECT_EQ(grid.BackOf({1, 1}), SchemeColour(0, 14));
  EXPECT_EQ(grid.ForeOf({1, 1}), SchemeColour(0, 38));

  // Five addresses take two lines and a taller row; a selected spot is inverted.
  s.fixtures[0].main = {0, 1, 2, 3, 513};
  s.fixtures[0].selected = true;
  // Options 4 turns the column from "no " to "Yes".
  s.fixtures[0].options = 4;
  ASSERT_TRUE(grid.UpdateDisplay(s, 0x40));
  EXPECT_EQ(grid.Text(1, 2), "1/1(1) 1/2(2) 1/3(3) 1/4(4) \n2/2(514) ");
  EXPECT_EQ(grid.RowHeight(1), grid.RowHeight(0) + grid.metrics.line_height);
  EXPECT_EQ(grid.BackOf({1, 1}), SchemeColour(0, 38));
  EXPECT_EQ(grid.Text(1, 4), "Yes");
  // The 0x01 mask asks for nothing this grid shows, so no rebuild is reported.
  EXPECT_FALSE(grid.UpdateDisplay(s, 0x01));  // nothing asked

  Touch(grid, {1, 3}, {1, 5});
  Touch(grid, {0, 0}, {0, 0});
  // Any column of row 1 stands for fixture 1, and the header row posts 0.
  EXPECT_EQ(posted, (std::vector<InputEvent>{{3, 1, 1, 0}, {3, 0, 0, 0}}));

  // The channels: another set, rebuilt with its slot count.
  ASSERT_TRUE(grid.UpdateDisplay(TakeMapSnapshot(rig_, 0, 0), 0));
  EXPECT_EQ(grid.Text(2, 1), "Channel");
  // Channels take the same yellow foreground as in the DMX map.
  EXPECT_EQ(grid.ForeOf({2, 1}), Rgb(255, 255, 0));
}

}  // namespace
