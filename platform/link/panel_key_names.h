// The panel's keys by name, for the scripts and tests that drive the console
// by key names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo::link {

// A key by its control's name without "Com" (any case: "Chan", "enter"), or by
// the name the user's guide gives it ("Cue" for the Qlist/Cue key, "Spot",
// "Dim", "Select", "Colour", "Store+", "@" ...); PB1..PB20 for the playbacks'
// coloured keys, U1..U24 for the keys under the channel faders (the U-keys of
// the object screens); none for another name.
std::optional<std::uint16_t> PanelKeyByName(std::string_view name);

// A key with SHIFT before it, by the name the user's guide gives the key's
// upper label: "Qlist" (SHIFT + Cue), "Step" (SHIFT + Chase), "Move" (SHIFT +
// Copy), "Exam" (SHIFT + Blind), "Display" (SHIFT + Help). None for another
// name, among them "Extra", which names the Extra/Dim key itself.
std::optional<std::uint16_t> ShiftedPanelKeyByName(std::string_view name);

}  // namespace kelvo::link
