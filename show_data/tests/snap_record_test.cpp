/*
 * Tests SnapRecord, a record laid over a caller's byte buffer that holds 22 pot entries, a
 * priority order with its inverse, a loop link, a trigger, sound-to-light bands and times. Snap
 * builds that buffer and runs Init before any test touches the record, and the fixture gives it a
 * header with defaults. The CSV tests write Snaps.csv and SnapEntry.csv together and read them
 * back in step: one Snaps.csv row, then that snap's rows of SnapEntry.csv. The last test checks
 * that storing a live scene makes a numbered copy in the object directory.
 */
#include "show_data/snap_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "show_data/csv_file.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/record_csv.h"
#include "show_data/show_header.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

struct Snap {
  // The buffer is 64 bytes longer than kFixedSize and filled with 0xEE, so a field Init leaves
  // unwritten reads back as 0xEE rather than zero.
  explicit Snap(const ShowHeader& h) : bytes(SnapRecord::kFixedSize + 64, 0xEE), rec(bytes.data(), bytes.size()) {
    EXPECT_EQ(rec.Init(5, h), msg::Done);
  }
  // Declared before rec so the vector exists before rec is built over its data; moving or resizing
  // bytes would leave rec pointing at freed memory.
  std::vector<std::uint8_t> bytes;
  SnapRecord rec;
};

class SnapTest : public ::testing::Test {
 protected:
  SnapTest() { header.SetDefaults(); }
  PotState Playing(PlaybackKind kind, std::uint32_t number) const {
    PotState s;
    s.Reset(header);
    s.Mode = kind;
    s.AssignmentNum = number;
    return s;
  }
  ShowHeader header;
};

TEST_F(SnapTest, NewSnap) {
  Snap s(header);
  EXPECT_EQ(s.rec.Named().TotalSize(), 2832u);
  for (std::uint32_t i = 0; i < 22; ++i) EXPECT_EQ(s.rec.Entry(i).Mode, PlaybackKind::kEmpty) << i;
  SnapRecord::Order order, inverse;
  s.rec.GetPriority(order, inverse);
  // For the default order both arrays are the identity, so order[i] + inverse[i] is i + i.
  for (std::uint8_t i = 0; i < 22; ++i) EXPECT_EQ(order[i] + inverse[i], 2 * i);
  EXPECT_EQ(s.rec.LoopLink(), 0xFFFFFFFFu);
  EXPECT_EQ(s.rec.SelectedEntry(), 0xFF);
  EXPECT_EQ(s.rec.Band(1), (SoundToLightBand{1, 0, 50, 100, 1}));
  EXPECT_EQ(s.rec.Times().pairs[2].time, header.DefaultTime[5]);
  // Valid entries are 0 to 21, so index 22 is refused by both the store and the clear calls.
  EXPECT_EQ(s.rec.StorePotState(22, PotState{}, nullptr), msg::IllegalPlayback);
  EXPECT_EQ(s.rec.ClearEntry(22, nullptr), msg::IllegalPlayback);
}

TEST_F(SnapTest, TriggerByteKeepsZeroForNone) {
  Snap s(header);
  EXPECT_EQ(s.rec.Trigger(), 0xFF) << "a new record has none";
  // The trigger is stored as value + 1 with 0 for none: a new record reads back 0xFF from
  // Trigger() while the byte holds 0.
  EXPECT_EQ(s.bytes[2721], 0);
  s.rec.SetTrigger(4);
  // SetTrigger(4) stores 4 + 1 = 5.
  EXPECT_EQ(s.bytes[2721], 5);
  EXPECT_EQ(s.rec.Trigger(), 4);
  EXPECT_EQ(s.bytes[2720], 0xFF) << "the selected entry beside it is untouched";
  s.rec.SetTrigger(0xFF);
  // 0xFF + 1 wraps to 0 in a byte, so "none" goes back to the stored 0.
  EXPECT_EQ(s.bytes[2721], 0);
}

