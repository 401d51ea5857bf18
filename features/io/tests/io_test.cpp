/*
 * Tests for the I/O option screens: each test enters a screen through the OptionScreensTest
 * fixture, presses a soft key or turns a wheel, then checks the answer code, the header fields and
 * the screen left current. Most tests loop over a case table under SCOPED_TRACE, and the fixture's
 * header carries over between cases, so each case sets its own starting values before Enter. The
 * soft-key indicator test builds a fresh CConsoleCore per case and writes the SMPTE line state
 * directly through IoTestAccess.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "controller/console_core.h"
#include "features/io/io.h"
#include "controller/tests/option_screens_fixture.h"
#include "controller/tests/soft_key_indicator.h"
#include "features/io/tests/io_test_access.h"

namespace {

namespace flag = kelvo::SystemFlag;

// Remote on clears master and slave; master is refused while slave or remote is set; slave
// replaces master or remote and adds CommandFromPanel, which stays when slave goes off.
TEST_F(OptionScreensTest, LinkRolesExcludeEachOther) {
  constexpr std::uint32_t kRemote = flag::RemoteEna, kMaster = flag::MasterEna,
                          kSlave = flag::SlaveEna, kPanel = flag::CommandFromPanel;
  const struct {
    const char* name;
    std::uint32_t before;
    std::uint32_t option;  // 9 remote, 34 master, 35 slave
    std::uint32_t after;
  } cases[] = {
      {"remote on clears master and slave", kMaster | kSlave, 9, kRemote},
      {"remote off", kRemote, 9, 0},
      {"master on", 0, 34, kMaster},
      {"master off", kMaster, 34, 0},
      {"master refused while slave", kSlave, 34, kSlave},
      {"master refused while remote", kRemote, 34, kRemote},
      {"slave takes over from master", kMaster, 35, kSlave | kPanel},
      {"slave clears remote", kRemote, 35, kSlave | kPanel},
      {"slave off keeps the panel commands", kSlave | kPanel, 35, kPanel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole flag word is written, so no flag from the previous case survives.
    header().SystemFlags = c.before;
    Enter(screen::kIo);
    // A refused role still answers Done; only the flags show the refusal.
    EXPECT_EQ(Press(kFnOption, c.option), msg::Done);
    EXPECT_EQ(header().SystemFlags.load(), c.after);
  }
}

// Options 8, 42 and 20, and SYS RATE here, answer IllegalKey and stay on the I/O screen; 41 is
// accepted in place; MIDI, option 15 and SMPTE open their screens; PC link answers
// ConnectionFailed without leaving.
TEST_F(OptionScreensTest, IoOptionsAnswerIllegalKeyOutsideTheirListAndOpenTheirScreens) {
  const struct {
    std::uint8_t code;
    std::uint32_t argument;
    MessageCode answer;
    screen::Id screen;
  } cases[] = {
      {kFnOption, 8, msg::IllegalKey, screen::kIo},  {kFnOption, 42, msg::IllegalKey, screen::kIo},
      {kFnOption, 20, msg::IllegalKey, screen::kIo}, {kFnSysRate, 5, msg::IllegalKey, screen::kIo},
      {kFnOption, 41, msg::Done, screen::kIo},             {kFnMidi, 24, msg::Done, screen::kMidi},
      {kFnOption, 15, msg::Done, screen::kEthernet},             {kFnSmpte, 0, msg::Done, screen::kSmpte},
      {kFnPcLink, 0, msg::ConnectionFailed, screen::kIo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.code) << "/" << c.argument);
    Enter(screen::kIo);
    EXPECT_EQ(Press(c.code, c.argument), c.answer);
    EXPECT_EQ(core->Modes.CurrentMode, c.screen);
  }
  // Checked once after the loop, since the SYS RATE case is the only one that could set
  // ConsoleRate.
  EXPECT_FALSE(header().HasFlag(flag::ConsoleRate)) << "SYS RATE did nothing on the I/O screen";
}

// As operator every key in the table answers AccessDenied, and the header checks after the loop
// prove that no refused press or turn changed anything.
TEST_F(OptionScreensTest, IoSettingsNeedTheRight) {
  const struct {
    screen::Id screen;
    std::uint8_t code;
    std::uint32_t argument;
  } cases[] = {
      {screen::kIo, kFnOption, 9},  {screen::kIo, kFnOption, 34},     {screen::kIo, kFnOption, 35},
      {screen::kEthernet, kFnEnableVc, 0}, {screen::kEthernet, kFnEnableArtNet, 0}, {screen::kEthernet, kFnStore, 0},
      {screen::kEthernet, kFnKeypad, 61 + 7}, {screen::kSmpte, kFnSmpte, 1},    {screen::kMidi, kFnMidi, 0},
      {screen::kMidi, kFnLoadDefaults, 0},
  };
  // A channel away from its default, so a refused turn that wrote anything would show.
  header().Midi_Chan = 5;
  const std::uint32_t flags = header().SystemFlags.load();
  // Flags are sampled before the operator's presses and compared at the end.
  AsOperator();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << ": " << int(c.code) << "/" << c.argument);
    Enter(c.screen);
    EXPECT_EQ(Press(c.code, c.argument), msg::AccessDenied);
  }
  Enter(screen::kMidi);
  // Wheel 0 on the MIDI screen is the channel and wheel 2 on the SMPTE screen the frames, as the
  // tests below use them.
  EXPECT_EQ(Turn(0, 1), msg::AccessDenied);
  Enter(screen::kSmpte);
  EXPECT_EQ(Turn(2, 1), msg::AccessDenied);
  EXPECT_EQ(header().SystemFlags.load(), flags);
  EXPECT_EQ(header().VC[0], 1);
  EXPECT_EQ(header().Midi_Chan, 5);
  EXPECT_EQ(header().Midi_Enable, 0);
  EXPECT_EQ(header().SMPTE_Frames, 30);
}

// Each press answers Done even when refused: Net on, Art-Net refused, Net off, Art-Net on, then
// Net refused, all without leaving the Ethernet screen.
TEST_F(OptionScreensTest, NetworkDmxAndArtNetAreNeverOnTogether) {
  Enter(screen::kEthernet);
  EXPECT_EQ(Press(kFnEnableVc), msg::Done);
  EXPECT_TRUE(header().HasFlag(flag::Net));
  EXPECT_EQ(Press(kFnEnableArtNet), msg::Done);
  EXPECT_FALSE(header().HasFlag(flag::ArtNet)) << "Art-Net switched on beside Net";
  EXPECT_EQ(Press(kFnEnableVc), msg::Done);
  EXPECT_EQ(Press(kFnEnableArtNet), msg::Done);
  EXPECT_TRUE(header().HasFlag(flag::ArtNet));
  EXPECT_EQ(Press(kFnEnableVc), msg::Done);
  EXPECT_FALSE(header().HasFlag(flag::Net)) << "Net switched on beside Art-Net";
  EXPECT_EQ(core->Modes.CurrentMode, screen::kEthernet);
}

// Wheel 0 steps by 1 and wheel 1 by 10, clamped to 1..255: 7 + 2×10 = 27, 5 − 10 clamps to 1, 250
// + 10 clamps to 255.
TEST_F(OptionScreensTest, EthernetPortNumbersStayWithinOneTo255) {
  const struct {
    const char* name;
    std::uint16_t start;
    std::uint32_t wheel;  // 0 "X1", 1 "X10"
    std::int32_t delta;
    std::uint16_t end;
  } cases[] = {
      {"X10 down from 5", 5, 1, -1, 1},    {"X1 up from 255", 255, 0, 1, 255},
      {"X10 up", 7, 1, 2, 27},             {"X1 down", 7, 0, -3, 4},
      {"X10 up past the end", 250, 1, 1, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    header().VC[0] = c.start;
    Enter(screen::kIo);
    EXPECT_EQ(Press(kFnOption, 15), msg::Done);
    EXPECT_EQ(Turn(c.wheel, c.delta), msg::Done);
    EXPECT_EQ(header().VC[0], c.end);
    // The header and the I/O feature's edited port must agree after every turn.
    EXPECT_EQ(CIo::Of(*core).EditedPort(0), c.end);
  }
}

// Typing 3, 0, 0 gives 3, then 30; 300 is above 255, so the port keeps 30 and the entry restarts
// from the last digit, 0. The next 7 then gives 7, not 307.
TEST_F(OptionScreensTest, TypedPortNumbersRestartAboveTheLimitAndPointMovesOn) {
  Enter(screen::kIo);
  EXPECT_EQ(Press(kFnOption, 15), msg::Done);
  for (const std::uint32_t digit : {3, 0, 0}) EXPECT_EQ(Press(kFnKeypad, 61 + digit), msg::Done);
  EXPECT_EQ(header().VC[0], 30) << "300 is no port number";
  EXPECT_EQ(core->Entry.TypedNumber, 0) << "the entry starts again with the last digit";
  EXPECT_EQ(Press(kFnKeypad, 61 + 7), msg::Done);
  EXPECT_EQ(header().VC[0], 7);
  // The point moves to port 2 (sub-mode 1) and empties the typed entry, so 9 starts a new number.
  EXPECT_EQ(Press(kFnKeypad, 71), msg::Done);  // the point: next port
  EXPECT_EQ(core->Modes.CurrentSubMode, 1);
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);
  EXPECT_EQ(Press(kFnKeypad, 61 + 9), msg::Done);
  EXPECT_EQ(header().VC[1], 9);
  // From sub-mode 1, three Next presses go 2, 3, 0.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Press(kFnNext), msg::Done);
  EXPECT_EQ(core->Modes.CurrentSubMode, 0) << "Next wraps after the fourth port";
  EXPECT_EQ(Press(kFnStore), msg::Done);  // O.K.
  EXPECT_EQ(core->Modes.CurrentMode, screen::kIo);
  EXPECT_EQ(header().VC[0], 7);
  EXPECT_EQ(header().VC[1], 9);
}

// The wheel moves one frame in the delta's direction within 1..50: 30 by −5 gives 29, 50 by +1
// stays 50, a zero delta changes nothing.
TEST_F(OptionScreensTest, SmpteFramesStayWithinOneTo50) {
  const struct {
    std::uint8_t start;
    std::int32_t delta;
    std::uint8_t end;
  } cases[] = {{30, 1, 31}, {30, -5, 29}, {50, 1, 50}, {1, -1, 1}, {30, 0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.start) << " by " << c.delta);
    header().SMPTE_Frames = c.start;
    Enter(screen::kSmpte);
    EXPECT_EQ(Turn(2, c.delta), msg::Done);
    EXPECT_EQ(header().SMPTE_Frames, c.end);
  }
}

TEST_F(OptionScreensTest, SmpteEnableOffResetsTeachRunningAndTime) {
  Enter(screen::kSmpte);
  // Teach with argument 4 shows the line, turns teach on and starts the clock.
  EXPECT_EQ(Press(kFnTeachSmpte, 4), msg::Done);  // enables a clock that was off
  EXPECT_EQ(CIo::Of(*core).SmpteLineShown(), 1);
  EXPECT_EQ(CIo::Of(*core).SmpteTeachOn(), 1);
  EXPECT_TRUE(CIo::Of(*core).SmpteRunning());
  // The time is written directly, as nothing in the test advances the clock.
  IoTestAccess::Smpte(CIo::Of(*core)).TimeMs = 4000;
  EXPECT_EQ(Press(kFnSmpte, 3), msg::Done);  // "Stop\nClock"
  EXPECT_FALSE(CIo::Of(*core).SmpteRunning());
  EXPECT_EQ(CIo::Of(*core).SmpteTimeMs(), 4000);
  EXPECT_EQ(Press(kFnSmpte, 5), msg::Done);  // "Restart\nClock" only zeroes the time
  EXPECT_EQ(CIo::Of(*core).SmpteTimeMs(), 0);
  EXPECT_FALSE(CIo::Of(*core).SmpteRunning());
  EXPECT_EQ(Press(kFnSmpte, 2), msg::Done);
  IoTestAccess::Smpte(CIo::Of(*core)).TimeMs = 4000;

  // Enable off clears line, teach, running and time together, and drops the Smpte flag.
  EXPECT_EQ(Press(kFnSmpte, 1), msg::Done);  // "Enable": off
  EXPECT_EQ(CIo::Of(*core).SmpteLineShown(), 0);
  EXPECT_EQ(CIo::Of(*core).SmpteTeachOn(), 0);
  EXPECT_FALSE(CIo::Of(*core).SmpteRunning());
  EXPECT_EQ(CIo::Of(*core).SmpteTimeMs(), 0);
  EXPECT_FALSE(header().HasFlag(flag::Smpte));
  EXPECT_EQ(Press(kFnSmpte, 1), msg::Done);  // and on again
  EXPECT_EQ(CIo::Of(*core).SmpteLineShown(), 1);
  EXPECT_TRUE(header().HasFlag(flag::Smpte));
}

// The soft-key bar's SMPTE indicators read the line's state through the
// feature port.
TEST(IoSoftKeys, SmpteIndicators) {
  // The low three bits of the marks are the key's indicator and 0x08 the SHIFT mark; teach lights
  // only with argument 4, so argument 3 stays dark with teach set.
  const struct {
    const char* what;
    std::uint32_t function, argument;
    std::function<void(SmpteDisplayState&)> set;
    std::uint32_t want;  // 7 on, 0 off
  } cases[] = {
      {"smpte", kFnSmpte, 0, [](SmpteDisplayState& s) { s.Display = 1; }, 7},
      {"teach", kFnTeachSmpte, 4, [](SmpteDisplayState& s) { s.Teach = 1; }, 7},
      {"teach, other argument", kFnTeachSmpte, 3, [](SmpteDisplayState& s) { s.Teach = 1; }, 0},
  };
  for (const auto& c : cases) {
    // A fresh core per case, so one case's SMPTE state cannot light another's key.
    CConsoleCore core{ConsoleCoreDeps{}};
    c.set(IoTestAccess::Smpte(CIo::Of(core)));
    const std::uint8_t marks = SoftKeyMarksAfterRefresh(core, c.function, c.argument);
    EXPECT_EQ(marks & 0x07, c.want) << c.what;
    EXPECT_EQ(marks & 0x08, 0x08) << "the SHIFT mark stays: " << c.what;
  }
}

// The channel is held to 1..16 and the offset to 0..64, one step per turn in the delta's
// direction: 5 by +3 gives 6, 36 by −2 gives 35.
TEST_F(OptionScreensTest, MidiWheelsAndDefaults) {
  const struct {
    std::uint32_t wheel;  // 0 "Chan", 1 "Offset"
    int start;
    std::int32_t delta;
    int end;
  } cases[] = {
      {0, 16, 1, 16}, {0, 1, -1, 1}, {0, 5, 3, 6}, {1, 64, 1, 64}, {1, 0, -1, 0}, {1, 36, -2, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wheel " << c.wheel << " from " << c.start);
    // The field the wheel does not touch is preset to its default.
    header().Midi_Chan = static_cast<std::uint8_t>(c.wheel == 0 ? c.start : 1);
    header().Midi_Ofst = static_cast<std::uint16_t>(c.wheel == 1 ? c.start : 36);
    Enter(screen::kMidi);
    EXPECT_EQ(Turn(c.wheel, c.delta), msg::Done);
    EXPECT_EQ(c.wheel == 0 ? header().Midi_Chan : header().Midi_Ofst, c.end);
  }
  // Load defaults restores channel 1 and offset 36; each MIDI press then toggles the enable.
  EXPECT_EQ(Press(kFnLoadDefaults), msg::Done);
  EXPECT_EQ(header().Midi_Chan, 1);
  EXPECT_EQ(header().Midi_Ofst, 36);
  EXPECT_EQ(Press(kFnMidi), msg::Done);
  EXPECT_EQ(header().Midi_Enable, 1);
  EXPECT_EQ(Press(kFnMidi), msg::Done);
  EXPECT_EQ(header().Midi_Enable, 0);
}

// With Help.State set, an option key shows its help text instead of acting; the unchanged flags
// prove master and slave were not toggled.
TEST_F(OptionScreensTest, IoHelpShowsTheOptionsTextAndChangesNothing) {
  const std::uint32_t flags = header().SystemFlags.load();
  Enter(screen::kIo);
  core->Help.State = 1;
  EXPECT_EQ(Press(kFnOption, 34), msg::Done);
  EXPECT_STREQ(core->InfoText.c_str(),
               " Master Mode: If this system is in Master mode the other system should be in Slave mode  ");
  // Set again before the second press, so this press also shows help rather than acting.
  core->Help.State = 1;
  EXPECT_EQ(Press(kFnOption, 35), msg::Done);
  EXPECT_STREQ(core->InfoText.c_str(),
               " Slave Mode: If this system is in Slave mode the other system should be in Mlave mode");
  EXPECT_EQ(header().SystemFlags.load(), flags);
}

}  // namespace
