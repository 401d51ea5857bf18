// The screen message, the lamps of the panel keys and the periodic refresh.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "composers/lamp_rules.h"
#include "composers/panel_composer.h"
#include "composers/panel_lamps.h"
#include "controller/console_core.h"
#include "controller/input_mapper.h"
#include "controller/shell_port.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/io/io.h"
#include "platform/clock.h"
#include "platform/tests/patience.h"
#include "show_data/chase_record.h"
#include "show_data/show_header.h"
#include "tables/message_table.h"
#include "features/io/tests/io_test_access.h"

namespace {

using namespace lamp_state;
namespace pb = kelvo::pb;
using kelvo::PlaybackKind;

// Checks the panel side of the console. The lamp rules are tested as plain functions over small
// views. The lamps, message area and extra line are tested as CPanelComposer composes them from a
// core's state. The periodic RefreshDisplays is tested with its message timeouts,
// wheel-acceleration decay and mutex handling. RecordingShell takes the shell's place and records
// each popup shown and each close. The Composer fixture wires a fresh core to it, a manual clock,
// an input mapper and a panel state, and Rebuild renews all of these for a clean start. Two tests
// use a second thread that holds the core's mutex or signals its tick.
class RecordingShell : public NullShellPort {
 public:
  void ShowViewMessage(MessageCode m, std::uint32_t kind) override { popups.push_back({m, kind}); }
  void CloseViewPopup() override { ++closes; }
  struct Popup {
    MessageCode message;
    std::uint32_t kind;
  };
  std::vector<Popup> popups;
  int closes = 0;
};

class Composer : public ::testing::Test {
 protected:
  Composer() { Rebuild(); }
  // Start values of the panel and a new core.
  void Rebuild() {
    // The core points into the panel state, so the core is released before a new panel state
    // replaces the old one.
    core.reset();
    panel_state = std::make_unique<CPanelControlState>();
    Panel().PageSizeMode = 0;
    Panel().FaderLayout = 3;
    // Control 0 starts at 255, which leaves the blackout lamp dark (see BlackoutLamp(255, ...));
    // the "grand master down" case lowers it to 100.
    Panel().PanelControlArray[0] = 255;
    InputMapperDeps mapper_deps;
    mapper_deps.panel = panel_state.get();
    // The mapper must be given the new panel state before the core that uses it is built.
    mapper.SetDeps(mapper_deps);
    show_header.SetDefaults();
    ConsoleCoreDeps deps;
    deps.shell = &shell;
    deps.clock = &clock;
    deps.input_mapper = &mapper;
    deps.panel = panel_state.get();
    deps.header = &show_header;
    core = std::make_unique<CConsoleCore>(deps);
  }

  CPanelControlState& Panel() { return *panel_state; }
  // The lamp word is split into its low byte, the state, and its high byte, the colours, in that
  // order, to compare with a LampWord.
  LampWord Lamp(std::uint32_t code) const {
    const std::uint16_t w = CPanelLamps::Of(*core).Lamp(code);
    return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)};
  }
  // Returns the request byte that RefreshDisplays fills in.
  std::uint8_t Refresh() {
    std::uint8_t requests = 0;
    core->RefreshDisplays(&requests);
    return requests;
  }

  RecordingShell shell;
  kelvo::ManualClock clock{1000};
  std::unique_ptr<CPanelControlState> panel_state;
  CInputMapper mapper;
  kelvo::ShowHeader show_header;
  std::unique_ptr<CConsoleCore> core;
};

// ---- Lamp rules as tables ----

