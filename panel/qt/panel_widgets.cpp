/*
 * Provides the Qt widgets for the panel's keys, shown pictures, LCD and 7-segment displays; each
 * draws through PaintPicture or QLCDNumber and turns mouse input into signals. PanelButton keeps
 * one down flag, so each press emits Pressed once and the later release or ReleaseIfDown emits
 * Released once. PictureView reports pointer moves in twips for the wheel and joystick rules.
 * LcdView counts held buttons, so every touch down can be matched by a touch up.
 */
#include "panel/qt/panel_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace kelvo::panel {

namespace {
// 15 twips per pixel, so a 100-pixel-wide picture reports a width of 1500.
constexpr float kTwips = 15;

// Left is 1, right 2 and middle 4. The wheel and joystick rules act only on a mask of exactly 1.
std::uint16_t ButtonMask(Qt::MouseButtons b) {
  std::uint16_t m = 0;
  if (b & Qt::LeftButton) m |= 1;
  if (b & Qt::RightButton) m |= 2;
  if (b & Qt::MiddleButton) m |= 4;
  return m;
}
}  // namespace

PanelButton::PanelButton(const QString& name, const QString& caption, const QString& tag, Kind kind,
                         QWidget* parent)
    : QWidget(parent),
      caption_(caption),
      tag_(tag),
      kind_(kind),
      list_(kind == Kind::Plain ? PictureList::Plain : PictureList::Buttons) {
  setObjectName(name);
  // Keys never take keyboard focus, so clicking one leaves the focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void PanelButton::SetFace(PictureList list, int picture) {
  // Repaints only on a real change, so repeated updates with the same face cost no repaint.
  if (list == list_ && picture == picture_) return;
  list_ = list;
  picture_ = picture;
  update();
}

void PanelButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintPicture(p, rect(), list_, picture_, down_);
  if (caption_.isEmpty()) return;
  QFont f = font();
  // The font is a third of the height, kept between 8 and 11 pixels; for example, a 30-pixel key
  // gets 10.
  f.setPixelSize(std::max(8, std::min(11, height() / 3)));
  f.setBold(true);
  p.setFont(f);
  p.setPen(list_ == PictureList::Plain ? QColor(20, 20, 20) : kKeyText);
  // The caption moves one pixel down and to the right while the key is held, to match the sunken
  // face.
  const QRect text = rect().adjusted(2, 1, -2, -1).translated(down_ ? 1 : 0, down_ ? 1 : 0);
  p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, caption_);
}

void PanelButton::mousePressEvent(QMouseEvent* e) {
  // A second press while the key is down emits nothing, so Pressed and Released stay paired; this
  // covers another button or the double-click that mouseDoubleClickEvent forwards.
  if (!Answers(e->button()) || down_) return;
  down_ = true;
  update();
  emit Pressed();
}

void PanelButton::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing a button this key does not answer leaves the key down.
  if (!Answers(e->button())) return;
  ReleaseIfDown();
}

void PanelButton::ReleaseIfDown() {
  if (!down_) return;
  down_ = false;
  update();
  emit Released();
}

PictureView::PictureView(const QString& name, PictureList list, int picture, QWidget* parent)
    : QWidget(parent), list_(list), picture_(picture) {
  setObjectName(name);
}

void PictureView::SetPicture(int picture) {
  if (picture == picture_) return;
  picture_ = picture;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintPicture(p, rect(), list_, picture_, false);
}

void PictureView::mouseMoveEvent(QMouseEvent* e) {
  // Presses and releases also land here. Qt's buttons() no longer holds the button just released,
  // so a left release reports mask 0.
  emit MouseMoved(ButtonMask(e->buttons()), static_cast<float>(e->position().x() * kTwips),
                  static_cast<float>(e->position().y() * kTwips),
                  static_cast<float>(width() * kTwips), static_cast<float>(height() * kTwips));
}

LcdView::LcdView(QWidget* parent) : QWidget(parent) {
  setObjectName("LCD");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LcdView::SetImage(QImage image) {
  image_ = std::move(image);
  update();
}

void LcdView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(20, 20, 20));
  const QRect inner = rect().adjusted(2, 2, -2, -2);
  p.setPen(QColor(110, 110, 110));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!image_.isNull()) p.drawImage(inner.topLeft(), image_);
}

void LcdView::mousePressEvent(QMouseEvent* e) {
  ++buttonsDown_;
  // The 2-pixel shift matches the inset of the image in paintEvent, so touch coordinates are
  // relative to the image's top-left corner.
  lastTouch_ = QPoint(static_cast<int>(e->position().x()) - 2, static_cast<int>(e->position().y()) - 2);
  emit Touch(true, lastTouch_.x(), lastTouch_.y());
}

void LcdView::mouseReleaseEvent(QMouseEvent* e) {
  // A release whose press was already let go sends nothing.
  if (buttonsDown_ == 0) return;
  --buttonsDown_;
  lastTouch_ = QPoint(static_cast<int>(e->position().x()) - 2, static_cast<int>(e->position().y()) - 2);
  emit Touch(false, lastTouch_.x(), lastTouch_.y());
}

void LcdView::ReleaseIfDown() {
  // Sends one touch-up for each press still counted, all at the last touch point, and leaves the
  // count at 0 so later releases send nothing.
  for (; buttonsDown_ > 0; --buttonsDown_) emit Touch(false, lastTouch_.x(), lastTouch_.y());
}

SegmentDisplay::SegmentDisplay(const QString& name, int digits, QWidget* parent)
    : QLCDNumber(digits, parent) {
  setObjectName(name);
  setSegmentStyle(QLCDNumber::Filled);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, QColor(255, 40, 30));
  pal.setColor(QPalette::Window, QColor(25, 5, 5));
  pal.setColor(QPalette::Light, QColor(255, 40, 30));
  pal.setColor(QPalette::Dark, QColor(120, 20, 15));
  setPalette(pal);
  setAutoFillBackground(true);
  Show(0);
}

void SegmentDisplay::Show(int value) {
  value_ = value;
  // A negative value shows 0, and any other keeps its last one or two digits; for example, 123 on
  // two digits shows 23, while Value still returns 123.
  int shown = value < 0 ? 0 : value;
  shown %= digitCount() == 1 ? 10 : 100;
  display(shown);
}

}  // namespace kelvo::panel
