// What the system asks of the PC view after a show load or a rig change: its
// live displays refreshed in the colour scheme chosen last, and their layout
// chosen from the rig.
#include "features/system/system.h"

#include "controller/shell_port.h"
#include "show_data/fixtures.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"

namespace {
constexpr std::uint32_t kPlaybackLevelsDisplay = 7;
constexpr std::uint32_t kLiveDisplaysView = 0x02;
}  // namespace

void CSystem::RefreshLiveDisplays() {
  const std::uint32_t scheme = core_.Services.Header->Display.colour_scheme;
  const bool pending = scheme != core_.Display.AppliedColourScheme;
  if (pending) {
    core_.Services.Shell->ApplyColourScheme();
    core_.Display.AppliedColourScheme = scheme;
  }
  if (core_.Display.DisplayMode != kPlaybackLevelsDisplay || pending) core_.RequestViewUpdates(kLiveDisplaysView);
}

void CSystem::ChooseDisplayLayout() {
  std::uint32_t per_set[3] = {};
  bool second_port = false;
  if (const kelvo::CRigSetup* rig = core_.Services.Rig) {
    for (std::uint16_t f = 0; f < rig->FixtureCount(); ++f) {
      const kelvo::FixtureRecord* fixture = rig->Fixture(f);
      if (fixture != nullptr && fixture->Set < 3) ++per_set[fixture->Set];
    }
    for (std::uint32_t u = 1; u < kelvo::kDmxUniverses; ++u) second_port = second_port || rig->UniverseUsed(u);
  }
  kelvo::DisplayOptions& display = core_.Services.Header->Display;
  display.layout = kelvo::ChooseDisplayLayout(display.layout, per_set[0], per_set[1], per_set[2], second_port);
  RefreshLiveDisplays();
}
