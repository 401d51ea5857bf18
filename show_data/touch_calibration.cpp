/*
 * Builds the affine matrix of a three-point touch calibration and maps raw touches through it, all
 * in 64-bit integers. ComputeCalibration checks the six points against kMaxTouchCoordinate and
 * takes the touch triangle's determinant as the shared divider. It then builds one row of
 * coefficients per display axis with AxisCoefficients. MapTouchPoint evaluates (A·x + B·y + C) /
 * Divider and (D·x + E·y + F) / Divider, and refuses results outside 32 bits.
 */
#include "show_data/touch_calibration.h"

#include <cstdlib>
#include <limits>

namespace kelvo {
namespace {

bool InRange(const TouchPoint p[3]) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i].x) > kMaxTouchCoordinate || std::abs(p[i].y) > kMaxTouchCoordinate) return false;
  return true;
}

bool Fits(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

struct Coefficients {
  std::int64_t a, b, c;
};

// The three coefficients for one display axis (d holds that axis of the
// display points).
Coefficients AxisCoefficients(const TouchPoint t[3], const std::int64_t d[3]) {
  // The coordinates are widened before any product, because the offset term multiplies three
  // coordinates and would overflow 32 bits.
  const std::int64_t xt0 = t[0].x, yt0 = t[0].y, xt1 = t[1].x, yt1 = t[1].y, xt2 = t[2].x, yt2 = t[2].y;
  Coefficients k;
  k.a = (d[0] - d[2]) * (yt1 - yt2) - (d[1] - d[2]) * (yt0 - yt2);
  k.b = (xt0 - xt2) * (d[1] - d[2]) - (d[0] - d[2]) * (xt1 - xt2);
  k.c = yt0 * (xt2 * d[1] - xt1 * d[2]) + yt1 * (xt0 * d[2] - xt2 * d[0]) + yt2 * (xt1 * d[0] - xt0 * d[1]);
  return k;
}

}  // namespace

int ComputeCalibration(const TouchPoint display[3], const TouchPoint touch[3], CalibrationMatrix& out) {
  if (!InRange(display) || !InRange(touch)) return -1;
  // The divider is twice the signed area of the touch triangle, so it is 0 for collinear touches:
  // (0,0), (10,10), (20,20) give (-20)(-10) - (-10)(-20) = 0.
  const std::int64_t divider = (std::int64_t{touch[0].x} - touch[2].x) * (std::int64_t{touch[1].y} - touch[2].y) -
                               (std::int64_t{touch[1].x} - touch[2].x) * (std::int64_t{touch[0].y} - touch[2].y);
  if (divider == 0) return -1;
  const std::int64_t xd[3] = {display[0].x, display[1].x, display[2].x};
  const std::int64_t yd[3] = {display[0].y, display[1].y, display[2].y};
  const Coefficients x = AxisCoefficients(touch, xd);
  const Coefficients y = AxisCoefficients(touch, yd);
  // Each axis's coefficients share the one divider, so a display coordinate is recovered only
  // after MapTouchPoint divides.
  out = {x.a, x.b, x.c, y.a, y.b, y.c, divider};
  return 0;
}

int MapTouchPoint(const CalibrationMatrix& m, TouchPoint touch, TouchPoint& out) {
  if (m.Divider == 0 || std::abs(touch.x) > kMaxTouchCoordinate || std::abs(touch.y) > kMaxTouchCoordinate)
    return -1;
  // Integer division truncates towards zero, as the matrix was made for.
  const std::int64_t x = (m.A * touch.x + m.B * touch.y + m.C) / m.Divider;
  const std::int64_t y = (m.D * touch.x + m.E * touch.y + m.F) / m.Divider;
  // A touch within range can still map far off screen through a steep matrix, so the result is
  // checked before it is narrowed to int32.
  if (!Fits(x) || !Fits(y)) return -1;
  out = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  return 0;
}

}  // namespace kelvo
