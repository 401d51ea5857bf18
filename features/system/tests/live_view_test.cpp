// The PC view's live displays after a show load: a chosen colour scheme is
// applied before the view is asked to update them.
#include <gtest/gtest.h>

#include "controller/shell_port.h"
#include "features/system/system.h"
#include "controller/tests/panel_keys_fixture.h"

namespace {

using LiveView = PanelKeys;

// Counts the colour schemes the console applies to the PC view.
struct SchemeRecorder : NullShellPort {
  void ApplyColourScheme() override { ++schemes_applied; }
  int schemes_applied = 0;
};

TEST_F(LiveView, LiveDisplaysTakeAChosenColourSchemeFirst) {
  SchemeRecorder view;
  IShellPort* const own = core->Services.Shell;
  core->Services.Shell = &view;
  struct Case {
    std::uint32_t display_mode, scheme;
    int applied;
    bool update;
  };
  // Display mode 7 (playback levels) asks for no update unless the scheme changed.
  const Case cases[] = {{9, 0, 0, true}, {7, 0, 0, false}, {7, 1, 1, true}, {7, 1, 1, false}, {9, 0, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display_mode * 10 + c.scheme);
    *core->Services.ViewUpdateRequests = 0;
    core->Display.DisplayMode = c.display_mode;
    show_header.Display.colour_scheme = c.scheme;
    CSystem::Of(*core).RefreshLiveDisplays();
    EXPECT_EQ(view.schemes_applied, c.applied);
    EXPECT_EQ((core->Services.ViewUpdateRequests->load() & 0x02) != 0, c.update);
  }
  show_header.Display.colour_scheme = 0;
  core->Services.Shell = own;
}

}  // namespace
