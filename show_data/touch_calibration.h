// Three-point calibration of a touch panel against the 320 x 240 console
// screen: an affine matrix from three display points and the raw touches
// made on them, and the mapping of a raw touch through it.
#pragma once

#include <cstdint>

namespace kelvo {

struct TouchPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TouchPoint&, const TouchPoint&) = default;
};

// 64-bit fields: with a 12-bit panel the offsets C and F outgrow 32 bits.
struct CalibrationMatrix {
  std::int64_t A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  std::int64_t Divider = 0;  // 0: no calibration
};

// The largest coordinate magnitude taken (a 16-bit panel), which keeps every
// product inside 64 bits.
constexpr std::int32_t kMaxTouchCoordinate = 65535;

// 0, or -1 when the touch points are collinear (Divider 0) or a point lies
// beyond kMaxTouchCoordinate; the matrix is then not to be used.
int ComputeCalibration(const TouchPoint display[3], const TouchPoint touch[3], CalibrationMatrix& out);
// 0, or -1 when the matrix has no divider or the point falls outside 32 bits.
int MapTouchPoint(const CalibrationMatrix& m, TouchPoint touch, TouchPoint& out);

}  // namespace kelvo
