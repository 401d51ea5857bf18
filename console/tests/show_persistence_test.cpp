// The console keeps its show: what was stored and played before a shut-down
// is there after the next start, a show is saved and loaded whole or in
// parts, and a patch change carries the stored looks to the new rig.
#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "composers/panel_lamps.h"
#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/command_hold.h"
#include "controller/console_core.h"
#include "controller/panel_state.h"
#include "controller/user_table.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/sync.h"
#include "platform/tests/patience.h"
#include "platform/thread.h"
#include "show_data/csv_column_table.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/tests/rig_test_util.h"
#include "show_data/tests/show_builder.h"
#include "show_data/warm_image.h"
#include "tables/screen_records.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kScene = CObjectDirectory::kScene;

class ShowPersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kelvo-shows-XXXXXX";
    root_ = mkdtemp(tmpl);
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
    CommandHold hold(Core());
    ASSERT_EQ(CSystem::Of(Core()).RebuildAfterPatch(copy, CRigSetup::kFixturesChanged | CRigSetup::kAddressesChanged,
                                       true),
              msg::Done);
  }

  // Stores scene n from the programmer with the levels of the first cells.
  void StoreScene(std::uint32_t n, std::initializer_list<std::uint16_t> levels) {
    CommandHold hold(Core());
    std::uint16_t cell = 0;
    for (const std::uint16_t level : levels) {
      if (level != 0) CProgrammer::Of(Core()).ProgrammerWrite(CProgrammer::Of(Core()).ActiveBank(), cell, level);
      ++cell;
    }
    CStore::Of(Core()).StoreOptionsByte() |= 0x20;  // No Question: a stored scene is replaced unasked
    ASSERT_TRUE(msg::IsSuccess(CStore::Of(Core()).StoreScene(n)));
    CProgrammer::Of(Core()).ClearEditor(false);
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
    CommandHold hold(Core());
    ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot + 2, 5, 0), msg::Done);
  }
  system_->Header().HomeScene = 5;
  Stop();
  ASSERT_TRUE(fs::exists(WarmImage()));

  Start();
  EXPECT_EQ(system_->Rig().FixtureCount(), 2);
  EXPECT_EQ(Core().Services.CellCount, 2u) << "the programmer follows the restored rig";
  EXPECT_EQ(SceneLevels(5), (std::vector<std::uint16_t>{200, 0}));
  EXPECT_EQ(system_->Header().HomeScene, 5u) << "the header comes back with the show";
  const CPlayback* pot = Core().PlaybackInSlot(kFirstPotSlot + 2);
  ASSERT_NE(pot, nullptr);
  EXPECT_EQ(pot->State().Mode, PlaybackKind::kLook);
  EXPECT_EQ(pot->State().AssignmentNum, 5u) << "snap 0 gave the pot its scene back";
  // And the output stage drives the restored rig's addresses.
  EXPECT_TRUE(system_->OutputStage().UniverseUsed(0));
}

// A flush that waits until the test lets it go: holds a save up in the
// middle of writing its files.
struct HeldFlush {
  static int Call(int fd) {
    entered->Set();
    release->Wait();
    return ::fsync(fd);
  }
  static inline Event* entered = nullptr;
  static inline Event* release = nullptr;
};

// The output runs on while a save writes its files: the show is copied
// while the engine is held and written with the engine let go.
TEST_F(ShowPersistenceTest, TheOutputTickRunsWhileASaveWritesItsFiles) {
  Start();
  Patch({5, 6});
  StoreScene(4, {180, 0});
  test::FadersUp(*system_);
  {
    CommandHold hold(Core());
    ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 4, pb::HowRun), msg::Done);
  }
  Event entered(true), release(true);
  HeldFlush::entered = &entered;
  HeldFlush::release = &release;
  SetSyncCallForTest(&HeldFlush::Call);
  MessageCode saved = msg::Error;
  std::thread saver([&] {
    // As a dispatched key holds them: the console, then the engine.
    CommandHold hold(Core());
    saved = CShowFiles::Of(Core()).SaveShow(3, true);
  });
  const bool held_up = entered.WaitFor(kelvo::testing::kPatienceMs);
  // While the save waits in its flush, the output ticks on. The console's own
  // threads take the engine for moments, so each look waits its turn; only a
  // save that kept the engine, or ticks that did not run, reach the deadline.
  std::uint8_t level = 0;
  bool engine_free = false;
  for (const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
       level == 0 && std::chrono::steady_clock::now() < deadline; std::this_thread::yield()) {
    clock_.Advance(35);
    system_->Engine().Tick();
    if (!system_->Engine().TryEnter()) continue;
    engine_free = true;
    level = system_->OutputStage().Output()[5];
    system_->Engine().Leave();
  }
  release.Set();
  saver.join();
  SetSyncCallForTest(nullptr);
  ASSERT_TRUE(held_up) << "the save never flushed a file";
  EXPECT_TRUE(engine_free) << "the save holds the engine while it writes";
  EXPECT_GT(level, 0) << "the output ticks ran during the save";
  EXPECT_EQ(saved, msg::SaveSuccessful);
}

