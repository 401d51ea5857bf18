// The object number steps on a small rig.
#include "controller/tests/programmer_fixture.h"

namespace {
using namespace programmer_test;

// Stepping the object number: out of range returns to mode 0; limits below
// 1000 are rounded down to whole fader pages.
TEST_F(Programmer, ObjectNumberStepsStopAtTheTypesPagedLimit) {
  const struct {
    std::uint32_t type;
    std::int32_t number;
    std::uint8_t page_size_mode;
    std::uint8_t options;
    bool in_range;
  } cases[] = {
      {1, 239, 0, 16, true}, {1, 240, 0, 16, false}, {1, 1, 0, 32, false},
      {2, 72, 1, 16, false}, {2, 71, 1, 16, true},   {2, 60, 0, 16, false},
      {2, 59, 0, 16, true},  {1, 5, 0, 0, false},
  };
  for (const auto& c : cases) {
    core->GoToMode(screen::kPlaybackControls, 0, 1);
    core->Path.ObjectTypes[1] = c.type;
    core->Path.ObjectNumbers[1] = c.number;
    panel.PageSizeMode.store(c.page_size_mode);
    EXPECT_EQ(core->StepObjectNumber(c.options), c.in_range) << c.type << " " << c.number;
    if (c.options != 0) {
      EXPECT_EQ(core->Modes.CurrentMode.load() == screen::kMain, !c.in_range) << c.number;
    }
  }
}

}  // namespace
