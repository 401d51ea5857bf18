#include "show_data/fixtures.h"

#include <gtest/gtest.h>

#include <string>

#include "show_data/cells.h"
#include "show_data/csv_column_table.h"
#include "show_data/device_library.h"
#include "show_data/dimmer_curves.h"
#include "show_data/parameter_codes.h"
#include "show_data/csv_file.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_rules.h"
#include "show_data/run_length_codec.h"
#include "show_data/tests/csv_test_util.h"

namespace kelvo {
namespace {

using test::ScratchFolder;
using test::Slurp;
using test::Spit;

// A spot in rank order: Dimmer (offset 3), X (16-bit, offsets 0 and 1),
// Y (2) and a colour wheel patched at the extern address.
void MakeSpot(DeviceType& d) {
  ASSERT_EQ(d.ResizeParameters(4), msg::Done);
  d.DeviceId = 9;
  const std::uint16_t codes[] = {kCodeDimmer, 1, 3, 13};
  const OffsetPair offsets[] = {{3, 255}, {0, 1}, {2, 255}, {0, 255}};
  for (int i = 0; i < 4; ++i) {
    ParameterRecord& p = d.Parameter(i);
    p.KelvoId = codes[i];
    p.Bank = 0;
    p.flags = ParameterRecord::kCurrentFormat;
    ASSERT_EQ(p.Steps.Resize(1), msg::Done);
    p.Steps[0].MinValue = 0;
    p.Steps[0].MaxValue = i == 1 ? 65535 : 255;
    d.Offsets(i) = offsets[i];
  }
  d.Parameter(1).flags |= ParameterRecord::kResolution;
  d.ExternalIndex = 3;
  d.AddressCount = 4;
  d.SpanPan = 540;
  d.SpanTilt = 270;
}

class Rig : public ::testing::Test {
 protected:
  Rig() {
    RigFormats().Reset();
    EXPECT_EQ(BuildChannelDevice(library_.Slot(0)), msg::Done);
    MakeSpot(library_.Slot(1));
    EXPECT_EQ(library_.SetCount(2), msg::Done);
    fixtures_.MakePatchable();
    for (DmxMapEntry& e : map_) e = kFreeMapEntry;
  }
  void NextRun() {
    CsvColumnTable().ResetFormats();
    RigFormats().Reset();
  }
  const DeviceType* Spot() { return &library_.Slot(1); }
  const DeviceType* Channel() { return &library_.Slot(0); }

