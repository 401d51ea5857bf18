// The panel's keys on the running console: CHANNEL, 1, FULL pressed on the
// panel bring channel 1 to full at its DMX address.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "console/console_system.h"
#include "console/tests/console_test_rig.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "controller/mapper_context.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/programmer/programmer.h"
#include "platform/clock.h"
#include "platform/link/panel_link.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/tests/rig_test_util.h"
#include "platform/tests/patience.h"

namespace kelvo {
namespace {

// Panel key codes of the keys pressed here.
constexpr std::uint32_t kChanKey = 17;
constexpr std::uint32_t kDigitOneKey = 62;
constexpr std::uint32_t kFullKey = 46;
constexpr std::uint32_t kSentinel = 0xC0DE;

class PanelKeysConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = std::make_unique<CConsoleSystem>(shell, clock);
    // Channel 1 at address 5, channel 2 at address 9.
    test::LoadConsoleRig(*system, [](CRigSetup& work) {
      test::Place(work, 0, 0, 0, 5);
      test::Place(work, 0, 1, 0, 9);
    });
    // The programmer follows the new rig, as after a show load.
    CConsoleCore& core = system->Core();
    core.Mutex.Lock();
    core.ResizeForRig();
    EXPECT_EQ(CProgrammer::Of(core).CreateEditorSlots(), msg::Done);
    core.Mutex.Unlock();
    // Every event runs the console's own handlers; the sentinel only tells
    // that the events before it have all been handled.
    system->Core().GenericHandler = [this](CConsoleCore& core, InputEvent* e) {
      if (e->code == kFnError && e->argument == kSentinel) {
        handled.Set();
        return msg::Done;
      }
      return core.HandleGlobalKeys(e);
    };
  }
  void TearDown() override {
    system.reset();
  }
  // The grand master up, where the engine last saw it.
  void GrandMasterUp() {
    system->PanelState().PanelControlArray[0] = 255;
    system->PanelState().FaderReferenceLevels[0] = 255;
    system->Engine().SetGrandMaster(255);
  }
  // Playback 1's fader (control 1) moved on the panel, already caught.
  void MovePlaybackFader(std::uint8_t level) {
    system->PanelState().PanelControlArray[1] = level;
    system->PanelState().SetFaderCaught(1, true);
    system->PanelState().MarkPanelControlChanged(1);
  }
  std::uint8_t LevelAfterTick(std::uint32_t address) {
    clock.Advance(35);
    Tick();
    return Level(address);
  }
  // One tick of the engine at the clock's time. A tick skips its cycle while
  // the console's own threads hold the engine (the output tick, a key being
  // handled), so it is tried until one has run.
  void Tick() {
    CPlaybackEngine& engine = system->Engine();
    const std::uint32_t before = engine.TicksRun();
    const auto deadline = std::chrono::steady_clock::now() + kelvo::testing::kPatience;
    for (engine.Tick(); engine.TicksRun() == before && std::chrono::steady_clock::now() < deadline; engine.Tick())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(engine.TicksRun(), before) << "no tick of the engine ran";
  }

  void Press(std::uint32_t key) {
    // As the panel's key message arrives at the "System" window.
    system->OnPanelControl(static_cast<std::int32_t>(key), 1);
    system->OnPanelControl(static_cast<std::int32_t>(key), 0);
  }
  void WaitUntilHandled() {
    system->PostInputEvent(InputEvent{kFnError, kSentinel, 0, 0});
    ASSERT_TRUE(handled.WaitFor(kelvo::testing::kPatienceMs));
  }
  std::uint8_t Level(std::uint32_t address) {
    CPlaybackEngine::BusyScope busy(system->Engine());
    return system->OutputStage().Output()[address];
  }

  RecordingShellPort shell;
  ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system;
  Event handled{false};
};

