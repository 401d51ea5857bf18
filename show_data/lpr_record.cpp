/*
 * Packs a look's per-cell values into one record and reads them back. The record has a fixed part,
 * then one 4-byte bitmap word per 16 cells (a u16 set of stored cells and a u16 offset to that
 * group's first packed record), then the packed records in cell order, then an optional body and
 * name. PackCells builds the cell part and drops any body and name, so a body is set afterwards
 * with PrepareBody and GrowBody, or kept across a repack by RepackCells. FindCell, UnpackCells and
 * LprCellIterator read the cells back; the body helpers walk palette device lists and effect
 * fixture lists. CDeviceParamValues is the per-device-type working form that palette bodies are
 * built from and read into.
 */
#include "show_data/lpr_record.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/bytes.h"
#include "platform/kelvo_types.h"
#include "show_data/counting_allocator.h"
#include "show_data/show_header.h"
#include "show_data/time_pairs.h"

namespace kelvo {

namespace {

// Byte offsets in the fixed part; bytes 0 and 8 hold the record's total size and name offset, as
// PackCells writes them. Six time/delay pairs of 8 bytes each start at kOffPairs.
constexpr std::uint32_t kOffCellCount = 24;
constexpr std::uint32_t kOffStored = 26;
constexpr std::uint32_t kOffFirst = 28;
constexpr std::uint32_t kOffLast = 30;
constexpr std::uint32_t kOffCells = 32;
constexpr std::uint32_t kOffBody = 36;
constexpr std::uint32_t kOffType = 40;
constexpr std::uint32_t kOffLibType = 44;
constexpr std::uint32_t kOffPairs = 48;
constexpr std::uint32_t kPairs = 6;

// One bitmap word per 16 cells, rounded up: 16 cells take 1 word, 17 take 2. Each word uses 4
// bytes of the record.
std::uint32_t BitmapWords(std::uint32_t cells) { return (cells + 15) / 16; }

// A null set excludes nothing, and an index past the set's bytes counts as not excluded.
bool Excluded(const CBitArray* exclude, std::uint32_t i) {
  return exclude != nullptr && i < exclude->ByteCount() * 8 && exclude->Test(i);
}

// A cell past the rig's list gets a default-built info, so a look with more cells than the rig
// still reads.
const LprCellInfo& CellInfo(const LprRigView& rig, std::uint32_t i) {
  static const LprCellInfo kUnknown{};
  return i < rig.cells.size() ? rig.cells[i] : kUnknown;
}

// The first device with this id decides; a parameter at 64 or above, or an unknown device, is
// narrow.
bool DeviceParamWide(const LprRigView& rig, std::uint32_t device_id, std::uint32_t p) {
  for (const LprDeviceInfo& d : rig.devices)
    if (d.id == device_id) return p < 64 && (d.wide_params >> p & 1) != 0;
  return false;
}

// Whether to keep the value of v under the mask: a library reference wins.
bool KeepsValue(const CellValue& v, std::uint8_t mask) {
  // A value of 0 is never stored. When the mask keeps both, a library reference drops the value:
  // value 200 with library 3 stores only the reference.
  return (mask & lpr::kValue) && v.value != 0 && !(v.library != 0 && (mask & lpr::kLibrary));
}

// Fixed block layout: bytes 1 and 15 are written as zero, and the signed Rate, Size and Delta go
// out as their unsigned bit patterns.
void PutEffect(std::uint8_t* p, const CellEffect& e) {
  p[0] = e.Prim;
  p[1] = 0;
  PutU16(p + 2, static_cast<std::uint16_t>(e.Rate));
  PutU32(p + 4, e.Offset);
  PutU16(p + 8, static_cast<std::uint16_t>(e.Size));
  p[10] = static_cast<std::uint8_t>(e.Delta);
  p[11] = e.Loops;
  p[12] = e.On;
  p[13] = e.Total;
  p[14] = e.Mult;
  p[15] = 0;
}

// Reverses PutEffect; the casts back to signed types restore negative Rate, Size and Delta, and
// the two zero bytes are not read.
void GetEffect(const std::uint8_t* p, CellEffect& e) {
  e.Prim = p[0];
  e.Rate = static_cast<std::int16_t>(GetU16(p + 2));
  e.Offset = GetU32(p + 4);
  e.Size = static_cast<std::int16_t>(GetU16(p + 8));
  e.Delta = static_cast<std::int8_t>(p[10]);
  e.Loops = p[11];
  e.On = p[12];
  e.Total = p[13];
  e.Mult = p[14];
}

// A packed record at p that ends by `end`, or 0 when it would run past it.
std::uint32_t CheckedRecordSize(const std::uint8_t* p, const std::uint8_t* end) {
  // The first byte is the flag, which alone gives the record's size; a record that starts at or
  // runs past `end` gives 0.
  if (p >= end) return 0;
  const std::uint32_t n = PackedCellRecordSize(*p);
  return n <= static_cast<std::uint32_t>(end - p) ? n : 0;
}

// --- bodies ----------------------------------------------------------------

// Device records of a palette body, each checked against the body's end.
struct PaletteDevice {
  // Start of one device record inside a palette body and its whole length, head included.
  const std::uint8_t* p;
  std::uint32_t length;
};

// Device head: u32 device id, u16 record length at 4, entry count at 6, parameter limit at 7,
// parameter bit set from 8. A length under the head size is refused because it would not advance
// the walk; on success cur moves past the record.
bool NextPaletteDevice(const std::uint8_t*& cur, const std::uint8_t* end, PaletteDevice& out) {
  if (end - cur < static_cast<std::ptrdiff_t>(lpr::kPaletteDeviceHeadSize)) return false;
  const std::uint32_t len = GetU16(cur + 4);
  if (len < lpr::kPaletteDeviceHeadSize || len > static_cast<std::uint32_t>(end - cur)) return false;
  out = {cur, len};
  cur += len;
  return true;
}

// Calls f(parameter index, packed record, entry length) for each entry.
template <typename F>
void ForPaletteEntries(const PaletteDevice& d, F f) {
  // Each entry is a 4-byte head (parameter index in byte 0) and a packed record. The walk needs at
  // least one byte past the head for the flag, stops at the first record that would run past the
  // device, and stops when f returns false.
  const std::uint8_t* cur = d.p + lpr::kPaletteDeviceHeadSize;
  const std::uint8_t* end = d.p + d.length;
  const std::uint32_t count = d.p[6];
  for (std::uint32_t k = 0; k < count && end - cur > 4; ++k) {
    const std::uint32_t n = CheckedRecordSize(cur + 4, end);
    if (n == 0) return;
    if (!f(cur[0], cur + 4, 4 + n)) return;
    cur += 4 + n;
  }
}

// Body head: u32 kind, u32 length at 4, u32 device count at 8. Non-palette bodies yield nothing;
// the walk ends early at a device that does not fit or when f returns false.
template <typename F>
void ForPaletteDevices(const std::uint8_t* body, std::uint32_t length, F f) {
  if (body == nullptr || length < lpr::kBodyHeadSize || GetU32(body) != lpr::kBodyPalette) return;
  const std::uint8_t* cur = body + lpr::kBodyHeadSize;
  const std::uint8_t* end = body + length;
  const std::uint32_t count = GetU32(body + 8);
  PaletteDevice d;
  for (std::uint32_t k = 0; k < count && NextPaletteDevice(cur, end, d); ++k)
    if (!f(d)) return;
}

// The fixture records of an effect body, checked against the body's end.
bool EffectRecords(const std::uint8_t* body, std::uint32_t length,
                   std::vector<const std::uint8_t*>& records) {
  // The record count is the u16 at body offset 10. On a truncated record it returns false, but the
  // records found before it stay in the vector; UnpackBody and EffectBody::GetParameter still use
  // them, while FixtureCount and ForEachEntry refuse the body.
  records.clear();
  if (body == nullptr || length < lpr::kBodyHeadSize || GetU32(body) != lpr::kBodyEffect) return false;
  const std::uint8_t* cur = body + lpr::kBodyHeadSize;
  const std::uint8_t* end = body + length;
  const std::uint32_t count = GetU16(body + 10);
  for (std::uint32_t k = 0; k < count; ++k) {
    if (end - cur < static_cast<std::ptrdiff_t>(lpr::kEffectFixtureHeadSize)) return false;
    const std::uint32_t len = GetU16(cur);
    if (len < lpr::kEffectFixtureHeadSize || len > static_cast<std::uint32_t>(end - cur)) return false;
    records.push_back(cur);
    cur += len;
  }
  return true;
}

// The packed record of a parameter code in an effect fixture record.
const std::uint8_t* FindEffectEntry(const std::uint8_t* record, std::uint32_t code,
                                    std::uint32_t& entry_length) {
  // Fixture record: u16 length at 0, entry count at 2, bit set of codes from byte 8. The bit set
  // answers a missing code without walking; each entry head carries its code as a u16.
  if (code >= lpr::kEffectMaxCode || (record[8 + code / 8] >> (code % 8) & 1) == 0) return nullptr;
  const std::uint8_t* cur = record + lpr::kEffectFixtureHeadSize;
  const std::uint8_t* end = record + GetU16(record);
  const std::uint32_t count = record[2];
  for (std::uint32_t k = 0; k < count && end - cur > 4; ++k) {
    const std::uint32_t n = CheckedRecordSize(cur + 4, end);
    if (n == 0) return nullptr;
    if (GetU16(cur) == code) {
      entry_length = 4 + n;
      return cur + 4;
    }
    cur += 4 + n;
  }
  return nullptr;
}

}  // namespace

// --- packed cells ------------------------------------------------------------

std::uint8_t LprFieldMask(std::uint32_t type) {
  // Type 2 keeps only flag bit 0x01, type 4 only 0x04, and every other type all flag bits except
  // 0x40.
  return type == 2 ? 0x01 : type == 4 ? 0x04 : 0xBF;
}

// Types without a kind give 0.
std::uint32_t LprDirectoryKind(std::uint32_t type) {
  switch (type) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 4: return 9;
    default: return 0;
  }
}