TEST_F(SnapTest, PotStateBytesRoundTrip) {
  PotState s = Playing(PlaybackKind::kChase, 7);
  s.Fade = {250, 40, 90};
  s.Times.pairs[4] = {12, 34};
  s.Loop = {3, 2, loop_flag::Manual};
  s.SubMaster = 1234;
  s.PotMode = 1;
  s.LprTmChng = 1;
  // Put and Get use a fixed layout of PotState::kBytes; the offsets checked below pin where Fade,
  // Mode, AssignmentNum and LprTmChng sit.
  std::uint8_t bytes[PotState::kBytes];
  s.Put(bytes);
  EXPECT_EQ(bytes[0], 250);
  EXPECT_EQ(bytes[64], 2);   // Mode
  EXPECT_EQ(bytes[76], 7);   // AssignmentNum
  EXPECT_EQ(bytes[116], 1);  // LprTmChng
  PotState back;
  back.Get(bytes);
  EXPECT_EQ(back, s);
}

class SnapFile : public SnapTest {
 protected:
  // Opens both files for reading; the Snaps.csv header is registered.
  void OpenForRead() {
    ASSERT_EQ(snaps.Open(dir_ / "Snaps.csv", 0), 1u);
    ASSERT_EQ(entries.Open(dir_ / "SnapEntry.csv", 0), 1u);
    ASSERT_EQ(snaps.ReadLine(), 1u);
    // Only the Snaps.csv header is registered here; ef stays kNoCsvFormat and goes to ReadCsv with
    // the entry file.
    sf = CsvColumnTable().AddFormat(snaps.LineText());
  }
  // The next Snaps.csv row into s; its number.
  std::uint32_t ReadNext(SnapRecord& s, MessageCode want = msg::Done) {
    std::uint32_t number = 0;
    EXPECT_EQ(snaps.ReadLine(), 1u);
    EXPECT_EQ(s.ReadCsv(sf, snaps.LineText(), entries, ef, number, header), want);
    return number;
  }
  CCsvFile snaps, entries;
  std::uint8_t sf = kNoCsvFormat, ef = kNoCsvFormat;
  CsvTableLock lock_;
  test::ScratchFolder dir_;
};

