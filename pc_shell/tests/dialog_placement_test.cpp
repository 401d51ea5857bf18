#include "pc_shell/dialog_placement.h"

#include <gtest/gtest.h>

namespace {

// The panel (1016 x 734) at the top left, as it opens with no window manager.
constexpr WindowRect kPanel{0, 0, 1016, 734};
constexpr WindowRect kDialog{205, 158, 390, 285};  // centred over the console's 800 x 600 window

TEST(DialogPlacement, ADialogOverThePanelMovesBesideIt) {
  const struct {
    const char* what;
    WindowRect panel, screen, placed;
  } cases[] = {
      {"room on the right", kPanel, {0, 0, 1920, 1080}, {1016, 158, 390, 285}},
      {"no room on the right: left", {450, 0, 1016, 734}, {0, 0, 1600, 1200}, {60, 158, 390, 285}},
      {"no room beside it: below", kPanel, {0, 0, 1280, 1024}, {205, 734, 390, 285}},
      {"room nowhere: over the faders at the bottom", kPanel, {0, 0, 1400, 900}, {205, 615, 390, 285}},
  };
  for (const auto& c : cases) {
    const WindowRect placed = PlaceBesidePanel(kDialog, c.panel, c.screen);
    EXPECT_EQ(placed, c.placed) << c.what;
    EXPECT_EQ(OverlapArea(placed, c.screen), 390LL * 285) << c.what << ": off the screen";
  }
}

TEST(DialogPlacement, ADialogClearOfThePanelStaysWhereItIs) {
  const WindowRect clear{1100, 100, 390, 285};
  EXPECT_EQ(PlaceBesidePanel(clear, kPanel, {0, 0, 1920, 1080}), clear);
  // Touching edges do not cross.
  const WindowRect touching{1016, 0, 390, 285};
  EXPECT_EQ(OverlapArea(touching, kPanel), 0);
}

}  // namespace
