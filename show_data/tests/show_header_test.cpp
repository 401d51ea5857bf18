/*
 * Tests ShowHeader's CSV row and its fixed-size binary image, the display layout choice, and the
 * startup path that falls back to a default rig. The ShowHeaderFile fixture writes text to
 * System.csv in a scratch folder and reads it back through CCsvFile. The tests check the written
 * row, range checks on values that index tables, which flag bits a load may change, defaults for
 * missing columns and the error text for bad fields. FakeStartup logs the order of startup calls
 * and the patches made, and the image test ties every field to its byte offset.
 */
#include "show_data/show_header.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

using test::ScratchFolder;
using test::Slurp;
using test::Spit;

class ShowHeaderFile : public ::testing::Test {
 protected:
  // A failed Open (result 0) becomes Error; otherwise Read's own result is returned, with why
  // receiving any error text.
  MessageCode Load(const std::string& text, ShowHeader& h, std::string& name, std::string* why = nullptr) {
    Spit(path_, text);
    CCsvFile file;
    if (file.Open(path_, 0) == 0) return msg::Error;
    return h.Read(file, name, why);
  }
  // Builds a one-record file: a header line and a data line, each ended by CRLF.
  std::string Row(const std::string& header, const std::string& row) {
    return header + "\r\n" + row + "\r\n";
  }

  // lock_ is declared first, so it is built before the folder and path and destroyed after them.
  CsvTableLock lock_;
  ScratchFolder dir_;
  std::filesystem::path path_ = dir_ / "System.csv";
};

TEST_F(ShowHeaderFile, DefaultsWriteTheKnownRowAndReadBack) {
  ShowHeader h;
  h.SetDefaults();
  h.SetFlag(SystemFlag::Net | SystemFlag::ArtNet | SystemFlag::GroupMode | SystemFlag::PbsAsXfader, true);
  h.VC[1] = 300;
  {
    CCsvFile file;
    ASSERT_EQ(file.Open(path_, CCsvFile::kWrite), 1u);
    ASSERT_EQ(h.Write(file, "Demo %s"), msg::Done);
    ASSERT_EQ(file.Close(), 1u);
  }
  // The show name is written quoted and keeps its %s as literal text, so Write does not use the
  // name as a format.
  EXPECT_EQ(Slurp(path_),
            Row(CsvHeader(kCsvSystem),
                "\"Demo %s\",100,200,200,0,200,-1,1,0,1,4,,1,0,0,,1,0,0,1,0,0,0,0,0,0,17,1,0,1,"
                "36,0,30,0,\"Kelvo\",\"10.6R1\",\"2.1\",0,0,0,0,0,0,1,300,3,4,1,0,1,0"));

  ShowHeader back;
  back.SystemFlags = SystemFlag::Net;  // this console's own output setting
  CCsvFile file;
  ASSERT_EQ(file.Open(path_, 0), 1u);
  std::string name;
  ASSERT_EQ(back.Read(file, name), msg::Done);
  EXPECT_EQ(name, "Demo %s");
  // The show's options come back; the console's own output setting stays.
  EXPECT_EQ(back.SystemFlags.load(), 0x51u | SystemFlag::Net | SystemFlag::GroupMode | SystemFlag::PbsAsXfader);
  EXPECT_EQ(back.Time, 100u);
  EXPECT_EQ(back.DefaultTime[TimeKind::Chase], 0u);
  EXPECT_EQ(back.DefaultTime[TimeKind::Cue], 200u);
  EXPECT_EQ(back.HomeScene, 0xFFFFFFFFu);
  EXPECT_EQ(back.LibStoreFocus, 0x11);
  EXPECT_EQ(back.Midi_Ofst, 36);
  // Each universe keeps its own port number.
  EXPECT_EQ(back.VC[0], 1);
  EXPECT_EQ(back.VC[1], 300);
  EXPECT_EQ(back.VC[2], 3);
  EXPECT_EQ(back.VC[3], 4);
  EXPECT_STREQ(back.SoftWareVersion, "10.6R1");
  EXPECT_FALSE(back.LookCellsInCsv());
}

