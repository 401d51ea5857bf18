// The sound-to-light and MIDI set-up on a running console whose front panel
// and sound-to-light unit sit on pseudo-terminals: what the screens change,
// where they lead, and that not one byte reaches either unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/tests/console_test_fixture.h"
#include "engine/engine_entry_points.h"
#include "engine/tests/pseudo_terminal.h"
#include "tables/screen_records.h"

namespace kelvo {
namespace {

class SoundToLightScreen : public test::FiveChannelConsole {
 protected:
  // The two environment variables are set before the base SetUp so that the console it starts sees
  // the pseudo-terminal paths. An empty device name stops the test before any variable is touched.
  void SetUp() override {
    ASSERT_FALSE(panel_pty.Device().empty());
    ASSERT_FALSE(unit_pty.Device().empty());
    Swap("KELVO_SERIAL_PANEL", panel_pty.Device(), saved_panel);
    Swap("KELVO_SERIAL_UNIT", unit_pty.Device(), saved_unit);
    FiveChannelConsole::SetUp();
    // Silence is checked right after start-up as well as at the end, so a byte written while the
    // console starts is caught too.
    ExpectSilence();
  }
  void TearDown() override {
    // Silence is checked before the base TearDown stops the console, and the variables are put
    // back only once the console is gone.
    ExpectSilence();
    FiveChannelConsole::TearDown();
    Restore("KELVO_SERIAL_PANEL", saved_panel);
    Restore("KELVO_SERIAL_UNIT", saved_unit);
  }
  // The old value is recorded only when the variable was set. `saved` stays empty otherwise, so
  // Restore later unsets the variable instead of writing an empty one. The third argument of
  // setenv overwrites any current value.
  static void Swap(const char* name, const std::string& value, std::optional<std::string>& saved) {
    if (const char* was = std::getenv(name)) saved = was;
    setenv(name, value.c_str(), 1);
  }
  static void Restore(const char* name, const std::optional<std::string>& saved) {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }
  // The console only reads its serial units: nothing may reach them.
  void ExpectSilence() {
    EXPECT_TRUE(panel_pty.Silent()) << "the front panel heard the console";
    EXPECT_TRUE(unit_pty.Silent()) << "the sound-to-light unit heard the console";
  }

  // MessageNumber is reset to Done before the dispatch, so the returned code is whatever the
  // handlers left there, or Done if none wrote one.
  MessageCode Key(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
    InputEvent e{code, argument, value, event_flags::kKeyEvent};
    core().Display.MessageNumber = msg::Done.value;
    core().DispatchInputEvent(&e);
    return MessageCode{core().Display.MessageNumber};
  }
  // A wheel step straight to the screen (the dispatch drops a first step).
  void Turn(std::uint32_t wheel, std::int32_t delta) {
    InputEvent e{kFnWheel, wheel, delta, event_flags::kKeyEvent};
    // Calling the mode handler directly means each turn is applied, and it must report Done.
    EXPECT_EQ(core().CallModeHandler(&e), msg::Done);
  }
  CEngineEntryPoints& entries() { return *core().EntryPoints(); }
  // Band 0 is read afresh on each call, so the values the wheel handler just wrote are the ones
  // compared.
  const SoundToLightBand& band() { return entries().SoundToLight().bands[0]; }

