#include "show_data/rig_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_file.h"
#include "show_data/device_folder.h"
#include "show_data/dimmer_curves.h"
#include "show_data/handle_heap.h"
#include "show_data/object_directory.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

using test::Place;

constexpr std::uint32_t kIntensity = 0xFF | dmx_flag::Dimmer | dmx_flag::GrandMaster;

std::unique_ptr<RunLengthCodec> CopyOf(const CRigSetup& rig) {
  auto s = std::make_unique<RunLengthCodec>();
  EXPECT_NE(rig.SerialCopy(), nullptr);
  EXPECT_EQ(s->Load(rig.SerialCopy()->Data(), rig.SerialCopy()->DataSize()), msg::Done);
  return s;
}

void ExpectSameMap(const CRigSetup& a, const CRigSetup& b, std::uint32_t ignored_flags = 0) {
  for (std::uint32_t i = 0; i < kDmxAddresses; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(a.Map()[i].flags & ~ignored_flags, b.Map()[i].flags & ~ignored_flags);
    ASSERT_EQ(a.Map()[i].curve, b.Map()[i].curve);
    ASSERT_EQ(a.AddressOwner(i), b.AddressOwner(i));
  }
  for (std::uint32_t u = 0; u < kDmxUniverses; ++u)
    EXPECT_EQ(a.LastUsedAddress(u), b.LastUsedAddress(u));
}

class RigSetupTest : public ::testing::Test {
 protected:
  RigSetupTest() { mover_ = test::AddMover(work_); }

  // Channels 0..3 of set 0 at addresses 0..3, a channel of the extras at
  // 600 and a mover of the spots at 10.
  void PatchDefaultRig() {
    for (std::uint32_t k = 0; k < 4; ++k) Place(work_, 0, k, 0, k);
    Place(work_, 2, 0, 0, 600);
    Place(work_, 1, 0, mover_, 10);
    ASSERT_EQ(work_.Commit(), msg::Done);
    ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
  }

  CRigSetup live_;
  CRigSetup work_{live_, true};
  std::uint16_t mover_ = 0;
};

TEST(RigSetup, FreshLiveSetupHoldsOnlyTheChannelDeviceAndAFreeMap) {
  std::uint32_t reported = 0;
  CRigSetup rig([&](std::uint32_t bits) { reported |= bits; });
  EXPECT_TRUE(reported & 0x1);
  ASSERT_NE(rig.Library(), nullptr);
  EXPECT_EQ(rig.Library()->Count(), 1);
  EXPECT_EQ(rig.Library()->Slot(0).DeviceId, CRigSetup::kChannelDeviceId);
  EXPECT_EQ(rig.FixtureCount(), 0);
  EXPECT_EQ(rig.CellCount(), 0);
  for (std::uint32_t a = 0; a < kDmxAddresses; ++a) {
    ASSERT_EQ(rig.Map()[a].flags, 0xFFu);
    ASSERT_EQ(rig.Map()[a].curve, nullptr);
    ASSERT_EQ(rig.AddressOwner(a), kNoFixture);
  }
  for (std::uint32_t u = 0; u < kDmxUniverses; ++u) EXPECT_EQ(rig.LastUsedAddress(u), 0xFFFF);
  EXPECT_EQ(rig.HighestUsedAddress(), 0xFFFF);
  EXPECT_NE(rig.SerialCopy(), nullptr);

  // The built-in device stays, and the live setup refuses patching.
  EXPECT_EQ(rig.DeleteDevice(CRigSetup::kChannelDeviceId), msg::IllegalFixture);
  EXPECT_EQ(rig.Library()->Count(), 1);
  EXPECT_EQ(rig.SetFixtureDevice(0, 0, 0), msg::Error);
}

TEST_F(RigSetupTest, PatchingTheDefaultRigMarksTheMapAndOwners) {
  PatchDefaultRig();
  const DmxMapEntry* map = work_.Map();
  for (std::uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(map[k].flags, kIntensity | dmx_flag::LastAddress) << k;
    EXPECT_EQ(map[k].curve, nullptr);
    EXPECT_EQ(work_.AddressOwner(k), work_.FixtureAt(0, k));
  }
  // The extras dim without the grand master, on the "NonDim" curve.
  EXPECT_EQ(map[600].flags, 0xFF | dmx_flag::Dimmer | (2u << dmx_flag::CurveShift) |
                                dmx_flag::LastAddress);
  EXPECT_EQ(map[600].curve, DimmerCurveTable(2));
  // Mover at 10: X coarse and fine, Y, Dimmer.
  EXPECT_EQ(map[10].flags, 0xFFu);
  EXPECT_EQ(map[11].flags, 0xFF | dmx_flag::LastAddress);
  EXPECT_EQ(map[12].flags, 0xFF | dmx_flag::LastAddress);
  EXPECT_EQ(map[13].flags, kIntensity | dmx_flag::LastAddress);
  const std::uint16_t mover = work_.FixtureAt(1, 0);
  for (std::uint32_t a = 10; a < 14; ++a) EXPECT_EQ(work_.AddressOwner(a), mover);
  EXPECT_EQ(work_.AddressOwner(14), kNoFixture);

  EXPECT_EQ(work_.LastUsedAddress(0), 13);
  EXPECT_EQ(work_.LastUsedAddress(1), 88);  // index 600
  EXPECT_EQ(work_.LastUsedAddress(2), 0xFFFF);
  EXPECT_TRUE(work_.UniverseUsed(1));
  EXPECT_FALSE(work_.UniverseUsed(3));
  EXPECT_EQ(work_.HighestUsedAddress(), 600);

  // Cells read back the same addresses: four channels, one extra, three
  // mover parameters.
  ASSERT_EQ(work_.CellCount(), 8);
  const FixtureRecord* r = work_.Fixture(mover);
  ASSERT_NE(r, nullptr);
  const CellRecord& x = work_.Cells()->Cell(r->StartCell + 1);
  EXPECT_EQ(x.pairs[0], (AddressPair{10, 11}));

  // The live setup takes the committed copy.
  auto copy = CopyOf(work_);
  ASSERT_EQ(live_.LoadFromSerialCopy(*copy, false), msg::Done);
  ExpectSameMap(live_, work_);
  EXPECT_EQ(live_.FixtureCount(), 6);
  EXPECT_FALSE(live_.PatchingAllowed());
}

