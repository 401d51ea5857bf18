/*
 * Keeps up to 24 device types and moves them between three forms: the run-length coded binary
 * stream, the three CSV files of a folder, and the in-memory records. A device type owns parallel
 * arrays of parameter records and address offsets, sized together and indexed alike, plus a
 * Control parameter kept apart. After any read, the derived fields (twins, address count, dimmer
 * index) are recomputed from the offsets and codes rather than taken from the input. The library
 * stores whole slots, free ones included, so its binary form has a fixed number of records, while
 * the CSV files carry only the first Count() slots.
 */
#include "show_data/device_library.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "show_data/byte_writer.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/csv_row_note.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/run_length_codec.h"

namespace kelvo {

namespace {

// Control's binary form: Msb, Home, NofSteps and a pad byte, then every one of the 8 steps
// whatever NofSteps says, each as value, pad, Time (2 bytes) and the 8-byte Name: 4 + 8 × 12 = 100
// bytes, which is ControlParameter::kStreamSize and what Load reads back.
void WriteControl(ByteWriter& w, const ControlParameter& c) {
  w.U8(c.Msb);
  w.U8(c.Home);
  w.U8(c.NofSteps);
  w.U8(0);
  for (const ControlStep& s : c.steps) {
    w.U8(s.value);
    w.U8(0);
    w.U16(s.Time);
    w.Bytes(s.Name, sizeof s.Name);
  }
}

// The fixed head of a device type: 4 + 1 + 1 + 1 + 1 + 13 + 3 + 4 + 2 + 2 = 32 bytes, matching
// kHeaderSize. A DimmerIndex of -1 goes out as byte 255.
ByteWriter HeaderBytes(const DeviceType& d) {
  ByteWriter w;
  w.U32(d.DeviceId);
  w.U8(d.NofPars());
  w.U8(d.AddressCount);
  w.U8(static_cast<std::uint8_t>(d.DimmerIndex));
  w.U8(d.ExternalIndex);
  w.Bytes(d.FullName, sizeof d.FullName);
  w.Bytes(d.ShortName, sizeof d.ShortName);
  w.U32(d.flags);
  w.U16(d.SpanPan);
  w.U16(d.SpanTilt);
  return w;
}

// Two bytes per parameter (Msb, Lsb) in parameter order, then the 100-byte Control block; Load
// reads this as one piece of 2 × n + 100 bytes.
ByteWriter TailBytes(const DeviceType& d) {
  ByteWriter w;
  for (std::uint32_t i = 0; i < d.NofPars(); ++i) {
    w.U8(d.Offsets(i).Msb);
    w.U8(d.Offsets(i).Lsb);
  }
  WriteControl(w, d.Control);
  return w;
}

}  // namespace

// --------------------------------------------------------------- DeviceType

void DeviceType::Free() {
  params_.reset();
  offsets_.reset();
  Reset();
}

void DeviceType::Reset() {
  DeviceId = kFreeId;
  nof_pars_ = 0;
  params_.reset();
  offsets_.reset();
  AddressCount = 0;
  DimmerIndex = -1;
  ExternalIndex = 255;
  std::memset(FullName, 0, sizeof FullName);
  std::memset(ShortName, 0, sizeof ShortName);
  flags = 0;
  SpanPan = 65535;
  SpanTilt = 65535;
  Control = ControlParameter{};
}

// Drops any earlier parameters; the result is either both arrays of n entries or none with
// nof_pars_ 0, never one without the other. n is clamped to 255 because nof_pars_ is one byte.
MessageCode DeviceType::ResizeParameters(std::uint32_t n) {
  params_.reset();
  offsets_.reset();
  nof_pars_ = 0;
  n = std::min<std::uint32_t>(n, 255);
  if (n == 0) return msg::Done;
  params_.reset(new (std::nothrow) ParameterRecord[n]);
  if (!params_) return msg::OutOfMemory;
  offsets_.reset(new (std::nothrow) OffsetPair[n]);
  if (!offsets_) {
    params_.reset();
    return msg::OutOfMemory;
  }
  nof_pars_ = static_cast<std::uint8_t>(n);
  return msg::Done;
}

// The self-check matters: ResizeParameters would release this object's arrays, which are also the
// source's.
MessageCode DeviceType::CopyFrom(const DeviceType& other) {
  if (this == &other) return msg::Done;
  const MessageCode rc = ResizeParameters(other.nof_pars_);
  if (rc != msg::Done) return rc;
  for (std::uint32_t i = 0; i < nof_pars_; ++i) {
    if (params_[i].CopyFrom(other.params_[i]) != msg::Done) return msg::OutOfMemory;
    offsets_[i] = other.offsets_[i];
  }
  DeviceId = other.DeviceId;
  AddressCount = other.AddressCount;
  DimmerIndex = other.DimmerIndex;
  ExternalIndex = other.ExternalIndex;
  std::memcpy(FullName, other.FullName, sizeof FullName);
  std::memcpy(ShortName, other.ShortName, sizeof ShortName);
  flags = other.flags;
  SpanPan = other.SpanPan;
  SpanTilt = other.SpanTilt;
  Control = other.Control;
  return msg::Done;
}

void DeviceType::SwapWith(DeviceType& other) {
  std::swap(DeviceId, other.DeviceId);
  std::swap(AddressCount, other.AddressCount);
  std::swap(DimmerIndex, other.DimmerIndex);
  std::swap(ExternalIndex, other.ExternalIndex);
  std::swap(FullName, other.FullName);
  std::swap(ShortName, other.ShortName);
  std::swap(flags, other.flags);
  std::swap(SpanPan, other.SpanPan);
  std::swap(SpanTilt, other.SpanTilt);
  std::swap(Control, other.Control);
  std::swap(nof_pars_, other.nof_pars_);
  std::swap(params_, other.params_);
  std::swap(offsets_, other.offsets_);
}

// A linear scan, so when two parameters share a code the lowest index wins.
int DeviceType::FindParameter(std::uint16_t kelvo_id) const {
  for (std::uint32_t i = 0; i < nof_pars_; ++i)
    if (params_[i].KelvoId == kelvo_id) return static_cast<int>(i);
  return -1;
}

// 255 marks no address for a parameter's Msb or Lsb, and 254 or 255 for Control's Msb. The count
// is the highest used offset plus one, at least 1: Msb 0 with Lsb 1 and another Msb 5 gives 6; a
// device with no addresses gives 1.
void DeviceType::ComputeAddressCount() {
  int highest = -1;
  for (std::uint32_t i = 0; i < nof_pars_; ++i) {
    if (offsets_[i].Msb < 255) highest = std::max<int>(highest, offsets_[i].Msb);
    if (offsets_[i].Lsb < 255) highest = std::max<int>(highest, offsets_[i].Lsb);
  }
  if (Control.Msb < 254) highest = std::max<int>(highest, Control.Msb);
  AddressCount = static_cast<std::uint8_t>(std::max(1, highest + 1));
}

void DeviceType::ComputeDimmerIndex() {
  // Clamped to 127 so any index fits the signed byte; -1 (no dimmer) passes through unchanged.
  DimmerIndex = static_cast<std::int8_t>(std::min(FindParameter(kCodeDimmer), 127));
}

// The first pass clears twin links that point out of range or to the parameter itself. The second
// joins each group of non-External parameters sharing an Msb into a ring, starting from the lowest
// unlinked one: Msb 3 at indices 1, 4 and 6 gives 1→4, 4→6, 6→1. A parameter with no address or
// already linked starts no ring.
void DeviceType::LinkTwins() {
  for (std::uint32_t i = 0; i < nof_pars_; ++i) {
    if (params_[i].twin >= nof_pars_ || params_[i].twin == i) params_[i].twin = 255;
  }
  for (std::uint32_t i = 0; i < nof_pars_; ++i) {
    if (i == ExternalIndex || params_[i].twin != 255 || offsets_[i].Msb == 255) continue;
    std::uint32_t prev = i;
    for (std::uint32_t j = i + 1; j < nof_pars_; ++j) {
      if (j == ExternalIndex || offsets_[j].Msb != offsets_[i].Msb) continue;
      params_[prev].twin = static_cast<std::uint8_t>(j);
      prev = j;
    }
    if (prev != i) params_[prev].twin = static_cast<std::uint8_t>(i);
  }
}

// Everything is read before DeviceId is set, so a device that fails partway is left free by
// Free(). The header's address count and dimmer index are ignored and recomputed.
MessageCode DeviceType::Load(RunLengthCodec& stream) {
  Free();
  std::uint8_t head[kHeaderSize];
  if (stream.Decode(head, kHeaderSize) != msg::Done) return msg::Error;
  ByteReader r(head);
  const std::uint32_t id = r.U32();
  const std::uint8_t n = r.U8();
  r.Skip(2);  // address count and dimmer index are worked out below
  std::uint8_t external = r.U8();
  r.Bytes(FullName, sizeof FullName);
  r.Bytes(ShortName, sizeof ShortName);
  // Forces a terminator into the last byte, so a name that fills its field in the stream is still
  // a C string.
  FullName[sizeof FullName - 1] = '\0';
  ShortName[sizeof ShortName - 1] = '\0';
  AsCsvTextCarriesIt(FullName);
  AsCsvTextCarriesIt(ShortName);
  // Device.csv carries the moving-head flag alone.
  flags = r.U32() & kMovingHead;
  SpanPan = r.U16();
  SpanTilt = r.U16();
  const MessageCode rc = ResizeParameters(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    // Without room for the parameters their bytes are still consumed, so the
    // stream stays in step for the devices that follow.
    ParameterRecord scratch;
    // When ResizeParameters failed, nof_pars_ is 0 and each record is read into scratch and
    // dropped; the offsets loop below then stores nothing and the out-of-memory code is returned
    // with the stream consumed.
    ParameterRecord& p = rc == msg::Done ? params_[i] : scratch;
    if (p.Load(stream) != msg::Done) {
      Free();
      return msg::Error;
    }
  }
  // Sized for the largest case: n is one byte, so at most 255 offset pairs plus the Control block.
  std::uint8_t tail[2 * 255 + ControlParameter::kStreamSize];
  if (stream.Decode(tail, 2 * n + ControlParameter::kStreamSize) != msg::Done) {
    Free();
    return msg::Error;
  }
  ByteReader t(tail);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t msb = t.U8();
    const std::uint8_t lsb = t.U8();
    // An 8-bit parameter has no fine address: its Lsb is dropped, as the
    // rig files drop the Lsb of a Resolution 0 row.
    if (i < nof_pars_)
      offsets_[i] = OffsetPair{msb, params_[i].Has(ParameterRecord::kResolution) ? lsb : std::uint8_t{255}};
  }
  Control.Msb = t.U8();
  Control.Home = t.U8();
  // Clamped to 8 so NofSteps never indexes past the steps array; all 8 steps are still read, as
  // WriteControl writes all 8.
  Control.NofSteps = std::min<std::uint8_t>(t.U8(), ControlParameter::kMaxSteps);
  t.Skip(1);
  for (ControlStep& s : Control.steps) {
    s.value = t.U8();
    t.Skip(1);
    s.Time = t.U16();
    t.Bytes(s.Name, sizeof s.Name);
    s.Name[sizeof s.Name - 1] = '\0';
    AsCsvTextCarriesIt(s.Name);
  }
  DeviceId = id;
  // An External index past the parameters read (including when none were kept) becomes 255, none.
  ExternalIndex = external < nof_pars_ ? external : 255;
  // The twins are worked out from the offsets, as the rig files' reader
  // works them out (the files carry none): a copy's own are not kept.
  for (std::uint32_t i = 0; i < nof_pars_; ++i) params_[i].twin = 255;
  LinkTwins();
  ComputeAddressCount();
  ComputeDimmerIndex();
  return rc == msg::Done ? msg::Done : rc;
}

