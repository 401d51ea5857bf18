// The running console plays: a scene stored in its directory, loaded on a pot
// through its entry points, reaches the output stage on the next tick and
// leaves as ArtDmx.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "composers/panel_composer.h"
#include "composers/panel_lamps.h"
#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "features/object_transfer/object_transfer.h"
#include "engine/network_dmx.h"
#include "features/fader_input/fader_input.h"
#include "engine/panel_control_state.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "platform/clock.h"
#include "platform/udp_socket.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "show_data/tests/rig_test_util.h"

namespace kelvo {
namespace {

class ConsolePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    // Two channels: one at address 5, one in the second universe at 600.
    test::LoadConsoleRig(*system, [](CRigSetup& work) {
      test::Place(work, 0, 0, 0, 5);
      test::Place(work, 0, 1, 0, 600);
    });
  }
  void TearDown() override {
    system.reset();
  }

  // The grand master and pot 1's fader up, where the engine last saw them.
  void FadersUp() {
    for (std::uint32_t control : {0u, 1u}) {
      system->PanelState().PanelControlArray[control] = 255;
      system->PanelState().FaderReferenceLevels[control] = 255;
      system->PanelState().SetFaderCaught(control, false);
    }
    system->Engine().SetGrandMaster(255);
  }

  // Loads a scene on a slot as a command does, holding the console and the
  // engine: the console's refresh reads the playbacks meanwhile.
  MessageCode LoadScene(std::uint32_t slot, std::uint32_t scene, std::uint32_t how) {
    test::HoldAsACommand(*system);
    const MessageCode r = system->EntryPoints()->LoadSceneOnSlot(slot, scene, how);
    test::ReleaseAsACommand(*system);
    return r;
  }

  // One level of the frame, read with no tick running over it.
  std::uint8_t Out(std::size_t address) {
    CPlaybackEngine::BusyScope busy(system->Engine());
    return system->OutputStage().Output()[address];
  }

  // The console's frame, sent the way its output cycle sends it, to a
  // receiver on the loopback at a port of its own: one ArtDmx per used
  // universe, in universe order.
  void ExpectArtDmxOfTheFrame() {
    UdpSocket receiver;
    ASSERT_TRUE(receiver.Open(0, "127.0.0.1"));
    ShowHeader header;
    header.SystemFlags = SystemFlag::ArtNet;
    header.VC[0] = 1;  // Art-Net universe 0
    header.VC[1] = 8;  // universe 7
    NetworkOutputConfig config;
    config.target = "127.0.0.1";
    config.bind_address = "127.0.0.1";
    config.art_net_port = receiver.LocalPort();
    config.art_net_bind_port = 0;
    config.make_socket = [] { return std::make_unique<UdpDatagramSocket>(); };
    config.report = [](const std::string& t) { ADD_FAILURE() << t; };
    config.header = &header;
    CNetworkOutput net(config);
    net.ApplySettings();
    std::array<bool, kNetworkPortCount> used{};
    for (std::uint32_t u = 0; u < used.size(); ++u) used[u] = system->OutputStage().UniverseUsed(u);
    DmxFrame frame;
    {
      CPlaybackEngine::BusyScope busy(system->Engine());  // no tick while the frame is copied
      frame = *system->OutputStage().OutputLevels();
    }
    net.SendNetworkFrames(frame, used);
    for (std::uint32_t u = 0; u < 2; ++u) {
      SCOPED_TRACE(u);
      std::vector<std::uint8_t> got;
      ASSERT_EQ(receiver.Receive(got, nullptr, 5000), UdpReceive::Ok);
      std::uint8_t expected[kArtDmxSize];
      SerializeArtDmx(0, u == 0 ? 0 : 7, frame.UniverseLevels(u), expected);
      ASSERT_EQ(got.size(), kArtDmxSize);
      EXPECT_EQ(0, std::memcmp(got.data(), expected, kArtDmxSize));
    }
    net.CloseAll();
  }

  RecordingShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
};

TEST_F(ConsolePlaybackTest, SceneOnAPotLeavesTheConsoleAsArtDmx) {
  ASSERT_EQ(system->EngineWiring().Tables().CellCount(), 2);
  EXPECT_TRUE(system->OutputStage().UniverseUsed(0));
  EXPECT_TRUE(system->OutputStage().UniverseUsed(1));
  test::StoreConsoleScene(*system, 4, {180, 77});
  FadersUp();
  CEngineEntryPoints* ep = system->EntryPoints();
  ASSERT_NE(ep, nullptr);
  ASSERT_EQ(LoadScene(kFirstPotSlot, 4, pb::HowRun), msg::Done);
  clock.Advance(35);
  system->Engine().Tick();
  EXPECT_EQ(Out(5), 180);
  EXPECT_EQ(Out(600), 77);
  EXPECT_EQ(Out(6), 0);

  ExpectArtDmxOfTheFrame();
}