// A copy whose library head counts other than the devices it holds is
// refused, as is any other count that does not match: here none while
// fixtures name the devices.
TEST_F(RigSetupTest, OnlyAOneParameterFixtureMarksAnAddressAsItsLast) {
  PatchDefaultRig();
  const DmxMapEntry* map = work_.Map();
  work_.MarkSingleParameterAddress(work_.FixtureAt(1, 0), 10);  // the mover has four
  EXPECT_EQ(map[10].flags, 0xFFu);
  work_.MarkSingleParameterAddress(work_.FixtureAt(0, 0), 10);
  EXPECT_EQ(map[10].flags, 0xFF | dmx_flag::LastAddress);
  work_.MarkSingleParameterAddress(work_.FixtureAt(0, 0), kDmxAddresses);  // past the map: nothing
}

TEST_F(RigSetupTest, ACopyWhoseLibraryCountIsNotItsDevicesIsRefused) {
  PatchDefaultRig();
  const std::uint32_t devices = work_.Library()->Count();
  ASSERT_GT(devices, 0u);
  for (const std::uint32_t count : {0u, devices + 1}) {
    SCOPED_TRACE(count);
    ASSERT_EQ(work_.Library()->SetCount(count), msg::Done);
    ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
    CRigSetup again;
    EXPECT_EQ(again.LoadFromSerialCopy(*CopyOf(work_), false), msg::Error);
    EXPECT_EQ(again.FixtureCount(), 0);
  }
  ASSERT_EQ(work_.Library()->SetCount(devices), msg::Done);
  ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
  CRigSetup again;
  EXPECT_EQ(again.LoadFromSerialCopy(*CopyOf(work_), false), msg::Done);
}

// A cell is numbered in 16 bits: a copy whose fixtures need more cells is
// refused whole, not taken without its cells.
TEST_F(RigSetupTest, ACopyWithMoreCellsThanTheCellIndexHoldsIsRefused) {
  DeviceType wide;
  ASSERT_EQ(wide.ResizeParameters(255), msg::Done);
  wide.DeviceId = 900;
  for (std::uint32_t i = 0; i < 255; ++i) {
    wide.Parameter(i).KelvoId = static_cast<std::uint16_t>(1000 + i);
    wide.Parameter(i).flags = ParameterRecord::kCurrentFormat;
    wide.Offsets(i) = OffsetPair{static_cast<std::uint8_t>(i), 255};
  }
  wide.AddressCount = 255;
  std::uint16_t slot = 65535;
  ASSERT_EQ(work_.AddDeviceFromStream(*test::DeviceStream(wide), slot), msg::Done);
  for (std::uint32_t k = 0; k < 258; ++k) Place(work_, 0, k, slot);  // 258 x 255 cells
  ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
  CRigSetup again;
  EXPECT_EQ(again.LoadFromSerialCopy(*CopyOf(work_), false), msg::Error);
  EXPECT_EQ(again.FixtureCount(), 0);
}

TEST_F(RigSetupTest, OrientationInvertsAndExchangesPanAndTilt) {
  PatchDefaultRig();
  const std::uint32_t bits = FixtureRecord::kPanInverted | FixtureRecord::kTiltInverted |
                             FixtureRecord::kPanTiltExchanged;
  ASSERT_EQ(work_.SetFixtureOrientation(1, 0, bits, true, true), msg::Done);
  for (std::uint32_t a : {10u, 11u, 12u}) {
    EXPECT_EQ(work_.Map()[a].flags >> dmx_flag::CurveShift & 0x3F, 1u) << a;
    EXPECT_EQ(work_.Map()[a].curve, DimmerCurveTable(1));
  }
  EXPECT_EQ(work_.Map()[13].curve, nullptr);
  const FixtureRecord& r = *work_.Fixture(work_.FixtureAt(1, 0));
  EXPECT_EQ(work_.Cells()->Cell(r.StartCell + 1).pairs[0], (AddressPair{12, kNoAddress}));
  EXPECT_EQ(work_.Cells()->Cell(r.StartCell + 2).pairs[0], (AddressPair{10, 11}));

  ASSERT_EQ(work_.SetFixtureOrientation(1, 0, 0, true, true), msg::Done);
  EXPECT_EQ(work_.Map()[10].curve, nullptr);
  EXPECT_EQ(work_.Cells()->Cell(r.StartCell + 1).pairs[0], (AddressPair{10, 11}));
  EXPECT_EQ(work_.SetFixtureOrientation(1, 5, 1, true, true), msg::IllegalFixture);
}

TEST_F(RigSetupTest, PatchBeyondTheLastUniverseIsRefusedWithNothingWritten) {
  Place(work_, 1, 0, mover_);
  Place(work_, 0, 0, 0);
  const std::uint16_t mover = work_.FixtureAt(1, 0);
  // The mover's four addresses from 2045 would end past the map.
  EXPECT_EQ(work_.PatchFixture(1, 0, 0, 2045), msg::IllegalAddress);
  EXPECT_EQ(work_.PatchFixture(1, 0, 0, 2048), msg::IllegalAddress);
  EXPECT_EQ(work_.PatchFixture(1, 0, 0, 70000), msg::IllegalAddress);
  EXPECT_EQ(work_.Fixture(mover)->AddressCount(kMainPart), 0);
  for (std::uint32_t a = 2040; a < kDmxAddresses; ++a) {
    EXPECT_EQ(work_.AddressOwner(a), kNoFixture);
    EXPECT_EQ(work_.Map()[a].flags, 0xFFu);
  }
  // The last addresses that fit.
  EXPECT_EQ(work_.PatchFixture(1, 0, 0, 2044), msg::Done);
  EXPECT_EQ(work_.PatchFixture(0, 0, 0, 2043), msg::Done);
  EXPECT_EQ(work_.AddressOwner(2047), mover);
  ASSERT_EQ(work_.Commit(), msg::Done);
  EXPECT_EQ(work_.LastUsedAddress(3), 511);
  EXPECT_EQ(work_.AddressOwner(2047), work_.FixtureAt(1, 0));
  EXPECT_EQ(work_.AddressOwner(2043), work_.FixtureAt(0, 0));
  // A place without a fixture is not an error.
  EXPECT_EQ(work_.PatchFixture(0, 7, 0, 5), msg::Done);
}

