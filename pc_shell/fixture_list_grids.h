// The Spots and Extra grids: one row per fixture of set 1 or 2 (and its
// "Time:" row), one column per parameter, with the channel grid's live texts
// and colours, the library number and a "+" on the labels of selected
// fixtures. A touch on a label selects fixtures on the console.
#pragma once

#include "pc_shell/channel_grid.h"

class CFixtureListGrid : public CLiveGrid {
 public:
  static constexpr int kColumnWidth = 70;

  // Builds when needed and refreshes the fixtures on screen.
  bool UpdateDisplay(const LiveGridSnapshot& s);
  // The row of the fixture in slot `slot`; -1 none.
  int FixtureRow(std::uint32_t slot) const;

 protected:
  CFixtureListGrid(GridKind kind, std::uint32_t set, PostEvent post, std::uint32_t scheme);

  PostEvent post_;
  std::int32_t touch_down_ = -1;
  std::uint8_t current_set_ = 255;
  bool shift_ = false;

 private:
  void Build(const LiveGridSnapshot& s);
  void Follow(const LiveGridSnapshot& s);
  void RefreshFixture(const LiveFixtureState& f, int row, const LiveGridSnapshot& s);
  int ParameterColumn(std::uint16_t id) const;

  std::uint32_t set_;
  bool time_rows_ = false;
  std::uint32_t follow_ = 0xFFFFFFFF;
  std::uint32_t refresh_count_ = 0;
  std::vector<std::uint32_t> rows_;  // slot of each listed fixture, in row order
};

class CSpotsGrid : public CFixtureListGrid {
 public:
  explicit CSpotsGrid(PostEvent post, std::uint32_t scheme = 0);
  void OnTouchDown(std::uint32_t flags, int x, int y) override;
  void OnTouchUp(std::uint32_t flags, int x, int y) override;
};

class CExtraGrid : public CFixtureListGrid {
 public:
  explicit CExtraGrid(PostEvent post, std::uint32_t scheme = 0);
  void OnTouchDown(std::uint32_t flags, int x, int y) override;
  void OnTouchUp(std::uint32_t flags, int x, int y) override;
};
