/*
 * Keeps the rig's patch: fixture records (device, orientation bits, start cell, place in a set,
 * and main and extern DMX address lists), the sets that map places to fixture numbers, and the
 * table that owns both. A set slot holds a record index and each record holds its set and offset
 * back, so AddFixture, RemoveFixtureAt and Compact change both sides together; 0xFFFF marks an
 * empty slot. The table moves through two forms: a binary stream through RunLengthCodec, where
 * Save and StreamSize build the same byte image, and three CSV files (Fixture.csv, FixtAdd.csv,
 * Sets.csv). Both table loads fill a separate table and move it into this one only after
 * FindFixturesFault passes, so a failed load leaves the current patch as it was.
 */
#include "show_data/fixtures.h"

#include <algorithm>
#include <utility>

#include "show_data/byte_writer.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_rules.h"
#include "show_data/run_length_codec.h"

namespace kelvo {

// Namespace-scope definition of the static array that MakePatchable and Load index.
constexpr std::uint16_t CFixtureTable::kSetCapacity[kSets];

namespace {

// The kNoAddress marker passes as well as real DMX addresses, so address slots that are sized but
// not patched survive SetAddress and Load.
bool ValidAddress(std::uint16_t a) { return a < kDmxAddresses || a == kNoAddress; }

// Span from the first step's MinValue to the last step's MaxValue, or 0 with no steps or reversed
// bounds; steps 0–127 and 128–255 give 255.
std::uint32_t StepRange(const ParameterRecord& p) {
  const std::uint8_t n = p.Steps.Count();
  if (n == 0 || p.Steps[n - 1].MaxValue < p.Steps[0].MinValue) return 0;
  return static_cast<std::uint32_t>(p.Steps[n - 1].MaxValue - p.Steps[0].MinValue);
}

}  // namespace

// ------------------------------------------------------------ FixtureRecord

void FixtureRecord::Reset() {
  // Puts the record back in the state that AddFixture and both loads start from, with 65535 and
  // 255 as the "none" values for device index, cell, set, offset and flip memory.
  device = nullptr;
  DeviceIndex = 65535;
  MirrorPatch = 0;
  StartCell = 65535;
  Set = 255;
  OfstInSet = 65535;
  addresses[kMainPart].clear();
  addresses[kExternPart].clear();
  FlipMemory = 65535;
}

void FixtureRecord::SetAddressCount(AddressPart part, std::uint32_t n) {
  // Growing fills new slots with kNoAddress and shrinking drops the tail; the count is capped at
  // kDmxAddresses.
  addresses[part].resize(std::min<std::uint32_t>(n, kDmxAddresses), kNoAddress);
}

MessageCode FixtureRecord::SetAddress(AddressPart part, std::uint32_t k, std::uint16_t address) {
  // k must be below the count set by SetAddressCount, so callers size a part before filling it.
  if (k >= addresses[part].size() || !ValidAddress(address)) return msg::Error;
  addresses[part][k] = address;
  return msg::Done;
}

MessageCode FixtureRecord::ClearAddresses() {
  addresses[kMainPart].clear();
  addresses[kExternPart].clear();
  return msg::Done;
}

bool FixtureRecord::HasAddress(AddressPart part, std::uint16_t address) const {
  const auto& a = addresses[part];
  return std::find(a.begin(), a.end(), address) != a.end();
}

MessageCode FixtureRecord::AddAddress(AddressPart part, std::uint16_t address) {
  // A duplicate in the same part is not added again but still reports Done; the list never grows
  // past kDmxAddresses entries.
  if (address >= kDmxAddresses) return msg::IllegalAddress;
  if (!HasAddress(part, address)) {
    if (addresses[part].size() >= kDmxAddresses) return msg::IllegalAddress;
    addresses[part].push_back(address);
  }
  return msg::Done;
}

// An address hits an entry when it falls inside the block that entry starts: main entries are the
// device's AddressCount wide (at least 1), extern entries 2 wide when the external parameter has
// kResolution. With main entry 10 and AddressCount 4, address 12 erases entry 10. Only the first
// hit is erased, main before extern; Error when nothing matches.
MessageCode FixtureRecord::RemoveAddressContaining(std::uint16_t address) {
  for (AddressPart part : {kMainPart, kExternPart}) {
    std::uint32_t width = 1;
    if (device != nullptr && part == kMainPart) width = std::max<std::uint32_t>(device->AddressCount, 1);
    if (device != nullptr && part == kExternPart && device->ExternalIndex < device->NofPars() &&
        device->Parameter(device->ExternalIndex).Has(ParameterRecord::kResolution))
      width = 2;
    auto& list = addresses[part];
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it != kNoAddress && address >= *it && address < *it + width) {
        list.erase(it);
        return msg::Done;
      }
    }
  }
  return msg::Error;
}