// Header, each parameter, tail, stopping at the first failed write; StreamSize adds up the same
// three pieces, so the two must change together.
MessageCode DeviceType::Save(RunLengthCodec& stream) const {
  MessageCode rc = HeaderBytes(*this).EncodeTo(stream);
  for (std::uint32_t i = 0; i < nof_pars_ && rc == msg::Done; ++i) rc = params_[i].Save(stream);
  return rc == msg::Done ? TailBytes(*this).EncodeTo(stream) : rc;
}

std::uint32_t DeviceType::StreamSize() const {
  std::uint32_t size = HeaderBytes(*this).EncodedSize() + TailBytes(*this).EncodedSize();
  for (std::uint32_t i = 0; i < nof_pars_; ++i) size += params_[i].StreamSize();
  return size;
}

// One Device.csv row, then each parameter's rows, then the Control row and its steps last, the
// order LoadCsv reads them back in.
MessageCode DeviceType::SaveCsv(CCsvFile& devices, CCsvFile& parameters, CCsvFile& steps) const {
  const CCsvColumnTable& t = CsvColumnTable();
  RigCsvFormats& formats = RigFormats();
  std::uint8_t& f = formats.device;
  BeginCsvRecord(devices, f, CsvHeader(kCsvDevice));
  CsvLine& row = devices.Line();
  t.WriteU32(f, csv_col::DeviceId, DeviceId, row);
  t.WriteString(f, csv_col::SwVer, "10.6R1", row);
  t.WriteString(f, csv_col::FullName, FullName, row);
  t.WriteString(f, csv_col::ShortName, ShortName, row);
  t.WriteI32(f, csv_col::MovingHead, (flags & kMovingHead) != 0 ? 1 : 0, row);
  t.WriteU16(f, csv_col::SpanPan, SpanPan, row);
  t.WriteU16(f, csv_col::SpanTilt, SpanTilt, row);
  t.WriteU8(f, csv_col::NofPars, nof_pars_, row);
  if (devices.WriteLine() == 0) return msg::Error;

  for (std::uint32_t i = 0; i < nof_pars_; ++i) {
    if (params_[i].WriteCsv(parameters, steps, DeviceId, offsets_[i], i == ExternalIndex) !=
        msg::Done)
      return msg::Error;
  }

  // The Control row goes through the file's own format, which also writes
  // the header when the device has no parameter row before it.
  const std::uint32_t control_id = MakeParameterId(kCodeControl, DeviceId);
  std::uint8_t& pf = formats.parameter;
  BeginCsvRecord(parameters, pf, CsvHeader(kCsvParameter));
  CsvLine& prow = parameters.Line();
  t.WriteU32(pf, csv_col::ParameterId, control_id, prow);
  t.WriteU16(pf, csv_col::KelvoId, kCodeControl, prow);
  t.WriteString(pf, csv_col::Name, "Control", prow);
  t.WriteU32(pf, csv_col::DeviceId, DeviceId, prow);
  t.WriteU8(pf, csv_col::Home, Control.Home, prow);
  t.WriteU8(pf, csv_col::Msb, Control.Msb, prow);
  t.WriteU8(pf, csv_col::NofSteps, Control.NofSteps, prow);
  if (parameters.WriteLine() == 0) return msg::Error;
  std::uint8_t& sf = formats.steps;
  // Only the first NofSteps steps are written. Each Control step carries its value as both
  // MinValue and MaxValue; ReadControlCsv takes it back from MaxValue alone. An empty name is left
  // out, so the field stays empty.
  for (std::uint32_t i = 0; i < Control.NofSteps; ++i) {
    const ControlStep& s = Control.steps[i];
    BeginCsvRecord(steps, sf, CsvHeader(kCsvSteps));
    CsvLine& srow = steps.Line();
    t.WriteU32(sf, csv_col::StepId, MakeStepId(control_id, i), srow);
    t.WriteU32(sf, csv_col::StepNumber, i + 1, srow);
    if (s.Name[0] != '\0') t.WriteString(sf, csv_col::Name, s.Name, srow);
    t.WriteU32(sf, csv_col::ParameterId, control_id, srow);
    t.WriteU8(sf, csv_col::MinValue, s.value, srow);
    t.WriteU8(sf, csv_col::MaxValue, s.value, srow);
    t.WriteU16(sf, csv_col::Time, s.Time, srow);
    if (steps.WriteLine() == 0) return msg::Error;
  }
  return msg::Done;
}

