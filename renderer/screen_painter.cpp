/*
 * Each Paint takes the pending repaint bits, reads a fresh ScreenContent from the source and
 * compares it, part by part, with the snapshot of the last paint: the zones, the command and extra
 * lines, and the main area with either a message or a grid of cells. Parts that differ are drawn
 * through the painter's draw context, and their rectangles are collected and handed to the update
 * hook. Only the parts actually drawn go into the snapshot. The snapshot's end step also publishes
 * HitState under hitMutex_, so HitTest on another thread matches touches against the layout of a
 * finished paint.
 */
#include "renderer/screen_painter.h"

#include <cstring>

#include "renderer/display_page.h"

// Zones 0 to 2 run down the left edge and 7 to 9 down the right, each 48 x 45. Zones 3 to 6 span
// the top, each 80 x 30. Zones 10 and 11 and the wheel zones 12 to 14, which also carry the lamp
// bit, share the bottom row at y 210, each 64 x 30.
const ScreenZone ScreenZoneTable[kScreenZoneCount] = {
    {0, 120, 48, 45, 2, 0},   {0, 75, 48, 45, 2, 0},    {0, 30, 48, 45, 2, 0},
    {0, 0, 80, 30, 2, 0},     {80, 0, 80, 30, 2, 0},    {160, 0, 80, 30, 2, 0},
    {240, 0, 80, 30, 2, 0},   {272, 30, 48, 45, 2, 0},  {272, 75, 48, 45, 2, 0},
    {272, 120, 48, 45, 2, 0}, {192, 210, 64, 30, 2, 0}, {64, 210, 64, 30, 2, 0},
    {0, 210, 64, 30, 3, 0},   {128, 210, 64, 30, 3, 0}, {256, 210, 64, 30, 3, 0},
};

namespace {

constexpr int kCommandLineY = 181;
constexpr int kExtraLineY = 195;
constexpr std::uint32_t kLabelColour = kColourBackground;

// These are the side columns: the only soft keys HitTest may skip and the only ones PaintZones may
// leave unframed.
bool IsSideZone(int k) { return (k >= 0 && k <= 2) || (k >= 7 && k <= 9); }

// Compares no further than the buffer size, so a line that fills all 256 bytes without a
// terminator still compares within bounds.
bool SameText(const char* a, const char* b) { return std::strncmp(a, b, kCommandLineSize) == 0; }

// The line's text, terminated even when the source filled every byte.
void CopyLine(char (&dst)[kCommandLineSize], const char (&src)[kCommandLineSize]) {
  std::memcpy(dst, src, kCommandLineSize);
  dst[kCommandLineSize - 1] = '\0';
}

}  // namespace

void CellLayout::CellOrigin(std::uint32_t i, int& x, int& y) const {
  std::uint32_t row, column;
  // A row-major grid fills a row before moving down; for example, with 4 columns cell 6 is row 1,
  // column 2, at OriginX + 2 * CellWidth. A column-major grid fills a column first. A zero count
  // of columns or rows puts every cell at the origin instead of dividing by zero.
  if (RowMajor) {
    row = Columns ? i / Columns : 0;
    column = Columns ? i % Columns : 0;
  } else {
    row = Rows ? i % Rows : 0;
    column = Rows ? i / Rows : 0;
  }
  x = static_cast<int>(OriginX + column * CellWidth);
  y = static_cast<int>(OriginY + row * CellHeight);
}

CScreenPainter::CScreenPainter() { ResetSnapshot(0, 0); }

void CScreenPainter::ResetSnapshot(std::uint32_t firstNumber, std::uint8_t sideColumns) {
  // Empties every part the paint compares against, so the next comparison finds any text or cell
  // with content changed.
  snapshot_ = Snapshot{};
  snapshot_.Grid.Clear();
  snapshot_.Grid.FirstNumber = firstNumber;
  snapshot_.SideColumnsFree = sideColumns;
}