MessageCode FixtureRecord::ReadCsv(CCsvFile& fixtures, CCsvFile& addresses_file,
                                   const CDeviceLibrary& library, std::uint32_t index) {
  const CCsvColumnTable& t = CsvColumnTable();
  RigCsvFormats& formats = RigFormats();
  // A device id not found in the library leaves device null and DeviceIndex 65535 from this reset.
  Reset();
  std::uint8_t& f = formats.fixture;
  if (!ReadCountedRow(fixtures, f)) return msg::Error;
  const CsvFieldWatch range;
  const char* row = fixtures.LineText();
  // Rows must come in the order WriteCsv wrote them: fixture index i is the i-th counted row.
  if (!CsvRowIdMatches(f, csv_col::FixtureId, row, index))
    return fixtures.Refuse(("its FixtureId is not " + std::to_string(index)).c_str());
  std::uint32_t device_id = 0;
  t.ReadU32(f, csv_col::FixtDevId, device_id, row, 65535);
  const int slot = library.FindDevice(device_id);
  if (slot >= 0) {
    device = &library.Slot(slot);
    DeviceIndex = static_cast<std::uint16_t>(slot);
  }
  t.ReadU32(f, csv_col::MirrorPatch, MirrorPatch, row, 0);
  // Only the orientation bits are kept, as in Load.
  MirrorPatch &= 7;
  t.ReadU16(f, csv_col::StartCell, StartCell, row, 65535);
  t.ReadU8(f, csv_col::Set, Set, row, 255);
  t.ReadU16(f, csv_col::OfstInSet, OfstInSet, row, 65535);
  std::uint32_t counts[2] = {};
  t.ReadU32(f, csv_col::NofMainAdd, counts[kMainPart], row, 0);
  t.ReadU32(f, csv_col::NofExternAddr, counts[kExternPart], row, 0);
  if (range.Tripped()) return range.Refuse(fixtures);
  // Checked here because SetAddressCount would clamp an oversized count silently.
  if (counts[0] > kDmxAddresses || counts[1] > kDmxAddresses)
    return fixtures.Refuse("more addresses than DMX has");
  SetAddressCount(kMainPart, counts[0]);
  SetAddressCount(kExternPart, counts[1]);

  std::uint8_t& af = formats.fixture_addresses;
  // One address row per k up to the longer part; with 3 main and 1 extern addresses, three rows
  // are read and only the first reads an extern column.
  const std::uint32_t rows = std::max(counts[0], counts[1]);
  for (std::uint32_t k = 0; k < rows; ++k) {
    if (!ReadCountedRow(addresses_file, af)) return msg::Error;
    const char* arow = addresses_file.LineText();
    // Address rows carry the fixture index shifted up 16 bits, so fixture 5 expects 327680.
    if (!CsvRowIdMatches(af, csv_col::AddFixtId, arow, index << 16))
      return addresses_file.Refuse(("its AddFixtId is not " + std::to_string(index << 16)).c_str());
    std::uint16_t a = kNoAddress;
    if (k < counts[kMainPart]) {
      t.ReadU16(af, csv_col::MainAddress, a, arow, kNoAddress);
      if (SetAddress(kMainPart, k, a) != msg::Done) return addresses_file.Refuse("its Main Address cannot be patched");
    }
    if (k < counts[kExternPart]) {
      t.ReadU16(af, csv_col::ExternAddress, a, arow, kNoAddress);
      if (SetAddress(kExternPart, k, a) != msg::Done) return addresses_file.Refuse("its Extern Address cannot be patched");
    }
    if (range.Tripped()) return range.Refuse(addresses_file);
  }
  return msg::Done;
}

