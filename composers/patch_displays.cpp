// The setup screens' views of the rig: the fixtures of a set with their
// addresses, the 512 addresses of one DMX port with what is patched there,
// the parked levels, the device types and the stored shows. Most of them
// show the patch working copy and draw nothing while none is open; their
// cell keys light only in fader mode 3, where the U-keys stand for the cells.
#include "composers/patch_displays.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "composers/panel_lamps.h"
#include "controller/console_context.h"
#include "controller/panel_state.h"
#include "engine/dmx_output_stage.h"
#include "engine/panel_control_state.h"
#include "features/park/park.h"
#include "features/patch/patch.h"
#include "features/show_files/show_files.h"
#include "renderer/cell_text.h"
#include "show_data/device_library.h"
#include "show_data/dimmer_curves.h"
#include "show_data/dmx_map_entry.h"
#include "show_data/fixtures.h"
#include "show_data/group_selection.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "tables/value_texts.h"

using namespace lamp_state;

namespace {

// A fixture index counts only when it lies below the table's capacity and its record is not free,
// so an index past the table is rejected before Record is read.
bool HasFixture(const kelvo::CFixtureTable& fixtures, std::uint32_t fixture) {
  return fixture < fixtures.Capacity() && !fixtures.Record(fixture).IsFree();
}

// One DMX port holds 512 addresses; a cell's absolute address is port * kPortSize + item, so port
// 2, item 5 is address 1029.
constexpr std::uint32_t kPortSize = 512;
constexpr std::uint32_t kPatchFixturesMode = 23;
constexpr std::uint32_t kXyPatchMode = 28;
constexpr std::uint32_t kDimmerAddressMode = 29;
// The number of slots shown per fixture set in modes 23 and 25, indexed by set 0 to 2; mode 28
// uses the set's own slot count instead.
constexpr std::uint32_t kSetSlots[3] = {512, 252, 24};
constexpr std::uint32_t kDefaultCurvePrompt = 21;

// Stops at the first NUL or after size bytes, so fixed-size name fields that fill their whole
// width are never read past their end.
std::string_view Bounded(const char* text, std::size_t size) {
  return std::string_view(text, strnlen(text, size));
}

// A number that does not fit its digits is left out rather than cut.
void PutNumber(CellText& t, std::uint32_t n, std::uint32_t max_digits) {
  // limit becomes 10 to the power max_digits: with 4 digits it is 10000, so 9999 is written and
  // 10000 writes nothing at all.
  std::uint32_t limit = 1;
  for (std::uint32_t d = 0; d < max_digits; ++d) limit *= 10;
  if (n < limit) t.Advance(UIntToText(n, t.Tail(), t.Room()));
}

void PutAddress(CellText& t, std::uint16_t address) {
  // An unpatched address is written as three stars in place of a number.
  if (address == kelvo::kNoAddress) {
    t.Put("***");
    return;
  }
  t.Advance(DmxAddressText(address, t.Tail(), t.Room()));
}

void PutLevelByte(CellText& t, std::uint32_t level) { t.Advance(LevelByteText(level, t.Tail(), t.Room())); }

// Resolves the fixture that owns an address, or nullptr when the address has no owner, the rig has
// no fixture table or the owner's slot is free; callers then leave the fixture name out.
const kelvo::FixtureRecord* FixtureOfAddress(const kelvo::CRigSetup& rig, std::uint32_t address) {
  const std::uint16_t f = rig.AddressOwner(address);
  const kelvo::CFixtureTable* table = rig.Fixtures();
  if (f == kelvo::kNoFixture || table == nullptr || !HasFixture(*table, f)) return nullptr;
  return &table->Record(f);
}

// The device's short name and the fixture's position in its set.
void PutFixtureName(CellText& t, const kelvo::FixtureRecord& r) {
  // Up to four characters of the device's short name, then the 1-based place in its set: offset 0
  // shows as 1, and offsets from 9999 on show no number.
  t.Put(Bounded(r.device->ShortName, 4));
  PutNumber(t, static_cast<std::uint32_t>(r.OfstInSet) + 1, 4);
}

}  // namespace

