// Paging of the console screen's main area: how many playbacks one fader page
// holds, the shape of the cell grid, and the page each display context keeps
// for itself while the console moves between displays.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "renderer/cell_grid.h"
#include "show_data/playback_slots.h"

// Display object types of the object path.
enum DisplayObjectType : std::uint32_t {
  kObjNone = 0,
  kObjScene = 1,
  kObjChase = 2,
  kObjSnap = 3,
  kObjLib = 4,
  kObjGroup = 5,
  kObjEffect = 6,
  kObjStep = 7,
  kObjPlayBack = 8,
  kObjQlist = 9,
  kObjCue = 10,
};

// The highest number of each display object type: what NEXT and PREV step
// within, and what a U-key of an object screen may name.
inline constexpr std::uint32_t kLastObjectNumber[kObjCue + 1] = {0, 240, 72, 72, 84, 108, 72, 48, kelvo::kPotCount, 72, 9999};

constexpr std::uint8_t kNoFixtureSet = 255;

// Playbacks on one fader page for the panel size code (0..4) and the fader
// page (1..3); the fader page counts only while the faders are paged.
std::uint32_t GetFaderPageSize(std::uint32_t panelSizeCode, std::uint32_t faderPage,
                               bool pagedFaders);

// Cells on one screen row of a page: 12 on a panel with a size code, else 20.
std::uint32_t CellsPerScreen(std::uint32_t panelSizeCode);

// What the effects editor's display (mode 32) shows, as a display mode: the
// effects (17) while the live display shows effect values and no field is
// chosen, the waves (22) while the wave field (1) is, else the fixtures (42).
std::uint32_t EffectEditorDisplay(std::uint32_t liveDisplayKind, std::uint32_t effectField);

// Clears the grid and gives it the shape of a page build: 3 x 4 row by row for
// display modes above 8 on a panel with a size code, else 5 x 4 column by column.
void ShapeCellGrid(CellGrid& grid, std::uint32_t displayMode, std::uint32_t panelSizeCode);

// The main area between the soft keys: narrow, or the full width while the
// side soft keys are free.
ScreenRect MainAreaRect(bool sideColumnsFree);

// True when none of the side soft keys (slots 0 to 2 and 7 to 9) has a
// function code.
bool SideColumnsFreeFor(const std::uint32_t (&functionCodes)[12]);

// The two page bytes of a display.
struct PagePair {
  std::uint8_t Page = 0;  // page number, from 0
  std::uint8_t Row = 0;   // screen row within the page

  bool operator==(const PagePair&) const = default;
};

// What the page choice reads of the console.
struct PageContext {
  std::uint32_t EntryLevelType = kObjNone;  // display object type at the entry level
  std::uint8_t FixtureSet = kNoFixtureSet;  // 0 channels, 1 spots, 2 extras
  std::uint32_t LibraryBank = 0xFFFFFFFF;   // 0 focus, 1 colour, 2 beam; other: none
  std::uint32_t EffectField = 0;            // effect editor's current field
  std::uint32_t LiveDisplayKind = 1;        // 1 levels, 4 effect values
  std::uint32_t SelectionKind = kObjNone;   // the console's selection kind, 0 none
  std::uint32_t PanelSizeCode = 1;
  std::uint32_t FaderPage = 2;
  bool PagedFaders = false;
};

struct PageSelection {
  std::uint32_t FirstNumber = 1;  // number drawn in front of cell 0
  bool PlaybackPage = false;      // the playback pair was restored
  bool PageChanged = false;       // the page number changed
};

// Each display context remembers its own page. The console's page bytes are
// what the paging keys change; choosing another display puts them back into
// the pair of the display being left and takes the new display's pair.
class PageMemory {
 public:
  PageSelection SelectPageForDisplay(std::uint32_t displayMode, const PageContext& context,
                                     PagePair& pageBytes);

  // First item of the page the bytes show.
  static std::uint32_t FirstItem(const PagePair& bytes, const PageContext& context);

  // The lists that keep a pair: one per display context.
  enum Slot : int {
    kPlayback,
    kSet1,
    kSet2,
    kDmxAddress,
    kParameter,
    kBank0,
    kBank1,
    kBank2,
    kDeviceType,
    kShow,
    kObjectType0,  // one pair per display object type 1..10 follows
    kSlotCount = kObjectType0 + 11,
    kNoSlot = -1,
    kFirstPage = -2,  // page 0, row 0, kept nowhere
  };
  static constexpr int ObjectList(std::uint32_t type) { return kObjectType0 + static_cast<int>(type); }

  struct ListStart {
    int list;  // one of the lists above
    PagePair pair;
  };
  // Every list back to its first page, the given lists at their pairs; the
  // page bytes take the pair of the display shown.
  void Reset(std::initializer_list<ListStart> starts, PagePair& pageBytes);
  // The page of the channels (fixture set 0, which shares the playbacks'
  // page), given the page bytes of the display shown.
  std::uint8_t ChannelPage(const PagePair& pageBytes) const {
    return active_ == kPlayback ? pageBytes.Page : pairs_[kPlayback].Page;
  }

 private:
  static int SlotFor(std::uint32_t displayMode, const PageContext& context);
  static int SetSlot(const PageContext& context);

  PagePair pairs_[kSlotCount];
  int active_ = kNoSlot;
};
