/*
 * Exercises NamedRecord, which keeps a record's fixed part at the start of a caller's buffer and
 * stores an optional name behind it, moving any later bytes when the name changes size. Rec binds
 * a record to a 0xEE-filled buffer and calls Init with the fixed size. The tests cover the sizes a
 * name adds, refusal when the room is too small, and copying between records with different fixed
 * parts.
 */
#include "show_data/named_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/bytes.h"

namespace {

struct Rec {
  explicit Rec(std::uint32_t fixed, std::uint32_t room = 256) : bytes(room, 0xEE), rec(bytes.data(), room) {
    EXPECT_EQ(rec.Init(fixed), msg::Done);
  }
  std::vector<std::uint8_t> bytes;
  NamedRecord rec;
};

TEST(NamedRecord, FreshRecordHasNoName) {
  Rec r(40);
  EXPECT_EQ(r.rec.TotalSize(), 40u);
  EXPECT_EQ(r.rec.FixedSize(), 40u);
  EXPECT_EQ(r.rec.NameOffset(), NamedRecord::kNoName);
  EXPECT_EQ(r.rec.Flags(), 0u);
  EXPECT_EQ(r.rec.Name(), nullptr);
  EXPECT_EQ(r.rec.SetName(nullptr), msg::Done);  // nothing to remove
  EXPECT_EQ(r.rec.TotalSize(), 40u);
}

TEST(NamedRecord, NameIsStoredBehindTheFixedPart) {
  Rec r(40);
  ASSERT_EQ(r.rec.SetName("A"), msg::Done);
  // A name takes its text plus four bytes, so "A" gives 40 + 5 = 45. The first two bytes hold the
  // length.
  EXPECT_EQ(r.rec.TotalSize(), 45u);
  EXPECT_EQ(r.rec.NameOffset(), 0u);
  const std::uint8_t expected[] = {1, 0, 'A', 0, 0};
  EXPECT_EQ(std::memcmp(r.bytes.data() + 40, expected, 5), 0);
  EXPECT_EQ(r.rec.NameText(), "A");
  EXPECT_EQ(NamedRecord::GetName(r.bytes.data()), r.bytes.data() + 40);
  r.rec.ClearName();
  EXPECT_EQ(r.rec.TotalSize(), 40u);
  EXPECT_EQ(r.rec.Name(), nullptr);
}

TEST(NamedRecord, ReplacingANameMovesWhatLiesBehindIt) {
  Rec r(40);
  EXPECT_EQ(r.rec.SetName("A"), msg::Done);
  // Ten bytes of the record type's own data behind the name.
  for (int i = 0; i < 10; ++i) r.bytes[45 + i] = static_cast<std::uint8_t>(i + 1);
  // The total is raised to 55 by hand so that the ten trailing bytes count as part of the record
  // and move with the name.
  kelvo::PutU32(r.bytes.data(), 55);
  ASSERT_EQ(r.rec.SetName("ABC"), msg::Done);
  EXPECT_EQ(r.rec.TotalSize(), 57u);
  EXPECT_EQ(r.rec.NameText(), "ABC");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.bytes[47 + i], i + 1) << i;
  ASSERT_EQ(r.rec.SetName(""), msg::Done);
  // "ABC" takes 7 bytes and the empty name 4, so the total goes 45 + 10 + 2 = 57 and then down to
  // 54.
  EXPECT_EQ(r.rec.TotalSize(), 54u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.bytes[44 + i], i + 1) << i;
}

TEST(NamedRecord, ANameThatDoesNotFitIsRefused) {
  // The room is exactly the vector, so a write past it trips the sanitizer.
  Rec r(40, 45);
  EXPECT_EQ(r.rec.SetName("AB"), msg::Error);  // needs 46
  EXPECT_EQ(r.rec.TotalSize(), 40u);
  // "AB" + 1 is the C string "B", which needs exactly 40 + 5 = 45 bytes.
  EXPECT_EQ(r.rec.SetName("AB" + 1), msg::Done);
  EXPECT_EQ(r.rec.SetName("ABC"), msg::Error);
  EXPECT_EQ(r.rec.NameText(), "B");
  EXPECT_EQ(r.rec.TotalSize(), 45u);
}

TEST(NamedRecord, CopyReproducesNameAndKeepsTheReservedBytes) {
  Rec src(40);
  for (int i = 16; i < 40; ++i) src.bytes[i] = static_cast<std::uint8_t>(i);
  src.rec.SetFlags(1);
  EXPECT_EQ(src.rec.SetName("Front wash"), msg::Done);
  Rec dst(24);
  ASSERT_EQ(dst.rec.CopyFrom(src.rec), msg::Done);
  EXPECT_EQ(dst.rec.TotalSize(), src.rec.TotalSize());
  EXPECT_EQ(dst.rec.NameOffset(), 0u);
  EXPECT_EQ(dst.rec.NameText(), "Front wash");
  EXPECT_EQ(dst.rec.Flags(), 1u);
  // The target keeps its own bytes 16 to 23 and receives the source from byte 24 on, so its fixed
  // part grows to the source's 40.
  for (int i = 16; i < 24; ++i) EXPECT_EQ(dst.bytes[i], 0xEE) << i;
  for (int i = 24; i < 40; ++i) EXPECT_EQ(dst.bytes[i], i) << i;
  Rec small(24, 48);
  // The source totals 40 + 14 = 54 bytes, more than a 48-byte room.
  EXPECT_EQ(small.rec.CopyFrom(src.rec), msg::Error);
}

}  // namespace
