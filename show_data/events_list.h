// Timed events: a list of up to 200 actions replayed at given times, kept in
// time order. A list is a directory object of kind 10; the console plays
// list 1. Events.csv holds the list's entries.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"
#include "show_data/named_record.h"

class CObjectDirectory;

namespace kelvo {

class CCsvFile;

struct EventEntry {
  std::uint32_t Type = 0;         // what to do; the engine interprets it
  std::uint32_t RecordId = kNone32;  // the object it refers to
  std::uint32_t Time = kNone32;  // when; kNone32 = never

  bool IsEmpty() const { return Type == 0 && RecordId == kNone32 && Time == kNone32; }
  friend bool operator==(const EventEntry&, const EventEntry&) = default;

  // One Events.csv row; 92 for an empty line.
  MessageCode ReadCsv(std::uint8_t format, const char* line);
};

// A view over the record bytes of an events list (directory kind 10).
// Layout behind the NamedRecord head: 24 u8 cursor, 25 u8 count, 2 spare,
// from 28 the 200 entries of {u32 Type, u32 RecordId, u32 Time}.
class EventsList {
 public:
  static constexpr std::uint32_t kMaxEntries = 200;
  static constexpr std::uint32_t kEntriesAt = 28;
  static constexpr std::uint32_t kEntrySize = 12;
  static constexpr std::uint32_t kFixedSize = kEntriesAt + kMaxEntries * kEntrySize;  // 2428

  EventsList(std::uint8_t* record, std::uint32_t capacity) : rec_(record, capacity) {}

  // The empty list; 92 when the record has no room for it.
  MessageCode Init();
  // Cursor back to the first entry; with clear, every entry emptied too.
  void Reset(bool clear);

  std::uint8_t Cursor() const;
  std::uint8_t Count() const;
  // The entries the record's room holds: 200 for a full list, fewer for a
  // record that was cut short.
  std::uint32_t Slots() const;
  // Entry i (0..199); the empty entry beyond that.
  EventEntry Entry(std::uint32_t i) const;

  // In time order, after the entries of equal time. 92 when the list is full.
  MessageCode Insert(const EventEntry& e);
  // Drops every entry of the record; the ones behind close up and the count
  // goes down by as many.
  MessageCode RemoveRecordEvents(std::uint32_t record_id);
  // Stable: equal times keep their order.
  void Sort();
  bool AdvanceCursor();
  // The first entry in use at or after t, the cursor moved to it; else the
  // slot after the last entry, the cursor left where it is.
  EventEntry FindAtOrAfter(std::uint32_t t);
  // The first entry in use of the record, or the slot after the last entry.
  EventEntry FindRecord(std::uint32_t record_id) const;

  // Reads rows up to the first empty line, at most 200, and puts them in
  // time order (rows of equal time keep the file's order). 57, or 92 when a
  // line cannot be read (the rows before it are kept).
  MessageCode ReadCsv(CCsvFile& file, std::uint8_t& format);
  // One row per entry; the first row of a save registers the format and
  // writes the header line. 92 when a line cannot be written.
  MessageCode WriteCsv(CCsvFile& file, std::uint8_t& format) const;

 private:
  void PutEntry(std::uint32_t i, const EventEntry& e);
  void SetCursor(std::uint8_t c);
  void SetCount(std::uint8_t n);

  NamedRecord rec_;
};

// A new events list object numbered n (kind 10, parent 0), empty; kNoHandle
// when the heap is full or it cannot be indexed.
ObjectHandle CreateEventsList(CObjectDirectory& dir, std::uint32_t n);

// The room of an events list object: its record size up to a full list; 0
// for an object whose entry is damaged.
std::uint32_t EventsListRoom(CObjectDirectory& dir, ObjectHandle h);

// Reads Events.csv into events list 1, created when missing and emptied
// first. 57; 92 when the list cannot be made or the file cannot be read.
MessageCode LoadEvents(CObjectDirectory& dir, CCsvFile& file);
// Writes the entries of every events list. 57 or 92.
MessageCode SaveEvents(CObjectDirectory& dir, CCsvFile& file);

}  // namespace kelvo