// at is the row's position, kept so a refusal can name the row. Each row is read into this object
// directly after Free(), so a refusal leaves a partly read type.
MessageCode DeviceType::LoadCsv(CCsvFile& devices, CCsvFile& parameters, CCsvFile& steps, std::string* why) {
  const CCsvColumnTable& t = CsvColumnTable();
  RigCsvFormats& formats = RigFormats();
  Free();
  std::uint8_t& f = formats.device;
  const std::uint32_t at = devices.Tell();
  if (ReadCsvRecord(devices, f) != CsvRecordRead::Row) return RefuseCsvFile(why, devices, "no device type's row is left");
  const char* row = devices.LineText();
  if (CsvRowCutShort(f, row)) return RefuseCsvRow(why, devices, at, "", kCsvRowCutShort);
  // The number reads below report to this watch; it is checked once after the row's last read, and
  // the refusal then names the column and reason. Name lengths are checked at once instead, since
  // the text is copied right after.
  const CsvFieldWatch fields;
  std::string text;
  std::string sw_version;
  t.ReadU32(f, csv_col::DeviceId, DeviceId, row, 0xFFFFFFFF);
  t.ReadString(f, csv_col::SwVer, sw_version, row);
  t.ReadString(f, csv_col::FullName, text, row);
  if (text.size() >= sizeof FullName) return RefuseCsvRow(why, devices, at, csv_col::FullName, LongerThan(FullName));
  CopyCsvText(FullName, text);
  t.ReadString(f, csv_col::ShortName, text, row);
  if (text.size() >= sizeof ShortName) return RefuseCsvRow(why, devices, at, csv_col::ShortName, LongerThan(ShortName));
  CopyCsvText(ShortName, text);
  std::uint32_t v = 0;
  t.ReadU32(f, csv_col::MovingHead, v, row, 0);
  flags = v != 0 ? kMovingHead : 0;
  t.ReadU32(f, csv_col::NofPars, v, row, 255);
  if (v > 255) return RefuseCsvRow(why, devices, at, csv_col::NofPars, "a device type has 255 parameters at most");
  if (ResizeParameters(v) != msg::Done) return msg::OutOfMemory;
  t.ReadU16(f, csv_col::SpanPan, SpanPan, row, 65535);
  t.ReadU16(f, csv_col::SpanTilt, SpanTilt, row, 65535);
  if (fields.Tripped()) return RefuseCsvRow(why, devices, at, fields.Column(), fields.What());

  // Null when Device.csv has no SwVer column, so the parameter reads can tell an absent version
  // from an empty one.
  const char* version = t.FindColumn(f, csv_col::SwVer) >= 0 ? sw_version.c_str() : nullptr;
  for (std::uint32_t i = 0; i < nof_pars_; ++i) {
    bool external = false;
    const MessageCode rc = params_[i].ReadCsv(parameters, steps, offsets_[i], version, external, why);
    if (rc != msg::Done) return rc;
    if (external) ExternalIndex = static_cast<std::uint8_t>(i);
  }
  if (const MessageCode rc = ReadControlCsv(parameters, steps, why); rc != msg::Done) return rc;

  // Sorting moves parameters, so it must come before LinkTwins and ComputeDimmerIndex, which store
  // indices; SortParameters moves ExternalIndex itself. The address count does not depend on
  // order.
  ComputeAddressCount();
  SortParameters();
  // Parameters sharing an address are linked as the serialised form links them.
  LinkTwins();
  ComputeDimmerIndex();
  return msg::Done;
}

