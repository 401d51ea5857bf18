/*
 * Tests kind files: the mapping from an object's kind and library type to a file number, and a
 * write-and-read round trip of object records through CKindFile, including the file's header, text
 * and checksum. It also covers the config record and the product header check. Files live in a
 * scratch folder, and records come from a ShowMemory built by the test helpers.
 */
#include "show_data/kind_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/show_builder.h"

namespace kelvo {
namespace {

TEST(KindFiles, ObjectsMapToTheirFiles) {
  struct Case {
    std::uint32_t kind, library_type;
    std::int32_t file;
  };
  // Only kind 3 is split by library type; the other kinds ignore the 9999 placeholder, and kinds
  // 0, 11 and 12 map to no file (-1).
  const Case cases[] = {{1, 9999, 2}, {2, 9999, 3}, {4, 9999, 3}, {3, 0, 5}, {3, 1, 6}, {3, 2, 7},
                        {3, 7, 1},    {5, 9999, 1}, {7, 9999, 1}, {10, 9999, 1}, {8, 9999, 9},
                        {9, 9999, 8}, {0, 9999, -1}, {11, 9999, -1}, {12, 9999, -1}};
  for (const Case& c : cases) EXPECT_EQ(KindFileOfObject(c.kind, c.library_type), c.file) << c.kind;
}

TEST(KindFiles, RecordsComeBackByteForByteAndAWrongSumIsRefused) {
  test::ScratchFolder dir;
  test::ShowMemory show;
  ShowHeader header;
  const ObjectHandle snap = test::AddSnap(show.dir, header, 4, "Four");
  const ObjectHandle qlist = test::AddQlist(show.dir, 2, "Two");
  {
    CKindFile f;
    ASSERT_EQ(f.Open(dir.path(), 9, 1, true, "My show"), msg::Done);
    ASSERT_EQ(f.WriteObjectRecord(show.dir, snap), msg::Done);
    ASSERT_EQ(f.WriteObjectRecord(show.dir, qlist), msg::Done);
    ASSERT_TRUE(f.Close());
  }
  const std::string bytes = test::Slurp(dir.path() / "show");
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The header holds the show id, the file number, the text length and then the text itself, so
  // the first record begins at byte 19 = 12 + 7.
  EXPECT_EQ(GetU32(b), 9u);
  EXPECT_EQ(GetU32(b + 4), 1u);
  EXPECT_EQ(GetU32(b + 8), 7u);
  EXPECT_EQ(bytes.substr(12, 7), "My show");
  EXPECT_EQ(GetU32(b + 19), 5u);  // the snap's kind
  EXPECT_EQ(GetU32(b + 27), 4u);  // its number

  CKindFile f;
  // Opening for reading checks the show id stored in the header against the one asked for.
  EXPECT_EQ(f.Open(dir.path(), 8, 1, false), msg::Error);  // another show's id
  ASSERT_EQ(f.Open(dir.path(), 9, 1, false), msg::Done);
  EXPECT_EQ(f.Text(), "My show");
  const ObjectHandle back = f.ReadRecord(show.dir);
  ASSERT_NE(back, kNoHandle);
  {
    CObjectCursor a(show.dir, snap), c(show.dir, back);
    // A record begins with its total length, so comparing that many bytes covers the whole record.
    EXPECT_EQ(std::memcmp(a.Pin(), c.Pin(), GetU32(a.Pin())), 0);
  }
  ASSERT_EQ(f.SkipRecord(), msg::Done);
  // After reading one record and skipping the second, the next head read reports end of file.
  EXPECT_EQ(f.ReadRecordHead(), kEndOfFile);

  std::string spoilt = bytes;
  spoilt[19 + 20 + 40] ^= 1;  // one byte of the snap's data
  test::Spit(dir.path() / "show", spoilt);
  ASSERT_EQ(f.Open(dir.path(), 9, 1, false), msg::Done);
  // The record's checksum no longer matches, so no object is made and the file's status turns to
  // Error.
  EXPECT_EQ(f.ReadRecord(show.dir), kNoHandle);
  EXPECT_EQ(f.Status(), msg::Error);
}

TEST(KindFiles, ConfigAndProductHeader) {
  test::ScratchFolder dir;
  const std::uint8_t rig[] = {1, 2, 3, 250};
  ASSERT_EQ(SaveConfigFile(dir.path(), rig, sizeof rig), msg::Done);
  EXPECT_EQ(ReadKindRecord(dir.path(), kKindFileConfig), std::vector<std::uint8_t>(rig, rig + 4));
  // Nothing was saved under file 2, so reading its record yields an empty vector.
  EXPECT_TRUE(ReadKindRecord(dir.path(), 2).empty());
  {
    CKindFile f;
    ASSERT_EQ(f.Open(dir.path(), 3, kKindFileParams, true, "Name"), msg::Done);
    ASSERT_EQ(f.WriteProductHeader(), msg::Done);
    ASSERT_TRUE(f.Close());
  }
  CKindFile f;
  ASSERT_EQ(f.Open(dir.path(), 3, kKindFileParams, false), msg::Done);
  EXPECT_EQ(f.CheckProductHeader(), msg::Done);
  std::string bytes = test::Slurp(dir.path() / "params");
  // Changing the file's last byte spoils the product header written above.
  bytes[bytes.size() - 1] = '2';
  test::Spit(dir.path() / "params", bytes);
  ASSERT_EQ(f.Open(dir.path(), 3, kKindFileParams, false), msg::Done);
  EXPECT_EQ(f.CheckProductHeader(), msg::Error);
}

}  // namespace
}  // namespace kelvo