// The lamp follows the screen cell index, not the item number, through the fader page's item lamp;
// it is always red.
void CPatchDisplays::LightCellKey(std::uint32_t cell, bool selected) {
  if (core_.Services.Panel->FaderLayout.load() != 3) return;
  CPanelLamps::Of(core_).SetLamp(CPanelLamps::Of(core_).PageItemLamp(cell), selected ? kFlashing : kSteady, kRed);
}

// rows is the number of cells one screen holds for the page-size mode, and first is the item
// number of the screen's first cell.
std::int32_t CPatchDisplays::SelectGridCellOfItem(std::int32_t item) {
  const std::int32_t rows = static_cast<std::int32_t>(CellsPerScreen(core_.Services.Panel->PageSizeMode.load()));
  const std::int32_t first =
      static_cast<std::int32_t>(core_.PageBytes.Page * core_.PageItemCount()) + core_.PageBytes.Row * rows;
  if (item < first) return rows;
  const std::int32_t cell = item - first;
  // The check against kGridCellCount keeps the flag write inside the cell array even when rows
  // exceeds it.
  if (item >= first + rows || cell >= kGridCellCount) return first + rows;
  core_.Screen.Grid.Cells[cell].Flags |= kCellSelected;
  return cell;
}

// ---- Fixture cells: display modes 23, 25 and 28 ----

void CPatchDisplays::RenderPatchFixtureCells() { RenderFixtureSlots(kPatchFixturesMode); }
void CPatchDisplays::RenderScrollerAddressCells() { RenderFixtureSlots(25); }
void CPatchDisplays::RenderXYPatchCells() { RenderFixtureSlots(kXyPatchMode); }

// Draws from the patch working copy only. With no set chosen, mode 23 draws nothing while modes 25
// and 28 fall back to set 1.
void CPatchDisplays::RenderFixtureSlots(std::uint32_t mode) {
  const kelvo::CRigSetup* copy = CPatch::Of(core_).PatchRig();
  const kelvo::CFixtureTable* table = copy ? copy->Fixtures() : nullptr;
  if (table == nullptr) return;
  std::uint32_t set = core_.Selections.FixtureSet;
  if (set == kNoFixtureSet) {
    if (mode == kPatchFixturesMode) return;
    set = 1;
  }
  // Sets from 3 on are refused because kSetSlots has only three entries.
  if (set >= table->SetCount() || set >= 3) return;
  const kelvo::FixtureSet& slots = table->SetAt(set);
  // For example, set 1 in mode 25 shows items 0 to 251, and cells from item 252 on are marked
  // empty.
  const std::uint32_t end = mode == kXyPatchMode ? static_cast<std::uint32_t>(slots.slots.size()) : kSetSlots[set];
  const kelvo::CGroupBitSelection* selection = CPatch::Of(core_).PatchFixtureSelection();
  const std::uint32_t first = core_.FirstPageItem();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    const std::uint32_t item = first + i;
    if (item >= end) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    // The selection flag is set before the fixture check, so a selected slot without a fixture
    // still shows as selected.
    if (selection != nullptr && selection->IsSelectedInSet(set, item)) cell.Flags |= kCellSelected;
    const std::uint16_t f = slots.At(item);
    // A slot without a live fixture keeps its cell blank but not empty.
    if (!HasFixture(*table, f)) continue;
    CellText t;
    PutFixtureSlotText(t, table->Record(f), mode);
    t.WriteTo(cell);
  }
}

