// The panel's keys by the names of their controls, for the scripts and tests
// that drive the console by key names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo::link {

// A key by its control's name without "Com" (any case: "Chan", "enter"), or
// PB1..PB20 for the playbacks' coloured keys; none for another name.
std::optional<std::uint16_t> PanelKeyByName(std::string_view name);

}  // namespace kelvo::link
