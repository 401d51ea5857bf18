/*
 * Reads and writes an events list inside a directory record: a cursor byte, a count byte and fixed
 * 12-byte entries. Every accessor checks the record's capacity, so a record cut short gives fewer
 * Slots and drops reads and writes past its end. Insert keeps the entries in time order,
 * RemoveRecordEvents closes up the gaps and moves the cursor with them, and Sort restores order
 * after a bulk read. The free functions find or create the list object in the directory, pin its
 * record and wrap it in a short-lived EventsList.
 */
#include "show_data/events_list.h"

#include <vector>

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

// Byte offsets of the cursor and the count within the record.
constexpr std::uint32_t kCursorAt = 24;
constexpr std::uint32_t kCountAt = 25;

}  // namespace

// Each column is read as signed and stored unsigned, so -1 becomes 0xFFFFFFFF.
MessageCode EventEntry::ReadCsv(std::uint8_t format, const char* line) {
  if (line == nullptr || *line == '\0') return msg::Error;
  const CCsvColumnTable& t = CsvColumnTable();
  std::int32_t v = -1;
  t.ReadI32(format, csv_col::Type, v, line, -1);
  Type = static_cast<std::uint32_t>(v);
  t.ReadI32(format, csv_col::RecordId, v, line, -1);
  RecordId = static_cast<std::uint32_t>(v);
  t.ReadI32(format, csv_col::Time, v, line, -1);
  Time = static_cast<std::uint32_t>(v);
  return msg::Done;
}

MessageCode EventsList::Init() {
  // Only a record of full size can be initialised. The two spare bytes are zeroed, then Reset
  // empties every entry and the count.
  if (rec_.Capacity() < kFixedSize || rec_.Init(kFixedSize) != msg::Done) return msg::Error;
  rec_.Bytes()[26] = 0;
  rec_.Bytes()[27] = 0;
  Reset(true);
  return msg::Done;
}

std::uint32_t EventsList::Slots() const {
  const std::uint32_t room = rec_.Capacity();
  if (room < kEntriesAt) return 0;
  // A full record of 2428 bytes gives (2428 - 28) / 12 = 200 slots. One of 400 bytes gives 372 /
  // 12 = 31.
  const std::uint32_t fit = (room - kEntriesAt) / kEntrySize;
  return fit < kMaxEntries ? fit : kMaxEntries;
}

std::uint8_t EventsList::Cursor() const {
  return rec_.Capacity() > kCursorAt ? rec_.Bytes()[kCursorAt] : 0;
}

// A stored count beyond the entries the record holds is damage: only the
// entries that are there count.
std::uint8_t EventsList::Count() const {
  if (rec_.Capacity() <= kCountAt) return 0;
  const std::uint32_t n = rec_.Bytes()[kCountAt];
  // A stored count of 50 in a record of 31 slots reads as 31.
  return static_cast<std::uint8_t>(n < Slots() ? n : Slots());
}

void EventsList::SetCursor(std::uint8_t c) {
  if (rec_.Capacity() > kCursorAt) rec_.Bytes()[kCursorAt] = c;
}

void EventsList::SetCount(std::uint8_t n) {
  if (rec_.Capacity() > kCountAt) rec_.Bytes()[kCountAt] = n;
}

EventEntry EventsList::Entry(std::uint32_t i) const {
  if (i >= Slots()) return EventEntry{};
  const std::uint8_t* p = rec_.Bytes() + kEntriesAt + i * kEntrySize;
  return EventEntry{GetU32(p), GetU32(p + 4), GetU32(p + 8)};
}

void EventsList::PutEntry(std::uint32_t i, const EventEntry& e) {
  if (i >= Slots()) return;
  std::uint8_t* p = rec_.Bytes() + kEntriesAt + i * kEntrySize;
  PutU32(p, e.Type);
  PutU32(p + 4, e.RecordId);
  PutU32(p + 8, e.Time);
}

void EventsList::Reset(bool clear) {
  SetCursor(0);
  if (!clear) return;
  for (std::uint32_t i = 0; i < Slots(); ++i) PutEntry(i, EventEntry{});
  SetCount(0);
}

