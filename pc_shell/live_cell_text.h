// The texts and colours of one parameter of a fixture in the live display
// grids: its level with the library, effect and step marks, its time, and
// the colours of what owns the cell.
#pragma once

#include <optional>
#include <string>

#include "pc_shell/grid_model.h"
#include "pc_shell/live_grid_snapshot.h"

// A colour the cell keeps as it is.
constexpr GridColour kKeepColour = 0xFE000000u;

struct CellColours {
  GridColour back = kDefaultColour;
  GridColour fore = kDefaultColour;
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

struct LiveCellLook {
  std::string level;
  std::string time;  // the time row's text
  std::optional<CellColours> level_colours;  // none: the cell keeps its colours
  std::optional<CellColours> time_colours;
};

enum class LibraryMark { kStar, kNumber };  // the channel grid's "*", the spots' " (F12)"

// Level 0..255 (a 16-bit value shows its high byte, at least 1): "zr", "FL"
// or the percentage.
std::string LiveLevelText(std::uint16_t level, bool wide);
// m:ss.t, "---", "Infinite", "Cut", cut to 12 characters.
std::string GridTimeText(std::uint32_t time);

// `exam`: the grid shows exam view, where every cell counts as the programmer's.
// `alternate_highlight`: selected programmer cells take the unselected colours.
LiveCellLook ComposeLiveCell(const LiveParameterState& p, bool time_rows, bool blind,
                             std::uint32_t scheme, LibraryMark mark, bool exam = false,
                             bool alternate_highlight = false);

// What the channel, Spots and Extra grids share: their colours, clearing,
// scrolling by one row or column, and cell writes that redraw only a change.
class CLiveGrid : public CGridModel {
 public:
  CLiveGrid(GridKind kind, std::uint32_t scheme);

  bool IsDisplayReady() const { return built_; }
  void ClearDisplay();
  // Axis 1 a column, axis 0 a row, forward for a value of 1 or more.
  void ScrollDisplay(std::uint32_t axis, std::int32_t value);

  std::uint32_t scheme;

 protected:
  // Writes the text and the colours (kKeepColour keeps one); a cell that
  // changed is drawn again at once.
  void Apply(int row, int column, const std::string& text, const std::optional<CellColours>& colours);
  int RowHeightNormal() const { return metrics.line_height + 2 * margin; }

  bool built_ = false;
};
