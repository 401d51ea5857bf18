// The selection pages of the object screens (one object number a cell, with
// its name and its mark), the built-in items that share their number range,
// the entries of a snap, the playback grid of the live screens and the list
// of effect waves.
#include "composers/cell_pages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "controller/console_context.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "features/effects/effects.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "renderer/cell_text.h"
#include "renderer/display_page.h"
#include "show_data/device_library.h"
#include "show_data/effect_waves.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/automatic_objects.h"
#include "tables/builtin_effects.h"
#include "tables/value_texts.h"

namespace {

// Directory kind of each display object type (PlayBack has none).
constexpr std::uint32_t kKindOfType[11] = {0, 1, 4, 5, 3, 8, 9, 2, 0, 7, 5};
// The directory kind under which PlaybackNameLine looks up a Qlist, by the page part of a cue's
// assignment number.
constexpr std::uint32_t kQlistKind = 7;

// Item number of the first colour preset; FillColourPresetCells subtracts it from a page item to
// get the preset's index in the automatic table.
constexpr std::uint32_t kFirstPresetItem = automatic::kFirstColour;

// FillBuiltInEffectCells keeps its loop between these two item numbers, so items outside them are
// never asked for a name.
constexpr std::uint32_t kFirstBuiltInEffect = automatic::kFirstEffect;
constexpr std::uint32_t kLastBuiltInEffect = automatic::kLastEffect;

// Built-in groups start at the first of these and device library slots at the second; subtracting
// each from a page item gives the group index or the library slot.
constexpr std::uint32_t kFirstBuiltInGroup = automatic::kFirstGroup;
constexpr std::uint32_t kFirstDeviceItem = automatic::kFirstDeviceGroup;

// The state glyphs are written into the cell text as single characters through a char cast.
constexpr std::uint32_t kGlyphWaiting = 139;
constexpr std::uint32_t kGlyphHeld = 138;
constexpr std::uint32_t kGlyphFadingOut = 145;
constexpr std::uint32_t kGlyphForward = 136;
constexpr std::uint32_t kGlyphBackward = 137;
constexpr std::uint32_t kGlyphSoundToLight = 140;
// Values of the last moved wheel parameter that PlaybackRateLine tests; any other value makes it
// show the playback's rate.
constexpr std::uint32_t kWheelFade = 1;
constexpr std::uint32_t kWheelEffect = 2;
// Bits of CPlayback::Flags() that select a cell: rate on grid kind 6, level on kind 7, selected on
// kinds 1 and 2 outside edit.
constexpr std::uint32_t kPlaybackFlagRate = 0x08;
constexpr std::uint32_t kPlaybackFlagLevel = 0x10;
constexpr std::uint32_t kPlaybackFlagSelected = 0x40;

// Types of 11 and above map to kind 0, which FillObjectCells treats as having no directory
// objects: no lookup and no own selection.
std::uint32_t KindOfType(std::uint32_t type) { return type < 11 ? kKindOfType[type] : 0; }

// The last number a page of `cells` offers for the type: limits below 1000
// come down to whole pages.
std::uint32_t PageLimit(std::uint32_t type, std::uint32_t cells) {
  // Example: a limit of 250 on a 20-cell page gives 250 - 250 % 20 = 240, so cells for 241 to 250
  // come out empty; a limit of 1000 or more, or zero cells, is returned unchanged.
  const std::uint32_t limit = ObjectLimit(type);
  if (limit >= 1000 || cells == 0) return limit;
  return limit - limit % cells;
}

// UIntToText writes into the free tail and returns its length, which Advance adds to the text.
void PutNumber(CellText& t, std::uint32_t n) { t.Advance(UIntToText(n, t.Tail(), t.Room())); }

// The object part of a playback: the Qlist of a cue, "SUBM" for a submaster
// or an empty assignment, else the kind and the number.
void PutPlaybackObject(CellText& t, const kelvo::PotState& pot) {
  // kNone32 is ruled out first so that "none" never takes the Qlist branch. Numbers of kPageSpan
  // and above carry the Qlist in their page part: the abbreviation is looked up at Mode + 2 and
  // the number shown is n / kPageSpan.
  const std::uint32_t n = pot.AssignmentNum;
  if (n != kNone32 && n >= kPageSpan) {
    t.Put(PlaybackObjectAbbreviation(static_cast<std::uint32_t>(pot.Mode) + 2));
    PutNumber(t, n / kPageSpan);
  } else if (n == kNone32 || n >= kelvo::pb::kFirstTemporaryCue) {
    t.Put("SUBM");
  } else {
    t.Put(PlaybackObjectAbbreviation(static_cast<std::uint32_t>(pot.Mode)));
    PutNumber(t, n);
  }
}

// The tests run in order of precedence: waiting before held, held before fading out, and only a
// playback in none of these shows its chase direction. A playback that is both held and stopping
// therefore shows the held glyph.
char StateMark(const kelvo::CPlayback& p) {
  const std::uint32_t chase = p.Pot.Loop.flags;
  const std::uint32_t flags = p.Flags();
  std::uint32_t glyph;
  if (p.StateValue() == kelvo::pb::Waiting)
    glyph = kGlyphWaiting;
  else if ((chase & kelvo::loop_flag::Manual) || (flags & kelvo::pb::Hold))
    glyph = kGlyphHeld;
  else if (flags & (kelvo::pb::Stopping | kelvo::pb::Releasing))
    glyph = kGlyphFadingOut;
  else
    glyph = (chase & kelvo::loop_flag::Direction) ? kGlyphBackward : kGlyphForward;
  return static_cast<char>(glyph);
}

}  // namespace

