/*
 * Keeps a snap inside a fixed 2832-byte NamedRecord buffer and reads and writes its fields at
 * fixed offsets: times, 22 playback entries, the loop, the trigger, three sound-to-light bands and
 * the priority order. Entries are filled by storing a playback or by reading CSV rows, and are
 * given back to a playback by ApplyEntry. An entry that plays a live scene gets a private copy of
 * that scene in the object directory. ClearEntry deletes that copy when it is given a directory,
 * so storing over an entry or resetting it frees the copy it owned. The CSV pair writes one Snaps
 * row per snap and 22 SnapEntry rows that carry the same SnapId.
 */
#include "show_data/snap_record.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/bytes.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/object_directory.h"
#include "show_data/playback_slots.h"
#include "show_data/pot_priority.h"
#include "show_data/record_csv.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {
// Byte offsets into the record; they must match the layout described in the class header.
constexpr std::uint32_t kTimes = 24;
constexpr std::uint32_t kEntriesAt = 72;
constexpr std::uint32_t kLoopLink = 2712;
constexpr std::uint32_t kLoopCount = 2716;
constexpr std::uint32_t kSelected = 2720;
constexpr std::uint32_t kTrigger = 2721;
constexpr std::uint32_t kS2LEnabled = 2724;
constexpr std::uint32_t kBands = 2728;
constexpr std::uint32_t kBandSize = 20;
constexpr std::uint32_t kPrio = 2788;
constexpr std::uint32_t kInverse = 2810;
constexpr std::uint32_t kSceneKind = 1;
constexpr std::uint32_t kFirstLiveScene = 1001;
constexpr std::uint32_t kLastLiveScene = 1023;
// A mask with one bit per time pair, so LoadTimeSet takes all of them.
constexpr std::uint32_t kAllPairs = (1u << TimePairRecord::kPairs) - 1;

// A missing column leaves v at the 0xFFFFFFFF default, which is swapped for `fallback`; a stored
// 0xFFFFFFFF reads as missing too.
std::uint32_t ReadBandValue(std::uint8_t format, const char* column, const char* line,
                            std::uint32_t fallback) {
  std::uint32_t v = 0;
  CsvColumnTable().ReadU32(format, column, v, line, 0xFFFFFFFFu);
  return v == 0xFFFFFFFFu ? fallback : v;
}
}  // namespace

MessageCode SnapRecord::Init(std::uint32_t kind, const ShowHeader& header) {
  // When the buffer cannot hold kFixedSize, the code from rec_.Init is returned and nothing is
  // written.
  const MessageCode rc = rec_.Init(kFixedSize);
  if (rc != msg::Done) return rc;
  std::uint8_t* p = rec_.Bytes();
  // Zeroing leaves the trigger byte at 0, so Trigger() reads 255, which means none, and S2L is
  // left disabled.
  std::memset(p + NamedRecord::kHeadSize, 0, kFixedSize - NamedRecord::kHeadSize);
  TimePairRecord times;
  times.SetDefaults(kind, header);
  SetTimes(times);
  PotState empty;
  empty.Reset(header);
  for (std::uint32_t i = 0; i < kEntries; ++i) PutEntry(i, empty);
  // A link of 0xFFFFFFFF with count 0 is also what ReadCsv stores when the LoopLink column is
  // missing.
  SetLoop(0xFFFFFFFFu, 0);
  p[kSelected] = 0xFF;
  for (std::uint32_t b = 0; b < 3; ++b) SetBand(b, SoundToLightBand{b});
  // The null directory means no scene is deleted: a freshly zeroed record owns no private copies.
  ResetEntries(nullptr);
  return msg::Done;
}

TimePairRecord SnapRecord::Times() const {
  TimePairRecord t;
  t.Get(rec_.Bytes() + kTimes);
  return t;
}
void SnapRecord::SetTimes(const TimePairRecord& t) { t.Put(rec_.Bytes() + kTimes); }