// Writes the layout ReadCsv expects: one fixture row, then max(main, extern) address rows tagged
// index << 16; the port columns are always written as 0.
MessageCode FixtureRecord::WriteCsv(CCsvFile& fixtures, CCsvFile& addresses_file,
                                    std::uint32_t index) const {
  const CCsvColumnTable& t = CsvColumnTable();
  RigCsvFormats& formats = RigFormats();
  std::uint8_t& f = formats.fixture;
  BeginCsvRecord(fixtures, f, CsvHeader(kCsvFixture));
  CsvLine& row = fixtures.Line();
  t.WriteU32(f, csv_col::FixtureId, index, row);
  t.WriteU32(f, csv_col::FixtDevId, device != nullptr ? device->DeviceId : 65535, row);
  t.WriteU32(f, csv_col::MirrorPatch, MirrorPatch & 7, row);
  t.WriteU16(f, csv_col::StartCell, StartCell, row);
  t.WriteU8(f, csv_col::Set, Set, row);
  t.WriteU16(f, csv_col::OfstInSet, OfstInSet, row);
  t.WriteU16(f, csv_col::NofMainAdd, AddressCount(kMainPart), row);
  t.WriteU16(f, csv_col::NofExternAddr, AddressCount(kExternPart), row);
  if (fixtures.WriteLine() == 0) return msg::Error;

  std::uint8_t& af = formats.fixture_addresses;
  const std::uint32_t rows = std::max(AddressCount(kMainPart), AddressCount(kExternPart));
  for (std::uint32_t k = 0; k < rows; ++k) {
    BeginCsvRecord(addresses_file, af, CsvHeader(kCsvFixtAdd));
    CsvLine& arow = addresses_file.Line();
    t.WriteU32(af, csv_col::AddFixtId, index << 16, arow);
    if (k < AddressCount(kMainPart)) {
      t.WriteI32(af, csv_col::MainPort, 0, arow);
      t.WriteU16(af, csv_col::MainAddress, Address(kMainPart, k), arow);
    }
    if (k < AddressCount(kExternPart)) {
      t.WriteI32(af, csv_col::ExternPort, 0, arow);
      t.WriteU16(af, csv_col::ExternAddress, Address(kExternPart, k), arow);
    }
    if (addresses_file.WriteLine() == 0) return msg::Error;
  }
  return msg::Done;
}

namespace {
// The fixed part written before the loop must add up to the kRecordSize bytes Load decodes first
// (28 here); after it come the addresses past the first of each part, all main ones before the
// extern ones.
ByteWriter FixtureBytes(const FixtureRecord& r) {
  ByteWriter w;
  w.U32(0);  // the device pointer word: rebuilt from the index on load
  w.U16(r.DeviceIndex);
  w.U16(0);
  w.U32(r.MirrorPatch);
  w.U16(r.StartCell);
  w.U8(r.Set);
  w.U8(0);
  w.U16(r.OfstInSet);
  w.U16(r.AddressCount(kMainPart));
  w.U16(r.AddressCount(kExternPart));
  w.U16(r.Address(kMainPart, 0));
  w.U16(r.Address(kExternPart, 0));
  w.U16(0);
  for (AddressPart part : {kMainPart, kExternPart})
    for (std::uint32_t k = 1; k < r.AddressCount(part); ++k) w.U16(r.Address(part, k));
  return w;
}
}  // namespace