TEST_F(PanelKeysConsoleTest, ChanOneFullRaisesChannelOne) {
  // The grand master up, where the engine last saw it.
  system->PanelState().PanelControlArray[0] = 255;
  system->PanelState().FaderReferenceLevels[0] = 255;
  system->Engine().SetGrandMaster(255);
  Press(kChanKey);
  Press(kDigitOneKey);
  Press(kFullKey);
  WaitUntilHandled();
  EXPECT_EQ(system->Core().Modes.CurrentMode.load(), screen::kParameterEditor) << "FULL chose the intensity parameter";
  clock.Advance(35);
  Tick();
  // The programmer's playback fades to the new level in the system time.
  EXPECT_LT(Level(5), 255);
  clock.Advance(system->Header().Time * 10);
  Tick();
  EXPECT_EQ(Level(5), 255);
  EXPECT_EQ(Level(9), 0) << "channel 2 was not selected";
}

// A console just started, on the panel's own fader layout ("Wide"), before
// any key has been handled.
TEST(PanelKeysFirstKey, BankKeyFlashesItsChannelOnAFreshConsole) {
  RecordingShellPort shell;
  ManualClock clock{0};
  auto system = std::make_unique<CConsoleSystem>(shell, clock);
  test::LoadConsoleRig(*system, [](CRigSetup& work) { test::Place(work, 0, 0, 0, 5); });
  CConsoleCore& core = system->Core();
  core.Mutex.Lock();
  core.ResizeForRig();
  EXPECT_EQ(CProgrammer::Of(core).CreateEditorSlots(), msg::Done);
  core.Mutex.Unlock();
  Event handled{false};
  core.GenericHandler = [&](CConsoleCore& c, InputEvent* e) {
    if (e->code == kFnError && e->argument == kSentinel) {
      handled.Set();
      return msg::Done;
    }
    return c.HandleGlobalKeys(e);
  };
  // The first key of the first twelve-fader bank, its fader at 200, the
  // grand master up, its fader too, so that a fader pass of the console
  // cannot pull it back down before the key is handled.
  system->PanelState().PanelControlArray[0] = 255;
  system->PanelState().FaderReferenceLevels[0] = 255;
  system->Engine().SetGrandMaster(255);
  system->PanelState().PanelControlArray[23] = 200;
  system->OnPanelControl(138, 1);
  system->PostInputEvent(InputEvent{kFnError, kSentinel, 0, 0});
  ASSERT_TRUE(handled.WaitFor(kelvo::testing::kPatienceMs));
  core.Mutex.Lock();
  // Bank B holds the programmer's levels; bank A is the stage the editor
  // playback fades from.
  const std::uint16_t level = CProgrammer::Of(core).BankB()[0].value;
  const screen::Id mode = core.Modes.CurrentMode.load();
  core.Mutex.Unlock();
  system.reset();
  EXPECT_EQ(mode, screen::kMain) << "taken as a playback's key";
  EXPECT_EQ(level, 200);
}

// A key let go before the busy console handles its press: the handler still
// sees the keys that were held with it, SHIFT latched on the panel or PAUSE
// held down.
TEST_F(PanelKeysConsoleTest, AKeyHandledAfterItsReleaseSeesTheKeysHeldWithIt) {
  using link::panel_key::Digit0;
  using link::panel_key::Pause;
  using link::panel_key::Shift;
  using link::panel_key::Store;
  struct Seen {
    std::uint8_t code;
    bool shift;
    bool pause;
  };
  std::vector<Seen> seen;
  system->Core().GenericHandler = [&](CConsoleCore& core, InputEvent* e) {
    if (e->code == kFnError && e->argument == kSentinel) {
      handled.Set();
      return msg::Done;
    }
    seen.push_back({e->code, core.ShiftHeld(), core.Keys->IsHeld(kFnHoldKeys, 0)});
    return msg::Done;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // code, pressed
    std::uint8_t held_kind;  // the held key's events; the other key's are looked at
    bool shift;
    bool pause;
  };
  const Case cases[] = {
      {"STORE with SHIFT latched", {{Shift, 1}, {Store, 1}, {Store, 0}, {Shift, 0}}, kFnShift, true, false},
      {"7 while PAUSE is held", {{Pause, 1}, {Digit0 + 7, 1}, {Digit0 + 7, 0}, {Pause, 0}}, kFnHoldKeys, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    handled.Reset();
    // Nothing is handled until every key has come and gone.
    system->Core().Mutex.Lock();
    for (const auto& [code, pressed] : c.keys) system->OnPanelControl(static_cast<std::int32_t>(code), pressed);
    system->PostInputEvent(InputEvent{kFnError, kSentinel, 0, 0});
    system->Core().Mutex.Unlock();
    ASSERT_TRUE(handled.WaitFor(kelvo::testing::kPatienceMs));
    const auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.code != c.held_kind; });
    ASSERT_NE(it, seen.end());
    EXPECT_EQ(it->shift, c.shift);
    EXPECT_EQ(it->pause, c.pause);
  }
}

