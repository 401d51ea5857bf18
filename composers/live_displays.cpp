// The live displays of the fixtures: one cell per fixture of the current set
// with one parameter's level, time and what it holds; the channels and spots
// as the faders see them; and one cell per parameter of the selection.
#include "composers/live_displays.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "controller/console_context.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "features/programmer/programmer.h"
#include "renderer/cell_text.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/named_record.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_setup.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint16_t kDimmer = kelvo::kCodeDimmer;
// CurrentParameter returns this value while no parameter is chosen, and RenderLiveDisplay then
// shows the dimmer in its place.
constexpr std::uint16_t kShownDimmer = 0xFFFF;
// TimeDisplayBits is tested against this mask to pick the time a cell shows: with the default kind
// 2, 2 & 0x26 is nonzero, so the cell shows TimeIn; a kind that shares no bit with the mask shows
// DelayIn.
constexpr std::uint32_t kTimeBits = 0x26;
constexpr std::uint8_t kStageSlotOwner = 2;  // the base playback's cells show no step
// Spot pages hold four spots, one per grid column: the name goes in cell k of the top row and its
// parameters go in the rows below it.
constexpr std::uint32_t kSpotsPerPage = 4;
constexpr std::uint32_t kSpotWheelSlots = 3;

// Record is only reached for numbers below Capacity, and a free record counts as no fixture.
bool HasFixture(const kelvo::CFixtureTable& fixtures, std::uint32_t fixture) {
  return fixture < fixtures.Capacity() && !fixtures.Record(fixture).IsFree();
}

// Name fields are fixed arrays that may fill up with no terminator, so the view stops at the array
// size.
std::string_view Bounded(const char* text, std::size_t size) {
  return std::string_view(text, strnlen(text, size));
}

// The number is written into the text's free tail, bounded by Room, and the text advances by the
// length UIntToText returns.
void PutNumber(CellText& t, std::uint32_t n) { t.Advance(UIntToText(n, t.Tail(), t.Room())); }

void PutLevel(CellText& t, const kelvo::CellValue& v, const kelvo::ParameterRecord& param) {
  t.Advance(LevelText(v.value, &param, t.Tail(), t.Room()));
}

// Index of the shown parameter in the device, -1 when it has none.
int ParameterIndex(const kelvo::DeviceType& device, std::uint16_t id) {
  // The dimmer has its own index in the device, so it is not looked up by code like the other
  // parameters.
  if (id == kDimmer) return device.DimmerIndex;
  return device.FindParameter(id);
}

// The name of the step holding the value; steps without a name give nothing.
void PutStepName(CellText& t, const kelvo::ParameterRecord& param, std::uint16_t value) {
  // A parameter with no steps writes nothing, so the caller falls back to the device name.
  if (param.Steps.Count() == 0) return;
  const kelvo::StepRecord& step = param.Steps[StepIndexOfValue(param.Steps, value)];
  t.Put(Bounded(step.Name, sizeof step.Name));
}

}  // namespace

const kelvo::ParamValueArray& CLiveDisplays::DisplayedBank() const {
  // Bank B is chosen while the edit playback is loaded, so the displays show the cue being edited
  // rather than the programmer's live bank A.
  return core_.IsEditPlaybackLoaded() ? CProgrammer::Of(core_).BankB() : CProgrammer::Of(core_).BankA();
}

bool CLiveDisplays::IsFixtureParked(std::uint32_t fixture) const {
  const kelvo::CFixtureTable* fixtures = core_.Services.Rig ? core_.Services.Rig->Fixtures() : nullptr;
  // There is no park without a rig, a park mask or a fixture in that slot.
  if (!fixtures || !core_.Services.ParkMask || !HasFixture(*fixtures, fixture)) return false;
  // Every address of every part is tested; addresses at or past kDmxAddressCount are skipped so
  // Test stays inside the mask.
  for (const auto& part : fixtures->Record(fixture).addresses)
    for (const std::uint16_t a : part)
      if (a < kelvo::kDmxAddressCount && core_.Services.ParkMask->Test(a)) return true;
  return false;
}

