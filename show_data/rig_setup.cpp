#include "show_data/rig_setup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "show_data/byte_writer.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/csv_row_note.h"
#include "show_data/dimmer_curves.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_rules.h"

namespace kelvo {

namespace {

constexpr std::uint32_t kCurveMask = 0x3Fu << dmx_flag::CurveShift;
constexpr std::uint32_t kCurveInverse = 1;
constexpr std::uint32_t kCurveNonDim = 2;
constexpr std::uint32_t kMapEntryBytes = 8;
constexpr std::uint32_t kMapFlagBits = dmx_flag::Proportion | kCurveMask | dmx_flag::GrandMaster |
                                       dmx_flag::Dimmer | dmx_flag::LastAddress;

bool IsIntensityCode(std::uint16_t code) {
  return code == kCodeDimmer || code == 10 || code == 11 || code == 12;
}

void SetCurve(DmxMapEntry& e, std::uint32_t curve) {
  e.flags &= ~kCurveMask;
  e.curve = DimmerCurveTable(curve);
  if (e.curve != nullptr) e.flags |= curve << dmx_flag::CurveShift;
}

// The device's external parameter: 0 none, 1 8-bit, 2 16-bit.
std::uint32_t ExternalKind(const DeviceType& d) {
  if (d.ExternalIndex >= d.NofPars()) return 0;
  return d.Parameter(d.ExternalIndex).Has(ParameterRecord::kResolution) ? 2 : 1;
}

// The device id a device stream starts with; the stream is left at its start.
bool PeekDeviceId(RunLengthCodec& stream, std::uint32_t& id) {
  std::uint8_t b[4];
  stream.Rewind();
  const bool ok = stream.Decode(b, 4) == msg::Done;
  stream.Rewind();
  id = ok ? GetU32(b) : 0;
  return ok;
}

ByteWriter PresenceWords(bool library, bool fixtures) {
  ByteWriter w;
  w.U32(library ? 1 : 0);
  w.U32(fixtures ? 1 : 0);
  return w;
}

// Map entries, then the owner of every address. Curve words are not stored
// as pointers: the curve number in the flags rebinds them on load.
ByteWriter MapBytes(const DmxMapEntry* map, const std::uint16_t* owner) {
  ByteWriter w;
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
    w.U32(map[a].flags);
    w.U32(0);
  }
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) w.U16(owner[a]);
  return w;
}

}  // namespace

// ------------------------------------------------------------ construction

CRigSetup::CRigSetup(ViewUpdateSink view_updates) : view_updates_(std::move(view_updates)) {
  FreeMap();
  Reset();
  // Only a lack of memory stops the channel type; the rig is usable without it.
  static_cast<void>(AddBuiltInDevices());
}

CRigSetup::CRigSetup(RunLengthCodec& stream, bool patching_allowed) {
  FreeMap();
  // A copy that cannot be read leaves an empty, usable setup.
  static_cast<void>(LoadFromSerialCopy(stream, patching_allowed));
}

CRigSetup::CRigSetup(const CRigSetup& other, bool patching_allowed)
    : view_updates_(other.view_updates_) {
  FreeMap();
  patching_ = patching_allowed ? 1 : 0;
  if (other.serial_ == nullptr) {
    Reset();
    return;
  }
  // Read from a private copy: the other's cursor is not ours to move.
  RunLengthCodec copy;
  if (copy.Load(other.serial_->Data(), other.serial_->DataSize()) != msg::Done) {
    Reset();
    return;
  }
  // A copy that cannot be read leaves an empty, usable setup.
  static_cast<void>(LoadFromSerialCopy(copy, patching_allowed));
}

CRigSetup::~CRigSetup() { Clear(); }

MessageCode CRigSetup::AddBuiltInDevices() {
  if (library_ == nullptr) return msg::Error;
  DeviceType channel;
  MessageCode rc = BuildChannelDevice(channel);
  if (rc != msg::Done) return rc;
  RunLengthCodec stream;
  rc = stream.Allocate(channel.StreamSize() + 24);
  if (rc == msg::Done) rc = channel.Save(stream);
  if (rc == msg::Done) {
    stream.Rewind();
    std::uint16_t slot = 0;
    rc = library_->AddFromStream(stream, slot);
  }
  const MessageCode copied = RebuildSerialCopy();
  if (rc == msg::Done && msg::IsFailure(copied)) return copied;
  return rc;
}

void CRigSetup::FreeMap() {
  for (DmxMapEntry& e : map_) e = kFreeMapEntry;
  std::fill(std::begin(owner_), std::end(owner_), kNoFixture);
  std::fill(std::begin(last_used_), std::end(last_used_), 0xFFFF);
}

void CRigSetup::ClearLocked() {
  serial_.reset();
  cells_.reset();
  fixtures_.reset();
  library_.reset();
  valid_ = 0;
  change_bits_ = 0;
  FreeMap();
}

void CRigSetup::Clear() {
  std::lock_guard lock(mutex_);
  ClearLocked();
}

void CRigSetup::ResetParts() {
  library_ = std::make_unique<CDeviceLibrary>();
  library_->mark = patching_;
  fixtures_ = std::make_unique<CFixtureTable>();
  if (patching_) fixtures_->MakePatchable();
  cells_ = std::make_unique<CCellTable>();
}

