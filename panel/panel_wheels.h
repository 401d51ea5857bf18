// The three wheels dragged with the mouse and the on-screen joystick: which
// keys their moves send, and where the pointer is pushed back so a drag can
// go on. Positions are in twips, as the wheel control reports them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvo::panel {

// Windows virtual keys the wheels send as key downs.
namespace vk {
constexpr std::uint32_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                        Menu = 0x12, Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20,
                        Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                        Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E;
}  // namespace vk

constexpr int kWheelCount = 3;
constexpr float kWheelEdgeZone = 200;      // twips at the top and the bottom of a wheel
constexpr int kWheelPointerPush = 10;      // pixels
constexpr float kJoystickDeadZone = 200;   // twips each way from the centre
constexpr float kJoystickEdgeZone = 50;    // twips
constexpr int kJoystickPointerPush = 5;    // pixels

struct WheelKeys {
  std::uint32_t up, down;
};
constexpr WheelKeys kWheelKeys[kWheelCount] = {
    {vk::Insert, vk::Delete}, {vk::Home, vk::End}, {vk::Prior, vk::Next}};

// What one mouse move over a wheel asks of the panel.
struct WheelMoveResult {
  int pictureStep = 0;          // -1 back, +1 on (the wheel ignores steps past its ends)
  int pointerDy = 0;            // screen pixels to push the pointer
  bool defaultPointer = false;  // no drag: the plain arrow
  bool dragPointer = false;     // a drag in the middle: the drag pointer
  std::uint32_t keyDown = 0;    // virtual key for the console, 0 for none
};

// The wheels' drag rule. A steady drag in a wheel's middle sends one key
// every fifth move, counted over the three wheels, its direction from the
// last single move (the first move of a drag from where the wheel was
// grabbed; a move that goes neither up nor down sends none); a drag into a
// wheel's top or bottom zone steps the picture and pushes the pointer back so
// the user can keep dragging one way.
class WheelDrag {
 public:
  // The mouse went down on the wheel at height y.
  void Grab(int wheel, float y);
  WheelMoveResult Move(int wheel, std::uint16_t buttons, float y, float height);
  float LastY(int wheel) const { return lastY_[wheel]; }

 private:
  std::array<float, kWheelCount> lastY_{};
  int counter_ = 0;  // 0..4, shared by the three wheels
};

struct PointerNudge {
  int dx = 0, dy = 0;
};

// The on-screen joystick: directions set by mouse moves over it, read every
// 200 ms by the repeat, which presses a key for each held direction.
class Joystick {
 public:
  PointerNudge Move(std::uint16_t buttons, float x, float y, float width, float height);

  struct Repeat {
    int picture = 1;                    // 1 centre .. 9 up-right
    std::vector<std::uint16_t> presses; // panel key codes, pressed only
  };
  Repeat Tick() const;

  bool Up() const { return up_; }
  bool Down() const { return down_; }
  bool Left() const { return left_; }
  bool Right() const { return right_; }

 private:
  bool right_ = false, left_ = false, down_ = false, up_ = false;
};

// Pointer moves stay inside the panel: a push is made only while the pointer
// is over the panel's window, and never takes it out of the window.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};
struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
std::optional<ScreenPoint> PointerPushInside(ScreenPoint pointer, int dx, int dy,
                                             const ScreenRect& window);

}  // namespace kelvo::panel
