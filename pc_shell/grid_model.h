// The display grids' common part, in plain C++: rows and columns with fixed
// ones, per-cell text, item data and colours, column widths and row heights,
// the scroll position, the visible range and the flags the grids' refreshes
// read. A Qt widget paints it and turns mouse and keys into its hooks; no
// cell is ever selected or edited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 0xRRGGBB; kDefaultColour stands for the grid's own text or background colour.
using GridColour = std::uint32_t;
constexpr GridColour kDefaultColour = 0xFF000000u;
constexpr GridColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<GridColour>(r) << 16 | static_cast<GridColour>(g) << 8 | b;
}

// The colour schemes of the display grids: 61 colours a scheme.
constexpr std::uint32_t kSchemeColours = 61;
constexpr std::uint32_t kSchemeCount = 2;  // 0 "Basic Black", 1 "Standard Gray"
const char* ColourSchemeName(std::uint32_t scheme);
// Entry of a scheme; the current scheme is the one the display settings chose.
GridColour SchemeColour(std::uint32_t scheme, std::uint32_t entry);

// Which display grid a model belongs to.
enum GridKind : std::int32_t {
  kGridUKeys = 0,
  kGridSpots = 1,
  kGridChannel = 2,
  kGridExtra = 3,
  kGridFixtureMap = 5,
  kGridDmxMap = 6,
};

struct GridCellRef {
  int row = -1;
  int column = -1;
  bool Valid() const { return row >= 0 && column >= 0; }
  friend bool operator==(const GridCellRef&, const GridCellRef&) = default;
};

struct GridRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The non-fixed cells on screen.
struct GridRange {
  int min_column = -1, min_row = -1, max_column = -1, max_row = -1;
  friend bool operator==(const GridRange&, const GridRange&) = default;
};

struct GridCellData {
  std::string text;
  std::uint32_t data = 0;
  GridColour back = kDefaultColour;
  GridColour fore = kDefaultColour;
};

// Scroll actions of a scroll bar.
enum class ScrollAction { kLineBack, kLineForward, kPageBack, kPageForward, kThumb, kStart, kEnd };

// The painter's metrics: the line height (at least 12) and the character
// width (at least 7) of the font it last drew with.
struct PainterMetrics {
  int line_height = 12;
  int char_width = 7;
  bool set = false;
  void NoteFont(int height, int width) {
    line_height = height < 13 ? 12 : height;
    char_width = width < 8 ? 7 : width;
    set = true;
  }
};

class CGridModel {
 public:
  static constexpr int kDefaultWidth = 30;
  static constexpr int kDefaultHeight = 10;
  static constexpr GridColour kGridLineColour = Rgb(100, 100, 100);

  explicit CGridModel(GridKind kind) : kind_(kind) {}
  virtual ~CGridModel() = default;

  GridKind Kind() const { return kind_; }

  // ---- Rows, columns and cells ----
  void SetRowCount(int rows);
  void SetColumnCount(int columns);
  void SetFixedRowCount(int n) { fixed_rows_ = n; }
  void SetFixedColumnCount(int n) { fixed_columns_ = n; }
  int RowCount() const { return static_cast<int>(row_heights_.size()); }
  int ColumnCount() const { return static_cast<int>(column_widths_.size()); }
  int FixedRowCount() const { return fixed_rows_; }
  int FixedColumnCount() const { return fixed_columns_; }
  // Appends a row (or inserts it before `at`) with text in column 0; its index.
  int InsertRow(std::string_view text, int at = -1);
  void DeleteAllItems();
  void SetColumnWidth(int column, int width);
  void SetRowHeight(int row, int height);
  int ColumnWidth(int column) const;
  int RowHeight(int row) const;
  bool IsValid(GridCellRef c) const {
    return c.row >= 0 && c.row < RowCount() && c.column >= 0 && c.column < ColumnCount();
  }
  bool IsFixed(GridCellRef c) const { return c.row < fixed_rows_ || c.column < fixed_columns_; }

  // Null for a cell outside the grid.
  const GridCellData* Cell(int row, int column) const;
  GridCellData* Cell(int row, int column);
  // Each setter answers whether the cell changed; outside the grid nothing changes.
  bool SetText(int row, int column, std::string_view text);
  bool SetData(int row, int column, std::uint32_t data);
  bool SetColours(int row, int column, GridColour back, GridColour fore);
  std::string_view Text(int row, int column) const;
  std::uint32_t Data(int row, int column) const;