// Reads the fixed part, then count - 1 further addresses for each part that has any; the device
// pointer is rebuilt from the stored index only when that library slot exists and is in use,
// otherwise device stays null.
MessageCode FixtureRecord::Load(RunLengthCodec& stream, const CDeviceLibrary& library) {
  Reset();
  std::uint8_t raw[kRecordSize];
  if (stream.Decode(raw, kRecordSize) != msg::Done) return msg::Error;
  ByteReader r(raw);
  r.Skip(4);
  const std::uint16_t device_index = r.U16();
  r.Skip(2);
  // Only the orientation bits are kept: the rig files carry no other.
  MirrorPatch = r.U32() & 7;
  StartCell = r.U16();
  Set = r.U8();
  r.Skip(1);
  OfstInSet = r.U16();
  const std::uint16_t counts[2] = {r.U16(), r.U16()};
  const std::uint16_t first[2] = {r.U16(), r.U16()};
  // Checked before the counts size any buffer.
  if (counts[0] > kDmxAddresses || counts[1] > kDmxAddresses) return msg::Error;
  for (AddressPart part : {kMainPart, kExternPart}) {
    if (counts[part] == 0) continue;
    // A part with one address has no extra bytes, so the decode is skipped.
    std::vector<std::uint8_t> more(2 * (counts[part] - 1u));
    if (!more.empty() &&
        stream.Decode(more.data(), static_cast<std::int32_t>(more.size())) != msg::Done)
      return msg::Error;
    SetAddressCount(part, counts[part]);
    addresses[part][0] = first[part];
    for (std::uint32_t k = 1; k < counts[part]; ++k) addresses[part][k] = GetU16(&more[2 * (k - 1)]);
    // Any address outside ValidAddress fails the record, and so the whole table load.
    for (std::uint16_t a : addresses[part])
      if (!ValidAddress(a)) return msg::Error;
  }
  if (device_index < CDeviceLibrary::kSlots && !library.Slot(device_index).IsFree()) {
    DeviceIndex = device_index;
    device = &library.Slot(device_index);
  }
  return msg::Done;
}

MessageCode FixtureRecord::Save(RunLengthCodec& stream) const {
  return FixtureBytes(*this).EncodeTo(stream);
}

// Builds the same bytes Save encodes, so the size matches what Save writes.
std::uint32_t FixtureRecord::StreamSize() const { return FixtureBytes(*this).EncodedSize(); }

// Moves the head to the other pan/tilt pair that points the same way: pan by half a turn, tilt
// mirrored in its range. Pan range 65535 and SpanPan 540 give d = 43690 units a turn; pan 1000
// becomes (1000 + 21845) % 43690 = 22845 and tilt 100 of 65535 becomes 65435. A second flip from
// 22845 finds FlipMemory 1000 mapping to it and returns 1000 exactly.
MessageCode FixtureRecord::FlipPanTilt(std::uint16_t& pan, std::uint16_t& tilt) {
  if (device == nullptr) return msg::IllegalFixture;
  const int x = device->FindParameter(kCodeX);
  const int y = device->FindParameter(kCodeY);
  if (x < 0 || y < 0) return msg::IllegalType;
  if (device->SpanPan == 0 || device->SpanPan == 65535 || device->SpanTilt == 0 ||
      device->SpanTilt == 65535)
    return msg::IllegalSpanValues;
  // On a fixture with its pan and tilt exchanged, the channels are swapped on the way in and again
  // on the way out.
  const bool exchanged = (MirrorPatch & kPanTiltExchanged) != 0;
  std::uint32_t p = exchanged ? tilt : pan;
  std::uint32_t tl = exchanged ? pan : tilt;
  // Held in 32 bits: a narrow span makes one turn wider than the 16-bit range.
  const std::uint32_t d = StepRange(device->Parameter(x)) * 360 / device->SpanPan;
  if (d == 0) return msg::IllegalSpanValues;
  std::uint32_t new_pan;
  std::uint16_t memory;
  if (FlipMemory != 65535 && (FlipMemory + d / 2) % d == p) {
    new_pan = FlipMemory;
    memory = static_cast<std::uint16_t>(p);
  } else {
    memory = static_cast<std::uint16_t>(p);
    new_pan = (p + d / 2) % d;
  }
  if (new_pan > 65535) return msg::IllegalSpanValues;  // no such position within the pan range
  FlipMemory = memory;
  const std::uint32_t y_range = StepRange(device->Parameter(y));
  // A tilt past its range clamps to 0.
  tl = tl <= y_range ? y_range - tl : 0;
  p = new_pan;
  pan = static_cast<std::uint16_t>(exchanged ? tl : p);
  tilt = static_cast<std::uint16_t>(exchanged ? p : tl);
  return msg::Done;
}

// --------------------------------------------------------------- FixtureSet

void FixtureSet::Resize(std::uint32_t n) {
  // Discards the contents: every slot empty and both counts zero; the size is capped so capacity
  // fits 16 bits.
  slots.assign(std::min<std::uint32_t>(n, 0xFFFF), 0xFFFF);
  capacity = static_cast<std::uint16_t>(slots.size());
  used = 0;
  NofActiveEntry = 0;
}