namespace {

using FixtureCell = LiveFixtureCell;

// The fixture with the parameter `id`; no device when there is no fixture.
FixtureCell FixtureWithParameter(const kelvo::CRigSetup* rig, std::uint16_t fixture, std::uint16_t id) {
  // The default cell has no device and cell 0xFFFF, which callers read as "no fixture".
  FixtureCell f;
  const kelvo::CFixtureTable* fixtures = rig ? rig->Fixtures() : nullptr;
  if (!fixtures || !HasFixture(*fixtures, fixture)) return f;
  f.fixture = fixture;
  const kelvo::FixtureRecord& record = fixtures->Record(fixture);
  // The device is set even when it lacks the parameter, so callers can still show the fixture's
  // name.
  f.device = record.device;
  f.index = ParameterIndex(*f.device, id);
  // The cell is the fixture's start cell plus the parameter's index, e.g. StartCell 40 and index 2
  // give cell 42; it stays 0xFFFF when the device lacks the parameter or the fixture has no cells.
  if (f.index >= 0 && record.StartCell != 0xFFFF)
    f.cell = static_cast<std::uint16_t>(record.StartCell + f.index);
  return f;
}

// The fixture in slot `slot` of the set.
FixtureCell FixtureInSlot(const kelvo::CRigSetup* rig, std::uint32_t set, std::uint32_t slot,
                          std::uint16_t id) {
  const kelvo::CFixtureTable* fixtures = rig ? rig->Fixtures() : nullptr;
  // A set number past kSets gives an empty cell rather than an index into the set table.
  if (!fixtures || set >= kelvo::CFixtureTable::kSets) return {};
  return FixtureWithParameter(rig, fixtures->FixtureAt(set, slot), id);
}

}  // namespace

void CLiveDisplays::PutLibraryPiece(CellText& t, const kelvo::CellValue& v,
                                   const kelvo::ParameterRecord& param) const {
  // Library 0 means the value holds no library piece; nothing is written, and the caller then
  // tries the next text.
  if (v.library == 0 || !core_.Services.Palettes) return;
  const std::uint8_t* palette = core_.Services.Palettes->Cell(param.Type, v.library);
  if (!palette) return;
  if (const std::uint8_t* name = NamedRecord::GetName(palette)) {
    // The name begins with a two-byte little-endian length, followed by that many characters; the
    // bytes 5, 0 give a five-character name.
    const std::uint16_t length = static_cast<std::uint16_t>(name[0] | name[1] << 8);
    t.Put(std::string_view(reinterpret_cast<const char*>(name + 2), length));
    return;
  }
  // A palette with no name shows as the type's library letter followed by the library number.
  t.Put(LibraryLetter(param.Type));
  PutNumber(t, v.library);
}

void CLiveDisplays::PutEffectField(CellText& t, const kelvo::CellValue& v,
                                  const kelvo::ParameterRecord& param, std::uint32_t field,
                                  bool selected) const {
  // The levels field shows the plain level. Any other field writes nothing unless the value has an
  // effect or the cell is selected, which leaves the line empty for unselected cells without an
  // effect.
  if (field == LiveDisplayState::kLevelsField) {
    PutLevel(t, v, param);
  } else if (v.effect.Prim != 0 || selected) {
    EffectFieldContext context;
    context.Selected = selected;
    // A parameter without the resolution flag has its effect values formatted as 8-bit.
    context.EightBit = !param.Has(kelvo::ParameterRecord::kResolution);
    context.KnownParameter = true;
    context.StepCount = param.Steps.Count();
    t.Advance(FormatParamValue(v.effect, field, context, t.Tail(), t.Room()));
  }
}

// The stored kind and the effects editor's current field are passed on, so the caller needs no
// arguments.
void CLiveDisplays::RenderLiveDisplay() { RenderLiveDisplay(live_.Kind, core_.Features().EffectsEditorField()); }

