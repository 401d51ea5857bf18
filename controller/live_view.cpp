// What the console asks of the PC view outside the timer tick: its live
// displays refreshed (in the colour scheme chosen last) and the wheels that
// scroll its displays.
#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "engine/input_event.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint32_t kPlaybackLevelsDisplay = 7;
constexpr std::uint32_t kLiveDisplaysView = 0x02;
}  // namespace

void CConsoleCore::RefreshLiveDisplays() {
  const std::uint32_t scheme = Header->Display.colour_scheme;
  const bool pending = scheme != Display.AppliedColourScheme;
  if (pending) {
    Shell->ApplyColourScheme();
    Display.AppliedColourScheme = scheme;
  }
  if (Display.DisplayMode != kPlaybackLevelsDisplay || pending) RequestViewUpdates(kLiveDisplaysView);
}

void CConsoleCore::ChooseDisplayLayout() {
  std::uint32_t per_set[3] = {};
  bool second_port = false;
  if (Rig != nullptr) {
    for (std::uint16_t f = 0; f < Rig->FixtureCount(); ++f) {
      const kelvo::FixtureRecord* fixture = Rig->Fixture(f);
      if (fixture != nullptr && fixture->Set < 3) ++per_set[fixture->Set];
    }
    for (std::uint32_t u = 1; u < kelvo::kDmxUniverses; ++u) second_port = second_port || Rig->UniverseUsed(u);
  }
  kelvo::DisplayOptions& display = Header->Display;
  display.layout = kelvo::ChooseDisplayLayout(display.layout, per_set[0], per_set[1], per_set[2], second_port);
  RefreshLiveDisplays();
}

// The scroll entry's parameter names the display (1 channels, 2 spots,
// 3 extras, 5 the Qlist); a wheel held pressed scrolls it sideways.
MessageCode CConsoleCore::ForwardWheelToView(std::uint32_t wheel, std::int32_t delta) {
  if (wheel >= std::size(WheelSlots)) return msg::Done;
  const bool sideways = Keys->IsHeld(kFnWheelPress, wheel);
  Shell->SendDisplayScroll(WheelSlots[wheel].Parameter, sideways ? 1 : 0, delta);
  return msg::Done;
}
