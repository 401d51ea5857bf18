/*
 * Checks that chase and group records, which live in caller-supplied byte buffers, can be set up,
 * edited, written to CSV files and read back. The Chase helper fills its 256-byte buffer with 0xEE
 * before Init, so any zero read back afterwards was written by Init. The ChaseFile and GroupFile
 * fixtures hold a CsvTableLock and a scratch folder for each test. Reading always starts by
 * registering the header row with CsvColumnTable().AddFormat, and every row is read with the
 * format that call returns. A group is stored as one row in Groups.csv plus one GroupEntry.csv row
 * for each member, and the entry file is read in step with the group rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show_data/chase_record.h"
#include "show_data/csv_file.h"
#include "show_data/group_record.h"
#include "show_data/show_header.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

// Owns a 256-byte buffer and a ChaseRecord over it. bytes is declared before rec, so it is
// constructed first and bytes.data() is valid when rec is built; swapping the two fields would
// give rec a pointer into an unbuilt vector.
struct Chase {
  Chase() : bytes(256, 0xEE), rec(bytes.data(), 256) {
    ShowHeader h;
    h.SetDefaults();
    // Pattern 3 reappears as the second LoopSettings field in NewChaseAndStepEdits and as the
    // Pattern column value 3 in every written row.
    h.ChsPtrn = 3;
    EXPECT_EQ(rec.Init(h), msg::Done);
  }
  std::vector<std::uint8_t> bytes;
  ChaseRecord rec;
};

TEST(ChaseRecord, NewChaseAndStepEdits) {
  Chase c;
  // An unnamed new chase occupies 52 bytes of its 256-byte buffer.
  EXPECT_EQ(c.rec.Named().TotalSize(), 52u);
  EXPECT_EQ(c.rec.Fade(), (FadeSettings{0, 0, 100}));
  EXPECT_EQ(c.rec.Loop(), (LoopSettings{0, 3, loop_flag::Rewind}));
  EXPECT_EQ(c.rec.BOStep(), 0xFF);
  // ORing the three values checks with one comparison that all three are zero after Init. An
  // emptied chase reports 0xFF instead (see below).
  EXPECT_EQ(c.rec.First() | c.rec.Last() | c.rec.NofSteps(), 0);

  // Steps are numbered 1 to 48, and 0 and 49 are refused. First and Last hold zero-based
  // positions, so step 5 gives First 4 and step 48 gives Last 47.
  EXPECT_EQ(c.rec.AddStep(0), msg::Error);
  EXPECT_EQ(c.rec.AddStep(49), msg::Error);
  ASSERT_EQ(c.rec.AddStep(5), msg::Done);
  // The Loop flag follows the step count: it is clear with one step, set with two, and cleared
  // again once steps are removed.
  EXPECT_EQ(c.rec.Loop().flags & loop_flag::Loop, 0u);
  ASSERT_EQ(c.rec.AddStep(48), msg::Done);
  EXPECT_EQ(c.rec.Loop().flags & loop_flag::Loop, loop_flag::Loop);
  EXPECT_EQ(c.rec.First(), 4);
  EXPECT_EQ(c.rec.Last(), 47);
  // Step bits start at record byte 44. Step 48 is bit 47, which is byte 47/8 = 5 and bit 47%8 = 7,
  // so the byte at offset 49 reads 0x80.
  EXPECT_EQ(c.bytes[44 + 5], 0x80);  // step 48: byte 5, bit 7
  ASSERT_EQ(c.rec.RemoveStep(48), msg::Done);
  ASSERT_EQ(c.rec.RemoveStep(5), msg::Done);
  // After the last step is removed, First and Last read 0xFF, not the 0 left by Init. Only Rewind
  // remains in the flags.
  EXPECT_EQ(c.rec.First(), 0xFF);
  EXPECT_EQ(c.rec.Last(), 0xFF);
  EXPECT_EQ(c.rec.NofSteps(), 0);
  EXPECT_EQ(c.rec.Loop().flags, loop_flag::Rewind);
}

TEST(SettingsMasks, CopyOnlyTheSelectedParts) {
  FadeSettings f{100, 20, 90};
  // Mask bits 0x2 and 0x4 select the second and third fields, so the first field keeps 100 while
  // the other two take 6 and 7.
  f.CopyMasked({5, 6, 7}, 0x2 | 0x4);
  EXPECT_EQ(f, (FadeSettings{100, 6, 7}));
  LoopSettings l{3, 1, loop_flag::Rewind | loop_flag::Manual};
  // The first field keeps 3 and the second takes 4. Masked flags take the source's state, so
  // Direction is set and Rewind is cleared. Manual is not masked and is kept.
  l.CopyMasked({9, 4, loop_flag::Direction}, loop_flag::Direction | loop_flag::Rewind | 0x20000);
  EXPECT_EQ(l, (LoopSettings{3, 4, loop_flag::Direction | loop_flag::Manual}));
}

class ChaseFile : public ::testing::Test {
 protected:
  // All chases share one format byte that starts at kNoCsvFormat. The first WriteCsv writes the
  // header, and later rows reuse it, so the header appears once. ChaserId is written as n*100, so
  // n = 3 gives 300 and n = 12 gives 1200.
  std::string Write(const std::vector<std::pair<Chase*, std::uint32_t>>& chases) {
    CCsvFile f;
    EXPECT_EQ(f.Open(dir_ / "Chasers.csv", CCsvFile::kWrite), 1u);
    std::uint8_t format = kNoCsvFormat;
    for (auto& [c, n] : chases) EXPECT_EQ(c->rec.WriteCsv(f, format, n), msg::Done);
    EXPECT_EQ(f.Close(), 1u);
    return test::Slurp(dir_ / "Chasers.csv");
  }
  // Reads every row of the file into fresh chases.
  std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> Read(const std::string& text) {
    test::Spit(dir_ / "In.csv", text);
    CCsvFile f;
    EXPECT_EQ(f.Open(dir_ / "In.csv", 0), 1u);
    EXPECT_EQ(f.ReadLine(), 1u);
    // The header is the file's first line, and its format index is used to read every following
    // row.
    const std::uint8_t format = CsvColumnTable().AddFormat(f.LineText());
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> out;
    // The loop ends at end of file, or at the empty line ReadLine still returns after the final
    // CRLF.
    while (f.ReadLine() != 0 && f.LineText()[0] != '\0') {
      Chase c;
      std::uint32_t number = 0;
      EXPECT_EQ(c.rec.ReadCsv(format, f.LineText(), number), msg::Done);
      // The buffer is copied because c is destroyed at the end of each iteration. ReadCsv turns
      // the ChaserId back into a number, so 300 becomes 3.
      out.emplace_back(number, c.bytes);
    }
    return out;
  }
  // The lock keeps the registered CSV formats alive for the whole test.
  CsvTableLock lock_;
  test::ScratchFolder dir_;
};

TEST_F(ChaseFile, RowsKeepEveryStepAndTheBlackoutStep) {
  Chase a, b;
  for (std::uint8_t s : {1, 2, 9}) EXPECT_EQ(a.rec.AddStep(s), msg::Done);
  ASSERT_EQ(a.rec.Named().SetName("Run"), msg::Done);
  EXPECT_EQ(b.rec.AddStep(8), msg::Done);
  EXPECT_EQ(b.rec.AddStep(40), msg::Done);
  b.rec.SetBOStep(5);
  b.rec.SetFade({250, 30, 120});
  const std::string text = Write({{&a, 3}, {&b, 12}});
  const std::string header =
      "Name,ChaserId,FadeTime,SoftLevel,RateAmp,First,Last,NofSteps,Loops,Pattern,Direction,"
      "Rewind,Manual,Loop,S2L,Steps0to7,Steps8to15,Steps16to23,Steps24to31,BOStep,Steps32to39,"
      "Steps40to47\r\n";
  // For chase a, steps 1, 2 and 9 are bits 0, 1 and 8. That gives Steps0to7 = 3, Steps8to15 = 1,
  // First 0, Last 8 and NofSteps 3. For chase b, steps 8 and 40 set bit 7 of bytes 0 and 4, which
  // are written as the signed value -128. Zero step bytes are written as empty cells. An unset
  // blackout step is written as 255.
  EXPECT_EQ(text, header + "\"Run\",300,0,0,100,0,8,3,0,3,0,1,0,1,0,3,1,,,255,,\r\n" +
                      ",1200,250,30,120,7,39,2,0,3,0,1,0,1,0,-128,,,,5,-128,\r\n");

  const auto rows = Read(text);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, 3u);
  EXPECT_EQ(rows[1].first, 12u);
  std::vector<std::uint8_t> ra = rows[0].second, rb = rows[1].second;
  ChaseRecord back_a(ra.data(), 256), back_b(rb.data(), 256);
  EXPECT_EQ(back_a.Named().NameText(), "Run");
  EXPECT_TRUE(back_a.HasStep(9));
  // A chase without a name reads back with a null Name(), not an empty text.
  EXPECT_EQ(back_b.Named().Name(), nullptr);
  EXPECT_TRUE(back_b.HasStep(8));
  EXPECT_TRUE(back_b.HasStep(40));
  EXPECT_EQ(back_b.BOStep(), 5);
  EXPECT_EQ(back_b.Fade(), (FadeSettings{250, 30, 120}));
  EXPECT_EQ(back_b.Loop(), b.rec.Loop());
}

// The step bits alone decide First, Last and NofSteps. Steps0to7 = 6 sets bits 1 and 2, giving
// First 1, Last 2 and NofSteps 2, whatever the row claims. ChaserId 700 reads as 7. The Loop flag
// is set by the two steps even though the Loop column is 0, and a missing BOStep reads as 0xFF.
TEST_F(ChaseFile, OldRowsReadSafely) {
  // No BOStep or later step columns, no Rewind column, and First, Last and
  // NofSteps that do not match the steps.
  const auto rows = Read(
      "Name,ChaserId,FadeTime,SoftLevel,RateAmp,First,Last,NofSteps,Loops,Pattern,Direction,"
      "Manual,Loop,S2L,Steps0to7\r\n"
      "\"Old\",700,100,0,100,60,99,77,2,1,1,0,0,0,6\r\n");
  ASSERT_EQ(rows.size(), 1u);
  std::vector<std::uint8_t> r = rows[0].second;
  ChaseRecord c(r.data(), 256);
  EXPECT_EQ(rows[0].first, 7u);
  EXPECT_EQ(c.First(), 1);
  EXPECT_EQ(c.Last(), 2);
  EXPECT_EQ(c.NofSteps(), 2);
  EXPECT_EQ(c.BOStep(), 0xFF);
  EXPECT_EQ(c.Loop().flags, loop_flag::Direction | loop_flag::Loop);  // Rewind reads clear
  EXPECT_EQ(c.Loop().Loops, 2);
}

// --- groups --------------------------------------------------------------------

class GroupFile : public ::testing::Test {
 protected:
  // Opens both files for reading; the Groups.csv header is registered.
  void OpenForRead() {
    ASSERT_EQ(groups.Open(dir_ / "Groups.csv", 0), 1u);
    ASSERT_EQ(entries.Open(dir_ / "GroupEntry.csv", 0), 1u);
    ASSERT_EQ(groups.ReadLine(), 1u);
    // Only the Groups.csv header is registered here. ef stays kNoCsvFormat and is handed to
    // GroupRecord::ReadCsv together with the entries file.
    gf = CsvColumnTable().AddFormat(groups.LineText());
  }
  // The next Groups.csv row into g.
  void ReadNext(GroupRecord& g, std::uint32_t& number) {
    ASSERT_EQ(groups.ReadLine(), 1u);
    // Init runs before every row, because one GroupRecord may be reused for successive rows.
    ASSERT_EQ(g.Init(), msg::Done);
    ASSERT_EQ(g.ReadCsv(gf, groups.LineText(), entries, ef, number), msg::Done);
  }
  CCsvFile groups, entries;
  std::uint8_t gf = kNoCsvFormat, ef = kNoCsvFormat;
  CsvTableLock lock_;
  test::ScratchFolder dir_;
};

TEST_F(GroupFile, MembersKeepTheirOrderThroughTheFiles) {
  std::vector<std::uint8_t> bytes(64, 0xEE);
  GroupRecord g(bytes.data(), 64);
  const GroupMember members[] = {{1, 5}, {1, 2}, {0, 9}};
  ASSERT_EQ(g.InitFrom(members), msg::Done);
  // Three members without a name take 44 bytes. The empty group below fits in 40 bytes.
  EXPECT_EQ(g.Named().TotalSize(), 44u);
  std::vector<std::uint8_t> empty_bytes(40, 0);
  GroupRecord empty(empty_bytes.data(), 40);
  ASSERT_EQ(empty.Init(), msg::Done);
  ASSERT_EQ(g.Named().SetName("Front"), msg::Done);

  {
    CCsvFile out_groups, out_entries;
    ASSERT_EQ(out_groups.Open(dir_ / "Groups.csv", CCsvFile::kWrite), 1u);
    ASSERT_EQ(out_entries.Open(dir_ / "GroupEntry.csv", CCsvFile::kWrite), 1u);
    std::uint8_t wf = kNoCsvFormat, wef = kNoCsvFormat;
    // Both records share wf and wef, so each file gets its header once. NoFixtures is the member
    // count, and each member is written as an entry row tagged with the GroupId, in member order.
    ASSERT_EQ(g.WriteCsv(out_groups, wf, out_entries, wef, 4), msg::Done);
    ASSERT_EQ(empty.WriteCsv(out_groups, wf, out_entries, wef, 6), msg::Done);
    ASSERT_EQ(out_groups.Close(), 1u);
    ASSERT_EQ(out_entries.Close(), 1u);
  }
  EXPECT_EQ(test::Slurp(dir_ / "Groups.csv"),
            "Name,GroupId,NoFixtures\r\n\"Front\",4,3\r\n,6,0\r\n");
  EXPECT_EQ(test::Slurp(dir_ / "GroupEntry.csv"),
            "GroupId,Set,Index\r\n4,1,5\r\n4,1,2\r\n4,0,9\r\n");

  OpenForRead();
  std::vector<std::uint8_t> back_bytes(64, 0);
  GroupRecord back(back_bytes.data(), 64);
  std::uint32_t number = 0;
  ReadNext(back, number);
  EXPECT_EQ(number, 4u);
  ASSERT_EQ(back.Count(), 3);
  for (std::uint32_t k = 0; k < 3; ++k) EXPECT_EQ(back.Member(k), members[k]) << k;
  EXPECT_EQ(back.Named().NameText(), "Front");
  // The name "Front" adds 9 bytes to the record.
  EXPECT_EQ(back.Named().TotalSize(), 44u + 9);
  ReadNext(back, number);
  EXPECT_EQ(number, 6u);
  EXPECT_EQ(back.Count(), 0);
  EXPECT_EQ(back.Named().Name(), nullptr);
}

// Group 1 claims 5 members but has only 3 entry rows with id 1, and it reads those 3. Group 3 has
// no NoFixtures, and its 36-byte buffer has room for one member only. Every record stays within
// its room.
TEST_F(GroupFile, EntryRowsAreMatchedByIdAndBoundedByRoom) {
  test::Spit(dir_ / "Groups.csv", "Name,GroupId,NoFixtures\r\n,1,5\r\n,2,1\r\n,3,\r\n");
  test::Spit(dir_ / "GroupEntry.csv",
             "GroupId,Set,Index\r\n1,0,1\r\n1,0,2\r\n1,0,3\r\n2,1,7\r\n3,2,8\r\n3,2,9\r\n");
  OpenForRead();
  struct Want {
    std::uint32_t number;
    std::vector<GroupMember> members;
  } const want[] = {
      {1, {{0, 1}, {0, 2}, {0, 3}}},  // claims 5, has 3 rows
      {2, {{1, 7}}},
      {3, {{2, 8}}},  // NoFixtures missing: room for one member only
  };
  for (const Want& w : want) {
    const std::uint32_t room = w.number == 3 ? 36 : 64;
    std::vector<std::uint8_t> bytes(room, 0);
    GroupRecord g(bytes.data(), room);
    std::uint32_t number = 0;
    ReadNext(g, number);
    EXPECT_EQ(number, w.number);
    ASSERT_EQ(g.Count(), w.members.size()) << w.number;
    for (std::uint32_t k = 0; k < w.members.size(); ++k) EXPECT_EQ(g.Member(k), w.members[k]);
    EXPECT_LE(g.Named().TotalSize(), room);
  }
}

// A row whose id is missing or negative (-1 and 4294967295 included) names
// no object: it is refused with ILLEGAL NUMBER, and the rows behind it read.
TEST_F(ChaseFile, RowsWithoutAUsableIdAreRefused) {
  // The row with id 300 is the only one accepted, and number ends at 300/100 = 3.
  test::Spit(dir_ / "In.csv",
             "Name,ChaserId,FadeTime\r\n,,5\r\n,-100,5\r\n,-1,5\r\n,4294967295,5\r\n,300,5\r\n");
  CCsvFile f;
  ASSERT_EQ(f.Open(dir_ / "In.csv", 0), 1u);
  ASSERT_EQ(f.ReadLine(), 1u);
  const std::uint8_t format = CsvColumnTable().AddFormat(f.LineText());
  const MessageCode want[] = {msg::IllegalNumber, msg::IllegalNumber, msg::IllegalNumber,
                              msg::IllegalNumber, msg::Done};
  std::uint32_t number = 0;
  for (MessageCode w : want) {
    ASSERT_EQ(f.ReadLine(), 1u);
    Chase c;
    EXPECT_EQ(c.rec.ReadCsv(format, f.LineText(), number), w) << f.LineText();
  }
  EXPECT_EQ(number, 3u);
}

// A name with no room left in the record fails the row, so the loader
// refuses it and names the row, instead of keeping the chase nameless.
TEST_F(ChaseFile, RowWhoseNameDoesNotFitIsRefused) {
  // The 300-character name does not fit the 256-byte record, so that row fails with Error. The
  // next row still reads, and 400 becomes 4.
  test::Spit(dir_ / "In.csv", "Name,ChaserId\r\n\"" + std::string(300, 'n') + "\",300\r\n\"Fits\",400\r\n");
  CCsvFile f;
  ASSERT_EQ(f.Open(dir_ / "In.csv", 0), 1u);
  ASSERT_EQ(f.ReadLine(), 1u);
  const std::uint8_t format = CsvColumnTable().AddFormat(f.LineText());
  std::uint32_t number = 0;
  for (MessageCode w : {msg::Error, msg::Done}) {
    ASSERT_EQ(f.ReadLine(), 1u);
    Chase c;
    EXPECT_EQ(c.rec.ReadCsv(format, f.LineText(), number), w) << number;
  }
  EXPECT_EQ(number, 4u);
}

// The refused group's entry row with id -1 is still consumed, so group 2 is matched with its own
// row and ends with the single member {0, 2}.
TEST_F(GroupFile, GroupWithoutAUsableIdIsRefusedAndItsRowsTaken) {
  test::Spit(dir_ / "Groups.csv", "Name,GroupId,NoFixtures\r\n,1,1\r\n,-1,1\r\n,2,1\r\n");
  test::Spit(dir_ / "GroupEntry.csv", "GroupId,Set,Index\r\n1,0,1\r\n-1,0,5\r\n2,0,2\r\n");
  OpenForRead();
  const MessageCode want[] = {msg::Done, msg::IllegalNumber, msg::Done};
  std::vector<std::uint8_t> bytes(64, 0);
  GroupRecord g(bytes.data(), 64);
  std::uint32_t number = 0;
  for (MessageCode w : want) {
    ASSERT_EQ(groups.ReadLine(), 1u);
    ASSERT_EQ(g.Init(), msg::Done);
    EXPECT_EQ(g.ReadCsv(gf, groups.LineText(), entries, ef, number), w);
  }
  EXPECT_EQ(number, 2u);
  ASSERT_EQ(g.Count(), 1);
  EXPECT_EQ(g.Member(0), (GroupMember{0, 2}));
}

}  // namespace
}  // namespace kelvo
