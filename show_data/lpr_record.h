// Stored looks (scenes, cue looks, chase steps, palettes, effects): the cells
// that hold something, packed behind a present-cell bitmap, an optional body
// and the name, all inside one NamedRecord.
//
// Layout behind the NamedRecord head (offsets from the record start, LE):
//   24 u16 cell count      26 u16 stored count   28 u16 first   30 u16 last
//   32 u32 cells offset    36 u32 body offset    40 u32 Type    44 u32 LibType
//   48 six {u32 time, u32 delay} pairs
//   96 bitmap: per 16 cells {u16 bits, u16 offset of the group's first record}
//      then the packed cell records, the body, the name.
// Offsets of cells and body count from byte 96.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/named_record.h"

namespace kelvo {

struct ShowHeader;

// What a look needs to know of the rig. Filled from the rig setup; tests
// build it by hand.
struct LprCellInfo {
  std::uint32_t type = 9999;      // parameter type
  std::uint16_t code = 0;         // parameter code (KelvoId)
  std::uint16_t fixture = 0xFFFF; // index into LprRigView::fixtures
  bool exc_from_lib = false;      // never stored in a library
  bool wide = false;              // 16-bit resolution
};

struct LprFixtureInfo {
  std::uint32_t device_id = 0;
  std::uint16_t first_cell = 0;
  std::uint16_t cell_count = 0;
  std::uint8_t set = 0;
};

struct LprDeviceInfo {
  std::uint32_t id = 0;
  std::uint8_t param_count = 0;
  std::uint64_t wide_params = 0;  // bit p: parameter p has 16-bit resolution
};

struct LprRigView {
  std::span<const LprCellInfo> cells;
  std::span<const LprFixtureInfo> fixtures;   // in table order
  std::span<const LprDeviceInfo> devices;     // the device library
};

namespace lpr {
constexpr std::uint32_t kFixedSize = 96;
constexpr std::uint32_t kAnyType = 9999;
constexpr std::uint32_t kMaxPackedBytes = 0xFFFF;  // group offsets are 16-bit

// Flag byte of a packed cell record.
constexpr std::uint8_t kValue = 0x01;
constexpr std::uint8_t kLibrary = 0x02;
constexpr std::uint8_t kEffect = 0x04;
constexpr std::uint8_t kTimes = 0x08;
constexpr std::uint8_t kWide = 0x40;
constexpr std::uint8_t kExtra = 0x80;

constexpr std::uint32_t kEffectBlockSize = 16;
constexpr std::uint32_t kBodyPalette = 0;
constexpr std::uint32_t kBodyEffect = 1;
constexpr std::uint32_t kBodyEmpty = 0xFFFFFFFFu;
constexpr std::uint32_t kBodyHeadSize = 12;
constexpr std::uint32_t kPaletteDeviceHeadSize = 16;
constexpr std::uint32_t kPaletteMaxParams = 48;
constexpr std::uint32_t kEffectFixtureHeadSize = 72;
constexpr std::uint32_t kEffectMaxCode = 512;
constexpr std::uint16_t kEffectNoFixture = 511;
}  // namespace lpr

// The cell fields a Type keeps.
std::uint8_t LprFieldMask(std::uint32_t type);
// Directory kind of the object holding a look of this Type; 0 for none.
std::uint32_t LprDirectoryKind(std::uint32_t type);
// Identifier of a look in the show files.
std::uint32_t LprId(std::uint32_t type, std::uint32_t qlist, std::uint32_t number);

std::uint32_t PackedCellValueSize(std::uint8_t flag);
std::uint32_t PackedCellRecordSize(std::uint8_t flag);
// Encodes the fields of `v` that `mask` keeps; with out null only measures.
// Returns the record length, 0 when the cell holds nothing under the mask.
std::uint32_t EncodePackedCell(const CellValue& v, std::uint8_t mask, bool wide, std::uint8_t* out);
// Decodes the fields the flag announces and the mask keeps; others stay.
void DecodePackedCell(const std::uint8_t* rec, std::uint8_t mask, CellValue& v);
bool CellHoldsUnderMask(const CellValue& v, std::uint8_t mask);

// Heap sizes to allocate before packing or loading a look.
std::uint32_t LprMaxRecordSize(std::uint32_t type, std::uint32_t cell_count,
                               std::uint32_t device_types, std::uint32_t fixtures,
                               std::uint32_t existing_body, const char* name);
std::uint32_t LprLoadRecordSize(std::uint32_t type, std::uint32_t fixtures);
// A directory kind's default fade time from the show header.
std::uint32_t KindDefaultTime(const ShowHeader& header, std::uint32_t kind);

class LprRecord {
 public:
  LprRecord(std::uint8_t* record, std::uint32_t capacity) : rec_(record, capacity) {}

