// The two map grids a patch screen opens in place of the display layout: the
// DMX map (one universe, six rows for every twelve addresses) and the
// fixture map (one row per fixture of the set worked on). Both show a
// snapshot of the patch taken on the GUI thread, and a touch posts the
// touched cells to the console.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "pc_shell/channel_grid.h"

namespace kelvo {
class CRigSetup;
}
class CConsoleSystem;

struct MapAddressState {
  std::uint16_t fixture = 0xFFFF;  // none
  std::uint8_t set = 0;
  std::uint16_t number = 0;        // the fixture's index in its set
  std::uint16_t start = 0xFFFF;    // its first patch address (the address itself for channels)
  std::string short_name;          // of its device
  std::string parameter;           // the parameter on the address ("" none)
  std::uint32_t flags = 0;         // the map entry: dimmer, grand master, curve, maximum level
};

struct MapFixtureState {
  std::uint32_t slot = 0;
  std::string device_name;
  std::vector<std::uint16_t> main, external;  // patch addresses 0..2047
  std::uint32_t options = 0;  // 1 invert X, 2 invert Y, 4 swap
  bool selected = false;      // in the patch selection
};

struct MapSnapshot {
  bool taken = false;
  bool have_patch = false;       // a patch working copy is open
  std::uint32_t universe = 0;    // of the patch view
  std::uint32_t page_item = 0;   // the fader page size x the DMX-address page
  std::uint8_t fixture_set = 0;  // the set worked on
  std::bitset<2048> selected;    // the patch address selection
  std::vector<MapAddressState> addresses;  // 2048
  std::vector<MapFixtureState> fixtures;   // of the set worked on, in slot order
  std::uint32_t slot_count = 0;
};

// Copies the patch of `rig` with the view state given.
MapSnapshot TakeMapSnapshot(const kelvo::CRigSetup& rig, std::uint32_t universe, std::uint8_t set);
// The console's patch as the map grids show it; not taken while it is busy.
MapSnapshot TakeMapSnapshot(CConsoleSystem& system);

// What the view drives of whichever map grid is open.
class CMasterView : public CLiveGrid {
 public:
  using CLiveGrid::CLiveGrid;
  virtual bool UpdateDisplay(const MapSnapshot& s, std::uint32_t request_bits) = 0;
  virtual void ResetDisplay() { ClearDisplay(); }
};

class CGridDMXMap : public CMasterView {
 public:
  static constexpr int kRowsPerBlock = 6;
  static constexpr int kAddressesPerRow = 12;
  static constexpr GridColour kSelected = Rgb(130, 0, 0);
  static constexpr GridColour kUnselected = Rgb(96, 96, 96);

  explicit CGridDMXMap(PostEvent post, std::uint32_t scheme = 0);
  bool UpdateDisplay(const MapSnapshot& s, std::uint32_t request_bits) override;
  // Two rows a step vertically.
  void ScrollDisplay(std::uint32_t axis, std::int32_t value);
  // The cell of address i (0..511) of the universe shown, in the block row `part`.
  static GridCellRef AddressCell(std::uint32_t i, int part);

  void OnTouchDown(std::uint32_t flags, int x, int y) override;
  void OnTouchUp(std::uint32_t flags, int x, int y) override;

 private:
  void Build(const MapSnapshot& s);
  void ShowAddress(const MapSnapshot& s, std::uint32_t i);
  void Place(const MapSnapshot& s);
  std::uint32_t TouchedItem(GridCellRef c) const;

  PostEvent post_;
  std::uint32_t touch_down_ = 65535;
  std::uint32_t universe_ = 0;
  std::uint32_t page_item_ = 0xFFFFFFFF;
  bool text_refresh_ = false;
};

class CGridFixtureMap : public CMasterView {
 public:
  explicit CGridFixtureMap(PostEvent post, std::uint32_t scheme = 0);
  bool UpdateDisplay(const MapSnapshot& s, std::uint32_t request_bits) override;

  void OnTouchDown(std::uint32_t flags, int x, int y) override;
  void OnTouchUp(std::uint32_t flags, int x, int y) override;

 private:
  void Build(const MapSnapshot& s);
  void ShowFixture(int row, const MapFixtureState& f);

  PostEvent post_;
  std::uint32_t touch_down_ = 65535;
  std::uint8_t set_shown_ = 0;
};

// "%d/%d(%d) " for each address, a newline after every fourth.
std::string PatchAddressText(const std::vector<std::uint16_t>& addresses);
