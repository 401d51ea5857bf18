/*
 * Tests CDeviceLibrary and DeviceType as they are saved to and loaded from three CSV files
 * (Device, Parameter and Steps) and a RunLengthCodec stream. The RigFiles fixture holds a
 * CsvTableLock and a scratch folder for the whole test. Between a save and the load that follows,
 * NextRun resets the column table formats and the rig formats, so each pass starts from the state
 * the fixture's constructor sets up. The cases check the exact bytes written, that a failed load
 * leaves the existing slots as they were, how parameters are reordered, how inverted steps are
 * handled, and how twins are linked in both forms.
 */
#include "show_data/device_library.h"

#include <gtest/gtest.h>

#include <string>

#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/run_length_codec.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

using test::ScratchFolder;
using test::Slurp;
using test::Spit;

// One load or save: the column table held and the format bytes unmapped.
class RigFiles : public ::testing::Test {
 protected:
  // Reset before each test so format state left by an earlier test does not carry into this one.
  RigFiles() { RigFormats().Reset(); }
  // Call between writing files and reading them back, so the read begins from reset formats.
  void NextRun() {
    CsvColumnTable().ResetFormats();
    RigFormats().Reset();
  }

  // Held for the fixture's lifetime; every test here reads or writes CSV through the column table.
  CsvTableLock lock_;
  ScratchFolder dir_;
};

// Fills slot 0 with the built-in channel device and counts one slot. It returns the same library
// so the call can be chained.
CDeviceLibrary& ChannelOnly(CDeviceLibrary& lib) {
  EXPECT_EQ(BuildChannelDevice(lib.Slot(0)), msg::Done);
  EXPECT_EQ(lib.SetCount(1), msg::Done);
  return lib;
}

TEST_F(RigFiles, FreshShowWritesTheChannelDevice) {
  CDeviceLibrary lib;
  ASSERT_EQ(ChannelOnly(lib).SaveFiles(dir_.path()), msg::Done);
  // Expected bytes in full: CRLF line ends, text fields quoted and numbers bare.
  EXPECT_EQ(Slurp(dir_ / "Device.csv"),
            "DeviceId,SwVer,FullName,ShortName,MovingHead,SpanPan,SpanTilt,NofPars\r\n"
            "5001,\"10.6R1\",\"Channel\",\"Ch\",0,65535,65535,1\r\n");
  // Two rows although NofPars is 1. The KelvoId 51 row comes back as the device's Control, not as
  // a counted parameter, and many of its columns are left empty.
  EXPECT_EQ(Slurp(dir_ / "Parameter.csv"),
            "ParameterId,KelvoId,Name,Type,Bank,DeviceId,Home,Resolution,Ltp,Track,Invert,"
            "ExcFromLib,JmpOnFade,Msb,Lsb,External,NofSteps\r\n"
            "5121029,5,\"Dimmer\",3,0,5001,255,0,0,0,0,0,0,0,,0,1\r\n"
            "5121075,51,\"Control\",,,5001,0,,,,,,,255,,,1\r\n");
  EXPECT_EQ(Slurp(dir_ / "Steps.csv"),
            "StepId,StepNumber,Name,ParameterId,MinValue,MaxValue,StopUp,StopDown,Discrete,"
            "Time\r\n"
            "327745856,1,,5121029,1,255,0,0,0,\r\n"
            "327748800,1,,5121075,0,0,,,,0\r\n");

  NextRun();
  CDeviceLibrary back;
  // The slot count is set before LoadFiles, which loads into the slots already counted.
  ASSERT_EQ(back.SetCount(1), msg::Done);
  ASSERT_EQ(back.LoadFiles(dir_.path()), msg::Done);
  const DeviceType& d = back.Slot(0);
  EXPECT_EQ(d.DeviceId, 5001u);
  EXPECT_STREQ(d.FullName, "Channel");
  EXPECT_EQ(d.NofPars(), 1);
  EXPECT_EQ(d.AddressCount, 1);
  EXPECT_EQ(d.DimmerIndex, 0);
  EXPECT_EQ(d.Parameter(0).Home, 255);
  EXPECT_EQ(d.Parameter(0).Steps[0].MaxValue, 255);
  EXPECT_EQ(d.Control.NofSteps, 1);
  // A load from files stamps the library's mark with kFileMark.
  EXPECT_EQ(back.mark, CDeviceLibrary::kFileMark);
  EXPECT_TRUE(back.Slot(1).IsFree());
}

