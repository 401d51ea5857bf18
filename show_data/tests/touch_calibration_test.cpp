// Three-point touch calibration: the matrix and the mapping through it.
#include <gtest/gtest.h>

#include "show_data/touch_calibration.h"

namespace kelvo {
namespace {

TEST(TouchCalibration, TouchesOnTheDisplayPointsGiveTheIdentity) {
  const TouchPoint d[3] = {{20, 20}, {300, 120}, {160, 220}};
  CalibrationMatrix m;
  ASSERT_EQ(ComputeCalibration(d, d, m), 0);
  // With display and touch points equal, each mapped point comes out unchanged, even points
  // outside the three used.
  for (const TouchPoint p : {TouchPoint{0, 0}, TouchPoint{319, 239}, TouchPoint{17, 200}}) {
    TouchPoint out;
    ASSERT_EQ(MapTouchPoint(m, p, out), 0);
    EXPECT_EQ(out, p);
  }
}

TEST(TouchCalibration, ARawTwelveBitPanelMapsOntoTheScreen) {
  // A panel reading 0..4095 with x mirrored: display x = 320 - raw x * 320 / 4096.
  const TouchPoint d[3] = {{32, 24}, {288, 120}, {160, 216}};
  const TouchPoint t[3] = {{3686, 410}, {410, 2048}, {2048, 3686}};
  CalibrationMatrix m;
  ASSERT_EQ(ComputeCalibration(d, t, m), 0);
  TouchPoint out;
  // The panel centre 2048, 2048 gives 160, 120.
  ASSERT_EQ(MapTouchPoint(m, {2048, 2048}, out), 0);
  EXPECT_NEAR(out.x, 160, 1);
  EXPECT_NEAR(out.y, 120, 1);
  ASSERT_EQ(MapTouchPoint(m, {3686, 410}, out), 0);
  EXPECT_NEAR(out.x, 32, 1);
  EXPECT_NEAR(out.y, 24, 1);
}

TEST(TouchCalibration, CollinearTouchesAndAnEmptyMatrixAreRefused) {
  const TouchPoint d[3] = {{20, 20}, {300, 120}, {160, 220}};
  const TouchPoint line[3] = {{10, 10}, {20, 20}, {30, 30}};
  CalibrationMatrix m;
  // Three touches on one line cannot fix a matrix, so -1 is returned.
  EXPECT_EQ(ComputeCalibration(d, line, m), -1);
  TouchPoint out{5, 5};
  // A default matrix is refused and out keeps its old value.
  EXPECT_EQ(MapTouchPoint(CalibrationMatrix{}, {1, 1}, out), -1);
  EXPECT_EQ(out, (TouchPoint{5, 5}));
}

TEST(TouchCalibration, PointsBeyondSixteenBitsAreRefused) {
  const TouchPoint d[3] = {{0, 0}, {319, 0}, {0, 239}};
  // 70000 is beyond sixteen bits, so the whole calibration is refused.
  const TouchPoint t[3] = {{70000, 0}, {0, 100}, {100, 200}};
  CalibrationMatrix m;
  EXPECT_EQ(ComputeCalibration(d, t, m), -1);
  const TouchPoint ok[3] = {{0, 0}, {319, 0}, {0, 239}};
  ASSERT_EQ(ComputeCalibration(d, ok, m), 0);
  TouchPoint out;
  // The mapping refuses an input out of range the same way.
  EXPECT_EQ(MapTouchPoint(m, {-70000, 0}, out), -1);
}

}  // namespace
}  // namespace kelvo