// The record is pinned only while its name is read and unpinned straight after. The caller's
// buffer needs room + 1 bytes, because the terminator goes after at most `room` copied characters.
std::size_t CCellPages::CopyObjectName(char* out, ObjectHandle handle, std::size_t room,
                                         bool kind_name) {
  CellText t;
  // The directory is asked only when it exists and the handle is real; otherwise no record is read
  // and only the kind-name fallback can fill the text.
  std::uint8_t* record = core_.Services.Directory && handle != kNoHandle ? core_.Services.Directory->PinRecord(handle) : nullptr;
  if (record) {
    CObjectDirectory::Entry e;
    // The entry's record size bounds how far NamedRecord may read for the name.
    if (core_.Services.Directory->ReadEntry(handle, e)) t.Put(NamedRecord(record, e.record_size).NameText());
    core_.Services.Directory->UnpinRecord(record);
  }
  // Without a name, and only when asked, the kind of the current level stands in, or else the kind
  // on the last object level, cut to six characters.
  if (t.Length() == 0 && kind_name) {
    std::uint32_t type = core_.Path.CurrentLevel < 9 ? core_.Path.ObjectTypes[core_.Path.CurrentLevel] : kObjNone;
    if (type == kObjNone && core_.Path.LastObjectLevel < 9) type = core_.Path.ObjectTypes[core_.Path.LastObjectLevel];
    t.Put(std::string_view(KindName(type)).substr(0, 6));
  }
  // The name part is measured before the bank letter is added, so the return excludes the blank
  // and the letter. Example: name "Wash", room 10 and a bank below 3 copy "Wash", a blank and the
  // letter, and return 4.
  std::size_t name = std::min(t.Length(), room);
  if (name > 0 && core_.Path.SelectedLibraryBank < 3) {
    t.Put(' ');
    t.Put(LibraryLetter(core_.Path.SelectedLibraryBank));
  }
  // This clips the whole text, letter included, to `room`, so a long name can crowd the letter
  // out.
  const std::size_t n = std::min(t.Length(), room);
  std::memcpy(out, t.Data(), n);
  out[n] = '\0';
  return name;
}

