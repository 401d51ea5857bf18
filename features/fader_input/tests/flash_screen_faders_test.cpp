// The channel faders on the flash screen, over the editor keys' console.
#include <gtest/gtest.h>

#include "features/fader_input/fader_input.h"
#include "features/programmer/programmer.h"
#include "controller/tests/editor_keys_fixture.h"
#include "show_data/parameter_codes.h"

namespace {

// On the flash screen a channel fader sets its channel's intensity at once,
// with no level to catch first, even when the engine's tick took the fader's
// change bit (for the playback on it) before the refresh ran.
TEST_F(EditorKeys, FlashScreenFadersSetTheirChannels) {
  Select(0, {2});
  EXPECT_EQ(Key(kFnHighlight, 0), msg::Done);
  ASSERT_EQ(core->Modes.CurrentMode.load(), screen::kFlashAndHighlight);
  const auto move = [&](std::uint32_t fader, std::uint8_t level) {
    panel.PanelControlArray[fader] = level;
    panel.MarkPanelControlChanged(fader);
    panel.ClearPanelControlChanged(fader);
    CFaderInput::Of(*core).RefreshFaderInput(0);
  };
  move(3, 128);
  EXPECT_EQ(ValueIn(CProgrammer::Of(*core).ActiveBank(), 0, 3, kelvo::kCodeDimmer), 128);
  move(3, 0);
  EXPECT_EQ(ValueIn(CProgrammer::Of(*core).ActiveBank(), 0, 3, kelvo::kCodeDimmer), 0);
}

}  // namespace
