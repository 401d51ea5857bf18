/*
 * Lays out and repaints a live channel grid for the first fixture set. Fixtures are placed in
 * blocks of 10 or 12 columns, each block headed by a "Channel" row followed by parameter rows that
 * the block's fixtures share. Build records, for each fixture, the cell each of its parameters
 * landed in, and UpdateDisplay uses those records to repaint only the channels whose rows reach
 * the visible range. UpdateDisplay rebuilds first whenever the fixture count changes. A touch down
 * remembers the channel under the pointer, and the matching touch up posts a select-set event and
 * then a range event from that channel to the released one.
 */
#include "pc_shell/channel_grid.h"

#include <algorithm>
#include <string>

#include "show_data/parameter_codes.h"

namespace {

constexpr std::uint16_t kDimmer = 5;
constexpr std::uint8_t kFnSelectSet = 4;    // CHAN / SPOT / EXTRA
constexpr std::uint8_t kFnTouchRange = 54;  // the fixtures from the touch-down one to this one

}  // namespace

// Page order comes first, then any other parameters of the fixture, each id only once; page_order
// {5,9} with parameters {9,12} gives {5,9,12}.
std::vector<std::uint16_t> GridParameterOrder(const LiveFixtureState& f) {
  std::vector<std::uint16_t> ids;
  auto add = [&](std::uint16_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  for (std::uint16_t id : f.page_order) add(id);
  for (const LiveParameterState& p : f.parameters) add(p.id);
  return ids;
}

std::string GridParameterLabel(std::uint16_t id) {
  // Only the low 7 bits name the parameter, so 0x85 is also labelled "Level".
  if ((id & 0x7F) == kDimmer) return "Level";
  return kelvo::ParameterShortName(id & 0x7F);
}

CChannelGrid::CChannelGrid(PostEvent post, std::uint32_t scheme)
    : CLiveGrid(kGridChannel, scheme), post_(std::move(post)) {}

void CChannelGrid::ClearDisplay() {
  CLiveGrid::ClearDisplay();
  channels_.clear();
}

// An unknown slot, or a k past that fixture's parameter count, yields an invalid ref.
GridCellRef CChannelGrid::ParameterCell(std::uint32_t slot, std::uint32_t k) const {
  for (const Channel& c : channels_)
    if (c.slot == slot) return k < c.positions.size() ? c.positions[k] : GridCellRef{};
  return {};
}

void CChannelGrid::Build(const LiveGridSnapshot& s) {
  ClearDisplay();
  if (s.sets[0].empty()) return;
  const int per_block = s.panel_size_code > 0 ? 12 : 10;
  SetColumnCount(per_block + 1);
  SetFixedColumnCount(1);
  SetColumnWidth(0, kLabelWidth);
  // A viewport of 650 with 10 per block gives 650/11-1 = 58, raised to kDefaultWidth if that is
  // larger.
  const int width = std::max(ViewportWidth() / (per_block + 1) - 1, kDefaultWidth);
  for (int c = 1; c <= per_block; ++c) SetColumnWidth(c, width);
  fixed_background = SchemeColour(scheme, 51);
  time_rows_ = s.time_rows;
  int block_row = -1;
  const int normal = RowHeightNormal();
  auto add_row = [&](std::string_view label, int height) {
    const int row = InsertRow(label);
    SetRowHeight(row, height);
    return row;
  };
  for (std::size_t n = 0; n < s.sets[0].size(); ++n) {
    const LiveFixtureState& f = s.sets[0][n];
    if (n % per_block == 0) {
      if (n > 0) {
        // The separator between blocks is a fifth of a normal row high, at least 1.
        const int sep = add_row("", std::max(normal / 5, 1));
        for (int c = 0; c < ColumnCount(); ++c) SetColours(sep, c, kSeparator, kSeparator);
      }
      block_row = add_row("Channel", normal);
    }
    Channel ch;
    ch.slot = f.slot;
    ch.channel_row = block_row;
    ch.column = static_cast<int>(n % per_block) + 1;
    SetText(block_row, ch.column, std::to_string(f.slot + 1));
    SetData(block_row, ch.column, f.slot + 1);
    SetColours(block_row, ch.column, SchemeColour(scheme, 39), kDefaultColour);
    ch.positions.assign(f.parameters.size(), GridCellRef{});
    for (std::uint16_t id : GridParameterOrder(f)) {
      // The lookup starts at this block's Channel row, so a parameter already given a row in the
      // block reuses it; a new row gets a Time row directly below when time rows are on.
      int row = FindRowByData(block_row, 0, id);
      if (row < 0) {
        row = add_row(GridParameterLabel(id), normal);
        SetData(row, 0, id);
        if (time_rows_) add_row("Time", normal);
      }
      // Positions are indexed like f.parameters, so a repeated id puts both entries on the same
      // cell.
      for (std::size_t k = 0; k < f.parameters.size(); ++k)
        if (f.parameters[k].id == id) ch.positions[k] = {row, ch.column};
    }
    channels_.push_back(std::move(ch));
  }
  built_ = true;
  Invalidate();
  view_moved = true;
}

bool CChannelGrid::UpdateDisplay(const LiveGridSnapshot& s) {
  if (!s.taken) return false;
  shift = s.shift;
  // Only a change in fixture count forces a rebuild; a changed parameter list with the same count
  // keeps the old layout.
  if (!built_ || channels_.size() != s.sets[0].size()) Build(s);
  if (s.sets[0].empty()) return true;
  Follow(s);
  if (view_moved) {
    UpdateVisibleRange();
    view_moved = false;
  }
  const GridRange& r = VisibleRange();
  const bool halves = s.time_stretch > 2;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    // With a stretch above 2, each call repaints only the slots whose parity matches the call
    // count, so every channel is repainted on every second call.
    if (halves && c.slot % 2 != refresh_count_ % 2) continue;
    int last = c.channel_row;
    // The channel's span ends at its lowest parameter row, or the Time row under it, and the
    // channel is skipped when that span misses the visible rows.
    for (const GridCellRef& p : c.positions) last = std::max(last, p.row + (time_rows_ ? 1 : 0));
    if (c.channel_row > r.max_row || last < r.min_row) continue;
    RefreshChannel(s.sets[0][i], c, s);
  }
  ++refresh_count_;
  return true;
}