PotState SnapRecord::Entry(std::uint32_t i) const {
  PotState s;
  if (i < kEntries) s.Get(rec_.Bytes() + kEntriesAt + PotState::kBytes * i);
  return s;
}
void SnapRecord::SetEntryState(std::uint32_t i, std::uint32_t state) {
  if (i >= kEntries) return;
  PotState s = Entry(i);
  s.AssignState = state;
  PutEntry(i, s);
}
void SnapRecord::PutEntry(std::uint32_t i, const PotState& s) {
  s.Put(rec_.Bytes() + kEntriesAt + PotState::kBytes * i);
}

std::uint32_t SnapRecord::LoopLink() const { return GetU32(rec_.Bytes() + kLoopLink); }
std::uint32_t SnapRecord::LoopCount() const { return GetU32(rec_.Bytes() + kLoopCount); }
void SnapRecord::SetLoop(std::uint32_t link, std::uint32_t count) {
  PutU32(rec_.Bytes() + kLoopLink, link);
  PutU32(rec_.Bytes() + kLoopCount, count);
}
std::uint8_t SnapRecord::SelectedEntry() const { return rec_.Bytes()[kSelected]; }
// The byte holds the trigger plus one, so a stored 0 wraps to 255 (none) and a stored 3 reads as
// trigger 2.
std::uint8_t SnapRecord::Trigger() const { return static_cast<std::uint8_t>(rec_.Bytes()[kTrigger] - 1); }
void SnapRecord::SetTrigger(std::uint8_t trigger) {
  rec_.Bytes()[kTrigger] = static_cast<std::uint8_t>(trigger + 1);
}
std::uint8_t SnapRecord::S2LEnabled() const { return rec_.Bytes()[kS2LEnabled]; }

SoundToLightBand SnapRecord::Band(std::uint32_t b) const {
  // b is taken modulo 3, so any b reaches one of the three bands; b = 4 gives band 1.
  const std::uint8_t* p = rec_.Bytes() + kBands + kBandSize * (b % 3);
  return {GetU32(p), GetU32(p + 4), GetU32(p + 8), GetU32(p + 12), GetU32(p + 16)};
}
void SnapRecord::SetBand(std::uint32_t b, const SoundToLightBand& band) {
  std::uint8_t* p = rec_.Bytes() + kBands + kBandSize * (b % 3);
  PutU32(p, band.index);
  PutU32(p + 4, band.assignment);
  PutU32(p + 8, band.F);
  PutU32(p + 12, band.Q);
  PutU32(p + 16, band.T);
}

void SnapRecord::GetPriority(Order& order, Order& inverse) const {
  std::memcpy(order.data(), rec_.Bytes() + kPrio, kEntries);
  std::memcpy(inverse.data(), rec_.Bytes() + kInverse, kEntries);
}
void SnapRecord::SetPriority(const Order& order, const Order& inverse) {
  std::memcpy(rec_.Bytes() + kPrio, order.data(), kEntries);
  std::memcpy(rec_.Bytes() + kInverse, inverse.data(), kEntries);
}

bool SnapRecord::OwnsPrivateScene(const PotState& s) const {
  // Only a look entry whose number lies in 1101..2000 counts as owning a private copy.
  return s.Mode == PlaybackKind::kLook && s.AssignmentNum >= kFirstPrivateScene && s.AssignmentNum <= 2000;
}

MessageCode SnapRecord::ClearEntry(std::uint32_t i, CObjectDirectory* dir) {
  if (i >= kEntries) return msg::IllegalPlayback;
  PotState s = Entry(i);
  if (dir != nullptr && OwnsPrivateScene(s)) {
    const ObjectHandle h = dir->FindObject(kSceneKind, 0, s.AssignmentNum);
    // Delete refuses a pinned record, so h is unpinned and out of the index: freeing it cannot fail.
    if (h != kNoHandle && dir->Delete(h) == msg::Done) msg::CannotFail(dir->FreeRecord(h));
  }
  // Only Mode changes; the rest of the old state stays in the bytes.
  s.Mode = PlaybackKind::kEmpty;
  PutEntry(i, s);
  return msg::Done;
}

void SnapRecord::ResetEntries(CObjectDirectory* dir) {
  Order order, inverse;
  // Each entry is cleared through ClearEntry, so a given directory also loses every private copy.
  for (std::uint8_t i = 0; i < kEntries; ++i) {
    msg::CannotFail(ClearEntry(i, dir));  // i is an entry: clearing it cannot fail
    order[i] = inverse[i] = i;
  }
  SetPriority(order, inverse);
  for (std::uint32_t b = 0; b < 3; ++b) {
    SoundToLightBand band = Band(b);
    band.assignment = 0;
    SetBand(b, band);
  }
}