  CsvTableLock lock_;
  ScratchFolder dir_;
  CDeviceLibrary library_;
  CFixtureTable fixtures_;
  DmxMapEntry map_[kDmxAddresses];
};

TEST_F(Rig, CellsTakeTheirAddressesFromTheFixturesParts) {
  ASSERT_EQ(fixtures_.AddFixture(0, 0, 0, Channel()), msg::Done);
  ASSERT_EQ(fixtures_.AddFixture(1, 0, 1, Spot()), msg::Done);
  ASSERT_EQ(fixtures_.AddAddress(0, kMainPart, 5), msg::Done);
  ASSERT_EQ(fixtures_.AddAddress(1, kMainPart, 10), msg::Done);
  ASSERT_EQ(fixtures_.AddAddress(1, kMainPart, 100), msg::Done);
  ASSERT_EQ(fixtures_.AddAddress(1, kExternPart, 300), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(1, kMainPart, 2048), msg::IllegalAddress);
  EXPECT_EQ(fixtures_.AddAddress(7, kMainPart, 1), msg::Error);

  CCellTable cells;
  ASSERT_EQ(cells.BuildFromFixtures(fixtures_), msg::Done);
  ASSERT_EQ(cells.Count(), 5);
  EXPECT_EQ(fixtures_.Record(1).StartCell, 1);
  EXPECT_EQ(cells.Cell(0).pairs[0], (AddressPair{5, kNoAddress}));
  EXPECT_EQ(cells.Cell(2).pairs[0], (AddressPair{10, 11}));  // 16-bit X
  EXPECT_EQ(cells.Cell(2).pairs[1], (AddressPair{100, 101}));
  EXPECT_EQ(cells.Cell(1).pairs[0], (AddressPair{13, kNoAddress}));
  ASSERT_EQ(cells.Cell(4).NofAddr(), 1);
  EXPECT_EQ(cells.Cell(4).pairs[0], (AddressPair{300, kNoAddress}));  // the extern part

  // A fixture placed where another stands replaces it.
  ASSERT_EQ(fixtures_.AddFixture(0, 0, 1, Spot()), msg::Done);
  EXPECT_EQ(fixtures_.Count(), 2);
  EXPECT_EQ(fixtures_.Record(fixtures_.FixtureAt(0, 0)).device, Spot());
  EXPECT_EQ(fixtures_.AddFixture(1, 252, 1, Spot()), msg::Error);
}

TEST_F(Rig, PatchFilesRoundTripAndCarryTheMap) {
  ASSERT_EQ(fixtures_.AddFixture(1, 0, 1, Spot()), msg::Done);
  ASSERT_EQ(fixtures_.AddFixture(0, 9, 0, Channel()), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(0, kMainPart, 10), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(0, kExternPart, 300), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(1, kMainPart, 20), msg::Done);
  ASSERT_EQ(fixtures_.SetOrientation(0, 5, true), msg::Done);
  CCellTable cells;
  ASSERT_EQ(cells.BuildFromFixtures(fixtures_), msg::Done);
  SetMapEntry(map_[11], 0, 1, 3, 200);  // the fine address of X: curve 3 "Park"
  SetMapEntry(map_[20], 1, 1, 0, 255);
  ASSERT_EQ(fixtures_.SaveFiles(dir_.path()), msg::Done);
  ASSERT_EQ(cells.SaveFiles(dir_.path(), map_), msg::Done);
  EXPECT_EQ(Slurp(dir_ / "Sets.csv"), "SetId,NofActiveEntry\r\n0,10\r\n1,1\r\n2,0\r\n");
  EXPECT_EQ(Slurp(dir_ / "FixtAdd.csv"),
            "AddFixtId,Main Port,Main Address,Extern Port,Extern Address\r\n"
            "0,0,10,0,300\r\n65536,0,20,,\r\n");
  const std::string address = Slurp(dir_ / "Address.csv");
  EXPECT_NE(address.find("\r\n0,10,0,0,0,255,11,0,1,3,200,,,,,,,,,,\r\n"), std::string::npos)
      << address;

  NextRun();
  CFixtureTable back;
  ASSERT_EQ(back.SetCounts(2, 3), msg::Done);
  ASSERT_EQ(back.LoadFiles(dir_.path(), library_), msg::Done);
  EXPECT_EQ(back.SetAt(0).capacity, 10);  // sized to NofActiveEntry
  EXPECT_EQ(back.FixtureAt(0, 9), 1);
  EXPECT_EQ(back.Record(0).MirrorPatch, 5u);
  EXPECT_EQ(back.Record(0).Address(kExternPart, 0), 300);
  DmxMapEntry map[kDmxAddresses];
  for (DmxMapEntry& e : map) e = kFreeMapEntry;
  CCellTable cells_back;
  ASSERT_EQ(cells_back.LoadFiles(dir_.path(), 5, map), msg::Done);
  // Pan and tilt exchanged: the Y cell drives the X addresses and the X cell Y's.
  EXPECT_EQ(cells_back.Cell(2).pairs[0], (AddressPair{10, 11}));
  EXPECT_EQ(cells_back.Cell(1).pairs[0], (AddressPair{12, kNoAddress}));
  EXPECT_EQ(map[11].curve, DimmerCurveTable(3));
  EXPECT_EQ(map[11].flags, 200u | 3u << 8 | dmx_flag::GrandMaster);
  EXPECT_EQ(map[20].flags, 255u | dmx_flag::GrandMaster | dmx_flag::Dimmer);
}

TEST_F(Rig, RowsOutOfPlaceFailTheLoadAndChangeNothing) {
  ASSERT_EQ(fixtures_.AddFixture(0, 0, 0, Channel()), msg::Done);
  ASSERT_EQ(fixtures_.AddFixture(0, 1, 0, Channel()), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(0, kMainPart, 1), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(1, kMainPart, 2), msg::Done);
  CCellTable cells;
  ASSERT_EQ(cells.BuildFromFixtures(fixtures_), msg::Done);
  ASSERT_EQ(fixtures_.SaveFiles(dir_.path()), msg::Done);
  ASSERT_EQ(cells.SaveFiles(dir_.path(), map_), msg::Done);

  const std::string fixt_add = Slurp(dir_ / "FixtAdd.csv");
  Spit(dir_ / "FixtAdd.csv", "AddFixtId,Main Address\n65536,2\n0,1\n");  // rows swapped
  NextRun();
  CFixtureTable table;
  ASSERT_EQ(table.AddFixture(0, 3, 0, Channel()), msg::Error);  // no slots yet
  table.MakePatchable();
  ASSERT_EQ(table.AddFixture(0, 3, 0, Channel()), msg::Done);
  EXPECT_EQ(table.SetCounts(2, 3), msg::Done);
  EXPECT_EQ(table.LoadFiles(dir_.path(), library_), msg::Error);
  EXPECT_EQ(table.FixtureAt(0, 3), 0);  // the table as it was
  Spit(dir_ / "FixtAdd.csv", fixt_add);

  // The cell files are read as they stand; the rig's rules name a row out
  // of its place.
  const std::string cells_text = Slurp(dir_ / "Cells.csv");
  const std::string address = Slurp(dir_ / "Address.csv");
  const std::size_t first = address.find("\r\n") + 2, second = address.find("\r\n", first) + 2;
  Spit(dir_ / "Address.csv", address.substr(0, first) + address.substr(second) + address.substr(first, second - first));
  NextRun();
  CCellTable swapped;
  ASSERT_EQ(swapped.LoadFiles(dir_.path(), 2, map_), msg::Done);
  const std::optional<RigFault> fault = FindCellsFault(fixtures_, swapped);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Text(), "Address.csv row 1, column Address1: its Address1 is not where its cell's fixture is patched");
  // A row the reader cannot take changes nothing.
  ASSERT_EQ(cells_text.substr(cells_text.size() - 4), ",1\r\n");
  Spit(dir_ / "Cells.csv", cells_text.substr(0, cells_text.size() - 3) + "0\r\n");  // the second cell's NofAddr 0
  NextRun();
  const DmxMapEntry before = map_[2];
  CCellTable back;
  LoadRefusal refusal;
  EXPECT_EQ(back.LoadFiles(dir_.path(), 2, map_, &refusal), msg::Error);
  EXPECT_EQ(refusal.Text(), "Cells.csv row 2, column NofAddr: a cell has 1 to 2048 address pairs");
  EXPECT_EQ(back.Count(), 0);
  EXPECT_EQ(map_[2].flags, before.flags);
  Spit(dir_ / "Cells.csv", cells_text);