  // The grid's own colours and the fixed cells' colours.
  GridColour grid_background = Rgb(255, 255, 255);
  GridColour text_background = Rgb(255, 255, 255);
  GridColour text_colour = Rgb(0, 0, 0);
  GridColour fixed_background = Rgb(192, 192, 192);
  GridColour fixed_text = Rgb(0, 0, 0);
  int margin = 0;
  // Colours a cell is drawn in: its own, or the grid's for the default marker.
  GridColour BackOf(GridCellRef c) const;
  GridColour ForeOf(GridCellRef c) const;

  // ---- Geometry and scrolling ----
  // Size of the area the cells are drawn in.
  void SetViewport(int width, int height);
  int ViewportWidth() const { return viewport_width_; }
  int ViewportHeight() const { return viewport_height_; }
  int TotalWidth() const;
  int TotalHeight() const;
  // Scroll position in pixels of the non-fixed part.
  int ScrollX() const { return scroll_x_; }
  int ScrollY() const { return scroll_y_; }
  // Rectangle of a cell in viewport coordinates, fixed cells pinned; an
  // empty rectangle for a cell outside the grid.
  GridRect CellRect(GridCellRef c) const;
  GridCellRef HitTest(int x, int y) const;
  // The non-fixed cells at least partly on screen.
  GridRange VisibleNonFixedRange() const;
  void UpdateVisibleRange() { visible_range_ = VisibleNonFixedRange(); }
  bool IsInVisibleRange(int row, int column) const;
  const GridRange& VisibleRange() const { return visible_range_; }
  // Scrolls the least that puts the cell on screen.
  void EnsureVisible(GridCellRef c);

  // The scroll bar handlers; `position` for the thumb, `lines` rows a line step.
  void ScrollColumns(ScrollAction action, int position = 0);
  void ScrollRows(ScrollAction action, int position = 0, int lines = 1);
  // 0 horizontal, 1 vertical; position only.
  // Reached by no key: the grids scroll through ScrollColumns and ScrollRows.
  void SetScrollPosition(int bar, int position);

  // First row at or after `start` whose cell in `column` carries `data`; -1 none.
  int FindRowByData(int start, int column, std::uint32_t data) const;

  // ---- Flags the refreshes read ----
  bool scroll_bars_enabled = true;
  bool v_scrolled = false;
  bool h_scrolled = false;
  bool view_moved = true;
  // Set by a horizontal line-back or page-forward that moved the view.
  bool cue_sheet_rebuild = false;

  // ---- Redraw ----
  // Cells drawn at once by the refreshes; the widget paints them and empties
  // the list. `invalidated` asks for the whole grid.
  void RedrawCellDirect(int row, int column);
  void Invalidate() { invalidated_ = true; }
  std::vector<GridCellRef> TakeRedraws();
  bool TakeInvalidated();
  // Drawing allowed (the kit's redraw switch).
  bool redraw_allowed = true;
  // Written by the painter at every cell it draws.
  PainterMetrics metrics;

  // ---- Hooks ----
  // The left button went down or up at (x, y) of the viewport.
  virtual void OnTouchDown(std::uint32_t flags, int x, int y) {}
  virtual void OnTouchUp(std::uint32_t flags, int x, int y) {}
  virtual void OnTouchMove(std::uint32_t flags, int x, int y) {}

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * column_widths_.size() + static_cast<std::size_t>(column);
  }
  int FixedWidth() const;
  int FixedHeight() const;
  void ClampScroll();
  int RowTop(int row) const;  // in grid coordinates
  int ColumnLeft(int column) const;

  GridKind kind_;
  int fixed_rows_ = 0;
  int fixed_columns_ = 0;
  std::vector<int> row_heights_;
  std::vector<int> column_widths_;
  std::vector<GridCellData> cells_;
  int viewport_width_ = 0;
  int viewport_height_ = 0;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  GridRange visible_range_;
  std::vector<GridCellRef> redraws_;
  bool invalidated_ = true;
};

// The lines a cell shows: split at '\n', one '\n' skipped at the start of
// each line, so a leading '\n' starts with the second line and two in a row
// give an empty line.
std::vector<std::string_view> CellLines(std::string_view text);

