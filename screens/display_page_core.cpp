// The console core's side of the page memory and of the main area.
#include <cstring>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"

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
  if (DisplayMode == PagedDisplayMode) return;
  PagedDisplayMode = DisplayMode;
  SelectPageForDisplay(DisplayMode);
  RedrawMask |= 0x01;
  RedrawRequests |= 0x10 | 0x08 | 0x04;  // the whole screen
}
