// The sound-to-light set-up on a running console whose sound-to-light and
// MIDI unit sits on a pseudo-terminal: what the screens send the unit, byte
// for byte, and where the screens lead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/tests/console_test_fixture.h"
#include "engine/engine_entry_points.h"
#include "engine/serial_link.h"
#include "engine/tests/pseudo_terminal.h"
#include "screens/mode_table.h"

namespace kelvo {
namespace {

using Bytes = test::Pty::Bytes;

Bytes Commands(std::initializer_list<std::array<std::uint8_t, 2>> list) {
  Bytes out;
  for (const auto& c : list) {
    const auto m = SerialCommand(c[0], c[1]);
    out.insert(out.end(), m.begin(), m.end());
  }
  return out;
}

class SoundToLightScreen : public test::FiveChannelConsole {
 protected:
  void SetUp() override {
    ASSERT_FALSE(pty.Device().empty());
    if (const char* was = std::getenv("KELVO_SERIAL_UNIT")) saved_unit = was;
    setenv("KELVO_SERIAL_UNIT", pty.Device().c_str(), 1);
    FiveChannelConsole::SetUp();
    ASSERT_EQ(pty.Read(4), Commands({{54, 0}})) << "the unit's version request at start";
  }
  void TearDown() override {
    FiveChannelConsole::TearDown();
    if (saved_unit)
      setenv("KELVO_SERIAL_UNIT", saved_unit->c_str(), 1);
    else
      unsetenv("KELVO_SERIAL_UNIT");
  }

  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    core().Display.MessageNumber = msg::Done;
    core().DispatchInputEvent(&e, 0);
    return core().Display.MessageNumber;
  }
  // A wheel step straight to the screen (the dispatch drops a first step).
  void Turn(std::uint32_t wheel, std::int32_t delta) {
    InputEvent e{kFnWheel, wheel, delta, event_flags::kKeyEvent};
    core().CallModeHandler(&e);
  }
  CEngineEntryPoints& entries() { return *core().EntryPoints(); }
  const SoundToLightBand& band() { return entries().SoundToLight().bands[0]; }

  test::Pty pty;
  std::optional<std::string> saved_unit;
};

TEST_F(SoundToLightScreen, TheKeyOnTheMainScreenSendsTheFirstBandAndOpensTheSetUp) {
  entries().SetSoundToLightBand(0, 730, 1460, 12);
  ASSERT_EQ(core().Modes.CurrentMode, 0u);
  Key(kFnSoundToLight);
  EXPECT_EQ(core().Modes.CurrentMode, 147u);
  EXPECT_EQ(core().Flags.InSetupFlag, 1);
  EXPECT_EQ(pty.Read(12), Commands({{81, 73}, {82, 146}, {83, 12}}));

  // "Enable" on the set-up screen switches the analyser itself.
  Key(kFnSoundToLight);
  EXPECT_EQ(entries().SoundToLight().enabled, 1);
  EXPECT_EQ(pty.Read(4), Commands({{80, 1}}));
  EXPECT_EQ(core().Modes.CurrentMode, 147u);

  Key(kFnBack);  // "O.K."
  EXPECT_EQ(core().Modes.CurrentMode, 0u);
  EXPECT_EQ(core().Flags.InSetupFlag, 0);
}

TEST_F(SoundToLightScreen, LeavingTowardsTheIoScreenLeavesSetupOpenToTheMenu) {
  Key(kFnSetup);
  core().GoToMode(137, 0, 1);
  core().GoToMode(141, 0, 1);
  Key(kFnSoundToLight);
  EXPECT_EQ(core().Modes.CurrentMode, 147u);
  pty.Read(12);
  Key(kFnBack);
  EXPECT_EQ(core().Modes.CurrentMode, 141u);
  EXPECT_EQ(core().Flags.InSetupFlag, 0);
  Key(kFnSetup);
  EXPECT_EQ(core().Modes.CurrentMode, 121u) << "SETUP opens the menu instead of closing setup";
}

TEST_F(SoundToLightScreen, WheelsKeepFrequencyQualityAndThresholdCoupled) {
  const struct {
    const char* name;
    std::uint32_t F, Q, T;
    std::uint32_t wheel;  // 0 F, 1 Q, 2 T
    std::int32_t delta;
    std::uint32_t endF, endQ, endT;
    Bytes sent;
  } cases[] = {
      {"F up", 1000, 500, 9, 0, 3, 1010, 500, 9, Commands({{81, 101}})},
      {"F at its top", 2000, 100, 9, 0, 1, 2000, 100, 9, Commands({{81, 200}})},
      {"F up pushes Q down to its floor", 1990, 100, 9, 0, 1, 2000, 100, 9, Commands({{81, 200}})},
      {"F up narrows Q", 1500, 1200, 9, 0, 1, 1510, 980, 9, Commands({{81, 151}})},
      {"Q up beyond twice F", 50, 100, 1, 1, 1, 50, 100, 1, Commands({{82, 11}})},
      {"Q down at its floor", 500, 100, 1, 1, -1, 500, 100, 1, Commands({{82, 10}})},
      {"T at 1: Q 2000, then 2F", 50, 700, 1, 2, -1, 50, 100, 1, Commands({{82, 200}, {83, 1}})},
      {"T up", 1000, 700, 1, 2, 1, 1000, 1992, 2, Commands({{82, 199}, {83, 2}})},
      {"T at its top", 60, 700, 255, 2, 1, 60, 100, 255, Commands({{82, 10}, {83, 255}})},
      {"no turn", 1000, 500, 9, 0, 0, 1000, 500, 9, {}},
  };
  core().GoToMode(147, 0, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entries().SetSoundToLightBand(0, c.F, c.Q, c.T);
    Turn(c.wheel, c.delta);
    EXPECT_EQ(band().F, c.endF);
    EXPECT_EQ(band().Q, c.endQ);
    EXPECT_EQ(band().T, c.endT);
    if (!c.sent.empty()) EXPECT_EQ(pty.Read(c.sent.size()), c.sent);
  }
}

TEST_F(SoundToLightScreen, MidiSettingsReachTheUnit) {
  core().GoToMode(155, 0, 1);
  Turn(0, 1);  // "Chan" 1 -> 2: the unit counts from 0
  EXPECT_EQ(pty.Read(4), Commands({{63, 1}}));
  Key(kFnMidi);
  EXPECT_EQ(pty.Read(4), Commands({{64, 1}}));
  Key(kFnLoadDefaults);
  EXPECT_EQ(pty.Read(4), Commands({{63, 0}}));
}

}  // namespace
}  // namespace kelvo
