// The help rows of every feature's keys, in the order the dispatcher asks
// them (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "controller/console_context.h"

namespace {

const std::span<const ScreenKeyHelp> kTables[] = {
    ProgrammerKeyHelp,
    PatchKeyHelp,
};

}  // namespace

const std::span<const std::span<const ScreenKeyHelp>> ScreenKeyHelpTables{kTables};
