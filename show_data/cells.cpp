/*
 * Builds the rig's cell table from the fixtures: one cell for each parameter of each non-free
 * fixture, each with the DMX address pairs that come from its fixture's patch and the parameter's
 * offsets. The table is saved to and loaded from two CSV files kept in step. Cells.csv gets one
 * row per cell with its pair count, and Address.csv follows with exactly that many rows per cell,
 * in cell order. Address rows also carry each address's DMX map flags: the save reads them from
 * the map, and the load writes them into a copy that replaces the caller's map only after every
 * cell has been read.
 */
#include "show_data/cells.h"

#include <utility>

#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/device_library.h"
#include "show_data/dimmer_curves.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_csv_formats.h"

namespace kelvo {

namespace {

// The sum is done in 32 bits so it cannot wrap, then range-checked: address 2046 with offset 5
// gives 2051, which is at least 2048 and so becomes kNoAddress.
std::uint16_t Offset(std::uint16_t address, std::uint8_t offset) {
  if (address == kNoAddress || offset == 255) return kNoAddress;
  const std::uint32_t a = static_cast<std::uint32_t>(address) + offset;
  return a < kDmxAddresses ? static_cast<std::uint16_t>(a) : kNoAddress;
}

// The offsets a cell's addresses take: a fixture with pan and tilt
// exchanged drives its X cell from the Y offsets and its Y cell from the X
// offsets (the patch applies the same exchange to the main addresses).
OffsetPair CellOffsets(const FixtureRecord& r, std::uint32_t p) {
  const DeviceType& d = *r.device;
  if ((r.MirrorPatch & FixtureRecord::kPanTiltExchanged) == 0) return d.Offsets(p);
  const int x = d.FindParameter(kCodeX);
  const int y = d.FindParameter(kCodeY);
  // The exchange is skipped when X or Y is missing or either one is the external parameter,
  // because that parameter takes its addresses from the other part.
  if (x < 0 || y < 0 || d.ExternalIndex == x || d.ExternalIndex == y) return d.Offsets(p);
  // With X as parameter 0 and Y as parameter 1, parameter 0 gets Offsets(1) and parameter 1 gets
  // Offsets(0).
  if (p == static_cast<std::uint32_t>(x)) return d.Offsets(y);
  if (p == static_cast<std::uint32_t>(y)) return d.Offsets(x);
  return d.Offsets(p);
}

}  // namespace

std::vector<AddressPair> CellAddressPairs(const FixtureRecord& r, std::uint32_t p) {
  const DeviceType& d = *r.device;
  const AddressPart part = p == d.ExternalIndex ? kExternPart : kMainPart;
  const OffsetPair o = CellOffsets(r, p);
  std::vector<AddressPair> pairs;
  // Stops at the first unpatched address, so addresses after a gap give no pairs.
  for (std::uint32_t k = 0; k < r.AddressCount(part); ++k) {
    const std::uint16_t a = r.Address(part, k);
    if (a == kNoAddress) break;
    // Coarse uses the Msb offset and fine uses the Lsb offset; an offset of 255 leaves that side
    // kNoAddress.
    pairs.push_back({Offset(a, o.Msb), Offset(a, o.Lsb)});
  }
  if (pairs.empty()) pairs.push_back({});  // a cell keeps one pair, unpatched
  return pairs;
}

namespace {

// Writes the address into the i-th set of address columns. An address outside the map, such as
// kNoAddress, gets only its address column.
void WriteEntry(const CCsvColumnTable& t, std::uint8_t f, CsvLine& row, std::uint32_t i,
                std::uint16_t address, const DmxMapEntry* map) {
  t.WriteU16(f, csv_col::AddressN[i], address, row);
  if (address >= kDmxAddresses) return;
  const std::uint32_t flags = map[address].flags;
  t.WriteI32(f, csv_col::DimmerBitN[i], (flags & dmx_flag::Dimmer) != 0 ? 1 : 0, row);
  t.WriteI32(f, csv_col::GMBitN[i], (flags & dmx_flag::GrandMaster) != 0 ? 1 : 0, row);
  // The curve number takes 6 bits above CurveShift.
  t.WriteU32(f, csv_col::CurvNumN[i], flags >> dmx_flag::CurveShift & 0x3F, row);
  t.WriteU32(f, csv_col::PropPatchN[i], flags & dmx_flag::Proportion, row);
}

// A missing address column reads as kNoAddress. An out-of-range address is returned without
// touching the map.
std::uint16_t ReadEntry(const CCsvColumnTable& t, std::uint8_t f, const char* row, std::uint32_t i,
                        DmxMapEntry* map) {
  std::uint16_t address = kNoAddress;
  t.ReadU16(f, csv_col::AddressN[i], address, row, kNoAddress);
  if (address >= kDmxAddresses) return address;
  std::uint32_t dimmer = 0, gm = 0, curve = 0, prop = 0;
  t.ReadU32(f, csv_col::DimmerBitN[i], dimmer, row, 65535);
  t.ReadU32(f, csv_col::GMBitN[i], gm, row, 65535);
  t.ReadU32(f, csv_col::CurvNumN[i], curve, row, 65535);
  t.ReadU32(f, csv_col::PropPatchN[i], prop, row, 255);
  SetMapEntry(map[address], dimmer, gm, curve, prop);
  return address;
}

}  // namespace

// Starting from kFreeMapEntry means no flag or curve from an earlier entry survives; the
// proportion is masked to its own bits.
void SetMapEntry(DmxMapEntry& e, std::uint32_t dimmer, std::uint32_t gm, std::uint32_t curve,
                 std::uint32_t prop) {
  e = kFreeMapEntry;
  e.flags = prop & dmx_flag::Proportion;
  if (dimmer != 0) e.flags |= dmx_flag::Dimmer;
  if (gm != 0) e.flags |= dmx_flag::GrandMaster;
  const std::uint8_t* table = DimmerCurveTable(curve);
  // An unknown curve number leaves the curve pointer null and stores no curve bits.
  if (table != nullptr) {
    e.flags |= curve << dmx_flag::CurveShift;
    e.curve = table;
  }
}

// The first pass only counts cells, so a rig past 65535 cells is refused before any fixture's
// StartCell changes.
MessageCode CCellTable::BuildFromFixtures(CFixtureTable& fixtures) {
  std::uint32_t total = 0;
  for (std::uint32_t f = 0; f < fixtures.Count(); ++f) {
    const FixtureRecord& r = fixtures.Record(f);
    if (!r.IsFree()) total += r.device->NofPars();
  }
  if (total > 65535) return msg::Error;  // a cell index is 16 bits
  std::vector<CellRecord> cells;
  cells.reserve(total);
  for (std::uint32_t f = 0; f < fixtures.Count(); ++f) {
    FixtureRecord& r = fixtures.Record(f);
    if (r.IsFree()) continue;
    // Each fixture's cells are contiguous and begin at StartCell.
    r.StartCell = static_cast<std::uint16_t>(cells.size());
    for (std::uint32_t p = 0; p < r.device->NofPars(); ++p) {
      const ParameterRecord& param = r.device->Parameter(p);
      CellRecord c;
      c.Fixture = static_cast<std::uint16_t>(f);
      c.ParNumber = static_cast<std::uint8_t>(p);
      c.parameter = &param;
      const std::uint32_t here = static_cast<std::uint32_t>(cells.size());
      // Turns the twin's parameter index into a cell index, since here minus p is the fixture's
      // first cell. For example, twin 3 of parameter 1 at cell 11 gives cell 13.
      if (param.twin != 255) c.Twin = static_cast<std::uint16_t>(param.twin - p + here);
      c.pairs = CellAddressPairs(r, p);
      cells.push_back(std::move(c));
    }
  }
  // The table is replaced only once the whole build has succeeded.
  cells_ = std::move(cells);
  return msg::Done;
}

// Both files are written together: each Cells.csv row is followed by its NofAddr rows in
// Address.csv. The port is always 0.
MessageCode CCellTable::SaveFiles(const std::filesystem::path& folder,
                                  const DmxMapEntry* map) const {
  CCsvFile cells_file, address_file;
  if (cells_file.Open(folder / "Cells.csv", CCsvFile::kWrite) == 0 ||
      address_file.Open(folder / "Address.csv", CCsvFile::kWrite) == 0)
    return msg::Error;
  const CCsvColumnTable& t = CsvColumnTable();
  RigCsvFormats& formats = RigFormats();
  bool ok = true;
  for (const CellRecord& c : cells_) {
    std::uint8_t& f = formats.cells;
    BeginCsvRecord(cells_file, f, CsvHeader(kCsvCells));
    CsvLine& row = cells_file.Line();
    t.WriteU16(f, csv_col::Fixture, c.Fixture, row);
    t.WriteU8(f, csv_col::ParNumber, c.ParNumber, row);
    // A cell with no twin gets no Twin column, which reads back as the default 65535.
    if (c.Twin != 65535) t.WriteU16(f, csv_col::Twin, c.Twin, row);
    t.WriteU16(f, csv_col::NofAddr, c.NofAddr(), row);
    ok = cells_file.WriteLine() != 0;
    for (std::size_t k = 0; k < c.pairs.size() && ok; ++k) {
      std::uint8_t& af = formats.address;
      BeginCsvRecord(address_file, af, CsvHeader(kCsvAddress));
      CsvLine& arow = address_file.Line();
      t.WriteI32(af, csv_col::Port, 0, arow);
      WriteEntry(t, af, arow, 0, c.pairs[k].coarse, map);
      // The fine columns are written only for a patched fine address; when they are absent, the
      // reader returns kNoAddress for fine.
      if (c.pairs[k].fine != kNoAddress) WriteEntry(t, af, arow, 1, c.pairs[k].fine, map);
      ok = address_file.WriteLine() != 0;
    }
    if (!ok) break;
  }
  if (!ok) {
    cells_file.Discard();
    address_file.Discard();
    return msg::Error;
  }
  // The address file is closed even when the cells file fails to close; the result is Done only if
  // both close.
  ok = cells_file.Close() != 0;
  return address_file.Close() != 0 && ok ? msg::Done : msg::Error;
}

namespace {

// The Address.csv rows of a cell read from Cells.csv. The map takes the
// rows' entries.
MessageCode ReadCellAddresses(CCsvFile& address_file, CellRecord& c, std::uint32_t n, DmxMapEntry* map) {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& af = RigFormats().address;
  // The cell takes exactly n pairs, and each one consumes the next Address.csv row.
  c.pairs.resize(n);
  for (std::uint32_t k = 0; k < n; ++k) {
    if (!ReadCountedRow(address_file, af)) return msg::Error;
    // The watch spans this row's reads; a field outside its width trips it, and the row is
    // refused.
    const CsvFieldWatch range;
    const char* arow = address_file.LineText();
    // Entries of a patched address start free, then take the row's columns.
    std::uint16_t coarse = kNoAddress;
    t.ReadU16(af, csv_col::Address1, coarse, arow, kNoAddress);
    if (coarse < kDmxAddresses) map[coarse] = kFreeMapEntry;
    c.pairs[k].coarse = ReadEntry(t, af, arow, 0, map);
    // Index 1 reads the fine columns; when they are absent, fine is kNoAddress and the map is left
    // as it was.
    c.pairs[k].fine = ReadEntry(t, af, arow, 1, map);
    if (range.Tripped()) return range.Refuse(address_file);
  }
  return msg::Done;
}

// Cell i from its Cells.csv row and its Address.csv rows, as they stand:
// whether they fit the cell's place in the rig is the rig's rules' to say.
MessageCode ReadCell(CCsvFile& cells_file, CCsvFile& address_file, CellRecord& c, DmxMapEntry* map) {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().cells;
  if (!ReadCountedRow(cells_file, f)) return msg::Error;
  const CsvFieldWatch range;
  const char* row = cells_file.LineText();
  std::uint16_t n = 0;
  t.ReadU16(f, csv_col::Fixture, c.Fixture, row, 65535);
  t.ReadU8(f, csv_col::ParNumber, c.ParNumber, row, 255);
  t.ReadU16(f, csv_col::Twin, c.Twin, row, 65535);
  t.ReadU16(f, csv_col::NofAddr, n, row, 65535);
  if (range.Tripped()) return range.Refuse(cells_file);
  // The count Address.csv is read by: a cell has one pair at least, and no
  // more than DMX has addresses.
  if (n == 0 || n > kDmxAddresses) return cells_file.Refuse(csv_col::NofAddr, "a cell has 1 to 2048 address pairs");
  return ReadCellAddresses(address_file, c, n, map);
}

}  // namespace

MessageCode CCellTable::LoadFiles(const std::filesystem::path& folder, std::uint32_t count, DmxMapEntry* map,
                                  LoadRefusal* refusal) {
  // A count that no 16-bit cell index can reach is refused before either file is opened.
  if (count > 65535) return msg::Error;
  CCsvFile cells_file, address_file;
  if (!OpenToLoad(cells_file, folder / "Cells.csv", refusal, kCsvCells) || !OpenToLoad(address_file, folder / "Address.csv", refusal, kCsvAddress))
    return msg::Error;
  // Map changes are collected and applied only when the whole file read.
  std::vector<DmxMapEntry> new_map(map, map + kDmxAddresses);
  // The cells are read into a local vector, so an early return leaves cells_ and the caller's map
  // untouched.
  std::vector<CellRecord> cells(count);
  for (std::uint32_t i = 0; i < count; ++i)
    if (ReadCell(cells_file, address_file, cells[i], new_map.data()) != msg::Done)
      return msg::Error;
  cells_ = std::move(cells);
  // All 2048 entries are copied back, including entries no row touched.
  std::copy(new_map.begin(), new_map.end(), map);
  return msg::Done;
}

}  // namespace kelvo