void CPatchDisplays::PutFixtureSlotText(CellText& t, const kelvo::FixtureRecord& r, std::uint32_t mode) {
  const std::uint16_t main = r.Address(kelvo::kMainPart, 0);
  // Mode 23 writes two characters of the name, then "/" and the main address only when the fixture
  // is patched.
  if (mode == kPatchFixturesMode) {
    t.Put(Bounded(r.device->ShortName, 2));
    if (main == kelvo::kNoAddress) return;
    t.Put('/');
    PutAddress(t, main);
    return;
  }
  t.Put(Bounded(r.device->ShortName, 4));
  // Mode 28 puts the orientation, taken from the low three bits of MirrorPatch, on the second
  // line.
  if (mode == kXyPatchMode) {
    t.Put('\n');
    t.Put(OrientationName(r.MirrorPatch & 7));
    return;
  }
  // In mode 25, " X" and the larger address count mark a fixture with more than one main address
  // or at least two extern ones: 1 main and 3 extern give " X3". Counts above 999 are left out.
  const std::uint32_t mains = r.AddressCount(kelvo::kMainPart);
  const std::uint32_t externs = r.AddressCount(kelvo::kExternPart);
  if (mains > 1 || externs >= 2) {
    t.Put(" X");
    PutNumber(t, std::max(mains, externs), 3);
  }
  t.Put('\n');
  PutAddress(t, main);
  // The extern part's first address follows in parentheses unless the device's ExternalIndex is
  // 255.
  if (r.device->ExternalIndex == 255) return;
  t.Put('(');
  PutAddress(t, r.Address(kelvo::kExternPart, 0));
  t.Put(')');
}

// ---- DMX address cells: display modes 26 and 29 ----

void CPatchDisplays::RenderDmxAddressCells(std::uint32_t display_mode) {
  // Needs the patch working copy and its DMX map; without them no cell is drawn.
  const kelvo::CRigSetup* rig = CPatch::Of(core_).PatchRig();
  if (rig == nullptr || rig->Map() == nullptr) return;
  const bool dimmers = display_mode == kDimmerAddressMode;
  const kelvo::CChannelSelection* selection = CPatch::Of(core_).PatchAddressSelection();
  const std::uint32_t port = CPatch::Of(core_).DisplayedDmxPort();
  const std::uint32_t first = core_.FirstPageItem();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    const std::uint32_t item = first + i;
    if (item >= kPortSize) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    // Every address is tested against the patch selection by its absolute number, so the same item
    // on another port is a different selection.
    const std::uint32_t address = port * kPortSize + item;
    const bool selected = selection != nullptr && selection->IsSelected(address);
    if (selected) cell.Flags |= kCellSelected;
    CellText t;
    const bool shown = dimmers ? PutDimmerAddressText(t, rig->Map()[address].flags)
                               : PutPatchedFixtureText(t, *rig, address);
    // A cell with nothing to show gets no text; its key is lit, flashing, only when the address is
    // selected, and otherwise gets no lamp call.
    if (!shown) {
      if (selected) LightCellKey(i, true);
      continue;
    }
    t.WriteTo(cell);
    LightCellKey(i, selected);
  }
}

// False when no fixture owns the address, which tells the caller to leave the cell blank.
bool CPatchDisplays::PutPatchedFixtureText(CellText& t, const kelvo::CRigSetup& rig, std::uint32_t address) {
  const kelvo::FixtureRecord* r = FixtureOfAddress(rig, address);
  if (r == nullptr) return false;
  PutFixtureName(t, *r);
  return true;
}

// Only addresses flagged as dimmers get text. The first line is "gm" or two spaces that keep the
// columns aligned, then "/" and the proportion level. The second line is the name of the curve
// held in six bits at CurveShift.
bool CPatchDisplays::PutDimmerAddressText(CellText& t, std::uint32_t flags) {
  if (!(flags & kelvo::dmx_flag::Dimmer)) return false;
  t.Put((flags & kelvo::dmx_flag::GrandMaster) ? "gm" : "  ");
  t.Put('/');
  PutLevelByte(t, flags & kelvo::dmx_flag::Proportion);
  t.Put('\n');
  t.Put(CurveName((flags >> kelvo::dmx_flag::CurveShift) & 0x3F));
  return true;
}