// NofActiveEntry is one past the last filled slot, so it shrinks past trailing empties: slots [3,
// empty, 7] with 3 active become 1 active after clearing offset 2.
MessageCode FixtureSet::Clear(std::uint32_t offset) {
  if (offset >= slots.size()) return msg::Error;
  if (slots[offset] != 0xFFFF) {
    slots[offset] = 0xFFFF;
    --used;
  }
  while (NofActiveEntry > 0 && slots[NofActiveEntry - 1] == 0xFFFF) --NofActiveEntry;
  return msg::Done;
}

MessageCode FixtureSet::Set(std::uint32_t offset, std::uint16_t fixture) {
  // Clearing first keeps used from counting an overwritten slot twice.
  if (Clear(offset) != msg::Done) return msg::Error;
  slots[offset] = fixture;
  ++used;
  NofActiveEntry = std::max<std::uint16_t>(NofActiveEntry, static_cast<std::uint16_t>(offset + 1));
  return msg::Done;
}

namespace {
// An 8-byte head (capacity, used, active, pad) followed by every slot, empty ones included.
ByteWriter SetBytes(const FixtureSet& s) {
  ByteWriter w;
  w.U16(s.capacity);
  w.U16(s.used);
  w.U16(s.NofActiveEntry);
  w.U16(0);
  for (std::uint16_t f : s.slots) w.U16(f);
  return w;
}
}  // namespace

// wanted_capacity 65535 keeps the stored size; any other value must hold all stored slots, and the
// set grows to it. The stored used and active counts are not read back but rebuilt by Set.
MessageCode FixtureSet::Load(RunLengthCodec& stream, std::uint32_t wanted_capacity) {
  std::uint8_t head[8];
  if (stream.Decode(head, 8) != msg::Done) return msg::Error;
  const std::uint16_t stored = GetU16(head);
  std::vector<std::uint8_t> raw(2u * stored);
  if (stored != 0 && stream.Decode(raw.data(), static_cast<std::int32_t>(raw.size())) != msg::Done)
    return msg::Error;
  const std::uint32_t n = wanted_capacity == 65535 ? stored : wanted_capacity;
  if (stored > n) return msg::Error;
  Resize(n);
  for (std::uint32_t i = 0; i < stored; ++i) {
    const std::uint16_t f = GetU16(&raw[2 * i]);
    // stored is at most the size just set: the place exists.
    if (f != 0xFFFF) static_cast<void>(Set(i, f));
  }
  return msg::Done;
}

MessageCode FixtureSet::Save(RunLengthCodec& stream) const { return SetBytes(*this).EncodeTo(stream); }

std::uint32_t FixtureSet::StreamSize() const { return SetBytes(*this).EncodedSize(); }

// ------------------------------------------------------------ CFixtureTable

std::uint16_t CFixtureTable::FixtureAt(std::uint32_t set, std::uint32_t offset) const {
  // A set at or past set_count_ reads as empty.
  return set < set_count_ ? sets_[set].At(offset) : 0xFFFF;
}

// Grows the records to kPatchRecords and each set to its fixed capacity, keeping the slots that
// fit the new size and dropping the rest.
void CFixtureTable::MakePatchable() {
  fixed_capacity_ = 1;
  records_.resize(kPatchRecords);
  for (std::uint32_t s = 0; s < kSets; ++s) {
    FixtureSet& set = sets_[s];
    std::vector<std::uint16_t> old = set.slots;
    set.Resize(kSetCapacity[s]);
    for (std::uint32_t i = 0; i < old.size() && i < set.slots.size(); ++i)
      if (old[i] != 0xFFFF) static_cast<void>(set.Set(i, old[i]));  // i is below the new size
  }
}

// Only the counts change, not the record storage; LoadFiles reads as many fixture and set rows as
// these counts say.
MessageCode CFixtureTable::SetCounts(std::uint32_t fixtures, std::uint32_t sets) {
  if (fixtures > kPatchRecords || sets > kSets) return msg::Error;
  count_ = static_cast<std::uint16_t>(fixtures);
  set_count_ = static_cast<std::uint8_t>(sets);
  return msg::Done;
}

