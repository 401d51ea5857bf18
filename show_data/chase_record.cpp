/*
 * Reads and writes a chase's fields at fixed offsets in a NamedRecord's bytes, and converts a
 * chase to and from one Chasers.csv row. FadeSettings and LoopSettings are plain values: the
 * getters decode them from the bytes and the setters encode them back. A CSV read changes copies
 * of the settings, which are stored only if both read. Step edits follow the same pattern: Steps
 * gathers the step bytes, First, Last, NofSteps and the loop flags into a ChaseStepSet, the set is
 * edited, and PutSteps writes everything back only when the edit succeeds.
 */
#include "show_data/chase_record.h"

#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/record_csv.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {

// Byte offsets within the record, matching the layout in the header; the seven step bytes begin at
// kSteps.
constexpr std::uint32_t kFadeTime = 24;
constexpr std::uint32_t kSoftLevel = 28;
constexpr std::uint32_t kRateAmp = 30;
constexpr std::uint32_t kFirst = 32;
constexpr std::uint32_t kLast = 33;
constexpr std::uint32_t kNofSteps = 34;
constexpr std::uint32_t kBOStep = 35;
constexpr std::uint32_t kLoops = 36;
constexpr std::uint32_t kPattern = 38;
constexpr std::uint32_t kFlags = 40;
constexpr std::uint32_t kSteps = 44;
constexpr std::uint32_t kStepBytes = 7;

struct FlagColumn {
  const char* name;
  std::uint32_t bit;
};
// One table drives both ReadCsv and WriteCsv, so each 0/1 column always maps to the same loop flag
// bit.
constexpr FlagColumn kFlagColumns[] = {{csv_col::Direction, loop_flag::Direction},
                                       {csv_col::Rewind, loop_flag::Rewind},
                                       {csv_col::Manual, loop_flag::Manual},
                                       {csv_col::Loop, loop_flag::Loop},
                                       {csv_col::S2L, loop_flag::S2L}};


}  // namespace

// --- settings ------------------------------------------------------------------------

MessageCode FadeSettings::ReadCsv(std::uint8_t format, const char* line) {
  // With no format nothing is read, and every setting keeps its current value.
  if (format == kNoCsvFormat) return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  std::int32_t time = 0;
  // A missing FadeTime column reads as -1, which the cast turns into 0xFFFFFFFF, the struct's
  // default.
  t.ReadI32(format, csv_col::FadeTime, time, line, -1);
  FadeTime = static_cast<std::uint32_t>(time);
  t.ReadU8(format, csv_col::SoftLevel, SoftLevel, line, 0xFF);
  t.ReadU16(format, csv_col::RateAmp, RateAmp, line, 0xFFFF);
  return msg::Done;
}

MessageCode FadeSettings::WriteCsv(std::uint8_t format, CsvLine& line) const {
  if (format == kNoCsvFormat) return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  t.WriteU32(format, csv_col::FadeTime, FadeTime, line);
  t.WriteU8(format, csv_col::SoftLevel, SoftLevel, line);
  t.WriteI16(format, csv_col::RateAmp, static_cast<std::int16_t>(RateAmp), line);
  return msg::Done;
}

void FadeSettings::CopyMasked(const FadeSettings& src, std::uint32_t mask) {
  if (mask & 0x1) FadeTime = src.FadeTime;
  if (mask & 0x2) SoftLevel = src.SoftLevel;
  if (mask & 0x4) RateAmp = src.RateAmp;
}

MessageCode LoopSettings::ReadCsv(std::uint8_t format, const char* line) {
  if (format == kNoCsvFormat) return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  std::int16_t loops = 0;
  // A missing Loops column reads as -1 and is stored as 65535.
  t.ReadI16(format, csv_col::Loops, loops, line, -1);
  Loops = static_cast<std::uint16_t>(loops);
  t.ReadU8(format, csv_col::Pattern, Pattern, line, 0xFF);
  // Flags are cleared first, so only the row's set columns survive.
  flags = 0;
  for (const FlagColumn& c : kFlagColumns) {
    std::uint32_t v = 0;
    t.ReadU32(format, c.name, v, line, 0);
    if (v != 0) flags |= c.bit;
  }
  return msg::Done;
}