void CLiveDisplays::RenderLiveDisplay(std::uint32_t kind, std::uint32_t effect_field) {
  // In fader view, set 0 shows the channel faders and any other set shows spots; the grid numbers
  // its cells from the page's first spot, so SpotPage 2 starts at 9.
  if (core_.Flags.ViewFlag) {
    if (core_.Selections.FixtureSet == 0) return RenderChannelFaderCells(kind, effect_field);
    core_.Screen.Grid.FirstNumber = core_.SpotPage * kSpotsPerPage + 1;  // spots count from 1
    return RenderSpotParameterCells(kind, effect_field);
  }
  // With no fixture set chosen, the cells are left untouched.
  if (core_.Selections.FixtureSet == kNoFixtureSet) return;
  // The programmer's current parameter; the dimmer while none is chosen.
  const std::uint16_t current = CProgrammer::Of(core_).CurrentParameter();
  const std::uint16_t shown = current == kShownDimmer ? kDimmer : current;
  // This is reset on every render and set only by the first selected fixture in grid order that
  // has the parameter, so a cell from an earlier page does not linger.
  live_.FirstSelectedCell = 0xFFFF;
  const bool lit = CProgrammer::Of(core_).Highlighted() || CProgrammer::Of(core_).Lowlighted();
  const kelvo::ParamValueArray& bank = DisplayedBank();
  const std::uint32_t first = core_.FirstPageItem();
  // Cell i shows set slot FirstPageItem + i, so paging shifts every cell by the page's first item.
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    FixtureCell f = FixtureInSlot(core_.Services.Rig, core_.Selections.FixtureSet, first + i, shown);
    if (!f.device) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    f.selected = CProgrammer::Of(core_).WorkingSelection() && CProgrammer::Of(core_).WorkingSelection()->IsSelected(f.fixture);
    if (f.selected) cell.Flags |= kCellSelected;
    CellText t;
    // A fixture without the shown parameter gets only its short name, with no level or second
    // line.
    if (f.cell == 0xFFFF) {
      t.Put(Bounded(f.device->ShortName, sizeof f.device->ShortName));
      t.WriteTo(cell);
      continue;
    }
    if (live_.FirstSelectedCell == 0xFFFF && f.selected) live_.FirstSelectedCell = f.cell;
    const kelvo::CellValue none;
    // Cells past the end of the bank read as a default value, so they show like an untouched cell.
    const kelvo::CellValue& v = f.cell < bank.Count() ? bank[f.cell] : none;
    const kelvo::ParameterRecord& param = f.device->Parameter(static_cast<std::uint32_t>(f.index));
    // The park mark 'P' comes before whatever the first line holds.
    if (IsFixtureParked(f.fixture)) t.Put('P');
    // In kind 1, the first match wins: the highlight text (only for a selected fixture while the
    // dimmer is shown), then 'R' for a released cell, then "EF" for an effect, then the level.
    // Only a plain level can carry a time line.
    if (kind == 1) {
      bool timed = false;
      if (lit && shown == kDimmer && f.selected) {
        t.Put(CProgrammer::Of(core_).Lowlighted() ? "LoLt" : "HiLt");
      } else if (CProgrammer::Of(core_).ReleasedCells().Test(f.cell)) {
        t.Put('R');
      } else if (v.effect.Prim != 0) {
        t.Put("EF");
      } else {
        PutLevel(t, v, param);
        timed = v.TimeIn != 0 || v.DelayIn != 0;
      }
      if (CProgrammer::Of(core_).LinkedCells().Test(f.cell)) t.Put('~');
      if (timed) {
        t.Put('\n');
        // The fade or the delay time is chosen by the time kind given last in the editor.
        const std::uint32_t time = (TimeDisplayBits() & kTimeBits) ? v.TimeIn : v.DelayIn;
        t.Advance(TimeText(time, t.Tail(), t.Room()));
      }
    } else if (kind == 4) {
      PutEffectField(t, v, param, effect_field, f.selected);
    }
    // The second line takes the first text that writes something: the library piece, then the step
    // name (both only for a nonzero value), then the device's full name. Comparing the length
    // against name_start detects whether anything was written.
    t.Put('\n');
    const std::size_t name_start = t.Length();
    if (v.value != 0) {
      PutLibraryPiece(t, v, param);
      if (t.Length() == name_start) PutStepName(t, param, v.value);
    }
    if (t.Length() == name_start) t.Put(Bounded(f.device->FullName, sizeof f.device->FullName));
    t.WriteTo(cell);
  }
}

void CLiveDisplays::RenderChannelFaderCells(std::uint32_t kind, std::uint32_t effect_field) {
  // Channel faders always show the dimmer of set 0 as the stage outputs it, not the programmer
  // bank.
  const bool lit = CProgrammer::Of(core_).Highlighted() || CProgrammer::Of(core_).Lowlighted();
  const std::uint32_t first = core_.FirstPageItem();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    FixtureCell f = FixtureInSlot(core_.Services.Rig, 0, first + i, kDimmer);
    if (!f.device) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    // A fixture without a dimmer keeps a blank cell that is not flagged empty.
    if (f.cell == 0xFFFF) continue;  // no dimmer: an empty text
    f.selected = CProgrammer::Of(core_).WorkingSelection() && CProgrammer::Of(core_).WorkingSelection()->IsSelected(f.fixture);
    if (f.selected) cell.Flags |= kCellSelected;
    const kelvo::CellValue v = core_.Services.RigCells.StageValue(f.cell);
    const kelvo::ParameterRecord& param = f.device->Parameter(static_cast<std::uint32_t>(f.index));
    CellText t;
    if (kind == 1) {
      if (lit && f.selected)
        t.Put(CProgrammer::Of(core_).Lowlighted() ? "LoLt" : "HiLt");
      else if (CProgrammer::Of(core_).ReleasedCells().Test(f.cell))
        t.Put('R');
      else if (v.effect.Prim != 0)
        t.Put("EF");
      else
        PutLevel(t, v, param);
      if (CProgrammer::Of(core_).LinkedCells().Test(f.cell)) t.Put('~');
    } else if (kind == 4) {
      PutEffectField(t, v, param, effect_field, f.selected);
    }
    // A library name follows the first line directly. Without one, the parameter's short name goes
    // on a new line.
    const std::size_t before = t.Length();
    PutLibraryPiece(t, v, param);
    if (t.Length() == before) {
      t.Put('\n');
      t.Put(kelvo::ParameterShortName(param.KelvoId));
    }
    t.WriteTo(cell);
  }
}