// The type is the lowest decimal digit: type 1, qlist 2, number 5 gives 1 + 10 × 200005 = 2000051.
// Distinct ids need a type under 10 and a number under 100000.
std::uint32_t LprId(std::uint32_t type, std::uint32_t qlist, std::uint32_t number) {
  return type + 10 * (qlist * 100000 + number);
}

// 0 bytes without a value, 1 narrow, 2 wide.
std::uint32_t PackedCellValueSize(std::uint8_t flag) {
  return (flag & lpr::kValue) ? ((flag & lpr::kWide) ? 2 : 1) : 0;
}

// Sum of the flag byte and each field the flag names: a wide value with times takes 1 + 2 + 8 = 11
// bytes. The extra byte is only skipped on read; EncodePackedCell never sets it.
std::uint32_t PackedCellRecordSize(std::uint8_t flag) {
  return 1 + ((flag & lpr::kExtra) ? 1 : 0) + PackedCellValueSize(flag) +
         ((flag & lpr::kLibrary) ? 2 : 0) + ((flag & lpr::kEffect) ? lpr::kEffectBlockSize : 0) +
         ((flag & lpr::kTimes) ? 8 : 0);
}

// True when at least one field would be stored under the mask, so EncodePackedCell then gives a
// non-zero size even where KeepsValue drops the value for a library reference.
bool CellHoldsUnderMask(const CellValue& v, std::uint8_t mask) {
  return ((mask & lpr::kValue) && v.value != 0) || ((mask & lpr::kLibrary) && v.library != 0) ||
         ((mask & lpr::kEffect) && v.effect.Prim != 0) ||
         ((mask & lpr::kTimes) && (v.TimeIn != 0 || v.DelayIn != 0));
}

// Fields go out in a fixed order (flag, value, library, effect block, times) that DecodePackedCell
// reads in. With a null `out` it only measures, so callers can size first and write second.
std::uint32_t EncodePackedCell(const CellValue& v, std::uint8_t mask, bool wide, std::uint8_t* out) {
  std::uint8_t flag = 0;
  if (KeepsValue(v, mask)) flag |= wide ? (lpr::kValue | lpr::kWide) : lpr::kValue;
  if ((mask & lpr::kLibrary) && v.library != 0) flag |= lpr::kLibrary;
  if ((mask & lpr::kEffect) && v.effect.Prim != 0) flag |= lpr::kEffect;
  if ((mask & lpr::kTimes) && (v.TimeIn != 0 || v.DelayIn != 0)) flag |= lpr::kTimes;
  if (flag == 0) return 0;
  const std::uint32_t n = PackedCellRecordSize(flag);
  if (out == nullptr) return n;
  std::uint8_t* p = out;
  *p++ = flag;
  if (flag & lpr::kValue) {
    if (flag & lpr::kWide) {
      // A wide value is two bytes little-endian; a narrow one keeps only the low byte.
      PutU16(p, v.value);
      p += 2;
    } else {
      *p++ = static_cast<std::uint8_t>(v.value);
    }
  }
  if (flag & lpr::kLibrary) {
    PutU16(p, v.library);
    p += 2;
  }
  if (flag & lpr::kEffect) {
    PutEffect(p, v.effect);
    p += lpr::kEffectBlockSize;
  }
  if (flag & lpr::kTimes) {
    PutU32(p, v.TimeIn);
    PutU32(p + 4, v.DelayIn);
  }
  return n;
}

// Fields outside the mask are stepped over but not written, so v keeps what it held for them; this
// lets UnpackCells and UnpackBody lay values over existing ones. The reference is stored as a u16
// but only its low byte is kept.
void DecodePackedCell(const std::uint8_t* rec, std::uint8_t mask, CellValue& v) {
  const std::uint8_t flag = *rec++;
  if (flag & lpr::kExtra) ++rec;
  if (flag & lpr::kValue) {
    const std::uint16_t value = (flag & lpr::kWide) ? GetU16(rec) : *rec;
    if (mask & lpr::kValue) v.value = value;
    rec += PackedCellValueSize(flag);
  }
  if (flag & lpr::kLibrary) {
    if (mask & lpr::kLibrary) v.library = static_cast<std::uint8_t>(GetU16(rec));
    rec += 2;
  }
  if (flag & lpr::kEffect) {
    if (mask & lpr::kEffect) {
      GetEffect(rec, v.effect);
      // Decoding an effect also resets its run state: the position to all ones and the loops left
      // to the stored loop count.
      v.effect_position = 0xFFFFFFFFu;
      v.loops_left = v.effect.Loops;
    }
    rec += lpr::kEffectBlockSize;
  }
  // Times are last in the record, so no step past them is needed.
  if ((flag & lpr::kTimes) && (mask & lpr::kTimes)) {
    v.TimeIn = GetU32(rec);
    v.DelayIn = GetU32(rec + 4);
  }
}

// --- sizes ---------------------------------------------------------------------

