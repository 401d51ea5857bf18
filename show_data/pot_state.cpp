/*
 * Reads and writes the settings of one playback in three forms: defaults taken from the show
 * header, one SnapEntry.csv row through the shared column table, and the fixed 120-byte binary
 * record. Reset and PartialReset set the state a row read starts from, so a column a row lacks
 * keeps the fallback its read call names. WriteCsv leaves out optional columns that hold their
 * "none" value, and ReadSnapEntryRow turns them back into that value. The CSV row has no
 * CurrentObject or NextObject column, so those come only from the binary record or stay as they
 * were before a row is read.
 */
#include "show_data/pot_state.h"

#include "platform/bytes.h"
#include "platform/kelvo_types.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
// Directory kind of scenes: the default object time of a playback.
constexpr std::uint32_t kSceneKind = 1;
}  // namespace

// Starts from a default-built PotState. It then takes from the header the fade time, the
// scene-kind default time pairs with pair 2 set to the header time, and the chase pattern of the
// loop settings.
void PotState::Reset(const ShowHeader& header) {
  const PotState fresh;
  *this = fresh;
  Fade.FadeTime = header.Time;
  Times.SetDefaults(kSceneKind, header);
  Times.pairs[2].time = header.Time;
  Loop.Pattern = header.ChsPtrn;
}

// CurrentObject, NextObject, S2LFreq and S2LThreshold survive as well as the fields the
// declaration lists. The loop settings and every other field come back as Reset sets them.
void PotState::PartialReset(const ShowHeader& header, bool keep_mode) {
  const FadeSettings fade = Fade;
  const TimePairRecord times = Times;
  const PlaybackKind mode = Mode;
  const std::uint32_t assign = AssignState;
  const std::uint32_t current = CurrentObject, next = NextObject;
  const std::uint32_t freq = S2LFreq, threshold = S2LThreshold;
  Reset(header);
  Fade = fade;
  Times = times;
  CurrentObject = current;
  NextObject = next;
  S2LFreq = freq;
  S2LThreshold = threshold;
  if (keep_mode) {
    Mode = mode;
    AssignState = assign;
  }
}

MessageCode PotState::ReadSnapEntryRow(std::uint8_t format, const char* line, std::uint32_t snap_id,
                                       const ShowHeader& header) {
  // With keep_mode false, Mode is kEmpty and AssignState is 0 until the row says otherwise. The
  // earlier fade settings and time pairs stay as the starting point.
  PartialReset(header, false);
  const CCsvColumnTable& t = CsvColumnTable();
  std::int32_t id = 0;
  t.ReadI32(format, csv_col::SnapId, id, line, -1);
  // A missing SnapId column reads as -1, which is 0xFFFFFFFF as unsigned, so the row is refused
  // unless that is the snap asked for.
  if (static_cast<std::uint32_t>(id) != snap_id) return msg::Error;
  std::uint32_t kind = 0;
  t.ReadU32(format, csv_col::Mode, kind, line, 0);
  Mode = static_cast<PlaybackKind>(kind);
  // A row for an empty playback carries only its Mode, so every other field stays as PartialReset
  // left it.
  if (Mode == PlaybackKind::kEmpty) return msg::Done;
  if (Fade.ReadCsv(format, line) != msg::Done || Loop.ReadCsv(format, line) != msg::Done)
    return msg::Error;
  Times.ReadColumns(format, line, kSceneKind, header);
  // Reads the column as signed, with -1 when it is missing, so an absent column stores 0xFFFFFFFF.
  auto u32 = [&](const char* column, std::uint32_t& dst) {
    std::int32_t v = 0;
    t.ReadI32(format, column, v, line, -1);
    dst = static_cast<std::uint32_t>(v);
  };
  u32(csv_col::LprTmChng, LprTmChng);
  u32(csv_col::AssignState, AssignState);
  t.ReadU16(format, csv_col::EffRateAmp, EffRateAmp, line, 65535);
  t.ReadU16(format, csv_col::PotMode, PotMode, line, 0);
  t.ReadU16(format, csv_col::SubMaster, SubMaster, line, 65535);
  u32(csv_col::AssignmentNum, AssignmentNum);
  u32(csv_col::CurrStep, CurrStep);
  u32(csv_col::NextStep, NextStep);
  // Written only when set: a missing column is "none" (0xFFFF), as stored.
  std::int32_t freq = 0;
  t.ReadI32(format, csv_col::S2LFreq, freq, line, 0xFFFF);
  S2LFreq = static_cast<std::uint32_t>(freq);
  u32(csv_col::S2LThreshold, S2LThreshold);
  u32(csv_col::AssChngMsk, AssChngMsk);
  u32(csv_col::TmChngMsk, TmChngMsk);
  // A missing mask column reads as 0xFFFFFFFF and is stored as 0, and so is 0xFFFFFFFE.
  if (AssChngMsk >= 0xFFFFFFFEu) AssChngMsk = 0;
  if (TmChngMsk >= 0xFFFFFFFEu) TmChngMsk = 0;
  return msg::Done;
}

