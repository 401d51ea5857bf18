#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

using test::ScratchFolder;
using test::Slurp;
using test::Spit;

class CsvTable : public ::testing::Test {
 protected:
  CsvTableLock lock_;
  CCsvColumnTable& table_ = CsvColumnTable();
};

TEST(CsvHeaders, LinesAreExact) {
  // Column count, length and byte sum catch a dropped comma between joined
  // literals and any changed character; the ends name the columns.
  struct Row {
    CsvRecordKind kind;
    int columns, length, sum;
    const char* first;
    const char* last;
  } rows[] = {
      {kCsvSteps, 10, 82, 7768, "StepId", "Time"},
      {kCsvParameter, 17, 123, 11401, "ParameterId", "NofSteps"},
      {kCsvDevice, 8, 69, 6472, "DeviceId", "NofPars"},
      {kCsvConfig, 4, 31, 2908, "NofDev", "NofCells"},
      {kCsvSets, 2, 20, 1942, "SetId", "NofActiveEntry"},
      {kCsvChasers, 22, 183, 16381, "Name", "Steps40to47"},
      {kCsvSnaps, 49, 455, 37772, "Name", "LoopCount"},
      {kCsvSnapEntry, 39, 322, 29240, "SnapId", "PbdAsXfader"},
      {kCsvFixture, 8, 80, 7576, "FixtureId", "NofExternAddr"},
      {kCsvFixtAdd, 5, 59, 5453, "AddFixtId", "Extern Address"},
      {kCsvCells, 4, 30, 2871, "Fixture", "NofAddr"},
      {kCsvAddress, 21, 192, 16995, "Port", "PropPatch4"},
      {kCsvGroups, 3, 23, 2218, "Name", "NoFixtures"},
      {kCsvGroupEntry, 3, 17, 1590, "GroupId", "Index"},
      {kCsvLprs, 21, 141, 12318, "LprId", "Delay5"},
      {kCsvCellsAttributes, 13, 78, 7125, "CellId", "Mult"},
      {kCsvSystem, 51, 543, 50385, "ShowName", "CommandFromPanel"},
      {kCsvLibParams, 13, 77, 7002, "CellId", "Mult"},
      {kCsvEffCells, 14, 82, 7549, "CellId", "Loops"},
      {kCsvEffects, 4, 35, 3303, "EffectId", "AttribMask"},
      {kCsvQlists, 5, 30, 2841, "Qlist", "Snap"},
      {kCsvEvents, 4, 24, 2243, "Event", "Time"},
      {kCsvLibDevices, 3, 24, 2248, "PaletteId", "DeviceId"},
      {kCsvPalettes, 1, 9, 892, "PaletteId", "PaletteId"},
  };
  for (const Row& r : rows) {
    const std::string h = CsvHeader(r.kind);
    SCOPED_TRACE(h);
    EXPECT_EQ(std::count(h.begin(), h.end(), ',') + 1, r.columns);
    EXPECT_EQ(static_cast<int>(h.size()), r.length);
    EXPECT_EQ(std::accumulate(h.begin(), h.end(), 0,
                              [](int s, char c) { return s + static_cast<unsigned char>(c); }),
              r.sum);
    EXPECT_EQ(h.substr(0, h.find(',')), r.first);
    EXPECT_EQ(h.substr(h.rfind(',') + 1), r.last);
  }
  const std::string system = CsvHeader(kCsvSystem);
  for (const char* odd : {",FlaseOnPbs,", ",SoftWare Name,", ",File Ver,"})
    EXPECT_NE(system.find(odd), std::string::npos) << odd;
  EXPECT_NE(std::string(CsvHeader(kCsvFixtAdd)).find(",Main Port,"), std::string::npos);
}