TEST_F(RigSetupTest, FindFreeAddressRunEndsByTheEndOfTheMap) {
  EXPECT_EQ(work_.FindFreeAddressRun(2040, 8), 2040);
  EXPECT_EQ(work_.FindFreeAddressRun(2040, 16), 0xFFFF);
  Place(work_, 0, 0, 0, 2045);
  struct Case {
    std::uint32_t start, n;
    std::uint16_t expected;
  } cases[] = {
      {2040, 16, 0xFFFF}, {2040, 5, 2040}, {2040, 6, 0xFFFF}, {2041, 2, 2041},
      {2044, 2, 2046},    {2046, 2, 2046}, {2047, 2, 0xFFFF}, {2047, 1, 2047},
      {0, 2048, 0xFFFF},  {0, 2045, 0},    {2048, 1, 0xFFFF}, {0xFFFFFFFF, 1, 0xFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(work_.FindFreeAddressRun(c.start, c.n), c.expected) << c.start << " " << c.n;
  EXPECT_EQ(work_.HighestUsedAddress(), 2045);
}

TEST_F(RigSetupTest, UnpatchAndDeleteFreeWhatTheFixtureOwned) {
  PatchDefaultRig();
  const std::uint16_t channel = work_.FixtureAt(0, 0);
  work_.UnpatchFixture(0, 0);
  EXPECT_EQ(work_.Map()[0].flags, 0xFFu);
  EXPECT_EQ(work_.AddressOwner(0), kNoFixture);
  EXPECT_EQ(work_.Fixture(channel)->AddressCount(kMainPart), 0);

  work_.DeleteFixture(2, 0);
  EXPECT_EQ(work_.FixtureAt(2, 0), kNoFixture);
  EXPECT_EQ(work_.Map()[600].curve, nullptr);
  EXPECT_EQ(work_.LastUsedAddress(1), 0xFFFF);
  work_.DeleteFixture(2, 0);

  // A range through the mover's block takes its address away.
  EXPECT_EQ(work_.UnpatchAddressRange(0xFFFF, 4), msg::Error);
  ASSERT_EQ(work_.UnpatchAddressRange(11, 2), msg::Done);
  EXPECT_EQ(work_.AddressOwner(11), kNoFixture);
  EXPECT_EQ(work_.AddressOwner(12), kNoFixture);
  EXPECT_EQ(work_.Fixture(work_.FixtureAt(1, 0))->AddressCount(kMainPart), 0);
  EXPECT_TRUE(work_.ChangeBits() & CRigSetup::kAddressesChanged);
  EXPECT_TRUE(work_.ChangeBits() & CRigSetup::kFixturesChanged);

  // Commit renumbers the fixtures that are left from 0.
  ASSERT_EQ(work_.Commit(), msg::Done);
  EXPECT_EQ(work_.FixtureCount(), 5);
  for (std::uint32_t f = 0; f < 5; ++f) EXPECT_NE(work_.Fixture(f), nullptr);
  EXPECT_EQ(work_.AddressOwner(1), work_.FixtureAt(0, 1));
}

TEST_F(RigSetupTest, DevicesAreAddedReplacedAndDeleted) {
  PatchDefaultRig();
  std::uint16_t slot = 0;
  DeviceType same;
  test::MakeMover(same);
  EXPECT_EQ(work_.AddDeviceFromStream(*test::DeviceStream(same), slot), msg::TypeExists);
  EXPECT_EQ(slot, mover_);

  // A type that reads badly changes nothing.
  RunLengthCodec broken;
  ASSERT_EQ(broken.Allocate(64), msg::Done);
  const std::uint8_t id[] = {0xBC, 0x02, 0, 0, 9};  // id 700, then nothing whole
  ASSERT_EQ(broken.Encode(id, sizeof id), msg::Done);
  EXPECT_EQ(work_.ReplaceDevice(broken), msg::Error);
  EXPECT_EQ(work_.Library()->FindDevice(700), mover_);
  EXPECT_EQ(work_.AddressOwner(10), work_.FixtureAt(1, 0));

  // The same address layout keeps the patch ...
  EXPECT_EQ(work_.ReplaceDevice(*test::DeviceStream(same)), msg::Done);
  EXPECT_EQ(work_.Fixture(work_.FixtureAt(1, 0))->AddressCount(kMainPart), 1);
  // ... another one unpatches every fixture of the type.
  DeviceType wider;
  test::MakeMover(wider);
  wider.Offsets(0) = OffsetPair{5, 255};
  EXPECT_EQ(work_.ReplaceDevice(*test::DeviceStream(wider)), msg::Done);
  const FixtureRecord* r = work_.Fixture(work_.FixtureAt(1, 0));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->AddressCount(kMainPart), 0);
  EXPECT_EQ(r->device->AddressCount, 6);
  EXPECT_EQ(work_.AddressOwner(10), kNoFixture);
  // Until the next commit the mover's cells read the new type, never the freed one.
  const std::uint16_t mover_start = r->StartCell;
  EXPECT_EQ(work_.Cells()->Cell(mover_start + 1).parameter, &r->device->Parameter(1));

  DeviceType unknown;
  test::MakeMover(unknown, 701);
  EXPECT_EQ(work_.ReplaceDevice(*test::DeviceStream(unknown)), msg::IllegalType);

  EXPECT_EQ(work_.DeleteDevice(700), msg::Done);
  EXPECT_EQ(work_.FixtureAt(1, 0), kNoFixture);
  EXPECT_EQ(work_.Library()->FindDevice(700), -1);
  EXPECT_EQ(work_.Cells()->Cell(mover_start).parameter, nullptr);
  EXPECT_NE(work_.Cells()->Cell(0).parameter, nullptr);
  EXPECT_EQ(work_.DeleteDevice(700), msg::Done);
}

TEST_F(RigSetupTest, SerialisedCopyRoundTrip) {
  PatchDefaultRig();
  ASSERT_EQ(work_.SetFixtureOrientation(1, 0, FixtureRecord::kPanInverted, true, true),
            msg::Done);
  ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);

  auto copy = CopyOf(work_);
  CRigSetup again(*copy, true);
  EXPECT_TRUE(again.Valid());
  ExpectSameMap(again, work_);
  EXPECT_EQ(again.Map()[10].curve, DimmerCurveTable(1));
  EXPECT_EQ(again.FixtureCount(), work_.FixtureCount());
  EXPECT_EQ(again.Library()->Count(), 2);
  ASSERT_EQ(again.CellCount(), work_.CellCount());
  for (std::uint32_t c = 0; c < again.CellCount(); ++c)
    EXPECT_EQ(again.Cells()->Cell(c).pairs, work_.Cells()->Cell(c).pairs) << c;
  // The copy of the copy is the same stream.
  ASSERT_EQ(again.SerialCopy()->DataSize(), work_.SerialCopy()->DataSize());
  EXPECT_EQ(0, std::memcmp(again.SerialCopy()->Data(), work_.SerialCopy()->Data(),
                           work_.SerialCopy()->DataSize()));

  // Stored as the show's rig object, replacing the one before.
  std::vector<std::uint8_t> arena(CHandleHeap::kShowArenaSize);
  CHandleHeap heap(arena.data(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles);
  CObjectDirectory directory(heap);
  CRigSetup from_directory;
  EXPECT_EQ(from_directory.LoadFromDirectory(directory, false), msg::RecordNotFound);
  ASSERT_EQ(live_.StoreInDirectory(directory), msg::Done);
  const std::uint32_t objects = directory.ObjectCount();
  ASSERT_EQ(work_.StoreInDirectory(directory), msg::Done);
  EXPECT_EQ(directory.ObjectCount(), objects);
  ASSERT_EQ(from_directory.LoadFromDirectory(directory, false), msg::Done);
  ExpectSameMap(from_directory, work_);

  // A cut stream leaves an empty, usable setup.
  std::vector<std::uint8_t> cut(work_.SerialCopy()->Data(),
                                work_.SerialCopy()->Data() + work_.SerialCopy()->DataSize());
  PutU32(cut.data(), GetU32(cut.data()) / 2);
  RunLengthCodec short_stream;
  ASSERT_EQ(short_stream.Load(cut.data(), static_cast<std::uint32_t>(cut.size())), msg::Done);
  EXPECT_EQ(again.LoadFromSerialCopy(short_stream, true), msg::Error);
  EXPECT_TRUE(again.Valid());
  EXPECT_EQ(again.FixtureCount(), 0);
  EXPECT_EQ(again.AddressOwner(10), kNoFixture);
  EXPECT_NE(again.SerialCopy(), nullptr);
}

class RigSetupFiles : public RigSetupTest {
 protected:
  void NextRun() {
    CsvColumnTable().ResetFormats();
    RigFormats().Reset();
  }
  // `rig` saved into `folder` and loaded back into `back`, each as a run of its own.
  void SaveAndLoadBack(const CRigSetup& rig, const std::filesystem::path& folder, CRigSetup& back) {
    NextRun();
    ASSERT_EQ(rig.SaveConfig(folder), msg::Done);
    NextRun();
    LoadRefusal refusal;
    ASSERT_EQ(back.LoadConfig(folder, &refusal), msg::Done) << refusal.Text();
  }
  CsvTableLock lock_;
  test::ScratchFolder dir_;
};

TEST_F(RigSetupFiles, ConfigAndRigFilesRoundTrip) {
  PatchDefaultRig();
  NextRun();
  ASSERT_EQ(work_.SaveConfig(dir_.path()), msg::Done);
  for (const char* f : {"Config.csv", "Device.csv", "Parameter.csv", "Steps.csv", "Sets.csv",
                        "Fixture.csv", "FixtAdd.csv", "Cells.csv", "Address.csv"})
    EXPECT_TRUE(std::filesystem::exists(dir_ / f)) << f;
  EXPECT_EQ(test::Slurp(dir_ / "Config.csv"), "NofDev,NofFixt,NofSets,NofCells\r\n2,6,3,8\r\n");

  NextRun();
  std::uint32_t reported = 0;
  live_.SetViewUpdateSink([&](std::uint32_t bits) { reported |= bits; });
  ASSERT_EQ(live_.LoadConfig(dir_.path()), msg::Done);
  EXPECT_TRUE(reported & 0x1);
  // The files do not carry the last-address marks: the load rebuilds them,
  // so a level of 1 goes out as after the patch.
  ExpectSameMap(live_, work_);
  EXPECT_EQ(live_.FixtureCount(), 6);
  EXPECT_EQ(live_.CellCount(), 8);

  // A show folder missing a file leaves the rig as it was.
  std::filesystem::remove(dir_ / "Address.csv");
  NextRun();
  CRigSetup fresh;
  EXPECT_EQ(fresh.LoadConfig(dir_.path()), msg::Error);
  EXPECT_EQ(fresh.Library()->Count(), 1);
  EXPECT_EQ(fresh.FixtureCount(), 0);
  NextRun();
  EXPECT_EQ(live_.LoadConfig(dir_.path()), msg::Error);
  ExpectSameMap(live_, work_);
}

// Every rig the console can hold saves and loads back equal.
TEST_F(RigSetupFiles, ARigWithPanAndTiltExchangedLoadsBack) {
  PatchDefaultRig();
  ASSERT_EQ(work_.SetFixtureOrientation(1, 0, FixtureRecord::kPanTiltExchanged, true, true),
            msg::Done);
  NextRun();
  ASSERT_EQ(work_.SaveConfig(dir_.path()), msg::Done);
  NextRun();
  ASSERT_EQ(live_.LoadConfig(dir_.path()), msg::Done);
  ExpectSameMap(live_, work_, dmx_flag::LastAddress);
  ASSERT_EQ(live_.CellCount(), work_.CellCount());
  for (std::uint32_t c = 0; c < live_.CellCount(); ++c)
    EXPECT_EQ(live_.Cells()->Cell(c).pairs, work_.Cells()->Cell(c).pairs) << c;
  // The X cell of the mover (cells 4.. belong to it) drives the tilt address.
  const std::uint32_t x = live_.Fixture(live_.FixtureAt(1, 0))->StartCell + 1;
  EXPECT_EQ(live_.Cells()->Cell(x).pairs[0], (AddressPair{12, kNoAddress}));
}

// A rig taken from its serialised copy saves into files its own load takes:
// here a mover whose pan is its external parameter (on an address of its
// own), with pan and tilt exchanged, patched on two main addresses.
TEST_F(RigSetupFiles, ARigFromItsSerialCopySavesIntoFilesItsLoadTakes) {
  DeviceType d;
  test::MakeMover(d, 701);
  d.ExternalIndex = 1;  // X
  auto stream = test::DeviceStream(d);
  std::uint16_t slot = 65535;
  ASSERT_EQ(work_.AddDeviceFromStream(*stream, slot), msg::Done);
  Place(work_, 1, 0, slot, 10);
  ASSERT_EQ(work_.PatchFixture(1, 0, 0, 20), msg::Done);
  ASSERT_EQ(work_.PatchFixture(1, 0, 1, 100), msg::Done);
  ASSERT_EQ(work_.SetFixtureOrientation(1, 0, FixtureRecord::kPanTiltExchanged, true, true), msg::Done);
  ASSERT_EQ(work_.Commit(), msg::Done);
  ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
  CRigSetup from_copy(*CopyOf(work_), false);
  ASSERT_EQ(from_copy.FixtureCount(), 1);

  CRigSetup back;
  ASSERT_NO_FATAL_FAILURE(SaveAndLoadBack(from_copy, dir_.path(), back));
  ASSERT_EQ(back.CellCount(), from_copy.CellCount());
  for (std::uint32_t c = 0; c < back.CellCount(); ++c)
    EXPECT_EQ(back.Cells()->Cell(c).pairs, from_copy.Cells()->Cell(c).pairs) << c;
  // The external pan stays on its own address; the exchange leaves it.
  const std::uint32_t x = back.Fixture(back.FixtureAt(1, 0))->StartCell + 1;
  EXPECT_EQ(back.Cells()->Cell(x).pairs, (std::vector<AddressPair>{{100, 101}}));
}

// A rig taken from a serial copy keeps only what its rig files carry, so it
// saves into files that load back the same. An 8-bit parameter has no fine
// address: the files drop the Lsb of a Resolution 0 row, and the copy drops
// it too (Y at Msb 2, Lsb 247). A fixture's orientation is its three bits:
// the files keep no other, and neither does the copy. The same for the
// flags of a device type (moving head alone), a parameter and a step, a
// parameter's rest value (its steps give it), and a name's double quotes and
// line ends (written as an apostrophe and a blank).
TEST_F(RigSetupFiles, ARigFromASerialCopyKeepsOnlyWhatItsFilesCarry) {
  Place(work_, 1, 0, mover_, 10);
  ASSERT_EQ(work_.SetFixtureOrientation(1, 0, FixtureRecord::kPanInverted, true, true), msg::Done);
  ASSERT_EQ(work_.Commit(), msg::Done);
  DeviceType& type = work_.Library()->Slot(mover_);
  type.Offsets(2) = OffsetPair{2, 247};
  work_.Fixtures()->Record(work_.FixtureAt(1, 0)).MirrorPatch |= 8;
  type.flags |= 2;
  std::strcpy(type.FullName, "Mo\nver");
  ParameterRecord& dimmer = type.Parameter(0);
  dimmer.flags |= 0x40;
  dimmer.RestValue = 77;
  dimmer.Steps[0].flags |= 0x20;
  std::strcpy(dimmer.Steps[0].Name, "a\"b");
  ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
  CRigSetup from_copy;
  ASSERT_EQ(from_copy.LoadFromSerialCopy(*CopyOf(work_), false), msg::Done);
  const DeviceType& taken = from_copy.Library()->Slot(mover_);
  EXPECT_EQ(taken.Offsets(2).Msb, 2);
  EXPECT_EQ(taken.Offsets(2).Lsb, 255);
  EXPECT_EQ(taken.AddressCount, 4);
  const FixtureRecord& mover = *from_copy.Fixture(from_copy.FixtureAt(1, 0));
  EXPECT_EQ(mover.MirrorPatch, FixtureRecord::kPanInverted);
  EXPECT_EQ(taken.flags, 0u);
  EXPECT_STREQ(taken.FullName, "Mo ver");
  const ParameterRecord& kept = taken.Parameter(0);
  EXPECT_EQ(kept.flags, ParameterRecord::kCurrentFormat);
  EXPECT_EQ(kept.RestValue, 0);
  EXPECT_EQ(kept.Steps[0].flags, StepRecord::kNormalised);
  EXPECT_STREQ(kept.Steps[0].Name, "a'b");

  CRigSetup back;
  ASSERT_NO_FATAL_FAILURE(SaveAndLoadBack(from_copy, dir_.path(), back));
  const DeviceType& loaded = back.Library()->Slot(mover_);
  for (std::uint32_t p = 0; p < taken.NofPars(); ++p) {
    EXPECT_EQ(loaded.Offsets(p).Msb, taken.Offsets(p).Msb) << p;
    EXPECT_EQ(loaded.Offsets(p).Lsb, taken.Offsets(p).Lsb) << p;
  }
  EXPECT_EQ(loaded.AddressCount, taken.AddressCount);
  EXPECT_EQ(loaded.flags, taken.flags);
  EXPECT_STREQ(loaded.FullName, taken.FullName);
  EXPECT_EQ(loaded.Parameter(0).flags, kept.flags);
  EXPECT_EQ(loaded.Parameter(0).RestValue, kept.RestValue);
  EXPECT_EQ(loaded.Parameter(0).Steps[0].flags, kept.Steps[0].flags);
  EXPECT_STREQ(loaded.Parameter(0).Steps[0].Name, kept.Steps[0].Name);
  EXPECT_EQ(back.Fixture(back.FixtureAt(1, 0))->MirrorPatch, mover.MirrorPatch);
  ASSERT_EQ(back.CellCount(), from_copy.CellCount());
  for (std::uint32_t c = 0; c < back.CellCount(); ++c)
    EXPECT_EQ(back.Cells()->Cell(c).pairs, from_copy.Cells()->Cell(c).pairs) << c;
  ExpectSameMap(back, from_copy, dmx_flag::LastAddress);
}

// Rigs made as the patch screens make them (devices added, fixtures placed,
// patched and turned), with a device read from the shipped device folder
// among them, held in memory as built or as taken from their serial copy:
// each saves into rig files its own load takes, and the rig loaded saves
// the same bytes again.
TEST_F(RigSetupFiles, GeneratedRigsSaveLoadAndSaveTheSameBytes) {
  const char* const kFiles[] = {"Config.csv", "Device.csv", "Parameter.csv", "Steps.csv", "Sets.csv",
                                "Fixture.csv", "FixtAdd.csv", "Cells.csv", "Address.csv"};
  std::string why;
  const auto folder_stream =
      ReadDeviceFolder(std::filesystem::path(KELVO_SOURCE_DIR) / "device_types" / "FlowSpot.dev", why);
  ASSERT_TRUE(folder_stream) << why;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
    CRigSetup live;
    CRigSetup rig(live, true);
    DeviceType wide;
    test::MakeMover(wide, 701);
    wide.ExternalIndex = static_cast<std::uint8_t>(pick(3));
    const std::uint16_t movers[] = {test::AddMover(rig), [&] {
                                      std::uint16_t slot = 65535;
                                      EXPECT_EQ(rig.AddDeviceFromStream(*test::DeviceStream(wide), slot), msg::Done);
                                      return slot;
                                    }()};
    folder_stream->Rewind();
    std::uint16_t spot = 65535;
    ASSERT_EQ(rig.AddDeviceFromStream(*folder_stream, spot), msg::Done);
    const std::uint16_t kinds[] = {0, movers[0], movers[1], spot};
    std::uint32_t address = pick(40);
    for (std::uint32_t n = 0; n < 4 + pick(12); ++n) {
      const std::uint32_t set = pick(3);
      const std::uint32_t offset = pick(set == 2 ? 24 : 60);
      const std::uint16_t slot = kinds[pick(4)];
      if (rig.SetFixtureDevice(set, offset, slot) != msg::Done) continue;
      for (std::uint32_t part = 0; part < 2; ++part) {
        if (part == 1 && pick(2) == 0) continue;
        address += 1 + pick(30);
        static_cast<void>(rig.PatchFixture(set, offset, part, address % 2000));  // a taken address stays unpatched
      }
      if (slot != 0 && pick(2) == 0)
        static_cast<void>(rig.SetFixtureOrientation(set, offset, FixtureRecord::kPanTiltExchanged, true, true));
    }
    ASSERT_EQ(rig.Commit(), msg::Done);
    ASSERT_EQ(rig.RebuildSerialCopy(), msg::Done);
    CRigSetup from_copy;
    ASSERT_EQ(from_copy.LoadFromSerialCopy(*CopyOf(rig), false), msg::Done);
    const std::pair<const char*, const CRigSetup*> held[] = {{"as built", &rig}, {"from its serial copy", &from_copy}};
    for (const auto& [how, source] : held) {
      SCOPED_TRACE(how);
      test::ScratchFolder first, second;
      CRigSetup back;
      ASSERT_NO_FATAL_FAILURE(SaveAndLoadBack(*source, first.path(), back));
      NextRun();
      ASSERT_EQ(back.SaveConfig(second.path()), msg::Done);
      for (const char* f : kFiles) EXPECT_EQ(test::Slurp(second.path() / f), test::Slurp(first.path() / f)) << f;
    }
  }
}

