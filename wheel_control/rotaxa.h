// The rotary wheel control: a picture of an encoder wheel that turns frame by
// frame while it is dragged with the left button, and passes its mouse events
// on to the host, which decides what a drag means.
#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

#include "wheel_control/rotaxa_frames.h"

// Default visibility serves both the library and its hosts.
#define ROTAXA_EXPORT Q_DECL_EXPORT

namespace rotaxa {

constexpr int kFrameWidth = 176;
constexpr int kFrameHeight = 179;
constexpr int kTwipsPerPixel = 15;  // event coordinates are in twips
constexpr int kDesignWidthTwips = 1275;
constexpr int kDesignHeightTwips = 1245;

// The 20 frames of one turn, drawn by the program.
ROTAXA_EXPORT const std::vector<QImage>& WheelFrameImages();

class ROTAXA_EXPORT ObrinRotaxa : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE SetValue)

 public:
  explicit ObrinRotaxa(QWidget* parent = nullptr);

  int Value() const { return frames_.Value(); }
  // 1..20; 0 and values above 20 are ignored.
  void SetValue(int v);

  QSize sizeHint() const override;

 signals:
  void Resize();
  void DblClick();
  void HitTest(float x, float y, short* hitResult);  // declared for hosts; never raised
  void MouseDown(short button, short shift, float x, float y);
  void MouseMove(short button, short shift, float x, float y);
  void MouseUp(short button, short shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  WheelFrames frames_;
};

}  // namespace rotaxa