std::uint32_t LprMaxRecordSize(std::uint32_t type, std::uint32_t cell_count,
                               std::uint32_t device_types, std::uint32_t fixtures,
                               std::uint32_t existing_body, const char* name) {
  // Worst-case room for a record: the body is 16 + 1748 per device type for a palette, 16 + 1804
  // per fixture for an effect, else 8, or the existing body when larger. The cell part allows 4
  // bytes per bitmap word plus 32 per cell: 100 cells give 4 × (7 + 800) = 3228 bytes.
  std::uint32_t body;
  if (type == 2)
    body = 16 + 1748 * device_types;
  else if (type == 4)
    body = 16 + 1804 * fixtures;
  else
    body = 8;
  if (existing_body > body) body = existing_body;
  // A known name takes its length plus 4 bytes; an unknown one is given 404.
  const std::uint32_t name_bytes =
      name != nullptr ? static_cast<std::uint32_t>(std::strlen(name)) + 4 : 404;
  return lpr::kFixedSize + 4 * (BitmapWords(cell_count) + 8 * cell_count) + body + name_bytes;
}

// Room taken for a record while loading: fixed for palettes and plain looks, and for an effect
// growing with the rig's fixture count.
std::uint32_t LprLoadRecordSize(std::uint32_t type, std::uint32_t fixtures) {
  if (type == 2) return 108516;
  if (type == 4) return 66564 + 1804 * fixtures;
  return 66556;
}

// Scene, chase step, chase and cue kinds have their own default in the header; every other kind
// falls back to the header's general time.
std::uint32_t KindDefaultTime(const ShowHeader& header, std::uint32_t kind) {
  if (kind == TimeKind::Scene || kind == TimeKind::ChaseStep || kind == TimeKind::Chase ||
      kind == TimeKind::Cue)
    return header.DefaultTime[kind];
  return header.Time;
}

// --- the record -----------------------------------------------------------------

MessageCode LprRecord::Init(std::uint32_t type, std::uint32_t fade_time) {
  // A new record is only the fixed part: no cells, no body, LibType any, and of the time pairs
  // only pair 2's time set to the fade time.
  const MessageCode rc = rec_.Init(lpr::kFixedSize);
  if (rc != msg::Done) return rc;
  std::uint8_t* p = rec_.Bytes();
  std::memset(p + NamedRecord::kHeadSize, 0, lpr::kFixedSize - NamedRecord::kHeadSize);
  PutU32(p + kOffBody, kNone32);
  PutU32(p + kOffType, type);
  PutU32(p + kOffLibType, lpr::kAnyType);
  TimePairRecord times;
  times.pairs[2].time = fade_time;
  times.Put(p + kOffPairs);
  return msg::Done;
}

// The fixed part is read only where the record's room holds it; a record
// too small for it reads as an empty look of no Type without a body.
bool LprRecord::HasFixedPart() const { return rec_.Capacity() >= lpr::kFixedSize; }
// Both getters read 0 or the given `none` when the record is too small for its fixed part.
std::uint16_t LprRecord::Field16(std::uint32_t at) const {
  return HasFixedPart() ? GetU16(Bytes() + at) : 0;
}
std::uint32_t LprRecord::Field32(std::uint32_t at, std::uint32_t none) const {
  return HasFixedPart() ? GetU32(Bytes() + at) : none;
}

std::uint16_t LprRecord::CellCount() const { return Field16(kOffCellCount); }
std::uint16_t LprRecord::StoredCount() const { return Field16(kOffStored); }
std::uint16_t LprRecord::FirstCell() const { return Field16(kOffFirst); }
std::uint16_t LprRecord::LastCell() const { return Field16(kOffLast); }
std::uint32_t LprRecord::CellsOffset() const { return Field32(kOffCells, 0); }
std::uint32_t LprRecord::BodyOffset() const { return Field32(kOffBody, kNone32); }
std::uint32_t LprRecord::Type() const { return Field32(kOffType, kNone32); }
// A record without its fixed part ignores the new Type.
void LprRecord::SetType(std::uint32_t type) {
  if (HasFixedPart()) PutU32(rec_.Bytes() + kOffType, type);
}
std::uint32_t LprRecord::LibType() const { return Field32(kOffLibType, lpr::kAnyType); }
// Pair k's time is at kOffPairs + 8k and its delay 4 bytes later; k of 6 or more reads as kNone32,
// and the setters ignore it.
std::uint32_t LprRecord::Time(std::uint32_t k) const {
  return k < kPairs ? Field32(kOffPairs + 8 * k, kNone32) : kNone32;
}
std::uint32_t LprRecord::Delay(std::uint32_t k) const {
  return k < kPairs ? Field32(kOffPairs + 8 * k + 4, kNone32) : kNone32;
}
void LprRecord::SetTime(std::uint32_t k, std::uint32_t t) {
  if (k < kPairs && HasFixedPart()) PutU32(Bytes() + kOffPairs + 8 * k, t);
}
void LprRecord::SetDelay(std::uint32_t k, std::uint32_t d) {
  if (k < kPairs && HasFixedPart()) PutU32(Bytes() + kOffPairs + 8 * k + 4, d);
}

// Word w of the bitmap at kFixedSize; callers keep w below the bitmap's word count, which IsSound
// checks against CellsOffset.
std::uint16_t LprRecord::GroupBits(std::uint32_t w) const {
  return GetU16(Bytes() + lpr::kFixedSize + 4 * w);
}
std::uint16_t LprRecord::GroupOffset(std::uint32_t w) const {
  return GetU16(Bytes() + lpr::kFixedSize + 4 * w + 2);
}
// Group offsets count from here, right after the bitmap.
const std::uint8_t* LprRecord::PackedRecords() const {
  return Bytes() + lpr::kFixedSize + CellsOffset();
}

// Checks every offset that readers follow: the fixed size, a total within capacity, a bitmap that
// fits before the packed records, first and last cells in order inside the cell count, and a body
// between the records' start and the total. Sums are taken in 64 bits so a large offset cannot
// wrap past the checks.
bool LprRecord::IsSound() const {
  const std::uint64_t total = rec_.TotalSize();
  if (rec_.FixedSize() != lpr::kFixedSize || total < lpr::kFixedSize || total > rec_.Capacity())
    return false;
  const std::uint64_t cells = lpr::kFixedSize + static_cast<std::uint64_t>(CellsOffset());
  if (4ull * BitmapWords(CellCount()) > CellsOffset() || cells > total) return false;
  if (StoredCount() != 0 && (FirstCell() > LastCell() || LastCell() >= CellCount())) return false;
  const std::uint32_t body = BodyOffset();
  return body == kNone32 ||
         (lpr::kFixedSize + static_cast<std::uint64_t>(body) >= cells &&
          lpr::kFixedSize + static_cast<std::uint64_t>(body) <= total);
}

namespace {
// Where the packed records of a sound record end: at the body, else the
// name, else the total.
const std::uint8_t* RecordsEnd(const LprRecord& r) {
  // A name offset is used only when it lies between the start of the cell part and the total.
  const std::uint8_t* p = r.Bytes();
  if (r.BodyOffset() != kNone32) return p + lpr::kFixedSize + r.BodyOffset();
  const std::uint32_t name = r.Named().NameOffset();
  if (name != NamedRecord::kNoName && lpr::kFixedSize + static_cast<std::uint64_t>(name) <= r.TotalSize() &&
      lpr::kFixedSize + name >= lpr::kFixedSize + r.CellsOffset())
    return p + lpr::kFixedSize + name;
  return p + r.TotalSize();
}
}  // namespace