// A rig that breaks a rule of the rig is refused by both of its readers,
// the serial copy's and the rig files', each naming where its files break
// it. The files' reader puts a device type's parameters in rank order
// itself: a rig whose parameters stand out of it then has its cells out of
// their places.
TEST_F(RigSetupFiles, ARigThatBreaksARuleIsRefusedByBothReaders) {
  struct Case {
    const char* what;
    std::function<void(CRigSetup&, std::uint16_t mover, std::uint16_t other)> damage;
    const char* serial;  // what the serial copy's reader says
    const char* files;   // what the rig files' reader says
  };
  const Case cases[] = {
      {"parameters out of rank order",
       [](CRigSetup& rig, std::uint16_t mover, std::uint16_t) { rig.Library()->Slot(mover).SwapParameters(0, 1); },
       "Parameter.csv row 4, column KelvoId: parameter 716805 ranks before the parameter above it: a device type's "
       "parameters stand in rank order",
       "Address.csv row 2, column Address1: its Address1 is not where its cell's fixture is patched"},
      {"a 16-bit parameter without its fine address",
       [](CRigSetup& rig, std::uint16_t mover, std::uint16_t) { rig.Library()->Slot(mover).Offsets(1).Lsb = 255; },
       "Parameter.csv row 4, column Lsb: parameter 716801 is 16-bit (Resolution 1) and needs the offset of its fine "
       "address",
       "Parameter.csv row 4, column Lsb: parameter 716801 is 16-bit (Resolution 1) and needs the offset of its fine "
       "address"},
      {"two device types of one id",
       [](CRigSetup& rig, std::uint16_t, std::uint16_t other) { rig.Library()->Slot(other).DeviceId = 700; },
       "Device.csv row 3, column DeviceId: device type 700 stands in row 2 too",
       "Device.csv row 3, column DeviceId: device type 700 stands in row 2 too"},
      {"a device type's id past those of the device files",
       [](CRigSetup& rig, std::uint16_t, std::uint16_t other) { rig.Library()->Slot(other).DeviceId = 70000; },
       "Device.csv row 3, column DeviceId: a device type's id is 0 to 65534, not 70000",
       "Device.csv row 3, column DeviceId: a device type's id is 0 to 65534, not 70000"},
      {"a free slot among the device types",
       [](CRigSetup& rig, std::uint16_t, std::uint16_t) {
         rig.DeleteFixture(1, 0);
         ASSERT_EQ(rig.Library()->DeleteDevice(700), msg::Done);  // the slot alone: the types after it stay
       },
       "Device.csv row 2, column DeviceId: no device type has the id 65535",
       "Device.csv row 2, column DeviceId: no device type has the id 65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRigSetup live;
    CRigSetup rig(live, true);
    const std::uint16_t mover = test::AddMover(rig, 700);
    const std::uint16_t other = test::AddMover(rig, 701);
    Place(rig, 0, 0, 0, 0);
    Place(rig, 1, 0, mover, 10);
    Place(rig, 1, 1, other, 20);
    ASSERT_EQ(rig.Commit(), msg::Done);
    ASSERT_NO_FATAL_FAILURE(c.damage(rig, mover, other));
    ASSERT_EQ(rig.Commit(), msg::Done);
    ASSERT_EQ(rig.RebuildSerialCopy(), msg::Done);

    CRigSetup from_copy;
    LoadRefusal refusal;
    EXPECT_EQ(from_copy.LoadFromSerialCopy(*CopyOf(rig), false, &refusal), msg::Error);
    EXPECT_EQ(refusal.Text(), c.serial);
    EXPECT_EQ(from_copy.FixtureCount(), 0);

    test::ScratchFolder folder;
    NextRun();
    ASSERT_EQ(rig.SaveConfig(folder.path()), msg::Done);
    NextRun();
    CRigSetup back;
    LoadRefusal file_refusal;
    EXPECT_EQ(back.LoadConfig(folder.path(), &file_refusal), msg::Error);
    EXPECT_EQ(file_refusal.Text(), c.files);
  }
}

// The serial rig target's kept copies whose device type has a parameter
// ranked before pan (code 0, "User_Def"): the copy's reader took them, and
// their files were refused ("Address.csv row 5: its Address1 is not where
// its cell's fixture is patched"). Each is taken and loads back from its
// files, or is refused and leaves the setup empty.
TEST_F(RigSetupFiles, KeptCopiesWithAParameterRankedBeforePanLoadBackOrAreRefused) {
  const struct {
    const char* input;
    const char* refusal;
  } cases[] = {{"parameter-code-0-ranked-before-pan",
                "Parameter.csv row 4, column KelvoId: parameter 716801 ranks before the parameter above it: a device "
                "type's parameters stand in rank order"},
               {"user-defined-parameter-ranked-before-pan",
                "Parameter.csv row 4, column KelvoId: parameter 716801 ranks before the parameter above it: a device "
                "type's parameters stand in rank order"}};
  const std::filesystem::path kept = std::filesystem::path(KELVO_SOURCE_DIR) / "fuzz" / "regressions" / "fuzz_rig_serial";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string bytes = test::Slurp(kept / c.input);
    ASSERT_GT(bytes.size(), 1u);
    ASSERT_EQ(bytes[0] & 1, 0);  // the live setup's copy
    RunLengthCodec stream;
    ASSERT_EQ(stream.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 1,
                          static_cast<std::uint32_t>(bytes.size() - 1)),
              msg::Done);
    CRigSetup rig;
    LoadRefusal refusal;
    if (rig.LoadFromSerialCopy(stream, false, &refusal) == msg::Done) {
      test::ScratchFolder folder;
      CRigSetup back;
      EXPECT_NO_FATAL_FAILURE(SaveAndLoadBack(rig, folder.path(), back));
      EXPECT_EQ(back.CellCount(), rig.CellCount());
      for (std::uint32_t i = 0; i < back.CellCount() && i < rig.CellCount(); ++i)
        EXPECT_EQ(back.Cells()->Cell(i).pairs, rig.Cells()->Cell(i).pairs) << i;
      continue;
    }
    EXPECT_EQ(refusal.Text(), c.refusal);
    EXPECT_TRUE(rig.Valid());
    EXPECT_EQ(rig.FixtureCount(), 0);
    EXPECT_EQ(rig.CellCount(), 0);
  }
}