TEST_F(SnapFile, SnapAndEntriesRoundTrip) {
  Snap s(header);
  PotState chase = Playing(PlaybackKind::kChase, 12);
  chase.CurrStep = 3;
  chase.SubMaster = 30000;
  chase.Loop.flags |= loop_flag::Direction;
  ASSERT_EQ(s.rec.StorePotState(0, Playing(PlaybackKind::kLook, 7), nullptr), msg::Done);
  ASSERT_EQ(s.rec.StorePotState(3, chase, nullptr), msg::Done);
  s.rec.SetLoop(40, 2);
  SoundToLightBand mid = s.rec.Band(1);
  mid.F = 75;
  s.rec.SetBand(1, mid);
  SnapRecord::Order order, inverse;
  s.rec.GetPriority(order, inverse);
  // Both arrays get the same swap so that inverse stays the inverse of order.
  std::swap(order[0], order[3]);
  std::swap(inverse[0], inverse[3]);
  s.rec.SetPriority(order, inverse);
  ASSERT_EQ(s.rec.Named().SetName("Act 1"), msg::Done);
  Snap second(header);

  {
    CCsvFile out_snaps, out_entries;
    ASSERT_EQ(out_snaps.Open(dir_ / "Snaps.csv", CCsvFile::kWrite), 1u);
    ASSERT_EQ(out_entries.Open(dir_ / "SnapEntry.csv", CCsvFile::kWrite), 1u);
    std::uint8_t wf = kNoCsvFormat, wef = kNoCsvFormat;
    // wf and wef are shared by both calls, so the second snap is written with the formats the
    // first one set up.
    ASSERT_EQ(s.rec.WriteCsv(out_snaps, wf, out_entries, wef, 5), msg::Done);
    ASSERT_EQ(second.rec.WriteCsv(out_snaps, wf, out_entries, wef, 6), msg::Done);
    ASSERT_EQ(out_snaps.Close(), 1u);
    ASSERT_EQ(out_entries.Close(), 1u);
  }
  const std::string entry_text = test::Slurp(dir_ / "SnapEntry.csv");
  // 22 rows a snap; an empty pot writes its Mode only.
  EXPECT_EQ(std::count(entry_text.begin(), entry_text.end(), '\n'), 1 + 44);
  // A whole line for snap 5 where every column but one 0 is blank; the leading line break makes
  // the search match from the start of a line.
  const std::string empty_pot = "\r\n5" + std::string(11, ',') + "0" + std::string(27, ',') + "\r\n";
  EXPECT_NE(entry_text.find(empty_pot), std::string::npos);

  OpenForRead();
  Snap back(header);
  EXPECT_EQ(ReadNext(back.rec), 5u);
  EXPECT_EQ(back.rec.Named().NameText(), "Act 1");
  EXPECT_EQ(back.rec.Entry(0).AssignmentNum, 7u);
  EXPECT_EQ(back.rec.Entry(3), chase);
  EXPECT_EQ(back.rec.Entry(4).Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(back.rec.LoopLink(), 40u);
  EXPECT_EQ(back.rec.LoopCount(), 2u);
  EXPECT_EQ(back.rec.Band(1).F, 75u);
  SnapRecord::Order o2, i2;
  back.rec.GetPriority(o2, i2);
  EXPECT_EQ(o2, order);
  EXPECT_EQ(i2, inverse);
  Snap next(header);
  // Snap 6 still reads its own number, so the first read took exactly 22 entry rows.
  EXPECT_EQ(ReadNext(next.rec), 6u);
}

TEST_F(SnapFile, ShortAndDamagedRowsReadSafely) {
  // Snap 1 has two entry rows only, no S2L_F_Mid and a broken order; snap 2
  // has one row too many. Every snap still gets its own rows.
  test::Spit(dir_ / "Snaps.csv",
             "Name,SnapId,S2L_F_Low,Prio2Pbd1,Prio2Pbd2\r\n,1,60,7,7\r\n,2,,,\r\n,3,,,\r\n");
  // Snap 1 has a full row and a short one with Mode 0, then nothing; entries 2 to 21 stay empty.
  std::string rows = "SnapId,Mode,AssignmentNum\r\n1,1,4\r\n1,0\r\n";
  for (int k = 0; k < 21; ++k) rows += "2,1,5\r\n";
  rows += "2,1,6\r\n2,1,7\r\n3,2,9\r\n";  // 23 rows for snap 2: the last one is dropped
  test::Spit(dir_ / "SnapEntry.csv", rows);
  OpenForRead();
  Snap one(header), two(header);
  EXPECT_EQ(ReadNext(one.rec), 1u);
  EXPECT_EQ(one.rec.Entry(0).AssignmentNum, 4u);
  // Entry 2 has no row, so it keeps the empty Mode Init gave it.
  EXPECT_EQ(one.rec.Entry(2).Mode, PlaybackKind::kEmpty);
  EXPECT_EQ(one.rec.Band(0).F, 60u);
  // S2L_F_Mid is not a column, so band 1 keeps the default F of 50 while band 0 takes the 60 from
  // the row.
  EXPECT_EQ(one.rec.Band(1).F, 50u);
  SnapRecord::Order order, inverse;
  one.rec.GetPriority(order, inverse);
  // The duplicated 7 in both priority columns is not a valid order, so the default order is kept.
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(inverse[21], 21);
  EXPECT_EQ(ReadNext(two.rec), 2u);
  // The 22nd row of snap 2 lands in entry 21; the 23rd, with AssignmentNum 7, is not taken.
  EXPECT_EQ(two.rec.Entry(21).AssignmentNum, 6u);
  Snap three(header);
  EXPECT_EQ(ReadNext(three.rec), 3u);
  // The rows of snap 3 are read from its own first row, Mode 2 being kChase.
  EXPECT_EQ(three.rec.Entry(0).Mode, PlaybackKind::kChase);
  EXPECT_EQ(three.rec.Entry(0).AssignmentNum, 9u);
}

// Rows of a snap Snaps.csv does not have are skipped and counted, so the
// snaps behind them get their own rows; a snap without a usable id is
// refused with ILLEGAL NUMBER and its rows are taken with it.
TEST_F(SnapFile, OrphanRowsAndRowsWithoutAnIdAreSkipped) {
  test::Spit(dir_ / "Snaps.csv", "Name,SnapId\r\n,1\r\n,\r\n,3\r\n,4\r\n");
  test::Spit(dir_ / "SnapEntry.csv",
             "SnapId,Mode,AssignmentNum\r\n1,1,4\r\n,1,8\r\n2,1,5\r\n2,1,6\r\n3,2,9\r\n"
             "7,1,1\r\n4,1,3\r\n");
  OpenForRead();
  struct Want {
    MessageCode rc;
    std::uint32_t number;
    PlaybackKind kind;
    std::uint32_t assignment, orphans;
  } const want[] = {
      {msg::Done, 1, PlaybackKind::kLook, 4, 0},
      {msg::IllegalNumber, 0xFFFFFFFFu, PlaybackKind::kLook, 8, 0},
      {msg::Done, 3, PlaybackKind::kChase, 9, 2},
      {msg::Done, 4, PlaybackKind::kLook, 3, 1},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.number);
    Snap s(header);
    std::uint32_t number = 0;
    // A fresh MemberRows for each snap, so skipped counts only the rows passed over in this call.
    MemberRows rows;
    ASSERT_EQ(snaps.ReadLine(), 1u);
    EXPECT_EQ(s.rec.ReadCsv(sf, snaps.LineText(), entries, ef, number, header, &rows), w.rc);
    EXPECT_EQ(number, w.number);
    EXPECT_EQ(rows.skipped, w.orphans);
    // A refused snap has consumed the id-less row ",1,8"; only the accepted snaps check their
    // first entry.
    if (w.rc != msg::Done) continue;
    EXPECT_EQ(s.rec.Entry(0).Mode, w.kind);
    EXPECT_EQ(s.rec.Entry(0).AssignmentNum, w.assignment);
  }
}

