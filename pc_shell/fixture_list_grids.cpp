/*
 * Lists the fixtures of set 1 ("Spots") or set 2 ("Extra") in a grid with one row per fixture,
 * plus a "Time:" row under each when time rows are on. The parameter columns are the union of the
 * listed fixtures' parameters. UpdateDisplay rebuilds whenever the number of listed fixtures
 * changes, scrolls to a newly selected fixture and refreshes the visible rows from the snapshot. A
 * touch on the label column posts input events that select fixtures on the console.
 */
#include "pc_shell/fixture_list_grids.h"

#include <algorithm>
#include <string>

#include "show_data/parameter_codes.h"

namespace {

constexpr std::uint8_t kFnTouchRows = 3;    // the fixtures from the touch-down row to this one
constexpr std::uint8_t kFnSelectSet = 4;
constexpr std::uint8_t kFnTouchRange = 54;
// Caps the number of fixtures listed per set, indexed by set: set 0 lists none, set 1 up to 252
// and set 2 up to 24.
constexpr std::uint32_t kMostListed[3] = {0, 252, 24};

std::string Label(const LiveFixtureState& f) {
  return std::to_string(f.slot + 1) + ". " + f.device_name;
}

}  // namespace

CFixtureListGrid::CFixtureListGrid(GridKind kind, std::uint32_t set, PostEvent post,
                                   std::uint32_t scheme)
    : CLiveGrid(kind, scheme), post_(std::move(post)), set_(set) {}

int CFixtureListGrid::FixtureRow(std::uint32_t slot) const {
  for (std::size_t n = 0; n < rows_.size(); ++n)
    if (rows_[n] == slot) return time_rows_ ? static_cast<int>(2 * n + 1) : static_cast<int>(n + 1);
  return -1;
}

int CFixtureListGrid::ParameterColumn(std::uint16_t id) const {
  for (int c = 1; c < ColumnCount(); ++c)
    if (Data(0, c) == id) return c;
  return -1;
}

void CFixtureListGrid::Build(const LiveGridSnapshot& s) {
  ClearDisplay();
  rows_.clear();
  const std::vector<LiveFixtureState>& fixtures = s.sets[set_];
  if (fixtures.empty()) return;
  time_rows_ = s.time_rows;
  std::vector<std::uint16_t> order;
  // Columns follow the first fixture's parameter order, and each later fixture adds only the ids
  // not yet seen.
  for (std::size_t n = 0; n < fixtures.size() && n < kMostListed[set_]; ++n)
    for (std::uint16_t id : GridParameterOrder(fixtures[n]))
      if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  SetColumnCount(static_cast<int>(order.size()) + 1);
  const std::uint32_t slots = std::min<std::uint32_t>(s.slot_count[set_], kMostListed[set_]);
  // Row count comes from the set's slot count under the same cap, plus the title row, and is
  // doubled when time rows are on.
  SetRowCount(static_cast<int>(time_rows_ ? 2 * slots + 1 : slots + 1));
  SetFixedRowCount(1);
  SetFixedColumnCount(1);
  for (int r = 0; r < RowCount(); ++r) SetRowHeight(r, RowHeightNormal());
  SetText(0, 0, set_ == 1 ? "Spots" : "Extra");
  fixed_text = set_ == 1 ? Rgb(0, 0, 180) : SchemeColour(scheme, 40);
  for (std::size_t j = 0; j < order.size(); ++j) {
    const int column = static_cast<int>(j) + 1;
    // Only the low seven bits of the id choose the short name, while the full id is kept as the
    // column data.
    SetText(0, column, kelvo::ParameterShortName(order[j] & 0x7F));
    SetData(0, column, order[j]);
    SetColumnWidth(column, kColumnWidth);
  }
  // The label column is at least 5 characters wide. A label of 8 characters takes 9 character
  // widths plus both margins.
  std::size_t widest = 5;
  for (std::size_t n = 0; n < fixtures.size() && n < kMostListed[set_]; ++n) {
    rows_.push_back(fixtures[n].slot);
    const int row = FixtureRow(fixtures[n].slot);
    SetText(row, 0, Label(fixtures[n]));
    if (time_rows_) SetText(row + 1, 0, "Time:");
    widest = std::max(widest, Label(fixtures[n]).size() + 1);
  }
  SetColumnWidth(0, static_cast<int>(widest) * metrics.char_width + 2 * margin);
  built_ = true;
  Invalidate();
  // Makes the next UpdateDisplay recompute the visible range before refreshing.
  view_moved = true;
}

