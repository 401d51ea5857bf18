// The channel grid: the channels (fixture set 0) in blocks of 10 or 12, each
// block a "Channel" row with the channel numbers and one row per parameter
// (and its "Time" row), showing live levels, marks and owner colours.
// Touching a channel selects channels on the console.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input_event.h"
#include "pc_shell/grid_model.h"
#include "pc_shell/live_cell_text.h"
#include "pc_shell/live_grid_snapshot.h"

using PostEvent = std::function<void(const InputEvent&)>;

// The order in which a grid lists a fixture's parameters: as the wheel pages
// place them, then any the pages left out in device order.
std::vector<std::uint16_t> GridParameterOrder(const LiveFixtureState& f);
// Row label of a parameter: its short name, "Level" for the dimmer.
std::string GridParameterLabel(std::uint16_t id);

class CChannelGrid : public CLiveGrid {
 public:
  static constexpr int kLabelWidth = 54;
  static constexpr GridColour kSeparator = Rgb(100, 100, 100);
  static constexpr GridColour kSelectedChannel = Rgb(129, 82, 82);

  CChannelGrid(PostEvent post, std::uint32_t scheme = 0);

  void ClearDisplay();
  // Builds when needed and refreshes the channels on screen; false when the
  // snapshot could not be taken.
  bool UpdateDisplay(const LiveGridSnapshot& s);

  // Where channel `slot`'s parameter k (device order) is shown; {-1, -1} none.
  GridCellRef ParameterCell(std::uint32_t slot, std::uint32_t k) const;

  void OnTouchDown(std::uint32_t flags, int x, int y) override;
  void OnTouchUp(std::uint32_t flags, int x, int y) override;

  bool shift = false;  // the console's SHIFT, from the last snapshot

 private:
  struct Channel {
    std::uint32_t slot = 0;
    int channel_row = -1;  // the block's "Channel" row
    int column = 0;
    std::vector<GridCellRef> positions;  // per parameter, device order
  };
  void Build(const LiveGridSnapshot& s);
  void Follow(const LiveGridSnapshot& s);
  void RefreshChannel(const LiveFixtureState& f, const Channel& c, const LiveGridSnapshot& s);
  std::uint32_t ChannelAt(GridCellRef c) const;

  PostEvent post_;
  bool time_rows_ = false;
  std::int32_t touch_down_ = -1;
  std::uint32_t follow_[2] = {0xFFFFFFFF, 0xFFFFFFFF};
  std::uint32_t refresh_count_ = 0;
  std::vector<Channel> channels_;  // in slot order, as laid out
};