// The group's offset points at its first stored record; the sizes of the group's stored cells
// before i are added to reach it. Cell 35 is group 2, bit 3: with bits 0b1011 the walk skips the
// records of bits 0 and 1. Null when the cell is not stored or any record runs past the end.
const std::uint8_t* LprRecord::FindCell(std::uint32_t i) const {
  if (StoredCount() == 0 || i < FirstCell() || i > LastCell() || i >= CellCount() || !IsSound())
    return nullptr;
  const std::uint32_t w = i / 16;
  const std::uint32_t bits = GroupBits(w);
  if ((bits >> (i % 16) & 1) == 0) return nullptr;
  const std::uint8_t* end = RecordsEnd(*this);
  const std::uint8_t* p = PackedRecords() + GroupOffset(w);
  for (std::uint32_t j = 0; j < i % 16; ++j) {
    if ((bits >> j & 1) == 0) continue;
    const std::uint32_t n = CheckedRecordSize(p, end);
    if (n == 0) return nullptr;
    p += n;
  }
  return CheckedRecordSize(p, end) != 0 ? p : nullptr;
}

// 1 with the cell decoded over `out` under the record's mask, 0 when the cell is not stored.
int LprRecord::GetCell(std::uint32_t i, CellValue& out) const {
  const std::uint8_t* p = FindCell(i);
  if (p == nullptr) return 0;
  DecodePackedCell(p, FieldMask(), out);
  return 1;
}

MessageCode LprRecord::PackCells(const ParamValueArray& values, std::uint32_t lib_type,
                                 const CBitArray* exclude, const LprRigView& rig,
                                 std::uint32_t reserve) {
  // A cell is kept when not excluded, when a LibType is given only if the cell has that type and
  // is not exc_from_lib, and only if it holds something under the mask.
  const std::uint8_t mask = FieldMask();
  const std::uint32_t n = values.Count();
  const std::uint32_t words = BitmapWords(n);
  auto keep = [&](std::uint32_t i) {
    if (Excluded(exclude, i)) return false;
    const LprCellInfo& info = CellInfo(rig, i);
    if (lib_type != lpr::kAnyType && (info.type != lib_type || info.exc_from_lib)) return false;
    return CellHoldsUnderMask(values[i], mask);
  };

  // Measure first so a look that cannot fit leaves the record as it was.
  std::uint64_t bytes = 0;
  for (std::uint32_t i = 0; i < n; ++i)
    if (keep(i)) bytes += EncodePackedCell(values[i], mask, CellInfo(rig, i).wide, nullptr);
  // The reserve is room the caller puts back afterwards, such as RepackCells' body and name; any
  // check failing returns before a byte changes.
  if (bytes > lpr::kMaxPackedBytes ||
      lpr::kFixedSize + 4ull * words + bytes + reserve > rec_.Capacity())
    return msg::OutOfMemory;

  std::uint8_t* p = Bytes();
  PutU32(p, lpr::kFixedSize);                 // name and body dropped
  PutU32(p + 8, NamedRecord::kNoName);
  // The cell count comes from `values`, not from the rig.
  PutU16(p + kOffCellCount, static_cast<std::uint16_t>(n));
  PutU32(p + kOffCells, 4 * words);
  PutU32(p + kOffBody, kNone32);
  PutU32(p + kOffLibType, lib_type);
  std::uint8_t* bitmap = p + lpr::kFixedSize;
  std::uint8_t* records = bitmap + 4 * words;
  std::memset(bitmap, 0, 4 * words);
  std::uint32_t written = 0, stored = 0, first = 0, last = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!keep(i)) continue;
    std::uint8_t* word = bitmap + 4 * (i / 16);
    std::uint16_t bits = GetU16(word);
    if (stored == 0) first = i;
    // A group's offset is written at its first stored cell, while its bits are still 0, relative
    // to the start of the packed records; groups with no stored cell keep offset 0.
    if (bits == 0) PutU16(word + 2, static_cast<std::uint16_t>(written));
    PutU16(word, static_cast<std::uint16_t>(bits | 1u << (i % 16)));
    written += EncodePackedCell(values[i], mask, CellInfo(rig, i).wide, records + written);
    ++stored;
    last = i;
  }
  // With no stored cell, first and last are both 0. The total goes in last, once the records are
  // all written.
  PutU16(p + kOffStored, static_cast<std::uint16_t>(stored));
  PutU16(p + kOffFirst, static_cast<std::uint16_t>(first));
  PutU16(p + kOffLast, static_cast<std::uint16_t>(last));
  PutU32(p, lpr::kFixedSize + 4 * words + written);
  return msg::Done;
}

// PackCells overwrites the bytes after the bitmap and drops body and name, so both are copied to
// the heap first, the reserve keeps room for them (the name with 4 bytes more), and they go back
// afterwards. The copy gets one more byte for a trailing NUL and is freed whatever the result.
MessageCode LprRecord::RepackCells(const ParamValueArray& values, const LprRigView& rig) {
  if (!IsSound()) return msg::Error;
  const std::uint8_t* body = Body();
  const std::uint32_t body_len = body ? BodyLength() : 0;
  const std::string_view name = rec_.NameText();
  const bool has_name = rec_.Name() != nullptr;
  const std::uint32_t name_len = has_name ? static_cast<std::uint32_t>(name.size()) : 0;
  CCountingAllocator& heap = CountingAllocator();
  std::uint8_t* copy = heap.Allocate(body_len + name_len + 1);
  if (copy == nullptr) return msg::OutOfMemory;
  if (body_len) std::memcpy(copy, body, body_len);
  if (name_len) std::memcpy(copy + body_len, name.data(), name_len);
  copy[body_len + name_len] = 0;
  const std::uint32_t reserve = body_len + (has_name ? name_len + 4 : 0);
  MessageCode rc = PackCells(values, LibType(), nullptr, rig, reserve);
  if (rc == msg::Done && body_len) rc = SetBody(copy);
  // The name goes back whole, a NUL byte in it included.
  if (rc == msg::Done && has_name)
    rc = rec_.SetName(std::string_view(reinterpret_cast<const char*>(copy + body_len), name_len));
  heap.Free(copy);
  return rc;
}

// With `clear`, every cell without a stored record is reset, including those past the record's
// cell count; without it only stored cells change. One pointer walks from the first stored cell's
// group, because records follow each other in cell order; excluded cells are still stepped over. A
// record that does not fit stops the walk.
void LprRecord::UnpackCells(ParamValueArray& values, bool clear, bool with_body,
                            const CBitArray* exclude, const LprRigView& rig) const {
  const std::uint32_t count = values.Count();
  if (!IsSound()) {
    if (clear)
      for (std::uint32_t i = 0; i < count; ++i) values[i].Clear();
    return;
  }
  const std::uint32_t n = CellCount() < count ? CellCount() : count;
  const std::uint32_t first = StoredCount() ? FirstCell() : n;
  const std::uint8_t mask = FieldMask();
  std::uint32_t i = 0;
  if (clear)
    for (; i < first && i < n; ++i) values[i].Clear();
  i = first;
  std::uint32_t left = StoredCount();
  const std::uint8_t* end = RecordsEnd(*this);
  const std::uint8_t* p = left ? PackedRecords() + GroupOffset(first / 16) : nullptr;
  for (; left > 0 && i < n; ++i) {
    if (clear) values[i].Clear();
    if ((GroupBits(i / 16) >> (i % 16) & 1) == 0) continue;
    const std::uint32_t size = CheckedRecordSize(p, end);
    if (size == 0) break;
    if (!Excluded(exclude, i)) DecodePackedCell(p, mask, values[i]);
    p += size;
    --left;
  }
  if (clear)
    for (; i < count; ++i) values[i].Clear();
  if (with_body) UnpackBody(values, exclude, rig);
}

