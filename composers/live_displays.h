// The live displays of the fixtures: one cell per fixture of the current set
// with one parameter's level, time and what it holds; the channels and spots
// as the faders see them; and one cell per parameter of the selection, drawn
// into the core's cell grid.
#pragma once

#include <cstdint>

#include "composers/live_display_state.h"
#include "controller/console_context.h"

class CellText;

// One fixture of a live display and where the value of the parameter it
// shows lives.
struct LiveFixtureCell {
  std::uint16_t fixture = 0xFFFF;
  const kelvo::DeviceType* device = nullptr;  // null: no fixture
  int index = -1;                             // of the parameter in the device; -1 none
  std::uint16_t cell = 0xFFFF;
  bool selected = false;
};

class CLiveDisplays {
 public:
  explicit CLiveDisplays(CConsoleContext& core) : core_(core) {}
  CLiveDisplays(const CLiveDisplays&) = delete;
  CLiveDisplays& operator=(const CLiveDisplays&) = delete;

  // The displays of a core.
  static CLiveDisplays& Of(CConsoleContext& core) { return core.Units.Get<CLiveDisplays>(); }
  static const CLiveDisplays& Of(const CConsoleContext& core) { return core.Units.Get<CLiveDisplays>(); }

  // The displays' switches and marks.
  LiveDisplayState& Live() { return live_; }
  const LiveDisplayState& Live() const { return live_; }
  // The parameter (KelvoId) has a selected cell in the programmer's selection.
  bool LiveParameterSelected(std::uint16_t id) const;
  // Which time a cell shows: any of 0x26 the fade time, any of 0x18 the
  // delay; the kind of time given last in the editor, the fade before any.
  std::uint32_t TimeDisplayBits() const;

  // Kind 1 shows levels, 4 the effects editor's field `effect_field`.
  void RenderLiveDisplay(std::uint32_t kind, std::uint32_t effect_field);
  // With the displays' own kind and the effects editor's field.
  void RenderLiveDisplay();
  void RenderParameterCells();
  // The console screen's live displays redraw when the playbacks changed;
  // run by the periodic refresh.
  void RedrawLiveScreenDisplays();

 private:
  void RenderChannelFaderCells(std::uint32_t kind, std::uint32_t effect_field);
  void RenderSpotParameterCells(std::uint32_t kind, std::uint32_t effect_field);
  void SpotParameterCell(GridCell& cell, const LiveFixtureCell& f, std::uint32_t kind);
  // Any DMX address of the fixture is in the engine's park mask.
  bool IsFixtureParked(std::uint32_t fixture) const;
  // The programmer bank the live displays read: B while the edit playback
  // holds a loaded cue, else A.
  const kelvo::ParamValueArray& DisplayedBank() const;
  void PutLibraryPiece(CellText& text, const kelvo::CellValue& v, const kelvo::ParameterRecord& param) const;
  void PutEffectField(CellText& text, const kelvo::CellValue& v, const kelvo::ParameterRecord& param,
                      std::uint32_t field, bool selected) const;
  // The value of the parameter at the first selected fixture, in selection
  // order, whose device has it; 0 when none has.
  std::uint16_t SelectionValueOf(std::uint16_t id, const kelvo::ParamValueArray& bank) const;

  CConsoleContext& core_;
  LiveDisplayState live_;
};