TEST_F(PanelKeysConsoleTest, ObjectKeysTellTheObjectFadersWhatTheyPlay) {
  struct Case {
    std::uint8_t code;
    std::uint32_t type;
  };
  const Case cases[] = {{kFnScene, 1}, {kFnChase, 4}, {kFnQlist, 7}, {kFnGroup, 8}};
  CEngineEntryPoints* ep = system->EntryPoints();
  ASSERT_NE(ep, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.code});
    ep->DirectObjectType = kNone32;
    system->PostInputEvent(InputEvent{kFnReset, 0, 0, event_flags::kKeyEvent});
    system->PostInputEvent(InputEvent{c.code, 0, 0, event_flags::kKeyEvent});
    WaitUntilHandled();
    EXPECT_EQ(ep->DirectObjectType, c.type);
  }
  // GROUP leaves the word alone while the U-keys show scenes.
  CConsoleCore& core = system->Core();
  core.Mutex.Lock();
  ep->DirectObjectType = 1;
  core.PanelKeys.UKeyType = 1;
  core.Mutex.Unlock();
  system->PostInputEvent(InputEvent{kFnGroup, 0, 0, event_flags::kKeyEvent});
  WaitUntilHandled();
  core.Mutex.Lock();
  EXPECT_EQ(ep->DirectObjectType, 1u);
  core.PanelKeys.UKeyType = 0;
  core.Mutex.Unlock();
}

