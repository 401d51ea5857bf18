#include "show_data/show_loaders.h"

#include <algorithm>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "show_data/chase_record.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/group_record.h"
#include "show_data/object_directory.h"
#include "show_data/record_csv.h"
#include "show_data/show_header.h"
#include "show_data/show_meaning.h"
#include "show_data/snap_record.h"

namespace kelvo {

namespace {

constexpr std::uint32_t kChaseRecordRoom = 456;
constexpr std::uint32_t kSnapRecordRoom = 3236;
constexpr std::uint32_t kGroupRecordRoom = 436;
constexpr const char* kAfterEnd = "the empty line before it ends the file's rows";
constexpr const char* kLprsName = "LPRs.csv";
constexpr const char* kSnapsName = "Snaps.csv";
constexpr const char* kSnapEntryName = "SnapEntry.csv";
constexpr const char* kGroupsName = "Groups.csv";
constexpr const char* kGroupEntryName = "GroupEntry.csv";

// Chase steps are numbered chase x 10000 + step and indexed under their chase.
std::uint32_t ParentOf(std::uint32_t kind, std::uint32_t number) {
  return kind == CObjectDirectory::kChaseStep ? PageOf(number) : 0;
}

bool PartKeeps(std::uint32_t part, std::uint32_t kind, std::uint32_t number) {
  switch (kind) {
    case CObjectDirectory::kChase:
    case CObjectDirectory::kGroup:
      return true;
    case CObjectDirectory::kSnap:
      return part != load_part::kCues || cue::IsCue(number);
    default:
      break;
  }
  switch (part) {
    case load_part::kScenes: return kind == CObjectDirectory::kScene && !cue::IsCue(number);
    case load_part::kChases: return kind == CObjectDirectory::kChaseStep;
    case load_part::kLibraries: return kind == CObjectDirectory::kLibrary;
    case load_part::kEffects: return kind == CObjectDirectory::kEffect;
    case load_part::kCues: return kind == CObjectDirectory::kScene && cue::IsCue(number);
    default: return true;
  }
}

std::uint64_t ObjectKey(std::uint32_t kind, std::uint32_t number) { return std::uint64_t{kind} << 32 | number; }

// Whether the load takes the object: the part wants it, and its owner was
// taken in too (a cue of a Qlist that a merge kept, or beyond the console's
// Qlists, stays out). An object whose owner has no row is taken, and
// refused once the show is in memory (NoteMeaningFaults).
bool Wanted(ShowLoadContext& ctx, std::uint32_t kind, std::uint32_t number, const char* file, std::uint32_t row) {
  if (!PartKeeps(ctx.part, kind, number)) return false;
  ctx.read.try_emplace(ObjectKey(kind, number),
                       ShowLoadContext::Read{file, row, static_cast<std::uint32_t>(ctx.read.size())});
  if ((kind == CObjectDirectory::kScene || kind == CObjectDirectory::kSnap) && cue::IsCue(number) &&
      ctx.qlists.WasRead(cue::QlistOf(number)))
    return ctx.qlists.KeepsObject(number);
  return true;
}

// The objects read from one file, indexed once the file is read. A save
// writes them in the directory's hash order, which is not number order;
// indexed in number order, each one goes in right after the one before it
// instead of walking its kind's chain from the start.
class PendingInserts {
 public:
  explicit PendingInserts(ShowLoadContext& ctx) : ctx_(ctx) {}
  ~PendingInserts() { Flush(); }
  PendingInserts(const PendingInserts&) = delete;
  PendingInserts& operator=(const PendingInserts&) = delete;

