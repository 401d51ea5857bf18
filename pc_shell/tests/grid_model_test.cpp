// The display grids' common model: cell lines, colours, geometry with fixed
// cells and scrolling, the visible range, the scroll flags and row search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_shell/grid_model.h"

namespace {

// Copies each view into a string so the result can be compared with EXPECT_EQ.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view l : CellLines(text)) out.emplace_back(l);
  return out;
}

// A newline at the very start is dropped, blank lines in the middle stay, and empty text gives no
// lines at all.
TEST(CellLines, SplitAtNewlinesSkippingOneAtEachLineStart) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines("Level\n50"), (V{"Level", "50"}));
  EXPECT_EQ(Lines("\nsecond"), (V{"second"}));  // a leading newline starts with the second line
  EXPECT_EQ(Lines("a\n\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(Lines(""), V{});
}

// Scheme 0 and scheme 1 are both addressed by entry index. The same index can hold different
// colours in the two schemes.
TEST(ColourSchemes, NamedEntriesOfBothSchemes) {
  EXPECT_STREQ(ColourSchemeName(0), "Basic Black");
  EXPECT_STREQ(ColourSchemeName(1), "Standard Gray");
  EXPECT_EQ(SchemeColour(0, 14), Rgb(0, 0, 0));
  EXPECT_EQ(SchemeColour(1, 14), Rgb(192, 192, 192));
  EXPECT_EQ(SchemeColour(0, 39), Rgb(255, 255, 0));
  EXPECT_EQ(SchemeColour(1, 39), Rgb(255, 255, 96));
  EXPECT_EQ(SchemeColour(1, 48), Rgb(0, 0, 180));
  EXPECT_EQ(SchemeColour(0, 60), Rgb(255, 255, 255));
}

// The U Keys grid's own entries: both schemes alike but for entry 12.
TEST(ColourSchemes, HoldThePlaybackAndFixtureKeyColours) {
  // One row of the table: an entry and its expected colour in scheme 0 (black) and scheme 1
  // (gray).
  struct Entry {
    std::uint32_t entry;
    GridColour black, gray;
  };
  const GridColour white = Rgb(255, 255, 255);
  // Only entry 12 differs between the schemes. Every other entry listed must match in both.
  for (const Entry& e : {Entry{12, Rgb(0, 0, 0), Rgb(192, 192, 192)}, Entry{18, Rgb(10, 121, 40), Rgb(10, 121, 40)},
                         Entry{19, white, white}, Entry{20, Rgb(0, 200, 0), Rgb(0, 200, 0)}, Entry{21, white, white},
                         Entry{22, Rgb(130, 0, 0), Rgb(130, 0, 0)}, Entry{23, white, white},
                         Entry{24, Rgb(225, 0, 0), Rgb(225, 0, 0)}, Entry{25, white, white},
                         Entry{30, Rgb(0, 0, 180), Rgb(0, 0, 180)}, Entry{31, white, white},
                         Entry{32, Rgb(15, 207, 217), Rgb(15, 207, 217)}, Entry{33, Rgb(0, 0, 0), Rgb(0, 0, 0)},
                         Entry{34, Rgb(235, 117, 0), Rgb(235, 117, 0)}, Entry{35, white, white},
                         Entry{36, Rgb(255, 120, 0), Rgb(255, 120, 0)}, Entry{37, white, white}}) {
    EXPECT_EQ(SchemeColour(0, e.entry), e.black) << "entry " << e.entry;
    EXPECT_EQ(SchemeColour(1, e.entry), e.gray) << "entry " << e.entry;
  }
}

// 1 fixed row and column of 50 x 20, then cells of 30 x 10.
class Model : public ::testing::Test {
 protected:
  // After the 50 px fixed column, the 110 px width leaves 60 px, which is two 30 px columns. After
  // the 20 px fixed row, the 60 px height leaves 40 px, which is four 10 px rows.
  Model() : grid(kGridChannel) {
    grid.SetColumnCount(6);
    grid.SetRowCount(10);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(0, 50);
    grid.SetRowHeight(0, 20);
    grid.SetViewport(110, 60);  // 2 columns and 4 rows beside the fixed ones
  }
  CGridModel grid;
};

// kDefaultColour leaves that side following the grid's text_colour. SetColours returns true only
// when something changed. Row 40 lies outside the 10 rows, so SetText refuses it.
TEST_F(Model, DefaultColourMarkerTakesTheGridsColours) {
  grid.text_background = Rgb(1, 2, 3);
  grid.text_colour = Rgb(4, 5, 6);
  EXPECT_EQ(grid.BackOf({2, 2}), Rgb(1, 2, 3));
  EXPECT_EQ(grid.ForeOf({2, 2}), Rgb(4, 5, 6));
  EXPECT_TRUE(grid.SetColours(2, 2, Rgb(9, 9, 9), kDefaultColour));
  EXPECT_FALSE(grid.SetColours(2, 2, Rgb(9, 9, 9), kDefaultColour));  // unchanged
  EXPECT_EQ(grid.BackOf({2, 2}), Rgb(9, 9, 9));
  EXPECT_EQ(grid.ForeOf({2, 2}), Rgb(4, 5, 6));
  EXPECT_FALSE(grid.SetText(40, 0, "outside"));
}

// x 0..49 hits the fixed column and 50..79 hits column 1. y 59 hits row 1 + (59 - 20) / 10 = 4. x
// 110 and negative x hit nothing. After scrolling 20 px down and 30 px right, (55, 25) hits row 3
// and column 2, while (10, 10) still hits the fixed corner.
TEST_F(Model, HitTestKeepsFixedCellsInPlaceWhileScrolling) {
  struct Case {
    int x, y;
    GridCellRef want;
  } const cases[] = {{0, 0, {0, 0}},  {49, 19, {0, 0}}, {50, 20, {1, 1}},
                     {79, 29, {1, 1}}, {80, 30, {2, 2}}, {109, 59, {4, 2}},
                     {110, 0, {}},     {-1, 5, {}}};
  for (const Case& c : cases) EXPECT_EQ(grid.HitTest(c.x, c.y), c.want) << c.x << "," << c.y;
  grid.SetScrollPosition(1, 20);  // two rows down
  grid.SetScrollPosition(0, 30);  // one column right
  EXPECT_EQ(grid.HitTest(10, 10), (GridCellRef{0, 0}));
  EXPECT_EQ(grid.HitTest(55, 25), (GridCellRef{3, 2}));
  EXPECT_EQ(grid.CellRect({3, 2}), (GridRect{50, 20, 30, 10}));
  EXPECT_EQ(grid.CellRect({0, 2}), (GridRect{50, 0, 30, 20}));
}

// A new grid starts with view_moved set. The visible range covers rows 1..4 and columns 1..2,
// matching the fixture's viewport.
TEST_F(Model, VisibleRangeAndTheFlagsScrollingLeaves) {
  EXPECT_TRUE(grid.view_moved);
  grid.UpdateVisibleRange();
  EXPECT_EQ(grid.VisibleRange(), (GridRange{1, 1, 2, 4}));
  EXPECT_TRUE(grid.IsInVisibleRange(4, 2));
  EXPECT_FALSE(grid.IsInVisibleRange(5, 2));
  grid.view_moved = false;

  // Two lines of 10 px move the view 20 px. kEnd stops at 50, where the 90 px of rows 1..9 end at
  // the bottom of the 40 px view. A further line forward cannot move, so it sets v_scrolled
  // without view_moved.
  grid.ScrollRows(ScrollAction::kLineForward, 0, 2);  // two lines of the row height
  EXPECT_EQ(grid.ScrollY(), 20);
  EXPECT_TRUE(grid.v_scrolled);
  EXPECT_TRUE(grid.view_moved);
  grid.ScrollRows(ScrollAction::kEnd);
  EXPECT_EQ(grid.ScrollY(), 50);  // the last row ends at the bottom
  grid.v_scrolled = false;
  grid.view_moved = false;
  grid.ScrollRows(ScrollAction::kLineForward);
  EXPECT_TRUE(grid.v_scrolled) << "set even when the view cannot move";
  EXPECT_FALSE(grid.view_moved);

  // A page scroll of the columns sets cue_sheet_rebuild; a line scroll leaves it clear.
  grid.ScrollColumns(ScrollAction::kPageForward);
  EXPECT_TRUE(grid.h_scrolled);
  EXPECT_TRUE(grid.cue_sheet_rebuild);
  grid.cue_sheet_rebuild = false;
  grid.ScrollColumns(ScrollAction::kLineForward);
  EXPECT_FALSE(grid.cue_sheet_rebuild);
}

// Scrolling just enough puts row 8 and column 4 at the far edges of the view. Asking for {1, 1}
// then scrolls back to 0 on both axes.
TEST_F(Model, EnsureVisibleScrollsTheLeast) {
  grid.EnsureVisible({8, 4});
  grid.UpdateVisibleRange();
  EXPECT_EQ(grid.VisibleRange().max_row, 8);
  EXPECT_EQ(grid.VisibleRange().max_column, 4);
  grid.EnsureVisible({1, 1});
  EXPECT_EQ(grid.ScrollX(), 0);
  EXPECT_EQ(grid.ScrollY(), 0);
}

// The search includes its start row, so it finds 3 from 0 and 6 from 4. It gives -1 when nothing
// matches, when the start is outside 0..9, or when the column does not exist.
TEST_F(Model, FindRowByData) {
  grid.SetData(3, 1, 7);
  grid.SetData(6, 1, 7);
  EXPECT_EQ(grid.FindRowByData(0, 1, 7), 3);
  EXPECT_EQ(grid.FindRowByData(4, 1, 7), 6);
  EXPECT_EQ(grid.FindRowByData(7, 1, 7), -1);
  EXPECT_EQ(grid.FindRowByData(20, 1, 7), -1);  // beyond the last row
  EXPECT_EQ(grid.FindRowByData(-1, 1, 7), -1);
  EXPECT_EQ(grid.FindRowByData(0, 9, 7), -1);   // no such column
}

// Inserting at 1 shifts old row 2 to row 3 with its cells intact. Without an index the row is
// appended, taking index 11 of the 12 rows. Widening to 8 columns keeps the cells, and
// DeleteAllItems zeroes both counts.
TEST_F(Model, RowsInsertedKeepTheirCells) {
  grid.SetText(2, 3, "kept");
  EXPECT_EQ(grid.InsertRow("Channel", 1), 1);
  EXPECT_EQ(grid.Text(1, 0), "Channel");
  EXPECT_EQ(grid.Text(3, 3), "kept");
  EXPECT_EQ(grid.InsertRow("end"), 11);
  grid.SetColumnCount(8);
  EXPECT_EQ(grid.Text(3, 3), "kept");
  grid.DeleteAllItems();
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.ColumnCount(), 0);
}

}  // namespace
