// The panel's pictures, drawn by the program: key faces, lamps, the
// joystick and a few ornaments. A picture is named by its list and number,
// as the lamp rules name them.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace kelvo::panel {

enum class PictureList {
  Buttons,        // 1 key, 2 big key
  LedButtons,     // 1 off, 2 on, 5 GO off, 6 GO on
  PlaybackKeys,   // 1 off, 2 red, 3 green, 4 amber
  Leds,           // 2 off, 3 amber, 4 green, 5 red
  PageLeds,       // 1 off, 3 amber, 4 green
  Joystick,       // 1 centre, 2 down, 3 up, 4 left, 5 right, 6 down-left, 7 down-right,
                  // 8 up-left, 9 up-right
  Plain,          // a plain command button
};

const QColor kPanelBackground(55, 120, 155);
const QColor kKeyText(255, 255, 128);

void PaintPicture(QPainter& p, const QRect& r, PictureList list, int picture, bool pressed);

}  // namespace kelvo::panel