void CCellPages::FillObjectCells(std::uint32_t type, std::int32_t selected, std::uint32_t builder,
                                   std::int32_t parent) {
  (void)builder;
  // In edit, ShowObjectInfo may take the screen over; when it reports that it did, no cells are
  // drawn.
  if (core_.Flags.EditFlag && CObjects::Of(core_).ShowObjectInfo(type, selected)) return;
  const std::uint32_t cells = core_.Screen.Grid.CellCount();
  const std::uint32_t kind = KindOfType(type);
  const std::uint32_t limit = PageLimit(type, cells);
  const std::uint32_t parent_number = parent < 0 ? 0 : static_cast<std::uint32_t>(parent);
  std::uint32_t step = core_.Path.PageNumberFlag ? 10 : 1;
  // Cell i offers first + i * step. Example: with first page item 19 and step 1 the cells offer
  // 20, 21, …; with the page-number flag (step 10) they offer 200, 210, ….
  std::uint32_t first = (core_.FirstPageItem() + 1) * step;
  std::uint32_t filled = cells;
  if (core_.Dispatch.StateFlags & state_flag::kPointTyped) {
    // Cell i offers sub-number i of the number being typed, or of the one on
    // the entry level when the point came without digits.
    filled = std::min<std::uint32_t>(cells, 10);
    step = 1;
    const std::int32_t entry = core_.Path.CurrentLevel < 9 ? core_.Path.ObjectNumbers[core_.Path.CurrentLevel] : -1;
    const std::uint32_t from = core_.Entry.TypedNumber != keypad::kNoNumber ? core_.Entry.TypedNumber
                               : entry >= 0                     ? static_cast<std::uint32_t>(entry)
                                                                : 0;
    // Example: typed 37 gives first 30, the first ten cells offer 30 to 39, and the grid's first
    // number becomes 3. Cells from the tenth on are set to text only.
    first = from / 10 * 10;
    core_.Screen.Grid.FirstNumber = first / 10;
    for (std::uint32_t i = 0; i < cells; ++i)
      core_.Screen.Grid.Cells[i].Flags |= i < filled ? kCellDecimalNumbering : kCellTextOnly;
  }
  // The number selection marks the cells itself only when it holds numbers of this kind under the
  // same parent page; otherwise the selected number is marked further down.
  const bool own_selection = kind != 0 && core_.NumberSelection.Count() > 0 &&
                             core_.NumberSelection.Kind() == kind &&
                             core_.NumberSelection.Page() == parent_number;
  for (std::uint32_t i = 0; i < filled; ++i) {
    GridCell& cell = core_.Screen.Grid.Cells[i];
    // Numbers past the page limit are flagged empty and get no lookup.
    const std::uint32_t v = first + i * step;
    if (v > limit) {
      cell.Flags |= kCellEmpty;
      continue;
    }
    // Objects are found by the parent page and the cell's number together, so the same number
    // under another parent is a different object.
    const ObjectHandle h = kind != 0 && core_.Services.Directory ? core_.Services.Directory->FindObject(kind, 0, PagedNumber(parent_number, v))
                                                  : kNoHandle;
    if (h != kNoHandle) {
      // Only a found object clears the empty flag; a cell with no object keeps the flags it
      // already had.
      cell.Flags &= ~kCellEmpty;
      CopyObjectName(cell.Text, h, sizeof cell.Text - 1, true);
    }
    // Selection numbers are held within one page, so the cell's number is reduced by kPageSpan
    // before the test.
    if (own_selection && core_.NumberSelection.IsSelected(v % kPageSpan)) cell.Flags |= kCellSelected;
  }
  // An own selection has already marked its cells, so the selected number and the group selection
  // are not marked a second time.
  if (own_selection) return;
  const bool decimal = (core_.Dispatch.StateFlags & state_flag::kPointTyped) != 0;
  const std::uint32_t first_item = core_.FirstPageItem();
  auto mark = [&](std::uint32_t number) {
    // A number below the step (0 among them) lies on no page.
    if (number < step) return;
    // Example: with step 10, number 230 is item 22 and lands on cell 22 - first_item. With a typed
    // point, number 34 with first 30 lands on cell 4. Anything outside the filled cells is not
    // marked.
    const std::uint32_t item = decimal ? number : number / step - 1;
    const std::uint32_t base = decimal ? first : first_item;
    if (item >= base && item - base < filled) core_.Screen.Grid.Cells[item - base].Flags |= kCellSelected;
  };
  if (selected >= 0) mark(static_cast<std::uint32_t>(selected));
  // On the group page every selected group number is marked as well, even when the selection
  // belongs to another parent.
  if (type == kObjGroup && core_.NumberSelection.Count() > 0)
    for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n)) mark(n);
}

