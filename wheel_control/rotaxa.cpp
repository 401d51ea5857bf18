/*
 * Draws the twenty wheel frames once, shares them among all widgets, and shows the one WheelFrames
 * holds. Qt mouse input becomes the host's button and shift masks and twip coordinates. A move
 * goes to WheelFrames first, which may step the frame and ask for a repaint, and is then raised as
 * a signal; press, release and double click are only raised.
 */
#include "wheel_control/rotaxa.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace rotaxa {

namespace {

// Frame f is drawn turned by FrameTurnDegrees(f), so frame 1 has its dimple at the top; the centre
// is (88, 89.5).
QImage DrawFrame(int frame) {
  QImage image(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
  image.fill(QColor(212, 208, 200));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(kFrameWidth / 2.0, kFrameHeight / 2.0);
  const double r = 82;

  QRadialGradient body(c - QPointF(22, 26), r * 1.4);
  body.setColorAt(0, QColor(110, 110, 116));
  body.setColorAt(1, QColor(28, 28, 32));
  p.setPen(QPen(QColor(15, 15, 18), 2));
  p.setBrush(body);
  p.drawEllipse(c, r, r);

  // Knurling on the rim, turned with the frame: 30 ridges and 18 degrees a
  // frame, so that neighbouring frames never look alike.
  const double turn = FrameTurnDegrees(frame);
  p.setPen(QPen(QColor(150, 150, 158), 3, Qt::SolidLine, Qt::RoundCap));
  // 18 degrees a frame is one and a half of the 12-degree ridge spacing, so each frame's ridges
  // fall midway between the previous frame's.
  for (int i = 0; i < 30; ++i) {
    const double a = (turn + i * 12.0) * M_PI / 180.0;
    // Sine for x and minus cosine for y measure the angle clockwise from the top, as screen y
    // grows downward.
    p.drawLine(c + QPointF(std::sin(a) * (r - 12), -std::cos(a) * (r - 12)),
               c + QPointF(std::sin(a) * (r - 3), -std::cos(a) * (r - 3)));
  }
  p.setPen(QPen(QColor(20, 20, 24), 2));
  p.setBrush(QColor(60, 60, 66));
  p.drawEllipse(c, r - 18, r - 18);

  // The finger dimple shows where the wheel stands.
  const double a = turn * M_PI / 180.0;
  // The dimple sits 46 pixels from the centre, inside the inner disc of radius 64.
  const QPointF dimple = c + QPointF(std::sin(a) * (r - 36), -std::cos(a) * (r - 36));
  QRadialGradient hollow(dimple + QPointF(4, 4), 16);
  hollow.setColorAt(0, QColor(25, 25, 28));
  hollow.setColorAt(1, QColor(120, 120, 128));
  p.setPen(Qt::NoPen);
  p.setBrush(hollow);
  p.drawEllipse(dimple, 13, 13);
  return image;
}

std::uint16_t Buttons(Qt::MouseButtons b) {
  std::uint16_t mask = 0;
  if (b & Qt::LeftButton) mask |= button::Left;
  if (b & Qt::RightButton) mask |= button::Right;
  if (b & Qt::MiddleButton) mask |= button::Middle;
  return mask;
}

std::uint16_t Shift(Qt::KeyboardModifiers m) {
  std::uint16_t mask = 0;
  if (m & Qt::ShiftModifier) mask |= shift::Shift;
  if (m & Qt::ControlModifier) mask |= shift::Ctrl;
  if (m & Qt::AltModifier) mask |= shift::Alt;
  return mask;
}

float Twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

}  // namespace

const std::vector<QImage>& WheelFrameImages() {
  // Index f - 1 holds frame f.
  static const std::vector<QImage> frames = [] {
    std::vector<QImage> out;
    for (int f = 1; f <= kFrameCount; ++f) out.push_back(DrawFrame(f));
    return out;
  }();
  return frames;
}

ObrinRotaxa::ObrinRotaxa(QWidget* parent) : QWidget(parent) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setMouseTracking(true);
  resize(sizeHint());
}

QSize ObrinRotaxa::sizeHint() const {
  // 1275 and 1245 twips divide evenly by 15, giving 85 by 83 pixels.
  return {kDesignWidthTwips / kTwipsPerPixel, kDesignHeightTwips / kTwipsPerPixel};
}

void ObrinRotaxa::SetValue(int v) {
  if (frames_.SetValue(v)) update();
}

void ObrinRotaxa::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Value stays in 1..20, so the index is 0..19; the 176 by 179 image is scaled to fill the
  // widget.
  p.drawImage(rect(), WheelFrameImages()[static_cast<std::size_t>(frames_.Value() - 1)]);
}

void ObrinRotaxa::resizeEvent(QResizeEvent*) { emit Resize(); }

void ObrinRotaxa::mousePressEvent(QMouseEvent* e) {
  // Press and release report the one button that caused the event, while a move reports all held
  // buttons; pixel 10 becomes 150 twips.
  emit MouseDown(static_cast<short>(Buttons(e->button())), static_cast<short>(Shift(e->modifiers())),
                 Twips(e->position().x()), Twips(e->position().y()));
}

void ObrinRotaxa::mouseMoveEvent(QMouseEvent* e) {
  const float x = Twips(e->position().x());
  const float y = Twips(e->position().y());
  const std::uint16_t buttons = Buttons(e->buttons());
  // Only a frame step asks for a repaint, and WheelFrames sees the move before the signal is
  // raised.
  if (frames_.MouseMove(buttons, x, y)) update();
  emit MouseMove(static_cast<short>(buttons), static_cast<short>(Shift(e->modifiers())), x, y);
}

void ObrinRotaxa::mouseReleaseEvent(QMouseEvent* e) {
  emit MouseUp(static_cast<short>(Buttons(e->button())), static_cast<short>(Shift(e->modifiers())),
               Twips(e->position().x()), Twips(e->position().y()));
}

void ObrinRotaxa::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

}  // namespace rotaxa