TEST_F(ConsolePlaybackTest, PlaybackKeysLightWhatThePotsPlay) {
  test::StoreConsoleScene(*system, 4, {180, 77});
  CEngineEntryPoints* ep = system->EntryPoints();
  ASSERT_NE(ep, nullptr);
  ASSERT_EQ(LoadScene(kFirstPotSlot + 1, 4, pb::HowWait), msg::Done);
  CConsoleCore& core = system->Core();
  core.Mutex.Lock();
  CPanelComposer::Of(core).ComposePanelState(core.Display.DisplayMode, redraw::kLamps);
  const std::uint16_t first = CPanelLamps::Of(core).Lamp(lamp_code::kFirstPlayback);
  const std::uint16_t second = CPanelLamps::Of(core).Lamp(lamp_code::kFirstPlayback + 1);
  core.Mutex.Unlock();
  EXPECT_EQ(first, 0) << "an empty playback stays dark";
  // A scene waiting for go: steady, in the scenes' colour.
  EXPECT_EQ(second, lamp_state::kSteady | lamp_state::kGreen << 8);
  EXPECT_EQ(system->PanelState().PanelLamp(lamp_code::kFirstPlayback + 1).state, lamp_state::kSteady);
}

// A deleted scene leaves no trace: the pot that plays it fades out, and
// neither a snap nor a cue that stored the pot keeps the entry.
TEST_F(ConsolePlaybackTest, DeletedSceneLeavesThePotTheSnapAndTheCue) {
  test::StoreConsoleScene(*system, 4, {180, 77});
  FadersUp();
  CEngineEntryPoints* ep = system->EntryPoints();
  ASSERT_NE(ep, nullptr);
  ASSERT_EQ(LoadScene(kFirstPotSlot, 4, pb::HowRun), msg::Done);
  clock.Advance(35);
  system->Engine().Tick();
  ASSERT_EQ(Out(5), 180);

  CConsoleCore& core = system->Core();
  CObjectDirectory& dir = system->Directory();
  auto entry_mode = [&](std::uint32_t snap) {
    CObjectCursor c(dir, dir.FindObject(CObjectDirectory::kSnap, 0, snap));
    return SnapRecord(c.Pin(), SnapRecord::kFixedSize).Entry(0).Mode;
  };
  // The captures and the delete run as commands do, holding the console and
  // the engine: the console's own output tick runs meanwhile.
  test::HoldAsACommand(*system);
  EXPECT_EQ(CObjects::Of(core).CaptureSnap(2), msg::SnapStored);
  EXPECT_EQ(CObjects::Of(core).CaptureSnap(10010), msg::SnapStored);
  EXPECT_EQ(entry_mode(2), PlaybackKind::kLook);
  EXPECT_EQ(entry_mode(10010), PlaybackKind::kLook);
  EXPECT_EQ(CObjectTransfer::Of(core).DeleteScene(4), msg::DeleteSuccessful);
  test::ReleaseAsACommand(*system);
  EXPECT_EQ(dir.FindObject(CObjectDirectory::kScene, 0, 4), kNoHandle);
  EXPECT_EQ(entry_mode(2), PlaybackKind::kEmpty);
  EXPECT_EQ(entry_mode(10010), PlaybackKind::kEmpty);
  for (int i = 0; i < 200; ++i) {
    clock.Advance(35);
    system->Engine().Tick();
  }
  EXPECT_EQ(Out(5), 0);
  CPlaybackEngine::BusyScope busy(system->Engine());
  EXPECT_EQ(ep->Playback(kFirstPotSlot)->State().Mode, PlaybackKind::kEmpty);
}

// A channel fader record from the panel: the refresh writes the level into
// the programmer, the editor playback puts it on the channel's address, and
// it leaves as ArtDmx.
TEST_F(ConsolePlaybackTest, ChannelFaderRecordBringsItsAddressUp) {
  system->PanelState().PanelControlArray[0] = 255;
  system->PanelState().FaderReferenceLevels[0] = 255;
  system->Engine().SetGrandMaster(255);
  CConsoleCore& core = system->Core();
  core.Mutex.Lock();
  core.ResizeForRig();  // the programmer follows the new rig, as after a show load
  EXPECT_EQ(CProgrammer::Of(core).CreateEditorSlots(), msg::Done);
  core.Selections.FixtureSet = 0;
  system->PanelState().FaderMode = 1;  // the channel faders as intensity faders, as the editor screens set
  CFaderInput::Of(core).CheckFaderContext();
  core.Mutex.Unlock();
  std::vector<std::uint8_t> record(53, 0);
  record[0] = 255;
  record[1] = 200;
  system->PanelState().ApplyFaderRecord(record);
  // The refresh is skipped while another thread holds the console, and the
  // console's own timer refreshes meanwhile; holding the console makes this
  // one run (the mutex is recursive).
  std::uint8_t requests = 0;
  {
    ConsoleLock lock(core.Mutex);
    core.RefreshDisplays(&requests);
  }
  EXPECT_EQ(CProgrammer::Of(core).BankA()[0].value, 200);
  clock.Advance(35);
  system->Engine().Tick();
  EXPECT_EQ(Out(5), 200);
  EXPECT_EQ(Out(600), 0);
  ExpectArtDmxOfTheFrame();
}

}  // namespace
}  // namespace kelvo
