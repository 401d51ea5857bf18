/*
 * Checks that a rig survives a save to the rig files, and a reload from its serial copy, by
 * rendering the original and the reloaded rig as text with RigPicture and comparing the two
 * strings. Library, Fixtures and Cells write device slots, fixture sets and records, and cells in
 * a fixed order. RigPicture then adds the map entries of driven addresses and the address owners.
 * LoadRigFolder and SaveRigFolder hold the CSV table's lock and reset both format tables before
 * each call, and any refusal or mismatch goes to Broken, with both pictures printed to stderr
 * first when they differ.
 */
#include "fuzz/rig_check.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "show_data/csv_column_table.h"
#include "show_data/rig_csv_formats.h"

namespace kelvo::fuzz {

namespace {

// A name as a text: up to its NUL, or the whole field.
std::string Name(const char* field, std::size_t size) { return std::string(field, ::strnlen(field, size)); }

// The device types as the rig files carry them, slot by slot: every field
// the three device files hold, and what the readers work out from them.
void Library(std::ostringstream& out, const CDeviceLibrary& library) {
  out << "devices " << library.Count() << '\n';
  // Every slot up to kSlots is visited rather than Count(), skipping free ones, and the slot index
  // is printed, so a device that comes back in another slot makes the pictures differ.
  for (std::uint32_t i = 0; i < CDeviceLibrary::kSlots; ++i) {
    const DeviceType& d = library.Slot(i);
    if (d.IsFree()) continue;
    // The int{} wrapping makes each of these fields print as a number even where its type is a
    // character type.
    out << "device " << i << " id " << d.DeviceId << " '" << Name(d.FullName, sizeof d.FullName) << "' '"
        << Name(d.ShortName, sizeof d.ShortName) << "' flags " << d.flags << " spans " << d.SpanPan << '/'
        << d.SpanTilt << " addresses " << int{d.AddressCount} << " dimmer " << int{d.DimmerIndex} << " extern "
        << int{d.ExternalIndex} << " control " << int{d.Control.Msb} << '/' << int{d.Control.Home} << '/'
        << int{d.Control.NofSteps};
    // Bounding by kMaxSteps as well as NofSteps keeps a step count larger than the steps array
    // from reading past it.
    for (std::uint32_t k = 0; k < d.Control.NofSteps && k < ControlParameter::kMaxSteps; ++k) {
      const ControlStep& c = d.Control.steps[k];
      out << " [" << int{c.value} << ' ' << c.Time << " '" << Name(c.Name, sizeof c.Name) << "']";
    }
    out << '\n';
    for (std::uint32_t p = 0; p < d.NofPars(); ++p) {
      const ParameterRecord& par = d.Parameter(p);
      // Each parameter line also carries the device's Offsets entry for the same index, so a
      // change in either the parameter record or its offsets shows up.
      out << "  par " << par.KelvoId << " type " << par.Type << " bank " << par.Bank << " home " << par.Home
          << " rest " << par.RestValue << " flags " << par.flags << " at " << int{d.Offsets(p).Msb} << '/'
          << int{d.Offsets(p).Lsb} << " twin " << int{par.twin} << " steps";
      for (std::uint32_t k = 0; k < par.Steps.Count(); ++k) {
        const StepRecord& st = par.Steps[k];
        out << " [" << st.MinValue << ' ' << st.MaxValue << ' ' << st.flags << " '" << Name(st.Name, sizeof st.Name)
            << "']";
      }
      out << '\n';
    }
  }
}

void Fixtures(std::ostringstream& out, const CFixtureTable& t) {
  out << "fixtures " << t.Count() << '\n';
  // All kSets sets are printed, used or not, each with its active entries in order.
  for (std::uint32_t s = 0; s < CFixtureTable::kSets; ++s) {
    const FixtureSet& set = t.SetAt(s);
    out << "set " << s << " used " << set.used << " active " << set.NofActiveEntry << ':';
    for (std::uint32_t k = 0; k < set.NofActiveEntry; ++k) out << ' ' << set.At(k);
    out << '\n';
  }
  // Records are printed up to Count() but never past Capacity(), so a count larger than the table
  // does not index outside it.
  for (std::uint32_t f = 0; f < t.Count() && f < t.Capacity(); ++f) {
    const FixtureRecord& r = t.Record(f);
    out << "fixture " << f << " device " << r.DeviceIndex << " mirror " << r.MirrorPatch
        << " start " << r.StartCell << " at " << int{r.Set} << '/' << r.OfstInSet << " main";
    // Both address lists are printed in full, so every element of the main and the extern part
    // takes part in the comparison.
    for (std::uint16_t a : r.addresses[kMainPart]) out << ' ' << a;
    out << " extern";
    for (std::uint16_t a : r.addresses[kExternPart]) out << ' ' << a;
    out << '\n';
  }
}

void Cells(std::ostringstream& out, const CCellTable& cells) {
  out << "cells " << cells.Count() << '\n';
  for (std::uint32_t c = 0; c < cells.Count(); ++c) {
    const CellRecord& cell = cells.Cell(c);
    out << "cell " << c << ' ' << cell.Fixture << ' ' << int{cell.ParNumber} << ' ' << cell.Twin;
    for (const AddressPair& p : cell.pairs) out << ' ' << p.coarse << '/' << p.fine;
    out << '\n';
  }
}

}  // namespace

std::string RigPicture(const CRigSetup& rig) {
  std::ostringstream out;
  if (rig.Library()) Library(out, *rig.Library());
  if (rig.Fixtures()) Fixtures(out, *rig.Fixtures());
  if (rig.Cells()) Cells(out, *rig.Cells());
  // Address.csv carries the map entries of the addresses the cells drive;
  // an entry of any other address is not part of what a save keeps.
  std::vector<bool> driven(kDmxAddresses, false);
  // The condition checks rig.Cells() on each pass, so a rig without a cell table leaves every
  // address undriven. Both the coarse and the fine address of each pair count. An address of
  // kDmxAddresses or above is skipped rather than indexed.
  for (std::uint32_t c = 0; rig.Cells() && c < rig.CellCount(); ++c)
    for (const AddressPair& p : rig.Cells()->Cell(c).pairs)
      for (std::uint16_t a : {p.coarse, p.fine})
        if (a < kDmxAddresses) driven[a] = true;
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
    const DmxMapEntry& e = rig.Map()[a];
    // LastAddress is masked out before both the comparison and the print, as the files do not
    // carry it.
    const std::uint32_t flags = e.flags & ~dmx_flag::LastAddress;
    // An entry is printed only when its address is driven and it differs from a free entry in its
    // masked flags or has a curve. Only whether a curve is present is printed, not the curve
    // itself.
    if (driven[a] && (flags != kFreeMapEntry.flags || e.curve != nullptr))
      out << "address " << a << ' ' << flags << ' ' << (e.curve != nullptr) << '\n';
    // Owners are printed for every address, driven or not, whenever the owner is not kNoFixture.
    if (rig.AddressOwner(a) != kNoFixture) out << "owner " << a << ' ' << rig.AddressOwner(a) << '\n';
  }
  return out.str();
}

