/*
 * Maps a frame to its turn angle and keeps the frame in 1..20, stepping it on the first of every
 * four left-button drag moves.
 */
#include "wheel_control/rotaxa_frames.h"

namespace rotaxa {

int FrameTurnDegrees(int frame) {
  constexpr int kStep = 360 / kFrameCount;
  // Frame 2 gives -18, which wraps to 342; frame 20 gives -342, which wraps to 18.
  return ((1 - frame) * kStep % 360 + 360) % 360;
}

bool WheelFrames::SetValue(int v) {
  if (v < 1 || v > kFrameCount) return false;
  value_ = v;
  return true;
}

bool WheelFrames::MouseMove(std::uint16_t buttons, float x, float y) {
  bool changed = false;
  if (buttons == button::Left) {
    if (counter_ == 0) {
      if (y > lastY_) {
        value_ = value_ == kFrameCount ? 1 : value_ + 1;
        changed = true;
      } else if (y < lastY_) {
        value_ = value_ == 1 ? kFrameCount : value_ - 1;
        changed = true;
      }
    }
    counter_ = (counter_ + 1) % kMovesPerStep;
  }
  lastX_ = x;
  lastY_ = y;
  return changed;
}

}  // namespace rotaxa
