/*
 * Keeps the grid as a row-major cell vector of rows × columns, with row heights and column widths
 * beside it and a pixel scroll offset for the non-fixed part that ClampScroll pulls back into
 * range after every change of size or position. Positions are found by summing sizes, and fixed
 * rows and columns are pinned: CellRect, HitTest, EnsureVisible and VisibleNonFixedRange leave the
 * scroll offset out for them. Refreshes set cell values, flags and a redraw queue; the widget
 * drains the queue with TakeRedraws and TakeInvalidated. Scheme colours and the splitting of cell
 * text into lines sit beside the model.
 */
#include "pc_shell/grid_model.h"

#include <algorithm>

namespace {

// The grids name these entries; the others are the scheme's own and stay
// neutral until a grid uses them.
struct SchemeEntry {
  // The scheme entry this row answers for.
  std::uint32_t entry;
  // Colour used for every scheme other than 1.
  GridColour black;
  // Colour used for scheme 1.
  GridColour gray;
};
// Searched in order by SchemeColour, so with a repeated entry the first row wins; entries with no
// row (13, 26 to 29, 41, 42, 55, 56 and any above 60) get kNeutral.
constexpr SchemeEntry kNamedEntries[] = {
    {0, Rgb(255, 120, 0), Rgb(255, 120, 0)},     {1, Rgb(0, 0, 0), Rgb(0, 0, 0)},
    {2, Rgb(0, 0, 0), Rgb(192, 192, 192)},       {3, Rgb(96, 96, 96), Rgb(160, 160, 160)},
    {4, Rgb(130, 0, 0), Rgb(130, 0, 0)},         {5, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {6, Rgb(235, 117, 0), Rgb(235, 117, 0)},     {7, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {8, Rgb(255, 255, 255), Rgb(255, 255, 255)}, {9, Rgb(96, 96, 96), Rgb(96, 96, 96)},
    {10, Rgb(255, 120, 0), Rgb(255, 120, 0)},    {11, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {12, Rgb(0, 0, 0), Rgb(192, 192, 192)},
    {14, Rgb(0, 0, 0), Rgb(192, 192, 192)},      {15, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {16, Rgb(0, 0, 0), Rgb(192, 192, 192)},      {17, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    // The U Keys grid's playback colours, alike in both schemes.
    {18, Rgb(10, 121, 40), Rgb(10, 121, 40)},    {19, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {20, Rgb(0, 200, 0), Rgb(0, 200, 0)},        {21, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {22, Rgb(130, 0, 0), Rgb(130, 0, 0)},        {23, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {24, Rgb(225, 0, 0), Rgb(225, 0, 0)},        {25, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {30, Rgb(0, 0, 180), Rgb(0, 0, 180)},        {31, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {32, Rgb(15, 207, 217), Rgb(15, 207, 217)},  {33, Rgb(0, 0, 0), Rgb(0, 0, 0)},
    {34, Rgb(235, 117, 0), Rgb(235, 117, 0)},    {35, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {36, Rgb(255, 120, 0), Rgb(255, 120, 0)},    {37, Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {38, Rgb(15, 207, 217), Rgb(0, 0, 180)},     {39, Rgb(255, 255, 0), Rgb(255, 255, 96)},
    {40, Rgb(10, 121, 40), Rgb(0, 0, 0)},        {43, Rgb(0, 0, 0), Rgb(192, 192, 192)},
    {44, Rgb(0, 200, 0), Rgb(10, 121, 40)},      {45, Rgb(0, 0, 0), Rgb(192, 192, 192)},
    {46, Rgb(225, 0, 0), Rgb(192, 0, 0)},        {47, Rgb(0, 0, 0), Rgb(192, 192, 192)},
    {48, Rgb(15, 207, 217), Rgb(0, 0, 180)},     {49, Rgb(0, 0, 0), Rgb(192, 192, 192)},
    {50, Rgb(192, 192, 192), Rgb(96, 96, 96)},   {51, Rgb(192, 192, 192), Rgb(160, 160, 160)},
    {52, Rgb(255, 255, 255), Rgb(0, 0, 0)},      {53, Rgb(255, 255, 255), Rgb(96, 96, 96)},
    {54, Rgb(0, 0, 0), Rgb(255, 255, 255)},      {57, Rgb(160, 160, 160), Rgb(96, 96, 96)},
    {58, Rgb(255, 255, 255), Rgb(255, 255, 255)}, {59, Rgb(0, 0, 0), Rgb(0, 0, 0)},
    {60, Rgb(255, 255, 255), Rgb(255, 255, 255)},
};
constexpr GridColour kNeutral = Rgb(128, 128, 128);

// The rectangle CellRect returns for a cell outside the grid.
GridRect Empty() { return {}; }

}  // namespace

const char* ColourSchemeName(std::uint32_t scheme) {
  // Any scheme other than 0 or 1 has an empty name.
  return scheme == 0 ? "Basic Black" : scheme == 1 ? "Standard Gray" : "";
}

GridColour SchemeColour(std::uint32_t scheme, std::uint32_t entry) {
  for (const SchemeEntry& e : kNamedEntries)
    if (e.entry == entry) return scheme == 1 ? e.gray : e.black;
  return kNeutral;
}

// ---- Rows, columns and cells ----

void CGridModel::SetRowCount(int rows) {
  // A negative count empties the grid of rows.
  rows = std::max(rows, 0);
  row_heights_.resize(static_cast<std::size_t>(rows), kDefaultHeight);
  // Because cells are stored row by row, growing or shrinking the flat vector adds or drops whole
  // rows at the end and leaves the others in place.
  cells_.resize(static_cast<std::size_t>(rows) * column_widths_.size());
  // Fewer rows can leave the scroll past the new end.
  ClampScroll();
}

void CGridModel::SetColumnCount(int columns) {
  columns = std::max(columns, 0);
  const std::size_t old = column_widths_.size();
  // A new column count changes the stride, so cells are copied into a fresh vector: going from 3
  // to 2 columns, cell (1,1) moves from index 4 to 3, column 2 is dropped, and added columns start
  // empty.
  std::vector<GridCellData> cells(row_heights_.size() * static_cast<std::size_t>(columns));
  for (std::size_t r = 0; r < row_heights_.size(); ++r)
    for (std::size_t c = 0; c < std::min<std::size_t>(old, columns); ++c)
      cells[r * columns + c] = std::move(cells_[r * old + c]);
  cells_ = std::move(cells);
  // Widths are resized only after the copy, and new columns take kDefaultWidth.
  column_widths_.resize(static_cast<std::size_t>(columns), kDefaultWidth);
  ClampScroll();
}

int CGridModel::InsertRow(std::string_view text, int at) {
  const int rows = RowCount();
  // An out-of-range position, such as the default -1, appends.
  if (at < 0 || at > rows) at = rows;
  row_heights_.insert(row_heights_.begin() + at, kDefaultHeight);
  // A whole row of empty cells goes in at index at × columns, keeping the row-major order.
  cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(Index(at, 0)), column_widths_.size(),
                GridCellData{});
  // With no columns the row has no cells, so the text is dropped.
  if (!column_widths_.empty()) cells_[Index(at, 0)].text = std::string(text);
  return at;
}

void CGridModel::DeleteAllItems() {
  // Viewport size, visible_range_, the public flags and invalidated_ keep their values.
  row_heights_.clear();
  column_widths_.clear();
  cells_.clear();
  fixed_rows_ = 0;
  fixed_columns_ = 0;
  scroll_x_ = scroll_y_ = 0;
  redraws_.clear();
}

void CGridModel::SetColumnWidth(int column, int width) {
  // An index outside the grid is ignored and a negative width is stored as 0.
  if (column >= 0 && column < ColumnCount()) column_widths_[column] = std::max(width, 0);
}

void CGridModel::SetRowHeight(int row, int height) {
  if (row >= 0 && row < RowCount()) row_heights_[row] = std::max(height, 0);
}

int CGridModel::ColumnWidth(int column) const {
  return column >= 0 && column < ColumnCount() ? column_widths_[column] : 0;
}

int CGridModel::RowHeight(int row) const {
  return row >= 0 && row < RowCount() ? row_heights_[row] : 0;
}

const GridCellData* CGridModel::Cell(int row, int column) const {
  return IsValid({row, column}) ? &cells_[Index(row, column)] : nullptr;
}

GridCellData* CGridModel::Cell(int row, int column) {
  return IsValid({row, column}) ? &cells_[Index(row, column)] : nullptr;
}

bool CGridModel::SetText(int row, int column, std::string_view text) {
  GridCellData* c = Cell(row, column);
  // Returning false for unchanged text lets callers redraw only cells that changed.
  if (!c || c->text == text) return false;
  c->text = std::string(text);
  return true;
}

bool CGridModel::SetData(int row, int column, std::uint32_t data) {
  GridCellData* c = Cell(row, column);
  if (!c || c->data == data) return false;
  c->data = data;
  return true;
}

bool CGridModel::SetColours(int row, int column, GridColour back, GridColour fore) {
  GridCellData* c = Cell(row, column);
  if (!c || (c->back == back && c->fore == fore)) return false;
  c->back = back;
  c->fore = fore;
  return true;
}

std::string_view CGridModel::Text(int row, int column) const {
  const GridCellData* c = Cell(row, column);
  // The view points into the cell's string and lasts only until that text or the grid's shape
  // changes; outside the grid it is empty.
  return c ? std::string_view(c->text) : std::string_view();
}

std::uint32_t CGridModel::Data(int row, int column) const {
  const GridCellData* c = Cell(row, column);
  // Outside the grid 0, the same as a cell whose data was never set.
  return c ? c->data : 0;
}

GridColour CGridModel::BackOf(GridCellRef ref) const {
  const GridCellData* c = Cell(ref.row, ref.column);
  // The kDefaultColour marker falls back to the grid's colours: with one fixed row, cell (0,3)
  // takes fixed_background and cell (1,3) text_background.
  if (c && c->back != kDefaultColour) return c->back;
  return IsFixed(ref) ? fixed_background : text_background;
}

GridColour CGridModel::ForeOf(GridCellRef ref) const {
  const GridCellData* c = Cell(ref.row, ref.column);
  if (c && c->fore != kDefaultColour) return c->fore;
  return IsFixed(ref) ? fixed_text : text_colour;
}

// ---- Geometry and scrolling ----

void CGridModel::SetViewport(int width, int height) {
  viewport_width_ = std::max(width, 0);
  viewport_height_ = std::max(height, 0);
  ClampScroll();
  // view_moved is raised even when the size did not change.
  view_moved = true;
}

int CGridModel::TotalWidth() const {
  int w = 0;
  for (int x : column_widths_) w += x;
  return w;
}

int CGridModel::TotalHeight() const {
  int h = 0;
  for (int y : row_heights_) h += y;
  return h;
}

// The min keeps a fixed count larger than the grid from reaching past its columns.
int CGridModel::FixedWidth() const { return ColumnLeft(std::min(fixed_columns_, ColumnCount())); }

int CGridModel::FixedHeight() const { return RowTop(std::min(fixed_rows_, RowCount())); }

// A row past the end gives the total height.
int CGridModel::RowTop(int row) const {
  int y = 0;
  for (int r = 0; r < row && r < RowCount(); ++r) y += row_heights_[r];
  return y;
}

int CGridModel::ColumnLeft(int column) const {
  int x = 0;
  for (int c = 0; c < column && c < ColumnCount(); ++c) x += column_widths_[c];
  return x;
}

void CGridModel::ClampScroll() {
  // The farthest scroll is the total minus the larger of viewport and fixed band: total 500, fixed
  // 60, viewport 200 gives 300, where the last pixel at 499 lands on viewport x 199.
  const int max_x = std::max(0, TotalWidth() - std::max(viewport_width_, FixedWidth()));
  const int max_y = std::max(0, TotalHeight() - std::max(viewport_height_, FixedHeight()));
  scroll_x_ = std::clamp(scroll_x_, 0, max_x);
  scroll_y_ = std::clamp(scroll_y_, 0, max_y);
}

GridRect CGridModel::CellRect(GridCellRef c) const {
  if (!IsValid(c)) return Empty();
  // Fixed columns and rows keep their place; the others move by the scroll.
  const int x = ColumnLeft(c.column) - (c.column < fixed_columns_ ? 0 : scroll_x_);
  const int y = RowTop(c.row) - (c.row < fixed_rows_ ? 0 : scroll_y_);
  return {x, y, column_widths_[c.column], row_heights_[c.row]};
}

GridCellRef CGridModel::HitTest(int x, int y) const {
  // A point outside the viewport hits nothing and returns the invalid (-1, -1) reference.
  if (x < 0 || y < 0 || x >= viewport_width_ || y >= viewport_height_) return {};
  auto find = [](int v, int fixed_extent, int scroll, int fixed_count, const std::vector<int>& sizes) {
    // A point in the fixed band is already a grid coordinate; past it the scroll is added, so with
    // fixed width 40 and scroll 100, x 50 is grid 150.
    const int grid = v < fixed_extent ? v : v + scroll;
    const int first = v < fixed_extent ? 0 : fixed_count;
    int start = 0;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
      if (i >= first && grid >= start && grid < start + sizes[i]) return i;
      start += sizes[i];
    }
    // Past the last column or row, as when the grid is smaller than the viewport.
    return -1;
  };
  const int column = find(x, FixedWidth(), scroll_x_, fixed_columns_, column_widths_);
  const int row = find(y, FixedHeight(), scroll_y_, fixed_rows_, row_heights_);
  if (row < 0 || column < 0) return {};
  return {row, column};
}

GridRange CGridModel::VisibleNonFixedRange() const {
  GridRange r;
  // Both bounds are in grid coordinates: the fixed band's end and the viewport's end shifted by
  // the scroll.
  const int left = FixedWidth() + scroll_x_, right = scroll_x_ + viewport_width_;
  const int top = FixedHeight() + scroll_y_, bottom = scroll_y_ + viewport_height_;
  for (int c = fixed_columns_, x = FixedWidth(); c < ColumnCount(); x += column_widths_[c], ++c) {
    // A column only partly on screen still counts.
    if (x + column_widths_[c] <= left || x >= right) continue;
    if (r.min_column < 0) r.min_column = c;
    r.max_column = c;
  }
  for (int row = fixed_rows_, y = FixedHeight(); row < RowCount(); y += row_heights_[row], ++row) {
    if (y + row_heights_[row] <= top || y >= bottom) continue;
    if (r.min_row < 0) r.min_row = row;
    r.max_row = row;
  }
  return r;
}

bool CGridModel::IsInVisibleRange(int row, int column) const {
  // Reads the range cached by the last UpdateVisibleRange, so it is stale after a scroll until
  // that is called again.
  const GridRange& r = visible_range_;
  return row >= r.min_row && row <= r.max_row && column >= r.min_column && column <= r.max_column;
}

void CGridModel::EnsureVisible(GridCellRef c) {
  if (!IsValid(c)) return;
  if (c.column >= fixed_columns_) {
    // Measured from the start of the non-fixed part, the same space as scroll_x_.
    const int x = ColumnLeft(c.column) - FixedWidth();
    const int room = viewport_width_ - FixedWidth();
    // Scrolls left to the cell's start, or right so its right edge meets the viewport's: x 300,
    // width 70, room 200 and scroll 0 give scroll 170.
    if (x < scroll_x_) scroll_x_ = x;
    else if (x + column_widths_[c.column] > scroll_x_ + room) scroll_x_ = x + column_widths_[c.column] - room;
  }
  if (c.row >= fixed_rows_) {
    const int y = RowTop(c.row) - FixedHeight();
    const int room = viewport_height_ - FixedHeight();
    if (y < scroll_y_) scroll_y_ = y;
    else if (y + row_heights_[c.row] > scroll_y_ + room) scroll_y_ = y + row_heights_[c.row] - room;
  }
  // A cell near the end cannot pull the scroll past its limit.
  ClampScroll();
  view_moved = true;
}

void CGridModel::ScrollColumns(ScrollAction action, int position) {
  const int before = scroll_x_;
  // A line is the width of the first column the view starts in.
  const GridRange r = VisibleNonFixedRange();
  // A line step is the width of the leftmost visible non-fixed column, or kDefaultWidth when none
  // is visible.
  const int line = r.min_column >= 0 ? column_widths_[r.min_column] : kDefaultWidth;
  // At least 1, so a page step moves even when the fixed band fills the viewport.
  const int page = std::max(viewport_width_ - FixedWidth(), 1);
  switch (action) {
    case ScrollAction::kLineBack: scroll_x_ -= line; break;
    case ScrollAction::kLineForward: scroll_x_ += line; break;
    case ScrollAction::kPageBack: scroll_x_ -= page; break;
    case ScrollAction::kPageForward: scroll_x_ += page; break;
    // The thumb raises view_moved even if the position is unchanged.
    case ScrollAction::kThumb: scroll_x_ = position; view_moved = true; break;
    case ScrollAction::kStart: scroll_x_ = 0; break;
    // Overshoots on purpose; ClampScroll pulls it back to the farthest scroll.
    case ScrollAction::kEnd: scroll_x_ = TotalWidth(); break;
  }
  ClampScroll();
  // Raised on every call, whether or not the view moved.
  h_scrolled = true;
  if (scroll_x_ != before) {
    view_moved = true;
    // Only these two actions raise cue_sheet_rebuild, and only when the scroll really changed.
    if (action == ScrollAction::kLineBack || action == ScrollAction::kPageForward) cue_sheet_rebuild = true;
  }
}

void CGridModel::ScrollRows(ScrollAction action, int position, int lines) {
  const int before = scroll_y_;
  const GridRange r = VisibleNonFixedRange();
  const int line = (r.min_row >= 0 ? row_heights_[r.min_row] : kDefaultHeight) * lines;
  const int page = std::max(viewport_height_ - FixedHeight(), 1);
  switch (action) {
    case ScrollAction::kLineBack: scroll_y_ -= line; break;
    case ScrollAction::kLineForward: scroll_y_ += line; break;
    case ScrollAction::kPageBack: scroll_y_ -= page; break;
    case ScrollAction::kPageForward: scroll_y_ += page; break;
    case ScrollAction::kThumb: scroll_y_ = position; view_moved = true; break;
    case ScrollAction::kStart: scroll_y_ = 0; break;
    case ScrollAction::kEnd: scroll_y_ = TotalHeight(); break;
  }
  ClampScroll();
  v_scrolled = true;
  if (scroll_y_ != before) view_moved = true;
}

void CGridModel::SetScrollPosition(int bar, int position) {
  // Any bar other than 0 is taken as vertical.
  if (bar == 0) scroll_x_ = position;
  else scroll_y_ = position;
  ClampScroll();
  view_moved = true;
}

int CGridModel::FindRowByData(int start, int column, std::uint32_t data) const {
  // A start past the last row falls through the loop to -1.
  if (start < 0 || column < 0 || column >= ColumnCount()) return -1;
  for (int row = start; row < RowCount(); ++row)
    if (cells_[Index(row, column)].data == data) return row;
  return -1;
}

// ---- Redraw ----

void CGridModel::RedrawCellDirect(int row, int column) {
  // With redrawing switched off the request is dropped, not kept for later; the same cell may be
  // queued more than once.
  if (redraw_allowed && IsValid({row, column})) redraws_.push_back({row, column});
}

std::vector<GridCellRef> CGridModel::TakeRedraws() {
  std::vector<GridCellRef> out;
  // Swapping hands the queue out and leaves it empty in one step.
  out.swap(redraws_);
  return out;
}

bool CGridModel::TakeInvalidated() {
  // Reads and clears the flag, so each request is reported once.
  const bool was = invalidated_;
  invalidated_ = false;
  return was;
}

std::vector<std::string_view> CellLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A trailing '\n' adds an empty last line: "a\n" gives "a" and "", while an empty text gives
    // no lines.
    if (text[pos] == '\n') ++pos;
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}
