// STAND-IN until the panel control tables are built: every control maps to no
// event, so the posting paths run and report "nothing posted". Replace this
// file with the real mapper (both member functions below).
#include "controller/input_mapper.h"

bool CInputMapper::MapRawControl(std::uint16_t, std::uint8_t, std::uint8_t, InputEvent* event) {
  *event = InputEvent{};
  return false;
}

bool CInputMapper::MapControl(std::uint16_t, std::uint8_t, std::int32_t, InputEvent* event) {
  *event = InputEvent{};
  return false;
}