MessageCode LoadRigFolder(CRigSetup& rig, const std::filesystem::path& folder) {
  // If the lock cannot be held, nothing is loaded and OutOfMemory is returned.
  CsvTableLock lock;
  if (!lock.Held()) return msg::OutOfMemory;
  // Both format tables are reset, so formats left by an earlier load or save do not change how
  // these files are read.
  CsvColumnTable().ResetFormats();
  RigFormats().Reset();
  return rig.LoadConfig(folder);
}

MessageCode SaveRigFolder(const CRigSetup& rig, const std::filesystem::path& folder) {
  // The same lock and reset steps as LoadRigFolder, on the save side.
  CsvTableLock lock;
  if (!lock.Held()) return msg::OutOfMemory;
  CsvColumnTable().ResetFormats();
  RigFormats().Reset();
  return rig.SaveConfig(folder);
}

void ExpectSerialRoundTrip(const CRigSetup& rig) {
  if (rig.SerialCopy() == nullptr) Broken("an accepted rig has its serial copy");
  RunLengthCodec copy;
  // The serial copy's bytes are first decoded by a RunLengthCodec. The decoded copy is then loaded
  // into a fresh rig, with false as LoadFromSerialCopy's second argument.
  if (copy.Load(rig.SerialCopy()->Data(), rig.SerialCopy()->DataSize()) != msg::Done) Broken("a serial copy reads");
  CRigSetup back;
  if (back.LoadFromSerialCopy(copy, false) != msg::Done) Broken("a rig's serial copy loads back");
  const std::string before = RigPicture(rig), after = RigPicture(back);
  if (before != after) {
    // Both pictures go to stderr before Broken, so the difference can be read.
    std::fprintf(stderr, "rig:\n%s\nfrom its serial copy:\n%s\n", before.c_str(), after.c_str());
    Broken("a rig's serial copy loads back equal");
  }
}

void ExpectRoundTrip(const CRigSetup& rig, const std::filesystem::path& folder) {
  // Each rig file is removed first, so a file the save does not write cannot be left over from an
  // earlier run and be read back by the load.
  for (const char* name : kRigFiles) std::filesystem::remove(folder / name);
  if (SaveRigFolder(rig, folder) != msg::Done) Broken("an accepted rig saves");
  CRigSetup back;
  if (LoadRigFolder(back, folder) != msg::Done) Broken("a saved rig loads back");
  const std::string before = RigPicture(rig), after = RigPicture(back);
  if (before != after) {
    std::fprintf(stderr, "saved:\n%s\nloaded:\n%s\n", before.c_str(), after.c_str());
    Broken("a saved rig loads back equal");
  }
}

}  // namespace kelvo::fuzz
