// The panel's controls: picture keys and plain keys that report one press and
// one release a click, the LCD that shows the console's screen, the joystick
// and the single LEDs. They forward events and draw; the rules are elsewhere.
#pragma once

#include <QImage>
#include <QLCDNumber>
#include <QWidget>

#include "panel/qt/panel_art.h"

namespace kelvo::panel {

class PanelButton : public QWidget {
  Q_OBJECT
 public:
  // Picture keys answer the left button; plain keys answer any button.
  enum class Kind { Picture, Plain };
  PanelButton(const QString& name, const QString& caption, const QString& tag, Kind kind,
              QWidget* parent);

  const QString& Tag() const { return tag_; }
  void SetFace(PictureList list, int picture);
  PictureList FaceList() const { return list_; }
  int FacePicture() const { return picture_; }
  bool IsDown() const { return down_; }
  // A held key is let go, as if its button came up (Released is emitted).
  void ReleaseIfDown();

 signals:
  void Pressed();
  void Released();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

 private:
  bool Answers(Qt::MouseButton b) const { return kind_ == Kind::Plain || b == Qt::LeftButton; }

  QString caption_;
  QString tag_;
  Kind kind_;
  PictureList list_;
  int picture_ = 1;
  bool down_ = false;
};

// A picture that is only shown: the single LEDs, the joystick, ornaments.
class PictureView : public QWidget {
  Q_OBJECT
 public:
  PictureView(const QString& name, PictureList list, int picture, QWidget* parent);
  void SetPicture(int picture);
  int Picture() const { return picture_; }

 signals:
  // Pointer moves over the picture, in twips, with the held buttons.
  void MouseMoved(std::uint16_t buttons, float x, float y, float width, float height);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent* e) override { mouseMoveEvent(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { mouseMoveEvent(e); }

 private:
  PictureList list_;
  int picture_;
};

// The console's 320 x 240 screen. The console draws it; every mouse button
// on it is a touch.
class LcdView : public QWidget {
  Q_OBJECT
 public:
  explicit LcdView(QWidget* parent);
  void SetImage(QImage image);
  const QImage& Image() const { return image_; }
  // A held touch ends where it was, as if the button came up.
  void ReleaseIfDown();

 signals:
  void Touch(bool down, int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QImage image_;
  int buttonsDown_ = 0;
  QPoint lastTouch_;
};

// A 7-segment display of one or two digits; a larger number shows its last digits.
class SegmentDisplay : public QLCDNumber {
  Q_OBJECT
 public:
  SegmentDisplay(const QString& name, int digits, QWidget* parent);
  void Show(int value);
  int Value() const { return value_; }

 private:
  int value_ = 0;
};

}  // namespace kelvo::panel