TEST_F(PanelKeysConsoleTest, PlaybackScreenRunsTheTypedRangeOfSelectKeys) {
  test::StoreConsoleScene(*system, 1, {255, 255});
  CEngineEntryPoints* ep = system->EntryPoints();
  ASSERT_NE(ep, nullptr);
  // Loaded as a command loads them, holding the console and the engine: the
  // console's refresh and output tick run meanwhile.
  test::HoldAsACommand(*system);
  MessageCode loaded[4] = {};
  for (std::uint32_t p = 1; p <= 4; ++p) loaded[p - 1] = ep->LoadSceneOnSlot(p + 4, 1, pb::HowWait);
  test::ReleaseAsACommand(*system);
  for (const MessageCode r : loaded) ASSERT_EQ(r, msg::Done);
  const auto waiting = [&](std::uint32_t p) {
    CPlaybackEngine::BusyScope busy(system->Engine());
    return ep->Playback(p + 4)->StateValue() == pb::Waiting;
  };
  ASSERT_TRUE(waiting(2));
  // PB, 2 THRU 3, then the range key of the playback number screen; in one
  // hold of the console and the engine, as a command holds them, so neither
  // the refresh nor the output tick runs between the keys.
  CConsoleCore& core = system->Core();
  test::HoldAsACommand(*system);
  core.GoToMode(screen::kPlaybackNumber, 0, 1);
  core.Keypad.playback_index = 1;
  core.SetTypedNumber(3);
  InputEvent range{kFnShiftOn, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(core.CallModeHandler(&range), msg::Done);
  test::ReleaseAsACommand(*system);
  EXPECT_TRUE(waiting(1));
  EXPECT_FALSE(waiting(2));
  EXPECT_FALSE(waiting(3));
  EXPECT_TRUE(waiting(4));
  EXPECT_EQ(core.Modes.CurrentMode.load(), screen::kMain);
}

// The road of a first show: a channel up, stored as scene 1 into
// playback 1 by STORE, the digit and the playback's key, then up and down
// with that playback's fader once the programmer lets go.
TEST_F(PanelKeysConsoleTest, ChannelStoredIntoAPlaybackFollowsItsFader) {
  GrandMasterUp();
  Press(link::panel_key::Chan);
  Press(link::panel_key::Digit0 + 1);
  Press(link::panel_key::Full);
  Press(link::panel_key::Store);
  Press(link::panel_key::Digit0 + 1);
  Press(link::panel_key::PlaybackKeyFirst);
  WaitUntilHandled();
  CConsoleCore& core = system->Core();
  EXPECT_EQ(core.Display.MessageNumber, 8) << "SCENE STORED";
  EXPECT_EQ(core.Modes.CurrentMode.load(), screen::kEditor);
  EXPECT_EQ(core.Prompt.StorePressed, 0) << "the command line no longer says Store:";
  EXPECT_NE(system->Directory().FindObject(CObjectDirectory::kScene, 0, 1), kNoHandle);
  const CPlayback* pb = system->EntryPoints()->Playback(kFirstPotSlot);
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->Pot.Mode, PlaybackKind::kLook);
  EXPECT_EQ(pb->Pot.AssignmentNum, 1u);

  // As a command: the console, then the engine, whose tick reads the editor.
  core.Mutex.Lock();
  system->Engine().Enter();
  CProgrammer::Of(core).ClearEditor(false);
  system->Engine().Leave();
  core.Mutex.Unlock();
  MovePlaybackFader(0);
  EXPECT_EQ(LevelAfterTick(5), 0) << "the playback's fader is down";
  MovePlaybackFader(255);
  EXPECT_EQ(LevelAfterTick(5), 255);
  EXPECT_EQ(LevelAfterTick(9), 0) << "channel 2 is not in the scene";
}

// A playback's fader moved on the panel just before CHANNEL or SPOT is
// handled, the engine's tick not yet past the move: the playback still
// follows its fader, on the next tick as on any other.
TEST_F(PanelKeysConsoleTest, FaderMovedJustBeforeASelectionKindKeyStillMovesItsPlayback) {
  test::StoreConsoleScene(*system, 1, {200, 0});
  GrandMasterUp();
  CEngineEntryPoints* ep = system->EntryPoints();
  ASSERT_NE(ep, nullptr);
  CConsoleCore& core = system->Core();
  for (const std::uint32_t kind : {0u, 1u}) {
    SCOPED_TRACE(kind);
    MovePlaybackFader(255);
    // The key runs as the engine thread runs it, holding the console and
    // the engine: the console's own output tick skips meanwhile.
    test::HoldAsACommand(*system);
    ASSERT_EQ(ep->LoadSceneOnSlot(kFirstPotSlot, 1, pb::HowRun), msg::Done);
    test::TickHoldingTheCore(*system, clock, 35);
    ASSERT_EQ(int{system->OutputStage().Output()[5]}, 200);
    MovePlaybackFader(102);
    InputEvent key{kFnSelectionKind, kind, 0, event_flags::kKeyEvent};
    core.DispatchInputEvent(&key);
    test::TickHoldingTheCore(*system, clock, 35);
    EXPECT_EQ(int{system->OutputStage().Output()[5]}, 80) << "200 at 40 %";
    core.GoToMode(screen::kMain, 0, 0);
    test::ReleaseAsACommand(*system);
  }
}

}  // namespace
}  // namespace kelvo