TEST_F(CsvTable, FormatsRegisterNamesAndFillUp) {
  const std::uint8_t f = table_.AddFormat("Alpha,,Beta");
  ASSERT_EQ(f, 0);
  EXPECT_EQ(table_.FindColumn(f, "Alpha"), 0);
  EXPECT_EQ(table_.FindColumn(f, "Beta"), 1);  // adjacent commas are one separator
  EXPECT_EQ(table_.FindColumn(f, "beta"), -1);
  for (int i = 1; i < 64; ++i) ASSERT_EQ(table_.AddFormat("X"), i);
  EXPECT_EQ(table_.AddFormat("X"), kNoCsvFormat);
  std::uint32_t v = 5;
  table_.ReadU32(kNoCsvFormat, "X", v, "1", 9);
  EXPECT_EQ(v, 9u);
  // A nested hold shares the formats, and its release leaves them to the
  // outer holder; the outermost release ends them.
  ASSERT_EQ(table_.Acquire(), 1u);
  EXPECT_EQ(table_.FindColumn(f, "Beta"), 1);
  table_.Release();
  EXPECT_EQ(table_.FindColumn(f, "Beta"), 1);
  table_.Release();
  EXPECT_EQ(table_.FindColumn(f, "Beta"), -1);
  ASSERT_EQ(table_.Acquire(), 1u);  // give the fixture its hold back
  EXPECT_EQ(table_.FormatCount(), 0);
}

// Every column of a full format is found where its header puts it; a name
// given twice is found at its first column, and a name is known by its first
// 31 characters only.
TEST_F(CsvTable, ColumnsAreFoundWhereTheHeaderPutsThem) {
  std::string header;
  for (int i = 0; i < 62; ++i) header += "Col" + std::to_string(i) + ",";
  const std::string long_name(40, 'L');
  header += "Col7," + long_name;
  const std::uint8_t f = table_.AddFormat(header.c_str());
  for (int i = 0; i < 62; ++i) EXPECT_EQ(table_.FindColumn(f, ("Col" + std::to_string(i)).c_str()), i);
  EXPECT_EQ(table_.FindColumn(f, "Col7"), 7);
  EXPECT_EQ(table_.FindColumn(f, long_name.c_str()), -1);
  EXPECT_EQ(table_.FindColumn(f, long_name.substr(0, 31).c_str()), 63);
  EXPECT_EQ(table_.FindColumn(f, "Col62"), -1);
  EXPECT_EQ(table_.FindColumn(f, ""), -1);
  CsvLine line;
  table_.BeginLine(f, line);
  EXPECT_EQ(std::string(line.c_str()), std::string(63, ','));
}

TEST_F(CsvTable, ReadsFieldsByNameWhateverTheColumnOrder) {
  const std::uint8_t f = table_.AddFormat("Name,Extra,Level,Id,Gone");
  const char* line = "\"Front, left\",junk,-3,\"12\"";
  std::string name;
  table_.ReadString(f, "Name", name, line);
  EXPECT_EQ(name, "Front, left");
  EXPECT_EQ(table_.ReadTextLength(f, "Name", line), 13);
  std::int16_t level = 0;
  table_.ReadI16(f, "Level", level, line, 0);
  EXPECT_EQ(level, -3);
  std::uint32_t id = 1;
  table_.ReadU32(f, "Id", id, line, 99);
  EXPECT_EQ(id, 0u);  // a number between quotes reads as 0
  table_.ReadU32(f, "Gone", id, line, 99);
  EXPECT_EQ(id, 99u);  // beyond the line's fields
  table_.ReadU32(f, "Missing", id, line, 98);
  EXPECT_EQ(id, 98u);
  EXPECT_EQ(table_.ReadTextLength(f, "Gone", line), 0);

  std::uint8_t small = 0;
  table_.ReadU8(f, "Level", small, "a,b,,c", 42);
  EXPECT_EQ(small, 42);  // an empty field is missing
  table_.ReadU8(f, "Level", small, "a,b,  +300x", 0);
  EXPECT_EQ(small, 300 & 0xFF);  // cut to the width
  table_.ReadString(f, "Name", name, "\"\",x");
  EXPECT_EQ(name, "");
}