  // An empty look: no cells, no body, no name; every time and delay 0xFFFFFFFF
  // but pair 2's time, which is `fade_time`. 92 when 96 bytes do not fit.
  MessageCode Init(std::uint32_t type, std::uint32_t fade_time);

  NamedRecord& Named() { return rec_; }
  const NamedRecord& Named() const { return rec_; }
  std::uint8_t* Bytes() const { return rec_.Bytes(); }
  std::uint32_t TotalSize() const { return rec_.TotalSize(); }

  std::uint16_t CellCount() const;
  std::uint16_t StoredCount() const;
  std::uint16_t FirstCell() const;
  std::uint16_t LastCell() const;
  std::uint32_t CellsOffset() const;
  std::uint32_t BodyOffset() const;
  std::uint32_t Type() const;
  // A look copied into another role (a scene made a chase step) takes its type.
  void SetType(std::uint32_t type);
  std::uint32_t LibType() const;
  std::uint8_t FieldMask() const { return LprFieldMask(Type()); }
  std::uint32_t Time(std::uint32_t pair) const;
  std::uint32_t Delay(std::uint32_t pair) const;
  void SetTime(std::uint32_t pair, std::uint32_t t);
  void SetDelay(std::uint32_t pair, std::uint32_t d);

  // Bitmap word w: bits and group offset.
  std::uint16_t GroupBits(std::uint32_t w) const;
  std::uint16_t GroupOffset(std::uint32_t w) const;
  const std::uint8_t* PackedRecords() const;

  // Re-encodes the cells from `values`, dropping the body and the name.
  // 100 (nothing changed) when the records would not fit the record's room or
  // would reach 65536 bytes; `reserve` keeps that many bytes free behind them.
  MessageCode PackCells(const ParamValueArray& values, std::uint32_t lib_type,
                        const CBitArray* exclude, const LprRigView& rig,
                        std::uint32_t reserve = 0);
  // PackCells keeping LibType, the body and the name; 100 before any change
  // when the copies cannot be made or the result would not fit.
  MessageCode RepackCells(const ParamValueArray& values, const LprRigView& rig);
  void UnpackCells(ParamValueArray& values, bool clear, bool with_body, const CBitArray* exclude,
                   const LprRigView& rig) const;
  // 1 when cell i is stored (fields decoded into out), else 0.
  int GetCell(std::uint32_t i, CellValue& out) const;
  // 1 when the new record has the old one's length and was written in place;
  // 0 when the cell is not stored or the length would change.
  int RewriteCell(std::uint32_t i, const CellValue& v, bool wide);
  void OrCellBitmap(std::uint16_t* bitmap, std::uint32_t words) const;
  bool HasFixture(std::uint16_t fixture, const LprRigView& rig) const;
  std::uint8_t UsesSet1Fixture(const LprRigView& rig) const;

  // Bodies. Each drops the name first; a body that would not fit gives 100
  // and leaves the empty body.
  MessageCode PrepareBody();
  MessageCode SetBody(const std::uint8_t* body);
  MessageCode SetPaletteBody(const class CDeviceParamValues& values, const LprRigView& rig);
  MessageCode SetEffectBody(const ParamValueArray& values, std::uint8_t field_mask,
                            std::uint32_t param_type, const CBitArray* exclude,
                            const LprRigView& rig);
  MessageCode SetBodyFromCells(const ParamValueArray& values, std::uint32_t selector,
                               const CBitArray* exclude, const LprRigView& rig);
  void UnpackBody(ParamValueArray& values, const CBitArray* exclude, const LprRigView& rig) const;
  // The body and its length, null / 0 when there is none or it is damaged.
  const std::uint8_t* Body() const;
  std::uint32_t BodyLength() const;

  // True when the fixed part, bitmap and records lie inside the record.
  bool IsSound() const;

