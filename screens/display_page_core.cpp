// The console core's side of the page memory and of the main area.
#include <cstring>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "screens/message_table.h"
#include "screens/tips.h"

namespace {
constexpr std::uint32_t kMessageDisplayMode = 21;
constexpr std::uint8_t kTipMessage = 147;
}  // namespace

void CConsoleCore::SelectPageForDisplay(std::uint32_t displayMode) {
  PageContext context;
  context.EntryLevelType = CurrentLevel < 9 ? ObjectTypes[CurrentLevel] : kObjNone;
  context.FixtureSet = FixtureSet;
  context.LibraryBank = SelectedLibraryBank;
  // The effects editor's field and the selection kind join here once the
  // core keeps them; until then the effect display and every selection
  // follow the entry level.
  context.PanelSizeCode = PageSizeMode.load();
  const std::uint32_t faderPage = FaderLayout.load();
  context.FaderPage = faderPage >= 1 && faderPage <= 3 ? faderPage : 2;
  context.PagedFaders = PagedFadersFlag != 0;
  const PageSelection s = DisplayPages.SelectPageForDisplay(displayMode, context, PageBytes);
  PlaybackPageFlag = s.PlaybackPage ? 1 : 0;
  Grid.FirstNumber = s.FirstNumber;
  if (s.PageChanged) RedrawMask |= kPageChangedFlag;
}

void CConsoleCore::ComposeMainArea() {
  if (DisplayMode != PagedDisplayMode) {
    PagedDisplayMode = DisplayMode;
    SelectPageForDisplay(DisplayMode);
    RedrawMask |= 0x01;
    RedrawRequests |= 0x10 | 0x08 | 0x04;  // the whole screen
  }
  if (!(RedrawMask & 0x01)) return;
  RedrawMask &= ~0x01;
  ShapeCellGrid(Grid, DisplayMode, PageSizeMode.load());
  // The renderers of the display modes fill the cells here as they come.

  // The info text takes the main area whatever the display; the message
  // display shows the message's own text, except the tip, which is info text
  // and asks for questions on the two lines.
  const char* text = InfoText.c_str();
  ExtraLine.Clear(0);
  if (DisplayMode == kMessageDisplayMode && MessageNumber != kTipMessage) {
    const char* message = MessageText(MessageNumber);
    text = message ? message : "";
  } else if (DisplayMode == kMessageDisplayMode) {
    CommandLine.Clear(0, kTipCommandLine);
    ExtraLine.Clear(0, kTipContactLine);
  }
  RedrawRequests |= 0x08;
  // The same text keeps the place the wheel scrolled it to.
  if (std::strncmp(MessageArea.Text, text, sizeof MessageArea.Text - 1) != 0) {
    MessageArea.SetText(text);
  }
  RedrawRequests |= 0x04;
}