CellLayout CScreenPainter::Layout() const {
  // Copied out under the lock that TakeSnapshot holds while publishing, so a reader on another
  // thread never sees a half-written layout.
  std::lock_guard lock(hitMutex_);
  return hit_.Layout;
}

void CScreenPainter::AddChangedRect(std::int32_t x, std::int32_t y, std::int32_t w,
                                    std::int32_t h) {
  // Only 99 slots are used, one fewer than the array holds; rectangles past that are dropped for
  // this paint.
  if (changedCount_ < kMaxChangedRects - 1) changed_[changedCount_++] = {x, y, w, h};
}

void CScreenPainter::FlushChangedRects() {
  for (int i = 0; i < changedCount_; ++i) {
    if (updateHook_) updateHook_(changed_[i]);
  }
  // Emptied even when no hook is set, so rectangles never carry over into the next paint.
  changedCount_ = 0;
}

std::uint8_t CScreenPainter::Paint(ScreenSurface& surface) {
  // A held screen stays exactly as it is, even for a full repaint; what was
  // asked for meanwhile waits for the first paint after the hold.
  if (hold_.load() == 1) return changeFlags_.load();
  // exchange takes and clears the bits in one step, so a request OR-ed in after this line waits
  // for the next paint instead of being lost.
  std::uint8_t flags = changeFlags_.exchange(0);
  if (firstPaint_) {
    flags = repaint::kAll;
    firstPaint_ = false;
  }
  // taken is what the caller reports as changed; the side-column switch below widens flags but
  // does not change taken.
  const std::uint8_t taken = flags;
  // Right and bottom are exclusive, so column 319 and row 239 are left for the outer frame.
  if (flags == repaint::kAll) surface.FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1,
                                             kColourBackground);
  // Zone changes alone wait for the next paint with text or main-area bits:
  // the zones are compared with the snapshot then.
  if (!(flags & (repaint::kMainArea | repaint::kTextLines))) return taken;

  surface_ = &surface;
  dc_.SetDrawTarget(&surface, 0, 0);
  dc_.SelectScreenFont(kFontLight);
  current_ = ScreenContent{};
  if (source_) source_->ReadScreen(current_);

  // The side columns decide between the narrow and the wide main area, so a change in them redraws
  // everything.
  if (current_.SideColumnsFree != snapshot_.SideColumnsFree) flags = repaint::kAll;
  bool full = false;
  if (flags == repaint::kAll) {
    ResetSnapshot(current_.Grid.FirstNumber, 255);
    surface.FillRect(0, 0, kScreenWidth, kScreenHeight, kColourBackground);
    full = true;
  }
  // Per-paint markers, set by the part painters and turned into changed rectangles below.
  std::memset(zoneChanged_, 0, sizeof zoneChanged_);
  extraLineChanged_ = false;
  commandLineChanged_ = false;

  // The parts this paint brings up to the source; only those go into the
  // snapshot. The source is read now, so it may already hold what another
  // thread composed and has yet to ask a paint for: a part left undrawn here
  // must still differ from the snapshot when that paint comes.
  std::uint8_t drawn = 0;
  if (flags & repaint::kZones) {
    PaintZones(full);
    drawn |= repaint::kZones;
  }
  // When the progress bar is up, the false answer keeps the text lines out of the snapshot, so
  // they still differ and get drawn once the bar ends.
  if ((flags & repaint::kTextLines) && current_.HasCommandLine && PaintTextLines(full))
    drawn |= repaint::kTextLines;
  if (flags & repaint::kMainArea) {
    PaintMainArea(full);
    drawn |= repaint::kMainArea;
  }

  // A full paint reports no zone or line rectangles.
  if (!full) {
    for (int w = 0; w < kWheelZones; ++w) {
      const ScreenZone& r = ScreenZoneTable[kSoftKeyZones + w];
      if (zoneChanged_[kSoftKeyZones + w]) AddChangedRect(r.x, r.y, r.width, r.height);
    }
    for (int k = 0; k < kSoftKeyZones; ++k) {
      const ScreenZone& r = ScreenZoneTable[k];
      // Soft-key rectangles reach one pixel further down.
      if (zoneChanged_[k]) AddChangedRect(r.x, r.y, r.width, r.height + 1);
    }
    if (extraLineChanged_) AddChangedRect(1, kExtraLineY, 319, 15);
    if (commandLineChanged_) AddChangedRect(1, kCommandLineY, 319, kFontLineHeight);
  }
  // Line leaves out each segment's end point, but the next segment starts there and the last one
  // ends on the first point, so all four corners of the 320 x 240 frame are drawn.
  static constexpr int kFrame[5][2] = {{0, 0}, {319, 0}, {319, 239}, {0, 239}, {0, 0}};
  surface.Polyline(kFrame, 5, kColourBlack);
  FlushChangedRects();
  TakeSnapshot(drawn);
  return taken;
}