TEST_F(ShowPersistenceTest, WithoutAWarmImageTheConsoleStartsWithShowZeroOrTheDefaultRig) {
  Start();  // on a panel of 24 channels
  EXPECT_EQ(system_->Rig().FixtureCount(), 24) << "the default rig";
  Patch({1, 2, 3});
  StoreScene(7, {10, 20, 30});
  {
    CommandHold hold(Core());
    EXPECT_EQ(CShowFiles::Of(Core()).SaveShow(0, true), msg::SaveSuccessful);
  }
  Stop();
  // A damaged warm image is put aside; show 0's folder is read instead.
  std::ofstream(WarmImage(), std::ios::binary | std::ios::trunc) << "not an image";
  Start();
  EXPECT_TRUE(fs::exists(WarmImage().parent_path() / "warmdata.rejected"));
  EXPECT_EQ(system_->Rig().FixtureCount(), 3);
  EXPECT_EQ(SceneLevels(7), (std::vector<std::uint16_t>{10, 20, 30}));
}

// The output runs on while a load reads its files, whole or a part: the
// show is read beside the running one with the engine let go, which is held
// again only to hand it over. The test keeps the CSV column table, so each
// load waits in its read; a pot plays on through the part load.
TEST_F(ShowPersistenceTest, TheOutputTickRunsWhileALoadReadsItsFiles) {
  Start();
  Patch({5, 6});
  StoreScene(4, {180, 0});
  test::FadersUp(*system_);
  {
    CommandHold hold(Core());
    ASSERT_EQ(CShowFiles::Of(Core()).SaveShow(3, true), msg::SaveSuccessful);
  }
  for (const std::uint32_t part : {load_part::kAll, load_part::kScenes}) {
    SCOPED_TRACE(part);
    {
      CommandHold hold(Core());
      ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 4, pb::HowRun), msg::Done);
    }
    auto table = std::make_unique<CsvTableLock>();
    ASSERT_TRUE(table->Held());
    MessageCode loaded = msg::Error;
    std::thread loader([&] {
      CommandHold hold(Core());  // as a dispatched key holds them
      loaded = CShowFiles::Of(Core()).LoadShow(3, part);
    });
    // Once the load is under way, the output ticks while it waits for the
    // table. The console's own threads take the engine for moments, so a tick
    // may be skipped and each look waits its turn; the pot's scene fades in
    // from 0 over the ticks that ran. Only a load that kept the engine, or a
    // pot that stopped, reaches the deadline.
    std::uint8_t level = 0;
    bool engine_free = false;
    for (const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
         (!engine_free || level == 0) && std::chrono::steady_clock::now() < deadline; std::this_thread::yield()) {
      if (Core().Refresh.ShowFileBusy.load() == 0) continue;
      clock_.Advance(35);
      system_->Engine().Tick();
      if (!system_->Engine().TryEnter()) continue;
      if (Core().Refresh.ShowFileBusy.load() != 0) {
        engine_free = true;
        level = system_->OutputStage().Output()[5];
      }
      system_->Engine().Leave();
    }
    table.reset();
    loader.join();
    EXPECT_TRUE(engine_free) << "the load holds the engine while it reads";
    EXPECT_GT(level, 0) << "the pot plays on during the load";
    EXPECT_EQ(loaded, msg::LoadSuccessful);
  }
  // The part load kept the pot playing its scene.
  CommandHold hold(Core());
  EXPECT_EQ(Core().EntryPoints()->Playback(kFirstPotSlot)->Pot.AssignmentNum, 4u);
}

// The priority the calling thread asked for last; other threads' wishes
// are not recorded.
struct AskedPriority {
  static bool Record(ThreadPriority p) {
    if (std::this_thread::get_id() == asker) last = p;
    return true;
  }
  static inline std::thread::id asker;
  static inline std::atomic<ThreadPriority> last{ThreadPriority::Normal};
};

// The warm image's writer runs at normal priority; while it holds the
// console and the engine for its snapshot, the engine thread and the output
// tick wait for it, so it holds them at the engine thread's priority.
TEST_F(ShowPersistenceTest, TheWarmImageIsTakenAtTheEngineThreadsPriority) {
  Start();
  AskedPriority::asker = std::this_thread::get_id();
  SetPriorityApplierForTest(&AskedPriority::Record);
  WarmSnapshot snapshot;
  const bool taken = CSystem::Of(Core()).TakeWarmSnapshot(snapshot);
  SetPriorityApplierForTest(nullptr);
  EXPECT_TRUE(taken);
  EXPECT_EQ(AskedPriority::last.load(), ThreadPriority::Highest);
  EXPECT_EQ(snapshot.arena.size(), system_->Directory().Heap().ArenaSize());
}

