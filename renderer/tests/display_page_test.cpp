/*
 * Tests display-page rules through their public functions: fader page sizes, the shape and reset
 * of the cell grid, cell labels, the cell count limit, the page pair each display context
 * remembers and restores, and the main area with and without the side columns. Each page test
 * drives one PageMemory through several SelectPageForDisplay calls, so a call's outcome depends on
 * the pairs stored by the calls before it.
 */
#include "renderer/display_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(DisplayPage, FaderPageSizeTable) {
  struct Case {
    std::uint32_t code, page;
    bool paged;
    std::uint32_t size;
  } cases[] = {
      {1, 2, false, 24},  // start values
      {1, 1, true, 12},   {1, 1, false, 24}, {0, 1, true, 20}, {4, 1, true, 48},
      {3, 3, true, 72},   {2, 2, true, 48},
      {9, 2, false, 96},  // a code past the table reads its last row
      {1, 0, true, 24},   // a page outside 1..3 reads column 2
  };
  // The streamed code, page and paged values identify the failing row.
  for (const Case& c : cases) {
    EXPECT_EQ(c.size, GetFaderPageSize(c.code, c.page, c.paged))
        << c.code << "/" << c.page << "/" << c.paged;
  }
}

TEST(DisplayPage, GridShapeByDisplayModeAndPanel) {
  CellGrid grid;
  grid.FirstNumber = 7;
  grid.Cells[4].Flags = kCellSelected;
  grid.Cells[4].SetText("old");
  // Mode 9 with code 1 gives 3 rows by 4 columns filled row by row, keeps the first number and
  // resets every cell, the selected one included.
  ShapeCellGrid(grid, 9, 1);
  EXPECT_EQ(3u, grid.Rows);
  EXPECT_EQ(4u, grid.Columns);
  EXPECT_EQ(1u, grid.RowMajor);
  EXPECT_EQ(7u, grid.FirstNumber);
  EXPECT_EQ(GridCell{}, grid.Cells[4]);
  // Each of these mode and code pairs gives the 5 x 4 column-major shape.
  for (auto [mode, code] : {std::pair{9u, 0u}, std::pair{8u, 1u}, std::pair{2u, 3u}}) {
    ShapeCellGrid(grid, mode, code);
    EXPECT_EQ(5u, grid.Rows);
    EXPECT_EQ(4u, grid.Columns);
    EXPECT_EQ(0u, grid.RowMajor);
  }
}

TEST(DisplayPage, CellLabels) {
  auto cell = [](std::uint32_t flags, std::uint32_t number, char suffix, const char* text) {
    GridCell c;
    c.Flags = flags;
    c.Number = number;
    c.NumberSuffix = suffix;
    c.SetText(text);
    return c;
  };
  // A set Number shows Number + 1 (6 gives 7.) and an unset one shows first + index (11 + 3 = 14).
  // Decimal numbering shows first.index (2.3), drops the first part at 1000 and drops everything
  // before the text once the index reaches 10. A number of 99999 + 1 keeps only the suffix.
  struct Case {
    const char* name;
    GridCell cell;
    std::uint32_t index, first;
    std::string label;
  } cases[] = {
      {"number set", cell(0, 6, '.', ""), 0, 1, "7."},
      {"number unset", cell(0, kCellNumberUnset, '.', ""), 3, 11, "14."},
      {"cleared cell with name", cell(0, kCellNumberUnset, '.', "Scene 1"), 3, 21, "24.Scene 1"},
      {"decimal", cell(kCellDecimalNumbering, kCellNumberUnset, '.', "x"), 3, 2, "2.3 x"},
      {"decimal past 9", cell(kCellDecimalNumbering, 0, '.', "x"), 10, 2, "x"},
      {"decimal long first", cell(kCellDecimalNumbering, 0, '.', "x"), 3, 1000, ".3 x"},
      {"six digits", cell(0, 99999, ':', "big"), 0, 1, ":big"},
      {"five digits", cell(0, 99998, ':', "big"), 0, 1, "99999:big"},
      {"text only", cell(kCellTextOnly, 5, '.', "Dim"), 0, 1, "Dim"},
      {"empty", cell(kCellEmpty, 5, '.', "Dim"), 0, 1, ""},
      {"no suffix", cell(0, 1, '\0', "ab"), 0, 1, "2ab"},
      {"cut to 32", cell(0, 122, '.', "0123456789012345678901234567890"), 0, 1,
       "123.0123456789012345678901234567"},
  };
  for (const Case& c : cases) {
    char out[kCellLabelMax + 1];
    GridCellLabel(c.cell, c.index, c.first, out);
    EXPECT_EQ(c.label, out) << c.name;
  }
  // A text that fills the field without a terminator is still cut safely.
  GridCell full;
  // memset leaves no terminator in Text, so only the 32-character cut limits the label.
  std::memset(full.Text, 'z', sizeof full.Text);
  full.Flags = kCellTextOnly;
  char out[kCellLabelMax + 1];
  GridCellLabel(full, 0, 1, out);
  EXPECT_EQ(std::string(32, 'z'), out);
}