namespace {
// Load reads this head back as a fixed 44 bytes and uses only the count and set count from it, so
// its size must stay in step with kSets; each set's own record carries its slots.
ByteWriter TableHead(std::uint16_t count, std::uint16_t capacity, std::uint8_t fixed,
                     std::uint8_t set_count, const FixtureSet* sets) {
  ByteWriter w;
  w.U16(count);
  w.U16(capacity);
  w.U8(fixed);
  w.U8(set_count);
  w.U16(0);
  for (std::uint32_t s = 0; s < CFixtureTable::kSets; ++s) {
    w.U16(sets[s].capacity);
    w.U16(sets[s].used);
    w.U16(sets[s].NofActiveEntry);
    w.U16(0);
    w.U32(0);  // the slots pointer word
  }
  return w;
}
}  // namespace

// Order is head, all kSets sets (not just set_count_), then the first count_ records, the same
// order Load reads.
MessageCode CFixtureTable::Save(RunLengthCodec& stream) const {
  MessageCode rc =
      TableHead(count_, Capacity(), fixed_capacity_, set_count_, sets_).EncodeTo(stream);
  for (std::uint32_t s = 0; s < kSets && rc == msg::Done; ++s) rc = sets_[s].Save(stream);
  for (std::uint32_t i = 0; i < count_ && rc == msg::Done; ++i) rc = records_[i].Save(stream);
  return rc;
}

std::uint32_t CFixtureTable::StreamSize() const {
  std::uint32_t size = TableHead(count_, Capacity(), fixed_capacity_, set_count_, sets_).EncodedSize();
  for (const FixtureSet& s : sets_) size += s.StreamSize();
  for (std::uint32_t i = 0; i < count_; ++i) size += records_[i].StreamSize();
  return size;
}

// With patching, sets get their fixed capacities and records kPatchRecords slots; otherwise sets
// keep their stored sizes and records number exactly count. fixed_capacity_ follows patching, not
// the stream.
MessageCode CFixtureTable::Load(RunLengthCodec& stream, const CDeviceLibrary& library,
                                bool patching) {
  std::uint8_t head[44];
  if (stream.Decode(head, 44) != msg::Done) return msg::Error;
  const std::uint16_t count = GetU16(head);
  if (count > kPatchRecords) return msg::Error;
  CFixtureTable loaded;
  // The stored set count is clamped to kSets.
  loaded.set_count_ = std::min<std::uint8_t>(head[5], kSets);
  loaded.fixed_capacity_ = patching ? 1 : 0;
  for (std::uint32_t s = 0; s < kSets; ++s) {
    if (loaded.sets_[s].Load(stream, patching ? kSetCapacity[s] : 65535) != msg::Done)
      return msg::Error;
  }
  loaded.records_.resize(patching ? kPatchRecords : count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (loaded.records_[i].Load(stream, library) != msg::Done) return msg::Error;
  }
  loaded.count_ = count;
  // On a fault this table is left untouched.
  if (FindFixturesFault(loaded)) return msg::Error;
  *this = std::move(loaded);
  return msg::Done;
}

// The new fixture number is the first free record below min(Capacity, kPatchRecords): with records
// 0 and 1 used and 2 free, the place gets fixture 2. The full-table check comes first so a table
// at its count limit refuses before searching.
MessageCode CFixtureTable::AddFixture(std::uint32_t set, std::uint32_t offset,
                                      std::uint16_t device_index, const DeviceType* device) {
  if (count_ >= records_.size()) return msg::Error;
  RemoveFixtureAt(set, offset);
  if (device == nullptr || set >= set_count_ || offset >= sets_[set].slots.size())
    return msg::Error;
  std::uint32_t free_record = 0;
  const std::uint32_t limit = std::min<std::uint32_t>(Capacity(), kPatchRecords);
  while (free_record < limit && !records_[free_record].IsFree()) ++free_record;
  if (free_record >= limit) return msg::Error;
  if (sets_[set].Set(offset, static_cast<std::uint16_t>(free_record)) != msg::Done)
    return msg::Error;
  FixtureRecord& r = records_[free_record];
  r.Reset();
  r.device = device;
  r.DeviceIndex = device_index;
  r.Set = static_cast<std::uint8_t>(set);
  r.OfstInSet = static_cast<std::uint16_t>(offset);
  ++count_;
  return msg::Done;
}

