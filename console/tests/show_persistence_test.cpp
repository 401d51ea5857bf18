// The console keeps its show: what was stored and played before a shut-down
// is there after the next start, a show is saved and loaded whole or in
// parts, and a patch change carries the stored looks to the new rig.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include "console/console_system.h"
#include "console/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "controller/panel_state.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kScene = CObjectDirectory::kScene;

class ShowPersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kelvo-shows-XXXXXX";
    root_ = mkdtemp(tmpl);
    TheShowHeader().SetDefaults();
    TheShowHeader().SystemFlags = 0x51;
  }
  void TearDown() override {
    system_.reset();
    fs::remove_all(root_);
  }

  CConsoleSystem& Start() {
    system_ = std::make_unique<CConsoleSystem>(shell_, clock_, ConsoleShowFolders{root_, root_ / "floppy"});
    return *system_;
  }
  void Stop() { system_.reset(); }
  CConsoleCore& Core() { return system_->Core(); }

  // Channels at the given addresses, set 0 from offset 0 (0xFFFF leaves a
  // place empty), made the live rig through the rebuild after a patch.
  void Patch(std::initializer_list<std::uint32_t> addresses) {
    CRigSetup work(system_->Rig(), true);
    for (std::uint32_t i = 0; i < work.FixtureCapacity(); ++i)
      if (work.FixtureAt(0, i) != kNoFixture) work.DeleteFixture(0, i);
    std::uint32_t offset = 0;
    for (const std::uint32_t a : addresses) {
      if (a != 0xFFFF) test::Place(work, 0, offset, 0, a);
      ++offset;
    }
    ASSERT_EQ(work.Commit(), msg::Done);
    ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
    RunLengthCodec copy;
    ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
    ConsoleLock lock(Core().Mutex);
    ASSERT_EQ(Core().RebuildAfterPatch(copy, CRigSetup::kFixturesChanged | CRigSetup::kAddressesChanged,
                                       true),
              msg::Done);
  }

  // Stores scene n from the programmer with the levels of the first cells.
  void StoreScene(std::uint32_t n, std::initializer_list<std::uint16_t> levels) {
    ConsoleLock lock(Core().Mutex);
    std::uint16_t cell = 0;
    for (const std::uint16_t level : levels) {
      if (level != 0) Core().ProgrammerWrite(Core().ActiveBank(), cell, level);
      ++cell;
    }
    Core().StoreOptionsByte() |= 0x20;  // No Question: a stored scene is replaced unasked
    ASSERT_TRUE(msg::IsSuccess(Core().StoreScene(n)));
    Core().ClearEditor(false);
  }

  // The stored level of each cell of the live rig; empty when the scene is missing.
  std::vector<std::uint16_t> SceneLevels(std::uint32_t n) {
    CObjectDirectory& dir = system_->Directory();
    const ObjectHandle h = dir.FindObject(kScene, 0, n);
    if (h == kNoHandle) return {};
    CObjectDirectory::Entry e;
    EXPECT_TRUE(dir.ReadEntry(h, e));
    CObjectCursor cursor(dir, h);
    const LprRigView view = system_->EngineWiring().Tables().View();
    ParamValueArray values(static_cast<std::uint16_t>(view.cells.size()), nullptr);
    LprRecord(cursor.Pin(), e.record_size).UnpackCells(values, true, false, nullptr, view);
    std::vector<std::uint16_t> levels;
    for (std::uint32_t c = 0; c < values.Count(); ++c) levels.push_back(values[c].value);
    return levels;
  }

  fs::path WarmImage() const { return root_ / "shows" / "0.bin" / "warmdata.bin"; }

  fs::path root_;
  RecordingShellPort shell_;
  ManualClock clock_{0};
  std::unique_ptr<CConsoleSystem> system_;
};

TEST_F(ShowPersistenceTest, StoredSceneRigAndPlaybackComeBackAfterARestart) {
  Start();
  Patch({5, 6});
  StoreScene(5, {200, 0});
  {
    ConsoleLock lock(Core().Mutex);
    ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot + 2, 5, 0), msg::Done);
  }
  TheShowHeader().HomeScene = 5;
  Stop();
  ASSERT_TRUE(fs::exists(WarmImage()));

  TheShowHeader().SetDefaults();
  Start();
  EXPECT_EQ(system_->Rig().FixtureCount(), 2);
  EXPECT_EQ(Core().CellCount, 2u) << "the programmer follows the restored rig";
  EXPECT_EQ(SceneLevels(5), (std::vector<std::uint16_t>{200, 0}));
  EXPECT_EQ(TheShowHeader().HomeScene, 5u) << "the header comes back with the show";
  const CPlayback* pot = Core().PlaybackInSlot(kFirstPotSlot + 2);
  ASSERT_NE(pot, nullptr);
  EXPECT_EQ(pot->State().Mode, 1u);
  EXPECT_EQ(pot->State().AssignmentNum, 5u) << "snap 0 gave the pot its scene back";
  // And the output stage drives the restored rig's addresses.
  EXPECT_TRUE(system_->OutputStage().UniverseUsed(0));
}