TEST_F(SnapTest, LiveScenesGetPrivateCopies) {
  std::vector<std::uint8_t> mem(CHandleHeap::kShowArenaSize);
  CHandleHeap heap(mem.data(), mem.size(), CHandleHeap::kShowHandles);
  CObjectDirectory dir(heap);
  // Each scene is a 40-byte named record inserted under type 1, sub 0 and the given number; the
  // record is unpinned before Insert.
  auto add_scene = [&](std::uint32_t number) {
    ObjectHandle h;
    dir.AllocRecord(h, 40);
    ASSERT_NE(h, kNoHandle);
    std::uint8_t* r = dir.PinRecord(h);
    EXPECT_EQ(NamedRecord(r, 40).Init(40), msg::Done);
    dir.UnpinRecord(r);
    ASSERT_EQ(dir.Insert(h, 1, 0, number), msg::Done);
  };
  add_scene(1003);
  Snap s(header);
  // Storing a Look that plays scene 1003 replaces the number with a private copy, here 1101, the
  // first number used.
  ASSERT_EQ(s.rec.StorePotState(2, Playing(PlaybackKind::kLook, 1003), &dir), msg::Done);
  EXPECT_EQ(s.rec.Entry(2).AssignmentNum, 1101u);
  EXPECT_NE(dir.FindObject(1, 0, 1101), kNoHandle);
  // Clearing the entry deletes the copy it owned.
  ASSERT_EQ(s.rec.ClearEntry(2, &dir), msg::Done);
  EXPECT_EQ(dir.FindObject(1, 0, 1101), kNoHandle);

  // With every number from 1101 to 1999 taken, no copy can be made.
  for (std::uint32_t n = 1101; n <= 1999; ++n) add_scene(n);
  ASSERT_EQ(s.rec.StorePotState(2, Playing(PlaybackKind::kLook, 1003), &dir), msg::Done);
  EXPECT_EQ(s.rec.Entry(2).AssignmentNum, 1003u);  // no number free: the live scene stays
}

}  // namespace
}  // namespace kelvo