// Rewrites in place only when the new encoding has the old length, e.g. a narrow value 10 becoming
// 20; adding times changes the length and returns 0, so later group offsets never move.
int LprRecord::RewriteCell(std::uint32_t i, const CellValue& v, bool wide) {
  std::uint8_t* p = const_cast<std::uint8_t*>(FindCell(i));
  if (p == nullptr) return 0;
  const std::uint32_t old_len = PackedCellRecordSize(*p);
  const std::uint8_t mask = FieldMask();
  if (EncodePackedCell(v, mask, wide, nullptr) != old_len) return 0;
  EncodePackedCell(v, mask, wide, p);
  return 1;
}

// Only types 0 and 1 contribute; each group from first to last cell is ORed in, capped at the
// caller's word count.
void LprRecord::OrCellBitmap(std::uint16_t* bitmap, std::uint32_t words) const {
  if ((Type() != 0 && Type() != 1) || StoredCount() == 0 || !IsSound()) return;
  for (std::uint32_t w = FirstCell() / 16; w <= LastCell() / 16u && w < words; ++w)
    bitmap[w] |= GroupBits(w);
}

// A fixture is in the look when any of its cells is stored, or, for a palette, when the body lists
// its device type. An index past the rig is never in it.
bool LprRecord::HasFixture(std::uint16_t fixture, const LprRigView& rig) const {
  if (fixture >= rig.fixtures.size()) return false;
  const LprFixtureInfo& f = rig.fixtures[fixture];
  for (std::uint32_t c = f.first_cell; c < static_cast<std::uint32_t>(f.first_cell) + f.cell_count; ++c)
    if (FindCell(c) != nullptr) return true;
  bool found = false;
  if (Type() == 2)
    ForPaletteDevices(Body(), BodyLength(), [&](const PaletteDevice& d) {
      found = GetU32(d.p) == f.device_id;
      return !found;
    });
  return found;
}

// 1 as soon as a stored cell belongs to a set-1 fixture; otherwise the set of the last stored cell
// seen (0 for a cell with no known fixture), or 1 for a look with no stored cells.
std::uint8_t LprRecord::UsesSet1Fixture(const LprRigView& rig) const {
  LprCellIterator it(*this);
  std::uint16_t cell;
  const std::uint8_t* packed;
  std::uint8_t set = 1;
  while (it.Next(cell, packed)) {
    const LprCellInfo& info = CellInfo(rig, cell);
    set = info.fixture < rig.fixtures.size() ? rig.fixtures[info.fixture].set : 0;
    if (set == 1) return 1;
  }
  return set;
}

// --- bodies --------------------------------------------------------------------

std::uint8_t* LprRecord::BodyStart() const { return Bytes() + lpr::kFixedSize + BodyOffset(); }

// The body head holds a u32 kind and a u32 length at 4; the length must be at least 8 and end
// within the total.
const std::uint8_t* LprRecord::Body() const {
  if (BodyOffset() == kNone32 || !IsSound()) return nullptr;
  const std::uint64_t at = lpr::kFixedSize + static_cast<std::uint64_t>(BodyOffset());
  if (at + 8 > TotalSize()) return nullptr;
  const std::uint32_t len = GetU32(BodyStart() + 4);
  if (len < 8 || at + len > TotalSize()) return nullptr;
  return BodyStart();
}

std::uint32_t LprRecord::BodyLength() const {
  return Body() != nullptr ? GetU32(BodyStart() + 4) : 0;
}

// Clears the name, then starts an empty body either at the record's end or, when there is one,
// where the old body began, which drops it. Palette and effect heads take kBodyHeadSize bytes,
// others 8; an effect head also holds the field mask in byte 8. Without room the record is left
// with no body.
MessageCode LprRecord::PrepareBody() {
  if (!IsSound()) return msg::Error;
  rec_.ClearName();
  std::uint8_t* p = Bytes();
  if (BodyOffset() == kNone32)
    PutU32(p + kOffBody, TotalSize() - lpr::kFixedSize);
  else
    PutU32(p, lpr::kFixedSize + BodyOffset());
  const std::uint32_t type = Type();
  const std::uint32_t empty = (type == 2 || type == 4) ? lpr::kBodyHeadSize : 8;
  if (TotalSize() + static_cast<std::uint64_t>(empty) > rec_.Capacity()) {
    PutU32(p + kOffBody, kNone32);
    return msg::OutOfMemory;
  }
  std::uint8_t* b = BodyStart();
  std::memset(b, 0, empty);
  PutU32(b, type == 2 ? lpr::kBodyPalette : type == 4 ? lpr::kBodyEffect : lpr::kBodyEmpty);
  PutU32(b + 4, empty);
  if (type == 4) b[8] = FieldMask();
  PutU32(p, TotalSize() + empty);
  return msg::Done;
}

// Grows the body length and the record total together; the caller writes the new bytes afterwards.
// It edits the body head, so it needs PrepareBody first.
MessageCode LprRecord::GrowBody(std::uint32_t bytes) {
  if (TotalSize() + static_cast<std::uint64_t>(bytes) > rec_.Capacity()) return msg::OutOfMemory;
  PutU32(BodyStart() + 4, GetU32(BodyStart() + 4) + bytes);
  PutU32(Bytes(), TotalSize() + bytes);
  return msg::Done;
}

// The given body carries its own length at offset 4. On failure after PrepareBody the record keeps
// the empty body.
MessageCode LprRecord::SetBody(const std::uint8_t* body) {
  const MessageCode rc = PrepareBody();
  if (rc != msg::Done) return rc;
  const std::uint32_t len = GetU32(body + 4);
  const std::uint32_t at = lpr::kFixedSize + BodyOffset();
  if (len < 8 || at + static_cast<std::uint64_t>(len) > rec_.Capacity()) return msg::OutOfMemory;
  std::memmove(BodyStart(), body, len);
  PutU32(Bytes(), at + len);
  return msg::Done;
}

// Reserves the device head first and writes it last, once its length, entry count and parameter
// bits are known, then adds one to the body's device count. Only non-zero values get entries:
// values[3] = 300, wide, takes 4 + 1 + 2 = 7 bytes, the most an entry can. On a failed growth the
// partial device has no head, so callers empty the body again.
MessageCode LprRecord::AppendPaletteDevice(std::uint32_t device_id, const std::uint16_t* values,
                                           std::uint64_t wide) {
  const std::uint32_t head_at = TotalSize();
  MessageCode rc = GrowBody(lpr::kPaletteDeviceHeadSize);
  if (rc != msg::Done) return rc;
  std::uint8_t head[lpr::kPaletteDeviceHeadSize] = {};
  PutU32(head, device_id);
  head[7] = lpr::kPaletteMaxParams;
  std::uint32_t len = lpr::kPaletteDeviceHeadSize, count = 0;
  std::uint8_t entry[4 + 3];
  for (std::uint32_t p = 0; p < lpr::kPaletteMaxParams; ++p) {
    if (values[p] == 0) continue;
    CellValue only;
    only.value = values[p];
    std::memset(entry, 0, sizeof entry);
    entry[0] = static_cast<std::uint8_t>(p);
    const std::uint32_t n = 4 + EncodePackedCell(only, lpr::kValue, (wide >> p & 1) != 0, entry + 4);
    const std::uint32_t at = TotalSize();
    if ((rc = GrowBody(n)) != msg::Done) return rc;
    std::memcpy(Bytes() + at, entry, n);
    head[8 + p / 8] |= static_cast<std::uint8_t>(1u << (p % 8));
    len += n;
    ++count;
  }
  PutU16(head + 4, static_cast<std::uint16_t>(len));
  head[6] = static_cast<std::uint8_t>(count);
  std::memcpy(Bytes() + head_at, head, sizeof head);
  PutU32(BodyStart() + 8, GetU32(BodyStart() + 8) + 1);
  return msg::Done;
}