void CCellPages::FillColourPresetCells(std::uint32_t bank, std::uint32_t first_item,
                                         std::int32_t selected) {
  const std::uint32_t cells = core_.Screen.Grid.CellCount();
  // Cells in front of the first preset item are left untouched, and cell index is item -
  // first_item - 1. Example: first item 40 puts item 41 on cell 0.
  for (std::uint32_t item = std::max(kFirstPresetItem, first_item + 1); item <= first_item + cells;
       ++item) {
    GridCell& cell = core_.Screen.Grid.Cells[item - first_item - 1];
    const std::uint32_t preset = item - kFirstPresetItem;
    // A preset outside the table, or one of another bank's colour type, leaves its cell flagged
    // empty.
    if (preset < automatic::kColourCount && automatic::ColourType(preset) == bank)
      cell.SetText(automatic::ColourName(preset));
    else
      cell.Flags |= kCellEmpty;
  }
  MarkItemCell(first_item, selected);
}

void CCellPages::FillBuiltInEffectCells(std::uint32_t first_item, std::int32_t selected) {
  // The last item is clamped to the last built-in effect; a null or empty name leaves the cell as
  // it was.
  const std::uint32_t last = std::min(first_item + core_.Screen.Grid.CellCount(), kLastBuiltInEffect);
  for (std::uint32_t item = std::max(kFirstBuiltInEffect, first_item + 1); item <= last; ++item) {
    const char* name = automatic::BuiltInEffectName(item);
    if (name && *name) core_.Screen.Grid.Cells[item - first_item - 1].SetText(name);
  }
  MarkItemCell(first_item, selected);
}

void CCellPages::FillGroupAndDeviceCells(std::uint32_t first_item, std::int32_t selected) {
  const std::uint32_t end = first_item + core_.Screen.Grid.CellCount();
  const kelvo::CDeviceLibrary* library = core_.Services.Rig ? core_.Services.Rig->Library() : nullptr;
  // Each item is tried as a built-in group first; only past the groups does it count as a device
  // library slot.
  for (std::uint32_t item = std::max(kFirstBuiltInGroup, first_item + 1); item <= end; ++item) {
    GridCell& cell = core_.Screen.Grid.Cells[item - first_item - 1];
    const std::uint32_t group = item - kFirstBuiltInGroup;
    // For items below the first device item this subtraction wraps around, so the branch tests
    // `item >= kFirstDeviceItem` before it uses `slot`.
    const std::uint32_t slot = item - kFirstDeviceItem;
    if (group < automatic::kPatternGroups) {
      cell.SetText(automatic::GroupName(group));
    } else if (library && item >= kFirstDeviceItem && slot < kelvo::CDeviceLibrary::kSlots) {
      const kelvo::DeviceType& device = library->Slot(slot);
      if (!device.IsFree())
        cell.SetText(std::string(device.FullName, strnlen(device.FullName, sizeof device.FullName)).c_str());
    }
  }
  MarkItemCell(first_item, selected);
}

void CCellPages::MarkItemCell(std::uint32_t first_item, std::int32_t number) {
  // This returns for -1 (none), zero, and numbers on earlier pages. Example: first item 40 and
  // number 45 mark cell 4; numbers past the last cell are ignored.
  if (number <= static_cast<std::int32_t>(first_item)) return;
  const std::uint32_t cell = static_cast<std::uint32_t>(number) - first_item - 1;
  if (cell < core_.Screen.Grid.CellCount()) core_.Screen.Grid.Cells[cell].Flags |= kCellSelected;
}

