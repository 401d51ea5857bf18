// The lamps of the automatic objects on the fader page.
#include "composers/panel_lamps.h"
#include "controller/tests/object_commands_fixture.h"

namespace {

TEST_F(ObjectCommands, AutomaticGroupLampsLightThePatternsAndTheRigsDevices) {
  const std::uint32_t n = core->PageItemCount();
  ASSERT_GT(n, 0u);
  auto lamp = [&](std::uint32_t item) {
    core->PageBytes.Page = static_cast<std::uint8_t>((item - 1) / n);
    CPanelLamps::Of(*core).ClearLamps();
    CPanelLamps::Of(*core).BuiltInGroupLamps();
    return CPanelLamps::Of(*core).Lamp(CPanelLamps::Of(*core).PageItemLamp((item - 1) % n));
  };
  const std::uint16_t lit = lamp_state::kSteady | 5 << 8;
  EXPECT_EQ(lamp(61), lit);
  EXPECT_EQ(lamp(69), lit);
  EXPECT_EQ(lamp(70), lit);  // the dimmers
  EXPECT_EQ(lamp(71), lit);  // the mover
  EXPECT_EQ(lamp(72), 0);    // no third device type
  core->Path.ObjectNumbers[core->Path.CurrentLevel] = 62;
  EXPECT_EQ(lamp(62) & 0xFF, lamp_state::kFlashing);
}

}  // namespace