void CScreenPainter::PaintZones(bool full) {
  for (int w = 0; w < kWheelZones; ++w) {
    const PainterWheelLabel& slot = current_.Wheels[w];
    if (!full && slot == snapshot_.Wheels[w]) continue;
    // Wheel labels pass only style bits 0 to 2, so they never get the bold font; soft keys pass
    // their whole style.
    dc_.DrawBox(ScreenZoneTable[kSoftKeyZones + w], slot.Label, kLabelColour, true,
                slot.Style & kBoxStyleMask);
    zoneChanged_[kSoftKeyZones + w] = true;
  }
  for (int k = 0; k < kSoftKeyZones; ++k) {
    const PainterSoftKey& slot = current_.SoftKeys[k];
    if (!full && slot == snapshot_.SoftKeys[k]) continue;
    // A side key is framed only while it does something.
    bool frame = !IsSideZone(k) || (slot.FunctionCode & 0xFF) != 0;
    dc_.DrawBox(ScreenZoneTable[k], slot.Label, kLabelColour, frame, slot.Style);
    zoneChanged_[k] = true;
  }
}

bool CScreenPainter::PaintTextLines(bool full) {
  if (current_.ProgressFlag) {
    // The counter wraps after 99. With 39 characters, a counter of 50 gives 50 * 39 / 100 = 19
    // glyphs and 99 gives 38, so n always fits in bar.
    progressCounter_ = (progressCounter_ + 1) % 100;
    int n = static_cast<int>(progressCounter_ * kCommandLineChars / 100);
    char bar[kCommandLineChars + 1];
    std::memset(bar, kProgressGlyph, n);
    bar[n] = '\0';
    // Rows 181 to 195, the command line's 15 font rows, since the bottom edge is exclusive.
    surface_->FillRect(1, kCommandLineY, 319, kCommandLineY + kFontLineHeight, kColourBackground);
    dc_.DrawTextClipped(bar, 1, kCommandLineY, kCommandLineChars, -1);
    commandLineChanged_ = true;
    commandLineCovered_ = true;
    // The bar stands over the command line, and the extra line waits for
    // the bar to end.
    return false;
  }
  // No full check is needed here: after a reset the snapshot's extra line is empty, so any
  // non-empty line differs, and an empty line needs nothing on the cleared screen.
  if (!SameText(current_.ExtraLine, snapshot_.ExtraLine)) {
    surface_->FillRect(1, kExtraLineY, 319, kExtraLineY + kFontLineHeight, kColourBackground);
    dc_.DrawTextClipped(current_.ExtraLine, 1, kExtraLineY, kCommandLineChars, kTextTail);
    extraLineChanged_ = true;
  }
  // CommandLineCentred is not compared, so a change of alignment alone shows only at the next text
  // change or full paint.
  if (full || commandLineCovered_ || !SameText(current_.CommandLine, snapshot_.CommandLine)) {
    surface_->FillRect(1, kCommandLineY, 319, kCommandLineY + kFontLineHeight, kColourBackground);
    dc_.DrawTextClipped(current_.CommandLine, 1, kCommandLineY, kCommandLineChars,
                        current_.CommandLineCentred ? kTextCentred : kTextTail);
    commandLineChanged_ = true;
    commandLineCovered_ = false;
  }
  return true;
}