// The value of a row's field, counted from 1 under the first line, is
// replaced; the fields hold no commas.
void SetField(const std::filesystem::path& file, std::uint32_t row, const std::string& column, const std::string& value) {
  std::vector<std::string> lines;
  std::istringstream in(test::Slurp(file));
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  const auto fields = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream f(line);
    for (std::string v; std::getline(f, v, ',');) out.push_back(v);
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
  };
  const std::vector<std::string> names = fields(lines[0]);
  std::vector<std::string> values = fields(lines.at(row));
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == column) values.at(k) = value;
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (i == row) {
      line.clear();
      for (std::size_t k = 0; k < values.size(); ++k) line += (k == 0 ? "" : ",") + values[k];
    }
    text += line + "\r\n";
  }
  test::Spit(file, text);
}

// Cells.csv and Address.csv are read as they stand and must be the cells
// the fixtures make: a field that says otherwise is refused with its place.
// The default rig's cells, a row each in both files: the channels' rows 1
// to 4, the extra's 5, the mover's Dimmer 6, X 7 and Y 8.
TEST_F(RigSetupFiles, CellFilesThatAreNotTheFixturesCellsAreRefusedWithTheirPlace) {
  PatchDefaultRig();
  NextRun();
  ASSERT_EQ(work_.SaveConfig(dir_.path()), msg::Done);
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* refusal;
  };
  const Case cases[] = {
      {"the X cell's fine address moved", [](const auto& d) { SetField(d / "Address.csv", 7, "Address2", "14"); },
       "Address.csv row 7, column Address2: its Address2 is not where its cell's fixture is patched"},
      {"a twin for the Dimmer", [](const auto& d) { SetField(d / "Cells.csv", 6, "Twin", "7"); },
       "Cells.csv row 6, column Twin: its Twin is not the cell of its parameter's twin"},
      {"a pair more for the extra, unpatched",
       [](const auto& d) {
         SetField(d / "Cells.csv", 5, "NofAddr", "2");
         std::string address = test::Slurp(d / "Address.csv");
         std::size_t at = 0;
         for (int line = 0; line < 6; ++line) at = address.find("\r\n", at) + 2;
         test::Spit(d / "Address.csv", address.insert(at, "0,65535" + std::string(19, ',') + "\r\n"));
       },
       "Cells.csv row 5, column NofAddr: its fixture's patch gives it 1 address pair"},
      {"the mover's cells said to start later", [](const auto& d) { SetField(d / "Fixture.csv", 6, "StartCell", "6"); },
       "Fixture.csv row 6, column StartCell: its cells start at cell 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchFolder folder;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
      std::filesystem::copy_file(e.path(), folder.path() / e.path().filename());
    c.damage(folder.path());
    NextRun();
    CRigSetup back;
    LoadRefusal refusal;
    EXPECT_EQ(back.LoadConfig(folder.path(), &refusal), msg::Error);
    EXPECT_EQ(refusal.Text(), c.refusal);
  }
}