// A text is read between its double quotes, or as it stands when written
// without them: never a character short.
TEST_F(CsvTable, TextsAreTakenWithOrWithoutTheirQuotes) {
  const std::uint8_t f = table_.AddFormat("Id,Name,Rest");
  const struct {
    const char* line;
    const char* name;
    std::int32_t length;  // ReadTextLength: the text's length + 2, 0 for a missing field
  } cases[] = {
      {"1,\"RGBSp\",x", "RGBSp", 7},
      {"1,RGBSp,x", "RGBSp", 7},
      {"1,10.6R1,x", "10.6R1", 8},
      {"1,G,x", "G", 3},
      {"1,Spot 2", "Spot 2", 8},
      {"1,\"Front, left\",x", "Front, left", 13},
      {"1,\"\",x", "", 2},
      {"1,\"open", "open", 6},
      {"1,,x", "", 0},
  };
  for (const auto& c : cases) {
    std::string name = "before";
    table_.ReadString(f, "Name", name, c.line);
    EXPECT_EQ(name, c.name) << c.line;
    EXPECT_EQ(table_.ReadTextLength(f, "Name", c.line), c.length) << c.line;
  }
}

// A field the readers cannot take as written is counted with its column
// and reason, so that a load refuses its row; the value read stays what it
// always was. A text reads the same 255 characters at most, quoted or not.
TEST_F(CsvTable, FieldsThatCannotBeTakenAsWrittenAreCounted) {
  const std::uint8_t f = table_.AddFormat("Id,Name");
  const std::string n255(255, 'n'), n256(256, 'n');
  const struct {
    std::string line;
    bool text;  // Name read as a text, else Id as a u8
    std::int64_t value;  // the number read, or the text's length
    const char* fault;  // empty: none
  } cases[] = {
      {"12,x", false, 12, ""},
      {" +12 ,x", false, 12, ""},
      {"400x,x", false, 400 & 0xFF, "\"400x\" is no whole number"},
      {"1.5,x", false, 1, "\"1.5\" is no whole number"},
      {"Id,Name", false, 0, "\"Id\" is no whole number"},
      {"-,x", false, 0, "\"-\" is no whole number"},
      {"\"12\",x", false, 0, "a number is written without double quotes"},
      {"300,x", false, 300 & 0xFF, "the number is too large for its column"},
      {"-129,x", false, static_cast<std::uint8_t>(-129), "the number is too small for its column"},
      {"1," + n255, true, 255, ""},
      {"1,\"" + n255 + "\"", true, 255, ""},
      {"1," + n256, true, 255, "the text is longer than the 255 characters a field holds"},
      {"1,\"" + n256 + "\"", true, 255, "the text is longer than the 255 characters a field holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 20));
    const CsvFieldWatch watch;
    if (c.text) {
      std::string name;
      table_.ReadString(f, "Name", name, c.line.c_str());
      EXPECT_EQ(static_cast<std::int64_t>(name.size()), c.value);
    } else {
      std::uint8_t id = 0;
      table_.ReadU8(f, "Id", id, c.line.c_str(), 0);
      EXPECT_EQ(id, c.value);
    }
    EXPECT_EQ(watch.Tripped(), *c.fault != '\0');
    EXPECT_EQ(watch.What(), c.fault);
    if (*c.fault != '\0') {
      EXPECT_EQ(watch.Column(), c.text ? "Name" : "Id");
    }
  }
}

#ifndef NDEBUG
// A writer that names a column its own header lacks would lose the field
// without a word: the test builds stop on it.
TEST_F(CsvTable, WritingAColumnTheHeaderLacksStopsTheTestBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::uint8_t f = table_.AddFormat("A,B");
  CsvLine line;
  table_.BeginLine(f, line);
  EXPECT_DEATH(table_.WriteString(f, "Nope", "x", line), "column not in the record's header");
}
#endif

TEST_F(CsvTable, WritesFieldsIntoTheirColumns) {
  const std::uint8_t f = table_.AddFormat("A,B,C,D");
  CsvLine line;
  table_.BeginLine(f, line);
  EXPECT_STREQ(line.c_str(), ",,,");
  table_.WriteU8(f, "C", 7, line);
  EXPECT_STREQ(line.c_str(), ",,7,");
  table_.WriteU32(f, "A", 0xFFFFFFFFu, line);
  table_.WriteU16(f, "D", 65535, line);
  table_.WriteI8(f, "B", -2, line);
  EXPECT_STREQ(line.c_str(), "-1,-2,7,65535");
  std::uint32_t back = 0;
  table_.ReadU32(f, "A", back, line.c_str(), 0);
  EXPECT_EQ(back, 0xFFFFFFFFu);

  table_.BeginLine(f, line);
  table_.WriteString(f, "B", "say \"hi\", %s%n", line);
  table_.WriteI16(f, "C", 1, line);
  table_.WriteI16(f, "C", 2, line);  // written twice: the second goes in front
  EXPECT_STREQ(line.c_str(), ",\"say 'hi', %s%n\",21,");
  std::string text;
  table_.ReadString(f, "B", text, line.c_str());
  EXPECT_EQ(text, "say 'hi', %s%n");
}

// Every writer's number is printf's "%d" of the value as a 32-bit signed
// number: the text readers of the files expect, kept byte for byte.
TEST_F(CsvTable, NumbersAreWrittenAsPrintfWritesThem) {
  const std::uint8_t f = table_.AddFormat("Lead,N,Tail");
  const std::int64_t values[] = {0,      1,      -1,         9,          10,         -10,
                                 99,     100,    127,        -128,       255,        256,
                                 32767,  -32768, 65535,      65536,      999999999,  1000000000,
                                 -999999999, -1000000000, 2147483647, -2147483647, -2147483647 - 1,
                                 4294967295};
  auto reference = [](std::int32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    return "x," + std::string(text) + ",y";
  };
  auto written = [&](auto write) {
    CsvLine line;
    table_.BeginLine(f, line);
    table_.WriteString(f, "Tail", "y", line);
    write(line);
    table_.WriteString(f, "Lead", "x", line);
    std::string text = line.c_str();
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
  };
  for (const std::int64_t v : values) {
    SCOPED_TRACE(v);
    const auto as32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    EXPECT_EQ(written([&](CsvLine& l) { table_.WriteI32(f, "N", as32, l); }), reference(as32));
    EXPECT_EQ(written([&](CsvLine& l) { table_.WriteU32(f, "N", static_cast<std::uint32_t>(v), l); }),
              reference(as32));
    const auto i16 = static_cast<std::int16_t>(v);
    const auto u16 = static_cast<std::uint16_t>(v);
    EXPECT_EQ(written([&](CsvLine& l) { table_.WriteI16(f, "N", i16, l); }), reference(i16));
    EXPECT_EQ(written([&](CsvLine& l) { table_.WriteU16(f, "N", u16, l); }), reference(u16));
    const auto i8 = static_cast<std::int8_t>(v);
    const auto u8 = static_cast<std::uint8_t>(v);
    EXPECT_EQ(written([&](CsvLine& l) { table_.WriteI8(f, "N", i8, l); }), reference(i8));
    EXPECT_EQ(written([&](CsvLine& l) { table_.WriteU8(f, "N", u8, l); }), reference(u8));
  }
}

// The row checks work out what they need of a format's columns once, and
// the readers split a line once while it keeps its text: a slot that holds
// another header since, a format checked for another record, or a buffer
// that holds another line since is judged afresh.
TEST_F(CsvTable, RowsAreJudgedByTheHeaderAndTheTextTheyHaveNow) {
  std::string column, what;
  std::uint8_t f = table_.AddFormat("KelvoId,Msb,Resolution,Name");
  EXPECT_FALSE(FindCsvRowFault(kCsvParameter, f, "1,2,0,Spot", column, what)) << what;
  table_.ResetFormats();
  f = table_.AddFormat("Name,KelvoId,Msb,Resolution");
  ASSERT_EQ(f, 0);
  EXPECT_FALSE(FindCsvRowFault(kCsvParameter, f, "Spot,1,2,0", column, what)) << what;
  ASSERT_TRUE(FindCsvRowFault(kCsvParameter, f, "Spot,1,x,0", column, what));
  EXPECT_EQ(column, "Msb");
  EXPECT_EQ(what, "\"x\" is no whole number");
  // Parameter.csv leaves Lsb empty for an 8-bit parameter; Steps.csv has no
  // such column, and its kind does not judge it.
  const std::uint8_t g = table_.AddFormat("KelvoId,Msb,Resolution,Lsb");
  EXPECT_FALSE(FindCsvRowFault(kCsvParameter, g, "1,2,0,", column, what)) << what;
  ASSERT_TRUE(FindCsvRowFault(kCsvDevice, g, "1,2,0,", column, what));
  EXPECT_EQ(column, "DeviceId");
  EXPECT_EQ(what, "the first line does not name the column");
  ASSERT_TRUE(FindCsvRowFault(kCsvParameter, g, "1,,0,", column, what));
  EXPECT_EQ(column, "Msb");
  EXPECT_EQ(what, "the field is empty");

  char line[] = "\"Spot\",12,34";
  std::uint32_t value = 0;
  table_.ReadU32(f, "KelvoId", value, line, 0);
  EXPECT_EQ(value, 12u);
  std::memcpy(line, "\"Wash\",56,78", sizeof line);
  table_.ReadU32(f, "KelvoId", value, line, 0);
  EXPECT_EQ(value, 56u);
  std::string name;
  table_.ReadString(f, "Name", name, line);
  EXPECT_EQ(name, "Wash");
  EXPECT_TRUE(CsvRowCutShort(f, line));  // four columns, three fields
}

TEST_F(CsvTable, AnOverlongRowIsRefusedAndTheOldFileKept) {
  ScratchFolder dir;
  const auto path = dir / "Groups.csv";
  Spit(path, "old");
  CCsvFile file;
  ASSERT_EQ(file.Open(path, CCsvFile::kWrite), 1u);
  std::uint8_t format = kNoCsvFormat;
  BeginCsvRecord(file, format, CsvHeader(kCsvGroups));
  const std::string huge(CsvLine::kCapacity, 'n');
  table_.WriteString(format, "Name", huge.c_str(), file.Line());
  table_.WriteU32(format, "GroupId", 1, file.Line());
  EXPECT_LT(file.Line().Length(), CsvLine::kCapacity);
  EXPECT_EQ(file.WriteLine(), 0u);
  EXPECT_EQ(file.Close(), 0u);
  EXPECT_EQ(Slurp(path), "old");
}

TEST_F(CsvTable, RecordsRoundTripThroughCrLfFiles) {
  ScratchFolder dir;
  const auto path = dir / "Events.csv";
  {
    CCsvFile file;
    ASSERT_EQ(file.Open(path, CCsvFile::kWrite), 1u);
    std::uint8_t format = kNoCsvFormat;
    for (std::uint32_t i = 1; i <= 2; ++i) {
      BeginCsvRecord(file, format, CsvHeader(kCsvEvents));
      table_.WriteU32(format, "Event", i, file.Line());
      table_.WriteU32(format, "Time", i * 100, file.Line());
      ASSERT_EQ(file.WriteLine(), 1u);
    }
    ASSERT_EQ(file.Close(), 1u);
  }
  EXPECT_EQ(Slurp(path), "Event,Type,RecordId,Time\r\n1,,,100\r\n2,,,200\r\n");

  // Read back both as written and with plain LF ends: the last column name
  // must not keep a CR.
  for (const std::string& text : {Slurp(path), std::string("Time,Event\n100,1\n200,2")}) {
    Spit(path, text);
    CCsvFile file;
    ASSERT_EQ(file.Open(path, 0), 1u);
    std::uint8_t format = kNoCsvFormat;
    std::uint32_t times[2] = {};
    for (std::uint32_t& t : times) {
      ASSERT_EQ(ReadCsvRecord(file, format), CsvRecordRead::Row);
      table_.ReadU32(format, "Time", t, file.LineText(), 0);
    }
    EXPECT_EQ(times[1], 200u);
    std::uint32_t event = 0;
    table_.ReadU32(format, "Event", event, file.LineText(), 0);
    EXPECT_EQ(event, 2u);
    EXPECT_EQ(ReadCsvRecord(file, format), CsvRecordRead::End);
    EXPECT_EQ(file.ReadLine(), 1u);  // still the empty line at the end
    EXPECT_EQ(file.Line().Length(), 0u);
  }
}

TEST(CsvFile, AFileWithoutRecordsIsEmpty) {
  ScratchFolder dir;
  const auto path = dir / "Qlists.csv";
  Spit(path, "Qlist,QlistName\r\n1,\"old\"\r\n");
  CCsvFile file;
  ASSERT_EQ(file.Open(path, CCsvFile::kWrite), 1u);
  ASSERT_EQ(file.Close(), 1u);
  EXPECT_EQ(Slurp(path), "");
  CsvTableLock lock;
  ASSERT_EQ(file.Open(path, 0), 1u);
  std::uint8_t format = kNoCsvFormat;
  EXPECT_EQ(ReadCsvRecord(file, format), CsvRecordRead::End);
}

TEST(CsvFile, UnreadableFilesFailToOpen) {
  ScratchFolder dir;
  CCsvFile file;
  EXPECT_EQ(file.Open(dir / "none.csv", 0), 0u);
  // A folder opens as a stream but cannot be read: a short read, not an
  // empty file.
  EXPECT_EQ(file.Open(dir.path(), 0), 0u);
  EXPECT_EQ(file.Open(dir / "no-such-folder/x.csv", CCsvFile::kWrite), 0u);
  EXPECT_EQ(file.ReadLine(), 0u);  // no line buffer
  EXPECT_EQ(file.WriteLine(), 0u);
}

TEST(CsvFile, LongOrBinaryLinesAreRefusedNotCut) {
  ScratchFolder dir;
  const auto path = dir / "x.csv";
  Spit(path, "A\n" + std::string(CCsvFile::kMaxLine + 1, '1') + "\nB\n" + std::string("C\0D\n", 4));
  CCsvFile file;
  ASSERT_EQ(file.Open(path, 0), 1u);
  ASSERT_EQ(file.ReadLine(), 1u);
  EXPECT_EQ(file.ReadLine(), 0u);
  EXPECT_EQ(file.Line().Length(), 0u);
  ASSERT_EQ(file.ReadLine(), 1u);
  EXPECT_STREQ(file.LineText(), "B");
  EXPECT_EQ(file.ReadLine(), 0u);
  EXPECT_TRUE(file.Failed());
}

TEST(CsvFile, TextIsWrittenAsItStands) {
  ScratchFolder dir;
  const auto path = dir / "a.txt";
  CCsvFile file;
  ASSERT_EQ(file.Open(path, CCsvFile::kWrite), 1u);
  file.Write("%s%d%n").Write("\n");
  ASSERT_EQ(file.Close(), 1u);
  ASSERT_EQ(file.Open(path, CCsvFile::kAppend | CCsvFile::kBinary), 1u);
  const std::uint8_t raw[] = {0, 1, '\n'};
  EXPECT_EQ(file.WriteBytes(raw, 3), 3u);
  EXPECT_EQ(file.Tell(), 11u);
  ASSERT_EQ(file.Close(), 1u);
  EXPECT_EQ(Slurp(path), std::string("%s%d%n\r\n\0\1\n", 11));

  ASSERT_EQ(file.Open(path, CCsvFile::kBinary), 1u);
  ASSERT_EQ(file.Seek(8), 1u);
  std::uint8_t back[4] = {};
  EXPECT_EQ(file.ReadBytes(back, 4), 3u);
  EXPECT_EQ(back[1], 1);
}

TEST(CsvFile, FileHelpers) {
  ScratchFolder dir;
  Spit(dir / "a", "x");
  std::filesystem::create_directory(dir / "sub");
  Spit(dir / "sub/b", "y");
  EXPECT_EQ(RenameFile(dir / "a", dir / "c"), 1u);
  EXPECT_EQ(RenameFile(dir / "a", dir / "d"), 0u);
  EXPECT_EQ(RemoveFolder(dir / "sub"), 0u);  // not empty
  EXPECT_EQ(RemoveFile(dir / "sub"), 0u);
  EXPECT_EQ(RemoveFile(dir / "sub/b"), 1u);
  EXPECT_EQ(RemoveFolder(dir / "sub"), 1u);
  EXPECT_EQ(RemoveFile(dir / "c"), 1u);
  EXPECT_EQ(RemoveFile(dir / "c"), 0u);
}

}  // namespace
}  // namespace kelvo