TEST(LampRules, PlaybackKeys) {
  struct Case {
    const char* what;
    PlaybackLampView p;
    bool edit, in_path;
    LampWord want;
  };
  // In the expected colours the high nibble is a second colour. Held and manual show amber twice,
  // a pending go adds amber to green, and a temporary cue adds red to green. Editing makes the
  // lamp steady unless the slot is on the object path.
  const std::uint32_t manual = kelvo::loop_flag::Manual;
  const Case cases[] = {
      {"no slot", {}, false, false, {}},
      {"nothing assigned", {true, PlaybackKind::kEmpty, pb::Running}, false, false, {}},
      {"scene running", {true, PlaybackKind::kLook, pb::Running}, false, false, {kFlashing, kGreen}},
      {"scene waiting for go", {true, PlaybackKind::kLook, pb::Waiting}, false, false, {kSteady, kGreen}},
      {"held scene running", {true, PlaybackKind::kLook, pb::Running, pb::Hold}, false, false,
       {kFlashing, kAmber | kAmber << 4}},
      {"chase running", {true, PlaybackKind::kChase, pb::Running}, false, false, {kFlashing, kRed}},
      {"manual chase fading", {true, PlaybackKind::kChase, pb::Fading, 0, manual}, false, false,
       {kFlashing, kAmber | kAmber << 4}},
      {"looping chase", {true, PlaybackKind::kChase, pb::Running, pb::Flag80, kelvo::loop_flag::Loop}, false, false,
       {kFlashing, kRed | kAmber << 4}},
      {"not the dimmer", {true, PlaybackKind::kChase, pb::Running, 0, 0, 7}, false, false, {kFlashing, kGreen}},
      {"pending go", {true, PlaybackKind::kLook, pb::Running, 0, 0, 5, true}, false, false,
       {kFlashing, kGreen | kAmber << 4}},
      {"temporary cue", {true, PlaybackKind::kLook, pb::Running, 0, 0, 5, false, true}, false, false,
       {kFlashing, kGreen | kRed << 4}},
      {"editing: steady", {true, PlaybackKind::kLook, pb::Running}, true, false, {kSteady, kGreen}},
      {"editing: on the object path", {true, PlaybackKind::kLook, pb::Waiting}, true, true, {kFlashing, kGreen}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaybackKeyLamp(c.p, c.edit, c.in_path), c.want) << c.what;
}

TEST(LampRules, BlackoutAndChannelLamps) {
  // At level 255 the lamp is dark, below 255 it flashes red, and at 0 it is steady red. The second
  // flag gives steady red even at full, and the third darkens the lamp at any level.
  EXPECT_EQ(BlackoutLamp(255, false, false), LampWord{});
  EXPECT_EQ(BlackoutLamp(200, false, false), (LampWord{kFlashing, kRed}));
  EXPECT_EQ(BlackoutLamp(0, false, false), (LampWord{kSteady, kRed}));
  EXPECT_EQ(BlackoutLamp(255, true, false), (LampWord{kSteady, kRed}));
  // While the grand master sets the console rate it says nothing of levels.
  EXPECT_EQ(BlackoutLamp(0, false, true), LampWord{});

  // The first flag gives green. Otherwise, a level above 0 gives green with the third flag and
  // amber without it, and level 0 gives red.
  EXPECT_EQ(ChannelLampRule(true, 0, false), (LampWord{kSteady, kGreen}));
  EXPECT_EQ(ChannelLampRule(false, 10, true), (LampWord{kSteady, kGreen}));
  EXPECT_EQ(ChannelLampRule(false, 10, false), (LampWord{kSteady, kAmber}));
  EXPECT_EQ(ChannelLampRule(false, 0, false), (LampWord{kSteady, kRed}));
}

// ---- The composer over console states ----

TEST_F(Composer, StateLampsFollowTheConsole) {
  struct Case {
    const char* what;
    std::function<void(CConsoleCore&)> set;
    std::uint32_t lamp;
    LampWord want;
  };
  // The last two cases share the same state: the store screen with the update option lights Update
  // and leaves the Store lamp dark.
  const Case cases[] = {
      {"edit", [](CConsoleCore& c) { c.Flags.EditFlag = 1; }, lamp_code::kEdit, {kSteady, kRed}},
      {"help armed", [](CConsoleCore& c) { c.Help.State = 1; }, lamp_code::kHelp, {kFlashing, kRed}},
      {"help shown", [](CConsoleCore& c) { c.Help.State = 2; }, lamp_code::kHelp, {kSteady, kRed}},
      {"blind", [](CConsoleCore& c) { c.Flags.BlindFlag = 1; }, lamp_code::kBlind, {kFlashing, kRed}},
      {"spots", [](CConsoleCore& c) { c.Selections.FixtureSet = 1; }, lamp_code::kSpots, {kSteady, kRed}},
      {"marks in extras",
       [](CConsoleCore& c) {
         c.Selections.FixtureSet = 1;
         c.Toggles.SetsWithFixtureMarks = 0x4;
       },
       lamp_code::kExtra, {kFlashing, kRed}},
      {"setup", [](CConsoleCore& c) { c.Flags.InSetupFlag = 1; }, lamp_code::kSetup, {kSteady, kRed}},
      {"patch changed",
       [](CConsoleCore& c) {
         c.Flags.InSetupFlag = 1;
         c.Toggles.PatchEditOpen = c.Toggles.PatchChanged = 1;
       },
       lamp_code::kSetup, {kFlashing, kRed}},
      {"x lock", [](CConsoleCore& c) { c.Toggles.AxisLocks = 1; }, lamp_code::kXLock, {kFlashing, kRed}},
      {"scroll", [](CConsoleCore& c) { c.Display.DisplayScrollFlag = 1; }, lamp_code::kMouse, {kSteady, kRed}},
      {"additive parameter selection", [](CConsoleCore& c) { c.Prompt.AdditiveParameter = 1; }, lamp_code::kPlus,
       {kFlashing, kRed}},
      {"grand master down", [](CConsoleCore& c) { c.Services.Panel->PanelControlArray[0] = 100; }, lamp_code::kBlackout,
       {kFlashing, kRed}},
      {"scene level", [](CConsoleCore& c) { c.Path.ObjectTypes[0] = 1; }, lamp_code::kScene, {kSteady, kRed}},
      {"library bank", [](CConsoleCore& c) { c.Path.SelectedLibraryBank = 1; }, lamp_code::kColor,
       {kSteady, kRed}},
      {"preset 1 held full", [](CConsoleCore& c) { c.PanelKeys.ToggledControls[123 / 32] |= 1u << (123 % 32); },
       lamp_code::kPreset1, {kFlashing, kRed}},
      {"context layout", [](CConsoleCore& c) { c.Services.Panel->FaderLayout = 3; }, lamp_code::kContext, {kSteady, kRed}},
      {"wide layout (the core's start)", [](CConsoleCore&) {}, lamp_code::kWide, {kSteady, kRed}},
      {"subm screen", [](CConsoleCore& c) { c.Modes.CurrentMode = screen::kSubmaster; }, lamp_code::kSubmaster,
       {kFlashing, kRed}},
      {"store screen", [](CConsoleCore& c) { c.Modes.CurrentMode = screen::kStore; }, lamp_code::kStore, {kSteady, kRed}},
      {"store screen, update",
       [](CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kStore;
         c.Services.Header->LprStoreScn = 0x02;
       },
       lamp_code::kUpdate, {kSteady, kRed}},
      {"store screen, update: no store",
       [](CConsoleCore& c) {
         c.Modes.CurrentMode = screen::kStore;
         c.Services.Header->LprStoreScn = 0x02;
       },
       lamp_code::kStore, {}},
  };
  for (const Case& c : cases) {
    Rebuild();
    c.set(*core);
    // redraw::kAll includes the lamps, so every lamp is composed again from the state just set.
    CPanelComposer::Of(*core).ComposePanelState(core->Display.DisplayMode, redraw::kAll);
    EXPECT_EQ(Lamp(c.lamp), c.want) << c.what;
    // What the panel receives is what was composed.
    EXPECT_EQ(Panel().PanelLamp(c.lamp).state, c.want.state) << c.what;
    // The store option and help state are put back by hand after each case.
    show_header.LprStoreScn = 0;
    core->Help.State = 0;
  }
}

TEST_F(Composer, LampsAreRebuiltWholeOnlyWithTheLampBit) {
  core->Flags.EditFlag = 1;
  // Only with the kLamps bit is the lamp table rebuilt whole, which is what makes a lamp whose
  // state went away go dark on the second compose.
  CPanelComposer::Of(*core).ComposePanelState(0, redraw::kLamps);
  EXPECT_EQ(Lamp(lamp_code::kEdit).state, kSteady);
  core->Flags.EditFlag = 0;
  CPanelComposer::Of(*core).ComposePanelState(0, redraw::kLamps);
  EXPECT_EQ(Lamp(lamp_code::kEdit).state, kOff) << "a lamp whose state went away goes dark";
  EXPECT_EQ(core->Display.RedrawRequests & repaint::kLamps, repaint::kLamps) << "a lamp send is requested";
}

TEST_F(Composer, MessageWithParameters) {
  struct Case {
    std::int32_t p1, p2;
    std::uint8_t first, tenths;
    std::string want;
  };
  const std::string text = MessageText(msg::IllegalNumber);
  // Both parameters read "(#p2-p1)". A p2 of -1 drops it, and the tenths flag reads 12 and 15 as
  // 1.2 and 1.5. ParametersFirst puts "p1-" before the text instead. A p1 of -1 leaves the text
  // alone, whatever p2 is.
  const Case cases[] = {
      {12, 15, 0, 0, text + "(#15-12)"},
      {12, -1, 0, 0, text + "(#12)"},
      {12, 15, 0, 1, text + "(#1.5-1.2)"},
      {12, -1, 1, 0, "12-" + text},
      {-1, 15, 0, 0, text},
  };
  // The message is composed on display 21, the same display the refresh tests below keep or leave.
  core->Display.DisplayMode = 21;
  core->Display.MessageNumber = msg::IllegalNumber.value;
  for (const Case& c : cases) {
    core->Display.MessageParams[0] = c.p1;
    core->Display.MessageParams[1] = c.p2;
    core->Toggles.ParametersFirst = c.first;
    core->Dispatch.StateFlags = c.tenths ? state_flag::kCueNumberMessage : 0;
    CPanelComposer::Of(*core).ComposePanelState(21, redraw::kScreen);
    EXPECT_EQ(std::string(core->Screen.MessageArea.Text), c.want);
    // Composing clears ParametersFirst, so each case sets it again.
    EXPECT_EQ(core->Toggles.ParametersFirst, 0) << "the flag serves one message";
  }
}

// A help text on show stands where the display's info panel (the MIDI and
// SMPTE settings, the cue and bank time tables) would be drawn.
TEST_F(Composer, AHelpTextStandsOverTheInfoPanels) {
  // With help on show, the help text replaces the panel on each of these displays. After help is
  // turned off and the info text cleared, the same compose no longer shows it.
  for (const std::uint32_t display : {3u, 5u, 43u, 45u}) {
    core->Help.State = HelpModeState::kShowing;
    core->InfoText.SetText("the key's help");
    CPanelComposer::Of(*core).ComposePanelState(display, redraw::kScreen);
    EXPECT_EQ(std::string(core->Screen.MessageArea.Text), "the key's help") << "display " << display;
    core->Help.State = HelpModeState::kOff;
    core->InfoText.Clear();
    CPanelComposer::Of(*core).ComposePanelState(display, redraw::kScreen);
    EXPECT_NE(std::string(core->Screen.MessageArea.Text), "the key's help") << "display " << display;
  }
}

TEST_F(Composer, ErrorsAreErrorPopupsAndTheRestNotes) {
  // Each compose shows the current message as a popup, of kind 2 for failures and kind 1 for the
  // rest.
  for (MessageCode m : {MessageCode{8}, MessageCode{91}, MessageCode{92}, MessageCode{141}}) {
    core->Display.MessageNumber = static_cast<std::uint8_t>(m.value);
    CPanelComposer::Of(*core).ComposePanelState(21, redraw::kScreen);
    ASSERT_FALSE(shell.popups.empty());
    EXPECT_EQ(shell.popups.back().message, m);
    EXPECT_EQ(shell.popups.back().kind, msg::IsFailure(m) ? 2u : 1u) << m;
  }
}

TEST_F(Composer, TimeLineOnTheMainScreenOfASizedPanel) {
  // With page size mode 1, the main display (2) carries a "TIME In:... Out:..." line built from
  // the default times in milliseconds. On the chase screen the extra line is empty.
  Panel().PageSizeMode = 1;
  core->Toggles.DefaultInTimeMs = 3000;
  core->Toggles.DefaultOutTimeMs = 12500;
  CPanelComposer::Of(*core).ComposePanelState(2, redraw::kLamps);
  EXPECT_EQ(std::string(core->Screen.ExtraLine.Text()).rfind("TIME In:", 0), 0u) << core->Screen.ExtraLine.Text();
  EXPECT_NE(std::string(core->Screen.ExtraLine.Text()).find("Out:"), std::string::npos);
  core->Modes.CurrentMode = screen::kChase;
  CPanelComposer::Of(*core).ComposePanelState(2, redraw::kLamps);
  EXPECT_STREQ(core->Screen.ExtraLine.Text(), "");
}

// ---- The periodic refresh ----

TEST_F(Composer, HandlerMessagesStayAndTimedMessagesGoAfterTenRefreshes) {
  core->Display.DisplayMode = 21;
  core->Display.MessageNumber = msg::IllegalNumber.value;
  // A timeout of -1 keeps the message for good: 30 refreshes leave display 21 in place.
  core->Display.MessageTimeout = -1;  // what a key handler answered
  for (int i = 0; i < 30; ++i) Refresh();
  EXPECT_EQ(core->Display.DisplayMode, 21u);

  core->Display.MessageTimeout = 0;
  // A timeout of 0 lets the message go on the tenth refresh: nine leave it. The tenth puts back
  // the current screen's own display mode and closes the popup.
  for (int i = 0; i < 9; ++i) Refresh();
  EXPECT_EQ(core->Display.DisplayMode, 21u);
  Refresh();
  EXPECT_EQ(core->Display.DisplayMode, core->CurrentModeTraits().DisplayMode);
  EXPECT_GT(shell.closes, 0);

  // The tip screen keeps its message.
  core->Modes.CurrentMode = screen::kNotice;
  core->Display.DisplayMode = 21;
  core->Display.MessageTimeout = 0;
  for (int i = 0; i < 20; ++i) Refresh();
  EXPECT_EQ(core->Display.DisplayMode, 21u);
}

TEST_F(Composer, MessageParametersLastOnlyWhileTheMessageShows) {
  // On display 2, which is not showing a message, one refresh resets the parameter to -1.
  core->Display.DisplayMode = 2;
  core->Display.MessageParams[0] = 12;
  Refresh();
  EXPECT_EQ(core->Display.MessageParams[0], -1);
}

TEST_F(Composer, WheelAccelerationHalvesOnEverySecondRefresh) {
  // The first refresh keeps 16, and after that it halves on every second refresh: 16, 8, 8, 4, 4,
  // 2, 2, 1, 1, 0.
  mapper.WheelAcceleration = 16;
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 10; ++i) {
    Refresh();
    seen.push_back(mapper.WheelAcceleration.load());
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{16, 8, 8, 4, 4, 2, 2, 1, 1, 0}));
}