void CScreenPainter::PaintMainArea(bool full) {
  // A value of 1 selects the wide area (x 0, 320 wide); any other value selects the narrow area
  // between the side columns (x 48, 224 wide).
  const ScreenRect r = MainAreaRect(current_.SideColumnsFree == 1);
  auto fillArea = [&] {
    surface_->FillRect(r.x, r.y, r.x + r.width, r.y + r.height, kColourBackground);
  };
  ScreenMessage& message = current_.Message;
  const std::uint32_t count = current_.HasGrid ? current_.Grid.CellCount() : 0;
  if (!message.Empty()) {
    // The area is cleared only when the message differs from the snapshot, but the message is
    // drawn again on every paint that reaches here.
    if (!full && !message.SameAs(snapshot_.Message)) fillArea();
    dc_.DrawWrappedText(r, message);
    if (!full) AddChangedRect(r.x, r.y, r.width, r.height);
  } else if (count != 0) {
    const CellGrid& grid = current_.Grid;
    bool redrawAll = full;
    // Cells are compared one by one only while the last paint also showed cells with the same
    // first number and count; otherwise the area is cleared and every cell is drawn.
    if (!full && (!snapshot_.Message.Empty() || grid.FirstNumber != snapshot_.Grid.FirstNumber ||
                  count != snapshot_.Grid.CellCount())) {
      fillArea();
      redrawAll = true;
    }
    // Cells split the area evenly and drop the remainder: the narrow 224 x 150 area with 4 columns
    // and 5 rows gives cells of 56 x 30.
    layout_ = CellLayout{count,
                         grid.Rows,
                         grid.Columns,
                         r.width / grid.Columns,
                         r.height / grid.Rows,
                         static_cast<std::uint32_t>(r.x),
                         static_cast<std::uint32_t>(r.y),
                         grid.RowMajor};
    for (std::uint32_t i = 0; i < count; ++i) {
      if (redrawAll || !(grid.Cells[i] == snapshot_.Grid.Cells[i])) {
        // After a whole clear, each cell is drawn straight on the background; a single changed
        // cell clears and reports its own rectangle.
        DrawCell(i, grid.Cells[i], !redrawAll);
      }
    }
    if (redrawAll) AddChangedRect(r.x, r.y, r.width, r.height);
  } else {
    // Nothing to show: what the last paint left there goes.
    if (!full && (!snapshot_.Message.Empty() || snapshot_.Grid.CellCount() != 0)) {
      fillArea();
      AddChangedRect(r.x, r.y, r.width, r.height);
    }
    // A count of 0 leaves HitTest no cells to match.
    layout_.Count = 0;
  }
  const int frame[5][2] = {{r.x, r.y},
                           {r.x + r.width - 1, r.y},
                           {r.x + r.width - 1, r.y + r.height - 1},
                           {r.x, r.y + r.height - 1},
                           {r.x, r.y}};
  surface_->Polyline(frame, 5, kColourBlack);
}

void CScreenPainter::DrawCell(std::uint32_t i, const GridCell& cell, bool clearFirst) {
  int x, y;
  layout_.CellOrigin(i, x, y);
  const int w = static_cast<int>(layout_.CellWidth), h = static_cast<int>(layout_.CellHeight);
  const bool selected = cell.Flags & kCellSelected;
  // The fill and both frames stop at column x + w - 2 and row y + h - 2, so the last column and
  // row of a cell are never painted and neighbouring cells stay one pixel apart.
  if (clearFirst || selected) {
    surface_->FillRect(x, y, x + w - 1, y + h - 1, selected ? kColourBlack : kColourBackground);
  }
  if (!(cell.Flags & kCellEmpty)) {
    char label[kCellLabelMax + 1];
    GridCellLabel(cell, i, current_.Grid.FirstNumber, label);
    // The font is restored after each label, so a light-font cell does not change the font of the
    // cells drawn after it.
    int previousFont = dc_.CurrentFont();
    if (cell.Flags & kCellLightFont) dc_.SelectScreenFont(kFontLight);
    if (selected) {
      dc_.DrawTextInBox(label, x + 2, y, w - 4, h, kColourBackground, -1, true);
    } else {
      dc_.DrawTextInBox(label, x + 1, y, w - 2, h, kColourBackground, -1, false);
    }
    dc_.SelectScreenFont(previousFont);
  }
  // A background ring one pixel in separates the black selection fill from the black outer frame.
  if (selected) surface_->FrameRect(x + 1, y + 1, x + w - 2, y + h - 2, kColourBackground);
  surface_->FrameRect(x, y, x + w - 1, y + h - 1, kColourBlack);
  if (clearFirst) AddChangedRect(x, y, w, h);
}