void CRigSetup::Reset() {
  {
    std::lock_guard lock(mutex_);
    const std::uint8_t patching = patching_;
    ClearLocked();
    patching_ = patching;
    ResetParts();
    // The parts were just made empty: there are no cells to outgrow the
    // cell index, and a serial copy that cannot be had (no memory) is left
    // out, which every reader of the copy checks.
    msg::CannotFail(RebuildCellsAndMap());
    static_cast<void>(RebuildSerialCopy());
    valid_ = 1;
  }
  ReportViewUpdates(0x1);
}

// ------------------------------------------------------------ serialised copy

MessageCode CRigSetup::LoadFromSerialCopy(RunLengthCodec& stream, bool patching_allowed, LoadRefusal* refusal) {
  std::lock_guard lock(mutex_);
  ClearLocked();
  patching_ = patching_allowed ? 1 : 0;
  stream.Rewind();
  auto fail = [this] {
    // Whatever was read goes; the setup is left empty and usable.
    const std::uint8_t patching = patching_;
    ClearLocked();
    patching_ = patching;
    ResetParts();
    // The parts were just made empty: there are no cells to outgrow the
    // cell index, and a serial copy that cannot be had (no memory) is left
    // out, which every reader of the copy checks.
    msg::CannotFail(RebuildCellsAndMap());
    static_cast<void>(RebuildSerialCopy());
    valid_ = 1;
    return msg::Error;
  };
  std::uint8_t presence[8];
  if (stream.Decode(presence, 8) != msg::Done) return fail();
  ResetParts();
  if (GetU32(presence) != 0 && library_->Load(stream, patching_) != msg::Done) return fail();
  if (GetU32(presence + 4) != 0 &&
      fixtures_->Load(stream, *library_, patching_ != 0) != msg::Done)
    return fail();
  std::vector<std::uint8_t> tail(kDmxAddresses * (kMapEntryBytes + 2));
  if (stream.Decode(tail.data(), static_cast<std::int32_t>(tail.size())) != msg::Done)
    return fail();
  ByteReader r(tail.data());
  for (DmxMapEntry& e : map_) {
    // Only the flags a map entry has are taken: the rig files could not
    // carry any other bit, so neither does the serialised copy.
    e.flags = r.U32() & kMapFlagBits;
    r.Skip(4);
    e.curve = nullptr;
    SetCurve(e, e.flags >> dmx_flag::CurveShift & 0x3F);
  }
  for (std::uint16_t& o : owner_) o = r.U16();
  // A rig whose cells cannot be built, that breaks a rule of the rig (its
  // files would not load back), or whose copy cannot be made, is not taken:
  // the setup is left empty and usable instead.
  if (msg::IsFailure(RebuildCellsAndMap())) return fail();
  if (const std::optional<RigFault> fault = FindRigFault(*library_, *fixtures_, *cells_)) {
    if (refusal != nullptr) refusal->Note(fault->Text());
    return fail();
  }
  MarkLastAddresses();
  if (msg::IsFailure(RebuildSerialCopy())) return fail();
  valid_ = 1;
  return msg::Done;
}

std::uint32_t CRigSetup::SerialSize() const {
  std::uint32_t size = PresenceWords(library_ != nullptr, fixtures_ != nullptr).EncodedSize();
  if (library_) size += library_->StreamSize();
  if (fixtures_) size += fixtures_->StreamSize();
  return size + MapBytes(map_, owner_).EncodedSize();
}

MessageCode CRigSetup::SaveToStream(RunLengthCodec& stream) const {
  MessageCode rc =
      PresenceWords(library_ != nullptr, fixtures_ != nullptr).EncodeTo(stream);
  if (rc == msg::Done && library_) rc = library_->Save(stream);
  if (rc == msg::Done && fixtures_) rc = fixtures_->Save(stream);
  if (rc == msg::Done) rc = MapBytes(map_, owner_).EncodeTo(stream);
  return rc;
}

MessageCode CRigSetup::RebuildSerialCopy() {
  std::lock_guard lock(mutex_);
  serial_.reset();
  auto copy = std::make_unique<RunLengthCodec>();
  MessageCode rc = copy->Allocate(SerialSize() + 24);
  if (rc == msg::Done) rc = SaveToStream(*copy);
  if (rc != msg::Done) return rc;
  copy->Rewind();
  serial_ = std::move(copy);
  return msg::Done;
}

