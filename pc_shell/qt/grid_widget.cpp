/*
 * Shows a CGridModel in a Qt scroll area. Painting reads cell rectangles, colours and text from
 * the model, the left mouse button becomes its touch hooks, and keys go out through GridKeyHooks.
 * Scroll bar actions are handed to the model, which settles the position that the bars then show.
 * Owners call Sync after changing the model: it refreshes the bars and repaints only the queued
 * cells, or the whole grid when the model was invalidated.
 */
#include "pc_shell/qt/grid_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

QColor ToQColor(GridColour c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Any action not listed, including a plain slider move, counts as a thumb drag, and the model then
// reads the slider position.
ScrollAction ActionOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollAction::kLineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::kLineForward;
    case QAbstractSlider::SliderPageStepSub: return ScrollAction::kPageBack;
    case QAbstractSlider::SliderPageStepAdd: return ScrollAction::kPageForward;
    case QAbstractSlider::SliderToMinimum: return ScrollAction::kStart;
    case QAbstractSlider::SliderToMaximum: return ScrollAction::kEnd;
    default: return ScrollAction::kThumb;
  }
}

// Bit 0x1 is the left button held, 0x4 is Shift and 0x8 is Control. On a release Qt no longer
// counts the released button in buttons(), so OnTouchUp gets 0x1 clear.
std::uint32_t FlagsOf(const QMouseEvent& e) {
  // The buttons and modifiers the way the grid hooks take them.
  std::uint32_t flags = 0;
  if (e.buttons() & Qt::LeftButton) flags |= 0x1;
  if (e.modifiers() & Qt::ShiftModifier) flags |= 0x4;
  if (e.modifiers() & Qt::ControlModifier) flags |= 0x8;
  return flags;
}

}  // namespace

// Click focus lets the key hooks work once the grid has been clicked, and mouse tracking delivers
// moves with no button held. The font is noted before the first Sync so the model can size its
// cells.
CGridWidget::CGridWidget(CGridModel& model, GridKeyHooks keys, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), keys_(std::move(keys)) {
  setFocusPolicy(Qt::ClickFocus);
  viewport()->setMouseTracking(true);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnScrollAction(true, action); });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnScrollAction(false, action); });
  QFontMetrics fm(font());
  model_.metrics.NoteFont(fm.height(), fm.averageCharWidth());
  Sync();
}

// An invalidated model is repainted whole. Its queued cells are still taken, so they are not
// painted again on the next Sync.
void CGridWidget::Sync() {
  UpdateScrollBars();
  if (model_.TakeInvalidated()) {
    model_.TakeRedraws();
    viewport()->update();
    return;
  }
  for (const GridCellRef& c : model_.TakeRedraws()) {
    const GridRect r = model_.CellRect(c);
    viewport()->update(r.x, r.y, r.width + 1, r.height + 1);
  }
}

// The model gets the viewport size first, because its scroll limits depend on it. syncing_ stops
// scrollContentsBy from repainting while the values are set. Content smaller than the viewport
// gives a range of 0..0.
void CGridWidget::UpdateScrollBars() {
  model_.SetViewport(viewport()->width(), viewport()->height());
  syncing_ = true;
  if (model_.scroll_bars_enabled) {
    horizontalScrollBar()->setRange(0, std::max(0, model_.TotalWidth() - model_.ViewportWidth()));
    horizontalScrollBar()->setPageStep(std::max(1, model_.ViewportWidth()));
    verticalScrollBar()->setRange(0, std::max(0, model_.TotalHeight() - model_.ViewportHeight()));
    verticalScrollBar()->setPageStep(std::max(1, model_.ViewportHeight()));
  }
  horizontalScrollBar()->setValue(model_.ScrollX());
  verticalScrollBar()->setValue(model_.ScrollY());
  syncing_ = false;
}