TEST_F(ShowPersistenceTest, ShowsLoadWholeOrInPartsAndAFailedLoadKeepsTheShow) {
  Start();
  Patch({1, 2});
  StoreScene(1, {100, 0});
  {
    CommandHold hold(Core());
    ASSERT_EQ(CShowFiles::Of(Core()).SaveShow(3, true), msg::SaveSuccessful);
  }
  StoreScene(2, {0, 50});
  int reopened = 0;
  Core().Services.Hooks.ApplyNetworkPorts = [&] { ++reopened; };
  CommandHold hold(Core());

  // Scenes only: scene 1 comes back beside scene 2; the network ports stay
  // for part 13 only.
  CProgrammer::Of(Core()).ClearEditor(false);
  system_->Header().SystemFlags |= SystemFlag::Smpte;  // Qlists follow time code
  EXPECT_EQ(CShowFiles::Of(Core()).LoadShow(3, load_part::kScenes), msg::LoadSuccessful);
  EXPECT_EQ(Core().Services.Engine->Smpte.Follow.load(), 1);
  system_->Header().SystemFlags &= ~SystemFlag::Smpte;
  EXPECT_EQ(SceneLevels(1), (std::vector<std::uint16_t>{100, 0}));
  EXPECT_EQ(SceneLevels(2), (std::vector<std::uint16_t>{0, 50}));
  EXPECT_EQ(reopened, 1);

  // A show that is not there: an error, and the running show as it was.
  EXPECT_EQ(CShowFiles::Of(Core()).LoadShow(9, load_part::kAll), msg::Error);
  EXPECT_EQ(SceneLevels(2), (std::vector<std::uint16_t>{0, 50}));
  EXPECT_EQ(CShowFiles::Of(Core()).LoadShow(3, 10), msg::Error) << "no such part";

  // The whole show replaces the running one.
  EXPECT_EQ(CShowFiles::Of(Core()).LoadShow(3, load_part::kAll), msg::LoadSuccessful);
  EXPECT_EQ(SceneLevels(1), (std::vector<std::uint16_t>{100, 0}));
  EXPECT_TRUE(SceneLevels(2).empty());
  EXPECT_EQ(reopened, 2);
}

TEST_F(ShowPersistenceTest, ShowWithACueListLoadsBackAndAFailedLoadKeepsTheCrossfader) {
  Start();
  Patch({1, 2});
  CommandHold hold(Core());
  // A cue recorded into Qlist 1 leaves the Qlist open for edit, as on the
  // console's screens.
  ASSERT_EQ(CObjects::Of(Core()).OpenQlistForEdit(1), msg::Done);
  CProgrammer::Of(Core()).ProgrammerWrite(CProgrammer::Of(Core()).ActiveBank(), 0, 77);
  std::uint32_t cue = kNone32;
  ASSERT_EQ(CStore::Of(Core()).StoreCueInQlist(1, cue), msg::CueStored);
  // The entry points are made again with the playbacks at every load.
  const auto crossfader_qlist = [&] { return Core().EntryPoints()->CueState(kQlistSlot).qlist; };
  ASSERT_EQ(Core().EntryPoints()->LoadQlist(kQlistSlot, 1, 0, true), msg::Done);
  ASSERT_EQ(CShowFiles::Of(Core()).SaveShow(1, true), msg::SaveSuccessful);

  EXPECT_EQ(CShowFiles::Of(Core()).LoadShow(1, load_part::kAll), msg::LoadSuccessful);
  EXPECT_NE(system_->Directory().FindObject(kScene, 0, cue), kNoHandle);
  EXPECT_NE(system_->Directory().FindObject(CObjectDirectory::kSnap, 0, cue), kNoHandle);
  EXPECT_EQ(crossfader_qlist(), 1u) << "the saved show's crossfader";

  // A load that cannot take over (an object still held) leaves the
  // crossfader with its Qlist.
  ASSERT_EQ(CObjects::Of(Core()).OpenQlistForEdit(1), msg::Done);
  const ObjectHandle scene = system_->Directory().FindObject(kScene, 0, cue);
  CObjectCursor held(system_->Directory(), scene);
  ASSERT_NE(held.Pin(), nullptr);
  EXPECT_EQ(CShowFiles::Of(Core()).LoadShow(1, load_part::kAll), msg::Error);
  EXPECT_EQ(crossfader_qlist(), 1u);
  EXPECT_EQ(system_->Directory().FindObject(kScene, 0, cue), scene);
}