  bool Has(std::uint32_t kind, std::uint32_t number) const { return at_.contains(Key(kind, number)); }
  // An earlier row of the same key gives way to a later one.
  void DropEarlier(std::uint32_t kind, std::uint32_t number) {
    const auto it = at_.find(Key(kind, number));
    if (it == at_.end()) return;
    // A pending object is unpinned and not yet indexed: freeing it cannot fail.
    msg::CannotFail(ctx_.dir.FreeRecord(items_[it->second].h));
    items_[it->second].h = kNoHandle;
    at_.erase(it);
  }
  void Add(ObjectHandle h, std::uint32_t kind, std::uint32_t parent, std::uint32_t number, const char* file,
           std::uint32_t row) {
    at_[Key(kind, number)] = items_.size();
    items_.push_back(Item{kind, parent, number, h, file, row});
  }
  // Indexes what was read, in number order within each kind and parent.
  void Flush() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      return std::tie(a.kind, a.parent, a.number) < std::tie(b.kind, b.parent, b.number);
    });
    for (const Item& item : items_) {
      if (item.h == kNoHandle) continue;
      if (ctx_.dir.Insert(item.h, item.kind, item.parent, item.number) == msg::Done) continue;
      // A refused insert leaves the object unindexed, and it is unpinned: freeing it cannot fail.
      msg::CannotFail(ctx_.dir.FreeRecord(item.h));
      ctx_.refused.Note(item.file, item.row, kShowMemoryFull);
    }
    items_.clear();
    at_.clear();
  }

 private:
  struct Item {
    std::uint32_t kind, parent, number;
    ObjectHandle h;
    const char* file;
    std::uint32_t row;
  };
  static std::uint64_t Key(std::uint32_t kind, std::uint32_t number) { return ObjectKey(kind, number); }

  ShowLoadContext& ctx_;
  std::vector<Item> items_;
  std::unordered_map<std::uint64_t, std::size_t> at_;
};

// Takes an object read into h (unpinned) into the load, or frees it. The
// filters run before an existing object is touched, so a dropped row never
// costs the show the object it would have replaced. An object that was to
// be kept but found no room is a refusal.
void PlaceObject(ShowLoadContext& ctx, PendingInserts& pending, ObjectHandle h, std::uint32_t kind,
                 std::uint32_t number, std::uint32_t size, const char* file, std::uint32_t row) {
  CObjectDirectory& dir = ctx.dir;
  const std::uint32_t parent = ParentOf(kind, number);
  bool keep = Wanted(ctx, kind, number, file, row);
  if (keep && pending.Has(kind, number)) {
    // The same number twice in a file: a merge keeps the first, as it keeps
    // what the show has; any other load takes the later row.
    if (ctx.part == load_part::kMerge)
      keep = false;
    else
      pending.DropEarlier(kind, number);
  } else if (keep) {
    const ObjectHandle old = dir.FindObject(kind, parent, number);
    if (old != kNoHandle) {
      keep = ctx.part != load_part::kMerge && dir.Heap().IsPinned(old) == 0 && dir.Delete(old) == msg::Done;
      // Delete refuses a pinned record, so old is unpinned and out of the index: freeing it cannot fail.
      if (keep) msg::CannotFail(dir.FreeRecord(old));
    }
  }
  if (keep && dir.ResizeRecord(h, size, true) == msg::Done) {
    dir.SetDirty(kind);
    pending.Add(h, kind, parent, number, file, row);
    return;
  }
  // h is unpinned and was never indexed: freeing it cannot fail.
  msg::CannotFail(dir.FreeRecord(h));
  if (keep) ctx.refused.Note(file, row, kShowMemoryFull);
}

// The member rows of the record on `row` of `file`, which began at `start`
// of `members`, against what that row names: rows no record owns, a row
// that cannot be read and rows missing are each a refusal, named by file
// and row.
void CheckMemberRows(ShowLoadContext& ctx, const char* file, std::uint32_t row, CCsvFile& members,
                     std::uint8_t members_format, const char* members_name, std::uint32_t start,
                     const MemberRows& rows) {
  if (rows.skipped != 0) {
    ctx.refused.Note(members_name, members.RowAt(start), (std::string("no row of ") + file + " owns it").c_str());
  } else if (rows.first_bad != 0 && !rows.bad_what.empty()) {
    ctx.refused.Note(members_name, members.RowAt(start) + rows.first_bad - 1, rows.bad_column, rows.bad_what);
  } else if (rows.first_bad != 0) {
    ctx.refused.Note(members_name, members.RowAt(start) + rows.first_bad - 1, kCsvLineUnreadable);
  } else if (rows.taken < rows.expected) {
    const std::string counted = std::to_string(rows.taken) + " of its " + std::to_string(rows.expected) + " rows";
    if (const std::uint32_t next = CsvRowLeft(members, members_format))
      ctx.refused.Note(members_name, next,
                       (std::string(file) + " row " + std::to_string(row) + " has " + counted + " before it").c_str());
    else
      ctx.refused.Note(file, row, ("only " + counted + " are in " + members_name).c_str());
  }
}