// Deleting a device type frees its slot; the types after it move down, with
// their fixtures, so the rig's files (which hold a row a slot up to the
// count) keep every type.
TEST_F(RigSetupFiles, DeletingADeviceTypeKeepsTheTypesAfterIt) {
  const std::uint16_t other = test::AddMover(work_, 701);
  Place(work_, 1, 0, mover_, 10);
  Place(work_, 1, 1, other, 20);
  ASSERT_EQ(work_.Commit(), msg::Done);
  ASSERT_EQ(work_.DeleteDevice(700), msg::Done);
  ASSERT_EQ(work_.Commit(), msg::Done);
  ASSERT_EQ(work_.RebuildSerialCopy(), msg::Done);
  EXPECT_EQ(work_.Library()->Count(), 2);
  EXPECT_EQ(work_.Library()->FindDevice(701), 1);
  const FixtureRecord* kept = work_.Fixture(work_.FixtureAt(1, 1));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->DeviceIndex, 1);
  EXPECT_EQ(kept->device, &work_.Library()->Slot(1));
  EXPECT_EQ(work_.Cells()->Cell(kept->StartCell).parameter, &kept->device->Parameter(0));

  CRigSetup back;
  ASSERT_NO_FATAL_FAILURE(SaveAndLoadBack(work_, dir_.path(), back));
  const FixtureRecord* loaded = back.Fixture(back.FixtureAt(1, 1));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->device->DeviceId, 701u);
  EXPECT_EQ(loaded->Address(kMainPart, 0), 20);
  CRigSetup from_copy;
  EXPECT_EQ(from_copy.LoadFromSerialCopy(*CopyOf(work_), false), msg::Done);
  EXPECT_EQ(from_copy.FixtureCount(), 1);
}