TEST_F(RigFiles, CorruptStepsFileIsRejectedAndTheRigKept) {
  CDeviceLibrary lib;
  ASSERT_EQ(ChannelOnly(lib).SaveFiles(dir_.path()), msg::Done);
  const std::string good = Slurp(dir_ / "Steps.csv");
  struct {
    const char* what;
    std::string steps;
  } cases[] = {
      // a step row of another parameter where this one's should be
      {"wrong id", "StepId,StepNumber,ParameterId,MinValue,MaxValue\n1,1,1,1,255\n"},
      {"rows missing", "StepId,StepNumber,ParameterId,MinValue,MaxValue\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    Spit(dir_ / "Steps.csv", c.steps);
    NextRun();
    CDeviceLibrary loaded;
    ASSERT_EQ(BuildChannelDevice(loaded.Slot(0)), msg::Done);
    // Changing one letter lets the test tell a kept slot ("Xhannel") from one the load overwrote
    // ("Channel").
    loaded.Slot(0).FullName[0] = 'X';  // what was there before
    EXPECT_EQ(loaded.SetCount(1), msg::Done);
    // Each bad Steps.csv makes the whole load fail, even though Device.csv and Parameter.csv are
    // still good.
    EXPECT_EQ(loaded.LoadFiles(dir_.path()), msg::Error) << c.what;
    EXPECT_STREQ(loaded.Slot(0).FullName, "Xhannel") << c.what;
    EXPECT_EQ(loaded.Slot(0).NofPars(), 1);
  }
  // With the good Steps.csv back the load succeeds, which shows the failures came from that file
  // alone.
  Spit(dir_ / "Steps.csv", good);
  NextRun();
  CDeviceLibrary loaded;
  EXPECT_EQ(loaded.SetCount(1), msg::Done);
  EXPECT_EQ(loaded.LoadFiles(dir_.path()), msg::Done);
  // Once a load has succeeded, asking for 25 slots is refused.
  EXPECT_EQ(loaded.SetCount(25), msg::Error);
}

TEST_F(RigFiles, ParametersComeBackInRankOrderWithOffsetsAndInvertedSteps) {
  // Each header lists its columns in its own order; columns are matched by name, not by position.
  Spit(dir_ / "Device.csv", "DeviceId,FullName,NofPars,SwVer\n7,\"Spot\",3,\"10.6R1\"\n");
  Spit(dir_ / "Parameter.csv",
       "ParameterId,KelvoId,Msb,Lsb,Resolution,Invert,External,NofSteps,Bank\n"
       "7169,1,0,1,1,0,0,0,0\n"
       "7181,13,3,7,0,1,1,2,1\n"
       "7173,5,2,,0,0,0,1,0\n"
       "7219,51,,,,,,0,\n");
  Spit(dir_ / "Steps.csv",
       "StepId,ParameterId,Name,MinValue,MaxValue,StopUp,StopDown,Discrete\n"
       "459584,7181,\"a\",0,99,0,0,0\n"
       "459585,7181,\"b\",100,255,0,0,0\n"
       "459072,7173,,0,255,0,0,0\n");
  CDeviceLibrary lib;
  EXPECT_EQ(lib.SetCount(1), msg::Done);
  ASSERT_EQ(lib.LoadFiles(dir_.path()), msg::Done);
  const DeviceType& d = lib.Slot(0);
  ASSERT_EQ(d.NofPars(), 3);
  // File order is 7169, 7181, 7173, but the loaded order is KelvoId 5, then 1, then 13.
  EXPECT_EQ(d.Parameter(0).KelvoId, 5);  // Dimmer ranks first
  EXPECT_EQ(d.Parameter(1).KelvoId, 1);
  EXPECT_EQ(d.Parameter(2).KelvoId, 13);
  EXPECT_EQ(d.DimmerIndex, 0);
  // The External row is KelvoId 13. It ends up at index 2, and ExternalIndex follows it there.
  EXPECT_EQ(d.ExternalIndex, 2);  // moved with its parameter
  EXPECT_EQ(d.Offsets(1).Lsb, 1);
  // KelvoId 13 has Resolution 0, so its Lsb of 7 is dropped and 255 is kept. KelvoId 1 has
  // Resolution 1 and keeps Lsb 1.
  EXPECT_EQ(d.Offsets(2).Lsb, 255);  // 8-bit: the Lsb column is ignored
  // KelvoId 1 takes offsets 0 and 1, KelvoId 5 takes 2 and KelvoId 13 takes 3.
  EXPECT_EQ(d.AddressCount, 4);      // offsets 0, 1, 2 and 3
  const StepList& colours = d.Parameter(2).Steps;
  EXPECT_STREQ(colours[0].Name, "b");
  // Invert is set on 7181, so each step is mirrored. "b" (100..255) becomes 0..155 and moves
  // first: 255 - 100 = 155.
  EXPECT_EQ(colours[0].MaxValue, 155);
  EXPECT_EQ(d.Parameter(2).RestValue, 255);

  // Saved and read again, the inverted steps come back the same way round.
  NextRun();
  ASSERT_EQ(lib.SaveFiles(dir_.path()), msg::Done);
  // On save the mirroring is undone: "a" is written with its file values 0 and 99.
  EXPECT_NE(Slurp(dir_ / "Steps.csv").find("\"a\",7181,0,99"), std::string::npos);
  NextRun();
  CDeviceLibrary again;
  EXPECT_EQ(again.SetCount(1), msg::Done);
  ASSERT_EQ(again.LoadFiles(dir_.path()), msg::Done);
  EXPECT_STREQ(again.Slot(0).Parameter(2).Steps[0].Name, "b");
  EXPECT_EQ(again.Slot(0).Parameter(2).Steps[0].MaxValue, 155);
}

// With no ParameterId column, step rows are handed out in file order, each parameter taking as
// many rows as its NofSteps.
TEST_F(RigFiles, WithoutParameterIdsStepsAreTakenInOrder) {
  Spit(dir_ / "Device.csv", "DeviceId,NofPars,SwVer\n3,1,\"10.6R1\"\n");
  Spit(dir_ / "Parameter.csv", "KelvoId,Msb,Resolution,External,NofSteps\n5,0,0,0,1\n51,,,,0\n");
  Spit(dir_ / "Steps.csv", "StepId,MinValue,MaxValue\n999,4,200\n");
  CDeviceLibrary lib;
  EXPECT_EQ(lib.SetCount(1), msg::Done);
  ASSERT_EQ(lib.LoadFiles(dir_.path()), msg::Done);
  // The one step row goes to KelvoId 5, the only parameter with a NofSteps of 1.
  EXPECT_EQ(lib.Slot(0).Parameter(0).Steps[0].MinValue, 4);
}

TEST_F(RigFiles, CsvFormLinksTwinsAsTheBinaryFormDoes) {
  DeviceType d;
  ASSERT_EQ(d.ResizeParameters(3), msg::Done);
  d.DeviceId = 12;
  const std::uint8_t msb[] = {0, 0, 5};
  for (int i = 0; i < 3; ++i) {
    d.Parameter(i).KelvoId = static_cast<std::uint16_t>(i + 20);
    d.Parameter(i).flags = ParameterRecord::kCurrentFormat;
    // Parameters 0 and 1 share Msb offset 0; parameter 2 is alone at offset 5.
    d.Offsets(i) = OffsetPair{msb[i], 255};
  }
  const char* names[3] = {"Device.csv", "Parameter.csv", "Steps.csv"};
  {
    CCsvFile f[3];
    for (int i = 0; i < 3; ++i) ASSERT_EQ(f[i].Open(dir_ / names[i], CCsvFile::kWrite), 1u);
    ASSERT_EQ(d.SaveCsv(f[0], f[1], f[2]), msg::Done);
    for (CCsvFile& file : f) ASSERT_EQ(file.Close(), 1u);
  }
  NextRun();
  CCsvFile f[3];
  for (int i = 0; i < 3; ++i) ASSERT_EQ(f[i].Open(dir_ / names[i], 0), 1u);
  DeviceType back;
  ASSERT_EQ(back.LoadCsv(f[0], f[1], f[2]), msg::Done);
  // The two that share offset 0 are linked to each other; the lone one gets 255.
  EXPECT_EQ(back.Parameter(0).twin, 1);
  EXPECT_EQ(back.Parameter(1).twin, 0);
  EXPECT_EQ(back.Parameter(2).twin, 255);
}

TEST(DeviceType, BinaryFormLinksTwinsAndRefusesTruncation) {
  DeviceType d;
  ASSERT_EQ(d.ResizeParameters(4), msg::Done);
  d.DeviceId = 12;
  const std::uint8_t msb[] = {0, 0, 5, 0};
  for (int i = 0; i < 4; ++i) {
    d.Parameter(i).KelvoId = static_cast<std::uint16_t>(i + 20);
    d.Parameter(i).flags = ParameterRecord::kCurrentFormat;
    d.Offsets(i) = OffsetPair{msb[i], 255};
  }
  // Set before saving, but it does not survive: the load rebuilds twin links from the offsets.
  d.Parameter(2).twin = 200;  // out of range in the stream
  RunLengthCodec stream;
  ASSERT_EQ(stream.Allocate(d.StreamSize() + 24), msg::Done);
  ASSERT_EQ(d.Save(stream), msg::Done);

  DeviceType back;
  stream.Rewind();
  ASSERT_EQ(back.Load(stream), msg::Done);
  // Parameters 0, 1 and 3 share offset 0, so their links run 0 to 1, 1 to 3 and 3 back to 0.
  EXPECT_EQ(back.Parameter(0).twin, 1);  // three on offset 0 form a ring
  EXPECT_EQ(back.Parameter(1).twin, 3);
  EXPECT_EQ(back.Parameter(3).twin, 0);
  EXPECT_EQ(back.Parameter(2).twin, 255);
  // The highest offset, 5, plus one.
  EXPECT_EQ(back.AddressCount, 6);

  RunLengthCodec shortened;
  ASSERT_EQ(shortened.Allocate(64), msg::Done);
  // Ten zero bytes, far shorter than a saved device.
  const std::uint8_t head_only[10] = {};
  EXPECT_EQ(shortened.Encode(head_only, 10), msg::Done);
  EXPECT_EQ(back.Load(shortened), msg::Error);
  // The failed load leaves the device free rather than holding what it had before.
  EXPECT_TRUE(back.IsFree());
}

TEST(CDeviceLibrary, StreamAddAndDelete) {
  CDeviceLibrary lib;
  ChannelOnly(lib);
  RunLengthCodec stream;
  ASSERT_EQ(stream.Allocate(lib.StreamSize() + 24), msg::Done);
  ASSERT_EQ(lib.Save(stream), msg::Done);
  CDeviceLibrary copy;
  stream.Rewind();
  // Loading with a mark argument stores that value in the library's mark.
  ASSERT_EQ(copy.Load(stream, 1), msg::Done);
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.mark, 1);
  EXPECT_EQ(copy.Slot(0).Parameter(0).KelvoId, 5);

  RunLengthCodec one;
  ASSERT_EQ(one.Allocate(lib.Slot(0).StreamSize() + 24), msg::Done);
  EXPECT_EQ(lib.Slot(0).Save(one), msg::Done);
  std::uint16_t slot = 0;
  one.Rewind();
  // AddFromStream puts the device in the next free slot and reports that slot through its
  // argument.
  ASSERT_EQ(copy.AddFromStream(one, slot), msg::Done);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(copy.Count(), 2);
  // An unknown device id is refused with IllegalType and nothing is removed.
  EXPECT_EQ(copy.DeleteDevice(4242), msg::IllegalType);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.DeleteDevice(5001), msg::Done);
  // Both slots held device 5001. Only one is deleted, and the copy in slot 1 is still found at
  // index 1.
  EXPECT_EQ(copy.FindDevice(5001), 1);
}

TEST(DeviceFolder, NamesThatCouldLeaveTheFolderAreRefused) {
  // Refused: an empty name, dot names, either slash, a drive-style colon, a newline, and ".."
  // anywhere in the name.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "a\nb", "x..y"})
    EXPECT_FALSE(IsSafeDeviceFolderName(bad)) << bad;
  for (const char* good : {"MAC 250", "Spot-2", "Ch"}) EXPECT_TRUE(IsSafeDeviceFolderName(good));
  // DeviceFolder appends ".dev" to the name and returns an empty optional for any refused name.
  EXPECT_EQ(DeviceFolder("/d", "Spot").value(), std::filesystem::path("/d/Spot.dev"));
  EXPECT_FALSE(DeviceFolder("/d", "../etc").has_value());
}

}  // namespace
}  // namespace kelvo