void CFixtureTable::RemoveFixtureAt(std::uint32_t set, std::uint32_t offset) {
  const std::uint16_t f = FixtureAt(set, offset);
  // An empty place or a place pointing at a free record is left alone.
  if (f == 0xFFFF || f >= records_.size() || records_[f].IsFree()) return;
  // The fixture was found at this place, so the place exists.
  static_cast<void>(sets_[set].Clear(offset));
  records_[f].Reset();
  --count_;
}

MessageCode CFixtureTable::SetDevice(std::uint32_t fixture, std::uint16_t device_index,
                                     const DeviceType* device) {
  if (!Valid(fixture)) return msg::IllegalFixture;
  if (device == nullptr) return msg::Error;
  records_[fixture].device = device;
  records_[fixture].DeviceIndex = device_index;
  return msg::Done;
}

MessageCode CFixtureTable::AddAddress(std::uint32_t fixture, AddressPart part,
                                      std::uint16_t address) {
  if (!Valid(fixture)) return msg::Error;
  return records_[fixture].AddAddress(part, address);
}

MessageCode CFixtureTable::ClearAddresses(std::uint32_t fixture) {
  if (!Valid(fixture)) return msg::Error;
  return records_[fixture].ClearAddresses();
}

MessageCode CFixtureTable::RemoveAddressContaining(std::uint32_t fixture, std::uint16_t address) {
  if (!Valid(fixture)) return msg::Error;
  return records_[fixture].RemoveAddressContaining(address);
}

// A record found at its own place goes through RemoveFixtureAt so its slot is cleared too; one
// that is not at its place is only reset. Returns whether any record was removed.
bool CFixtureTable::RemoveFixturesOfDevice(std::uint16_t device_index) {
  bool removed = false;
  for (std::uint32_t i = 0; i < records_.size(); ++i) {
    FixtureRecord& r = records_[i];
    if (r.IsFree() || r.DeviceIndex != device_index) continue;
    if (FixtureAt(r.Set, r.OfstInSet) == i) {
      RemoveFixtureAt(r.Set, r.OfstInSet);
    } else {
      r.Reset();
      --count_;
    }
    removed = true;
  }
  return removed;
}

// Works on the three orientation bits only: 0 clears them, replace sets them, otherwise they
// toggle, so MirrorPatch 5 with bits 1 becomes 4. Fixtures with neither X nor Y parameter are
// refused.
MessageCode CFixtureTable::SetOrientation(std::uint32_t fixture, std::uint32_t bits, bool replace) {
  if (!Valid(fixture)) return msg::IllegalFixture;
  FixtureRecord& r = records_[fixture];
  if (r.device->FindParameter(kCodeX) < 0 && r.device->FindParameter(kCodeY) < 0)
    return msg::IllegalType;
  if ((bits & 7) == 0)
    r.MirrorPatch &= ~7u;
  else if (replace)
    r.MirrorPatch = (r.MirrorPatch & ~7u) | (bits & 7);
  else
    r.MirrorPatch ^= bits & 7;
  return msg::Done;
}

// Moves the highest used record into the lowest free one and points its set slot at the new
// number, until no free record lies below a used one. With 0, 2 and 3 used, record 3 becomes
// fixture 1 and the loop stops. Moved fixtures change number; a failed slot update still moves the
// record but reports Error.
MessageCode CFixtureTable::Compact() {
  MessageCode rc = msg::Done;
  std::uint32_t to = 0;
  std::uint32_t from = static_cast<std::uint32_t>(records_.size());
  while (true) {
    while (to < records_.size() && !records_[to].IsFree()) ++to;
    while (from > 0 && records_[from - 1].IsFree()) --from;
    if (from == 0 || to >= from - 1) break;
    FixtureRecord& src = records_[from - 1];
    if (src.Set < set_count_ && sets_[src.Set].Set(src.OfstInSet, static_cast<std::uint16_t>(to)) !=
                                    msg::Done)
      rc = msg::Error;
    records_[to] = std::move(src);
    src.Reset();
  }
  return rc;
}

