// The playback keys on a console core over a small rig: the U-keys' channel
// flash, the lock, MODE, bank and BACK keys.
#include <gtest/gtest.h>

#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "controller/tests/panel_keys_fixture.h"

namespace {

TEST_F(PanelKeys, UKeysFlashTheirChannelAtTheFaderOrPresetLevel) {
  // Panel size 1: a row of 24 playback faders, controls 23..46; on the
  // two-preset page 23..34 are preset X (master 123) and 35..46 preset Y
  // (master 124) over the same channels.
  struct Case {
    const char* name;
    std::uint32_t layout, key, fader, master_x, master_y;
    bool toggled_y;
    std::uint32_t channel, level;
  };
  const Case cases[] = {
      {"wide: the fader's level", 2, 2, 200, 0, 0, false, 3, 200},
      {"two preset, lower half: times master X", 1, 1, 200, 128, 0, false, 2, 100},
      {"two preset, upper half: times master Y on the same channel", 1, 13, 200, 0, 51, false, 2, 40},
      {"preset Y toggled on stands at full", 1, 13, 200, 0, 0, true, 2, 200},
  };
  panel.PageSizeMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CProgrammer::Of(*core).BankA().Clear();
    panel.FaderLayout = c.layout;
    panel.PanelControlArray[23 + c.key] = static_cast<std::uint8_t>(c.fader);
    panel.PanelControlArray[123] = static_cast<std::uint8_t>(c.master_x);
    panel.PanelControlArray[124] = static_cast<std::uint8_t>(c.master_y);
    core->PanelKeys.ToggledControls[124 / 32] = c.toggled_y ? 1u << (124 % 32) : 0;
    EXPECT_EQ(Key(kFnQlistPlayback, c.key), msg::Done);
    EXPECT_EQ(static_cast<std::uint8_t>(CProgrammer::Of(*core).BankA()[c.channel - 1].value), c.level);
    panel.PanelControlArray[23 + c.key] = 0;
  }
}

TEST_F(PanelKeys, Toggles) {
  // X lock toggles on the key's release only.
  EXPECT_EQ(Key(kFnLock, 1), msg::Done);
  EXPECT_EQ(core->Toggles.AxisLocks, 0);
  EXPECT_EQ(Key(kFnLock, 1, false), msg::Done);
  EXPECT_EQ(core->Toggles.AxisLocks, 1);
  EXPECT_EQ(Key(kFnLock, 3), msg::Done);
  EXPECT_EQ(Key(kFnLock, 3, false), msg::Done);
  EXPECT_EQ(core->Toggles.AxisLocks, 3);
  // MODE steps the fader page: 2 -> 3 keeps the fader mode, 3 -> 1 sets mode 0.
  panel.PageSizeMode = 1;  // a panel with a size code keeps its fader page
  panel.FaderLayout = 2;
  panel.FaderMode = 2;
  InputEvent mode{kFnMode, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CPlaybackKeys::Of(*core).OnModeKey(&mode), msg::Done);
  EXPECT_EQ(panel.FaderLayout.load(), 3u);
  EXPECT_EQ(panel.FaderMode.load(), 2u);
  EXPECT_EQ(CPlaybackKeys::Of(*core).OnModeKey(&mode), msg::Done);
  EXPECT_EQ(panel.FaderLayout.load(), 1u);
  EXPECT_EQ(panel.FaderMode.load(), 0u);
  panel.FaderLayout = 0;
  panel.FaderMode = 0;
  panel.PageSizeMode = 0;
  // The bank keys choose a bank, then page it (on screen 0 they are LIB).
  core->GoToMode(screen::kEditor, 0, 1);
  EXPECT_EQ(Key(kFnBank, 1), msg::Done);
  EXPECT_EQ(CProgrammer::Of(*core).WheelBank(), 1u);
  EXPECT_EQ(CProgrammer::Of(*core).WheelPages().CurrentBank(), 1u);
  // BACK while a number is typed on the level only clears the number.
  core->GoToMode(screen::kScene, 0, 1);
  core->PanelKeys.TypingOnLevel = 1;
  core->SetTypedNumber(12);
  InputEvent back{kFnBack, 0, 0, event_flags::kKeyEvent};
  EXPECT_EQ(CPlaybackKeys::Of(*core).OnBackKey(&back), msg::Done);  // the scene screen itself would take 12 as its scene first
  EXPECT_EQ(core->Entry.TypedNumber, keypad::kNoNumber);
  EXPECT_EQ(core->Modes.CurrentMode.load(), screen::kScene);
}

TEST_F(PanelKeys, LockKeysLockNothingWhileTheWheelsScrollThePcDisplays) {
  // The trackball then stands for the mouse; no button is pressed on the
  // desktop, and the locks stay as they are.
  core->Display.DisplayScrollFlag = 1;
  EXPECT_EQ(Key(kFnLock, 1), msg::Done);
  EXPECT_EQ(Key(kFnLock, 1, false), msg::Done);
  EXPECT_EQ(core->Toggles.AxisLocks, 0);
  core->Display.DisplayScrollFlag = 0;
  EXPECT_EQ(Key(kFnLock, 1), msg::Done);
  EXPECT_EQ(Key(kFnLock, 1, false), msg::Done);
  EXPECT_EQ(core->Toggles.AxisLocks, 1);
}

}  // namespace
