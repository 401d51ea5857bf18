/*
 * Checks a rig that has been read against the rules both readers share, and reports the first
 * break as a RigFault placed by file, row and column of the rig files. FindRigFault runs the
 * library, fixture and cell checks in that order and stops at the first fault. Each check walks
 * its table in row order and keeps running row counters, so a fault in Parameter.csv or
 * Address.csv is named by its own row in that file. Rows count from 1.
 */
#include "show_data/rig_rules.h"

#include <vector>

#include "show_data/cells.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_row_note.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/parameter_codes.h"

namespace kelvo {

std::string RigFault::Text() const { return CsvRowNote(file, row, column, what); }

namespace {

using Fault = std::optional<RigFault>;

Fault At(const char* file, std::uint32_t row, const char* column, std::string what) {
  return RigFault{file, row, column, std::move(what)};
}

// Config.csv has one row, which counts the rows of the other files.
Fault AtConfig(const char* column, std::string what) { return At("Config.csv", 1, column, std::move(what)); }

}  // namespace

std::optional<RigFault> FindLibraryFault(const CDeviceLibrary& library) {
  // For types with 3 and 2 parameters, the first type takes rows 1 to 3 and its Control row 4, and
  // the second starts at row 5.
  std::uint32_t parameter_row = 0;  // the Parameter.csv rows of the device types before
  for (std::uint32_t d = 0; d < CDeviceLibrary::kSlots; ++d) {
    const DeviceType& type = library.Slot(d);
    // Slots at or past Count must be free; a used one there is blamed on NofDev in Config.csv,
    // because the count left it out.
    if (d >= library.Count()) {
      if (!type.IsFree())
        return AtConfig(csv_col::NofDev, "device type " + std::to_string(type.DeviceId) + " stands in slot " +
                                             std::to_string(d + 1) + ", past the " +
                                             std::to_string(library.Count()) + " the library counts");
      continue;
    }
    // Device.csv has a row a slot: a free one would be saved as a device type.
    if (type.IsFree()) return At("Device.csv", d + 1, csv_col::DeviceId, "no device type has the id 65535");
    if (type.DeviceId > DeviceType::kLastId)
      return At("Device.csv", d + 1, csv_col::DeviceId,
                "a device type's id is 0 to " + std::to_string(DeviceType::kLastId) + ", not " +
                    std::to_string(type.DeviceId));
    // Each id is compared with those of every earlier slot, so a duplicate is reported at its
    // later row and names the earlier row.
    for (std::uint32_t e = 0; e < d; ++e)
      if (library.Slot(e).DeviceId == type.DeviceId)
        return At("Device.csv", d + 1, csv_col::DeviceId,
                  "device type " + std::to_string(type.DeviceId) + " stands in row " + std::to_string(e + 1) + " too");
    for (std::uint32_t p = 0; p < type.NofPars(); ++p) {
      const ParameterRecord& parameter = type.Parameter(p);
      const std::uint32_t row = parameter_row + p + 1;
      const std::string named = "parameter " + std::to_string(MakeParameterId(parameter.KelvoId, type.DeviceId));
      // The rig files' reader puts the parameters in rank order, and the
      // cells are numbered by it.
      if (p > 0 && ParameterRank(type.Parameter(p - 1).KelvoId) > ParameterRank(parameter.KelvoId))
        return At("Parameter.csv", row, csv_col::KelvoId,
                  named + " ranks before the parameter above it: a device type's parameters stand in rank order");
      // An Lsb of 255 means no fine offset is given.
      if (parameter.Has(ParameterRecord::kResolution) && type.Offsets(p).Lsb == 255)
        return At("Parameter.csv", row, csv_col::Lsb,
                  named + " is 16-bit (Resolution 1) and needs the offset of its fine address");
    }
    // The counter moves past this type's parameters and its Control row: 3 parameters add 4.
    parameter_row += type.NofPars() + 1u;  // its Control row ends them
  }
  return {};
}

std::optional<RigFault> FindFixturesFault(const CFixtureTable& fixtures) {
  for (std::uint32_t f = 0; f < fixtures.Count(); ++f) {
    const FixtureRecord& r = fixtures.Record(f);
    // Set 255 means the fixture stands in no set. Otherwise the set's place must give back f. The
    // fault is blamed on Set when the set lies past SetCount, and on OfstInSet otherwise.
    if (r.Set != 255 && fixtures.FixtureAt(r.Set, r.OfstInSet) != f)
      return At("Fixture.csv", f + 1, r.Set >= fixtures.SetCount() ? csv_col::Set : csv_col::OfstInSet,
                "its place in its set is taken or beyond the set");
  }
  // All kSets sets are walked, not only the counted ones, so a fixture left in a set past the
  // count is still caught.
  for (std::uint32_t s = 0; s < CFixtureTable::kSets; ++s) {
    const FixtureSet& set = fixtures.SetAt(s);
    if (s >= fixtures.SetCount()) {
      if (set.used != 0)
        return AtConfig(csv_col::NofSets, "set " + std::to_string(s) + " holds fixtures, past the " +
                                              std::to_string(fixtures.SetCount()) + " sets the rig counts");
      continue;
    }
    if (set.slots.size() > CFixtureTable::kSetCapacity[s])
      return At("Sets.csv", s + 1, csv_col::NofActiveEntry, "more fixtures than the set holds");
    for (std::uint32_t k = 0; k < set.slots.size(); ++k) {
      const std::uint16_t f = set.slots[k];
      // 0xFFFF marks an empty place.
      if (f == 0xFFFF) continue;
      // Each place must name a fixture that points back to that set and place. With the first
      // loop, places and fixtures then agree both ways. No single column holds the place, so the
      // column is left empty.
      if (f >= fixtures.Count() || fixtures.Record(f).Set != s || fixtures.Record(f).OfstInSet != k)
        return At("Sets.csv", s + 1, "",
                  "place " + std::to_string(k) + " names fixture " + std::to_string(f) + ", which does not stand there");
    }
  }
  return {};
}

// The cells as the fixtures make them, each against the cell read.
std::optional<RigFault> FindCellsFault(const CFixtureTable& fixtures, const CCellTable& cells) {
  // Each used fixture needs one cell per parameter of its device type.
  std::uint32_t total = 0;
  for (std::uint32_t f = 0; f < fixtures.Count(); ++f)
    if (!fixtures.Record(f).IsFree()) total += fixtures.Record(f).device->NofPars();
  if (total != cells.Count())
    return AtConfig(csv_col::NofCells, "the fixtures' device types have " + std::to_string(total) +
                                           " parameters, a cell each, where the rig has " +
                                           std::to_string(cells.Count()) + " cells");
  std::uint32_t here = 0;
  std::uint32_t address_row = 0;  // the Address.csv rows of the cells before
  for (std::uint32_t f = 0; f < fixtures.Count(); ++f) {
    const FixtureRecord& r = fixtures.Record(f);
    if (r.IsFree()) continue;
    // Cells run on in fixture order: fixtures with 4 and 6 parameters start at cells 0 and 4, and
    // the next one at 10.
    if (r.StartCell != here)
      return At("Fixture.csv", f + 1, csv_col::StartCell, "its cells start at cell " + std::to_string(here));
    for (std::uint32_t p = 0; p < r.device->NofPars(); ++p, ++here) {
      const CellRecord& cell = cells.Cell(here);
      const std::uint32_t row = here + 1;
      if (cell.Fixture != f) return At("Cells.csv", row, csv_col::Fixture, "its Fixture and ParNumber are not its place's");
      if (cell.ParNumber != p)
        return At("Cells.csv", row, csv_col::ParNumber, "its Fixture and ParNumber are not its place's");
      const std::uint8_t twin = r.device->Parameter(p).twin;
      // twin is a parameter index within the device, so its cell is here - p + twin; with here 12,
      // p 2 and twin 3 that gives cell 13. 255 means no twin, which the cell stores as 65535.
      const std::uint32_t want_twin = twin == 255 ? 65535 : twin - p + here;
      if (cell.Twin != want_twin) return At("Cells.csv", row, csv_col::Twin, "its Twin is not the cell of its parameter's twin");
      const std::vector<AddressPair> want = CellAddressPairs(r, p);
      if (cell.NofAddr() != want.size())
        return At("Cells.csv", row, csv_col::NofAddr,
                  "its fixture's patch gives it " + std::to_string(want.size()) +
                      (want.size() == 1 ? " address pair" : " address pairs"));
      for (std::uint32_t k = 0; k < want.size(); ++k) {
        // Each pair is one Address.csv row, counted across all cells in order.
        ++address_row;
        if (cell.pairs[k].coarse != want[k].coarse)
          return At("Address.csv", address_row, csv_col::AddressN[0], "its Address1 is not where its cell's fixture is patched");
        if (cell.pairs[k].fine != want[k].fine)
          return At("Address.csv", address_row, csv_col::AddressN[1], "its Address2 is not where its cell's fixture is patched");
      }
    }
  }
  return {};
}

std::optional<RigFault> FindRigFault(const CDeviceLibrary& library, const CFixtureTable& fixtures,
                                     const CCellTable& cells) {
  // The library goes first because the fixtures and cells depend on its device types.
  if (Fault fault = FindLibraryFault(library)) return fault;
  if (Fault fault = FindFixturesFault(fixtures)) return fault;
  return FindCellsFault(fixtures, cells);
}

}  // namespace kelvo
