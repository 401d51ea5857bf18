/*
 * Keeps a device's parameters and their lists of value steps, and moves them between a run-length
 * stream and a pair of CSV files: one Parameter.csv row is followed by its NofSteps rows in
 * Steps.csv. StepList also works out where a value lands when it steps or moves across stops.
 * CParameterBankList merges the parameter codes of several device types into one list ordered by
 * bank. Every CSV read and write shares the column format bytes held by RigFormats().
 * ParameterRecord::ReadCsv reads its step rows straight after its own row, so both files must list
 * parameters in the same order.
 */
#include "show_data/parameters.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "show_data/byte_writer.h"
#include "show_data/counted_array.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/csv_row_note.h"
#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_csv_formats.h"

namespace kelvo {

// Function-local static, built on first call, so every reader and writer here uses the same format
// bytes for the steps and parameter files.
RigCsvFormats& RigFormats() {
  static RigCsvFormats formats;
  return formats;
}

namespace {

// A Parameter.csv without the id column: its steps can only be taken in order.
constexpr std::uint32_t kUnknownParameterId = 0xFFFFFFFF;

// Field order is min, max, flags, then the whole name field; ReadStep must read them back in this
// order.
void WriteStep(ByteWriter& w, const StepRecord& s) {
  w.U16(s.MinValue);
  w.U16(s.MaxValue);
  w.U32(s.flags);
  w.Bytes(s.Name, sizeof s.Name);
}

// The step a row of Steps.csv stands for by its place, for a refusal.
std::string StepDue(std::uint32_t parameter_id, std::uint32_t index) {
  // Parameter 3077 at index 1 gives "step 2 of parameter 3077"; without an id column it gives
  // "step 2 of its parameter".
  return "step " + std::to_string(index + 1) + " of " +
         (parameter_id == kUnknownParameterId ? std::string("its parameter")
                                              : "parameter " + std::to_string(parameter_id));
}

void ReadStep(ByteReader& r, StepRecord& s) {
  s.MinValue = r.U16();
  s.MaxValue = r.U16();
  s.flags = r.U32();
  r.Bytes(s.Name, sizeof s.Name);
  // Forces a terminator into the last byte, so a stream name that fills the field still ends
  // inside it.
  s.Name[sizeof s.Name - 1] = '\0';
  AsCsvTextCarriesIt(s.Name);
}

}  // namespace

// ----------------------------------------------------------------- StepList

StepList::~StepList() { Free(); }

// Clears the count as well, so a later failed allocation leaves an empty list and not a stale one.
void StepList::Free() {
  FreeCountedArray(steps_);
  steps_ = nullptr;
  count_ = 0;
}

// Drops the old steps first. A request above kMaxSteps is cut to kMaxSteps, and a failed
// allocation leaves the list empty with count 0.
MessageCode StepList::Resize(std::uint32_t n) {
  Free();
  n = std::min(n, kMaxSteps);
  if (n == 0) return msg::Done;
  steps_ = AllocateCountedArray<StepRecord>(n);
  if (steps_ == nullptr) return msg::OutOfMemory;
  count_ = static_cast<std::uint8_t>(n);
  return msg::Done;
}

MessageCode StepList::CopyFrom(const StepList& other) {
  // Without this guard, Resize would free the source before it is copied.
  if (this == &other) return msg::Done;
  const MessageCode rc = Resize(other.count_);
  if (rc != msg::Done) return rc;
  std::copy(other.steps_, other.steps_ + other.count_, steps_);
  return msg::Done;
}

// One step from 1 to 255 with no flags; on failure the list is left empty.
MessageCode StepList::SetDefault() {
  if (Resize(1) != msg::Done) return msg::Error;
  steps_[0] = StepRecord{};
  steps_[0].MinValue = 1;
  steps_[0].MaxValue = 255;
  return msg::Done;
}

// Reads count_ consecutive rows, so Resize must already have set how many are due. Each row must
// carry the expected parameter and step ids, unless the parameter id is unknown.
MessageCode StepList::ReadCsv(CCsvFile& steps, std::uint32_t parameter_id, std::string* why) {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().steps;
  for (std::uint32_t i = 0; i < count_; ++i) {
    // Row start is kept so a refusal can point at this row.
    const std::uint32_t at = steps.Tell();
    if (ReadCsvRecord(steps, f) != CsvRecordRead::Row)
      return RefuseCsvFile(why, steps, "its rows end before " + StepDue(parameter_id, i) +
                                           " (the parameter's NofSteps is " + std::to_string(count_) + ")");
    const char* row = steps.LineText();
    if (CsvRowCutShort(f, row)) return RefuseCsvRow(why, steps, at, "", kCsvRowCutShort);
    const CsvFieldWatch fields;
    const std::uint32_t step_id = MakeStepId(parameter_id, i);
    if (parameter_id != kUnknownParameterId && (!CsvRowIdMatches(f, csv_col::ParameterId, row, parameter_id) ||
                                                !CsvRowIdMatches(f, csv_col::StepId, row, step_id))) {
      const std::string due = StepDue(parameter_id, i);
      // The first of the two ids that is not the one due is named.
      if (RefuseOtherId(why, steps, f, at, csv_col::ParameterId, parameter_id, due) == msg::Done)
        static_cast<void>(RefuseOtherId(why, steps, f, at, csv_col::StepId, step_id, due));
      return msg::Error;
    }
    StepRecord& s = steps_[i];
    s = StepRecord{};
    std::string name;
    t.ReadString(f, csv_col::Name, name, row);
    if (name.size() >= sizeof s.Name) return RefuseCsvRow(why, steps, at, csv_col::Name, LongerThan(s.Name));
    CopyCsvText(s.Name, name);
    t.ReadU16(f, csv_col::MinValue, s.MinValue, row, 65535);
    t.ReadU16(f, csv_col::MaxValue, s.MaxValue, row, 65535);
    // A missing column counts as set.
    std::uint32_t v = 0;
    t.ReadU32(f, csv_col::StopUp, v, row, 1);
    if (v != 0) s.flags |= StepRecord::kStopUp;
    t.ReadU32(f, csv_col::Discrete, v, row, 1);
    if (v != 0) s.flags |= StepRecord::kDiscrete;
    t.ReadU32(f, csv_col::StopDown, v, row, 1);
    if (v != 0) s.flags |= StepRecord::kStopDown;
    // Marking the step as normalised keeps Normalise from reading flags of exactly 3 as the old
    // "no stop".
    s.flags |= StepRecord::kNormalised;
    // The watch collects field read errors across the row, and the one it reports is passed on.
    if (fields.Tripped()) return RefuseCsvRow(why, steps, at, fields.Column(), fields.What());
  }
  return msg::Done;
}

// StepId uses the 0-based index while StepNumber is 1-based: parameter 3077, index 0 gives StepId
// 196928 and StepNumber 1.
MessageCode StepList::WriteCsv(CCsvFile& steps, std::uint32_t parameter_id) const {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().steps;
  for (std::uint32_t i = 0; i < count_; ++i) {
    const StepRecord& s = steps_[i];
    BeginCsvRecord(steps, f, CsvHeader(kCsvSteps));
    CsvLine& row = steps.Line();
    t.WriteU32(f, csv_col::StepId, MakeStepId(parameter_id, i), row);
    t.WriteU32(f, csv_col::StepNumber, i + 1, row);
    if (s.Name[0] != '\0') t.WriteString(f, csv_col::Name, s.Name, row);
    t.WriteU32(f, csv_col::ParameterId, parameter_id, row);
    t.WriteU16(f, csv_col::MinValue, s.MinValue, row);
    t.WriteU16(f, csv_col::MaxValue, s.MaxValue, row);
    t.WriteI32(f, csv_col::StopUp, s.Has(StepRecord::kStopUp) ? 1 : 0, row);
    t.WriteI32(f, csv_col::StopDown, s.Has(StepRecord::kStopDown) ? 1 : 0, row);
    t.WriteI32(f, csv_col::Discrete, s.Has(StepRecord::kDiscrete) ? 1 : 0, row);
    // Returns at the first row that fails to write, leaving the remaining steps unwritten.
    if (steps.WriteLine() == 0) return msg::Error;
  }
  return msg::Done;
}

MessageCode StepList::Load(RunLengthCodec& stream) {
  Free();
  std::uint8_t n = 0;
  // A count above kMaxSteps is refused before anything is allocated.
  if (stream.Decode(&n, 1) != msg::Done || n > kMaxSteps) return msg::Error;
  // All step bytes are decoded before Resize, so a failed decode leaves the list empty, as Free
  // left it.
  std::vector<std::uint8_t> raw(n * StepRecord::kStreamSize);
  if (n != 0 && stream.Decode(raw.data(), static_cast<std::int32_t>(raw.size())) != msg::Done)
    return msg::Error;
  const MessageCode rc = Resize(n);
  if (rc != msg::Done) return rc;
  ByteReader r(raw.data());
  for (std::uint32_t i = 0; i < n; ++i) ReadStep(r, steps_[i]);
  // Stream data may still use the old flag encoding, so it is normalised before the flags are
  // masked.
  Normalise();
  // Only the flags a step has are kept: Steps.csv carries no other.
  for (std::uint32_t i = 0; i < n; ++i)
    steps_[i].flags &= StepRecord::kDiscrete | StepRecord::kStopUp | StepRecord::kStopDown | StepRecord::kNormalised;
  return msg::Done;
}

MessageCode StepList::Save(RunLengthCodec& stream) const {
  // Writes a count byte, then each step in the layout Load reads.
  ByteWriter w;
  w.U8(count_);
  for (std::uint32_t i = 0; i < count_; ++i) WriteStep(w, steps_[i]);
  return w.EncodeTo(stream);
}

std::uint32_t StepList::StreamSize() const {
  // Builds the same bytes as Save only to measure their encoded size, so the two must stay in
  // step.
  ByteWriter w;
  w.U8(count_);
  for (std::uint32_t i = 0; i < count_; ++i) WriteStep(w, steps_[i]);
  return w.EncodedSize();
}

void StepList::Normalise() {
  for (std::uint32_t i = 0; i < count_; ++i) {
    StepRecord& s = steps_[i];
    if (!s.Has(StepRecord::kNormalised)) {
      // Only steps not yet normalised are reinterpreted, so running Normalise again changes
      // nothing.
      if (s.flags == 3) s.flags = 0;  // the old encoding's "no stop"
      s.flags |= StepRecord::kNormalised;
    }
  }
  // A stop is an edge shared by two neighbours.
  for (std::uint32_t i = 0; i < count_; ++i) {
    // A stop-down on step 2 gives step 1 a stop-up, and a stop-up on step 1 gives step 2 a
    // stop-down.
    if (i > 0 && steps_[i].Has(StepRecord::kStopDown)) steps_[i - 1].flags |= StepRecord::kStopUp;
    if (i + 1 < count_ && steps_[i].Has(StepRecord::kStopUp))
      steps_[i + 1].flags |= StepRecord::kStopDown;
  }
}

MessageCode StepList::Invert(std::uint16_t first, std::uint16_t last) {
  // A single step is left unmirrored.
  if (count_ < 2) return msg::Done;
  // The new array is built before the old one is freed, so on failure the list is unchanged.
  StepRecord* inverted = AllocateCountedArray<StepRecord>(count_);
  if (inverted == nullptr) return msg::Error;
  // Values mirror around first + last: with 0 and 255, steps 0-99 and 100-255 become 0-155 and
  // 156-255, in reversed order.
  const std::uint32_t sum = static_cast<std::uint32_t>(first) + last;
  for (std::uint32_t i = 0; i < count_; ++i) {
    const StepRecord& old = steps_[count_ - 1 - i];
    StepRecord& s = inverted[i];
    s = old;
    s.MinValue = static_cast<std::uint16_t>(sum - old.MaxValue);
    s.MaxValue = static_cast<std::uint16_t>(sum - old.MinValue);
    // Reversing the order turns an upper edge into a lower one, so the stops swap.
    s.flags &= ~(StepRecord::kStopUp | StepRecord::kStopDown);
    if (old.Has(StepRecord::kStopUp)) s.flags |= StepRecord::kStopDown;
    if (old.Has(StepRecord::kStopDown)) s.flags |= StepRecord::kStopUp;
  }
  FreeCountedArray(steps_);
  steps_ = inverted;
  return msg::Done;
}

// Assumes ascending steps. Picks the first step whose MaxValue reaches the value: with steps 0-99
// and 100-255, 100 gives 1, and anything above 255 also gives the last step, 1.
int StepList::StepOf(std::uint32_t value) const {
  if (count_ == 0) return -1;
  for (int i = 0; i < count_; ++i)
    if (steps_[i].MaxValue >= value) return i;
  return count_ - 1;
}

std::uint16_t StepList::NextStepValue(std::uint16_t value, bool stop) const {
  int s = StepOf(value);
  if (s < 0) return value;
  const int last = count_ - 1;
  // On the last step a discrete step stays put, a stop jumps to its maximum, and otherwise the
  // value rises by one up to that maximum.
  if (s == last) {
    const StepRecord& l = steps_[last];
    if (l.Has(StepRecord::kDiscrete)) return value;
    if (stop) return l.MaxValue;
    return value >= l.MaxValue ? value : static_cast<std::uint16_t>(value + 1);
  }
  if (stop) {
    while (s < last - 1 && !steps_[s].Has(StepRecord::kStopUp)) ++s;
  }
  return steps_[s + 1].Start();
}

std::uint16_t StepList::PreviousStepValue(std::uint16_t value, bool stop) const {
  int s = StepOf(value);
  if (s < 0) return value;
  // Mirrors NextStepValue: on the first step it falls by one down to the minimum, or jumps there
  // when stop is set.
  if (s == 0) {
    const StepRecord& f = steps_[0];
    if (f.Has(StepRecord::kDiscrete)) return value;
    if (stop) return f.MinValue;
    return value <= f.MinValue ? value : static_cast<std::uint16_t>(value - 1);
  }
  if (stop) {
    while (s > 1 && !steps_[s].Has(StepRecord::kStopDown)) --s;
  }
  return steps_[s - 1].Start();
}

std::uint16_t StepList::LowerStop(int index) const {
  if (count_ == 0) return 0;
  // Searches downward from index, clamped to the last step, for a stop-down, and falls back to the
  // first step's minimum.
  for (int i = std::min<int>(index, count_ - 1); i >= 0; --i)
    if (steps_[i].Has(StepRecord::kStopDown)) return steps_[i].MinValue;
  return steps_[0].MinValue;
}

std::uint16_t StepList::UpperStop(int index) const {
  if (count_ == 0) return 0;
  // Searches upward from index, raised to 0, for a stop-up, and falls back to the last step's
  // maximum.
  for (int i = std::max(index, 0); i < count_; ++i)
    if (steps_[i].Has(StepRecord::kStopUp)) return steps_[i].MaxValue;
  return steps_[count_ - 1].MaxValue;
}

// ---------------------------------------------------------- ParameterRecord

void ParameterRecord::Reset() {
  KelvoId = kNoParameter;
  Type = 9999;
  Bank = 9999;
  Home = 0;
  RestValue = 0;
  flags = 0;
  twin = 255;
  msg::CannotFail(Steps.Resize(0));  // emptying allocates nothing, so it cannot fail
}

// The plain fields are copied even when the step copy fails, and the step result is what is
// returned.
MessageCode ParameterRecord::CopyFrom(const ParameterRecord& other) {
  if (this == &other) return msg::Done;
  KelvoId = other.KelvoId;
  Type = other.Type;
  Bank = other.Bank;
  Home = other.Home;
  RestValue = other.RestValue;
  flags = other.flags;
  twin = other.twin;
  return Steps.CopyFrom(other.Steps);
}

MessageCode ParameterRecord::SetDefaultDimmer() {
  Reset();
  KelvoId = kCodeDimmer;
  Type = 3;
  Bank = 0;
  Home = 255;
  const MessageCode rc = Steps.SetDefault();
  // Runs even when SetDefault fails, and the rest value is then 0.
  SetRestValue();
  return rc;
}

// An inverted parameter rests at its last step's maximum, any other at its first step's minimum:
// one step of 1-255 gives 1, or 255 when inverted.
void ParameterRecord::SetRestValue() {
  const std::uint8_t n = Steps.Count();
  if (n == 0)
    RestValue = 0;
  else
    RestValue = Has(kInvert) ? Steps[n - 1].MaxValue : Steps[0].MinValue;
}

MessageCode ParameterRecord::Load(RunLengthCodec& stream) {
  std::uint8_t raw[kRecordSize];
  if (stream.Decode(raw, kRecordSize) != msg::Done) return msg::Error;
  // Reads the layout RecordBytes writes, skipping its two zero bytes after the code.
  ByteReader r(raw);
  KelvoId = r.U16();
  r.Skip(2);
  Type = r.U32();
  Bank = r.U32();
  Home = r.U16();
  RestValue = r.U16();
  flags = r.U32();
  twin = r.U8();
  // The code is converted once; setting the flag keeps a later load of a saved record from
  // converting it again.
  if (!Has(kCurrentFormat)) {
    KelvoId = ConvertOldParameterCode(KelvoId);
    flags |= kCurrentFormat;
  }
  KelvoId = LimitParameterCode(KelvoId);
  // Only the flags a parameter has are kept, and its rest value is worked
  // out from its steps: Parameter.csv carries neither otherwise.
  flags &= kJmpOnFade | kInvert | kExcFromLib | kTrack | kLtp | kResolution | kCurrentFormat;
  // The step list follows the record in the stream, and the stored rest value is replaced from the
  // steps.
  const MessageCode rc = Steps.Load(stream);
  SetRestValue();
  return rc;
}

namespace {
// Shared by Save and StreamSize, so the measured size matches what is written.
ByteWriter RecordBytes(const ParameterRecord& p) {
  ByteWriter w;
  w.U16(p.KelvoId);
  w.U16(0);
  w.U32(p.Type);
  w.U32(p.Bank);
  w.U16(p.Home);
  w.U16(p.RestValue);
  w.U32(p.flags);
  w.U8(p.twin);
  // Three zero bytes follow twin in the record.
  w.Zeros(3);
  return w;
}
}  // namespace

MessageCode ParameterRecord::Save(RunLengthCodec& stream) const {
  const MessageCode rc = RecordBytes(*this).EncodeTo(stream);
  return rc != msg::Done ? rc : Steps.Save(stream);
}

std::uint32_t ParameterRecord::StreamSize() const {
  return RecordBytes(*this).EncodedSize() + Steps.StreamSize();
}

MessageCode ParameterRecord::ReadCsv(CCsvFile& parameters, CCsvFile& steps, OffsetPair& offsets,
                                     const char* device_sw_version, bool& external, std::string* why) {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().parameter;
  // Outputs are set before any refusal, so the caller sees defined values on failure.
  twin = 255;
  external = false;
  const std::uint32_t at = parameters.Tell();
  if (ReadCsvRecord(parameters, f) != CsvRecordRead::Row)
    return RefuseCsvFile(why, parameters, "its rows end before all the parameter rows the device's NofPars counts");
  const char* row = parameters.LineText();
  if (CsvRowCutShort(f, row)) return RefuseCsvRow(why, parameters, at, "", kCsvRowCutShort);
  const CsvFieldWatch fields;

  t.ReadU16(f, csv_col::KelvoId, KelvoId, row, kNoParameter);
  // Old codes are recognised by the device's software version here, not by a flag as in the
  // stream.
  if (IsOldDeviceVersion(device_sw_version)) KelvoId = ConvertOldParameterCode(KelvoId);
  KelvoId = LimitParameterCode(KelvoId);
  // Flags start over with only kCurrentFormat; the columns below add the rest.
  flags = kCurrentFormat;
  t.ReadU32(f, csv_col::Type, Type, row, 0xFFFFFFFF);
  t.ReadU32(f, csv_col::Bank, Bank, row, 0xFFFFFFFF);
  t.ReadU16(f, csv_col::Home, Home, row, 65535);
  t.ReadU8(f, csv_col::Msb, offsets.Msb, row, 255);
  t.ReadU8(f, csv_col::Lsb, offsets.Lsb, row, 255);

  std::uint32_t v = 0;
  t.ReadU32(f, csv_col::Resolution, v, row, 0);
  // Only an exact 1 sets resolution; otherwise Lsb becomes 255, which WriteCsv reads as having no
  // Lsb.
  if (v == 1)
    flags |= kResolution;
  else
    offsets.Lsb = 255;
  const struct {
    const char* column;
    std::uint32_t bit;
  } kFlags[] = {{csv_col::Ltp, kLtp},           {csv_col::Track, kTrack},         {csv_col::Invert, kInvert},
                {csv_col::ExcFromLib, kExcFromLib}, {csv_col::JmpOnFade, kJmpOnFade}};
  // Each flag is set only when its column reads exactly 1.
  for (const auto& k : kFlags) {
    t.ReadU32(f, k.column, v, row, 0);
    if (v == 1) flags |= k.bit;
  }
  // Left out or empty, a parameter is no external one: a folder written by
  // hand may leave the column out.
  t.ReadU32(f, csv_col::External, v, row, 0);
  external = v != 0;

  std::uint32_t parameter_id = 0;
  // A missing id column leaves kUnknownParameterId, so the step rows are taken in order without id
  // checks.
  t.ReadU32(f, csv_col::ParameterId, parameter_id, row, 0xFFFFFFFF);
  std::uint32_t n = 0;
  // A missing NofSteps column leaves 255, which is more than a list holds, so it is refused with
  // "the file has no such column".
  t.ReadU32(f, csv_col::NofSteps, n, row, 255);
  if (fields.Tripped()) return RefuseCsvRow(why, parameters, at, fields.Column(), fields.What());
  if (n > StepList::kMaxSteps)  // more rows than a list can hold
    return RefuseCsvRow(why, parameters, at, csv_col::NofSteps,
                        t.FindColumn(f, csv_col::NofSteps) < 0 ? "the file has no such column"
                                                               : "a parameter has 128 steps at most");
  if (Steps.Resize(n) != msg::Done) return msg::OutOfMemory;
  // Step rows are read right after the parameter row, consuming exactly NofSteps of them.
  if (Steps.ReadCsv(steps, parameter_id, why) != msg::Done) return msg::Error;

  // The file keeps steps upright, so an inverted parameter mirrors them between the first minimum
  // and the last maximum.
  if (Has(kInvert) && Steps.Count() != 0 &&
      Steps.Invert(Steps[0].MinValue, Steps[Steps.Count() - 1].MaxValue) != msg::Done)
    return msg::OutOfMemory;
  SetRestValue();
  return msg::Done;
}

MessageCode ParameterRecord::WriteCsv(CCsvFile& parameters, CCsvFile& steps,
                                      std::uint32_t device_id, OffsetPair offsets,
                                      bool external) const {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t& f = RigFormats().parameter;
  const std::uint32_t parameter_id = MakeParameterId(KelvoId, device_id);
  BeginCsvRecord(parameters, f, CsvHeader(kCsvParameter));
  CsvLine& row = parameters.Line();
  t.WriteU32(f, csv_col::ParameterId, parameter_id, row);
  t.WriteU16(f, csv_col::KelvoId, KelvoId, row);
  t.WriteString(f, csv_col::Name, ParameterShortName(KelvoId), row);
  t.WriteU32(f, csv_col::Type, Type, row);
  t.WriteU32(f, csv_col::Bank, Bank, row);
  t.WriteU32(f, csv_col::DeviceId, device_id, row);
  t.WriteU16(f, csv_col::Home, Home, row);
  t.WriteI32(f, csv_col::Resolution, Has(kResolution) ? 1 : 0, row);
  t.WriteI32(f, csv_col::Ltp, Has(kLtp) ? 1 : 0, row);
  t.WriteI32(f, csv_col::Track, Has(kTrack) ? 1 : 0, row);
  t.WriteI32(f, csv_col::Invert, Has(kInvert) ? 1 : 0, row);
  t.WriteI32(f, csv_col::ExcFromLib, Has(kExcFromLib) ? 1 : 0, row);
  t.WriteI32(f, csv_col::JmpOnFade, Has(kJmpOnFade) ? 1 : 0, row);
  t.WriteU8(f, csv_col::Msb, offsets.Msb, row);
  // An Lsb of 255 means none, so that column is left empty.
  if (offsets.Lsb < 255) t.WriteU8(f, csv_col::Lsb, offsets.Lsb, row);
  t.WriteI32(f, csv_col::External, external ? 1 : 0, row);
  t.WriteU8(f, csv_col::NofSteps, Steps.Count(), row);
  if (parameters.WriteLine() == 0) return msg::Error;

  // An inverted parameter holds its steps turned round; the file keeps them
  // the right way up, so that loading (which turns them) gives them back.
  if (Has(kInvert) && Steps.Count() > 1) {
    // A separate copy is turned back, leaving this record's Steps untouched; inverting again with
    // the same bounds restores them, so 0-155 and 156-255 with 0 and 255 give 0-99 and 100-255.
    StepList upright;
    if (upright.CopyFrom(Steps) != msg::Done ||
        upright.Invert(Steps[0].MinValue, Steps[Steps.Count() - 1].MaxValue) != msg::Done)
      return msg::OutOfMemory;
    return upright.WriteCsv(steps, parameter_id);
  }
  return Steps.WriteCsv(steps, parameter_id);
}

std::uint8_t ParameterRecord::MoveWithinSteps(std::uint16_t base, std::int32_t delta,
                                              std::uint16_t& value) const {
  if (delta == 0) return 0;
  // Computed in 64 bits so that a large delta cannot overflow before clamping.
  std::int64_t target = static_cast<std::int64_t>(base) + delta;
  // Stops are judged from the current value's step, while the target is measured from base.
  const int s = Steps.StepOf(value);
  std::uint8_t held = 0;
  if (s >= 0) {
    const StepRecord& step = Steps[s];
    if (target <= value) {
      // Moving down stops at the current step's minimum when it has a stop-down or is the first
      // step; otherwise it stops at the nearest stop-down below.
      const std::uint16_t edge =
          step.Has(StepRecord::kStopDown) || s == 0 ? step.MinValue : Steps.LowerStop(s - 1);
      if (target < edge) {
        target = edge;
        held = 2;
      }
    } else {
      // Example: steps 0-99 with a stop-up and 100-255; value 50, base 50, delta +80 gives target
      // 130, which is held at 99 and returns 1.
      const std::uint16_t edge = step.Has(StepRecord::kStopUp) || s == Steps.Count() - 1
                                     ? step.MaxValue
                                     : Steps.UpperStop(s + 1);
      if (target > edge) {
        target = edge;
        held = 1;
      }
    }
  }
  value = static_cast<std::uint16_t>(std::clamp<std::int64_t>(target, 0, 65535));
  const int t = Steps.StepOf(value);
  // Landing on a discrete step snaps the value to its Middle.
  if (t >= 0 && Steps[t].Has(StepRecord::kDiscrete)) value = Steps[t].Middle();
  return held;
}

std::uint16_t ParameterRecord::LevelToValue(std::uint8_t level) const {
  if (level == 0) return 0;
  // Levels 0 and 255 map straight through; without steps the level is the value.
  if (level == 255) return 255;
  if (Steps.Count() == 0) return level;
  const std::uint16_t first = Steps[0].MinValue;
  std::uint32_t range = static_cast<std::uint16_t>(Steps[Steps.Count() - 1].MaxValue - first);
  // With resolution, the span is scaled to its high byte: a span of 65535 becomes 255, so level
  // 128 from first 0 gives 128.
  if (Has(kResolution)) range = range >= 256 ? range >> 8 : 1;
  // Example without resolution: steps 0-999 and level 128 give 128 * 999 / 255 = 501.
  return static_cast<std::uint16_t>(first + level * range / 255);
}

// ------------------------------------------------------- CParameterBankList

void CParameterBankList::Clear() {
  merged_ = 0;
  std::memset(present_, 0, sizeof present_);
  std::fill(std::begin(ids_), std::end(ids_), kNoParameter);
  std::fill(std::begin(banks_), std::end(banks_), 0);
}

std::uint32_t CParameterBankList::Count() const {
  // Entries are packed from the start, and the first kNoParameter ends them.
  std::uint32_t n = 0;
  while (n < kMaxEntries && ids_[n] != kNoParameter) ++n;
  return n;
}

bool CParameterBankList::Contains(std::uint16_t code) const {
  // A bit set of 512 codes, eight to a byte, so codes from 512 up never count as present.
  return code < 512 && (present_[code / 8] >> (code % 8) & 1) != 0;
}

void CParameterBankList::Append(std::uint16_t code, std::uint32_t bank) {
  const std::uint32_t n = Count();
  // Duplicates are not checked here; AddDevice asks Contains first.
  if (code >= 511 || n >= kMaxEntries) return;
  ids_[n] = code;
  banks_[n] = bank;
  present_[code / 8] |= static_cast<std::uint8_t>(1u << (code % 8));
}

void CParameterBankList::AddDevice(const DeviceType& device, std::uint32_t index) {
  // merged_ holds one bit for each device index below 32, so a device is merged only once.
  if (index >= 32 || (merged_ >> index & 1) != 0) return;
  for (std::uint32_t i = 0; i < device.NofPars(); ++i) {
    const ParameterRecord& p = device.Parameter(i);
    // The first bank seen for a code is kept.
    if (!Contains(p.KelvoId)) Append(p.KelvoId, p.Bank);
  }
  SortByBank();
  merged_ |= 1u << index;
}

void CParameterBankList::SortByBank() {
  std::uint16_t ids[kMaxEntries];
  std::uint32_t banks[kMaxEntries];
  std::uint32_t n = 0;
  const std::uint32_t count = Count();
  // Groups entries by bank 0, 1, then 2, keeping their order within a bank; entries of any other
  // bank are not carried over: (5,1), (1,0), (7,2), (9,4) become (1,0), (5,1), (7,2).
  for (std::uint32_t bank = 0; bank < 3; ++bank) {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (banks_[i] != bank) continue;
      ids[n] = ids_[i];
      banks[n] = bank;
      ++n;
    }
  }
  // Filling the rest with kNoParameter makes Count stop at n.
  std::fill(std::begin(ids_), std::end(ids_), kNoParameter);
  std::copy(ids, ids + n, ids_);
  std::copy(banks, banks + n, banks_);
}

}  // namespace kelvo
