// The console core's side of the page memory and of the main area.
#include <cstring>

#include "controller/console_core.h"
#include "engine/panel_control_state.h"
#include "renderer/display_page.h"
#include "tables/automatic_objects.h"
#include "tables/builtin_effects.h"

void CConsoleContext::SelectPageForDisplay(std::uint32_t displayMode) {
  PageContext context;
  context.EntryLevelType = Path.CurrentLevel < 9 ? Path.ObjectTypes[Path.CurrentLevel] : kObjNone;
  context.FixtureSet = Selections.FixtureSet;
  context.LibraryBank = Path.SelectedLibraryBank;
  context.EffectField = Features().EffectsEditorField();
  context.LiveDisplayKind = Composers().LiveDisplayKind();
  // The core keeps no selection kind apart from the entry level, so a
  // selection's page follows the entry level.
  context.PanelSizeCode = Services.Panel->PageSizeMode.load();
  const std::uint32_t faderPage = Services.Panel->FaderLayout.load();
  context.FaderPage = faderPage >= 1 && faderPage <= 3 ? faderPage : 2;
  context.PagedFaders = Display.PagedFadersFlag != 0;
  const PageSelection s = DisplayPages.SelectPageForDisplay(displayMode, context, PageBytes);
  Display.PlaybackPageFlag = s.PlaybackPage ? 1 : 0;
  Screen.Grid.FirstNumber = s.FirstNumber;
  if (s.PageChanged) Display.RedrawMask |= redraw::kPageChanged;
  // A touched cell names the number it shows on the page now selected.
  RecomputeMapperContext();
}

void CConsoleCore::ComposeMainArea() {
  // A set chosen on the same display brings that set's page; the effects
  // editor shows the effects, the waves or the fixtures by its field, each
  // on its own page.
  const std::uint32_t effect_display =
      Display.DisplayMode == 32 ? EffectEditorDisplay(Composers().LiveDisplayKind(), Features().EffectsEditorField()) : 0;
  if (Display.DisplayMode == Display.PagedDisplayMode && Selections.FixtureSet == Display.PagedFixtureSet &&
      effect_display == Display.PagedEffectDisplay)
    return;
  Display.PagedDisplayMode = Display.DisplayMode;
  Display.PagedFixtureSet = Selections.FixtureSet;
  Display.PagedEffectDisplay = effect_display;
  SelectPageForDisplay(Display.DisplayMode);
  Display.RedrawMask |= redraw::kScreen;
  Display.RedrawRequests |= repaint::kScreen;
}

void CConsoleContext::ResetListPages() {
  const std::uint32_t sizeMode = Services.Panel->PageSizeMode.load();
  const std::uint32_t items = GetFaderPageSize(sizeMode, Services.Panel->FaderLayout.load(), Display.PagedFadersFlag != 0);
  const std::uint32_t rowItems = CellsPerScreen(sizeMode);
  const auto at = [&](std::uint32_t item) {
    return PagePair{static_cast<std::uint8_t>(item / items),
                    static_cast<std::uint8_t>(item % items / rowItems)};
  };
  // The lists with built-in entries open on them: the built-in groups, the
  // colour presets of the colour bank, the built-in effects.
  DisplayPages.Reset({{PageMemory::ObjectList(kObjGroup), at(automatic::kFirstGroup)},
                      {PageMemory::kBank1, at(automatic::kFirstColour)},
                      {PageMemory::ObjectList(kObjEffect), at(automatic::kFirstEffect)}},
                     PageBytes);
}

std::uint32_t CConsoleContext::PlaybackIndexOnPage(std::uint32_t n, bool with_row) const {
  const std::uint32_t sizeMode = Services.Panel->PageSizeMode.load();
  std::uint32_t index =
      PageBytes.Page * GetFaderPageSize(sizeMode, Services.Panel->FaderLayout.load(), Display.PagedFadersFlag != 0) + n;
  if (with_row) index += PageBytes.Row * CellsPerScreen(sizeMode);
  return index;
}
