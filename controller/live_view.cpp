// The wheels that scroll the PC view's displays.
#include "controller/console_context.h"
#include "controller/shell_port.h"
#include "engine/input_event.h"

// The scroll entry's parameter names the display (1 channels, 2 spots,
// 3 extras, 5 the Qlist); a wheel held pressed scrolls it sideways.
void CConsoleContext::ForwardWheelToView(std::uint32_t wheel, std::int32_t delta) {
  if (wheel >= std::size(Screen.WheelSlots)) return;
  const bool sideways = Keys->IsHeld(kFnWheelPress, wheel);
  Services.Shell->SendDisplayScroll(Screen.WheelSlots[wheel].Parameter, sideways ? 1 : 0, delta);
}