// Each device type's values go in up to its count and kPaletteMaxParams; a device type whose
// values are all 0 is left out. ValuesOf is null only for a device with no parameters, where the
// loop does not run.
MessageCode LprRecord::SetPaletteBody(const CDeviceParamValues& dv, const LprRigView& rig) {
  MessageCode rc = PrepareBody();
  if (rc != msg::Done) return rc;
  for (std::uint32_t d = 0; d < dv.DeviceCount() && rc == msg::Done; ++d) {
    const CDeviceParamValues::Device& dev = dv.DeviceAt(d);
    const CellValue* v = dv.ValuesOf(dev.id);
    std::uint16_t values[lpr::kPaletteMaxParams] = {};
    std::uint64_t wide = 0;
    bool any = false;
    for (std::uint32_t p = 0; p < dev.count && p < lpr::kPaletteMaxParams; ++p) {
      values[p] = v[p].value;
      any |= values[p] != 0;
      if (DeviceParamWide(rig, dev.id, p)) wide |= 1ull << p;
    }
    if (any) rc = AppendPaletteDevice(dev.id, values, wide);
  }
  // The body was made empty at the start, so emptying it again fits.
  if (rc != msg::Done) static_cast<void>(PrepareBody());
  return rc;
}

// One fixture record per rig fixture that keeps at least one entry. A cell is kept when it has an
// effect, or holds something under the mask and matches param_type; within a fixture the first
// cell with a code takes it, and at most 255 entries fit the count byte. Every record carries
// kEffectNoFixture, and readers match records to fixtures by order.
MessageCode LprRecord::SetEffectBody(const ParamValueArray& values, std::uint8_t field_mask,
                                     std::uint32_t param_type, const CBitArray* exclude,
                                     const LprRigView& rig) {
  MessageCode rc = PrepareBody();
  if (rc != msg::Done) return rc;
  BodyStart()[8] = field_mask;
  // Room for the largest entry: the 4-byte head and a packed record with every field.
  std::uint8_t entry[4 + 1 + 2 + 2 + lpr::kEffectBlockSize + 8];
  std::uint32_t records = 0;
  for (const LprFixtureInfo& f : rig.fixtures) {
    const std::uint32_t head_at = TotalSize();
    if ((rc = GrowBody(lpr::kEffectFixtureHeadSize)) != msg::Done) break;
    std::uint8_t* head = Bytes() + head_at;
    std::memset(head, 0, lpr::kEffectFixtureHeadSize);
    PutU16(head + 4, lpr::kEffectNoFixture);
    std::uint32_t len = lpr::kEffectFixtureHeadSize, count = 0;
    const std::uint32_t end = f.first_cell + static_cast<std::uint32_t>(f.cell_count);
    for (std::uint32_t c = f.first_cell; c < end && c < values.Count() && count < 255; ++c) {
      const CellValue& v = values[c];
      const LprCellInfo& info = CellInfo(rig, c);
      if (Excluded(exclude, c)) continue;
      const bool held = ((field_mask & lpr::kValue) && v.value != 0) ||
                        ((field_mask & lpr::kLibrary) && v.library != 0) ||
                        ((field_mask & lpr::kTimes) && (v.TimeIn != 0 || v.DelayIn != 0));
      if (v.effect.Prim == 0 && !(held && (param_type == lpr::kAnyType || info.type == param_type)))
        continue;
      const std::uint32_t code = info.code;
      if (code >= lpr::kEffectMaxCode || (head[8 + code / 8] >> (code % 8) & 1)) continue;
      std::memset(entry, 0, sizeof entry);
      PutU16(entry, static_cast<std::uint16_t>(code));
      const std::uint32_t rec_len = EncodePackedCell(v, field_mask, info.wide, entry + 4);
      if (rec_len == 0) continue;
      const std::uint32_t at = TotalSize();
      if ((rc = GrowBody(4 + rec_len)) != msg::Done) break;
      std::memcpy(Bytes() + at, entry, 4 + rec_len);
      // The head is taken again from head_at after the growth, so it points into the record as it
      // now stands.
      head = Bytes() + head_at;
      head[8 + code / 8] |= static_cast<std::uint8_t>(1u << (code % 8));
      len += 4 + rec_len;
      ++count;
    }
    if (rc != msg::Done) break;
    if (count == 0) {  // nothing kept: take the empty record back
      // Both the body length and the total go back to where the record began.
      PutU32(BodyStart() + 4, GetU32(BodyStart() + 4) - lpr::kEffectFixtureHeadSize);
      PutU32(Bytes(), head_at);
      continue;
    }
    PutU16(head, static_cast<std::uint16_t>(len));
    head[2] = static_cast<std::uint8_t>(count);
    ++records;
  }
  // The count is a u16 at body offset 10, so more records cannot be written; any failure leaves an
  // empty body and returns OutOfMemory.
  if (rc != msg::Done || records > 0xFFFF) {
    // The body was made empty at the start, so emptying it again fits.
    static_cast<void>(PrepareBody());
    return msg::OutOfMemory;
  }
  PutU16(BodyStart() + 10, static_cast<std::uint16_t>(records));
  return msg::Done;
}

// For effects the selector is the field mask; for palettes it is a parameter type filter. Types
// other than 2 and 4 end with an empty 8-byte body.
MessageCode LprRecord::SetBodyFromCells(const ParamValueArray& values, std::uint32_t selector,
                                        const CBitArray* exclude, const LprRigView& rig) {
  if (Type() == 4)
    return SetEffectBody(values, static_cast<std::uint8_t>(selector), lpr::kAnyType, exclude, rig);
  MessageCode rc = PrepareBody();
  if (rc != msg::Done || Type() != 2) return rc;
  std::vector<std::uint32_t> done;
  // One device record per device type, from the first fixture of that type with any non-zero
  // level; a type is marked done only once appended, so a later fixture can supply it. Parameters
  // are indexed by the cell's place within its fixture.
  for (const LprFixtureInfo& f : rig.fixtures) {
    bool seen = false;
    for (std::uint32_t id : done) seen |= id == f.device_id;
    if (seen) continue;
    std::uint16_t levels[lpr::kPaletteMaxParams] = {};
    std::uint64_t wide = 0;
    bool any = false;
    for (std::uint32_t p = 0; p < f.cell_count && p < lpr::kPaletteMaxParams; ++p) {
      const std::uint32_t c = f.first_cell + p;
      if (c >= values.Count() || Excluded(exclude, c)) continue;
      const LprCellInfo& info = CellInfo(rig, c);
      if ((selector != lpr::kAnyType && info.type != selector) || info.exc_from_lib) continue;
      levels[p] = values[c].value;
      any |= levels[p] != 0;
      if (info.wide) wide |= 1ull << p;
    }
    if (!any) continue;
    if ((rc = AppendPaletteDevice(f.device_id, levels, wide)) != msg::Done) break;
    done.push_back(f.device_id);
  }
  // The body was made empty at the start, so emptying it again fits.
  if (rc != msg::Done) static_cast<void>(PrepareBody());
  return rc;
}