void CCellPages::FillSnapPlaybackCells(const kelvo::SnapRecord* snap,
                                         std::uint32_t selected_entry) {
  // Entries run from the page's first item and stop at kPotCount, so cells past the last entry are
  // not written.
  if (!snap) return;
  const std::uint32_t first = core_.FirstPageItem();
  const std::uint32_t cells = core_.Screen.Grid.CellCount();
  for (std::uint32_t i = 0; i < cells; ++i) {
    const std::uint32_t entry = first + i;
    if (entry >= kelvo::kPotCount) break;
    GridCell& cell = core_.Screen.Grid.Cells[i];
    // The selected entry is marked even when it is empty, so an empty slot can still show as
    // chosen.
    if (entry == selected_entry) cell.Flags |= kCellSelected;
    const kelvo::PotState pot = snap->Entry(entry);
    if (pot.Mode == kelvo::PlaybackKind::kEmpty) continue;
    CellText t;
    t.Put(PlaybackObjectAbbreviation(static_cast<std::uint32_t>(pot.Mode)));
    PutNumber(t, pot.AssignmentNum);
    t.WriteTo(cell);
  }
}

void CCellPages::FillHeldSnapCells(std::uint32_t display_mode) {
  std::uint32_t selected = kNone32;
  // The deepest level holding a numbered playback wins; its number counts from 1 and entries from
  // 0, hence the - 1.
  for (std::uint32_t l = 0; l < 9; ++l)
    if (core_.Path.ObjectTypes[l] == kObjPlayBack && core_.Path.ObjectNumbers[l] > 0)
      selected = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[l]) - 1;
  const bool listed = CObjects::Of(core_).ReadListedSnap(
      [&](const kelvo::SnapRecord& snap) { FillSnapPlaybackCells(&snap, selected); });
  // When no snap is listed the cells are left as they were, without the blanking below.
  if (!listed) return;
  // 40 shows the first ten entries of its page, 41 the last ten.
  const std::uint32_t from = display_mode == 40 ? 10 : 0;
  const std::uint32_t to = display_mode == 40 ? kGridCellCount : display_mode == 41 ? 10 : 0;
  // Assigning the flags also drops any selected mark the fill set on these cells.
  for (std::uint32_t i = from; i < to; ++i) core_.Screen.Grid.Cells[i].Flags = kCellEmpty;
}

void CCellPages::FillPlaybackGrid(std::uint32_t grid_kind, std::uint32_t clear) {
  // A clear lays the grid out as 5 rows by 4 columns, which gives the 20 cells the loop below
  // fills from the pot slots.
  if (clear) {
    core_.Screen.Grid.Clear();
    core_.Screen.Grid.Rows = 5;
    core_.Screen.Grid.Columns = 4;
    core_.Screen.Grid.RowMajor = 0;
  }
  const bool wide = core_.Refresh.WideMessage != 0;
  // A wide message shows both lines. Without it, grid kind 1 shows only the state mark and every
  // other kind shows only the object.
  const bool show_state = wide || grid_kind == 1;
  const bool show_object = wide || grid_kind != 1;
  const bool sound_to_light = core_.Services.Header->HasFlag(kelvo::SystemFlag::S2L);
  for (std::uint32_t i = 0; i < 20; ++i) {
    const kelvo::CPlayback* p = core_.PlaybackInSlot(kelvo::kFirstPotSlot + i);
    // A missing or empty playback leaves its cell as the grid had it.
    if (!p || p->Pot.Mode == kelvo::PlaybackKind::kEmpty) continue;
    CellText t;
    if (show_state) {
      t.Put(StateMark(*p));
      if (sound_to_light && (p->Pot.Loop.flags & kelvo::loop_flag::S2L))
        t.Put(static_cast<char>(kGlyphSoundToLight));
    }
    if (show_object) PutPlaybackObject(t, p->Pot);
    // The line break ends the first line; the kind's own second line follows.
    t.Put('\n');
    GridCell& cell = core_.Screen.Grid.Cells[i];
    switch (grid_kind) {
      case 1:
      case 2:
        PlaybackNameLine(t, *p, show_object);
        // In edit, the cell of the playback whose number (from 1) sits on level 1 is marked;
        // outside edit, the playback's own selected flag decides.
        if (core_.Flags.EditFlag ? core_.Path.ObjectTypes[1] == kObjPlayBack && core_.Path.ObjectNumbers[1] == static_cast<std::int32_t>(i + 1)
                     : (p->Flags() & kPlaybackFlagSelected) != 0)
          cell.Flags |= kCellSelected;
        break;
      case 6:
        PlaybackRateLine(t, *p);
        if (p->Flags() & kPlaybackFlagRate) cell.Flags |= kCellSelected;
        break;
      case 7:
        t.Advance(FractionPercentText(p->OutputLevel(), t.Tail(), t.Room()));
        if (p->Flags() & kPlaybackFlagLevel) cell.Flags |= kCellSelected;
        break;
      default:
        break;
    }
    t.WriteTo(cell);
  }
}

