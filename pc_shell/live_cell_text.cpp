/*
 * Builds the text and colours of one live grid cell, and holds the grid base that writes them.
 * ComposeLiveCell turns a LiveParameterState into a LiveCellLook: a level text with its marks and
 * a time text. It calls OwnerColours last, because the colours depend on whether a time text came
 * out. CLiveGrid takes its base colours from the scheme, and Apply writes a look into a cell,
 * redrawing only on a change.
 */
#include "pc_shell/live_cell_text.h"

#include <algorithm>
#include <cstdio>

namespace {

// A time or delay counts only when it is neither 0 nor kNoGridTime.
bool Set(std::uint32_t t) { return t != 0 && t != kNoGridTime; }

CellColours Scheme(std::uint32_t scheme, std::uint32_t back, std::uint32_t fore) {
  return {SchemeColour(scheme, back), SchemeColour(scheme, fore)};
}

// Colours by the owning slot; none for a part that keeps its colours.
constexpr CellColours kExamColours{Rgb(0, 0, 180), Rgb(255, 255, 255)};

// Fields left empty keep the cell's colours. Exam view is checked first, then owner slots 255, 0,
// 1, 2 and 4. Any other slot is coloured by what its playback plays.
void OwnerColours(const LiveParameterState& p, bool blind, bool exam, bool alternate, bool has_time_text,
                  std::uint32_t s, LiveCellLook& look) {
  if (exam) {
    look.level_colours = kExamColours;
    // In exam view a selected cell's time colours are left as they are.
    if (!p.selected) look.time_colours = p.exam_has_time ? kExamColours : Scheme(s, 14, 15);
    return;
  }
  switch (p.owner) {
    case 255:
      // With a second-set time nothing is set. A level of 0 keeps the background and changes only
      // the foreground.
      if (!p.second_has_time)
        look.level_colours = p.level != 0 ? Scheme(s, 57, 58) : CellColours{kKeepColour, SchemeColour(s, 58)};
      return;
    case 0:
      // This order means a selected cell in blind always takes the blind colours. Only outside
      // blind does alternate_highlight drop a selected cell to the unselected branch.
      if (p.selected && blind) {
        look.level_colours = Scheme(s, 6, 7);
        if (has_time_text) look.time_colours = Scheme(s, 10, 11);
      } else if (p.selected && !alternate) {
        look.level_colours = Scheme(s, 4, 5);
      } else if (blind) {
        // Blind, unselected: both rows share one pair.
        look.level_colours = look.time_colours = Scheme(s, 10, 11);
      } else {
        look.level_colours = Scheme(s, 8, 9);
        look.time_colours = Scheme(s, 59, 60);
      }
      return;
    // Owners 1 and 4 set only the level colours, so their time row keeps its colours.
    case 1: look.level_colours = Scheme(s, 0, 1); return;
    case 2:
      look.level_colours = Scheme(s, 2, 3);
      look.time_colours = Scheme(s, 0, 0);
      return;
    case 4: look.level_colours = Scheme(s, 49, 50); return;
    default: break;
  }
  switch (p.owner_plays) {
    case OwnerPlays::kScene: look.level_colours = Scheme(s, 43, 44); break;
    case OwnerPlays::kCue: look.level_colours = Scheme(s, 47, 48); break;
    case OwnerPlays::kChase: look.level_colours = Scheme(s, 45, 46); break;
    case OwnerPlays::kNothing: look.level_colours = Scheme(s, 14, 14); break;
  }
  // The time row keeps its background and only takes a new foreground.
  look.time_colours = CellColours{kKeepColour, SchemeColour(s, 60)};
}

}  // namespace

// Example: wide 0x8000 gives 0x80 = 128, and 128*100/255 = 50, so "50". A wide value under 0x100
// becomes 1 and shows "zr". A narrow value over 255 shows "FL".
std::string LiveLevelText(std::uint16_t level, bool wide) {
  std::uint32_t l = level;
  if (wide) l = std::max<std::uint32_t>(level >> 8, 1);
  if (l <= 2) return "zr";
  if (l >= 255) return "FL";
  return std::to_string(l * 100 / 255);
}