// The palette branch runs only for a palette body on a type-2 record; values are decoded as values
// alone.
void LprRecord::UnpackBody(ParamValueArray& values, const CBitArray* exclude,
                           const LprRigView& rig) const {
  const std::uint8_t* body = Body();
  const std::uint32_t length = BodyLength();
  if (body == nullptr) return;
  if (GetU32(body) == lpr::kBodyPalette && Type() == 2) {
    std::vector<std::uint32_t> done;
    // For each device type only the first fixture of that type in rig order receives the body's
    // values, since the type is then marked done.
    for (const LprFixtureInfo& f : rig.fixtures) {
      bool seen = false;
      for (std::uint32_t id : done) seen |= id == f.device_id;
      if (seen) continue;
      ForPaletteDevices(body, length, [&](const PaletteDevice& d) {
        if (GetU32(d.p) != f.device_id) return true;
        ForPaletteEntries(d, [&](std::uint32_t p, const std::uint8_t* rec, std::uint32_t) {
          const std::uint32_t c = f.first_cell + p;
          if (p < f.cell_count && c < values.Count()) DecodePackedCell(rec, lpr::kValue, values[c]);
          return true;
        });
        done.push_back(f.device_id);
        return false;
      });
    }
    return;
  }
  // Effect records go to fixtures in order, using the mask in the body's byte 8. A fixture moves
  // to the next record only when it took an entry, and the index wraps: 2 records and 3 filled
  // fixtures give records 0, 1, 0.
  std::vector<const std::uint8_t*> records;
  EffectRecords(body, length, records);
  if (records.empty()) return;
  const std::uint8_t mask = body[8];
  std::uint32_t m = 0;
  for (const LprFixtureInfo& f : rig.fixtures) {
    const std::uint8_t* record = records[m % records.size()];
    bool filled = false;
    const std::uint32_t end = f.first_cell + static_cast<std::uint32_t>(f.cell_count);
    for (std::uint32_t c = f.first_cell; c < end && c < values.Count(); ++c) {
      if (Excluded(exclude, c)) continue;
      std::uint32_t entry_length;
      const std::uint8_t* rec = FindEffectEntry(record, CellInfo(rig, c).code, entry_length);
      if (rec == nullptr) continue;
      DecodePackedCell(rec, mask, values[c]);
      filled = true;
    }
    if (filled) ++m;
  }
}

// --- iterator and reference helpers --------------------------------------------------

LprCellIterator::LprCellIterator(const LprRecord& record) : record_(record) {
  // The walk is set up only for a sound record with stored cells.
  if (!record.IsSound() || record.StoredCount() == 0) return;
  mask_ = record.FieldMask();
  next_ = record.PackedRecords();
  end_ = RecordsEnd(record);
  count_ = record.CellCount();
  left_ = record.StoredCount();
}

bool LprCellIterator::Next(std::uint16_t& cell, const std::uint8_t*& packed) {
  // Records follow each other in cell order, so one pointer walks them all.
  while (left_ > 0 && cell_ < count_) {
    // The group's bits from the current cell on; countr_zero jumps to the next stored one. With
    // cell_ 18 and bits 0b01010000, rest is 0b10100, so cell 20 comes next and the walk goes on
    // from 21.
    const std::uint32_t rest = record_.GroupBits(cell_ / 16) >> (cell_ % 16);
    if (rest == 0) {  // nothing more in this group
      cell_ = (cell_ / 16 + 1) * 16;
      continue;
    }
    // Straight to the group's next stored cell.
    const std::uint32_t c = cell_ + static_cast<std::uint32_t>(std::countr_zero(rest));
    // A stored bit at or past the cell count ends the walk.
    if (c >= count_) break;
    cell_ = c + 1;
    const std::uint32_t n = CheckedRecordSize(next_, end_);
    if (n == 0) break;
    cell = static_cast<std::uint16_t>(c);
    packed = next_;
    next_ += n;
    --left_;
    return true;
  }
  // Any end of the walk zeroes left_, so later calls keep returning false.
  left_ = 0;
  return false;
}

// Decodes under the record's mask, so fields of `out` the record does not carry are kept.
bool LprCellIterator::Next(std::uint16_t& cell, CellValue& out) {
  const std::uint8_t* packed;
  if (!Next(cell, packed)) return false;
  DecodePackedCell(packed, mask_, out);
  return true;
}

// For each stored cell with a library reference below both the limit and the cell count, writes
// the reference's low byte to out[cell]; other entries are left as they are. The reference follows
// the flag, the optional extra byte and the value bytes.
void CollectLprLibraryRefs(const LprRecord& lpr, std::uint8_t* out, std::uint32_t limit) {
  const std::uint32_t n = lpr.CellCount() < limit ? lpr.CellCount() : limit;
  LprCellIterator it(lpr);
  std::uint16_t cell;
  const std::uint8_t* p;
  while (it.Next(cell, p)) {
    // Cells come in ascending order, so the first one past the limit ends the walk.
    if (cell >= n) break;
    if (*p & lpr::kLibrary)
      out[cell] = p[1 + ((*p & lpr::kExtra) ? 1 : 0) + PackedCellValueSize(*p)];
  }
}

// Replaces in place each reference to `library`, on cells of param_type that carry a reference but
// no value, by the cell's current value as a wide value. Two bytes of reference become two bytes
// of value, so the record keeps its length and later offsets stand.
std::uint32_t ResolveLprLibraryRefs(LprRecord& lpr, std::uint32_t param_type, std::uint8_t library,
                                    const ParamValueArray& values, const LprRigView& rig) {
  LprCellIterator it(lpr);
  std::uint16_t cell;
  const std::uint8_t* cp;
  while (it.Next(cell, cp)) {
    std::uint8_t* p = const_cast<std::uint8_t*>(cp);
    if (CellInfo(rig, cell).type != param_type || cell >= values.Count()) continue;
    if ((*p & lpr::kLibrary) == 0 || (*p & lpr::kValue) != 0) continue;
    std::uint8_t* ref = p + 1 + ((*p & lpr::kExtra) ? 1 : 0);
    // The reference is little-endian, so ref[0] is its low byte, the part DecodePackedCell keeps.
    if (ref[0] != library) continue;
    PutU16(ref, values[cell].value);
    *p = static_cast<std::uint8_t>((*p & ~lpr::kLibrary) | lpr::kValue | lpr::kWide);
  }
  return 0;
}

// --- palette working form ------------------------------------------------------------

MessageCode CDeviceParamValues::Rebuild(const LprRigView& rig) {
  // One slot range per rig device, up to kMaxDevices, each starting at the running total: devices
  // of 12 and 20 parameters start at 0 and 12, 32 slots in all.
  device_count_ = 0;
  std::uint32_t total = 0;
  for (const LprDeviceInfo& d : rig.devices) {
    if (device_count_ == kMaxDevices) break;
    devices_[device_count_++] = {d.id, static_cast<std::uint16_t>(total), d.param_count};
    total += d.param_count;
  }
  // Slot ranges are indexed by u16, so a larger total is refused.
  if (total > 0xFFFF) return msg::OutOfMemory;
  const MessageCode rc = values_.Init(static_cast<std::uint16_t>(total), nullptr);
  if (rc != msg::Done) device_count_ = 0;
  return rc;
}

void CDeviceParamValues::Release() {
  msg::CannotFail(values_.Init(0, nullptr));  // no entries allocates nothing, so it cannot fail
  device_count_ = 0;
}

// Linear search; the first device with the id wins, 0xFFFF when none.
std::uint16_t CDeviceParamValues::FindDevice(std::uint32_t id) const {
  for (std::uint16_t i = 0; i < device_count_; ++i)
    if (devices_[i].id == id) return i;
  return 0xFFFF;
}

// Null for an unknown device or one with no parameters.
CellValue* CDeviceParamValues::ValuesOf(std::uint32_t id) {
  const std::uint16_t d = FindDevice(id);
  return d == 0xFFFF || devices_[d].count == 0 ? nullptr : &values_[devices_[d].first];
}

const CellValue* CDeviceParamValues::ValuesOf(std::uint32_t id) const {
  return const_cast<CDeviceParamValues*>(this)->ValuesOf(id);
}