// The Control row, through the file's own format (its header when the device
// has no parameter rows), and its steps.
MessageCode DeviceType::ReadControlCsv(CCsvFile& parameters, CCsvFile& steps, std::string* why) {
  const CCsvColumnTable& t = CsvColumnTable();
  RigCsvFormats& formats = RigFormats();
  std::uint8_t& pf = formats.parameter;
  // Both the ParameterId and the KelvoId of the next Parameter.csv row must be those of this
  // device's Control, else the row is refused as belonging to another record.
  const std::uint32_t control_id = MakeParameterId(kCodeControl, DeviceId);
  const std::string due = "the Control row of device " + std::to_string(DeviceId) + " after its " +
                          std::to_string(nof_pars_) + " parameter rows";
  const std::uint32_t at = parameters.Tell();
  if (ReadCsvRecord(parameters, pf) != CsvRecordRead::Row) return RefuseCsvFile(why, parameters, "its rows end before " + due);
  const char* prow = parameters.LineText();
  if (CsvRowCutShort(pf, prow)) return RefuseCsvRow(why, parameters, at, "", kCsvRowCutShort);
  const CsvFieldWatch fields;
  if (RefuseOtherId(why, parameters, pf, at, csv_col::ParameterId, control_id, due) != msg::Done ||
      RefuseOtherId(why, parameters, pf, at, csv_col::KelvoId, kCodeControl, due) != msg::Done)
    return msg::Error;
  t.ReadU8(pf, csv_col::Home, Control.Home, prow, 0);
  t.ReadU8(pf, csv_col::Msb, Control.Msb, prow, 255);
  t.ReadU8(pf, csv_col::NofSteps, Control.NofSteps, prow, 255);
  if (fields.Tripped()) return RefuseCsvRow(why, parameters, at, fields.Column(), fields.What());
  // More than 8 steps in the file are clamped, and only the first 8 step rows are read, so any
  // further ones stay unread.
  Control.NofSteps = std::min<std::uint8_t>(Control.NofSteps, ControlParameter::kMaxSteps);
  std::uint8_t& sf = formats.steps;
  for (std::uint32_t i = 0; i < Control.NofSteps; ++i) {
    const std::string step = "step " + std::to_string(i + 1) + " of the Control row " + std::to_string(control_id);
    const std::uint32_t step_at = steps.Tell();
    if (ReadCsvRecord(steps, sf) != CsvRecordRead::Row) return RefuseCsvFile(why, steps, "its rows end before " + step);
    const char* srow = steps.LineText();
    if (CsvRowCutShort(sf, srow)) return RefuseCsvRow(why, steps, step_at, "", kCsvRowCutShort);
    const CsvFieldWatch step_fields;
    // Step i (from 0) must carry StepId = control_id × 64 + i, the StepNumber - 1 rule.
    if (RefuseOtherId(why, steps, sf, step_at, csv_col::StepId, MakeStepId(control_id, i), step) != msg::Done)
      return msg::Error;
    ControlStep& s = Control.steps[i];
    std::string text;
    t.ReadString(sf, csv_col::Name, text, srow);
    if (text.size() >= sizeof s.Name) return RefuseCsvRow(why, steps, step_at, csv_col::Name, LongerThan(s.Name));
    CopyCsvText(s.Name, text);
    t.ReadU8(sf, csv_col::MaxValue, s.value, srow, 0);
    t.ReadU16(sf, csv_col::Time, s.Time, srow, 0);
    if (step_fields.Tripped()) return RefuseCsvRow(why, steps, step_at, step_fields.Column(), step_fields.What());
  }
  return msg::Done;
}

