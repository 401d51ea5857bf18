// Libraries into the programmer: a stored library of one of the three
// library rows, or one of the 20 automatic colour libraries that no show
// file holds. An automatic library is computed for whatever fixtures are
// selected: colour-mixing levels, or the colour-wheel slot named like the
// colour.
#include "features/effects/libraries.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/engine_rig_tables.h"
#include "features/programmer/programmer.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "tables/automatic_objects.h"

namespace {

using automatic::AutoColourEntry;
using automatic::kNoCode;
using automatic::LevelSlot;
using automatic::WheelEntry;

// Library numbers from this base up name automatic colour libraries; LoadLibraryIntoEditor
// subtracts it to get the index that BuildAutoColourLib looks up.
constexpr std::uint32_t kFirstAutoLibrary = automatic::kFirstColour;

// A step name is a fixed-size char array that need not end in a null, so strnlen stops at the
// array size and a full-length name is still taken whole.
std::string_view StepName(const kelvo::StepRecord& step) {
  return {step.Name, strnlen(step.Name, sizeof step.Name)};
}

// Only the low seven bits of KelvoId make up the code that level and wheel slots are compared
// against.
std::uint16_t CodeOf(const kelvo::ParameterRecord& p) { return p.KelvoId & 0x7F; }

// The level slot that fits parameter p, or null.
const LevelSlot* FindLevelSlot(const AutoColourEntry& e, const kelvo::ParameterRecord& p) {
  // Only the first step's name is read, because the only caller reaches this for single-step
  // parameters.
  const std::string_view step_name = StepName(p.Steps[0]);
  for (const LevelSlot& slot : e.levels) {
    // A kNoCode slot ends the list, so no slot after it is ever tried.
    if (slot.code == kNoCode) break;
    if (slot.code != CodeOf(p)) continue;
    // An unlabelled slot fits any parameter with the matching code, whatever its step is called.
    if (slot.label[0] == '\0') return &slot;
    // A labelled slot never fits a step without a name.
    if (!step_name.empty() && CompareNamesNoCase(slot.label, step_name)) return &slot;
  }
  return nullptr;
}

// True when the name matches the colour's own name or any non-empty alternative of the wheel
// entry, compared without regard to case.
bool NamesColour(const AutoColourEntry& e, const WheelEntry& w, std::string_view name) {
  if (CompareNamesNoCase(e.name, name)) return true;
  return std::any_of(std::begin(w.names), std::end(w.names),
                     [&](const char* alt) { return alt[0] != '\0' && CompareNamesNoCase(alt, name); });
}

}  // namespace

// A missing record, selection or directory returns RecordNotFound before any programmer state is
// touched.
MessageCode CLibraries::LoadLibraryIntoEditor(std::uint32_t row, std::uint32_t n) {
  if (n >= kFirstAutoLibrary) return BuildAutoColourLib(n - kFirstAutoLibrary);
  kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  const std::uint8_t* record = core_.Services.Palettes != nullptr ? core_.Services.Palettes->Cell(row, n) : nullptr;
  if (record == nullptr || selection == nullptr || core_.Services.Directory == nullptr) return msg::RecordNotFound;
  CProgrammer::Of(core_).ClearFixtureStates();
  CProgrammer::Of(core_).SetWheelParameter(kelvo::kNoParameter);
  // The selection is filled with the row's type cells so that the unpack's selected-cells flag has
  // cells to act on, and it is cleared again once the first cell has set the current parameter.
  selection->ClearCells();
  selection->SelectTypeCells(row);
  kelvo::ParamValueArray& target = CProgrammer::Of(core_).BlindAwareBank();
  // Library links are kept for row 0, or when the library category screen is the current mode.
  const bool links = row == 0 || core_.Modes.CurrentMode.load() == screen::kLibraryCategory;
  UnpackLibraryIntoBank(target, row, n, links);
  // The first cell must be read here, before the second ClearCells empties the selection.
  const std::uint16_t first = selection->HasSelectedCells() ? selection->FirstSelectedCell() : kNone16;
  CProgrammer::Of(core_).SetCurrentParameter(first != kNone16 ? core_.Services.RigCells.CellParameterId(first) : kelvo::kNoParameter);
  selection->ClearCells();
  CProgrammer::Of(core_).ClosingStep(true);
  return msg::Done;
}

// The library's values onto the selected cells (its stored cells first,
// else its device values); with links the cells keep the library's number.
void CLibraries::UnpackLibraryIntoBank(kelvo::ParamValueArray& target, std::uint32_t row,
                                       std::uint32_t n, bool links) {
  if (core_.Services.Directory == nullptr) return;
  // When the paged number finds no entry, or its entry cannot be read, target is left unchanged.
  const ObjectHandle h = core_.Services.Directory->FindObject(CObjectDirectory::kLibrary, 0, PagedNumber(row, n));
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !core_.Services.Directory->ReadEntry(h, e)) return;
  // The record stays pinned only for the unpack and is unpinned right after it.
  std::uint8_t* record = core_.Services.Directory->PinRecord(h);
  if (record == nullptr) return;
  constexpr std::uint32_t kSelectedCells = 0x01, kLinks = 0x04, kWheelBase = 0x08, kEdited = 0x10;
  const std::uint32_t flags = kSelectedCells | kWheelBase | kEdited | (links ? kLinks : 0);
  CProgrammer::Of(core_).UnpackLookIntoArray(target, kelvo::LprRecord(record, e.record_size), static_cast<std::uint8_t>(n), flags);
  core_.Services.Directory->UnpinRecord(record);
}

