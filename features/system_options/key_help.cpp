// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/system_options/system_options.h"

namespace {

using screen::Id;

// The settings screens that take SYS RATE as their own option key, which
// has no option 5 there: only the behaviour screen's is the rate option.
bool RefusesSysRate(Id s) {
  switch (s) {
    case Id::kIo:
    case Id::kSoundToLight:
    case Id::kEthernet:
    case Id::kSmpte:
    case Id::kMidi: return true;
    default: return false;
  }
}

constexpr auto kOptionHelp = HelpOf<&CSystemOptions::OptionKeyHelp>;

constexpr ScreenKeyHelp kRows[] = {
    {RefusesSysRate, kFnSysRate, kAnyArgument, kKeyRefused},
};

}  // namespace

const std::span<const ScreenKeyHelp> SystemOptionsKeyHelp{kRows};