MessageCode LoopSettings::WriteCsv(std::uint8_t format, CsvLine& line) const {
  if (format == kNoCsvFormat) return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  t.WriteU16(format, csv_col::Loops, Loops, line);
  t.WriteU8(format, csv_col::Pattern, Pattern, line);
  for (const FlagColumn& c : kFlagColumns) t.WriteU32(format, c.name, (flags & c.bit) ? 1 : 0, line);
  return msg::Done;
}

void LoopSettings::CopyMasked(const LoopSettings& src, std::uint32_t mask) {
  // Each low mask bit selects one flag bit. For example, mask 0x10008 copies the Loop flag and
  // Loops.
  const std::uint32_t bits = mask & 0xFFFF;
  flags = (flags & ~bits) | (src.flags & bits);
  if (mask & 0x10000) Loops = src.Loops;
  if (mask & 0x20000) Pattern = src.Pattern;
}

// --- the record ------------------------------------------------------------------------

MessageCode ChaseRecord::Init(const ShowHeader& header) {
  // Init fails, and its code is returned, when the capacity cannot hold the fixed part.
  const MessageCode rc = rec_.Init(kFixedSize);
  if (rc != msg::Done) return rc;
  std::uint8_t* p = rec_.Bytes();
  // Zeroing everything after the head leaves no steps and zeroes First, Last and NofSteps.
  std::memset(p + NamedRecord::kHeadSize, 0, kFixedSize - NamedRecord::kHeadSize);
  FadeSettings fade;
  fade.FadeTime = header.DefaultTime[TimeKind::Chase];
  fade.SoftLevel = 0;
  fade.RateAmp = 100;
  SetFade(fade);
  p[kBOStep] = kNoStep;  // First, Last and NofSteps stay 0
  LoopSettings loop;
  // Loops and flags keep the LoopSettings defaults: endless, with Rewind set.
  loop.Pattern = header.ChsPtrn;
  SetLoop(loop);
  return msg::Done;
}

FadeSettings ChaseRecord::Fade() const {
  const std::uint8_t* p = rec_.Bytes();
  return {GetU32(p + kFadeTime), p[kSoftLevel], GetU16(p + kRateAmp)};
}

void ChaseRecord::SetFade(const FadeSettings& f) {
  std::uint8_t* p = rec_.Bytes();
  PutU32(p + kFadeTime, f.FadeTime);
  p[kSoftLevel] = f.SoftLevel;
  PutU16(p + kRateAmp, f.RateAmp);
}

LoopSettings ChaseRecord::Loop() const {
  const std::uint8_t* p = rec_.Bytes();
  return {GetU16(p + kLoops), p[kPattern], GetU32(p + kFlags)};
}

void ChaseRecord::SetLoop(const LoopSettings& l) {
  std::uint8_t* p = rec_.Bytes();
  PutU16(p + kLoops, l.Loops);
  p[kPattern] = l.Pattern;
  PutU32(p + kFlags, l.flags);
}

std::uint8_t ChaseRecord::First() const { return rec_.Bytes()[kFirst]; }
std::uint8_t ChaseRecord::Last() const { return rec_.Bytes()[kLast]; }
std::uint8_t ChaseRecord::NofSteps() const { return rec_.Bytes()[kNofSteps]; }
std::uint8_t ChaseRecord::BOStep() const { return rec_.Bytes()[kBOStep]; }
void ChaseRecord::SetBOStep(std::uint8_t step) { rec_.Bytes()[kBOStep] = step; }

ChaseStepSet ChaseRecord::Steps() const {
  const std::uint8_t* p = rec_.Bytes();
  ChaseStepSet set;
  std::memcpy(set.Steps, p + kSteps, kStepBytes);
  set.First = p[kFirst];
  set.Last = p[kLast];
  set.NofSteps = p[kNofSteps];
  // The loop flags go into the set because step edits also update the Loop flag.
  set.LoopFlags = GetU32(p + kFlags);
  return set;
}

bool ChaseRecord::HasStep(std::uint8_t s) const { return Steps().HasStep(s); }

void ChaseRecord::PutSteps(const ChaseStepSet& set) {
  std::uint8_t* p = rec_.Bytes();
  std::memcpy(p + kSteps, set.Steps, kStepBytes);
  p[kFirst] = set.First;
  p[kLast] = set.Last;
  p[kNofSteps] = set.NofSteps;
  PutU32(p + kFlags, set.LoopFlags);
}