TEST_F(ShowPersistenceTest, TheConsolesOwnSettingsSurviveARigLoadAndClear) {
  Start();
  Patch({1, 2});
  CommandHold hold(Core());
  ASSERT_EQ(CShowFiles::Of(Core()).SaveShow(2, true), msg::SaveSuccessful);
  ShowHeader& h = system_->Header();
  const std::uint32_t machine = SystemFlag::ArtNet | SystemFlag::Net | SystemFlag::MasterEna | SystemFlag::RemoteEna;
  const std::vector<std::pair<const char*, std::function<MessageCode()>>> cases = {
      {"rig only load", [&] { return CShowFiles::Of(Core()).LoadShow(2, 0); }},
      {"CLEAR ALL DATA", [&] { return CSystem::Of(Core()).ClearObjects(true, true); }},
  };
  for (const auto& [what, run] : cases) {
    SCOPED_TRACE(what);
    h.SystemFlags = SystemFlag::FaderBO | machine;
    for (std::uint16_t u = 0; u < 4; ++u) h.VC[u] = static_cast<std::uint16_t>(10 + u);
    h.Time = 7;
    ASSERT_TRUE(msg::IsSuccess(run()));
    EXPECT_EQ(h.SystemFlags.load() & machine, machine) << "output and links stay on";
    EXPECT_EQ(h.VC[0], 10);
    EXPECT_EQ(h.VC[3], 13);
    EXPECT_EQ(h.Time, 100u) << "the show's own settings go back to their defaults";
  }
}

TEST_F(ShowPersistenceTest, EveryPartLoadMakesTheGrandMasterBeCaughtAgain) {
  Start();
  Patch({1, 2});
  CommandHold hold(Core());
  ASSERT_EQ(CShowFiles::Of(Core()).SaveShow(2, true), msg::SaveSuccessful);
  for (const std::uint32_t part : {load_part::kAll, load_part::kScenes, load_part::kLibraries, load_part::kMerge}) {
    Core().Services.Panel->FaderCatchBits[0].fetch_or(1u);
    ASSERT_EQ(CShowFiles::Of(Core()).LoadShow(2, part), msg::LoadSuccessful) << part;
    EXPECT_EQ(Core().Services.Panel->FaderCatchBits[0].load() & 1u, 0u) << part;
  }
}

TEST_F(ShowPersistenceTest, ClearEmptiesTheShowAndLeavesTheRigAndWorkingPlaybacks) {
  Start();
  Patch({1, 2});
  StoreScene(5, {200, 0});
  CommandHold hold(Core());
  ASSERT_EQ(Core().EntryPoints()->LoadSceneOnSlot(kFirstPotSlot, 5, 0), msg::Done);
  EXPECT_EQ(CSystem::Of(Core()).ClearObjects(false, true), msg::Done);
  EXPECT_TRUE(SceneLevels(5).empty());
  EXPECT_EQ(system_->Rig().FixtureCount(), 2);
  EXPECT_EQ(Core().PlaybackInSlot(kFirstPotSlot)->State().Mode, PlaybackKind::kEmpty);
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
  CommandHold hold(Core());
  ASSERT_EQ(CSystem::Of(Core()).RebuildAfterPatch(copy, CRigSetup::kFixturesChanged, false), msg::Done);

  std::vector<std::uint8_t> table(kDmxAddressCount * kFixedLevelEntrySize, 0);
  const auto entry = [&](std::uint32_t a) {
    const std::uint8_t* e = table.data() + a * kFixedLevelEntrySize;
    return std::tuple{e[0], e[1], GetU32(e + 4)};
  };
  using Entry = std::tuple<std::uint8_t, std::uint8_t, std::uint32_t>;
  CProgrammer::Of(Core()).BuildFixedLevelTable(table.data());
  EXPECT_EQ(entry(11), (Entry{10, 0, 0})) << "no timer: the Home level";
  for (std::uint32_t a = 30; a < 34; ++a) EXPECT_EQ(entry(a), (Entry{10, 0, 0})) << "offset 254: address " << a;
  EXPECT_EQ(entry(10), (Entry{0, 0, 0}));

  CProgrammer::Of(Core()).FillFixtureTimeArray(0);
  CProgrammer::Of(Core()).BuildFixedLevelTable(table.data());
  EXPECT_EQ(entry(11), (Entry{10, 200, 500})) << "a timed step shows for its time, then Home";
  EXPECT_EQ(CProgrammer::Of(Core()).CountDownFixtureTimes(200), 2u);
  EXPECT_EQ(CProgrammer::Of(Core()).CountDownFixtureTimes(300), 0u) << "both timers ran out";
  // The refresh counts the timers down and flashes CONTROL while one runs.
  CProgrammer::Of(Core()).FillFixtureTimeArray(0);
  CPanelLamps::Of(Core()).UpdateFixtureTimerLamp(100);
  EXPECT_NE(CPanelLamps::Of(Core()).Lamp(lamp_code::kControl), 0) << "a timer runs";
  CPanelLamps::Of(Core()).UpdateFixtureTimerLamp(1000);
  EXPECT_EQ(CPanelLamps::Of(Core()).Lamp(lamp_code::kControl), 0) << "the timers ran out";
  CProgrammer::Of(Core()).FillFixtureTimeArray(1);
  CProgrammer::Of(Core()).BuildFixedLevelTable(table.data());
  EXPECT_EQ(entry(11), (Entry{90, 0, 0})) << "a step without a time is the fixed level";
  EXPECT_EQ(entry(33), (Entry{90, 0, 0}));
}