// Out-of-range or equal indices are ignored. The record fields and steps are swapped one by one
// with the offsets, so each parameter keeps its own addresses.
void DeviceType::SwapParameters(std::uint32_t i, std::uint32_t j) {
  if (i >= nof_pars_ || j >= nof_pars_ || i == j) return;
  std::swap(params_[i].KelvoId, params_[j].KelvoId);
  std::swap(params_[i].Type, params_[j].Type);
  std::swap(params_[i].Bank, params_[j].Bank);
  std::swap(params_[i].Home, params_[j].Home);
  std::swap(params_[i].RestValue, params_[j].RestValue);
  std::swap(params_[i].flags, params_[j].flags);
  std::swap(params_[i].twin, params_[j].twin);
  params_[i].Steps.SwapWith(params_[j].Steps);
  std::swap(offsets_[i], offsets_[j]);
}

// A bubble sort by ParameterRank with nof_pars_ passes; equal ranks are never swapped, so
// parameters of the same rank keep their file order. ExternalIndex follows the parameter it marks.
void DeviceType::SortParameters() {
  for (std::uint32_t pass = 0; pass < nof_pars_; ++pass) {
    for (std::uint32_t i = 0; i + 1 < nof_pars_; ++i) {
      if (ParameterRank(params_[i].KelvoId) <= ParameterRank(params_[i + 1].KelvoId)) continue;
      SwapParameters(i, i + 1);
      if (ExternalIndex == i)
        ExternalIndex = static_cast<std::uint8_t>(i + 1);
      else if (ExternalIndex == i + 1)
        ExternalIndex = static_cast<std::uint8_t>(i);
    }
  }
}

