/*
 * Tests EventsList, a view over a byte buffer the caller owns, which holds a cursor, a count and
 * up to 200 time-ordered 12-byte entries. It also tests LoadEvents and SaveEvents, which move that
 * list between Events.csv and a timed-events object in a CObjectDirectory built on a CHandleHeap.
 * ListBytes owns a buffer together with the list that views it. Show owns the arena, the heap and
 * the directory, plus a scratch folder and the CSV table lock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/events_list.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

// bytes is declared before list, so the buffer already exists when list is constructed over it.
struct ListBytes {
  ListBytes() : bytes(EventsList::kFixedSize), list(bytes.data(), EventsList::kFixedSize) {
    EXPECT_EQ(list.Init(), msg::Done);
  }
  std::vector<std::uint32_t> Times() const {
    std::vector<std::uint32_t> t;
    for (std::uint32_t i = 0; i < list.Count(); ++i) t.push_back(list.Entry(i).Time);
    return t;
  }
  std::vector<std::uint8_t> bytes;
  EventsList list;
};

TEST(EventsList, InsertKeepsTimeOrderAndEqualTimesInArrivalOrder) {
  ListBytes l;
  EXPECT_EQ(l.list.Insert({1, 50, 50}), msg::Done);
  EXPECT_EQ(l.list.Insert({1, 10, 10}), msg::Done);
  EXPECT_EQ(l.list.Insert({1, 30, 30}), msg::Done);
  EXPECT_EQ(l.list.Insert({2, 31, 30}), msg::Done);
  EXPECT_EQ(l.Times(), (std::vector<std::uint32_t>{10, 30, 30, 50}));
  EXPECT_EQ(l.list.Entry(1).RecordId, 30u);
  EXPECT_EQ(l.list.Entry(2).RecordId, 31u);
  // The slot just past the last entry reads as empty.
  EXPECT_TRUE(l.list.Entry(4).IsEmpty());
  // Layout: cursor and count bytes, then 12-byte entries from 28.
  EXPECT_EQ(l.bytes[25], 4);
  // Entry 1 starts at 28 + 12 = 40, and its byte at offset 8 (byte 48) holds 30.
  EXPECT_EQ(l.bytes[28 + 12 + 8], 30);
}

TEST(EventsList, FullListRefusesAndStaysUnchanged) {
  ListBytes l;
  for (std::uint32_t i = 0; i < EventsList::kMaxEntries; ++i)
    ASSERT_EQ(l.list.Insert({0, i, 1000 - i}), msg::Done);
  // A copy of the bytes proves the refused insert wrote nothing.
  const std::vector<std::uint8_t> before = l.bytes;
  EXPECT_EQ(l.list.Insert({0, 7, 5}), msg::Error);
  EXPECT_EQ(l.bytes, before);
  EXPECT_EQ(l.list.Count(), 200);
}

TEST(EventsList, RemovingARecordsEventsLowersTheCount) {
  ListBytes l;
  // Record 9 owns the events at 20 and 40; records 10 and 30 own the others.
  for (const std::uint32_t t : {10u, 20u, 30u, 40u}) EXPECT_EQ(l.list.Insert({1, t == 20 || t == 40 ? 9u : t, t}), msg::Done);
  l.list.FindAtOrAfter(30);  // cursor on the 30
  EXPECT_EQ(l.list.RemoveRecordEvents(9), msg::Done);
  EXPECT_EQ(l.Times(), (std::vector<std::uint32_t>{10, 30}));
  // Removing the 20 moves the 30 from index 2 to 1, and the cursor moves with it.
  EXPECT_EQ(l.list.Cursor(), 1);  // still on the 30
  EXPECT_TRUE(l.list.Entry(2).IsEmpty());
  // A freed place is taken by the next insert.
  EXPECT_EQ(l.list.Insert({1, 5, 25}), msg::Done);
  EXPECT_EQ(l.Times(), (std::vector<std::uint32_t>{10, 25, 30}));
}

TEST(EventsList, CursorWalk) {
  ListBytes l;
  EXPECT_EQ(l.list.Insert({1, 1, 100}), msg::Done);
  EXPECT_EQ(l.list.Insert({1, 2, 200}), msg::Done);
  EXPECT_EQ(l.list.FindAtOrAfter(150).RecordId, 2u);
  EXPECT_EQ(l.list.Cursor(), 1);
  // Past the last: the empty slot behind it, cursor left.
  EXPECT_TRUE(l.list.FindAtOrAfter(201).IsEmpty());
  EXPECT_EQ(l.list.Cursor(), 1);
  EXPECT_TRUE(l.list.AdvanceCursor());
  // The first advance moves past the last entry to index 2; the next one is refused.
  EXPECT_FALSE(l.list.AdvanceCursor());
  EXPECT_EQ(l.list.Cursor(), 2);
  EXPECT_EQ(l.list.FindRecord(1).Time, 100u);
  EXPECT_TRUE(l.list.FindRecord(77).IsEmpty());
  // Reset(false) puts the cursor back to 0 and keeps the entries.
  l.list.Reset(false);
  EXPECT_EQ(l.list.Cursor(), 0);
  EXPECT_EQ(l.list.Count(), 2);
}

struct Show {
  // mem is declared before heap, and heap before dir, so each is built on storage that already
  // exists.
  Show() : mem(CHandleHeap::kShowArenaSize), heap(mem.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles), dir(heap) {}
  test::ScratchFolder folder;
  CsvTableLock lock;
  std::vector<std::uint8_t> mem;
  CHandleHeap heap;
  CObjectDirectory dir;
};

TEST(EventsCsv, LoadSortsRowsStablyAndSaveWritesThemBack) {
  Show s;
  // Rows out of time order; the two at 30 keep their file order.
  test::Spit(s.folder / "Events.csv",
             "Event,Type,RecordId,Time\n0,1,50,50\n1,0,31,30\n2,1,10,10\n3,0,32,30\n4,1,-1\n\n9,9,9,9\n");
  {
    CCsvFile in;
    ASSERT_EQ(in.Open(s.folder / "Events.csv", 0), 1u);
    EXPECT_EQ(LoadEvents(s.dir, in), msg::Done);
  }
  const ObjectHandle h = s.dir.FindObject(CObjectDirectory::kTimedEvents, 0, 1);
  ASSERT_NE(h, kNoHandle);
  {
    CObjectCursor c(s.dir, h);
    // The list views the pinned bytes of the directory object in place.
    EventsList list(c.Pin(), EventsList::kFixedSize);
    ASSERT_EQ(list.Count(), 5);
    const std::uint32_t ids[] = {10, 31, 32, 50, 0xFFFFFFFF};
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(list.Entry(i).RecordId, ids[i]) << i;
    // The missing Time reads as -1, that is 0xFFFFFFFF, so this row sorts last.
    EXPECT_EQ(list.Entry(4).Time, 0xFFFFFFFFu);  // missing column reads -1
  }
  {
    CCsvFile out;
    ASSERT_EQ(out.Open(s.folder / "Out.csv", CCsvFile::kWrite), 1u);
    EXPECT_EQ(SaveEvents(s.dir, out), msg::Done);
    EXPECT_EQ(out.Close(), 1u);
  }
  EXPECT_EQ(test::Slurp(s.folder / "Out.csv"),
            "Event,Type,RecordId,Time\r\n0,1,10,10\r\n1,0,31,30\r\n2,0,32,30\r\n3,1,50,50\r\n4,1,-1,-1\r\n");
  // A second load replaces the list's content rather than adding to it.
  test::Spit(s.folder / "Events.csv", "Event,Type,RecordId,Time\n0,1,7,70\n");
  CCsvFile again;
  ASSERT_EQ(again.Open(s.folder / "Events.csv", 0), 1u);
  EXPECT_EQ(LoadEvents(s.dir, again), msg::Done);
  CObjectCursor c(s.dir, s.dir.FindObject(CObjectDirectory::kTimedEvents, 0, 1));
  // The second load replaces the list's content: one entry, not six.
  EXPECT_EQ(EventsList(c.Pin(), EventsList::kFixedSize).Count(), 1);
}

TEST(EventsCsv, RowsBeyondTheTwoHundredthAreNotRead) {
  Show s;
  std::string text = "Event,Type,RecordId,Time\n";
  for (int i = 0; i < 205; ++i) text += std::to_string(i) + ",0," + std::to_string(i) + "," + std::to_string(i) + "\n";
  test::Spit(s.folder / "Events.csv", text);
  CCsvFile in;
  ASSERT_EQ(in.Open(s.folder / "Events.csv", 0), 1u);
  EXPECT_EQ(LoadEvents(s.dir, in), msg::Done);
  CObjectCursor c(s.dir, s.dir.FindObject(CObjectDirectory::kTimedEvents, 0, 1));
  EventsList list(c.Pin(), EventsList::kFixedSize);
  EXPECT_EQ(list.Count(), 200);
  // The entries kept are the first 200 rows, so the last one has time 199.
  EXPECT_EQ(list.Entry(199).Time, 199u);
}

// A stored count beyond 200, or beyond what a short record holds, counts
// only the entries that are there; nothing is written past them.
TEST(EventsList, StoredCountBeyondTheEntriesIsBounded) {
  // Room is either the full fixed size or the header plus five entries.
  for (std::uint32_t room : {EventsList::kFixedSize, EventsList::kEntriesAt + 5 * EventsList::kEntrySize}) {
    SCOPED_TRACE(room);
    std::vector<std::uint8_t> bytes(room, 0);  // exactly the room: a write past it is caught
    EventsList list(bytes.data(), room);
    // The count byte at 25 is set above what either room holds.
    bytes[25] = 230;
    const std::uint32_t slots = room == EventsList::kFixedSize ? 200 : 5;
    EXPECT_EQ(list.Count(), slots);
    list.Sort();
    // The buffer is all zeros, so every entry reads as record 0 and all of them are removed.
    EXPECT_EQ(list.RemoveRecordEvents(0), msg::Done);  // every entry reads as record 0
    EXPECT_EQ(list.Count(), 0);
    for (std::uint32_t k = 0; k < slots; ++k) EXPECT_EQ(list.Insert({1, k, 10 * k}), msg::Done);
    // Once the entries that fit are filled again, one more insert is refused.
    EXPECT_EQ(list.Insert({1, 999, 5}), msg::Error);
    EXPECT_EQ(list.Entry(slots - 1).Time, 10 * (slots - 1));
  }
}

}  // namespace
}  // namespace kelvo
