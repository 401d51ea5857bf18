// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/io/io.h"

namespace {

bool IsIoScreen(screen::Id s) { return s == screen::kIo; }
bool IsEthernetScreen(screen::Id s) { return s == screen::kEthernet; }

// The option and MIDI keys on screen 141 take their help from CIo::OptionKeyHelp by argument; the
// Ethernet keys have fixed help.
constexpr ScreenKeyHelp kRows[] = {
    {IsIoScreen, kFnOption, kAnyArgument, 0, HelpOf<&CIo::OptionKeyHelp>},
    {IsIoScreen, kFnMidi, kAnyArgument, 0, HelpOf<&CIo::OptionKeyHelp>},
    {IsEthernetScreen, kFnStore, kAnyArgument, kHelpOk},
    {IsEthernetScreen, kFnNext, kAnyArgument, kHelpNetwork},
    {IsEthernetScreen, kFnEnableVc, kAnyArgument, kHelpNetwork},
    {IsEthernetScreen, kFnEnableArtNet, kAnyArgument, kHelpNetwork},
};

}  // namespace

// The rows are exposed as a span over this file's constant table.
const std::span<const ScreenKeyHelp> IoKeyHelp{kRows};