TEST_F(Composer, BusyConsoleSkipsTheRefreshButAShowFileStillAsksForTheLines) {
  core->Refresh.ShowFileBusy = 1;
  core->Display.RedrawMask = redraw::kSoftKeys;
  std::atomic<bool> held{false}, release{false};
  // This thread holds the core's mutex until it is told to let go. The main thread waits for
  // `held` so that the refresh surely finds the mutex taken.
  std::thread command([&] {
    core->Mutex.Lock();
    held = true;
    while (!release) std::this_thread::yield();
    core->Mutex.Unlock();
  });
  while (!held) std::this_thread::yield();
  const std::uint32_t counter = core->RefreshCounter;
  // With the mutex taken the refresh does no work: the counter stays and the redraw mask is kept.
  // The busy show file still makes it answer 0x08.
  EXPECT_EQ(Refresh(), 0x08);
  EXPECT_EQ(core->RefreshCounter, counter);
  EXPECT_EQ(core->Display.RedrawMask, redraw::kSoftKeys) << "the work waits for the next refresh";
  release = true;
  command.join();
  // Once the mutex is free, the next refresh does the waiting work and clears the mask.
  Refresh();
  EXPECT_EQ(core->Display.RedrawMask, 0);
}

TEST_F(Composer, SmpteLine) {
  char text[40];
  // 4 ms is under one frame at 25 fps, so the frame field reads 0. At 25 h plus 999 ms, the hours
  // wrap to 1 and 999 ms is frame 24. No field is zero-padded, and -1 reads "---". With 0 frames
  // the milliseconds stand in the last field as they are.
  FormatSmpteTime(3600000 + 2 * 60000 + 3000 + 4, 25, text, sizeof text);
  EXPECT_STREQ(text, "1:2:3:0");
  FormatSmpteTime(25 * 3600000 + 999, 25, text, sizeof text);
  EXPECT_STREQ(text, "1:0:0:24");
  FormatSmpteTime(-1, 25, text, sizeof text);
  EXPECT_STREQ(text, "---");
  FormatSmpteTime(999, 0, text, sizeof text);
  EXPECT_STREQ(text, "0:0:0:999");
  FormatSmpteTime(999, 255, text, sizeof text);
  EXPECT_STREQ(text, "0:0:0:333");

  // With the SMPTE display and teach set, the refresh asks for the lines and the extra line shows
  // the teach time.
  show_header.SMPTE_Frames = 25;
  IoTestAccess::Smpte(CIo::Of(*core)).Display = 1;
  IoTestAccess::Smpte(CIo::Of(*core)).Teach = 1;
  IoTestAccess::Smpte(CIo::Of(*core)).TimeMs = 3600000 + 2 * 60000 + 3000 + 4;
  EXPECT_EQ(Refresh() & 0x08, 0x08);
  EXPECT_NE(std::string(core->Screen.ExtraLine.Text()).find("TEACH SMPTE: 1:2:3:0"), std::string::npos)
      << core->Screen.ExtraLine.Text();
}