// Built by hand rather than read: one dimmer parameter at address 0 with no Lsb, and one Control
// step whose value and time stay 0. The 8 and 3 byte copies include the terminators; "Ch" fills
// ShortName exactly. AddressCount and DimmerIndex are set directly to what the Compute methods
// would give.
MessageCode BuildChannelDevice(DeviceType& device) {
  device.Free();
  if (device.ResizeParameters(1) != msg::Done) return msg::OutOfMemory;
  device.DeviceId = 5001;
  std::memcpy(device.FullName, "Channel", 8);
  std::memcpy(device.ShortName, "Ch", 3);
  ParameterRecord& p = device.Parameter(0);
  if (msg::IsFailure(p.SetDefaultDimmer())) return msg::OutOfMemory;
  p.flags = ParameterRecord::kCurrentFormat;
  if (p.Steps.Count() == 1) p.Steps[0].flags = StepRecord::kNormalised;
  device.Offsets(0) = OffsetPair{0, 255};
  device.Control.NofSteps = 1;  // one step of value 0 and time 0
  device.AddressCount = 1;
  device.DimmerIndex = 0;
  return msg::Done;
}

// ----------------------------------------------------------- CDeviceLibrary

MessageCode CDeviceLibrary::SetCount(std::uint32_t n) {
  if (n > kSlots) return msg::Error;
  count_ = static_cast<std::uint16_t>(n);
  return msg::Done;
}

