// The wheel acceleration falls back while the wheels rest.
#include "controller/input_mapper.h"

void CInputMapper::DecayWheelAcceleration() {
  if (WheelAcceleration.load() == 0) return;
  if (++AccelerationCalls % 2 == 0) WheelAcceleration = WheelAcceleration.load() / 2;
}