TEST_F(ShowPersistenceTest, DeletingShowZeroOrAnEmptySlotFindsNothing) {
  Start();
  CommandHold hold(Core());
  EXPECT_EQ(CShowFiles::Of(Core()).DeleteShow(0, 0), msg::RecordNotFound);
  ASSERT_EQ(CShowFiles::Of(Core()).Shows()->SelectShowFolder(CShowStorage::kShowFolder, -1), msg::Done);
  EXPECT_EQ(CShowFiles::Of(Core()).Shows()->ScanList(0, 20), msg::Cancelled);
  // Nothing stored in slot 2: no question is asked (it would wait for a key).
  EXPECT_EQ(CShowFiles::Of(Core()).DeleteShow(2, 0), msg::RecordNotFound);
}


// ---- the show file screens ----

class ShowFileScreens : public ShowPersistenceTest {
 protected:
  void SetUp() override {
    ShowPersistenceTest::SetUp();
    Start();
    Patch({1, 2});
    lock_.emplace(Core());
  }
  void TearDown() override {
    lock_.reset();
    ShowPersistenceTest::TearDown();
  }
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0) { return test::ScreenKey(Core(), code, argument); }
  MessageCode AnsweredKey(std::vector<std::uint8_t> answers, std::uint8_t code, std::uint32_t argument = 0) {
    std::vector<InputEvent> events;
    for (const std::uint8_t a : answers) events.push_back(InputEvent{a, 0, 0, event_flags::kKeyEvent});
    return test::AnsweredBy(*system_, events, [&] { return Key(code, argument); });
  }
  // Opens a setup screen through the setup menu.
  void Open(std::uint32_t navigation, screen::Id screen) {
    Core().Flags.InSetupFlag = 1;
    Core().GoToMode(screen::kSetup, 0, 1);
    ASSERT_EQ(CPatch::Of(Core()).SetupNavigate(navigation), msg::Done);
    ASSERT_EQ(Core().Modes.CurrentMode, screen);
  }
  void TypeNumber(std::uint32_t n) {
    for (const char c : std::to_string(n)) EXPECT_EQ(Key(kFnKeypad, keypad::kDigit0 + static_cast<std::uint32_t>(c - '0')), msg::Done);
  }
  bool ShowFolderExists(std::uint32_t n) const { return fs::exists(root_ / "shows" / (std::to_string(n) + ".csv")); }
  void SaveAs(std::uint32_t n) {
    Open(5, screen::kSaveShow);
    ASSERT_EQ(Key(kFnUKey, n), msg::Done);
    ASSERT_EQ(AnsweredKey({kFnEnter}, kFnStore, 1), msg::SaveSuccessful);
  }

  std::optional<CommandHold> lock_;
};

TEST_F(ShowFileScreens, SaveAsksOnlyOverAStoredShowAndLoadTakesTheSameSlotTwice) {
  lock_.reset();
  StoreScene(1, {100, 0});
  lock_.emplace(Core());
  Open(5, screen::kSaveShow);
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done) << "an empty slot can be saved to";
  EXPECT_EQ(Key(kFnStore, 1), msg::SaveSuccessful) << "no question over an empty slot";
  EXPECT_EQ(Core().Modes.CurrentMode, screen::kSetup);
  EXPECT_TRUE(ShowFolderExists(3));

  // Over a stored show the save asks; "NO" keeps the screen and the show.
  Open(5, screen::kSaveShow);
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done);
  EXPECT_EQ(AnsweredKey({kFnBack}, kFnStore, 1), msg::Cancelled);
  EXPECT_EQ(Core().Modes.CurrentMode, screen::kSaveShow);

  lock_.reset();
  StoreScene(2, {0, 50});
  lock_.emplace(Core());
  Open(4, screen::kLoadShow);
  EXPECT_EQ(Key(kFnUKey, 7), msg::RecordNotFound) << "nothing stored there";
  EXPECT_EQ(Key(kFnEnter), msg::NoSelection) << "nothing chosen";
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done);
  EXPECT_EQ(Key(kFnUKey, 3), msg::LoadSuccessful) << "the chosen slot again loads it";
  EXPECT_EQ(Core().Modes.CurrentMode, screen::kSetup);
  EXPECT_EQ(SceneLevels(1), (std::vector<std::uint16_t>{100, 0}));
  EXPECT_TRUE(SceneLevels(2).empty()) << "a whole load replaces the show";
}