TEST(DisplayPage, CellCountNeverPassesTheCells) {
  CellGrid grid;
  grid.Rows = 5;
  grid.Columns = 4;
  // CellCount is Rows x Columns capped at 20: 6 x 4 still gives 20, and zero rows give none.
  EXPECT_EQ(20u, grid.CellCount());
  grid.Rows = 6;
  EXPECT_EQ(20u, grid.CellCount());
  grid.Rows = 0;
  EXPECT_EQ(0u, grid.CellCount());
}

TEST(DisplayPage, EachDisplayContextKeepsItsOwnPage) {
  PageMemory memory;
  PagePair bytes;
  PageContext ctx;
  ctx.FixtureSet = 1;
  memory.SelectPageForDisplay(9, ctx, bytes);
  bytes = {2, 1};  // paging keys in set 1
  ctx.LibraryBank = 0;
  // Display 15 in library bank 0 has nothing stored yet, so the bytes fall back to the default
  // pair and the page counts as changed.
  PageSelection s = memory.SelectPageForDisplay(15, ctx, bytes);
  EXPECT_EQ(PagePair{}, bytes);
  EXPECT_TRUE(s.PageChanged);
  bytes = {1, 0};  // paging in the focus bank
  // Going back to display 9 in set 1 restores {2, 1}, while {1, 0} stays remembered for the bank.
  s = memory.SelectPageForDisplay(9, ctx, bytes);
  EXPECT_EQ((PagePair{2, 1}), bytes);
  EXPECT_FALSE(s.PlaybackPage);
  // Page 2 row 1 with 24 playbacks a page and 12 cells a row.
  EXPECT_EQ(2u * 24 + 12 + 1, s.FirstNumber);
  ctx.FixtureSet = 2;
  s = memory.SelectPageForDisplay(9, ctx, bytes);
  EXPECT_EQ(PagePair{}, bytes) << "set 2 has its own page";
  ctx.FixtureSet = 1;
  memory.SelectPageForDisplay(15, ctx, bytes);
  EXPECT_EQ((PagePair{1, 0}), bytes) << "the bank's page came back";
}

TEST(DisplayPage, ChannelsSharePlaybackPage) {
  PageMemory memory;
  PagePair bytes;
  PageContext ctx;
  PageSelection s = memory.SelectPageForDisplay(2, ctx, bytes);
  EXPECT_TRUE(s.PlaybackPage);
  EXPECT_EQ(1u, s.FirstNumber) << "the playback grids number from 1";
  // Display 11 in set 0 shares the playback pair as it stands, so nothing changes and numbering
  // starts at 3 * 24 + 1 = 73.
  bytes = {3, 0};
  ctx.FixtureSet = 0;
  s = memory.SelectPageForDisplay(11, ctx, bytes);
  EXPECT_TRUE(s.PlaybackPage);
  EXPECT_EQ((PagePair{3, 0}), bytes);
  EXPECT_FALSE(s.PageChanged);
  EXPECT_EQ(3u * 24 + 1, s.FirstNumber);
}