TEST_F(ShowPersistenceTest, WithoutAWarmImageTheConsoleStartsWithShowZeroOrTheDefaultRig) {
  PageSizeMode = 1;  // a panel of 24 channels
  Start();
  EXPECT_EQ(system_->Rig().FixtureCount(), 24) << "the default rig";
  Patch({1, 2, 3});
  StoreScene(7, {10, 20, 30});
  {
    ConsoleLock lock(Core().Mutex);
    EXPECT_EQ(Core().SaveShow(0, true), msg::SaveSuccessful);
  }
  Stop();
  PageSizeMode = 0;
  // A damaged warm image is put aside; show 0's folder is read instead.
  std::ofstream(WarmImage(), std::ios::binary | std::ios::trunc) << "not an image";
  Start();
  EXPECT_TRUE(fs::exists(WarmImage().parent_path() / "warmdata.rejected"));
  EXPECT_EQ(system_->Rig().FixtureCount(), 3);
  EXPECT_EQ(SceneLevels(7), (std::vector<std::uint16_t>{10, 20, 30}));
}

TEST_F(ShowPersistenceTest, ShowsLoadWholeOrInPartsAndAFailedLoadKeepsTheShow) {
  Start();
  Patch({1, 2});
  StoreScene(1, {100, 0});
  {
    ConsoleLock lock(Core().Mutex);
    ASSERT_EQ(Core().SaveShow(3, true), msg::SaveSuccessful);
  }
  StoreScene(2, {0, 50});
  int reopened = 0;
  Core().ApplyNetworkPorts = [&] { ++reopened; };
  ConsoleLock lock(Core().Mutex);

  // Scenes only: scene 1 comes back beside scene 2; the network ports stay
  // for part 13 only.
  Core().ClearEditor(false);
  TheShowHeader().SystemFlags |= SystemFlag::Smpte;  // Qlists follow time code
  EXPECT_EQ(Core().LoadShow(3, load_part::kScenes), msg::LoadSuccessful);
  EXPECT_EQ(Core().Engine->Smpte.Follow.load(), 1);
  TheShowHeader().SystemFlags &= ~SystemFlag::Smpte;
  EXPECT_EQ(SceneLevels(1), (std::vector<std::uint16_t>{100, 0}));
  EXPECT_EQ(SceneLevels(2), (std::vector<std::uint16_t>{0, 50}));
  EXPECT_EQ(reopened, 1);

  // A show that is not there: an error, and the running show as it was.
  EXPECT_EQ(Core().LoadShow(9, load_part::kAll), msg::Error);
  EXPECT_EQ(SceneLevels(2), (std::vector<std::uint16_t>{0, 50}));
  EXPECT_EQ(Core().LoadShow(3, 10), msg::Error) << "no such part";

  // The whole show replaces the running one.
  EXPECT_EQ(Core().LoadShow(3, load_part::kAll), msg::LoadSuccessful);
  EXPECT_EQ(SceneLevels(1), (std::vector<std::uint16_t>{100, 0}));
  EXPECT_TRUE(SceneLevels(2).empty());
  EXPECT_EQ(reopened, 2);
}

TEST_F(ShowPersistenceTest, ClearEmptiesTheShowAndLeavesTheRigAndWorkingPlaybacks) {
  Start();
  Patch({1, 2});
  StoreScene(5, {200, 0});
  ConsoleLock lock(Core().Mutex);
  ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 5, 0), msg::Done);
  EXPECT_EQ(Core().ClearObjects(false, true), msg::Done);
  EXPECT_TRUE(SceneLevels(5).empty());
  EXPECT_EQ(system_->Rig().FixtureCount(), 2);
  EXPECT_EQ(Core().PlaybackInSlot(kFirstPotSlot)->State().Mode, 0u);
  // The playbacks made again over the empty show play what is stored next.
  StoreScene(6, {0, 40});
  ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 6, 0), msg::Done);
  EXPECT_EQ(Core().PlaybackInSlot(kFirstPotSlot)->State().AssignmentNum, 6u);
}