  test::Pty panel_pty, unit_pty;
  // These hold the variables' values from before SetUp; an empty optional means the variable was
  // unset.
  std::optional<std::string> saved_panel, saved_unit;
};

TEST_F(SoundToLightScreen, TheKeyOnTheMainScreenOpensTheSetUp) {
  // The band gets known values before the screen opens.
  entries().SetSoundToLightBand(0, 730, 1460, 12);
  ASSERT_EQ(core().Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(Key(kFnSoundToLight), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode, screen::kSoundToLight);
  // The set-up flag is raised on entering the screen and is expected back at 0 after O.K.
  EXPECT_EQ(core().Flags.InSetupFlag, 1);

  // "Enable" on the set-up screen switches the analyser itself.
  EXPECT_EQ(Key(kFnSoundToLight), msg::Done);
  EXPECT_EQ(entries().SoundToLight().enabled, 1);
  EXPECT_EQ(core().Modes.CurrentMode, screen::kSoundToLight);

  EXPECT_EQ(Key(kFnBack), msg::Done);  // "O.K."
  EXPECT_EQ(core().Modes.CurrentMode, screen::kMain);
  EXPECT_EQ(core().Flags.InSetupFlag, 0);
}

// The screen is reached through Setup, System options and I/O. BACK returns to I/O rather than to
// the main screen, and clears the set-up flag. A following SETUP must still open the Setup menu.
TEST_F(SoundToLightScreen, LeavingTowardsTheIoScreenLeavesSetupOpenToTheMenu) {
  EXPECT_EQ(Key(kFnSetup), msg::Done);
  core().GoToMode(screen::kSystemOptions, 0, 1);
  core().GoToMode(screen::kIo, 0, 1);
  EXPECT_EQ(Key(kFnSoundToLight), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode, screen::kSoundToLight);
  EXPECT_EQ(Key(kFnBack), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode, screen::kIo);
  EXPECT_EQ(core().Flags.InSetupFlag, 0);
  EXPECT_EQ(Key(kFnSetup), msg::Done);
  EXPECT_EQ(core().Modes.CurrentMode, screen::kSetup) << "SETUP opens the menu instead of closing setup";
}

TEST_F(SoundToLightScreen, WheelsKeepFrequencyQualityAndThresholdCoupled) {
  const struct {
    const char* name;
    std::uint32_t F, Q, T;
    std::uint32_t wheel;  // 0 F, 1 Q, 2 T
    std::int32_t delta;
    std::uint32_t endF, endQ, endT;
  } cases[] = {
      {"F up", 1000, 500, 9, 0, 3, 1010, 500, 9},
      {"F at its top", 2000, 100, 9, 0, 1, 2000, 100, 9},
      {"F up pushes Q down to its floor", 1990, 100, 9, 0, 1, 2000, 100, 9},
      {"F up narrows Q", 1500, 1200, 9, 0, 1, 1510, 980, 9},
      {"Q up beyond twice F", 50, 100, 1, 1, 1, 50, 100, 1},
      {"Q down at its floor", 500, 100, 1, 1, -1, 500, 100, 1},
      {"T at 1: Q 2000, then 2F", 50, 700, 1, 2, -1, 50, 100, 1},
      {"T up", 1000, 700, 1, 2, 1, 1000, 1992, 2},
      {"T at its top", 60, 700, 255, 2, 1, 60, 100, 255},
      {"no turn", 1000, 500, 9, 0, 0, 1000, 500, 9},
  };
  // The screen is entered once. Each row resets band 0 itself, so no row depends on the one before
  // it.
  core().GoToMode(screen::kSoundToLight, 0, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For example, "F at its top" starts at F 2000 and turns F by +1; F stays 2000 and Q and T are
    // unchanged. "no turn" turns by 0 and must leave all three values as set.
    entries().SetSoundToLightBand(0, c.F, c.Q, c.T);
    Turn(c.wheel, c.delta);
    EXPECT_EQ(band().F, c.endF);
    EXPECT_EQ(band().Q, c.endQ);
    EXPECT_EQ(band().T, c.endT);
  }
}

TEST_F(SoundToLightScreen, MidiSettingsStayOnTheConsole) {
  core().GoToMode(screen::kMidi, 0, 1);
  // The channel is written straight into the show header, so the wheel step has a known start.
  core().Services.Header->Midi_Chan = 1;
  // The enable byte is saved so that the toggle is checked whichever way it started.
  const std::uint8_t enabled = core().Services.Header->Midi_Enable;
  Turn(0, 1);
  EXPECT_EQ(core().Services.Header->Midi_Chan, 2);
  EXPECT_EQ(Key(kFnMidi), msg::Done);
  EXPECT_NE(core().Services.Header->Midi_Enable, enabled);
  // Load defaults brings the channel from 2 back to 1.
  EXPECT_EQ(Key(kFnLoadDefaults), msg::Done);
  EXPECT_EQ(core().Services.Header->Midi_Chan, 1);
}

}  // namespace
}  // namespace kelvo