// Scans all slots, not just the first Count(), because DeleteDevice leaves holes until Compact.
int CDeviceLibrary::FindDevice(std::uint32_t id) const {
  for (std::uint32_t i = 0; i < kSlots; ++i)
    if (!slots_[i].IsFree() && slots_[i].DeviceId == id) return static_cast<int>(i);
  return -1;
}

// Head bytes 2–3 hold the count and byte 4 the second mark; byte 0 is not read, as mark comes from
// patching_flag. All 24 slots are loaded in place before the count is compared, and the library's
// fields change only when it matches.
MessageCode CDeviceLibrary::Load(RunLengthCodec& stream, std::uint8_t patching_flag) {
  std::uint8_t head[8];
  if (stream.Decode(head, 8) != msg::Done) return msg::Error;
  const std::uint16_t count = GetU16(head + 2);
  if (count > kSlots) return msg::Error;
  std::uint32_t used = 0;
  for (DeviceType& d : slots_) {
    if (d.Load(stream) != msg::Done) return msg::Error;
    used += d.IsFree() ? 0 : 1;
  }
  // The count is the number of devices held; one that says otherwise
  // belongs to no library this program wrote.
  if (used != count) return msg::Error;
  mark = patching_flag;
  second_mark = head[4];
  count_ = count;
  return msg::Done;
}

namespace {
// 8 bytes, the same layout Load reads: mark, 0, count, second_mark, 3 zeros.
ByteWriter LibraryHead(const CDeviceLibrary& lib) {
  ByteWriter w;
  w.U8(lib.mark);
  w.U8(0);
  w.U16(lib.Count());
  w.U8(lib.second_mark);
  w.Zeros(3);
  return w;
}
}  // namespace

MessageCode CDeviceLibrary::Save(RunLengthCodec& stream) const {
  MessageCode rc = LibraryHead(*this).EncodeTo(stream);
  for (const DeviceType& d : slots_) {
    if (rc != msg::Done) break;
    rc = d.Save(stream);
  }
  return rc;
}

std::uint32_t CDeviceLibrary::StreamSize() const {
  std::uint32_t size = LibraryHead(*this).EncodedSize();
  for (const DeviceType& d : slots_) size += d.StreamSize();
  return size;
}

// Takes the first free slot and reads into a local record, so a failed or free read leaves the
// slot untouched; slot stays 65535 on failure.
MessageCode CDeviceLibrary::AddFromStream(RunLengthCodec& stream, std::uint16_t& slot) {
  slot = 65535;
  int target = -1;
  for (std::uint32_t i = 0; i < kSlots && target < 0; ++i)
    if (slots_[i].IsFree()) target = static_cast<int>(i);
  if (target < 0) return msg::Error;
  DeviceType loaded;
  if (loaded.Load(stream) != msg::Done || loaded.IsFree()) return msg::Error;
  slots_[target].SwapWith(loaded);
  ++count_;
  slot = static_cast<std::uint16_t>(target);
  return msg::Done;
}