MessageCode CFixtureTable::FlipPanTilt(std::uint32_t fixture, std::uint16_t& pan,
                                       std::uint16_t& tilt) {
  if (!Valid(fixture)) return msg::IllegalFixture;
  return records_[fixture].FlipPanTilt(pan, tilt);
}

// Writes records 0 to count_ - 1 and set_count_ set rows; if any write fails, all three files are
// discarded.
MessageCode CFixtureTable::SaveFiles(const std::filesystem::path& folder) const {
  CCsvFile fixtures, addresses, sets;
  if (fixtures.Open(folder / "Fixture.csv", CCsvFile::kWrite) == 0 ||
      addresses.Open(folder / "FixtAdd.csv", CCsvFile::kWrite) == 0 ||
      sets.Open(folder / "Sets.csv", CCsvFile::kWrite) == 0)
    return msg::Error;
  bool ok = true;
  for (std::uint32_t i = 0; i < count_ && ok; ++i)
    ok = records_[i].WriteCsv(fixtures, addresses, i) == msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().sets;
  for (std::uint32_t s = 0; s < set_count_ && ok; ++s) {
    BeginCsvRecord(sets, f, CsvHeader(kCsvSets));
    t.WriteU32(f, csv_col::SetId, s, sets.Line());
    t.WriteU16(f, csv_col::NofActiveEntry, sets_[s].NofActiveEntry, sets.Line());
    ok = sets.WriteLine() != 0;
  }
  if (!ok) {
    fixtures.Discard();
    addresses.Discard();
    sets.Discard();
    return msg::Error;
  }
  ok = fixtures.Close() != 0;
  // Each Close runs even after an earlier one fails, because ok is tested after it.
  ok = addresses.Close() != 0 && ok;
  return sets.Close() != 0 && ok ? msg::Done : msg::Error;
}

// Reads count_ fixtures and set_count_ sets, the counts this table already holds, into a separate
// table; each set is sized to its NofActiveEntry, so it holds only its active places. A fault
// found afterwards is noted in refusal when one is given.
MessageCode CFixtureTable::LoadFiles(const std::filesystem::path& folder, const CDeviceLibrary& library,
                                     LoadRefusal* refusal) {
  CCsvFile fixtures, addresses, sets;
  if (!OpenToLoad(fixtures, folder / "Fixture.csv", refusal, kCsvFixture) || !OpenToLoad(addresses, folder / "FixtAdd.csv", refusal, kCsvFixtAdd) ||
      !OpenToLoad(sets, folder / "Sets.csv", refusal, kCsvSets))
    return msg::Error;
  CFixtureTable loaded;
  loaded.set_count_ = set_count_;
  loaded.records_.resize(count_);
  for (std::uint32_t i = 0; i < count_; ++i) {
    if (loaded.records_[i].ReadCsv(fixtures, addresses, library, i) != msg::Done)
      return msg::Error;
  }
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().sets;
  for (std::uint32_t s = 0; s < set_count_; ++s) {
    if (!ReadCountedRow(sets, f)) return msg::Error;
    if (!CsvRowIdMatches(f, csv_col::SetId, sets.LineText(), s))
      return sets.Refuse(("its SetId is not " + std::to_string(s)).c_str());
    const CsvFieldWatch range;
    std::uint16_t active = 0;
    t.ReadU16(f, csv_col::NofActiveEntry, active, sets.LineText(), 0);
    if (range.Tripped()) return range.Refuse(sets);
    loaded.sets_[s].Resize(active);
  }
  // Each fixture takes its place; one whose place is taken or beyond its set
  // is left out of the set, for the rig's rules to name.
  for (std::uint32_t i = 0; i < count_; ++i) {
    const FixtureRecord& r = loaded.records_[i];
    if (r.Set < set_count_ && loaded.sets_[r.Set].At(r.OfstInSet) == 0xFFFF)
      static_cast<void>(loaded.sets_[r.Set].Set(r.OfstInSet, static_cast<std::uint16_t>(i)));  // beyond the set fails, unplaced
  }
  loaded.count_ = count_;
  // On a fault this table is left untouched.
  if (const std::optional<RigFault> fault = FindFixturesFault(loaded)) {
    if (refusal != nullptr) refusal->Note(fault->Text());
    return msg::Error;
  }
  *this = std::move(loaded);
  return msg::Done;
}

}  // namespace kelvo