TEST_F(ShowFileScreens, TypedSlotWithEnterLoadsAndMergeKeepsTheRunningShow) {
  lock_.reset();
  StoreScene(1, {100, 0});
  lock_.emplace(Core());
  SaveAs(4);
  lock_.reset();
  StoreScene(2, {0, 50});
  lock_.emplace(Core());
  ASSERT_EQ(system_->Directory().Delete(system_->Directory().FindObject(kScene, 0, 1)), msg::Done);
  ASSERT_TRUE(SceneLevels(1).empty());

  Open(4, screen::kLoadShow);
  TypeNumber(4);
  EXPECT_EQ(Key(kFnStore, 13), msg::LoadSuccessful) << "Merge";
  EXPECT_EQ(SceneLevels(1), (std::vector<std::uint16_t>{100, 0}));
  EXPECT_EQ(SceneLevels(2), (std::vector<std::uint16_t>{0, 50})) << "a merge clears nothing";

  Open(4, screen::kLoadShow);
  TypeNumber(4);
  EXPECT_EQ(Key(kFnEnter), msg::LoadSuccessful);
  EXPECT_TRUE(SceneLevels(2).empty());
}

// The records of the kinds a save writes, by kind, parent and number.
std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::string> SavedRecords(CObjectDirectory& dir) {
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::string> out;
  for (auto& [key, bytes] : test::ShowObjects(dir))
    if (key.kind != CObjectDirectory::kParentNode && key.kind != 6 && key.kind <= CObjectDirectory::kTimedEvents)
      out[{key.kind, key.parent, key.number}] = std::move(bytes);
  return out;
}

// One round trip through the show screens of a show with every kind of
// object and a Qlist whose cues carry a loop and times, the Qlist linked to
// another: after CLEAR and the load every object is back, byte for byte.
TEST_F(ShowFileScreens, EveryObjectComesBackThroughSaveAndLoad) {
  CObjectDirectory& dir = system_->Directory();
  ShowHeader& header = system_->Header();
  ASSERT_EQ(CObjects::Of(Core()).OpenQlistForEdit(1), msg::Done);
  std::uint32_t cues[2] = {kNone32, kNone32};
  for (std::uint16_t k = 0; k < 2; ++k) {
    CProgrammer::Of(Core()).ProgrammerWrite(CProgrammer::Of(Core()).ActiveBank(), k, static_cast<std::uint16_t>(100 + k));
    ASSERT_EQ(CStore::Of(Core()).StoreCueInQlist(1, cues[k]), msg::CueStored);
  }
  {
    CObjectCursor c(dir, dir.FindObject(CObjectDirectory::kSnap, 0, cues[1]));
    ASSERT_NE(c.Pin(), nullptr);
    SnapRecord snap(c.Pin(), SnapRecord::kFixedSize);
    snap.SetLoop(cues[0], 3);
    TimePairRecord times = snap.Times();
    times.pairs[2] = {250, 40};
    snap.SetTimes(times);
  }
  RigLprView view(system_->Rig());
  ASSERT_NE(test::AddQlist(dir, 2, "Act 2"), kNoHandle);
  for (const auto& [q, next, prev] : {std::tuple{1u, 2u, kNone32}, std::tuple{2u, kNone32, 1u}}) {
    CObjectCursor c(dir, dir.FindObject(CObjectDirectory::kQlist, 0, q));
    ASSERT_NE(c.Pin(), nullptr);
    QlistRecord qlist(c.Pin(), QlistRecord::kFixedSize);
    qlist.SetNext(next);
    qlist.SetPrev(prev);
  }
  ASSERT_NE(test::AddLook(dir, view, 0, 5, 1, "Opening", 1), kNoHandle);
  ASSERT_NE(test::AddLook(dir, view, 1, 30001, 3, "Step", 1), kNoHandle);
  ASSERT_NE(test::AddLook(dir, view, 2, 10005, 4, "Warm", 1), kNoHandle);
  ASSERT_NE(test::AddLook(dir, view, 4, 50, 5, "Circle", 1), kNoHandle);
  const std::uint8_t steps[] = {1};
  ASSERT_NE(test::AddChase(dir, header, 3, steps, "Chase"), kNoHandle);
  ASSERT_NE(test::AddSnap(dir, header, 1, "Snap one"), kNoHandle);
  const GroupMember members[] = {{0, 1}, {0, 0}};
  ASSERT_NE(test::AddGroup(dir, 1, members, "Front"), kNoHandle);
  const EventEntry events[] = {{1, 5, 300}, {2, cues[1], 100}};
  ASSERT_NE(test::AddEvents(dir, events), kNoHandle);
  const auto saved = SavedRecords(dir);
  for (const std::uint32_t kind : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u})
    ASSERT_TRUE(std::any_of(saved.begin(), saved.end(), [&](const auto& r) { return std::get<0>(r.first) == kind; }))
        << "no object of kind " << kind;

  SaveAs(6);
  ASSERT_EQ(CSystem::Of(Core()).ClearObjects(false, true), msg::Done);
  ASSERT_EQ(dir.FindObject(kScene, 0, 5), kNoHandle);
  Open(4, screen::kLoadShow);
  ASSERT_EQ(Key(kFnUKey, 6), msg::Done);
  ASSERT_EQ(Key(kFnUKey, 6), msg::LoadSuccessful);

  const auto loaded = SavedRecords(dir);
  for (const auto& [key, bytes] : saved) {
    const auto [kind, parent, number] = key;
    SCOPED_TRACE(::testing::Message() << "kind " << kind << " parent " << parent << " number " << number);
    const auto it = loaded.find(key);
    ASSERT_NE(it, loaded.end());
    EXPECT_TRUE(it->second == bytes) << "the record differs";
  }
  EXPECT_EQ(loaded.size(), saved.size());
}