// Only slots still 0 are filled, so for each parameter the first fixture of a device type with a
// non-zero value wins; cells are filtered by type and exc_from_lib, and only the value is taken.
void CDeviceParamValues::CollectFromCells(const ParamValueArray& values, std::uint32_t param_type,
                                          const CBitArray* exclude, const LprRigView& rig) {
  for (const LprFixtureInfo& f : rig.fixtures) {
    const std::uint16_t d = FindDevice(f.device_id);
    if (d == 0xFFFF) continue;
    CellValue* slots = &values_[devices_[d].first];
    for (std::uint32_t p = 0; p < devices_[d].count && p < f.cell_count; ++p) {
      const std::uint32_t c = f.first_cell + p;
      if (slots[p].value != 0 || c >= values.Count() || Excluded(exclude, c)) continue;
      const LprCellInfo& info = CellInfo(rig, c);
      if ((param_type != lpr::kAnyType && info.type != param_type) || info.exc_from_lib) continue;
      if (values[c].value != 0) slots[p].value = values[c].value;
    }
  }
}

// Also fills only slots still 0, skipping unknown device types and parameters past a device's
// count; whichever of this and CollectFromCells runs first wins a slot.
void CDeviceParamValues::FillFromPaletteBody(const std::uint8_t* body, std::uint32_t length) {
  ForPaletteDevices(body, length, [&](const PaletteDevice& dev) {
    const std::uint16_t d = FindDevice(GetU32(dev.p));
    if (d == 0xFFFF) return true;
    CellValue* slots = &values_[devices_[d].first];
    ForPaletteEntries(dev, [&](std::uint32_t p, const std::uint8_t* rec, std::uint32_t) {
      if (p < devices_[d].count && slots[p].value == 0) DecodePackedCell(rec, lpr::kValue, slots[p]);
      return true;
    });
    return true;
  });
}

// The entry length (4 plus the packed record) with `value` set, or 0 with `value` untouched. The
// first device with the id decides, and its bit set answers a missing parameter without walking.
std::uint32_t PaletteBody::GetParameter(const std::uint8_t* body, std::uint32_t length,
                                        std::uint32_t device_id, std::uint32_t p,
                                        std::uint16_t& value) {
  std::uint32_t found = 0;
  ForPaletteDevices(body, length, [&](const PaletteDevice& d) {
    if (GetU32(d.p) != device_id) return true;
    if (p < lpr::kPaletteMaxParams && (d.p[8 + p / 8] >> (p % 8) & 1))
      ForPaletteEntries(d, [&](std::uint32_t index, const std::uint8_t* rec, std::uint32_t n) {
        if (index != p) return true;
        CellValue v;
        DecodePackedCell(rec, lpr::kValue, v);
        value = v.value;
        found = n;
        return false;
      });
    return false;
  });
  return found;
}

// The ordinal wraps over the records as in UnpackBody, and the body's own mask is used; returns
// the entry length or 0.
std::uint32_t EffectBody::GetParameter(const std::uint8_t* body, std::uint32_t length,
                                       std::uint32_t ordinal, std::uint32_t code, CellValue& out) {
  std::vector<const std::uint8_t*> records;
  EffectRecords(body, length, records);
  if (records.empty()) return 0;
  std::uint32_t entry_length = 0;
  const std::uint8_t* rec = FindEffectEntry(records[ordinal % records.size()], code, entry_length);
  if (rec == nullptr) return 0;
  DecodePackedCell(rec, body[8], out);
  return entry_length;
}

// 0 for a body that fails any check, not only for one with no records.
std::uint16_t EffectBody::FixtureCount(const std::uint8_t* body, std::uint32_t length) {
  std::vector<const std::uint8_t*> records;
  return EffectRecords(body, length, records) ? static_cast<std::uint16_t>(records.size()) : 0;
}

// Calls f(ordinal, code, value) for each entry, each value decoded into a fresh CellValue; a
// record's walk stops at its first entry that does not fit.
void EffectBody::ForEachEntry(
    const std::uint8_t* body, std::uint32_t length,
    const std::function<void(std::uint32_t, std::uint16_t, const CellValue&)>& f) {
  std::vector<const std::uint8_t*> records;
  if (!EffectRecords(body, length, records)) return;
  for (std::uint32_t ordinal = 0; ordinal < records.size(); ++ordinal) {
    const std::uint8_t* record = records[ordinal];
    const std::uint8_t* cur = record + lpr::kEffectFixtureHeadSize;
    const std::uint8_t* end = record + GetU16(record);
    for (std::uint32_t k = 0; k < record[2] && end - cur > 4; ++k) {
      const std::uint32_t n = CheckedRecordSize(cur + 4, end);
      if (n == 0) break;
      CellValue v;
      DecodePackedCell(cur + 4, body[8], v);
      f(ordinal, GetU16(cur), v);
      cur += 4 + n;
    }
  }
}

// Builds an effect body in a byte vector capped at `limit` bytes; the kind and mask go in now, the
// length and record count when Bytes() is called.
EffectBodyBuilder::EffectBodyBuilder(std::uint8_t field_mask, std::uint32_t limit)
    : bytes_(lpr::kBodyHeadSize, 0), mask_(field_mask), limit_(limit) {
  PutU32(bytes_.data(), lpr::kBodyEffect);
  bytes_[8] = field_mask;
}

bool EffectBodyBuilder::BeginFixture() {
  // False when the head would pass the limit or the u16 record count is full. The body head comes
  // first, so a begun record never sits at offset 0.
  if (bytes_.size() + lpr::kEffectFixtureHeadSize > limit_ || records_ == 0xFFFF) return false;
  record_ = bytes_.size();
  bytes_.resize(record_ + lpr::kEffectFixtureHeadSize, 0);
  PutU16(bytes_.data() + record_, static_cast<std::uint16_t>(lpr::kEffectFixtureHeadSize));
  PutU16(bytes_.data() + record_ + 4, lpr::kEffectNoFixture);
  ++records_;
  return true;
}

bool EffectBodyBuilder::AddEntry(std::uint16_t code, const CellValue& v) {
  // False only with no fixture begun, at the byte limit, or for a record past 0xFFFF bytes. A code
  // out of range, a duplicate code, a full count of 255 or a value storing nothing is skipped and
  // still returns true. Entries are always encoded wide.
  if (record_ == 0) return false;
  std::uint8_t* head = bytes_.data() + record_;
  if (code >= lpr::kEffectMaxCode || (head[8 + code / 8] >> (code % 8) & 1) || head[2] == 255)
    return true;
  const std::uint32_t n = EncodePackedCell(v, mask_, true, nullptr);
  if (n == 0) return true;
  const std::uint32_t record_length = GetU16(head) + 4 + n;
  if (bytes_.size() + 4 + n > limit_ || record_length > 0xFFFF) return false;
  const std::size_t at = bytes_.size();
  bytes_.resize(at + 4 + n, 0);
  // The resize may move the vector's storage, so the head is taken again.
  head = bytes_.data() + record_;
  PutU16(bytes_.data() + at, code);
  EncodePackedCell(v, mask_, true, bytes_.data() + at + 4);
  head[8 + code / 8] |= static_cast<std::uint8_t>(1u << (code % 8));
  PutU16(head, static_cast<std::uint16_t>(record_length));
  ++head[2];
  return true;
}

// Writes the length and record count on every call; the pointer is good until the next
// BeginFixture or AddEntry resizes the vector.
const std::uint8_t* EffectBodyBuilder::Bytes() {
  PutU32(bytes_.data() + 4, static_cast<std::uint32_t>(bytes_.size()));
  PutU16(bytes_.data() + 10, records_);
  return bytes_.data();
}

}  // namespace kelvo
