/*
 * Picks the page each display shows and how its cells are numbered. SelectPageForDisplay stores
 * the console's page bytes in the pair of the display being left, asks SlotFor which pair the new
 * display keeps, and loads that pair into the bytes. FirstItem then turns page and row into the
 * first item shown, using GetFaderPageSize and CellsPerScreen. The remaining functions give the
 * grid its shape and the main area its rectangle.
 */
#include "renderer/display_page.h"

#include <initializer_list>

namespace {

// Rows: panel size code 0..4; columns: fader page 0..3 (column 0 unused).
constexpr std::uint32_t kFaderPageSizes[5][4] = {
    {20, 20, 20, 20}, {24, 12, 24, 24}, {48, 24, 48, 48}, {72, 36, 72, 72}, {96, 48, 96, 96},
};

constexpr ScreenRect kNarrowMainArea{48, 30, 224, 150};
constexpr ScreenRect kWideMainArea{0, 30, 320, 150};

}  // namespace

std::uint32_t GetFaderPageSize(std::uint32_t panelSizeCode, std::uint32_t faderPage,
                               bool pagedFaders) {
  // Codes past the table read its last row rather than beyond it.
  std::uint32_t row = panelSizeCode < 5 ? panelSizeCode : 4;
  // Without paged faders, or with a fader page outside 1..3, column 2 is read. For example, panel
  // code 1 gives 24 when not paged and 12 on fader page 1.
  std::uint32_t column = pagedFaders && faderPage >= 1 && faderPage <= 3 ? faderPage : 2;
  return kFaderPageSizes[row][column];
}

std::uint32_t CellsPerScreen(std::uint32_t panelSizeCode) { return panelSizeCode != 0 ? 12 : 20; }

std::uint32_t EffectEditorDisplay(std::uint32_t liveDisplayKind, std::uint32_t effectField) {
  if (liveDisplayKind == 4 && effectField == 0) return 17;
  if (effectField == 1) return 22;
  return 42;
}

void ShapeCellGrid(CellGrid& grid, std::uint32_t displayMode, std::uint32_t panelSizeCode) {
  grid.Clear();
  grid.Columns = 4;
  // Both shapes match CellsPerScreen: 3 x 4 gives the 12 cells of a panel with a size code, and 5
  // x 4 gives the 20 cells otherwise.
  if (displayMode > 8 && panelSizeCode != 0) {
    grid.Rows = 3;
    grid.RowMajor = 1;
  } else {
    grid.Rows = 5;
    grid.RowMajor = 0;
  }
}

ScreenRect MainAreaRect(bool sideColumnsFree) {
  return sideColumnsFree ? kWideMainArea : kNarrowMainArea;
}

bool SideColumnsFreeFor(const std::uint32_t (&functionCodes)[12]) {
  for (int k : {0, 1, 2, 7, 8, 9}) {
    if (functionCodes[k] != 0) return false;
  }
  return true;
}

std::uint32_t PageMemory::FirstItem(const PagePair& bytes, const PageContext& context) {
  // For example, panel code 1 on unpaged faders, at page 2 and row 1, gives 2 * 24 + 1 * 12 = 60,
  // so cell 0 is numbered 61.
  return bytes.Page * GetFaderPageSize(context.PanelSizeCode, context.FaderPage,
                                       context.PagedFaders) +
         bytes.Row * CellsPerScreen(context.PanelSizeCode);
}

int PageMemory::SetSlot(const PageContext& context) {
  switch (context.FixtureSet) {
    case 0: return kPlayback;  // the channels share the playbacks' page
    case 1: return kSet1;
    case 2: return kSet2;
    default: return kNoSlot;
  }
}

int PageMemory::SlotFor(std::uint32_t displayMode, const PageContext& context) {
  switch (displayMode) {
    case 1:
    case 2:
      return kPlayback;
    case 9:
    case 11:
    case 23:
    case 25:
    case 28:
      return SetSlot(context);
    case 26:
    case 29:
    case 42:
      // Without a fixture set these displays page through DMX addresses instead.
      return context.FixtureSet == kNoFixtureSet ? kDmxAddress : SetSlot(context);
    case 10:
      return kParameter;
    case 15:
      return context.LibraryBank < 3 ? kBank0 + static_cast<int>(context.LibraryBank) : kNoSlot;
    case 24:
      return kDeviceType;
    case 27:
      return kShow;
    case 32:
      // The page of what the display shows: the fixtures' page while it
      // shows them, not the effects'.
      switch (EffectEditorDisplay(context.LiveDisplayKind, context.EffectField)) {
        case 17: return kObjectType0 + static_cast<int>(kObjEffect);
        case 22: return kFirstPage;
        // Display 42 always resolves without reaching case 32 again, so this call cannot recurse
        // further.
        default: return SlotFor(42, context);
      }
    case 46:
      return kObjectType0 + static_cast<int>(kObjCue);
    default:
      if (context.EntryLevelType >= kObjScene && context.EntryLevelType <= kObjCue) {
        return kObjectType0 + static_cast<int>(context.EntryLevelType);
      }
      return kFirstPage;
  }
}

PageSelection PageMemory::SelectPageForDisplay(std::uint32_t displayMode,
                                               const PageContext& context, PagePair& pageBytes) {
  PageSelection result;
  // This must happen before active_ changes, or the pages of the display being left would be lost.
  if (active_ >= 0) pairs_[active_] = pageBytes;
  const PagePair before = pageBytes;
  int slot = SlotFor(displayMode, context);
  // kFirstPage also leaves no active pair, so the next switch stores nothing.
  active_ = slot >= 0 ? slot : kNoSlot;
  PagePair next = before;
  if (slot >= 0) {
    next = pairs_[slot];
  } else if (slot == kFirstPage) {
    next = PagePair{};
  }
  // A selection of another kind keeps its page number.
  if (context.SelectionKind != kObjNone && context.SelectionKind != context.EntryLevelType) {
    // Only the page number is kept here; the row still comes from the new pair.
    next.Page = before.Page;
  }
  pageBytes = next;
  result.PlaybackPage = slot == kPlayback;
  result.PageChanged = next.Page != before.Page;
  result.FirstNumber =
      displayMode == 1 || displayMode == 2 ? 1 : FirstItem(pageBytes, context) + 1;
  return result;
}

void PageMemory::Reset(std::initializer_list<ListStart> starts, PagePair& pageBytes) {
  for (PagePair& p : pairs_) p = PagePair{};
  for (const ListStart& s : starts) {
    if (s.list >= 0 && s.list < kSlotCount) pairs_[s.list] = s.pair;
  }
  // With no active pair the bytes go back to page 0, row 0.
  pageBytes = active_ >= 0 ? pairs_[active_] : PagePair{};
}