void CGridWidget::OnScrollAction(bool vertical, int action) {
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  const ScrollAction a = ActionOf(action);
  if (vertical)
    model_.ScrollRows(a, bar->sliderPosition(), 1);
  else
    model_.ScrollColumns(a, bar->sliderPosition());
  // The model decides where a step ends; the bar only shows it.
  bar->setSliderPosition(vertical ? model_.ScrollY() : model_.ScrollX());
  viewport()->update();
}

// Values set by UpdateScrollBars cause no repaint here, because Sync chooses what to repaint then.
void CGridWidget::scrollContentsBy(int, int) {
  if (!syncing_) viewport()->update();
}

void CGridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// The background is filled first so the space past the last cell shows it; with redraw_allowed
// false, nothing else is drawn.
void CGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ToQColor(model_.grid_background));
  if (!model_.redraw_allowed) return;
  const GridRange r = model_.VisibleNonFixedRange();
  auto paint_rows = [&](int first, int last, int first_col, int last_col) {
    for (int row = first; row <= last; ++row)
      for (int col = first_col; col <= last_col; ++col) PaintCell(painter, {row, col});
  };
  const int fixed_rows = std::min(model_.FixedRowCount(), model_.RowCount());
  const int fixed_cols = std::min(model_.FixedColumnCount(), model_.ColumnCount());
  // A negative minimum means no scrolling rows or columns are in view. The scrolling body is
  // painted first, then fixed rows over visible columns, then fixed columns over visible rows, and
  // the fixed corner last.
  if (r.min_row >= 0 && r.min_column >= 0) paint_rows(r.min_row, r.max_row, r.min_column, r.max_column);
  if (r.min_column >= 0) paint_rows(0, fixed_rows - 1, r.min_column, r.max_column);
  if (r.min_row >= 0) paint_rows(r.min_row, r.max_row, 0, fixed_cols - 1);
  paint_rows(0, fixed_rows - 1, 0, fixed_cols - 1);
}

// Cells of zero width or height are skipped. Only the right and bottom edges get a grid line, and
// neighbouring cells supply the others.
void CGridWidget::PaintCell(QPainter& painter, GridCellRef cell) {
  const GridRect r = model_.CellRect(cell);
  if (r.width <= 0 || r.height <= 0) return;
  const QRect rect(r.x, r.y, r.width, r.height);
  painter.fillRect(rect, ToQColor(model_.BackOf(cell)));
  painter.setPen(ToQColor(CGridModel::kGridLineColour));
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  const QFontMetrics fm(painter.font());
  model_.metrics.NoteFont(fm.height(), fm.averageCharWidth());
  painter.setPen(ToQColor(model_.ForeOf(cell)));
  int i = 0;
  for (std::string_view line : CellLines(model_.Text(cell.row, cell.column))) {
    const int y = r.y + model_.margin + i++ * model_.metrics.line_height;
    painter.drawText(r.x + model_.margin, y + fm.ascent(),
                     QString::fromLatin1(line.data(), static_cast<int>(line.size())));
  }
}

void CGridWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  model_.OnTouchDown(FlagsOf(*event), p.x(), p.y());
  Sync();
}

void CGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  model_.OnTouchUp(FlagsOf(*event), p.x(), p.y());
  Sync();
}

void CGridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  model_.OnTouchMove(FlagsOf(*event), p.x(), p.y());
}

void CGridWidget::keyPressEvent(QKeyEvent* event) {
  // Keys belong to the console: no cell cursor moves and nothing scrolls.
  if (keys_.key) keys_.key(*event, true);
  const QString text = event->text();
  // Characters go out only when both the character and text_entry hooks are set and text entry is
  // active; the text is sent byte by byte in Latin-1.
  if (!text.isEmpty() && keys_.character && keys_.text_entry && keys_.text_entry()) {
    const QByteArray bytes = text.toLatin1();
    for (char c : bytes) keys_.character(c);
  }
  event->accept();
}

void CGridWidget::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeated releases are dropped while auto-repeated presses still reach the hook, so a held
  // key gives repeated downs and a single up.
  if (keys_.key && !event->isAutoRepeat()) keys_.key(*event, false);
  event->accept();
}