// Rows of a member file that no record took.
void CheckNoMemberRowsLeft(ShowLoadContext& ctx, CCsvFile& members, std::uint8_t members_format,
                           const char* members_name, const char* file) {
  if (const std::uint32_t row = CsvRowLeft(members, members_format))
    ctx.refused.Note(members_name, row, (std::string("no row of ") + file + " owns it").c_str());
}

// Reads the row just read into a new heap object through `read` (see
// LoadRows) and places it. False when the heap is full.
template <typename Read>
bool LoadRow(ShowLoadContext& ctx, PendingInserts& pending, std::uint8_t format, const char* line,
             const char* name, std::uint32_t row, std::uint32_t kind, std::uint32_t room, Read& read) {
  ObjectHandle h = kNoHandle;
  ctx.dir.AllocRecord(h, room);
  if (h == kNoHandle) {
    ctx.refused.Note(name, row, kShowMemoryFull);
    return false;
  }
  std::uint8_t* bytes = ctx.dir.PinRecord(h);
  std::uint32_t number = 0, size = 0;
  const CsvFieldWatch range;
  const bool ok = bytes != nullptr && read(format, line, bytes, number, size, row);
  ctx.dir.UnpinRecord(bytes);
  if (ok && !range.Tripped()) {
    PlaceObject(ctx, pending, h, kind, number, size, name, row);
    return true;
  }
  if (ok)
    range.NoteOn(ctx.refused, name, row);
  else
    ctx.refused.Note(name, row, "the row cannot be read");
  // h was allocated for this row; it is unpinned and was never indexed: freeing it cannot fail.
  msg::CannotFail(ctx.dir.FreeRecord(h));
  return true;
}

// Reads rows of a main file with `read(format, text, bytes, number, size,
// row)`, which builds the record and gives its number and size. A row cut
// short is not read. The empty line that ends the rows must be the last
// line but empty ones. End of file: 57.
template <typename Read>
MessageCode LoadRows(ShowLoadContext& ctx, CCsvFile& file, const char* name, std::uint32_t kind,
                     std::uint32_t room, Read read) {
  std::uint8_t format = kNoCsvFormat;
  PendingInserts pending(ctx);
  for (std::uint32_t row = 1;; ++row) {
    switch (ReadCsvRecord(file, format)) {
      case CsvRecordRead::End: NoteRowsAfterEnd(ctx.refused, file, name); return msg::Done;
      case CsvRecordRead::Failed: NoteFailedRow(ctx.refused, file, name, row); return msg::Error;
      case CsvRecordRead::Row: break;
    }
    if (format == kNoCsvFormat) {
      ctx.refused.Note(name, row, kCsvNoFormatRoom);
      return msg::Error;
    }
    if (CsvRowCutShort(format, file.LineText())) {
      ctx.refused.Note(name, row, kCsvRowCutShort);
      continue;
    }
    if (!LoadRow(ctx, pending, format, file.LineText(), name, row, kind, room, read)) return msg::Error;
  }
}

// LoadRows for a file whose records' member rows follow in a second file:
// `read(format, row, bytes, entry_format, number, members)` reads a record
// with its member rows and gives its size, 0 when it cannot be read. The
// member rows are checked against each record, and none may be left over.
template <typename Read>
MessageCode LoadRowsWithMembers(ShowLoadContext& ctx, CCsvFile& file, const char* name, std::uint32_t kind,
                                std::uint32_t room, CCsvFile& entries, const char* entries_name, Read read) {
  std::uint8_t entry_format = kNoCsvFormat;
  const MessageCode rc =
      LoadRows(ctx, file, name, kind, room,
               [&](std::uint8_t format, const char* row, std::uint8_t* bytes, std::uint32_t& number,
                   std::uint32_t& size, std::uint32_t row_number) {
                 const std::uint32_t start = entries.Tell();
                 MemberRows members;
                 size = read(format, row, bytes, entry_format, number, members);
                 CheckMemberRows(ctx, name, row_number, entries, entry_format, entries_name, start, members);
                 return size != 0;
               });
  CheckNoMemberRowsLeft(ctx, entries, entry_format, entries_name, name);
  return rc;
}

}  // namespace