MessageCode CRigSetup::StoreInDirectory(::CObjectDirectory& directory) const {
  if (serial_ == nullptr) return msg::Error;
  const std::uint32_t n = serial_->DataSize();
  ObjectHandle h = kNoHandle;
  directory.AllocRecord(h, n);
  if (h == kNoHandle) return msg::OutOfMemory;
  std::uint8_t* record = directory.PinRecord(h);
  if (record == nullptr) {
    // h was allocated just above and could not be pinned: freeing it cannot fail.
    msg::CannotFail(directory.FreeRecord(h));
    return msg::Error;
  }
  std::memcpy(record, serial_->Data(), n);
  directory.UnpinRecord(record);
  // The new object is complete before the old one goes.
  const ObjectHandle old = directory.FindObject(kObjectKind, 0, 0);
  if (old != kNoHandle) {
    // h is unpinned and never indexed, and Delete refuses a pinned record,
    // so old is unpinned and out of the index: none of these frees can fail.
    if (directory.Delete(old) != msg::Done) {
      msg::CannotFail(directory.FreeRecord(h));
      return msg::Error;
    }
    msg::CannotFail(directory.FreeRecord(old));
  }
  if (directory.Insert(h, kObjectKind, 0, 0) != msg::Done) {
    // A refused insert leaves h unindexed, and it is unpinned: freeing it cannot fail.
    msg::CannotFail(directory.FreeRecord(h));
    return msg::Error;
  }
  return msg::Done;
}

MessageCode CRigSetup::LoadFromDirectory(::CObjectDirectory& directory, bool patching_allowed,
                                         LoadRefusal* refusal) {
  const ObjectHandle h = directory.FindObject(kObjectKind, 0, 0);
  if (h == kNoHandle) return msg::RecordNotFound;
  ::CObjectDirectory::Entry entry;
  if (!directory.ReadEntry(h, entry)) return msg::Error;
  std::uint8_t* record = directory.PinRecord(h);
  if (record == nullptr) return msg::Error;
  RunLengthCodec stream;
  const MessageCode rc = stream.Load(record, entry.record_size);
  directory.UnpinRecord(record);
  if (rc != msg::Done) return rc;
  return LoadFromSerialCopy(stream, patching_allowed, refusal);
}

// ------------------------------------------------------------ cells and map

MessageCode CRigSetup::RebuildCellsAndMap() {
  std::lock_guard lock(mutex_);
  if (fixtures_ == nullptr) return msg::Done;
  if (cells_ == nullptr) cells_ = std::make_unique<CCellTable>();
  const MessageCode rc = cells_->BuildFromFixtures(*fixtures_);
  if (rc != msg::Done) {
    cells_->Free();
    return rc;
  }
  for (std::uint32_t f = 0; f < fixtures_->Count(); ++f) ApplyOrientation(f);
  RebuildFixtureIndex();
  return msg::Done;
}

void CRigSetup::ComputeLastUsed() {
  for (std::uint32_t u = 0; u < kDmxUniverses; ++u) {
    last_used_[u] = 0xFFFF;
    for (std::uint32_t a = kAddressesPerUniverse; a-- > 0;) {
      if (owner_[u * kAddressesPerUniverse + a] != kNoFixture) {
        last_used_[u] = static_cast<std::uint16_t>(a);
        break;
      }
    }
  }
}

void CRigSetup::RebuildFixtureIndex() {
  std::fill(std::begin(owner_), std::end(owner_), kNoFixture);
  if (cells_ != nullptr) {
    for (std::uint32_t c = 0; c < cells_->Count(); ++c) {
      const CellRecord& cell = cells_->Cell(c);
      for (const AddressPair& p : cell.pairs) {
        if (p.coarse < kDmxAddresses) owner_[p.coarse] = cell.Fixture;
        if (p.fine < kDmxAddresses) owner_[p.fine] = cell.Fixture;
      }
    }
  }
  if (fixtures_ != nullptr) {
    for (std::uint32_t f = 0; f < fixtures_->Count(); ++f) {
      const FixtureRecord& r = fixtures_->Record(f);
      if (r.IsFree() || r.device->Control.Msb >= 254) continue;
      for (std::uint16_t a : r.addresses[kMainPart]) {
        const std::uint32_t at = static_cast<std::uint32_t>(a) + r.device->Control.Msb;
        if (a != kNoAddress && at < kDmxAddresses) owner_[at] = static_cast<std::uint16_t>(f);
      }
    }
  }
  ComputeLastUsed();
}

// Every pair of a cell, as the patch marks each address it gives a
// parameter: a channel patched to further addresses keeps their mark through
// a save and a load, so none of them sends a floor level of 1.
void CRigSetup::MarkLastAddresses() {
  if (cells_ == nullptr) return;
  for (std::uint32_t c = 0; c < cells_->Count(); ++c) {
    for (const AddressPair& p : cells_->Cell(c).pairs) {
      const std::uint16_t last = p.fine != kNoAddress ? p.fine : p.coarse;
      if (last < kDmxAddresses) map_[last].flags |= dmx_flag::LastAddress;
    }
  }
}