// A pending go comes first and shows "..." with the object about to be loaded. Cue numbers of
// kPageSpan and above show their Qlist's name; anything else shows the assigned object's name. The
// kind name is never used as a fallback here.
void CCellPages::PlaybackNameLine(CellText& t, const kelvo::CPlayback& p, bool object_shown) {
  const std::size_t start = t.Length();
  const std::uint32_t n = p.Pot.AssignmentNum;
  if (const kelvo::PotState* pending = p.PendingGo()) {
    t.Put("...");
    t.Put(PlaybackObjectAbbreviation(static_cast<std::uint32_t>(pending->Mode)));
    PutNumber(t, pending->AssignmentNum);
  } else if (n != kNone32 && n >= kPageSpan) {
    const ObjectHandle qlist = core_.Services.Directory ? core_.Services.Directory->FindObject(kQlistKind, 0, n / kPageSpan) : kNoHandle;
    CopyObjectName(t.Tail(), qlist, t.Room(), false);
    t.Advance(std::strlen(t.Tail()));
  } else {
    CopyObjectName(t.Tail(), p.AssignedObject(), t.Room(), false);
    t.Advance(std::strlen(t.Tail()));
  }
  // If no name was written and the first line has no object on it, the abbreviation and number
  // fill the line so the cell is not blank.
  if (t.Length() == start && !object_shown) PutPlaybackObject(t, p.Pot);
}

void CCellPages::PlaybackRateLine(CellText& t, const kelvo::CPlayback& p) {
  // On the fade wheel only chases show a value, their soft level as a percentage; other playbacks
  // leave the line empty.
  if (core_.Wheels.LastWheelParameter == kWheelFade) {
    if (p.Pot.Mode == kelvo::PlaybackKind::kChase) {
      PutNumber(t, p.Pot.Fade.SoftLevel);
      t.Put('%');
    }
  } else if (core_.Wheels.LastWheelParameter == kWheelEffect) {
    t.Advance(RateToText(p.EffectRatePercent(), t.Tail(), t.Room(), false, true, true));
  } else {
    t.Advance(RateToText(p.RatePercent(), t.Tail(), t.Room(), false, true, false));
  }
}

// Display mode 22: the effect waves, one a cell in table order from the
// page's first item. Outside an effect on level 1 and without "More..." only
// the generic waves are offered; the editor's current wave is selected.
void CCellPages::RenderEffectWaveCells() {
  const kelvo::EffectWave* waves = kelvo::EffectWaveTable();
  // "More..." or an effect on level 1 lists every wave; otherwise only generic ones are offered.
  // Waves with an empty name are always skipped, and a skipped cell keeps its earlier content.
  const bool all = CEffectsEditor::Of(core_).More() || core_.Path.ObjectTypes[1] == kObjEffect;
  const std::uint32_t first = core_.FirstPageItem();
  for (std::uint32_t i = 0; i < core_.Screen.Grid.CellCount() && first + i < kelvo::wave::kCount; ++i) {
    const kelvo::EffectWave& w = waves[first + i];
    const std::string_view name(w.name, strnlen(w.name, sizeof w.name));
    if (name.empty() || (!all && !(w.flags & kelvo::wave::kGeneric))) continue;
    CellText t;
    t.Put(name);
    t.WriteTo(core_.Screen.Grid.Cells[i]);
    if (first + i == CEffectsEditor::Of(core_).Wave()) core_.Screen.Grid.Cells[i].Flags |= kCellSelected;
  }
}
