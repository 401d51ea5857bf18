/*
 * Checks WheelFrames on its own, then the widget under one QApplication made for the suite. The
 * frame tests trace values through SetValue and MouseMove: range checks, wrap-around, the
 * four-move counter and moves with other buttons. The widget tests check the drawn frames and the
 * signals raised by synthetic mouse events, with their twip coordinates.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "wheel_control/rotaxa.h"
#include "wheel_control/rotaxa_frames.h"

using rotaxa::WheelFrames;
namespace button = rotaxa::button;

TEST(WheelFrames, ValueTakesOneToTwentyOnly) {
  WheelFrames w;
  EXPECT_EQ(w.Value(), 1);
  // Each refused value leaves the frame at its default of 1.
  for (int bad : {0, 21, 255, -1}) {
    EXPECT_FALSE(w.SetValue(bad)) << bad;
    EXPECT_EQ(w.Value(), 1) << bad;
  }
  EXPECT_TRUE(w.SetValue(20));
  EXPECT_EQ(w.Value(), 20);
}

TEST(WheelFrames, DragStepsOnTheFirstOfEveryFourMoves) {
  WheelFrames w;
  // Moving down by one each time: frames change on moves 1, 5, 9.
  std::vector<int> seen;
  for (int i = 1; i <= 9; ++i) {
    // Move 1 goes from the start y of 0 to 1, so it steps at once; moves 2 to 4 only count, and
    // the counter wraps to 0 before move 5.
    w.MouseMove(button::Left, 0, static_cast<float>(i));
    seen.push_back(w.Value());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 2, 2, 2, 3, 3, 3, 3, 4}));
}

TEST(WheelFrames, StepsFollowTheLastSingleMoveAndWrap) {
  struct Case {
    int start;
    float fromY, toY;
    int expected;
  } cases[] = {
      {20, 10, 20, 1},   // down from the last frame wraps to the first
      {1, 20, 10, 20},   // up from the first wraps to the last
      {7, 10, 10, 7},    // no change of height: no step
      {7, 10, 30, 8},
  };
  for (const Case& c : cases) {
    WheelFrames w;
    ASSERT_TRUE(w.SetValue(c.start));
    // The buttonless move sets the last y without touching the counter, so the left move after it
    // is a counted first move compared with fromY.
    w.MouseMove(0, 0, c.fromY);  // no button: only remembered
    w.MouseMove(button::Left, 0, c.toY);
    EXPECT_EQ(w.Value(), c.expected) << c.start << " " << c.fromY << "->" << c.toY;
  }
}

// A drag up turns the picture clockwise, a drag down anticlockwise, one
// frame's worth, across the wrap from the last frame to the first too.
TEST(WheelFrames, ADragUpTurnsThePictureClockwise) {
  struct Case {
    int start;
    float fromY, toY;
    int clockwise;
  } cases[] = {{5, 30, 10, 18}, {1, 30, 10, 18}, {5, 10, 30, -18}, {20, 10, 30, -18}};
  for (const Case& c : cases) {
    WheelFrames w;
    ASSERT_TRUE(w.SetValue(c.start));
    const int before = rotaxa::FrameTurnDegrees(w.Value());
    w.MouseMove(0, 0, c.fromY);
    w.MouseMove(button::Left, 0, c.toY);
    // Adding 540 keeps the modulus non-negative and subtracting 180 folds the difference into
    // -180..179: from frame 1, a drag up steps to 20, turning from 0 to 18.
    const int turned = (rotaxa::FrameTurnDegrees(w.Value()) - before + 540) % 360 - 180;
    EXPECT_EQ(turned, c.clockwise) << c.start << " " << c.fromY << "->" << c.toY;
  }
}

TEST(WheelFrames, FirstLeftMoveStepsFromTheStartPosition) {
  WheelFrames w;
  EXPECT_TRUE(w.MouseMove(button::Left, 5, 3));  // last y starts at 0: a move down
  EXPECT_EQ(w.Value(), 2);
  EXPECT_EQ(w.LastX(), 5);
  EXPECT_EQ(w.LastY(), 3);
}

TEST(WheelFrames, OtherButtonsMoveNothingButAreRemembered) {
  WheelFrames w;
  for (std::uint16_t b : {button::Right, static_cast<std::uint16_t>(button::Left | button::Right),
                          button::Middle}) {
    EXPECT_FALSE(w.MouseMove(b, 1, 100));
    EXPECT_EQ(w.Value(), 1);
  }
  EXPECT_EQ(w.LastY(), 100);
  // They did not advance the counter either: the next left move steps.
  EXPECT_TRUE(w.MouseMove(button::Left, 1, 50));
  // y went from 100 to 50, upward, so frame 1 wraps back to 20.
  EXPECT_EQ(w.Value(), 20);
}

class RotaxaWidget : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      // argc and argv are static because QApplication keeps referring to them for its whole life;
      // the application is never deleted, so later suites reuse it.
      static int argc = 1;
      static char name[] = "test_wheel_control";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
};

TEST_F(RotaxaWidget, FramesAreDrawnAndDiffer) {
  const auto& frames = rotaxa::WheelFrameImages();
  ASSERT_EQ(frames.size(), 20u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].size(), QSize(176, 179));
    // Comparing each frame with the next, and the last with the first, covers every neighbouring
    // pair.
    EXPECT_NE(frames[i], frames[(i + 1) % frames.size()]) << i;
  }
}

TEST_F(RotaxaWidget, DragAnimatesAndRaisesMoveWithTwips) {
  rotaxa::ObrinRotaxa wheel;
  QSignalSpy moves(&wheel, &rotaxa::ObrinRotaxa::MouseMove);
  QSignalSpy downs(&wheel, &rotaxa::ObrinRotaxa::MouseDown);
  QSignalSpy ups(&wheel, &rotaxa::ObrinRotaxa::MouseUp);
  wheel.SetValue(0);
  EXPECT_EQ(wheel.Value(), 1);
  EXPECT_EQ(wheel.property("Value").toInt(), 1);

  QTest::mousePress(&wheel, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
  // The move carries Left as a held button, so WheelFrames treats it as a drag; y 20 is 300 twips,
  // below the start of 0, as the press left the last position alone, so the frame steps from 1 to
  // 2.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), QPointF(10, 20), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&wheel, &move);
  QTest::mouseRelease(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));

  EXPECT_EQ(wheel.Value(), 2);
  ASSERT_EQ(downs.size(), 1);
  EXPECT_EQ(downs[0][0].toInt(), 1);  // left
  EXPECT_EQ(downs[0][1].toInt(), 1);  // shift
  // Pixel y 10 times 15 gives 150 twips.
  EXPECT_FLOAT_EQ(downs[0][3].toFloat(), 150.0f);
  ASSERT_EQ(moves.size(), 1);
  EXPECT_EQ(moves[0][0].toInt(), 1);
  EXPECT_FLOAT_EQ(moves[0][3].toFloat(), 300.0f);
  EXPECT_EQ(ups.size(), 1);

  QSignalSpy double_clicks(&wheel, &rotaxa::ObrinRotaxa::DblClick);
  QTest::mouseDClick(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(double_clicks.size(), 1);
}