MessageCode PotState::WriteCsv(std::uint8_t format, CsvLine& line) const {
  if (format == kNoCsvFormat) return msg::Done;
  const CCsvColumnTable& t = CsvColumnTable();
  t.WriteU32(format, csv_col::Mode, static_cast<std::uint32_t>(Mode), line);
  if (Mode == PlaybackKind::kEmpty) return msg::Done;
  if (Fade.WriteCsv(format, line) != msg::Done || Loop.WriteCsv(format, line) != msg::Done)
    return msg::Error;
  Times.WriteColumns(format, line);
  t.WriteU32(format, csv_col::LprTmChng, LprTmChng, line);
  t.WriteU32(format, csv_col::AssignState, AssignState, line);
  t.WriteU16(format, csv_col::EffRateAmp, EffRateAmp, line);
  t.WriteU16(format, csv_col::PotMode, PotMode, line);
  // SubMaster and S2LFreq are written only when they differ from their read fallbacks (65535 and
  // 0xFFFF). The next four columns are written only when they are not kNone32.
  if (SubMaster < 65535) t.WriteU16(format, csv_col::SubMaster, SubMaster, line);
  if (AssignmentNum != kNone32) t.WriteU32(format, csv_col::AssignmentNum, AssignmentNum, line);
  if (CurrStep != kNone32) t.WriteU32(format, csv_col::CurrStep, CurrStep, line);
  if (NextStep != kNone32) t.WriteU32(format, csv_col::NextStep, NextStep, line);
  if (S2LFreq != 65535) t.WriteU32(format, csv_col::S2LFreq, S2LFreq, line);
  if (S2LThreshold != kNone32) t.WriteU32(format, csv_col::S2LThreshold, S2LThreshold, line);
  t.WriteU32(format, csv_col::AssChngMsk, AssChngMsk, line);
  t.WriteU32(format, csv_col::TmChngMsk, TmChngMsk, line);
  return msg::Done;
}

void PotState::Put(std::uint8_t* p) const {
  PutU32(p, Fade.FadeTime);
  p[4] = Fade.SoftLevel;
  // Bytes 5 and 59 are unused and are written as zero, so every byte of the record is set.
  p[5] = 0;
  PutU16(p + 6, Fade.RateAmp);
  // The time pairs fill bytes 8 to 55, and the loop settings start at 56.
  Times.Put(p + 8);
  PutU16(p + 56, Loop.Loops);
  p[58] = Loop.Pattern;
  p[59] = 0;
  PutU32(p + 60, Loop.flags);
  PutU32(p + 64, static_cast<std::uint32_t>(Mode));
  PutU32(p + 68, AssignState);
  PutU16(p + 72, EffRateAmp);
  PutU16(p + 74, SubMaster);
  PutU32(p + 76, AssignmentNum);
  PutU32(p + 80, CurrStep);
  PutU32(p + 84, NextStep);
  PutU32(p + 88, CurrentObject);
  PutU32(p + 92, NextObject);
  PutU32(p + 96, S2LFreq);
  PutU32(p + 100, S2LThreshold);
  PutU32(p + 104, PotMode);
  PutU32(p + 108, AssChngMsk);
  PutU32(p + 112, TmChngMsk);
  PutU32(p + 116, LprTmChng);
}

void PotState::Get(const std::uint8_t* p) {
  Fade = {GetU32(p), p[4], GetU16(p + 6)};
  Times.Get(p + 8);
  Loop = {GetU16(p + 56), p[58], GetU32(p + 60)};
  Mode = static_cast<PlaybackKind>(GetU32(p + 64));
  AssignState = GetU32(p + 68);
  EffRateAmp = GetU16(p + 72);
  SubMaster = GetU16(p + 74);
  AssignmentNum = GetU32(p + 76);
  CurrStep = GetU32(p + 80);
  NextStep = GetU32(p + 84);
  CurrentObject = GetU32(p + 88);
  NextObject = GetU32(p + 92);
  S2LFreq = GetU32(p + 96);
  S2LThreshold = GetU32(p + 100);
  PotMode = GetU16(p + 104);
  AssChngMsk = GetU32(p + 108);
  TmChngMsk = GetU32(p + 112);
  LprTmChng = GetU32(p + 116);
}

}  // namespace kelvo