// ---- Park display: display mode 42 without a fixture set ----

void CPatchDisplays::RenderParkCells() {
  // Reads the edited rig rather than the patch working copy, and needs the output stage and the
  // park mask, since every cell shows a live level and a park mark.
  const kelvo::CRigSetup* rig = CPatch::Of(core_).EditedRig();
  if (rig == nullptr || core_.Services.OutputStage == nullptr || core_.Services.ParkMask == nullptr) return;
  const kelvo::DmxMapEntry* map = rig->Map();
  const std::uint32_t port = CPark::Of(core_).Port();
  const std::uint32_t first = core_.FirstPageItem();
  // Only cells that have a page key get a lamp: the smaller of the page's item count and the
  // grid's cell count.
  const std::uint32_t keys = std::min(core_.PageItemCount(), core_.Screen.Grid.CellCount());
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    const std::uint32_t item = first + i;
    if (item >= kPortSize) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    const std::uint32_t address = port * kPortSize + item;
    CellText t;
    const kelvo::FixtureRecord* r = FixtureOfAddress(*rig, address);
    // The fixture name appears only for an address that is both owned by a fixture and flagged as
    // a dimmer in the map.
    if (r != nullptr && map != nullptr && (map[address].flags & kelvo::dmx_flag::Dimmer)) PutFixtureName(t, *r);
    if (core_.Services.ParkMask->Test(address)) t.Put('P');
    t.Put('\n');
    // A nonzero direct level wins; with a direct level of 0 the cell shows the park level, for
    // example 128.
    const std::uint8_t captured = core_.Services.OutputStage->DirectLevels()[address];
    PutLevelByte(t, captured != 0 ? captured : core_.Services.OutputStage->ParkLevels()[address]);
    t.WriteTo(cell);
    // Park selection comes from the core's address selection, not from the patch selection.
    const bool selected = core_.Selections.Addresses.IsSelected(address);
    if (selected) cell.Flags |= kCellSelected;
    if (i < keys) LightCellKey(i, selected);
  }
}

// ---- Device types: display mode 24 ----

void CPatchDisplays::RenderDeviceTypeCells() {
  // Device types come from the patch working copy's library. Item numbers stop at the library's
  // slot count, and free types leave their cells blank.
  const kelvo::CRigSetup* copy = CPatch::Of(core_).PatchRig();
  const kelvo::CDeviceLibrary* library = copy ? copy->Library() : nullptr;
  if (library == nullptr) return;
  const std::uint32_t first = core_.FirstPageItem();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    const std::uint32_t item = first + i;
    if (item >= kelvo::CDeviceLibrary::kSlots) break;
    const kelvo::DeviceType& d = library->Slot(item);
    if (d.IsFree()) continue;
    CellText t;
    t.Put(Bounded(d.FullName, 13));
    t.WriteTo(core_.Screen.Grid.Cells[i]);
    LightCellKey(i, false);
  }
  // After the loop the chosen type's cell is flagged and its lamp switched to flashing, over the
  // steady lamp just set. A returned bound outside the grid fails the check and lights nothing.
  const std::int32_t cell = SelectGridCellOfItem(CPatch::Of(core_).SelectedDeviceType());
  if (cell >= 0 && static_cast<std::uint32_t>(cell) < core_.Screen.Grid.CellCount()) LightCellKey(static_cast<std::uint32_t>(cell), true);
}

// ---- Stored shows and library devices: display mode 27 ----