void CRigSetup::ApplyOrientation(std::uint32_t fixture) {
  if (fixtures_ == nullptr || cells_ == nullptr || fixture >= fixtures_->Capacity()) return;
  const FixtureRecord& r = fixtures_->Record(fixture);
  if (r.IsFree()) return;
  const DeviceType& d = *r.device;
  const int x = d.FindParameter(kCodeX);
  const int y = d.FindParameter(kCodeY);
  if (x < 0 || y < 0) return;
  const OffsetPair xo = d.Offsets(x), yo = d.Offsets(y);
  const std::uint32_t xcell = r.StartCell + static_cast<std::uint32_t>(x);
  const std::uint32_t ycell = r.StartCell + static_cast<std::uint32_t>(y);
  const bool has_cells = r.StartCell != 65535 && ycell < cells_->Count() && xcell < cells_->Count();
  auto curve_at = [this](std::uint16_t a, std::uint8_t off, bool inverted) {
    if (off == 255 || static_cast<std::uint32_t>(a) + off >= kDmxAddresses) return;
    SetCurve(map_[a + off], inverted ? kCurveInverse : 0);
  };
  for (std::uint32_t k = 0; k < r.AddressCount(kMainPart); ++k) {
    const std::uint16_t a = r.Address(kMainPart, k);
    if (a == kNoAddress) continue;
    const bool pan_inv = (r.MirrorPatch & FixtureRecord::kPanInverted) != 0;
    const bool tilt_inv = (r.MirrorPatch & FixtureRecord::kTiltInverted) != 0;
    curve_at(a, xo.Msb, pan_inv);
    curve_at(a, xo.Lsb, pan_inv);
    curve_at(a, yo.Msb, tilt_inv);
    curve_at(a, yo.Lsb, tilt_inv);
  }
  // The pan and tilt cells take their pairs as the cells' builder and the
  // reader of Address.csv take them, so a save writes what a load accepts.
  if (!has_cells) return;
  cells_->Cell(xcell).pairs = CellAddressPairs(r, static_cast<std::uint32_t>(x));
  cells_->Cell(ycell).pairs = CellAddressPairs(r, static_cast<std::uint32_t>(y));
}

// ------------------------------------------------------------ patch operations

std::uint16_t CRigSetup::FixtureAt(std::uint32_t set, std::uint32_t offset) const {
  if (fixtures_ == nullptr || set >= CFixtureTable::kSets) return kNoFixture;
  const std::uint16_t f = fixtures_->FixtureAt(set, offset);
  return f < fixtures_->Capacity() && !fixtures_->Record(f).IsFree() ? f : kNoFixture;
}

const FixtureRecord* CRigSetup::Fixture(std::uint32_t fixture) const {
  if (fixtures_ == nullptr || fixture >= fixtures_->Capacity()) return nullptr;
  const FixtureRecord& r = fixtures_->Record(fixture);
  return r.IsFree() ? nullptr : &r;
}

void CRigSetup::FreeAddressesOf(std::uint16_t fixture) {
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
    if (owner_[a] != fixture) continue;
    map_[a] = kFreeMapEntry;
    owner_[a] = kNoFixture;
  }
  ComputeLastUsed();
}

MessageCode CRigSetup::SetFixtureDevice(std::uint32_t set, std::uint32_t offset,
                                        std::uint16_t device_index) {
  if (!patching_ || fixtures_ == nullptr || library_ == nullptr) return msg::Error;
  const std::uint16_t f = FixtureAt(set, offset);
  if (f != kNoFixture && fixtures_->Record(f).DeviceIndex == device_index) return msg::Done;
  change_bits_ |= kFixturesChanged;
  DeleteFixture(set, offset);
  if (device_index >= CDeviceLibrary::kSlots || library_->Slot(device_index).IsFree())
    return msg::Error;
  return fixtures_->AddFixture(set, offset, device_index, &library_->Slot(device_index));
}

void CRigSetup::DeleteFixture(std::uint32_t set, std::uint32_t offset) {
  const std::uint16_t f = FixtureAt(set, offset);
  if (f == kNoFixture) return;
  change_bits_ |= kFixturesChanged;
  fixtures_->RemoveFixtureAt(set, offset);
  FreeAddressesOf(f);
}

void CRigSetup::UnpatchFixture(std::uint32_t set, std::uint32_t offset) {
  const std::uint16_t f = FixtureAt(set, offset);
  if (f == kNoFixture) return;
  change_bits_ |= kAddressesChanged;
  static_cast<void>(fixtures_->ClearAddresses(f));  // f was found at its place, so it is valid
  FreeAddressesOf(f);
}

// Every address the patch would mark, and the control address, must lie in
// the map: a fixture near the end of the last universe is refused, not cut.
bool CRigSetup::PatchFits(const FixtureRecord& r, std::uint32_t mode, std::uint32_t start) const {
  const DeviceType& d = *r.device;
  auto fits = [start](std::uint8_t off) { return off >= 254 || start + off < kDmxAddresses; };
  for (std::uint32_t p = 0; p < d.NofPars(); ++p) {
    if ((p == d.ExternalIndex) != (mode == 1)) continue;
    if (!fits(d.Offsets(p).Msb) || !fits(d.Offsets(p).Lsb)) return false;
  }
  return mode == 1 || fits(d.Control.Msb);
}

