// Turns physical controls (panel keys, touches, soft-key buttons, PC keys)
// into input events. One object, a member of the system object.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/input_event.h"

// Wheel acceleration: 0, or 1..16 while a wheel turns; the periodic refresh
// lets it decay, a remote console's keys double it for their call.
inline std::atomic<std::int32_t> WheelAccelerationFactor{0};

class CInputMapper {
 public:
  CInputMapper() = default;

  // A raw panel key code (panel message, touch zone) with its press state.
  // True when an event results; the event is always cleared first.
  bool MapRawControl(std::uint16_t panel_key_code, std::uint8_t pressed, std::uint8_t positive,
                     InputEvent* event);
  // A row of the panel control table with its press state and value.
  bool MapControl(std::uint16_t row, std::uint8_t pressed, std::int32_t value, InputEvent* event);

  // One periodic refresh of rest: the acceleration halves on every second
  // call while it is not 0.
  void DecayWheelAcceleration();

  std::uint16_t HeldRow = 0xFFFF;
  std::int32_t HeldNumber = -1;
  std::uint32_t ModifierUsed = 0;
  std::int32_t AccelerationCalls = 0;  // refreshes counted while the factor decays
};