bool CFixtureListGrid::UpdateDisplay(const LiveGridSnapshot& s) {
  if (!s.taken) return false;
  shift_ = s.shift;
  current_set_ = s.current_set;
  const std::vector<LiveFixtureState>& fixtures = s.sets[set_];
  // Rebuilds when the capped fixture count differs from the listed rows: 30 Extra fixtures list
  // 24. An empty set leaves the grid unbuilt and returns true.
  if (!built_ || rows_.size() != std::min<std::size_t>(fixtures.size(), kMostListed[set_])) Build(s);
  if (!built_) return true;
  Follow(s);
  if (view_moved) {
    UpdateVisibleRange();
    view_moved = false;
  }
  const GridRange& r = VisibleRange();
  // For Spots with a time stretch above 2, each call refreshes only the rows whose parity matches
  // refresh_count_, so every row is refreshed on every second call.
  const bool halves = set_ == 1 && s.time_stretch > 2;
  for (std::size_t n = 0; n < rows_.size(); ++n) {
    const int row = FixtureRow(rows_[n]);
    if (row < r.min_row || row > r.max_row) continue;
    if (halves && static_cast<std::uint32_t>(row) % 2 != refresh_count_ % 2) continue;
    RefreshFixture(fixtures[n], row, s);
  }
  ++refresh_count_;
  return true;
}

void CFixtureListGrid::Follow(const LiveGridSnapshot& s) {
  // Scrolls only when the snapshot asks this set to jump, and only once per new first selected
  // fixture.
  if (!s.jump[set_] || s.selection[set_].empty()) return;
  const std::uint32_t first = s.selection[set_].front();
  if (first == follow_) return;
  const int row = FixtureRow(first);
  if (row < 0) return;
  int column = 1;
  for (const LiveFixtureState& f : s.sets[set_]) {
    if (f.slot != first) continue;
    // The last selected parameter that has a column wins; without one the view goes to column 1.
    for (const LiveParameterState& p : f.parameters)
      if (p.selected && ParameterColumn(p.id) > 0) column = ParameterColumn(p.id);
  }
  EnsureVisible({row, column});
  follow_ = first;
  view_moved = true;
}

void CFixtureListGrid::RefreshFixture(const LiveFixtureState& f, int row, const LiveGridSnapshot& s) {
  // A "+" after the label marks a selected fixture.
  Apply(row, 0, Label(f) + (f.selected ? "+" : ""), std::nullopt);
  for (const LiveParameterState& p : f.parameters) {
    const int column = ParameterColumn(p.id);
    if (column < 0) continue;
    const LiveCellLook look = ComposeLiveCell(p, time_rows_, s.blind, scheme, LibraryMark::kNumber);
    Apply(row, column, look.level, look.level_colours);
    if (time_rows_) Apply(row + 1, column, look.time, look.time_colours);
  }
}

// ---- Touches ----

CSpotsGrid::CSpotsGrid(PostEvent post, std::uint32_t scheme)
    : CFixtureListGrid(kGridSpots, 1, std::move(post), scheme) {}

void CSpotsGrid::OnTouchDown(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid()) return;
  if (shift_) {
    ++touch_down_;
    return;
  }
  // Only touches on the label column record a touch-down row; touches elsewhere reset it to -1.
  touch_down_ = c.column == 0 ? c.row : -1;
}

void CSpotsGrid::OnTouchUp(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid() || c.column != 0 || !post_) return;
  // Selects set 1 first, then posts the range from the touch-up row to the touch-down row.
  post_(InputEvent{kFnSelectSet, 1, 0, 1});
  post_(InputEvent{kFnTouchRange, static_cast<std::uint32_t>(c.row), touch_down_, 0});
}

CExtraGrid::CExtraGrid(PostEvent post, std::uint32_t scheme)
    : CFixtureListGrid(kGridExtra, 2, std::move(post), scheme) {}

void CExtraGrid::OnTouchDown(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (c.Valid()) touch_down_ = c.column == 0 ? c.row : -1;
}

void CExtraGrid::OnTouchUp(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid() || c.column != 0 || !post_) return;
  // Switches to set 2 only when it is not already current.
  if (current_set_ != 2) post_(InputEvent{kFnSelectSet, 2, 0, 0});
  post_(InputEvent{kFnTouchRows, static_cast<std::uint32_t>(c.row), touch_down_, 0});
}
