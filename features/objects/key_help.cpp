// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/objects/objects.h"

const std::span<const ScreenKeyHelp> ObjectsKeyHelp{};