TEST_F(RigSetupFiles, ARigOfTwoSetsSavesAndLoadsBack) {
  for (std::uint32_t k = 0; k < 2; ++k) Place(work_, 0, k, 0, k);
  Place(work_, 1, 0, mover_, 10);
  ASSERT_EQ(work_.Commit(), msg::Done);
  NextRun();
  ASSERT_EQ(work_.SaveConfig(dir_.path()), msg::Done);
  // The folder as a show of two sets has it.
  test::Spit(dir_ / "Config.csv", "NofDev,NofFixt,NofSets,NofCells\r\n2,3,2,5\r\n");
  std::string sets = test::Slurp(dir_ / "Sets.csv");
  sets.erase(sets.rfind("\r\n2,") + 2);
  test::Spit(dir_ / "Sets.csv", sets);
  NextRun();
  ASSERT_EQ(live_.LoadConfig(dir_.path()), msg::Done);

  test::ScratchFolder again;
  NextRun();
  ASSERT_EQ(live_.SaveConfig(again.path()), msg::Done);
  EXPECT_EQ(test::Slurp(again / "Config.csv"), "NofDev,NofFixt,NofSets,NofCells\r\n2,3,2,5\r\n");
  NextRun();
  CRigSetup back;
  ASSERT_EQ(back.LoadConfig(again.path()), msg::Done);
  ExpectSameMap(back, live_);
  EXPECT_EQ(back.FixtureAt(1, 0), live_.FixtureAt(1, 0));
}