MessageCode EventsList::Insert(const EventEntry& e) {
  const std::uint32_t n = Count();
  if (n >= Slots()) return msg::Error;
  // Past the entries of equal time; the search never goes beyond the used part.
  std::uint32_t i = 0;
  while (i < n && Entry(i).Time <= e.Time) ++i;
  // Shifting from the end downwards copies each entry before the one in front overwrites it.
  for (std::uint32_t j = n; j > i; --j) PutEntry(j, Entry(j - 1));
  PutEntry(i, e);
  SetCount(static_cast<std::uint8_t>(n + 1));
  return msg::Done;
}

MessageCode EventsList::RemoveRecordEvents(std::uint32_t record_id) {
  const std::uint32_t n = Count();
  const std::uint32_t cursor = Cursor();
  std::uint32_t kept = 0;
  std::uint32_t removed_before_cursor = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const EventEntry e = Entry(i);
    if (e.RecordId == record_id) {
      // Removed entries in front of the cursor are counted so the cursor can be moved back by as
      // many.
      if (i < cursor) ++removed_before_cursor;
      continue;
    }
    if (kept != i) PutEntry(kept, e);
    ++kept;
  }
  // The slots freed at the tail go back to the empty entry.
  for (std::uint32_t i = kept; i < n; ++i) PutEntry(i, EventEntry{});
  SetCount(static_cast<std::uint8_t>(kept));
  // The cursor stays on the same entry (or where the removed one was).
  const std::uint32_t c = cursor - removed_before_cursor;
  // With the cursor at 5, two entries removed before it and 4 kept, c = 3 stays. A cursor that
  // lands past the kept entries is held at kept.
  SetCursor(static_cast<std::uint8_t>(c < kept ? c : kept));
  return msg::Done;
}

void EventsList::Sort() {
  const std::uint32_t n = Count();
  // This is a bubble sort that swaps only on a strictly smaller time, which keeps it stable. n - 1
  // passes are enough for n entries.
  for (std::uint32_t pass = 1; pass < n; ++pass) {
    for (std::uint32_t j = 0; j + 1 < n; ++j) {
      const EventEntry a = Entry(j);
      const EventEntry b = Entry(j + 1);
      if (b.Time < a.Time) {
        PutEntry(j, b);
        PutEntry(j + 1, a);
      }
    }
  }
}

bool EventsList::AdvanceCursor() {
  // The cursor can reach Count, one past the last entry, and no further.
  if (Cursor() >= Count()) return false;
  SetCursor(static_cast<std::uint8_t>(Cursor() + 1));
  return true;
}

EventEntry EventsList::FindAtOrAfter(std::uint32_t t) {
  const std::uint32_t n = Count();
  for (std::uint32_t i = 0; i < n; ++i) {
    const EventEntry e = Entry(i);
    if (e.Time >= t) {
      SetCursor(static_cast<std::uint8_t>(i));
      return e;
    }
  }
  // When nothing matches, Entry(n) gives the slot after the last entry. That is the default empty
  // entry when n equals Slots.
  return Entry(n);
}

EventEntry EventsList::FindRecord(std::uint32_t record_id) const {
  const std::uint32_t n = Count();
  for (std::uint32_t i = 0; i < n; ++i) {
    const EventEntry e = Entry(i);
    if (e.RecordId == record_id) return e;
  }
  return Entry(n);
}

MessageCode EventsList::ReadCsv(CCsvFile& file, std::uint8_t& format) {
  Reset(true);
  std::uint32_t n = 0;
  MessageCode rc = msg::Done;
  // At most Slots rows are read; any rows past that are left unread.
  while (n < Slots()) {
    const CsvRecordRead r = ReadCsvRecord(file, format);
    if (r == CsvRecordRead::End) break;
    EventEntry e;
    const CsvFieldWatch range;
    if (r == CsvRecordRead::Failed || format == kNoCsvFormat || e.ReadCsv(format, file.LineText()) != msg::Done ||
        range.Tripped()) {
      rc = msg::Error;
      break;
    }
    PutEntry(n++, e);
  }
  // The count is also set on a failed line, so the rows read before it are kept and sorted.
  SetCount(static_cast<std::uint8_t>(n));
  // Rows from another program may come in any order; the player needs them
  // in time order.
  Sort();
  return rc;
}

