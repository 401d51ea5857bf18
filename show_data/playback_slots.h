// The engine's playback slots: the editor, direct, base and internal
// playbacks, the 22 pots, the qlist and control 119.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr std::uint32_t kSlotCount = 27;
constexpr std::uint32_t kPotCount = 22;
constexpr std::uint8_t kEditorSlot = 0;
constexpr std::uint8_t kDirectSlot = 1;
constexpr std::uint8_t kBaseSlot = 2;
constexpr std::uint8_t kInternalSlot = 4;
constexpr std::uint8_t kFirstPotSlot = 5;
constexpr std::uint8_t kQlistSlot = 25;
constexpr std::uint8_t kControl119Slot = 26;

}  // namespace kelvo