void CRigSetup::MarkPatch(std::uint16_t fixture, std::uint32_t mode, std::uint32_t start) {
  const FixtureRecord& r = fixtures_->Record(fixture);
  const DeviceType& d = *r.device;
  const bool extras = r.Set == 2;
  const std::uint32_t intensity =
      extras ? dmx_flag::Dimmer : dmx_flag::Dimmer | dmx_flag::GrandMaster;
  for (std::uint32_t p = 0; p < d.NofPars(); ++p) {
    if ((p == d.ExternalIndex) != (mode == 1)) continue;
    const OffsetPair o = d.Offsets(p);
    std::uint32_t entries[2];
    std::uint32_t n = 0;
    if (o.Msb < 255) entries[n++] = start + o.Msb;
    if (o.Lsb < 255) entries[n++] = start + o.Lsb;
    if (n == 0) continue;
    for (std::uint32_t i = 0; i < n; ++i) owner_[entries[i]] = fixture;
    map_[entries[n - 1]].flags |= dmx_flag::LastAddress;
    if (!IsIntensityCode(d.Parameter(p).KelvoId)) continue;
    for (std::uint32_t i = 0; i < n; ++i) {
      DmxMapEntry& e = map_[entries[i]];
      if (e.flags & dmx_flag::Dimmer) continue;
      e.flags |= intensity;
      if (extras) SetCurve(e, kCurveNonDim);
    }
  }
  ComputeLastUsed();
}

MessageCode CRigSetup::PatchFixture(std::uint32_t set, std::uint32_t offset, std::uint32_t mode,
                                    std::uint32_t start) {
  const std::uint16_t f = FixtureAt(set, offset);
  if (f == kNoFixture) return msg::Done;
  change_bits_ |= kAddressesChanged;
  if (start >= kDmxAddresses) return msg::IllegalAddress;
  if (!PatchFits(fixtures_->Record(f), mode, start)) return msg::IllegalAddress;
  const MessageCode rc = fixtures_->AddAddress(f, mode == 1 ? kExternPart : kMainPart,
                                               static_cast<std::uint16_t>(start));
  if (rc != msg::Done) return rc;
  MarkPatch(f, mode, start);
  return msg::Done;
}

std::uint16_t CRigSetup::HighestUsedAddress() const {
  for (std::uint32_t a = kDmxAddresses; a-- > 0;)
    if (owner_[a] != kNoFixture) return static_cast<std::uint16_t>(a);
  return 0xFFFF;
}

std::uint16_t CRigSetup::FindFreeAddressRun(std::uint32_t start, std::uint32_t n) const {
  if (start >= kDmxAddresses || n > kDmxAddresses - start) return 0xFFFF;
  std::uint32_t run = 0;
  for (std::uint32_t a = start; a < kDmxAddresses; ++a) {
    run = owner_[a] == kNoFixture ? run + 1 : 0;
    if (run >= n) return static_cast<std::uint16_t>(a + 1 - n);
  }
  return n == 0 ? static_cast<std::uint16_t>(start) : 0xFFFF;
}

MessageCode CRigSetup::UnpatchAddressRange(std::uint32_t first, std::uint32_t n) {
  if (first == 0xFFFF) return msg::Error;
  const std::uint32_t end = std::min<std::uint64_t>(static_cast<std::uint64_t>(first) + n,
                                                    kDmxAddresses);
  for (std::uint32_t a = first; a < end; ++a) {
    const std::uint16_t f = owner_[a];
    if (f == kNoFixture) continue;
    // The map says f owns a, so f holds an address containing it; the map
    // entry is freed all the same.
    if (fixtures_ != nullptr) static_cast<void>(fixtures_->RemoveAddressContaining(f, static_cast<std::uint16_t>(a)));
    map_[a] = kFreeMapEntry;
    owner_[a] = kNoFixture;
  }
  ComputeLastUsed();
  change_bits_ |= kAddressesChanged;
  return msg::Done;
}

MessageCode CRigSetup::Commit() {
  MessageCode rc = msg::Done;
  if ((change_bits_ & kFixturesChanged) && fixtures_ != nullptr) rc = fixtures_->Compact();
  const MessageCode rebuilt = RebuildCellsAndMap();
  return rc != msg::Done ? rc : rebuilt;
}

// Cells keep pointers into the device types until the next rebuild; once a
// type has gone they are pointed at what the fixtures now use, or at nothing.
void CRigSetup::RebindCells() {
  if (cells_ == nullptr) return;
  for (std::uint32_t c = 0; c < cells_->Count(); ++c) {
    CellRecord& cell = cells_->Cell(c);
    const FixtureRecord* r = Fixture(cell.Fixture);
    cell.parameter = r != nullptr && cell.ParNumber < r->device->NofPars()
                         ? &r->device->Parameter(cell.ParNumber)
                         : nullptr;
  }
}

MessageCode CRigSetup::AddDeviceFromStream(RunLengthCodec& stream, std::uint16_t& slot) {
  slot = 65535;
  if (library_ == nullptr) return msg::Error;
  std::uint32_t id = 0;
  if (!PeekDeviceId(stream, id)) return msg::Error;
  const int existing = library_->FindDevice(id);
  if (existing >= 0) {
    slot = static_cast<std::uint16_t>(existing);
    return msg::TypeExists;
  }
  if (DeleteDevice(id) != msg::Done) return msg::Error;
  const MessageCode rc = library_->AddFromStream(stream, slot);
  if (rc == msg::Done) change_bits_ |= kDevicesChanged;
  return rc;
}

