// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/patch/patch.h"

const std::span<const ScreenKeyHelp> PatchKeyHelp{};