MessageCode SnapRecord::StorePotState(std::uint32_t i, const PotState& state, CObjectDirectory* dir) {
  if (i >= kEntries) return msg::IllegalPlayback;
  // Clearing first frees the private copy the old entry owned, before the new state overwrites its
  // number.
  msg::CannotFail(ClearEntry(i, dir));  // i was checked just above: clearing it cannot fail
  PutEntry(i, state);
  // Only a live scene gets a private copy; when there is no room or no free
  // private number for one, the entry goes on naming the live scene.
  static_cast<void>(MakePrivateSceneCopy(i, dir));
  return msg::Done;
}

MessageCode SnapRecord::StorePlayback(std::uint32_t i, const ISnapPlayback& playback,
                                      CObjectDirectory* dir) {
  if (i >= kEntries) return msg::IllegalPlayback;
  PotState s = playback.State();
  s.AssignState = playback.PlayState();
  static_cast<void>(StorePotState(i, s, dir));  // i was checked just above, and only a bad i fails
  Order order, inverse;
  GetPriority(order, inverse);
  // Promotion works on a copy of the order and is then written back as a pair, so order and
  // inverse stay in step.
  PromotePotPriority(static_cast<std::uint8_t>(i), order, inverse);
  SetPriority(order, inverse);
  return msg::Done;
}

MessageCode SnapRecord::ApplyEntry(std::uint32_t i, ISnapPlayback& playback, std::uint32_t flags,
                                   const ShowHeader& header) {
  if (i >= kEntries) return msg::IllegalPlayback;
  const PotState entry = Entry(i);
  // The cue path returns here, so the kEmpty, kPendingGo and fade-time steps below do not apply to
  // it.
  if (flags & recall::kGoToCue) {
    const bool cut = (flags & recall::kNoTime) != 0;
    const MessageCode r = playback.GoToCue(entry.AssignmentNum, cut);
    // A cue fades in the times stored with it, the ones the cue sheet shows.
    if (r == msg::Done && !cut && playback.State().LprTmChng == 0) playback.LoadTimeSet(Times(), kAllPairs, false);
    return r;
  }
  // When kEmpty is not set, an empty entry leaves the playback as it is and still reports success.
  if (entry.Mode == PlaybackKind::kEmpty && !(flags & recall::kEmpty)) return msg::Done;
  MessageCode r;
  // A pending GO is used only when the playback plays something and is not already waiting (play
  // state 3); otherwise the entry is applied at once.
  if ((flags & recall::kPendingGo) && playback.State().Mode != PlaybackKind::kEmpty && playback.PlayState() != 3) {
    auto copy = std::unique_ptr<PotState>(new (std::nothrow) PotState);
    if (!copy) return msg::Error;
    copy->Reset(header);
    *copy = entry;
    playback.SetPendingGo(std::move(copy));
    r = msg::Done;
  } else {
    playback.ClearPlayState(false);
    // An entry stored as running (1) is applied in state 2, so it fades in; any other state is
    // passed on unchanged.
    r = playback.ApplyPotState(entry, entry.AssignState == 1 ? 2 : entry.AssignState);
  }
  if (!msg::IsSuccess(r)) return r;
  // kNoTime wins over kSystemTime. kLoopEndFollow (97) cuts with 0, kShiftGoKey (45) fades in
  // header.Time, and kGoKey (41) loads the snap's own time pairs.
  if (flags & (recall::kSystemTime | recall::kNoTime)) {
    playback.SetFadeTimes((flags & recall::kNoTime) ? 0 : header.Time);
  } else {
    playback.LoadTimeSet(Times(), kAllPairs, false);
  }
  return r;
}

MessageCode SnapRecord::ApplyToPlayback(ISnapPlayback& playback, std::uint32_t flags,
                                        const ShowHeader& header) {
  const std::uint32_t slot = playback.Slot();
  if (slot < kFirstPotSlot) return msg::IllegalPlayback;
  // Slot 5, the first pot, gives entry 0; a slot beyond the pots gives an index of 22 or more,
  // which ApplyEntry refuses.
  return ApplyEntry(slot - kFirstPotSlot, playback, flags, header);
}

