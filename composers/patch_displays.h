// The setup screens' views of the rig: the fixtures of a set with their
// addresses, the 512 addresses of one DMX port with what is patched there,
// the parked levels, the device types, the dimmer curves and the stored
// shows, drawn into the core's cell grid.
#pragma once

#include <cstdint>

#include "controller/console_context.h"

class CellText;
namespace kelvo {
struct FixtureRecord;
}  // namespace kelvo

class CPatchDisplays {
 public:
  explicit CPatchDisplays(CConsoleContext& core) : core_(core) {}
  CPatchDisplays(const CPatchDisplays&) = delete;
  CPatchDisplays& operator=(const CPatchDisplays&) = delete;

  // The displays of a core.
  static CPatchDisplays& Of(CConsoleContext& core) { return core.Units.Get<CPatchDisplays>(); }
  static const CPatchDisplays& Of(const CConsoleContext& core) { return core.Units.Get<CPatchDisplays>(); }

  // Display modes 23, 25 and 28: the fixtures of a set.
  void RenderPatchFixtureCells();
  void RenderScrollerAddressCells();
  void RenderXYPatchCells();
  void RenderParkCells();
  // Display mode 26 the patched fixtures, 29 the dimmer addresses.
  void RenderDmxAddressCells(std::uint32_t display_mode);
  void RenderShowFileCells();
  void RenderDeviceTypeCells();
  void RenderDimmerCurveCells();
  // The named control entries of the selected device type (screen 55).
  void RenderDeviceEntryCells();

 private:
  void RenderFixtureSlots(std::uint32_t display_mode);
  void PutFixtureSlotText(CellText& text, const kelvo::FixtureRecord& r, std::uint32_t display_mode);
  bool PutPatchedFixtureText(CellText& text, const kelvo::CRigSetup& rig, std::uint32_t address);
  bool PutDimmerAddressText(CellText& text, std::uint32_t map_flags);
  // The lamp of grid cell i in fader mode 3: steady, or flashing when selected.
  void LightCellKey(std::uint32_t cell, bool selected);
  // Selects the grid cell of item n; returns its index, or a bound outside
  // the grid (the page's first item or the first beyond it).
  std::int32_t SelectGridCellOfItem(std::int32_t item);

  CConsoleContext& core_;
};
