// The panel's keys by the names of their controls, for the scripts and tests
// that drive the console by key names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo::link {

// A key by its control's name without "Com" (any case: "Chan", "enter"),
// PB1..PB20 for the playbacks' coloured keys, U1..U24 for the keys under the
// channel faders (the U-keys of the object screens); none for another name.
std::optional<std::uint16_t> PanelKeyByName(std::string_view name);

}  // namespace kelvo::link