TEST_F(ShowHeaderFile, ReadChecksValuesThatIndexTables) {
  // Each case gives CurrSnap, Curve and ChsPtrn text and the values expected after Read: snap 80
  // or -5 becomes 1, curve 12 or 255 becomes 0, pattern 9 or 0 becomes 1, while 72, 9 and 4 are
  // kept.
  struct Case {
    const char* curr_snap;
    const char* curve;
    const char* pattern;
    std::uint32_t snap;
    std::uint8_t want_curve, want_pattern;
  } cases[] = {
      {"80", "12", "9", 1, 0, 1},
      {"72", "9", "4", 72, 9, 4},
      {"-5", "255", "0", 1, 0, 1},
  };
  for (const Case& c : cases) {
    ShowHeader h;
    std::string name;
    ASSERT_EQ(Load(Row("CurrSnap,Curve,ChsPtrn",
                       std::string(c.curr_snap) + "," + c.curve + "," + c.pattern),
                   h, name),
              msg::Done);
    // Streaming the input text names the failing case.
    EXPECT_EQ(h.CurrSnap, c.snap) << c.curr_snap;
    EXPECT_EQ(h.Curve, c.want_curve) << c.curve;
    EXPECT_EQ(h.ChsPtrn, c.want_pattern) << c.pattern;
  }
  // Empty fields were written by no save: the row is refused by its column.
  ShowHeader h;
  std::string name, why;
  EXPECT_EQ(Load(Row("CurrSnap,Curve,ChsPtrn", "1,,4"), h, name, &why), msg::Error);
  // The message names the file, the data row counted from 1 and the column.
  EXPECT_EQ(why, "System.csv row 1, column Curve: the field is empty");
}

TEST_F(ShowHeaderFile, FlagsFollowTheirColumnsButKeepTheConsolesOwnSwitches) {
  ShowHeader h;
  h.SystemFlags = SystemFlag::Track | SystemFlag::Net | SystemFlag::ArtNet |
                  SystemFlag::RemoteEna | SystemFlag::MasterEna | SystemFlag::SlaveEna |
                  SystemFlag::GroupMode | 0x200u /* bit 9: no key at all */;
  std::string name;
  // No Track column: the option is cleared. Its own bits stay.
  ASSERT_EQ(Load(Row("ShowName,FaderBO", "\"x\",1"), h, name), msg::Done);
  // Track and GroupMode are cleared because the file has no columns for them, and FaderBO is set
  // from its column; Net, ArtNet, RemoteEna, MasterEna, SlaveEna and bit 9 are kept.
  EXPECT_EQ(h.SystemFlags.load(),
            SystemFlag::FaderBO | SystemFlag::Net | SystemFlag::ArtNet | SystemFlag::RemoteEna |
                SystemFlag::MasterEna | SystemFlag::SlaveEna | 0x200u);
  // The FaderBO set by the previous load is cleared, because this file has no FaderBO column.
  ASSERT_EQ(Load(Row("Track,Net,VC", "1,0,7"), h, name), msg::Done);
  EXPECT_TRUE(h.HasFlag(SystemFlag::Track));
  EXPECT_FALSE(h.HasFlag(SystemFlag::Net));  // a file that does carry it decides
  EXPECT_FALSE(h.HasFlag(SystemFlag::FaderBO));
  // A single VC column gives every universe the same port, 7.
  for (std::uint16_t port : h.VC) EXPECT_EQ(port, 7);
}