MessageCode SnapRecord::MakePrivateSceneCopy(std::uint32_t i, CObjectDirectory* dir) {
  if (i >= kEntries || dir == nullptr) return msg::Error;
  PotState s = Entry(i);
  // Only a look entry on a live scene 1001..1023 gets a copy; any other entry is left as it is.
  if (s.Mode != PlaybackKind::kLook || s.AssignmentNum < kFirstLiveScene || s.AssignmentNum > kLastLiveScene)
    return msg::Error;
  // The first number that has no scene object is taken; a failed copy ends the search and the
  // entry keeps its live number.
  for (std::uint32_t n = kFirstPrivateScene; n <= kLastPrivateScene; ++n) {
    if (dir->FindObject(kSceneKind, 0, n) != kNoHandle) continue;
    // The source is the pot's own live scene 1001 + i, not the entry's stored number.
    if (dir->CopyObject(kSceneKind, kFirstLiveScene + i, n) != msg::Done) return msg::Error;
    s.AssignmentNum = n;
    PutEntry(i, s);
    return msg::Done;
  }
  return msg::Error;
}

void SnapRecord::ClearEntriesUsing(PlaybackKind kind, std::uint32_t number, CObjectDirectory* dir) {
  // Every matching entry is cleared, so a scene named by several entries is released from all of
  // them.
  for (std::uint32_t i = 0; i < kEntries; ++i) {
    const PotState s = Entry(i);
    // i is an entry: clearing it cannot fail.
    if (s.Mode == kind && s.AssignmentNum == number) msg::CannotFail(ClearEntry(i, dir));
  }
}

MessageCode SnapRecord::ReadCsv(std::uint8_t format, const char* line, CCsvFile& entries,
                                std::uint8_t& entry_format, std::uint32_t& number,
                                const ShowHeader& header, MemberRows* rows) {
  const CCsvColumnTable& t = CsvColumnTable();
  // The old name is cleared first, so a row with an empty Name leaves the snap nameless.
  rec_.ClearName();
  std::string name;
  t.ReadString(format, csv_col::Name, name, line);
  std::int32_t id = 0;
  t.ReadI32(format, csv_col::SnapId, id, line, -1);
  // A missing SnapId reads as -1 and becomes number 0xFFFFFFFF; rc below then reports
  // IllegalNumber.
  number = static_cast<std::uint32_t>(id);
  TimePairRecord times;
  times.ReadColumns(format, line, kSceneKind, header);
  SetTimes(times);

  // Rows of a snap that Snaps.csv does not have would stop every snap behind
  // them from finding its rows: they are passed over and counted.
  MemberRows counted;
  counted.expected = kEntries;
  counted.skipped = SkipOrphanMemberRows(entries, entry_format, csv_col::SnapId, id);
  // Every row of this snap is taken, so none is left in the way of the next
  // snap's rows; rows beyond the 22 entries or that fail are not kept.
  MessageCode rc = id < 0 ? msg::IllegalNumber : msg::Done;
  for (; ReadMemberRow(entries, entry_format, csv_col::SnapId, id); ++counted.taken) {
    if (counted.taken >= kEntries) continue;
    PotState s = Entry(counted.taken);
    const bool cut = CsvRowCutShort(entry_format, entries.LineText());
    const CsvFieldWatch fields;
    const bool read = s.ReadSnapEntryRow(entry_format, entries.LineText(), number, header) == msg::Done;
    // first_bad is 1-based with 0 meaning none, so only the first bad row is recorded; its column
    // detail is kept only when the row was whole and read.
    if ((cut || !read || fields.Tripped()) && counted.first_bad == 0) {
      counted.first_bad = counted.taken + 1;
      if (!cut && read) {
        counted.bad_column = fields.Column();
        counted.bad_what = fields.What();
      }
    }
    // A read failure turns Done into Error but keeps an IllegalNumber already set.
    if (!read)
      rc = rc == msg::Done ? msg::Error : rc;
    else if (rc == msg::Done)
      PutEntry(counted.taken, s);
  }
  if (rows != nullptr) *rows = counted;

  for (std::uint32_t b = 0; b < 3; ++b) {
    SoundToLightBand band = Band(b);
    band.T = ReadBandValue(format, csv_col::S2L_T[b], line, 1);
    band.F = ReadBandValue(format, csv_col::S2L_F[b], line, 50);
    band.Q = ReadBandValue(format, csv_col::S2L_Q[b], line, 100);
    SetBand(b, band);
  }
  t.ReadU8(format, csv_col::S2L_Enabled, rec_.Bytes()[kS2LEnabled], line, 0);
  // A row whose order is not a permutation of 0..21 gets the identity.
  Order order, inverse;
  // 0xFF in inverse marks a rank not yet used, so a repeated playback is caught. Reading order 0,
  // 1, 1 fails at r = 2 because inverse[1] is already 1.
  inverse.fill(0xFF);
  bool valid = true;
  for (std::uint32_t r = 0; r < kEntries; ++r) {
    t.ReadU8(format, csv_col::Prio2PbdN[r], order[r], line, 0xFF);
    if (order[r] >= kEntries || inverse[order[r]] != 0xFF) {
      valid = false;
      break;
    }
    inverse[order[r]] = static_cast<std::uint8_t>(r);
  }
  // Half-read values are thrown away whole; identity means playback r is at rank r.
  if (!valid)
    for (std::uint8_t r = 0; r < kEntries; ++r) order[r] = inverse[r] = r;
  SetPriority(order, inverse);
  std::int32_t link = 0, count = 0;
  t.ReadI32(format, csv_col::LoopLink, link, line, -1);
  t.ReadI32(format, csv_col::LoopCount, count, line, 0);
  SetLoop(static_cast<std::uint32_t>(link), static_cast<std::uint32_t>(count));
  const MessageCode named = name.empty() ? msg::Done : rec_.SetName(name.c_str());
  // A failure to set the name is returned ahead of any entry error.
  if (msg::IsFailure(named)) return named;
  return rc;
}