void NoteFailedRow(LoadRefusal& refused, const CCsvFile& file, const char* name, std::uint32_t row) {
  if (!file.Refusal().empty())
    refused.Note(file.Refusal());
  else
    refused.Note(name, row, kCsvLineUnreadable);
}

void NoteMeaningFaults(ShowLoadContext& ctx) {
  const auto in_files = [&](std::uint32_t kind, std::uint32_t number) {
    return kind == CObjectDirectory::kChase ? ctx.chases.contains(number) : ctx.qlists.WasRead(number);
  };
  const ShowLoadContext::Read* first = nullptr;
  MeaningFault fault;
  for (const MeaningFault& f : FindMeaningFaults(ctx.dir, in_files)) {
    // An object the load did not read is the running show's own (a part load).
    const auto it = ctx.read.find(ObjectKey(f.kind, f.number));
    if (it == ctx.read.end() || (first != nullptr && first->order < it->second.order)) continue;
    first = &it->second;
    fault = f;
  }
  if (first == nullptr) return;
  const std::string owner = fault.owner_kind == CObjectDirectory::kChase
                                ? "its chase " + std::to_string(fault.owner) + " is not in Chasers.csv"
                                : "its Qlist " + std::to_string(fault.owner) + " is not in Qlists.csv";
  ctx.refused.Note(first->file, first->row, owner.c_str());
}

void NoteRowsAfterEnd(LoadRefusal& refused, const CCsvFile& file, const char* name) {
  if (const std::uint32_t row = file.RowAhead()) refused.Note(name, row, kAfterEnd);
}

MessageCode LoadChasers(ShowLoadContext& ctx, CCsvFile& chasers) {
  ctx.chases.clear();
  return LoadRows(ctx, chasers, "Chasers.csv", CObjectDirectory::kChase, kChaseRecordRoom,
                  [&](std::uint8_t format, const char* row, std::uint8_t* bytes, std::uint32_t& number,
                      std::uint32_t& size, std::uint32_t row_number) {
                    ChaseRecord r(bytes, kChaseRecordRoom);
                    if (r.Init(ctx.header) != msg::Done || r.ReadCsv(format, row, number) != msg::Done)
                      return false;
                    // Every save writes the count of the steps its step bytes hold: a row
                    // that counts others has lost steps from its bytes (or gained some).
                    std::uint8_t counted = 0;
                    CsvColumnTable().ReadU8(format, csv_col::NofSteps, counted, row, r.NofSteps());
                    if (counted != r.NofSteps()) {
                      ctx.refused.Note("Chasers.csv", row_number, csv_col::NofSteps,
                                       "the column counts " + std::to_string(counted) +
                                           " steps where the step bytes (Steps0to7 to Steps40to47) hold " +
                                           std::to_string(r.NofSteps()));
                      return false;
                    }
                    size = r.Named().TotalSize();
                    // Marked before placing: a chase kept by a merge still owns its steps.
                    ctx.chases.insert(number);
                    return true;
                  });
}

MessageCode LoadGroups(ShowLoadContext& ctx, CCsvFile& groups, CCsvFile& entries) {
  const std::uint32_t room = kGroupRecordRoom + 4u * ctx.fixture_count;
  return LoadRowsWithMembers(ctx, groups, kGroupsName, CObjectDirectory::kGroup, room, entries, kGroupEntryName,
                             [&](std::uint8_t format, const char* row, std::uint8_t* bytes,
                                 std::uint8_t& entry_format, std::uint32_t& number,
                                 MemberRows& members) -> std::uint32_t {
                               GroupRecord r(bytes, room);
                               if (r.Init() != msg::Done ||
                                   r.ReadCsv(format, row, entries, entry_format, number, &members) != msg::Done)
                                 return 0;
                               return r.Named().TotalSize();
                             });
}