void CChannelGrid::Follow(const LiveGridSnapshot& s) {
  if (!s.jump[0] || s.selection[0].empty()) return;
  const std::uint32_t first = s.selection[0].front(), last = s.selection[0].back();
  // The first and last selected slots are remembered, so the view scrolls once per selection
  // change rather than on every update.
  if (follow_[0] == first && follow_[1] == last) return;
  const Channel* a = nullptr;
  const Channel* b = nullptr;
  for (const Channel& c : channels_) {
    if (c.slot == first) a = &c;
    if (c.slot == last) b = &c;
  }
  if (!a || !b) return;
  // The first selected channel's number is brought into view last, so it stays visible if both
  // cannot fit.
  if (!b->positions.empty()) EnsureVisible(b->positions.back());
  EnsureVisible({a->channel_row, a->column});
  follow_[0] = first;
  follow_[1] = last;
  view_moved = true;
}

void CChannelGrid::RefreshChannel(const LiveFixtureState& f, const Channel& c,
                                  const LiveGridSnapshot& s) {
  CellColours number{SchemeColour(scheme, 16), SchemeColour(scheme, 39)};
  if (f.selected)
    number = s.blind ? CellColours{SchemeColour(scheme, 6), SchemeColour(scheme, 7)}
                     : CellColours{kSelectedChannel, SchemeColour(scheme, 39)};
  Apply(c.channel_row, c.column, std::to_string(f.slot + 1), number);
  for (std::size_t k = 0; k < f.parameters.size() && k < c.positions.size(); ++k) {
    const GridCellRef at = c.positions[k];
    if (!at.Valid()) continue;
    const LiveCellLook look = ComposeLiveCell(f.parameters[k], time_rows_, s.blind, scheme, LibraryMark::kStar, s.exam,
                                              s.alternate_highlight);
    Apply(at.row, at.column, look.level, look.level_colours);
    if (time_rows_) Apply(at.row + 1, at.column, look.time, look.time_colours);
  }
}

std::uint32_t CChannelGrid::ChannelAt(GridCellRef c) const {
  // Walks up the column to the first nonzero data; Channel cells hold slot+1, so the result is
  // slot+1, or 0 if none is found.
  for (int row = c.row; row >= 0; --row)
    if (const std::uint32_t d = Data(row, c.column)) return d;
  return 0;
}

void CChannelGrid::OnTouchDown(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid()) return;
  // While shift is held, a touch down advances the remembered channel by one instead of taking the
  // touched one.
  if (shift) {
    ++touch_down_;
    return;
  }
  // A touch on the label column stores -1.
  touch_down_ = c.column != 0 ? static_cast<std::int32_t>(ChannelAt(c)) : -1;
}

void CChannelGrid::OnTouchUp(std::uint32_t, int x, int y) {
  const GridCellRef c = HitTest(x, y);
  if (!c.Valid() || !post_) return;
  post_(InputEvent{kFnSelectSet, 0, 0, 1});
  // A release on the label column posts only the select-set event.
  if (c.column != 0) post_(InputEvent{kFnTouchRange, ChannelAt(c), touch_down_, 0});
}
