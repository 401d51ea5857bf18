/*
 * Turns mouse moves over the wheel and joystick pictures into virtual keys, panel key presses and
 * pointer pushes. WheelDrag keeps each wheel's last height and a single move counter shared by all
 * wheels, and Move compares each move against the height that Grab set or the last move left.
 * Joystick::Move records the held directions, which Tick later turns into a picture number and key
 * presses. PointerPushInside keeps every push inside the panel window.
 */
#include "panel/panel_wheels.h"

#include <algorithm>

#include "platform/link/panel_link.h"

namespace kelvo::panel {

namespace {
constexpr std::uint16_t kLeftButton = 1;
constexpr int kWheelMovesPerKey = 5;
}  // namespace

void WheelDrag::Grab(int wheel, float y) {
  if (wheel < 0 || wheel >= kWheelCount) return;
  lastY_[static_cast<std::size_t>(wheel)] = y;
}

WheelMoveResult WheelDrag::Move(int wheel, std::uint16_t buttons, float y, float height) {
  WheelMoveResult r;
  if (wheel < 0 || wheel >= kWheelCount) return r;
  // Any other button set, including left together with another button, gives the plain pointer and
  // leaves lastY_ unchanged.
  if (buttons != kLeftButton) {
    r.defaultPointer = true;
    return r;
  }
  float& last = lastY_[static_cast<std::size_t>(wheel)];
  // Near an edge the picture steps and the pointer is pushed back toward the middle. For example,
  // with a height of 3000 this happens when y < 200 or y > 2800. last resets to mid-height, so the
  // next middle move is compared with that.
  if (y < kWheelEdgeZone) {
    r.pictureStep = -1;
    r.pointerDy = kWheelPointerPush;
    last = height / 2;
  } else if (y > height - kWheelEdgeZone) {
    r.pictureStep = 1;
    r.pointerDy = -kWheelPointerPush;
    last = height / 2;
  } else {
    r.dragPointer = true;
    // A key goes out only on moves where the shared counter is 0, so one move in five across all
    // wheels. A move up (smaller y) sends the wheel's up key.
    if (counter_ == 0 && last != y) {
      const WheelKeys& keys = kWheelKeys[wheel];
      r.keyDown = last > y ? keys.up : keys.down;
    }
    last = y;
    counter_ = (counter_ + 1) % kWheelMovesPerKey;
  }
  return r;
}

PointerNudge Joystick::Move(std::uint16_t buttons, float x, float y, float width, float height) {
  PointerNudge nudge;
  if (buttons != kLeftButton) {
    right_ = left_ = down_ = up_ = false;
    return nudge;
  }
  if (x < kJoystickEdgeZone) nudge.dx += kJoystickPointerPush;
  if (x > width - kJoystickEdgeZone) nudge.dx -= kJoystickPointerPush;
  if (y < kJoystickEdgeZone) nudge.dy += kJoystickPointerPush;
  if (y > height - kJoystickEdgeZone) nudge.dy -= kJoystickPointerPush;

  // Right wins over left and up over down, and inside the 200-twip dead zone around the centre
  // neither is set. For example, with a width of 1500, right needs x > 950 and left needs x < 550.
  right_ = x > width / 2 + kJoystickDeadZone;
  left_ = !right_ && x < width / 2 - kJoystickDeadZone;
  up_ = y < height / 2 - kJoystickDeadZone;
  down_ = !up_ && y > height / 2 + kJoystickDeadZone;
  return nudge;
}

Joystick::Repeat Joystick::Tick() const {
  using namespace link::panel_key;
  Repeat r;
  // Diagonals are tested before single directions, so up together with right gives picture 9 and
  // two presses.
  if (up_ && right_) r = {9, {JoystickUp, JoystickRight}};
  else if (up_ && left_) r = {8, {JoystickUp, JoystickLeft}};
  else if (up_) r = {3, {JoystickUp}};
  else if (down_ && right_) r = {7, {JoystickDown, JoystickRight}};
  else if (down_ && left_) r = {6, {JoystickDown, JoystickLeft}};
  else if (down_) r = {2, {JoystickDown}};
  else if (left_) r = {4, {JoystickLeft}};
  else if (right_) r = {5, {JoystickRight}};
  return r;
}

std::optional<ScreenPoint> PointerPushInside(ScreenPoint pointer, int dx, int dy,
                                             const ScreenRect& window) {
  // A pointer outside the window gets no push. Inside, each axis is clamped to the last pixel; for
  // example, with window x 100 and width 50, a pointer at x 148 pushed by 5 ends at 149.
  if (window.width <= 0 || window.height <= 0) return std::nullopt;
  const int right = window.x + window.width - 1;
  const int bottom = window.y + window.height - 1;
  if (pointer.x < window.x || pointer.x > right || pointer.y < window.y || pointer.y > bottom)
    return std::nullopt;
  return ScreenPoint{std::clamp(pointer.x + dx, window.x, right),
                     std::clamp(pointer.y + dy, window.y, bottom)};
}

}  // namespace kelvo::panel