TEST_F(ShowFileScreens, DeleteRangeAsksForEveryShow) {
  for (const std::uint32_t n : {2u, 3u, 4u}) SaveAs(n);
  Open(6, screen::kDeleteShow);
  TypeNumber(2);
  EXPECT_EQ(Key(kFnKeypad, keypad::kThru), msg::Done);
  TypeNumber(4);
  // The second question is answered "NO": show 3 stays.
  EXPECT_EQ(AnsweredKey({kFnEnter, kFnBack, kFnEnter}, kFnStore, 1), msg::DeleteSuccessful);
  EXPECT_FALSE(ShowFolderExists(2));
  EXPECT_TRUE(ShowFolderExists(3));
  EXPECT_FALSE(ShowFolderExists(4));

  Open(6, screen::kDeleteShow);
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done);
  EXPECT_EQ(AnsweredKey({kFnEnter}, kFnStore, 1), msg::DeleteSuccessful);
  EXPECT_FALSE(ShowFolderExists(3));
  EXPECT_EQ(Core().Modes.CurrentMode, screen::kSetup);
  EXPECT_EQ(CPatch::Of(Core()).ChosenShowSlot(), -1);
}

TEST_F(ShowFileScreens, MediumToggleAndAsciiExportWhenAsked) {
  Open(4, screen::kLoadShow);
  EXPECT_EQ(Key(kFnFloppyDrive), msg::Done);
  EXPECT_EQ(CShowFiles::Of(Core()).Shows()->ShowMedium(), CShowStorage::kFloppy);
  EXPECT_EQ(Key(kFnFloppyDrive), msg::Done);
  EXPECT_EQ(CShowFiles::Of(Core()).Shows()->ShowMedium(), CShowStorage::kDisk);

  Open(5, screen::kSaveShow);
  EXPECT_EQ(ModeTable[screen::kSaveShow].softKeyLayers[0][4].code, kFnAutoSave) << "the save screen asks for the text by a key";
  EXPECT_EQ(Key(kFnAutoSave), msg::Done);
  EXPECT_EQ(system_->Header().AutoSave, 1);
  EXPECT_EQ(Key(kFnUKey, 6), msg::Done);
  EXPECT_EQ(Key(kFnStore, 1), msg::TextStored) << "the answer says the text was written";
  EXPECT_TRUE(fs::exists(root_ / "Temp" / "ascii.txt"));
  EXPECT_FALSE(ShowFolderExists(6)) << "the text instead of the show folder";
  // The choice was for that visit of the screens: the next save writes the show.
  Open(5, screen::kSaveShow);
  EXPECT_EQ(system_->Header().AutoSave, 0);
  EXPECT_EQ(Key(kFnUKey, 7), msg::Done);
  EXPECT_EQ(Key(kFnStore, 1), msg::SaveSuccessful);
  EXPECT_TRUE(ShowFolderExists(7));
  // Chosen and left by BACK: gone too.
  Open(5, screen::kSaveShow);
  EXPECT_EQ(Key(kFnAutoSave), msg::Done);
  EXPECT_EQ(Key(kFnBack), msg::Done);
  Open(5, screen::kSaveShow);
  EXPECT_EQ(system_->Header().AutoSave, 0);
}