  Spit(dir_ / "Sets.csv", "SetId,NofActiveEntry\n0,600\n1,0\n2,0\n");  // beyond the set
  NextRun();
  CFixtureTable sets;
  EXPECT_EQ(sets.SetCounts(2, 3), msg::Done);
  EXPECT_EQ(sets.LoadFiles(dir_.path(), library_), msg::Error);
}

TEST_F(Rig, FlipPanTiltReturnsOnTheSecondFlip) {
  ASSERT_EQ(fixtures_.AddFixture(1, 0, 1, Spot()), msg::Done);
  // One turn of pan: 65535 x 360 / 540 = 43690; the flip adds half a turn.
  std::uint16_t pan = 1000, tilt = 55;
  ASSERT_EQ(fixtures_.FlipPanTilt(0, pan, tilt), msg::Done);
  EXPECT_EQ(pan, 1000 + 43690 / 2);
  EXPECT_EQ(tilt, 200);
  ASSERT_EQ(fixtures_.FlipPanTilt(0, pan, tilt), msg::Done);
  EXPECT_EQ(pan, 1000);
  EXPECT_EQ(tilt, 55);

  // A pan span under 360 degrees makes one turn wider than the value range:
  // no flip instead of a value cut to 16 bits.
  library_.Slot(1).SpanPan = 180;
  pan = 60000;
  EXPECT_EQ(fixtures_.FlipPanTilt(0, pan, tilt), msg::IllegalSpanValues);
  EXPECT_EQ(pan, 60000);
  library_.Slot(1).SpanPan = 0;
  EXPECT_EQ(fixtures_.FlipPanTilt(0, pan, tilt), msg::IllegalSpanValues);
  library_.Slot(1).SpanPan = 540;
  library_.Slot(1).Parameter(1).Steps[0].MaxValue = 0;  // no pan range: d would be 0
  EXPECT_EQ(fixtures_.FlipPanTilt(0, pan, tilt), msg::IllegalSpanValues);
}

TEST_F(Rig, RemovingADevicesFixturesLeavesTheOthers) {
  constexpr std::uint16_t kEmpty = 0xFFFF;
  ASSERT_EQ(fixtures_.AddFixture(0, 0, 0, Channel()), msg::Done);
  ASSERT_EQ(fixtures_.AddFixture(1, 0, 1, Spot()), msg::Done);
  ASSERT_EQ(fixtures_.AddFixture(1, 3, 1, Spot()), msg::Done);
  EXPECT_TRUE(fixtures_.RemoveFixturesOfDevice(1));
  EXPECT_EQ(fixtures_.Count(), 1);
  EXPECT_EQ(fixtures_.FixtureAt(1, 0), kEmpty);
  EXPECT_EQ(fixtures_.FixtureAt(1, 3), kEmpty);
  EXPECT_NE(fixtures_.FixtureAt(0, 0), kEmpty);
  EXPECT_FALSE(fixtures_.RemoveFixturesOfDevice(1));
  EXPECT_EQ(fixtures_.Count(), 1);
}

TEST_F(Rig, OversizedRigIsRefused) {
  DeviceType& big = library_.Slot(2);
  ASSERT_EQ(big.ResizeParameters(255), msg::Done);
  big.DeviceId = 77;
  for (std::uint32_t i = 0; i < 258; ++i) ASSERT_EQ(fixtures_.AddFixture(0, i, 2, &big), msg::Done);
  CCellTable cells;
  EXPECT_EQ(cells.BuildFromFixtures(fixtures_), msg::Error);  // 258 x 255 cells
  fixtures_.RemoveFixtureAt(0, 257);
  EXPECT_EQ(cells.BuildFromFixtures(fixtures_), msg::Done);
  EXPECT_EQ(cells.Count(), 257 * 255);
}

TEST_F(Rig, BinaryFormRoundTrips) {
  ASSERT_EQ(fixtures_.AddFixture(2, 5, 1, Spot()), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(0, kMainPart, 40), msg::Done);
  EXPECT_EQ(fixtures_.AddAddress(0, kMainPart, 44), msg::Done);
  RunLengthCodec stream;
  ASSERT_EQ(stream.Allocate(fixtures_.StreamSize() + 24), msg::Done);
  ASSERT_EQ(fixtures_.Save(stream), msg::Done);
  CFixtureTable live;
  stream.Rewind();
  ASSERT_EQ(live.Load(stream, library_, false), msg::Done);
  EXPECT_EQ(live.Count(), 1);
  EXPECT_EQ(live.Capacity(), 1);
  EXPECT_EQ(live.SetAt(2).capacity, 24);  // as stored
  EXPECT_EQ(live.Record(0).Address(kMainPart, 1), 44);
  EXPECT_EQ(live.Record(0).device, Spot());
  CFixtureTable patch;
  stream.Rewind();
  ASSERT_EQ(patch.Load(stream, library_, true), msg::Done);
  EXPECT_EQ(patch.Capacity(), CFixtureTable::kPatchRecords);
  EXPECT_EQ(patch.SetAt(0).capacity, 512);
}

// The fixture files refuse a set place taken twice or a slot and a record
// that disagree; the binary form refuses them the same way.
TEST_F(Rig, BinaryFormWhosePlacesDisagreeIsRefused) {
  struct Case {
    const char* what;
    void (*damage)(CFixtureTable&);
  };
  const Case cases[] = {
      {"two fixtures in one place", [](CFixtureTable& t) { t.Record(1).OfstInSet = 0; }},
      {"a slot whose fixture is in no set", [](CFixtureTable& t) { t.Record(1).Set = 255; }},
      {"a fixture beyond the table's sets",
       [](CFixtureTable& t) { EXPECT_EQ(t.SetCounts(t.Count(), 1), msg::Done); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFixtureTable table;
    table.MakePatchable();
    ASSERT_EQ(table.AddFixture(0, 0, 1, Spot()), msg::Done);
    ASSERT_EQ(table.AddFixture(0, 1, 1, Spot()), msg::Done);
    ASSERT_EQ(table.AddFixture(1, 0, 1, Spot()), msg::Done);
    c.damage(table);
    RunLengthCodec stream;
    ASSERT_EQ(stream.Allocate(table.StreamSize() + 24), msg::Done);
    ASSERT_EQ(table.Save(stream), msg::Done);
    for (bool patching : {false, true}) {
      CFixtureTable loaded;
      stream.Rewind();
      EXPECT_EQ(loaded.Load(stream, library_, patching), msg::Error);
      EXPECT_EQ(loaded.Count(), 0);
    }
  }
}

}  // namespace
}  // namespace kelvo