MessageCode CRigSetup::ReplaceDevice(RunLengthCodec& stream) {
  if (library_ == nullptr || fixtures_ == nullptr) return msg::Error;
  std::uint32_t id = 0;
  if (!PeekDeviceId(stream, id)) return msg::Error;
  const int old_slot = library_->FindDevice(id);
  if (old_slot < 0) return msg::IllegalType;
  // The new type must read whole before the old one goes: the rig's
  // fixtures would otherwise be left on a freed type.
  {
    DeviceType probe;
    const bool ok = probe.Load(stream) == msg::Done && !probe.IsFree();
    stream.Rewind();
    if (!ok) return msg::Error;
  }
  const DeviceType& old = library_->Slot(static_cast<std::uint32_t>(old_slot));
  const std::uint8_t old_count = old.AddressCount;
  const std::uint32_t old_external = ExternalKind(old);
  static_cast<void>(library_->DeleteDevice(id));  // id was found in the library just above
  std::uint16_t slot = 65535;
  const MessageCode rc = library_->AddFromStream(stream, slot);
  change_bits_ |= kDevicesChanged;
  if (rc != msg::Done) {
    // Only a full library gets here; the type's fixtures cannot stay.
    for (std::uint32_t f = 0; f < fixtures_->Capacity(); ++f) {
      const FixtureRecord& r = fixtures_->Record(f);
      if (!r.IsFree() && r.DeviceIndex == static_cast<std::uint16_t>(old_slot))
        DeleteFixture(r.Set, r.OfstInSet);
    }
    RebindCells();
    return rc;
  }
  const DeviceType& now = library_->Slot(slot);
  const bool repatch = now.AddressCount != old_count || ExternalKind(now) != old_external;
  for (std::uint32_t f = 0; f < fixtures_->Capacity(); ++f) {
    const FixtureRecord& r = fixtures_->Record(f);
    if (r.IsFree() || r.DeviceIndex != static_cast<std::uint16_t>(old_slot)) continue;
    static_cast<void>(fixtures_->SetDevice(f, slot, &now));  // f is a used record, now a library type
    change_bits_ |= kFixturesChanged;
    if (repatch) UnpatchFixture(r.Set, r.OfstInSet);
  }
  RebindCells();
  return msg::Done;
}

MessageCode CRigSetup::DeleteDevice(std::uint32_t id) {
  if (id == kChannelDeviceId) return msg::IllegalFixture;
  if (library_ == nullptr) return msg::Done;
  const int slot = library_->FindDevice(id);
  if (slot < 0) return msg::Done;
  if (fixtures_ != nullptr) {
    for (std::uint32_t f = 0; f < fixtures_->Capacity(); ++f) {
      const FixtureRecord& r = fixtures_->Record(f);
      if (!r.IsFree() && r.DeviceIndex == static_cast<std::uint16_t>(slot)) DeleteFixture(r.Set, r.OfstInSet);
    }
  }
  change_bits_ |= kDevicesChanged;
  const MessageCode rc = library_->DeleteDevice(id);
  // The types after it move down a slot, and their fixtures with them: a
  // free slot among the types would be saved as one and lose the last.
  const std::array<std::uint16_t, CDeviceLibrary::kSlots> moved_to = library_->Compact();
  for (std::uint32_t f = 0; fixtures_ != nullptr && f < fixtures_->Capacity(); ++f) {
    const FixtureRecord& r = fixtures_->Record(f);
    if (r.IsFree() || r.DeviceIndex >= CDeviceLibrary::kSlots || moved_to[r.DeviceIndex] == r.DeviceIndex) continue;
    const std::uint16_t to = moved_to[r.DeviceIndex];
    static_cast<void>(fixtures_->SetDevice(f, to, &library_->Slot(to)));  // f is a used record of a type still held
  }
  RebindCells();
  return rc;
}

MessageCode CRigSetup::SetFixtureOrientation(std::uint32_t set, std::uint32_t offset,
                                             std::uint32_t bits, bool replace, bool apply) {
  const std::uint16_t f = FixtureAt(set, offset);
  if (f == kNoFixture) return msg::IllegalFixture;
  const MessageCode rc = fixtures_->SetOrientation(f, bits, replace);
  if (rc != msg::Done) return rc;
  if (apply) ApplyOrientation(f);
  change_bits_ |= kAddressesChanged;
  return msg::Done;
}

void CRigSetup::MarkSingleParameterAddress(std::uint32_t fixture, std::uint32_t address) {
  const FixtureRecord* r = Fixture(fixture);
  if (r == nullptr || address >= kDmxAddresses || r->device->NofPars() > 1) return;
  map_[address].flags |= dmx_flag::LastAddress;
}

// ------------------------------------------------------------ files