TEST_F(ShowFileScreens, UploadSendsTheSlotsFolderWithoutTheConsoleMutex) {
  SaveAs(3);
  std::vector<std::string> sent;
  bool held = true;
  CShowFiles::Of(Core()).SetUploadReportMs(0);
  Core().Services.Hooks.SendFolder = [&](const std::string& folder, char* status, std::uint32_t size) {
    sent.push_back(folder);
    held = Core().Mutex.OwnedByCurrentThread();
    std::snprintf(status, size, "Sent %s", fs::path(folder).filename().c_str());
    return true;
  };
  Open(11, screen::kUploadShows);
  EXPECT_EQ(Key(kFnUpload), msg::Done) << "no slot: sent all the same";
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(fs::path(sent[0]), root_ / "shows" / "65535.csv");
  sent.clear();

  system_->Header().SystemFlags |= SystemFlag::SlaveEna;
  EXPECT_EQ(Key(kFnUKey, 3), msg::Done);
  EXPECT_EQ(Key(kFnUpload), msg::MasterSlaveCantSendFiles) << "Master/Slave is ENABLED can't send files";
  system_->Header().SystemFlags &= ~SystemFlag::SlaveEna;
  EXPECT_TRUE(sent.empty());

  EXPECT_EQ(Key(kFnUpload), msg::Done);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(fs::path(sent[0]), root_ / "shows" / "3.csv");
  EXPECT_FALSE(held) << "the console runs on while the transfer waits";
  EXPECT_EQ(std::string(Core().InfoText.c_str()), "Sent 3.csv");
  EXPECT_EQ(Key(kFnUKey, 3), msg::Error) << "the chosen slot again is no action here";
}


TEST_F(ShowFileScreens, DeviceLoadRefusesBadNumbersAndNothingChosen) {
  ASSERT_EQ(CPatch::Of(Core()).BeginPatchEdit(), msg::Done);
  Core().GoToMode(screen::kDevice, 0, 1);
  ASSERT_EQ(Key(kFnLoadDefaults, 10), msg::Done) << "From Disk";
  ASSERT_EQ(Core().Modes.CurrentMode, screen::kDeviceLibrary);
  struct Case {
    std::uint32_t typed;  // 0xFFFF: nothing typed
    std::uint8_t code;
    std::uint32_t argument;
    MessageCode answer;
  };
  const Case cases[] = {
      {0, kFnEnter, 0, msg::IllegalNumber},            // no device slot 0
      {0xFFFF, kFnEnter, 0, msg::IllegalKey},          // ENTER with nothing chosen
      {0xFFFF, kFnStore, 0, msg::IllegalKey},          // "Set" with nothing chosen
      {5, kFnEnter, 0, msg::RecordNotFound},           // an empty library slot
      {0xFFFF, kFnUKey, 2, msg::RecordNotFound},
  };
  for (const Case& c : cases) {
    if (c.typed != 0xFFFF) TypeNumber(c.typed);
    EXPECT_EQ(Key(c.code, c.argument), c.answer) << int(c.code) << " after " << c.typed;
    EXPECT_EQ(Core().Modes.CurrentMode, screen::kDeviceLibrary);
  }
  EXPECT_EQ(Key(kFnBack), msg::Done);
  EXPECT_EQ(Core().Modes.CurrentMode, screen::kDevice);
}

TEST_F(ShowFileScreens, DeviceUploadSendsTheListedDeviceFolder) {
  fs::create_directories(root_ / "devices" / "Spot.dev");
  std::vector<std::string> sent;
  CShowFiles::Of(Core()).SetUploadReportMs(0);
  Core().Services.Hooks.SendFolder = [&](const std::string& folder, char*, std::uint32_t) {
    sent.push_back(folder);
    return true;
  };
  Open(12, screen::kUploadDevices);
  EXPECT_EQ(Key(kFnUKey, 2), msg::RecordNotFound);
  EXPECT_EQ(Key(kFnUKey, 1), msg::Done);
  EXPECT_EQ(Key(kFnUpload), msg::Done);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(fs::path(sent[0]), root_ / "devices" / "Spot.dev");
}


TEST_F(ShowFileScreens, SavingAndDeletingCheckTheRightThemselves) {
  SaveAs(3);
  Open(5, screen::kSaveShow);
  EXPECT_EQ(Key(kFnUKey, 4), msg::Done);
  // The screen was opened with the right; the user changed meanwhile.
  UserTable& users = Core().UserAccounts();
  users.SetCurrent(UserTable::kOperator);
  EXPECT_EQ(Key(kFnStore, 1), msg::AccessDenied);
  EXPECT_FALSE(ShowFolderExists(4));
  Core().GoToMode(screen::kDeleteShow, 0, 1);
  EXPECT_EQ(Key(kFnUKey, 3), msg::AccessDenied);
  EXPECT_EQ(Key(kFnStore, 1), msg::AccessDenied) << "no question, nothing deleted";
  users.SetCurrent(UserTable::kProgrammer);
  EXPECT_TRUE(ShowFolderExists(3));
}

}  // namespace
}  // namespace kelvo