TEST_F(ShowHeaderFile, MissingRecordGivesColumnDefaults) {
  ShowHeader h;
  h.SetDefaults();
  std::string name = "stale";
  // The file has only its header line, so no record is read: each field takes its column default
  // rather than the SetDefaults value (Time becomes 0xFFFFFFFF, not 100), and the stale name is
  // emptied.
  ASSERT_EQ(Load(std::string(CsvHeader(kCsvSystem)) + "\n", h, name), msg::Done);
  EXPECT_EQ(name, "");
  EXPECT_EQ(h.Time, 0xFFFFFFFFu);
  EXPECT_EQ(h.SMPTE_Frames, 30);
  EXPECT_EQ(h.Midi_Ofst, 0xFFFF);
  EXPECT_EQ(h.VC[2], 3);
  EXPECT_STREQ(h.FileVer, "");
  EXPECT_TRUE(h.LookCellsInCsv());
  EXPECT_TRUE(h.LookCellsNumberedById());
  // A row that cannot be read whole fails the load.
  EXPECT_EQ(Load("ShowName\n" + std::string(CCsvFile::kMaxLine + 1, 'x') + "\n", h, name),
            msg::Error);
}

TEST(ShowHeader, VersionComparisonsAreByteWise) {
  ShowHeader h;
  std::snprintf(h.FileVer, sizeof h.FileVer, "1.9");
  std::snprintf(h.SoftWareVersion, sizeof h.SoftWareVersion, "1.0");
  EXPECT_TRUE(h.LookCellsInCsv());
  EXPECT_TRUE(h.LookCellsNumberedById());
  std::snprintf(h.FileVer, sizeof h.FileVer, "10.0");  // sorts below "2.0"
  std::snprintf(h.SoftWareVersion, sizeof h.SoftWareVersion, "1.1");
  EXPECT_TRUE(h.LookCellsInCsv());
  EXPECT_FALSE(h.LookCellsNumberedById());
}

TEST(ShowHeader, DisplayLayoutFollowsTheSetsInUse) {
  struct Case {
    std::uint32_t c0, c1, c2;
    bool second;
    std::uint32_t want;
  } cases[] = {
      {1, 1, 1, false, 0}, {1, 1, 0, false, 7}, {1, 0, 0, false, 6}, {0, 1, 0, false, 5},
      {1, 0, 1, false, 4}, {0, 0, 0, false, 4}, {1, 1, 1, true, 9},  {1, 0, 1, true, 3},
      {0, 0, 5, true, 10}, {0, 1, 0, true, 5},
  };
  // Each case gives the counts for sets 0 to 2 and the second flag, then the expected layout; for
  // example, without second, all three sets in use give 0 and none in use give 4.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDisplayLayout(4, c.c0, c.c1, c.c2, c.second), c.want)
        << c.c0 << c.c1 << c.c2 << c.second;
}

// A startup target that logs each step in calls, records each patched (offset, address) pair, and
// lets a test choose what LoadShow and BeginPatchEdit return. SetFixtureDevice expects set 0 and
// device 0 on every call.
class FakeStartup : public IStartupShow {
 public:
  MessageCode load_result = msg::Error;
  MessageCode patch_edit = msg::Done;
  std::vector<std::string> calls;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> patched;

  void SetLoading() override { calls.push_back("loading"); }
  MessageCode LoadShow(std::uint32_t slot) override {
    calls.push_back("load " + std::to_string(slot));
    return load_result;
  }
  MessageCode BeginPatchEdit() override {
    calls.push_back("begin");
    return patch_edit;
  }
  MessageCode SetFixtureDevice(std::uint8_t set, std::uint16_t, std::uint8_t device) override {
    EXPECT_EQ(set, 0);
    EXPECT_EQ(device, 0);
    return msg::Done;
  }
  MessageCode PatchFixture(std::uint8_t, std::uint16_t offset, std::uint16_t address) override {
    patched.emplace_back(offset, address);
    return msg::Done;
  }
  MessageCode CommitPatchEdit() override {
    calls.push_back("commit");
    return msg::Done;
  }
  void EndPatchEdit() override { calls.push_back("end"); }
  void DeleteLooseShowFiles() override { calls.push_back("delete"); }
  void ChooseDisplayLayout() override { calls.push_back("layout"); }
};