MessageCode CRigSetup::SaveConfig(const std::filesystem::path& folder) const {
  if (library_ == nullptr || fixtures_ == nullptr || cells_ == nullptr) return msg::Error;
  CCsvFile config;
  if (config.Open(folder / "Config.csv", CCsvFile::kWrite) == 0) return msg::Error;
  std::uint8_t& f = RigFormats().config;
  const CCsvColumnTable& t = CsvColumnTable();
  BeginCsvRecord(config, f, CsvHeader(kCsvConfig));
  t.WriteU16(f, csv_col::NofDev, library_->Count(), config.Line());
  t.WriteU16(f, csv_col::NofFixt, fixtures_->Count(), config.Line());
  // Sets.csv holds a row for each of the table's sets, however few.
  t.WriteU32(f, csv_col::NofSets, fixtures_->SetCount(), config.Line());
  t.WriteU16(f, csv_col::NofCells, cells_->Count(), config.Line());
  if (config.WriteLine() == 0) {
    config.Discard();
    return msg::Error;
  }
  if (config.Close() == 0) return msg::Error;
  if (library_->SaveFiles(folder) != msg::Done) return msg::Error;
  if (fixtures_->SaveFiles(folder) != msg::Done) return msg::Error;
  return cells_->SaveFiles(folder, map_);
}

MessageCode CRigSetup::LoadConfig(const std::filesystem::path& folder, LoadRefusal* refusal) {
  // Everything is read into new parts first; only a whole load replaces the
  // rig, so a broken show folder leaves the patch that was there.
  CCsvFile config;
  if (!OpenToLoad(config, folder / "Config.csv", refusal, kCsvConfig)) return msg::Error;
  std::uint8_t& f = RigFormats().config;
  if (!ReadCountedRow(config, f)) return msg::Error;
  const CCsvColumnTable& t = CsvColumnTable();
  const CsvFieldWatch range;
  ConfigCounts counts;
  t.ReadU32(f, csv_col::NofDev, counts.devices, config.LineText(), 0);
  t.ReadU32(f, csv_col::NofFixt, counts.fixtures, config.LineText(), 0);
  t.ReadU32(f, csv_col::NofSets, counts.sets, config.LineText(), CFixtureTable::kSets);
  t.ReadU32(f, csv_col::NofCells, counts.cells, config.LineText(), 0);
  const char* const columns[4] = {csv_col::NofDev, csv_col::NofFixt, csv_col::NofSets, csv_col::NofCells};
  for (int i = 0; i < 4; ++i) {
    const int k = t.FindColumn(f, columns[i]);
    std::string field;
    counts.given[i] = k < 0 ? 2 : ExtractCsvField(config.LineText(), static_cast<std::uint32_t>(k), field) ? 0 : 1;
  }
  if (range.Tripped()) return range.Refuse(config);
  // Beyond what the console holds, or beyond the rows of the file it
  // counts (a row lost there would read as missing in that file, where the
  // count is not to be seen).
  const struct {
    const char* column;
    std::uint32_t count, most;
    const char* file;
    const char* what;
  } kCounted[] = {{csv_col::NofDev, counts.devices, CDeviceLibrary::kSlots, "Device.csv", "device types"},
                  {csv_col::NofFixt, counts.fixtures, CFixtureTable::kPatchRecords, "Fixture.csv", "fixtures"},
                  {csv_col::NofSets, counts.sets, CFixtureTable::kSets, "Sets.csv", "sets"},
                  {csv_col::NofCells, counts.cells, 65535, "Cells.csv", "cells"}};
  for (const auto& c : kCounted) {
    if (c.count > c.most)
      return config.Refuse(c.column, "the console holds " + std::to_string(c.most) + " " + c.what + " at most");
    if (const std::optional<std::uint32_t> rows = CsvRowCount(folder / c.file); rows && c.count > *rows)
      return config.Refuse(c.column, "the column counts " + std::to_string(c.count) + " " + c.what + " where " + c.file +
                                         " holds " + std::to_string(*rows) + " rows");
  }
  const MessageCode rc = LoadParts(folder, counts, refusal);
  if (rc == msg::IllegalNumber) return config.Refuse("a count is beyond what the console holds");
  return rc;
}

MessageCode CRigSetup::LoadParts(const std::filesystem::path& folder, const ConfigCounts& counts,
                                 LoadRefusal* refusal) {
  auto library = std::make_unique<CDeviceLibrary>();
  auto fixtures = std::make_unique<CFixtureTable>();
  auto cells = std::make_unique<CCellTable>();
  auto map = std::make_unique<DmxMapEntry[]>(kDmxAddresses);
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) map[a] = kFreeMapEntry;
  if (library->SetCount(counts.devices) != msg::Done || fixtures->SetCounts(counts.fixtures, counts.sets) != msg::Done ||
      counts.cells > 65535)
    return msg::IllegalNumber;
  std::string why;
  if (library->LoadFiles(folder, &why) != msg::Done) {
    if (refusal == nullptr) return msg::Error;
    if (why.empty()) refusal->Note("Device.csv, Parameter.csv or Steps.csv", 0, "a device type cannot be read");
    else refusal->Note(std::move(why));
    return msg::Error;
  }
  // Each part's files are checked for rows left before the next part reads
  // by it, so a count too small is named where it stands; then the part is
  // held to the rig's rules, as the serial copy's reader holds a rig.
  const auto breaks_rules = [refusal](const std::optional<RigFault>& fault) {
    if (fault && refusal != nullptr) refusal->Note(fault->Text());
    return fault.has_value();
  };
  if (!NoRowsLeft(folder, counts, library.get(), nullptr, nullptr, refusal) || breaks_rules(FindLibraryFault(*library)) ||
      fixtures->LoadFiles(folder, *library, refusal) != msg::Done ||
      !NoRowsLeft(folder, counts, nullptr, fixtures.get(), nullptr, refusal) ||
      cells->LoadFiles(folder, counts.cells, map.get(), refusal) != msg::Done ||
      !NoRowsLeft(folder, counts, nullptr, nullptr, cells.get(), refusal) ||
      breaks_rules(FindCellsFault(*fixtures, *cells)))
    return msg::Error;

  {
    std::lock_guard lock(mutex_);
    InstallLocked(std::move(library), std::move(fixtures), std::move(cells), map.get());
  }
  ReportViewUpdates(0x1);
  return msg::Done;
}