void CLiveDisplays::RenderSpotParameterCells(std::uint32_t kind, std::uint32_t effect_field) {
  (void)effect_field;
  // Spot cells only exist for a chosen set other than the channel set 0.
  if (core_.Selections.FixtureSet == kNoFixtureSet || core_.Selections.FixtureSet == 0) return;
  const std::uint32_t cells = std::min(core_.PageItemCount(), core_.Screen.Grid.CellCount());
  // Every cell of the page starts as text-only. The name cell of a spot that exists loses the flag
  // again, so only the spots' name cells keep the full cell look.
  for (std::uint32_t i = 0; i < cells; ++i) core_.Screen.Grid.Cells[i].Flags |= kCellTextOnly;
  for (std::uint32_t k = 0; k < kSpotsPerPage && k < cells; ++k) {
    // The spot for column k is slot SpotPage * 4 + k of the set, e.g. page 1, column 2 is slot 6.
    const std::uint32_t slot = core_.SpotPage * kSpotsPerPage + k;
    const FixtureCell spot = FixtureInSlot(core_.Services.Rig, core_.Selections.FixtureSet, slot, kDimmer);
    if (!spot.device) {
      core_.Screen.Grid.Cells[k].Flags |= kCellEmpty;
      continue;
    }
    core_.Screen.Grid.Cells[k].Flags &= ~kCellTextOnly;
    CellText name;
    name.Put(Bounded(spot.device->FullName, sizeof spot.device->FullName));
    name.WriteTo(core_.Screen.Grid.Cells[k]);
    // The spot's device type is added to the wheel pages before its rows read WheelBankParameter.
    CProgrammer::Of(core_).AddDeviceTypeToWheelPages(*spot.device);
    for (std::uint32_t r = 0; r < kSpotWheelSlots; ++r) {
      // Row r of column k is the cell k + 4 * (r + 1): column 1 fills cells 5, 9 and 13.
      const std::uint32_t c = k + kSpotsPerPage * (r + 1);
      const std::uint16_t id = CProgrammer::Of(core_).WheelBankParameter(r);
      // Rows past the page's cells and wheel slots without a parameter leave their cell as it is.
      if (c >= cells || id == kelvo::kNoParameter) continue;
      const FixtureCell f = FixtureInSlot(core_.Services.Rig, core_.Selections.FixtureSet, slot, id);
      if (f.cell == 0xFFFF) continue;  // the device lacks it: an empty text
      SpotParameterCell(core_.Screen.Grid.Cells[c], f, kind);
    }
  }
}

void CLiveDisplays::SpotParameterCell(GridCell& cell, const FixtureCell& f, std::uint32_t kind) {
  const kelvo::ParameterRecord& param = f.device->Parameter(static_cast<std::uint32_t>(f.index));
  const kelvo::CellValue v = core_.Services.RigCells.StageValue(f.cell);
  CellText t;
  const std::uint8_t steps = param.Steps.Count();
  // A value counts as in range only when the parameter has steps and the value lies between the
  // first step's MinValue and the last step's MaxValue.
  const bool in_range = steps > 0 && v.value >= param.Steps[0].MinValue &&
                        v.value <= param.Steps[steps - 1].MaxValue;
  // When the output stage's owner of the cell is slot 2, the base playback holds the value, and
  // the cell shows no step or level.
  const bool from_stage = core_.Services.OutputStage && f.cell < core_.Services.OutputStage->SelectedOwners().Count() &&
                          core_.Services.OutputStage->SelectedOwners()[f.cell].slot == kStageSlotOwner;
  if (kind == 1 && in_range && !from_stage) {
    const std::size_t before = t.Length();
    // The step name is tried only with two or more steps; when it writes nothing, the level is
    // shown instead.
    if (steps >= 2) PutStepName(t, param, v.value);
    if (t.Length() == before) PutLevel(t, v, param);
  }
  const std::size_t before = t.Length();
  PutLibraryPiece(t, v, param);
  // Without a library piece, the cell ends in a blank, a new line and the parameter's short name.
  if (t.Length() == before) {
    t.Put(' ');
    t.Put('\n');
    t.Put(kelvo::ParameterShortName(param.KelvoId));
  }
  t.WriteTo(cell);
}