TEST(ShowHeader, StartUpBuildsTheDefaultRigOnlyWhenTheLoadFails) {
  FakeStartup ok;
  ok.load_result = msg::LoadSuccessful;
  // A successful load skips the patch edit entirely. LoadShow sees slot 0 whatever the second
  // argument is.
  EXPECT_EQ(LoadShowOrDefault(ok, 2), msg::LoadSuccessful);
  EXPECT_EQ(ok.calls, (std::vector<std::string>{"loading", "load 0", "delete", "layout"}));

  FakeStartup failed;
  EXPECT_EQ(LoadShowOrDefault(failed, 2), msg::Error);
  EXPECT_EQ(failed.calls, (std::vector<std::string>{"loading", "load 0", "begin", "commit", "end",
                                                    "delete", "layout"}));
  // Fixture k is patched at address k, so the last of the 48 sits at 47.
  ASSERT_EQ(failed.patched.size(), 48u);
  EXPECT_EQ(failed.patched[47], std::make_pair(std::uint16_t{47}, std::uint16_t{47}));

  FakeStartup no_copy;
  no_copy.patch_edit = msg::Error;
  // When BeginPatchEdit fails, no fixture is patched and the result is still Error.
  EXPECT_EQ(LoadShowOrDefault(no_copy, 4), msg::Error);
  EXPECT_TRUE(no_copy.patched.empty());
  // The default rig size is 48 for 2 and 96 for 4, while 5 gives 0.
  EXPECT_EQ(DefaultRigFixtures(4), 96);
  EXPECT_EQ(DefaultRigFixtures(5), 0);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(ShowHeader, ImageHoldsEveryFieldAtItsPlaceAndReadsBack) {
  ShowHeader h;
  h.Time = 0x01020304;
  h.DefaultTime[12] = 0x0A0B0C0D;
  h.HomeScene = 77;
  h.SystemFlags = 0x2051;
  h.Curve = 3;
  h.ChsPtrn = 4;
  h.VC[0] = 0x1112;
  h.VC[3] = 0x4142;
  h.ArtNetReserved = 0x5152;
  h.SMPTE_Frames = 25;
  h.Midi_Chan = 9;
  h.Midi_Ofst = 0x6162;
  h.Midi_Enable = 1;
  h.LprStoreScn = 0x21;
  h.LibStoreBeam = 0x33;
  h.CurrSnap = 0x00070008;
  std::snprintf(h.SoftWareVersion, sizeof h.SoftWareVersion, "%s", "9.9");
  std::uint8_t image[ShowHeader::kImageSize];
  h.WriteImage(image);
  // Each entry is an image offset and the little-endian bytes expected there. For example, VC[0]
  // at 66 and VC[3] at 72 place four 16-bit ports from 66, with ArtNetReserved at 74. The text at
  // 128 and the "2.1" at 152 are not set by this test.
  const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> fields = {
      {0, {0x04, 0x03, 0x02, 0x01}},  {52, {0x0D, 0x0C, 0x0B, 0x0A}}, {56, {77, 0, 0, 0}},
      {60, {0x51, 0x20, 0, 0}},       {64, {3, 4}},                   {66, {0x12, 0x11}},
      {72, {0x42, 0x41, 0x52, 0x51}}, {76, {25, 9, 0x62, 0x61, 1}},   {84, {0x21}},
      {92, {0x33, 0, 0, 0}},          {96, {0x08, 0, 0x07, 0}},       {128, {'K', 'e', 'l', 'v', 'o', 0}},
      {140, {'9', '.', '9', 0}},      {152, {'2', '.', '1', 0}},
  };
  for (const auto& [at, bytes] : fields)
    EXPECT_EQ(std::vector<std::uint8_t>(image + at, image + at + bytes.size()), bytes) << "offset " << at;

  ShowHeader back;
  back.ReadImage(image);
  std::uint8_t again[ShowHeader::kImageSize];
  back.WriteImage(again);
  // Writing the read-back header must give the same bytes, so no field is lost between ReadImage
  // and WriteImage.
  EXPECT_EQ(std::vector<std::uint8_t>(again, again + sizeof again),
            std::vector<std::uint8_t>(image, image + sizeof image));
  EXPECT_EQ(back.SystemFlags.load(), 0x2051u);
  EXPECT_STREQ(back.SoftWareVersion, "9.9");
}

}  // namespace
}  // namespace kelvo