void CPatchDisplays::RenderShowFileCells() {
  kelvo::CShowStorage* const shows = CShowFiles::Of(core_).Shows();
  // Without a show list the cells stay blank, but the chosen slot is still selected below.
  if (shows) {
    // The list keeps as many shows as the page shows.
    shows->SetPageSizeMode(static_cast<std::uint8_t>(core_.Services.Panel->PageSizeMode.load()));
    const std::uint32_t cells = core_.Screen.Grid.CellCount();
    // ScanList fills the slots for the window that starts at the page's first item, so slot i
    // matches cell i. A failed scan draws no cells at all.
    const MessageCode scanned = shows->ScanList(static_cast<std::int32_t>(core_.FirstPageItem()), static_cast<std::int32_t>(cells));
    for (std::uint32_t i = 0; msg::IsSuccess(scanned) && i < cells; ++i) {
      if (!shows->IsSlotUsed(i)) continue;
      const char* name = shows->SlotName(i, true);
      std::string_view text = name != nullptr ? Bounded(name, 32) : std::string_view();
      // The device library screen cuts the name at its first dot, so "SPOT.X" shows "SPOT"; a name
      // without a dot is kept whole.
      if (core_.Modes.CurrentMode == screen::kDeviceLibrary) text = text.substr(0, text.find('.'));
      CellText t;
      t.Put(text.empty() ? std::string_view(" ***") : text);
      t.WriteTo(core_.Screen.Grid.Cells[i]);
      LightCellKey(i, false);
    }
  }
  const std::int32_t cell = SelectGridCellOfItem(CPatch::Of(core_).ChosenShowSlot());
  if (cell >= 0 && static_cast<std::uint32_t>(cell) < core_.Screen.Grid.CellCount()) LightCellKey(static_cast<std::uint32_t>(cell), true);
}

// ---- Dimmer curves: display mode 30 ----

void CPatchDisplays::RenderDimmerCurveCells() {
  const std::uint32_t first = core_.FirstPageItem();
  // Only on the default-curve entry is the show's current curve selected and flashed; on other
  // entries every listed curve is lit steady.
  const bool default_curve_screen = core_.Entry.EntryKind == kDefaultCurvePrompt;
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    const std::uint32_t item = first + i;
    if (item >= kelvo::kDimmerCurveSlots) break;
    const kelvo::DimmerCurve& curve = kelvo::DimmerCurveSlot(static_cast<std::uint8_t>(item));
    const std::string_view name = Bounded(curve.name, sizeof curve.name);
    // A slot is skipped only when it has neither a name nor a level table.
    if (name.empty() && curve.levels == nullptr) continue;
    CellText t;
    t.Put(name);
    t.WriteTo(core_.Screen.Grid.Cells[i]);
    const bool chosen = default_curve_screen && item == core_.Services.Header->Curve;
    if (chosen) core_.Screen.Grid.Cells[i].Flags |= kCellSelected;
    LightCellKey(i, chosen);
  }
}

// ---- Control entries of the selected device type: display mode 31 ----

void CPatchDisplays::RenderDeviceEntryCells() {
  const std::int32_t type = CPatch::Of(core_).SelectedDeviceType();
  // Uses the live rig's library, not the patch working copy. A negative or out-of-range type draws
  // nothing.
  const kelvo::CDeviceLibrary* library = core_.Services.Rig != nullptr ? core_.Services.Rig->Library() : nullptr;
  if (library == nullptr || type < 0 || static_cast<std::uint32_t>(type) >= kelvo::CDeviceLibrary::kSlots) return;
  const kelvo::ControlParameter& control = library->Slot(static_cast<std::uint32_t>(type)).Control;
  // NofSteps is clamped to kMaxSteps so a larger stored count cannot index past the steps array.
  const std::uint32_t entries = std::min<std::uint32_t>(control.NofSteps, kelvo::ControlParameter::kMaxSteps);
  const std::uint32_t first = core_.FirstPageItem();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount(); ++i) {
    const std::uint32_t item = first + i;
    if (item >= entries) break;
    const kelvo::ControlStep& step = control.steps[item];
    CellText t;
    t.Put(Bounded(step.Name, sizeof step.Name));
    t.WriteTo(core_.Screen.Grid.Cells[i]);
    LightCellKey(i, false);
  }
}
