// What the wheel control remembers between mouse events: the frame it shows
// and how far a left-button drag has gone. No Qt here.
#pragma once

#include <cstdint>

namespace rotaxa {

constexpr int kFrameCount = 20;   // one turn of the wheel
constexpr int kMovesPerStep = 4;  // a drag steps the frame on every fourth move

// Mouse masks as the host reads them.
namespace button {
constexpr std::uint16_t Left = 1, Right = 2, Middle = 4;
}
namespace shift {
constexpr std::uint16_t Shift = 1, Ctrl = 2, Alt = 4;
}

// Where frame 1..20 shows the wheel turned: degrees clockwise from the top,
// 0..359. The frames run anticlockwise, so a drag up, which steps the frame
// back, turns the wheel clockwise: the way that raises a level.
int FrameTurnDegrees(int frame);

class WheelFrames {
 public:
  // 1..20.
  int Value() const { return value_; }
  // Takes 1..20; 0 and anything above 20 leave the frame as it is. Answers
  // whether the value was taken.
  bool SetValue(int v);

  // A pointer move over the wheel at (x, y). With exactly the left button
  // held, the first of every four moves turns the wheel one frame: on when
  // the pointer went down since the last move, back when it went up. Every
  // move, with any buttons, becomes the new last position. Answers whether
  // the frame changed.
  bool MouseMove(std::uint16_t buttons, float x, float y);

  float LastX() const { return lastX_; }
  float LastY() const { return lastY_; }

 private:
  int value_ = 1;
  int counter_ = 0;
  float lastX_ = 0;
  float lastY_ = 0;
};

}  // namespace rotaxa