// The value is read in hundredths: 12345 gives 12345/6000 = 2 minutes, 123%60 = 3 seconds and
// 45/10 = 4 tenths, so "2:03.4".
std::string GridTimeText(std::uint32_t t) {
  if (t == 0 || t == kNoGridTime) return "---";
  if (t == 0xFFFFFFFEu) return "Infinite";
  if (t == 1) return "Cut";
  char buf[24];
  std::snprintf(buf, sizeof buf, "%u:%02u.%u", t / 6000, t / 100 % 60, t % 100 / 10);
  return std::string(buf).substr(0, 12);
}

LiveCellLook ComposeLiveCell(const LiveParameterState& p, bool time_rows, bool blind,
                             std::uint32_t scheme, LibraryMark mark, bool exam, bool alternate_highlight) {
  LiveCellLook look;
  // A zero level with no second-set time gives empty texts in the empty colours, even when this
  // cell has a time or delay.
  if (p.level == 0 && !p.second_has_time) {
    look.level_colours = look.time_colours = Scheme(scheme, 14, 15);
    return look;
  }
  const bool timed = Set(p.time) || Set(p.delay);
  // Here the second set has a time but this cell has none, and nothing owns it: the look stays
  // empty and keeps the cell's colours.
  if (!timed && p.level == 0 && p.owner == 255 && !exam) return look;
  std::string level = p.level != 0 ? LiveLevelText(p.level, p.wide) : std::string();
  // With time rows, a delay wins over a fade time. Example: delay 250 gives "0:02.5 D". Without
  // time rows, a timed cell only gets the "T/" prefix.
  if (time_rows) {
    if (Set(p.delay))
      look.time = GridTimeText(p.delay) + " D";
    else if (Set(p.time))
      look.time = GridTimeText(p.time) + " T";
  } else if (timed) {
    level = "T/" + level;
  }
  // kNumber marks only libraries 1..83; a higher number gets no mark.
  if (p.library != 0) {
    if (mark == LibraryMark::kStar)
      level += '*';
    else if (p.library <= 83)
      level += " (F" + std::to_string(p.library) + ")";
  }
  // The effect mark needs an owner, except in exam view.
  if (p.effect && (p.owner != 255 || exam)) level += '#';
  if (!p.step_name.empty()) level += "." + p.step_name;
  look.level = std::move(level);
  OwnerColours(p, blind, exam, alternate_highlight, !look.time.empty(), scheme, look);
  return look;
}

CLiveGrid::CLiveGrid(GridKind kind, std::uint32_t scheme_) : CGridModel(kind), scheme(scheme_) {
  margin = 1;
  grid_background = SchemeColour(scheme, 14);
  text_background = SchemeColour(scheme, 16);
  text_colour = SchemeColour(scheme, 17);
}

void CLiveGrid::ClearDisplay() {
  DeleteAllItems();
  Invalidate();
  built_ = false;
}

void CLiveGrid::ScrollDisplay(std::uint32_t axis, std::int32_t value) {
  const ScrollAction a = value >= 1 ? ScrollAction::kLineForward : ScrollAction::kLineBack;
  if (axis == 1) ScrollColumns(a);
  if (axis == 0) ScrollRows(a);
}

// SetColours goes before the || so it runs even when the text already changed. kKeepColour takes
// the cell's current back or fore.
void CLiveGrid::Apply(int row, int column, const std::string& text,
                      const std::optional<CellColours>& colours) {
  bool changed = SetText(row, column, text);
  if (colours) {
    const GridCellData* cell = Cell(row, column);
    if (!cell) return;
    const GridColour back = colours->back == kKeepColour ? cell->back : colours->back;
    const GridColour fore = colours->fore == kKeepColour ? cell->fore : colours->fore;
    changed = SetColours(row, column, back, fore) || changed;
  }
  if (changed) RedrawCellDirect(row, column);
}