// An image can pass every check of the heap and still hold an entry whose
// record size runs past its block: the rig is not read from it.
TEST_F(RigSetupTest, RigObjectLargerThanItsBlockIsRefused) {
  PatchDefaultRig();
  std::vector<std::uint8_t> arena(64 * 1024);
  CHandleHeap heap(arena.data(), static_cast<std::uint32_t>(arena.size()), 64);
  CObjectDirectory directory(heap);
  ASSERT_EQ(directory.Clear(), msg::Done);
  ASSERT_EQ(work_.StoreInDirectory(directory), msg::Done);
  const ObjectHandle h = directory.FindObject(CRigSetup::kObjectKind, 0, 0);
  std::uint8_t* record = directory.PinRecord(h);
  ASSERT_NE(record, nullptr);
  PutU32(record - CObjectDirectory::kEntrySize + 12, 1u << 20);
  directory.UnpinRecord(record);

  CRigSetup from_directory;
  EXPECT_EQ(from_directory.LoadFromDirectory(directory, false), msg::Error);
  EXPECT_EQ(from_directory.FixtureCount(), 0);
  CObjectDirectory::Entry entry;
  EXPECT_FALSE(directory.ReadEntry(h, entry));
  std::uint32_t walked = 0;
  directory.ForEachOfKind(CRigSetup::kObjectKind, 0, [&](ObjectHandle, const auto&) {
    ++walked;
    return true;
  });
  EXPECT_EQ(walked, 0u);
}

}  // namespace
}  // namespace kelvo
