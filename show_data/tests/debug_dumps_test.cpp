/*
 * Checks the debug dump writers by the exact text they leave in a scratch folder, and the hex
 * formatter by the string it returns.
 */
#include "show_data/debug_dumps.h"

#include <gtest/gtest.h>

#include <vector>

#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

using test::ScratchFolder;
using test::Slurp;

TEST(DebugDumps, CArrayDumpNamesItsFileAndBreaksEveryTenBytes) {
  ScratchFolder dir;
  std::vector<std::uint8_t> bytes(12);
  // Steps of 23 make every byte differ, from 0x00 up to 11 x 23 = 253, shown as 0xfd, so both hex
  // digits of each are checked.
  for (std::uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 23);
  // Twelve bytes come out as ten on the first line and two after the next \r\n, each followed by a
  // comma, and the text starts with \r\n.
  ASSERT_EQ(WriteCArrayDump(dir.path(), "heap", 7, bytes.data(), 12), msg::Done);
  EXPECT_EQ(Slurp(dir.path() / "heap7.txt"),
            "\r\n0x00,0x17,0x2e,0x45,0x5c,0x73,0x8a,0xa1,0xb8,0xcf,\r\n0xe6,0xfd,");
  // No number for -1 or one of more than three digits.
  ASSERT_EQ(WriteCArrayDump(dir.path(), "dir", -1, bytes.data(), 1), msg::Done);
  // 1000 has four digits, so like -1 it adds no number to the file name.
  ASSERT_EQ(WriteCArrayDump(dir.path(), "big", 1000, bytes.data(), 1), msg::Done);
  EXPECT_EQ(Slurp(dir.path() / "dir.txt"), "\r\n0x00,");
  EXPECT_EQ(Slurp(dir.path() / "big.txt"), "\r\n0x00,");
  // A name that would leave the folder is refused.
  for (const char* bad : {"../x", "a/b", "", ".."})
    EXPECT_EQ(WriteCArrayDump(dir.path(), bad, 1, bytes.data(), 1), msg::Error) << bad;
}

TEST(DebugDumps, EffectTablesAppendInCSourceForm) {
  ScratchFolder dir;
  const std::uint8_t a[] = {1, 0xAB};
  const std::uint8_t b[] = {2};
  // Both tables go to the one file effTbl.txt, the second appended after the first with a blank
  // line between.
  ASSERT_EQ(WriteEffectTableDump(dir.path(), "Circle", a, 2), msg::Done);
  ASSERT_EQ(WriteEffectTableDump(dir.path(), "Scan", b, 1), msg::Done);
  EXPECT_EQ(Slurp(dir.path() / "effTbl.txt"),
            "UCHAR effCircle[] = {  //\r\n0x01,0xab,\r\n};\r\n\r\n"
            "UCHAR effScan[] = {  //\r\n0x02,\r\n};\r\n\r\n");
}

TEST(DebugDumps, HexBytesAreJoinedByHyphens) {
  const std::uint8_t bytes[] = {0x0A, 0xFF, 0x10};
  EXPECT_EQ(FormatHexBytes(bytes, 3), "0A-FF-10");
  EXPECT_EQ(FormatHexBytes(bytes, 0), "");
}

}  // namespace
}  // namespace kelvo