void CLiveDisplays::RenderParameterCells() {
  const std::uint32_t first = core_.FirstPageItem();
  const kelvo::ParamValueArray& bank = DisplayedBank();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    // Cell i shows the parameter bank entry FirstPageItem + i; entries without a parameter mark
    // the end of what the bank holds on this page.
    const std::uint16_t id = CProgrammer::Of(core_).ParameterBanks().IdAt(first + i);
    if (id == kelvo::kNoParameter) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    if (LiveParameterSelected(id)) cell.Flags |= kCellSelected;
    const std::uint16_t value = SelectionValueOf(id, bank);
    CellText t;
    if (value != 0) {
      // The high and low bytes are ORed into one byte, so an 8-bit and a 16-bit value both show as
      // a level; 0x0200 gives 0x02 | 0x00 = 2.
      std::uint32_t level = (value >> 8 | value) & 0xFF;
      if (level == 0) level = 1;
      t.Advance(LevelByteText(level, t.Tail(), t.Room()));
    }
    t.Put('\n');
    t.Put(kelvo::ParameterShortName(id));
    t.WriteTo(cell);
  }
}

std::uint32_t CLiveDisplays::TimeDisplayBits() const {
  constexpr std::uint32_t kFadeKind = 2;
  const std::uint32_t kind = CProgrammer::Of(core_).TimeKind();
  // Kind 0 means no time kind was given, and the fade kind 2 is used.
  return kind != 0 ? kind : kFadeKind;
}

bool CLiveDisplays::LiveParameterSelected(std::uint16_t id) const {
  const kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || id == kelvo::kNoParameter) return false;
  const kelvo::CSelectionOrderList& order = selection->Order();
  bool selected = false;
  // Fixtures are walked in selection order until one has a cell with this parameter id that is
  // itself selected.
  for (std::uint16_t fixture = order.First(); fixture != kNone16 && !selected; fixture = order.Next(fixture))
    core_.Services.RigCells.ForEachCellOfFixture(fixture, [&](std::uint16_t c) {
      selected = selected || (core_.Services.RigCells.CellParameterId(c) == id && selection->IsCellSelected(c));
    });
  return selected;
}

std::uint16_t CLiveDisplays::SelectionValueOf(std::uint16_t id,
                                             const kelvo::ParamValueArray& bank) const {
  // Without a selection or a rig, the value is 0, the same as an unset parameter.
  if (!CProgrammer::Of(core_).WorkingSelection() || !core_.Services.Rig) return 0;
  const kelvo::CSelectionOrderList& order = CProgrammer::Of(core_).WorkingSelection()->Order();
  for (std::uint16_t fixture = order.First(); fixture != kNone16; fixture = order.Next(fixture)) {
    const FixtureCell f = FixtureWithParameter(core_.Services.Rig, fixture, id);
    // The first fixture in order that has the parameter decides, even when its value is 0; cells
    // past the bank give 0.
    if (f.cell != 0xFFFF) return f.cell < bank.Count() ? bank[f.cell].value : 0;
  }
  return 0;
}

void CLiveDisplays::RedrawLiveScreenDisplays() {
  // The refresh only acts in modes flagged for live refresh, and not while a message occupies the
  // message area, so it does not redraw over the message.
  if (!(core_.CurrentModeTraits().Type & kModeLiveRefresh) || !core_.Screen.MessageArea.Empty()) return;
  kelvo::CEngineEntryPoints* entries = core_.EntryPoints();
  const bool changes = entries && entries->HasPlaybackChanges();
  switch (core_.Display.DisplayMode) {
    case 1:
    case 2:
      // Playback changes are cleared once they have set the mask, so each batch of changes redraws
      // once.
      if (changes) {
        core_.Display.RedrawMask |= redraw::kScreen | redraw::kLamps | redraw::kCommandLine;
        entries->ClearPlaybackChanges();
      }
      break;
    case 9:
      // In fader view, display 9 redraws its cells on every refresh whether or not the playbacks
      // changed.
      if (core_.Flags.ViewFlag) core_.Display.RedrawMask |= redraw::kScreen;
      if (changes) {
        core_.Display.RedrawMask |= redraw::kLamps | redraw::kCommandLine;
        entries->ClearPlaybackChanges();
      }
      break;
    // Display 32 redraws its screen and command line on every refresh.
    case 32: core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine; break;
    default: break;
  }
}