 private:
  bool HasFixedPart() const;
  std::uint16_t Field16(std::uint32_t at) const;
  std::uint32_t Field32(std::uint32_t at, std::uint32_t none) const;
  // The packed record of cell i, null when it is not stored.
  const std::uint8_t* FindCell(std::uint32_t i) const;
  std::uint8_t* BodyStart() const;
  MessageCode GrowBody(std::uint32_t bytes);
  // One palette device record with an entry for each parameter p whose
  // level is not 0 (16-bit when bit p of `wide` is set).
  MessageCode AppendPaletteDevice(std::uint32_t device_id, const std::uint16_t* levels,
                                  std::uint64_t wide);

  NamedRecord rec_;
};

// Walks the stored cells in cell order (the writers of the look files).
class LprCellIterator {
 public:
  explicit LprCellIterator(const LprRecord& record);
  // The next stored cell: its index and its packed record; false at the end.
  bool Next(std::uint16_t& cell, const std::uint8_t*& packed);
  // Same, decoding the record's fields into out.
  bool Next(std::uint16_t& cell, CellValue& out);

 private:
  const LprRecord& record_;
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::uint32_t count_ = 0;  // the record's cell count
  std::uint32_t cell_ = 0;
  std::uint32_t left_ = 0;
  std::uint8_t mask_ = 0;
};

void CollectLprLibraryRefs(const LprRecord& lpr, std::uint8_t* out, std::uint32_t limit);
std::uint32_t ResolveLprLibraryRefs(LprRecord& lpr, std::uint32_t param_type, std::uint8_t library,
                                    const ParamValueArray& values, const LprRigView& rig);

// The working form of a palette body: one value per parameter of each device
// type of the rig's library.
class CDeviceParamValues {
 public:
  static constexpr std::uint32_t kMaxDevices = 24;
  struct Device {
    std::uint32_t id = 0;
    std::uint16_t first = 0;
    std::uint8_t count = 0;
  };

  MessageCode Rebuild(const LprRigView& rig);
  void Release();
  std::uint16_t DeviceCount() const { return device_count_; }
  const Device& DeviceAt(std::uint32_t i) const { return devices_[i]; }
  std::uint16_t FindDevice(std::uint32_t id) const;
  CellValue* ValuesOf(std::uint32_t id);
  const CellValue* ValuesOf(std::uint32_t id) const;
  void CollectFromCells(const ParamValueArray& values, std::uint32_t param_type,
                        const CBitArray* exclude, const LprRigView& rig);
  void FillFromPaletteBody(const std::uint8_t* body, std::uint32_t length);

 private:
  std::uint16_t device_count_ = 0;
  Device devices_[kMaxDevices];
  ParamValueArray values_;
};

namespace PaletteBody {
// Entry length of parameter p of a device type; 0 when absent.
std::uint32_t GetParameter(const std::uint8_t* body, std::uint32_t length, std::uint32_t device_id,
                           std::uint32_t p, std::uint16_t& value);
}
namespace EffectBody {
// Entry length of a parameter code in fixture record (ordinal mod count).
std::uint32_t GetParameter(const std::uint8_t* body, std::uint32_t length, std::uint32_t ordinal,
                           std::uint32_t code, CellValue& out);
// Fixture records of a sound body, 0 for a damaged one.
std::uint16_t FixtureCount(const std::uint8_t* body, std::uint32_t length);
// Calls f(fixture record ordinal, parameter code, entry decoded with the
// body's field mask) for every entry, in record order.
void ForEachEntry(const std::uint8_t* body, std::uint32_t length,
                  const std::function<void(std::uint32_t, std::uint16_t, const CellValue&)>& f);
}  // namespace EffectBody

// Builds an effect body record by record (the show file reader): entries
// keep the fields of the body's mask, values 16-bit.
class EffectBodyBuilder {
 public:
  EffectBodyBuilder(std::uint8_t field_mask, std::uint32_t limit);
  // Starts the next fixture record (fixture 511); false past the limit.
  bool BeginFixture();
  // An entry of the current record; a code beyond 511 or already there is
  // passed over. False past the limit or without a record.
  bool AddEntry(std::uint16_t code, const CellValue& v);
  // The finished body.
  const std::uint8_t* Bytes();

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t record_ = 0;  // start of the current record, 0 for none
  std::uint8_t mask_;
  std::uint32_t limit_;
  std::uint16_t records_ = 0;
};

}  // namespace kelvo