TEST(CueNumbers, CrossfaderCues) {
  EXPECT_EQ(CueNumbersOf(10010, 10020, 10030, false), (CueNumberPair{10, 20}));
  // When the second cue is kNone32 the third one is used, and with both kNone32 the second number
  // is -1.
  EXPECT_EQ(CueNumbersOf(10010, kNone32, 10030, false), (CueNumberPair{10, 30}));
  EXPECT_EQ(CueNumbersOf(10010, kNone32, kNone32, false), (CueNumberPair{10, -1}));
  EXPECT_EQ(CueNumbersOf(29995, 30005, kNone32, true), (CueNumberPair{5, 9995}));
  // Without a Qlist on the crossfader the displays show nothing.
  CConsoleCore core{ConsoleCoreDeps{}};
  core.Refresh.CueNumbers[0] = 7;
  EXPECT_EQ(CPanelComposer::Of(core).UpdateCueNumbers(), kNone32);
  EXPECT_EQ(core.Refresh.CueNumbers[0].load(), -1);
}

TEST_F(Composer, ShowMessageNowLetsTheRefreshComposeWithoutHoldingTheMutex) {
  kelvo::Event tick{false};
  core->ConsoleTickEvent = &tick;
  std::atomic<bool> stop{false};
  std::atomic<int> refreshed_while_waiting{0};
  // A timer that refreshes and ends each tick with the tick event.
  std::thread timer([&] {
    while (!stop) {
      std::uint8_t requests = 0;
      const std::uint32_t before = core->RefreshCounter;
      core->RefreshDisplays(&requests);
      if (core->RefreshCounter != before) ++refreshed_while_waiting;
      tick.Set();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  core->Mutex.Lock();  // inside a long command
  // Counting starts once the lock is taken, so a counted refresh is one that advanced the counter
  // while the command held the mutex.
  refreshed_while_waiting = 0;
  core->ShowMessageNow(msg::Saving);
  // The wait gives the refresh its turn, yet the calling thread still owns the mutex when
  // ShowMessageNow returns.
  EXPECT_TRUE(core->Mutex.OwnedByCurrentThread());
  core->Mutex.Unlock();
  stop = true;
  timer.join();
  EXPECT_GT(refreshed_while_waiting.load(), 0);
  EXPECT_STREQ(core->Screen.MessageArea.Text, MessageText(msg::Saving));
}

// With no timer ticking, the command that shows a message goes on by
// itself: its wait gives up after a few ticks' time instead of holding the
// console for good.
TEST_F(Composer, ShowMessageNowGivesUpWhenNoTickComes) {
  kelvo::Event tick{false};
  core->ConsoleTickEvent = &tick;
  // No thread ever sets the tick here. The command runs on its own thread so that the test can
  // bound its wait with kPatience.
  std::future<void> shown = std::async(std::launch::async, [&] {
    core->Mutex.Lock();
    core->ShowMessageNow(msg::Saving);
    core->Mutex.Unlock();
  });
  ASSERT_EQ(shown.wait_for(kelvo::testing::kPatience), std::future_status::ready)
      << "the message waits for a tick that never comes";
  // After giving up, the message number is still recorded.
  EXPECT_EQ(core->Display.MessageNumber, 61);
}

}  // namespace