namespace {
// Marks p and every parameter on its ring of twins (those sharing its
// coarse address) as done.
void MarkTwins(const kelvo::DeviceType& d, std::uint32_t p, std::vector<bool>& done) {
  // The walk stops at 255, at an index past NofPars, on returning to p, or after NofPars steps, so
  // a broken twin ring cannot loop forever.
  done[p] = true;
  std::uint32_t q = d.Parameter(p).twin;
  for (std::uint32_t guard = 0; q != 255 && q != p && q < d.NofPars() && guard < d.NofPars(); ++guard) {
    done[q] = true;
    q = d.Parameter(q).twin;
  }
}

using CellWrite = std::function<void(std::uint16_t cell, std::uint16_t value)>;

// In the first pass every in-bank parameter of the colour's type is cleared and given value 1. The
// second pass then sets each such parameter from a level slot or from a named wheel step.
void ColourFixture(const AutoColourEntry& entry, const kelvo::FixtureRecord& fixture,
                   kelvo::ParamValueArray& bank, const CellWrite& write_wheel) {
  const kelvo::DeviceType& d = *fixture.device;
  auto cell_of = [&](std::uint32_t p) { return static_cast<std::uint16_t>(fixture.StartCell + p); };
  for (std::uint32_t p = 0; p < d.NofPars(); ++p) {
    if (d.Parameter(p).Type != entry.type || cell_of(p) >= bank.Count()) continue;
    kelvo::CellValue& v = bank[cell_of(p)];
    v.Clear();
    v.value = 1;
  }
  // These two flags keep mixing and wheel apart within one fixture. Once a level is set, no wheel
  // is searched, and once a wheel is written, no further level is applied.
  bool level_set = false;
  bool wheel_set = false;
  std::vector<bool> done(d.NofPars(), false);
  for (std::uint32_t p = 0; p < d.NofPars(); ++p) {
    const kelvo::ParameterRecord& param = d.Parameter(p);
    if (done[p] || param.Type != entry.type || param.Has(kelvo::ParameterRecord::kExcFromLib)) continue;
    if (cell_of(p) >= bank.Count()) continue;
    bool set_here = false;
    // A single-step parameter is treated as a mixing level, while one with two or more steps is
    // treated as a wheel.
    if (!wheel_set && param.Steps.Count() == 1) {
      const LevelSlot* slot = FindLevelSlot(entry, param);
      // A matching slot whose level is 0 leaves the first pass's value in place.
      if (slot != nullptr && slot->level != 0) {
        bank[cell_of(p)].value = slot->level;
        bank[cell_of(p)].library = 0;
        level_set = set_here = true;
      }
    }
    if (!set_here && !level_set && param.Steps.Count() >= 2) {
      for (const WheelEntry& w : entry.wheels) {
        if (w.code == kNoCode) break;
        if (w.code != CodeOf(param)) continue;
        for (std::uint32_t k = 0; k < param.Steps.Count(); ++k) {
          const kelvo::StepRecord& step = param.Steps[k];
          if (StepName(step).empty() || !NamesColour(entry, w, StepName(step))) continue;
          // Later matching steps overwrite earlier ones.
          write_wheel(cell_of(p), step.Has(kelvo::StepRecord::kDiscrete) ? step.Middle() : step.MinValue);
          wheel_set = set_here = true;
        }
      }
    }
    // Marking the twins stops a parameter that shares this coarse address from being written again
    // later in the loop.
    if (set_here) MarkTwins(d, p, done);
  }
}
}  // namespace

MessageCode CLibraries::BuildAutoColourLib(std::uint32_t i) {
  const AutoColourEntry* entry = automatic::AutoColour(i);
  if (entry == nullptr) return msg::RecordNotFound;
  // A missing selection or rig returns Done with nothing written.
  if (CProgrammer::Of(core_).WorkingSelection() == nullptr || core_.Services.Rig == nullptr) return msg::Done;
  kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  // Wheel values go through the programmer's write, while ColourFixture writes level values into
  // the bank directly.
  const CellWrite write = [&](std::uint16_t cell, std::uint16_t value) { CProgrammer::Of(core_).ProgrammerWrite(bank, cell, value); };
  const kelvo::CSelectionOrderList& order = CProgrammer::Of(core_).WorkingSelection()->Order();
  // Fixtures are visited in selection order, and any without a record or device type are skipped.
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    const kelvo::FixtureRecord* fixture = core_.Services.Rig->Fixture(f);
    if (fixture != nullptr && fixture->device != nullptr) ColourFixture(*entry, *fixture, bank, write);
  }
  return msg::Done;
}