TEST_F(ShowPersistenceTest, PatchChangeCarriesStoredLevelsByFixturePlace) {
  Start();
  Patch({1, 2, 3});
  StoreScene(4, {10, 20, 30});
  // The second channel goes, the third moves to another address, a new one
  // takes a fourth place.
  Patch({1, 0xFFFF, 40, 41});
  EXPECT_EQ(SceneLevels(4), (std::vector<std::uint16_t>{10, 30, 0}));
}

// A device whose Control parameter at `msb` rests at Home 10 and has a timed
// step (200 for 0.5 s) and a fixed one (90).
void MakeControlled(DeviceType& d, std::uint32_t id, std::uint8_t msb) {
  test::MakeMover(d, id);
  d.Control.Msb = msb;
  d.Control.Home = 10;
  d.Control.NofSteps = 2;
  d.Control.steps[0] = {200, 50, {}};
  d.Control.steps[1] = {90, 65535, {}};
}

TEST_F(ShowPersistenceTest, ControlTimersDriveTheFixedLevelsOfTheControlAddresses) {
  Start();
  CRigSetup work(system_->Rig(), true);
  std::uint16_t at_one = 0, everywhere = 0;
  for (auto [id, msb, slot] : {std::tuple{701u, std::uint8_t{1}, &at_one}, std::tuple{702u, std::uint8_t{254}, &everywhere}}) {
    DeviceType d;
    MakeControlled(d, id, msb);
    ASSERT_EQ(work.AddDeviceFromStream(*test::DeviceStream(d), *slot), msg::Done);
  }
  test::Place(work, 1, 0, at_one, 10);
  test::Place(work, 1, 1, everywhere, 30);
  ASSERT_EQ(work.Commit(), msg::Done);
  ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
  RunLengthCodec copy;
  ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
  ConsoleLock lock(Core().Mutex);
  ASSERT_EQ(Core().RebuildAfterPatch(copy, CRigSetup::kFixturesChanged, false), msg::Done);

  std::vector<std::uint8_t> table(kDmxAddressCount * kFixedLevelEntrySize, 0);
  const auto entry = [&](std::uint32_t a) {
    const std::uint8_t* e = table.data() + a * kFixedLevelEntrySize;
    return std::tuple{e[0], e[1], GetU32(e + 4)};
  };
  using Entry = std::tuple<std::uint8_t, std::uint8_t, std::uint32_t>;
  Core().BuildFixedLevelTable(table.data());
  EXPECT_EQ(entry(11), (Entry{10, 0, 0})) << "no timer: the Home level";
  for (std::uint32_t a = 30; a < 34; ++a) EXPECT_EQ(entry(a), (Entry{10, 0, 0})) << "offset 254: address " << a;
  EXPECT_EQ(entry(10), (Entry{0, 0, 0}));

  Core().FillFixtureTimeArray(0);
  Core().BuildFixedLevelTable(table.data());
  EXPECT_EQ(entry(11), (Entry{10, 200, 500})) << "a timed step shows for its time, then Home";
  EXPECT_EQ(Core().CountDownFixtureTimes(200), 2u);
  EXPECT_EQ(Core().CountDownFixtureTimes(300), 0u) << "both timers ran out";
  // The refresh counts the timers down and flashes CONTROL while one runs.
  Core().FillFixtureTimeArray(0);
  Core().UpdateFixtureTimerLamp(100);
  EXPECT_NE(Core().Lamps[lamp_code::kControl], 0) << "a timer runs";
  Core().UpdateFixtureTimerLamp(1000);
  EXPECT_EQ(Core().Lamps[lamp_code::kControl], 0) << "the timers ran out";
  Core().FillFixtureTimeArray(1);
  Core().BuildFixedLevelTable(table.data());
  EXPECT_EQ(entry(11), (Entry{90, 0, 0})) << "a step without a time is the fixed level";
  EXPECT_EQ(entry(33), (Entry{90, 0, 0}));
}

TEST_F(ShowPersistenceTest, DeletingShowZeroOrAnEmptySlotFindsNothing) {
  Start();
  ConsoleLock lock(Core().Mutex);
  EXPECT_EQ(Core().DeleteShow(0, 0), msg::RecordNotFound);
  ASSERT_EQ(Core().Shows->SelectShowFolder(CShowStorage::kShowFolder, -1), msg::Done);
  Core().Shows->ScanList(0, 20);
  // Nothing stored in slot 2: no question is asked (it would wait for a key).
  EXPECT_EQ(Core().DeleteShow(2, 0), msg::RecordNotFound);
}

}  // namespace
}  // namespace kelvo