MessageCode SnapRecord::WriteCsv(CCsvFile& snaps, std::uint8_t& format, CCsvFile& entries,
                                 std::uint8_t& entry_format, std::uint32_t number) const {
  const CCsvColumnTable& t = CsvColumnTable();
  // The Snaps row is begun here, filled around the entry rows and written last.
  BeginCsvRecord(snaps, format, CsvHeader(kCsvSnaps));
  CsvLine& row = snaps.Line();
  WriteRecordName(format, rec_, row);
  t.WriteU32(format, csv_col::SnapId, number, row);
  Times().WriteColumns(format, row);
  for (std::uint32_t k = 0; k < kEntries; ++k) {
    BeginCsvRecord(entries, entry_format, CsvHeader(kCsvSnapEntry));
    t.WriteU32(entry_format, csv_col::SnapId, number, entries.Line());
    // An entry that fails returns before the Snaps line is written, so this snap's entry rows can
    // then be in the file without their Snaps row.
    if (Entry(k).WriteCsv(entry_format, entries.Line()) != msg::Done || entries.WriteLine() == 0)
      return msg::Error;
  }
  for (std::uint32_t b = 0; b < 3; ++b) {
    const SoundToLightBand band = Band(b);
    t.WriteI32(format, csv_col::S2L_T[b], static_cast<std::int32_t>(band.T), row);
    t.WriteI32(format, csv_col::S2L_F[b], static_cast<std::int32_t>(band.F), row);
    t.WriteI32(format, csv_col::S2L_Q[b], static_cast<std::int32_t>(band.Q), row);
  }
  t.WriteU8(format, csv_col::S2L_Enabled, S2LEnabled(), row);
  Order order, inverse;
  GetPriority(order, inverse);
  // Only the order is written; ReadCsv rebuilds the inverse from it. Band index and assignment are
  // not written.
  for (std::uint32_t r = 0; r < kEntries; ++r)
    t.WriteU8(format, csv_col::Prio2PbdN[r], order[r], row);
  t.WriteU32(format, csv_col::LoopLink, LoopLink(), row);
  t.WriteU32(format, csv_col::LoopCount, LoopCount(), row);
  return snaps.WriteLine() != 0 ? msg::Done : msg::Error;
}

}  // namespace kelvo