bool CRigSetup::NoRowsLeft(const std::filesystem::path& folder, const ConfigCounts& counts,
                           const CDeviceLibrary* library, const CFixtureTable* fixtures, const CCellTable* cells,
                           LoadRefusal* refusal) {
  struct Counted {
    const char* file;
    std::uint32_t rows;  // what the file's readers took
    int count;  // the count of Config.csv that gives the rows, -1 another file's
    const char* what;  // the counted things, or why no row counts it
  };
  std::vector<Counted> files;
  if (library != nullptr) {
    std::uint32_t parameter_rows = 0, step_rows = 0;
    for (std::uint32_t d = 0; d < library->Count(); ++d) {
      const DeviceType& type = library->Slot(d);
      parameter_rows += type.NofPars() + 1u;  // its Control row ends them
      step_rows += type.Control.NofSteps;
      for (std::uint32_t p = 0; p < type.NofPars(); ++p) step_rows += type.Parameter(p).Steps.Count();
    }
    files.push_back({"Device.csv", counts.devices, 0, "device types"});
    files.push_back({"Parameter.csv", parameter_rows, -1,
                     "no device type's NofPars in Device.csv counts the row (each type's rows end with its Control row)"});
    files.push_back({"Steps.csv", step_rows, -1, "no parameter's NofSteps in Parameter.csv counts the row"});
  }
  if (fixtures != nullptr) {
    std::uint32_t address_rows = 0;
    for (std::uint32_t i = 0; i < fixtures->Count(); ++i) {
      const FixtureRecord& r = fixtures->Record(i);
      address_rows += std::max(r.AddressCount(kMainPart), r.AddressCount(kExternPart));
    }
    files.push_back({"Fixture.csv", counts.fixtures, 1, "fixtures"});
    files.push_back({"FixtAdd.csv", address_rows, -1,
                     "no fixture's NofMainAdd or NofExternAddr in Fixture.csv counts the row"});
    files.push_back({"Sets.csv", counts.sets, 2, "sets"});
  }
  if (cells != nullptr) {
    std::uint32_t address_rows = 0;
    for (std::uint32_t c = 0; c < cells->Count(); ++c) address_rows += cells->Cell(c).NofAddr();
    files.push_back({"Cells.csv", counts.cells, 3, "cells"});
    files.push_back({"Address.csv", address_rows, -1, "no cell's NofAddr in Cells.csv counts the row"});
  }
  const char* const columns[4] = {csv_col::NofDev, csv_col::NofFixt, csv_col::NofSets, csv_col::NofCells};
  for (const Counted& c : files) {
    const std::uint32_t row = CsvRowPast(folder / c.file, c.rows);
    if (row == 0) continue;
    if (refusal == nullptr) return false;
    if (c.count < 0) {
      refusal->Note(c.file, row, c.what);
      return false;
    }
    const std::string held = std::string(c.file) + " holds a row " + std::to_string(row);
    static const char* const kGiven[3] = {"", "the field is empty", "the first line does not name the column"};
    const std::uint8_t given = counts.given[c.count];
    refusal->Note(CsvRowNote("Config.csv", 1, columns[c.count],
                             given != 0 ? std::string(kGiven[given]) + ", yet " + held
                                        : held + " past the " + std::to_string(c.rows) + " " + c.what + " the column counts"));
    return false;
  }
  return true;
}

void CRigSetup::InstallLocked(std::unique_ptr<CDeviceLibrary> library, std::unique_ptr<CFixtureTable> fixtures,
                              std::unique_ptr<CCellTable> cells, const DmxMapEntry* map) {
  ClearLocked();
  library_ = std::move(library);
  fixtures_ = std::move(fixtures);
  cells_ = std::move(cells);
  std::copy(map, map + kDmxAddresses, map_);
  // Cells read from their files know their parameters only now.
  RebindCells();
  RebuildFixtureIndex();
  // Address.csv does not keep them; without them a level of 1 would go
  // out where the patched rig sends 0.
  MarkLastAddresses();
  valid_ = 1;
}

void CRigSetup::TakeConfigFrom(CRigSetup& loaded) {
  {
    std::scoped_lock lock(mutex_, loaded.mutex_);
    std::unique_ptr<RunLengthCodec> serial = std::move(loaded.serial_);
    InstallLocked(std::move(loaded.library_), std::move(loaded.fixtures_), std::move(loaded.cells_), loaded.map_);
    serial_ = std::move(serial);
    loaded.ClearLocked();
  }
  ReportViewUpdates(0x1);
}

}  // namespace kelvo