void CScreenPainter::TakeSnapshot(std::uint8_t drawn) {
  // Parts not drawn keep their old snapshot, so they still compare as changed against the source
  // at a later paint.
  if (drawn & repaint::kZones) {
    for (int k = 0; k < kSoftKeyZones; ++k) snapshot_.SoftKeys[k] = current_.SoftKeys[k];
    for (int w = 0; w < kWheelZones; ++w) snapshot_.Wheels[w] = current_.Wheels[w];
  }
  if (drawn & repaint::kMainArea) {
    snapshot_.Grid = current_.Grid;
    // Clearing the grid makes the next paint's count comparison see zero cells.
    if (!current_.HasGrid) snapshot_.Grid.Clear();
    snapshot_.Message = current_.Message;
  }
  if (drawn & repaint::kTextLines) {
    CopyLine(snapshot_.CommandLine, current_.CommandLine);
    CopyLine(snapshot_.ExtraLine, current_.ExtraLine);
  }
  // A change of the side columns paints everything.
  snapshot_.SideColumnsFree = current_.SideColumnsFree;
  std::lock_guard lock(hitMutex_);
  hit_.Layout = layout_;
  hit_.SideColumnsFree = current_.SideColumnsFree == 1;
  // Read from the snapshot, so a paint that skipped the main area keeps the previous answer.
  hit_.MessageShown = !snapshot_.Message.Empty();
}

std::uint8_t CScreenPainter::HitTest(std::int32_t x, std::int32_t y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
    touchFlag_.store(0);
    return kTouchNone;
  }
  touchFlag_.store(1);
  std::lock_guard lock(hitMutex_);
  auto inside = [&](int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
  };
  for (int k = 0; k < kSoftKeyZones; ++k) {
    // While the side columns are free, the wide main area covers these keys, so touches there fall
    // through to the cells. Wheel zones are never tested.
    if (hit_.SideColumnsFree && IsSideZone(k)) continue;
    const ScreenZone& z = ScreenZoneTable[k];
    if (inside(z.x, z.y, z.width, z.height)) return static_cast<std::uint8_t>(kTouchSoftKeyBase + k);
  }
  // A message blocks touches on the cells, but not on the soft keys checked above.
  if (hit_.MessageShown) return kTouchNone;
  const CellLayout& l = hit_.Layout;
  for (std::uint32_t i = 0; i < l.Count; ++i) {
    int cx, cy;
    l.CellOrigin(i, cx, cy);
    if (inside(cx, cy, static_cast<int>(l.CellWidth), static_cast<int>(l.CellHeight))) {
      // For example, cell 5 answers 143.
      return static_cast<std::uint8_t>(kTouchCellBase + i);
    }
  }
  return kTouchNone;
}

int CScreenPainter::ShowFullText(ScreenSurface& surface, const char* text) {
  // Uses its own draw context and leaves the painter's snapshot and font untouched; 16 lines of 15
  // pixels fill the 240-pixel height. Always answers 1.
  surface.FillRect(0, 0, kScreenWidth, kScreenHeight, kColourBackground);
  ScreenDrawContext dc;
  dc.SetDrawTarget(&surface, 0, 0);
  dc.SelectScreenFont(kFontLight);
  dc.DrawTextLines(text, 0, 0, 40, 16, kColourBackground, -1, false);
  return 1;
}