// Copy, modify, store: if the set refuses the step, the record is unchanged.
MessageCode ChaseRecord::AddStep(std::uint8_t s) {
  ChaseStepSet set = Steps();
  const MessageCode rc = set.AddStep(s);
  if (rc == msg::Done) PutSteps(set);
  return rc;
}

MessageCode ChaseRecord::RemoveStep(std::uint8_t s) {
  ChaseStepSet set = Steps();
  const MessageCode rc = set.RemoveStep(s);
  if (rc == msg::Done) PutSteps(set);
  return rc;
}

MessageCode ChaseRecord::ReadCsv(std::uint8_t format, const char* line, std::uint32_t& number) {
  const CCsvColumnTable& t = CsvColumnTable();
  std::uint8_t* p = rec_.Bytes();
  std::int32_t id = 0;
  t.ReadI32(format, csv_col::ChaserId, id, line, -1);
  // A missing or negative id names no chase (and -1 would read as the
  // directory's "no number").
  if (id < 0) return msg::IllegalNumber;
  // The file stores number times 100, and the division truncates: id 1234 gives chase 12.
  number = static_cast<std::uint32_t>(id / 100);
  // A missing BOStep column reads as kNoStep.
  t.ReadU8(format, csv_col::BOStep, p[kBOStep], line, kNoStep);
  // The settings start from the record's values, so columns the format lacks keep them.
  FadeSettings fade = Fade();
  LoopSettings loop = Loop();
  if (fade.ReadCsv(format, line) != msg::Done || loop.ReadCsv(format, line) != msg::Done)
    return msg::Error;
  SetFade(fade);
  SetLoop(loop);
  ChaseStepSet set;
  set.LoopFlags = loop.flags;
  // Only six step-bit columns are read, and a missing block reads as 0.
  for (std::uint32_t b = 0; b < 6; ++b) t.ReadU8(format, csv_col::ChaseStepBlocks[b], set.Steps[b], line, 0);
  // The row's First, Last and NofSteps may disagree with its steps (or lie
  // outside 0..47); the step bytes decide, so nothing indexes past the set.
  // Each is still read in its width, so that one that is no such number
  // refuses the row.
  std::uint8_t worked_out_again = 0;
  for (const char* column : {csv_col::First, csv_col::Last, csv_col::NofSteps})
    t.ReadU8(format, column, worked_out_again, line, 0);
  set.First = set.FirstStep();
  set.Last = set.LastStep();
  set.NofSteps = set.CountSteps();
  PutSteps(set);
  std::string name;
  t.ReadString(format, csv_col::Name, name, line);
  // An empty name leaves the record's name as it was. Only a failure from SetName stops the read;
  // any other code ends as Done.
  const MessageCode named = name.empty() ? msg::Done : rec_.SetName(name.c_str());
  if (msg::IsFailure(named)) return named;
  return msg::Done;
}

MessageCode ChaseRecord::WriteCsv(CCsvFile& file, std::uint8_t& format, std::uint32_t number) const {
  const CCsvColumnTable& t = CsvColumnTable();
  BeginCsvRecord(file, format, CsvHeader(kCsvChasers));
  CsvLine& row = file.Line();
  WriteRecordName(format, rec_, row);
  // Written as number times 100, which the read's division by 100 undoes.
  t.WriteU32(format, csv_col::ChaserId, number * 100, row);
  const std::uint8_t* p = rec_.Bytes();
  t.WriteU8(format, csv_col::First, p[kFirst], row);
  t.WriteU8(format, csv_col::Last, p[kLast], row);
  t.WriteU8(format, csv_col::NofSteps, p[kNofSteps], row);
  if (Fade().WriteCsv(format, row) != msg::Done || Loop().WriteCsv(format, row) != msg::Done)
    return msg::Error;
  // Empty step blocks are left out, since a missing block reads back as 0. Non-empty blocks are
  // written as signed 8-bit values.
  for (std::uint32_t b = 0; b < 6; ++b)
    if (p[kSteps + b] != 0)
      t.WriteI8(format, csv_col::ChaseStepBlocks[b], static_cast<std::int8_t>(p[kSteps + b]), row);
  t.WriteU8(format, csv_col::BOStep, p[kBOStep], row);
  return file.WriteLine() != 0 ? msg::Done : msg::Error;
}

}  // namespace kelvo
