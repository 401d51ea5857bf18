/*
 * Draws every panel picture with QPainter, choosing by list and picture number. PaintPicture saves
 * the painter, switches on the list and calls the helpers: Key draws a gradient key face, Lamp a
 * round lamp and JoystickPicture the joystick. A pressed key gets its gradient reversed so it
 * looks pushed in. The painter is restored at the end, so callers keep their own pen and brush.
 */
#include "panel/qt/panel_art.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace kelvo::panel {

namespace {

// Swapping the gradient's ends for a pressed key lights the face from below. The half-pixel inset
// keeps the 1-pixel outline inside r.
void Key(QPainter& p, const QRectF& r, QColor top, QColor bottom, bool pressed) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, pressed ? bottom : top);
  g.setColorAt(1, pressed ? top : bottom);
  p.setPen(QPen(QColor(20, 25, 30), 1));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// A lit lamp gets a lighter core and its full colour at the rim. An unlit lamp uses the same hue
// darkened, so its colour still shows faintly. The highlight centre sits up and to the left of the
// lamp.
void Lamp(QPainter& p, QPointF c, double radius, QColor lit, bool on) {
  QRadialGradient g(c - QPointF(radius / 3, radius / 3), radius * 1.4);
  const QColor core = on ? lit.lighter(150) : lit.darker(300);
  g.setColorAt(0, core);
  g.setColorAt(1, on ? lit : lit.darker(450));
  p.setPen(QPen(QColor(10, 10, 10), 1));
  p.setBrush(g);
  p.drawEllipse(c, radius, radius);
}

// Picture 3 is amber and 4 is green in both the Leds and PageLeds lists. Every other number paints
// red, including the off numbers 1 and 2, which Lamp then darkens.
QColor LedColour(int picture) {
  switch (picture) {
    case 3: return QColor(255, 170, 0);
    case 4: return QColor(40, 220, 60);
    default: return QColor(235, 30, 30);
  }
}

void JoystickPicture(QPainter& p, const QRectF& r, int picture) {
  static const QPointF kOffsets[10] = {{0, 0},  {0, 0},   {0, 1},  {0, -1}, {-1, 0},
                                       {1, 0},  {-1, 1},  {1, 1},  {-1, -1}, {1, -1}};
  const QPointF c = r.center();
  const double radius = std::min(r.width(), r.height()) / 2 - 2;
  QRadialGradient base(c, radius);
  base.setColorAt(0, QColor(70, 70, 76));
  base.setColorAt(1, QColor(25, 25, 28));
  p.setPen(QPen(QColor(10, 10, 12), 2));
  p.setBrush(base);
  p.drawEllipse(c, radius, radius);
  p.setPen(QPen(QColor(90, 90, 96), 1, Qt::DashLine));
  p.drawLine(QPointF(c.x() - radius, c.y()), QPointF(c.x() + radius, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - radius), QPointF(c.x(), c.y() + radius));
  // Numbers outside 1..9 fall back to the centre. The knob sits 0.45 radius out in the offset's
  // direction; for example, 9 (up-right) uses (+1, -1) because screen y grows downward.
  const QPointF o = kOffsets[picture >= 1 && picture <= 9 ? picture : 1];
  const QPointF knob = c + o * (radius * 0.45);
  QRadialGradient g(knob - QPointF(4, 4), radius * 0.45);
  g.setColorAt(0, QColor(200, 200, 205));
  g.setColorAt(1, QColor(80, 80, 88));
  p.setPen(QPen(QColor(10, 10, 12), 1));
  p.setBrush(g);
  p.drawEllipse(knob, radius * 0.3, radius * 0.3);
}

}  // namespace

void PaintPicture(QPainter& p, const QRect& rect, PictureList list, int picture, bool pressed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect);
  switch (list) {
    case PictureList::Buttons:
      Key(p, r, picture == 2 ? QColor(92, 96, 106) : QColor(84, 88, 96), QColor(36, 38, 44),
          pressed);
      break;
    case PictureList::LedButtons: {
      // Pictures 5 and 6 are GO faces with a green key. Pictures 2 and 6 light the lamp, so 1 and
      // 5 show it dark.
      const bool go = picture == 5 || picture == 6;
      const bool on = picture == 2 || picture == 6;
      Key(p, r, go ? QColor(70, 110, 80) : QColor(84, 88, 96), QColor(36, 38, 44), pressed);
      // The lamp radius is 9% of the key's shorter side but never below 2.5 pixels; for example, a
      // 40-pixel key gets a radius of 3.6.
      const double lamp = std::max(2.5, std::min(r.width(), r.height()) * 0.09);
      Lamp(p, r.topLeft() + QPointF(lamp + 3, lamp + 3), lamp, QColor(235, 30, 30), on);
      break;
    }
    case PictureList::PlaybackKeys: {
      QColor top(84, 88, 96);
      if (picture == 2) top = QColor(230, 40, 40);
      if (picture == 3) top = QColor(40, 200, 70);
      if (picture == 4) top = QColor(240, 160, 20);
      // An off key has a grey top fading to near black, and a coloured key fades to a darker shade
      // of its own colour. An unknown number draws grey fading to a darker grey.
      Key(p, r, top, picture == 1 ? QColor(36, 38, 44) : top.darker(170), pressed);
      break;
    }
    case PictureList::Leds:
      // Leds and PageLeds share one rule: pictures from 3 up are lit, so Leds' off (2) and
      // PageLeds' off (1) both draw dark.
      Lamp(p, r.center(), std::min(r.width(), r.height()) / 2 - 1, LedColour(picture),
           picture >= 3);
      break;
    case PictureList::PageLeds:
      Lamp(p, r.center(), std::min(r.width(), r.height()) / 2 - 1, LedColour(picture),
           picture >= 3);
      break;
    case PictureList::Joystick:
      JoystickPicture(p, r, picture);
      break;
    case PictureList::Plain:
      Key(p, r, QColor(212, 208, 200), QColor(170, 166, 160), pressed);
      break;
  }
  p.restore();
}

}  // namespace kelvo::panel