MessageCode LoadSnaps(ShowLoadContext& ctx, CCsvFile& snaps, CCsvFile& entries) {
  return LoadRowsWithMembers(
      ctx, snaps, kSnapsName, CObjectDirectory::kSnap, kSnapRecordRoom, entries, kSnapEntryName,
      [&](std::uint8_t format, const char* row, std::uint8_t* bytes, std::uint8_t& entry_format,
          std::uint32_t& number, MemberRows& members) -> std::uint32_t {
        SnapRecord r(bytes, kSnapRecordRoom);
        if (r.Init(CObjectDirectory::kSnap, ctx.header) != msg::Done ||
            r.ReadCsv(format, row, entries, entry_format, number, ctx.header, &members) != msg::Done ||
            number == 0xFFFFFFFFu)
          return 0;
        return r.Named().TotalSize();
      });
}

MessageCode LoadLprs(ShowLoadContext& ctx, const LprFileSet& files) {
  LprFileReader reader(files, ctx.rig, ctx.header);
  PendingInserts pending(ctx);
  std::uint32_t inserted = 0;
  for (std::uint32_t line = 1;; ++line) {
    const LprFileReader::Row row = reader.NextRow();
    if (row == LprFileReader::Row::End) {
      if (files.lprs != nullptr) NoteRowsAfterEnd(ctx.refused, *files.lprs, kLprsName);
      reader.NoteRowsLeft(ctx.refused);
      return msg::Done;
    }
    if (row == LprFileReader::Row::Failed) {
      NoteFailedRow(ctx.refused, *files.lprs, kLprsName, line);
      return msg::Error;
    }
    const CsvFieldWatch range;
    const auto type = static_cast<std::uint32_t>(reader.RowType());
    std::string name;
    CsvColumnTable().ReadString(reader.RowFormat(), csv_col::Name, name, reader.RowText());
    const std::uint32_t room = LprLoadRecordSize(type, ctx.fixture_count);
    ObjectHandle h = kNoHandle;
    // The room is the largest look there can be, most of it never written:
    // the record sets up its fixed part and writes each byte it grows by.
    ctx.dir.AllocRecord(h, room, lpr::kFixedSize);
    std::uint8_t* bytes = h != kNoHandle ? ctx.dir.PinRecord(h) : nullptr;
    if (bytes == nullptr) {
      // A full heap skips the look; its cells and body rows go with it.
      ctx.refused.Note(kLprsName, line, kShowMemoryFull);
      reader.SkipLook();
      // h could not be pinned and was never indexed: freeing it cannot fail.
      if (h != kNoHandle) msg::CannotFail(ctx.dir.FreeRecord(h));
      continue;
    }
    LprRecord r(bytes, room);
    std::uint32_t number = 0, kind = 0;
    const bool read = r.Init(type, ctx.header.Time) == msg::Done && reader.ReadLook(r, number, kind) == msg::Done;
    // A row of a Type that is no look is passed over; it is not a loss.
    bool ok = read && kind != 0;
    if (ok && kind == CObjectDirectory::kEffect) ok = reader.ReadEffectBody(r, number) == msg::Done;
    if (ok && kind == CObjectDirectory::kLibrary) ok = reader.ReadPaletteBody(r, number) == msg::Done;
    if (!ok && (kind == CObjectDirectory::kLibrary || kind == CObjectDirectory::kEffect))
      reader.SkipBodies(number);
    if (ok && !name.empty()) ok = r.Named().SetName(name.c_str()) == msg::Done;
    const std::uint32_t size = r.TotalSize();
    ctx.dir.UnpinRecord(bytes);
    if (range.Tripped()) range.NoteOn(ctx.refused, kLprsName, line);
    if (!ok || range.Tripped()) {
      if (!read || kind != 0) ctx.refused.Note(kLprsName, line, "its cells or body cannot be read");
      // h was unpinned just above and never indexed: freeing it cannot fail.
      msg::CannotFail(ctx.dir.FreeRecord(h));
      continue;
    }
    PlaceObject(ctx, pending, h, kind, number, size, kLprsName, line);
    if (++inserted % 10 == 0) std::this_thread::yield();
  }
}

}  // namespace kelvo