TEST(DisplayPage, ContextsWithoutAPairAndSpecialModes) {
  PageMemory memory;
  PagePair bytes;
  PageContext ctx;
  ctx.EntryLevelType = kObjScene;
  memory.SelectPageForDisplay(12, ctx, bytes);
  bytes = {4, 0};
  // No fixture set: display 9 restores nothing and the bytes stay.
  PageSelection s = memory.SelectPageForDisplay(9, ctx, bytes);
  EXPECT_EQ((PagePair{4, 0}), bytes);
  EXPECT_FALSE(s.PageChanged);
  // Without a set the DMX displays keep the address pair.
  memory.SelectPageForDisplay(26, ctx, bytes);
  bytes = {1, 1};
  // Effect editor: field 1 shows the first page, field 0 of the effect
  // values the effects' pair.
  ctx.EffectField = 1;
  memory.SelectPageForDisplay(32, ctx, bytes);
  EXPECT_EQ(PagePair{}, bytes);
  ctx.EffectField = 0;
  ctx.LiveDisplayKind = 4;
  memory.SelectPageForDisplay(32, ctx, bytes);
  EXPECT_EQ(PagePair{}, bytes);
  bytes = {5, 0};
  // Display 29 comes back with {1, 1}, the pair the bytes held before the effect-editor calls, and
  // does not keep {5, 0}.
  memory.SelectPageForDisplay(29, ctx, bytes);
  EXPECT_EQ((PagePair{1, 1}), bytes);
  // Back to the scenes: the pair left at the start.
  s = memory.SelectPageForDisplay(13, ctx, bytes);
  EXPECT_EQ((PagePair{4, 0}), bytes);
  // An entry level without a type shows the first page.
  ctx.EntryLevelType = kObjNone;
  memory.SelectPageForDisplay(0, ctx, bytes);
  EXPECT_EQ(PagePair{}, bytes);
}

TEST(DisplayPage, SelectionOfAnotherKindKeepsThePageNumber) {
  PageMemory memory;
  PagePair bytes;
  PageContext ctx;
  ctx.EntryLevelType = kObjChase;
  memory.SelectPageForDisplay(12, ctx, bytes);
  bytes = {0, 1};
  ctx.EntryLevelType = kObjScene;
  memory.SelectPageForDisplay(12, ctx, bytes);
  bytes = {3, 0};
  // The selection is a scene and the entry level a chase, so display 13 keeps page 3 from the
  // current bytes and takes row 1 from the {0, 1} stored for the chase.
  ctx.SelectionKind = kObjScene;
  ctx.EntryLevelType = kObjChase;
  PageSelection s = memory.SelectPageForDisplay(13, ctx, bytes);
  EXPECT_EQ((PagePair{3, 1}), bytes) << "page kept, row restored";
  EXPECT_FALSE(s.PageChanged);
}

TEST(DisplayPage, MainAreaAndSideColumns) {
  std::uint32_t codes[12] = {};
  // With every function code zero no side key is in use, so the side columns are free.
  EXPECT_TRUE(SideColumnsFreeFor(codes));
  codes[3] = 5;
  codes[10] = 5;
  EXPECT_TRUE(SideColumnsFreeFor(codes)) << "top and bottom keys do not count";
  // Key 8 is a right-side key, so a non-zero code on it takes the columns.
  codes[8] = 1;
  EXPECT_FALSE(SideColumnsFreeFor(codes));
  ScreenRect wide = MainAreaRect(true), narrow = MainAreaRect(false);
  EXPECT_EQ(0, wide.x);
  EXPECT_EQ(320, wide.width);
  // The narrow area starts after the 48-pixel left column and is 320 - 2 * 48 = 224 wide.
  EXPECT_EQ(48, narrow.x);
  EXPECT_EQ(224, narrow.width);
  EXPECT_EQ(150, narrow.height);
}

}  // namespace