MessageCode CDeviceLibrary::DeleteDevice(std::uint32_t id) {
  // kFreeId is refused up front, reported like an id that is not held.
  const int i = id == DeviceType::kFreeId ? -1 : FindDevice(id);
  if (i < 0) return msg::IllegalType;
  slots_[i].Free();
  if (count_ > 0) --count_;
  return msg::Done;
}

// Keeps the types' order: slots 0 used, 1 free, 2 used gives moved_to[0] = 0, moved_to[2] = 1,
// moved_to[1] = 65535. Each swap moves the free record into the slot left behind.
std::array<std::uint16_t, CDeviceLibrary::kSlots> CDeviceLibrary::Compact() {
  std::array<std::uint16_t, kSlots> moved_to;
  moved_to.fill(65535);
  std::uint32_t to = 0;
  for (std::uint32_t from = 0; from < kSlots; ++from) {
    if (slots_[from].IsFree()) continue;
    if (from != to) slots_[to].SwapWith(slots_[from]);
    moved_to[from] = static_cast<std::uint16_t>(to++);
  }
  return moved_to;
}

MessageCode CDeviceLibrary::SaveFiles(const std::filesystem::path& folder) const {
  CCsvFile devices, parameters, steps;
  if (devices.Open(folder / "Device.csv", CCsvFile::kWrite) == 0 ||
      parameters.Open(folder / "Parameter.csv", CCsvFile::kWrite) == 0 ||
      steps.Open(folder / "Steps.csv", CCsvFile::kWrite) == 0)
    return msg::Error;
  // Writes only slots 0 to count_ - 1, so any free slot among them must be gone first, through
  // Compact.
  for (std::uint32_t i = 0; i < count_; ++i) {
    if (slots_[i].SaveCsv(devices, parameters, steps) != msg::Done) {
      devices.Discard();
      parameters.Discard();
      steps.Discard();
      return msg::Error;
    }
  }
  const bool ok = devices.Close() != 0;
  return ok && parameters.Close() != 0 && steps.Close() != 0 ? msg::Done : msg::Error;
}

// Each file is opened with its record kind, and a fault at open or in the file's rows is reported
// before any row is read.
MessageCode CDeviceLibrary::LoadFiles(const std::filesystem::path& folder, std::string* why) {
  CCsvFile files[3];
  const char* const names[3] = {"Device.csv", "Parameter.csv", "Steps.csv"};
  const CsvRecordKind kinds[3] = {kCsvDevice, kCsvParameter, kCsvSteps};
  for (int i = 0; i < 3; ++i) {
    std::string fault;
    files[i].HoldRowsTo(kinds[i]);
    if (files[i].Open(folder / names[i], 0) == 0)
      fault = std::string(names[i]) + ": the file " + files[i].OpenFault();
    else
      fault = CsvFileFault(files[i]);
    if (!fault.empty()) {
      if (why != nullptr) *why = std::move(fault);
      return msg::Error;
    }
  }
  CCsvFile& devices = files[0];
  CCsvFile& parameters = files[1];
  CCsvFile& steps = files[2];
  // Reads count_ device types into a fresh set, so the library is untouched until all of them
  // succeed. The swap then gives the library the new types and slots beyond count_ come out free,
  // while the old types are freed with the array. count_ must already hold the number of types in
  // the files.
  std::unique_ptr<DeviceType[]> loaded(new (std::nothrow) DeviceType[kSlots]);
  if (!loaded) return msg::OutOfMemory;
  for (std::uint32_t i = 0; i < count_; ++i) {
    const MessageCode rc = loaded[i].LoadCsv(devices, parameters, steps, why);
    if (rc != msg::Done) return rc == msg::OutOfMemory ? rc : msg::Error;
  }
  for (std::uint32_t i = 0; i < kSlots; ++i) slots_[i].SwapWith(loaded[i]);
  mark = kFileMark;
  second_mark = kFileMark;
  return msg::Done;
}

// Any "..", even inside a longer name, is refused, as are control characters, DEL, both slash
// kinds and the colon.
bool IsSafeDeviceFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<std::filesystem::path> DeviceFolder(const std::filesystem::path& devices,
                                                  std::string_view name) {
  if (!IsSafeDeviceFolderName(name)) return std::nullopt;
  // The name is used as given, with ".dev" appended, and only after it passes the check above.
  return devices / (std::string(name) + ".dev");
}

}  // namespace kelvo