MessageCode EventsList::WriteCsv(CCsvFile& file, std::uint8_t& format) const {
  const CCsvColumnTable& t = CsvColumnTable();
  const std::uint32_t n = Count();
  for (std::uint32_t i = 0; i < n; ++i) {
    const EventEntry e = Entry(i);
    // The format is passed by reference, and SaveEvents shares one variable across all lists.
    // Later rows and lists therefore go on in the format the first row set.
    BeginCsvRecord(file, format, CsvHeader(kCsvEvents));
    CsvLine& row = file.Line();
    t.WriteI32(format, csv_col::Event, static_cast<std::int32_t>(i), row);
    t.WriteI32(format, csv_col::Type, static_cast<std::int32_t>(e.Type), row);
    t.WriteI32(format, csv_col::RecordId, static_cast<std::int32_t>(e.RecordId), row);
    t.WriteI32(format, csv_col::Time, static_cast<std::int32_t>(e.Time), row);
    if (file.WriteLine() == 0) return msg::Error;
  }
  return msg::Done;
}

ObjectHandle CreateEventsList(CObjectDirectory& dir, std::uint32_t n) {
  ObjectHandle h = kNoHandle;
  // AllocRecord reports failure by leaving h as kNoHandle.
  dir.AllocRecord(h, EventsList::kFixedSize);
  if (h == kNoHandle) return h;
  std::uint8_t* bytes = dir.PinRecord(h);
  // The record is laid out as an empty list and unpinned before the directory indexes it. Freeing
  // it on failure therefore finds it unpinned.
  const bool built = bytes != nullptr && EventsList(bytes, EventsList::kFixedSize).Init() == msg::Done;
  dir.UnpinRecord(bytes);
  if (!built || dir.Insert(h, CObjectDirectory::kTimedEvents, 0, n) != msg::Done) {
    // h was allocated here and is neither pinned nor indexed: freeing it cannot fail.
    msg::CannotFail(dir.FreeRecord(h));
    return kNoHandle;
  }
  return h;
}

std::uint32_t EventsListRoom(CObjectDirectory& dir, ObjectHandle h) {
  CObjectDirectory::Entry entry;
  if (!dir.ReadEntry(h, entry)) return 0;
  // A larger record is capped at a full list. A smaller one gives the view fewer slots.
  return entry.record_size < EventsList::kFixedSize ? entry.record_size : EventsList::kFixedSize;
}

MessageCode LoadEvents(CObjectDirectory& dir, CCsvFile& file) {
  // Events list number 1 is the one loaded.
  ObjectHandle h = dir.FindObject(CObjectDirectory::kTimedEvents, 0, 1);
  if (h == kNoHandle) h = CreateEventsList(dir, 1);
  if (h == kNoHandle) return msg::Error;
  CObjectCursor c(dir, h);
  std::uint8_t* bytes = c.Pin();
  if (bytes == nullptr) return msg::Error;
  // A list object cut short refuses Init rather than be written past.
  EventsList list(bytes, EventsListRoom(dir, h));
  if (list.Init() != msg::Done) return msg::Error;
  std::uint8_t format = kNoCsvFormat;
  return list.ReadCsv(file, format);
}

MessageCode SaveEvents(CObjectDirectory& dir, CCsvFile& file) {
  std::vector<ObjectHandle> lists;
  // All handles are gathered first, then each list is pinned and written in turn.
  dir.ForEachOfKind(CObjectDirectory::kTimedEvents, 0, [&lists](ObjectHandle h, const auto&) {
    lists.push_back(h);
    return true;
  });
  std::uint8_t format = kNoCsvFormat;
  for (const ObjectHandle h : lists) {
    CObjectCursor c(dir, h);
    std::uint8_t* bytes = c.Pin();
    if (bytes == nullptr) return msg::Error;
    if (EventsList(bytes, EventsListRoom(dir, h)).WriteCsv(file, format) != msg::Done)
      return msg::Error;
  }
  return msg::Done;
}

}  // namespace kelvo
