#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "renderer/cell_grid.h"
#include "tables/message_table.h"
#include "tables/tips.h"

namespace {

TEST(CorePages, DisplayModeChangeRestoresThePageAndNumbersTheCells) {
  CConsoleCore core{ConsoleCoreDeps{}};
  core.Selections.FixtureSet = 1;
  core.SelectPageForDisplay(9);
  core.PageBytes = {2, 0};
  core.Display.RedrawMask = 0;
  core.SelectPageForDisplay(2);
  EXPECT_EQ(1, core.Display.PlaybackPageFlag);
  EXPECT_EQ(1u, core.Screen.Grid.FirstNumber);
  EXPECT_EQ(PagePair{}, core.PageBytes);
  EXPECT_EQ(redraw::kPageChanged, core.Display.RedrawMask & redraw::kPageChanged);
  core.SelectPageForDisplay(9);
  EXPECT_EQ(0, core.Display.PlaybackPageFlag);
  EXPECT_EQ((PagePair{2, 0}), core.PageBytes);
  EXPECT_EQ(2u * 24 + 1, core.Screen.Grid.FirstNumber);
  // Paged faders on fader page 1 halve the page size of this panel.
  core.Services.Panel->FaderLayout = 1;
  core.Display.PagedFadersFlag = 1;
  core.SelectPageForDisplay(9);
  EXPECT_EQ(2u * 12 + 1, core.Screen.Grid.FirstNumber);
}

// After start-up every list opens on its first page, but for the lists with
// built-in entries, which open on those.
TEST(CorePages, ListsStartOnTheirFirstPageOrTheirBuiltInEntries) {
  CConsoleCore core{ConsoleCoreDeps{}};
  struct Case {
    const char* name;
    std::uint32_t display, entry_type, bank, first;
  };
  const Case cases[] = {
      {"shows", 27, kObjNone, 9999, 1},
      {"device types", 24, kObjNone, 9999, 1},
      {"chase steps", 18, kObjStep, 9999, 1},
      {"scenes", 12, kObjScene, 9999, 1},
      {"focus libraries", 15, kObjLib, 0, 1},
      {"colour libraries at the colour presets", 15, kObjLib, 1, 61},
      {"groups at the built-in groups", 16, kObjGroup, 9999, 61},
      {"effects at the built-in effects", 17, kObjEffect, 9999, 49},
  };
  for (const Case& c : cases) {
    core.Path.CurrentLevel = 1;
    core.Path.ObjectTypes[1] = c.entry_type;
    core.Path.SelectedLibraryBank = c.bank;
    core.SelectPageForDisplay(c.display);
    EXPECT_EQ(core.Screen.Grid.FirstNumber, c.first) << c.name;
  }
}

TEST(CorePages, PlaybackIndexOnPageCountsPagesAndRows) {
  CConsoleCore core{ConsoleCoreDeps{}};
  core.Services.Panel->FaderLayout = 1;
  core.PageBytes = {2, 1};
  EXPECT_EQ(2u * 24 + 3, core.PlaybackIndexOnPage(3, false));
  EXPECT_EQ(2u * 24 + 12 + 3, core.PlaybackIndexOnPage(3, true));
  core.Display.PagedFadersFlag = 1;  // fader page 1 of a paged panel holds 12
  EXPECT_EQ(2u * 12 + 3, core.PlaybackIndexOnPage(3, false));
  core.Services.Panel->PageSizeMode = 0;
  EXPECT_EQ(2u * 20 + 20 + 3, core.PlaybackIndexOnPage(3, true));
}

TEST(CorePages, MainAreaComposition) {
  CConsoleCore core{ConsoleCoreDeps{}};
  core.Display.DisplayMode = 2;
  core.Display.RedrawMask = 0;
  core.Display.RedrawRequests = 0;
  core.ComposeMainArea();
  EXPECT_EQ(2u, core.Display.PagedDisplayMode);
  EXPECT_EQ(redraw::kScreen, core.Display.RedrawMask & redraw::kScreen) << "a new display is composed";
  EXPECT_EQ(1u, core.Screen.Grid.FirstNumber);
  EXPECT_EQ(repaint::kScreen, core.Display.RedrawRequests & repaint::kScreen) << "a new display repaints the screen";
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_EQ(5u, core.Screen.Grid.Rows);
  EXPECT_EQ(4u, core.Screen.Grid.Columns);
  EXPECT_EQ(0u, core.Screen.Grid.RowMajor);
  EXPECT_TRUE(core.Screen.MessageArea.Empty());

  // A page build: the info text in front of the cleared cells.
  core.Screen.Grid.Cells[0].SetText("gone");
  core.InfoText.SetText("NOT YET");
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_STREQ("", core.Screen.Grid.Cells[0].Text);
  EXPECT_STREQ("NOT YET", core.Screen.MessageArea.Text);
  // The same text keeps its scroll position.
  core.Screen.MessageArea.FirstShownLine = 2;
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_EQ(2u, core.Screen.MessageArea.FirstShownLine);

  // The message display shows the message, the tip its info text.
  core.Display.DisplayMode = 21;
  core.Display.MessageNumber = msg::IllegalNumber.value;
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_STREQ(MessageText(msg::IllegalNumber), core.Screen.MessageArea.Text);
  EXPECT_EQ(3u, core.Screen.Grid.Rows) << "display modes above 8 on a sized panel: 3 x 4";
  core.Display.MessageNumber = 147;
  core.InfoText.SetText("DID YOU KNOW?");
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_STREQ("DID YOU KNOW?", core.Screen.MessageArea.Text);
  // The tip asks for questions on the command line, without the prompt, and
  // names the contact on the extra line; other displays empty the extra line.
  EXPECT_STREQ(kTipCommandLine, core.Screen.CommandLine.Text());
  EXPECT_STREQ(kTipContactLine, core.Screen.ExtraLine.Text());
  core.Screen.ExtraLine.Clear(1);
  core.Display.DisplayMode = 2;
  core.Services.Panel->PageSizeMode = 0;  // no TIME line either
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_STREQ("", core.Screen.ExtraLine.Text());
  // An empty info text empties the area.
  core.InfoText.Clear();
  core.Composers().ComposePanelState(core.Display.DisplayMode, redraw::kScreen);
  EXPECT_TRUE(core.Screen.MessageArea.Empty());
}

}  // namespace
