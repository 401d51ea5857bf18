// The change bits of a paint of the console screen: what the next paint takes
// again. The console core gathers them in DisplayState::RedrawRequests, the
// tick adds its own and hands them all to the painter.
#pragma once

#include <cstdint>

namespace repaint {
constexpr std::uint8_t kLamps = 0x01;      // the lamps and what blinks; set again at every blink
constexpr std::uint8_t kMainArea = 0x04;   // the cells or the message
constexpr std::uint8_t kTextLines = 0x08;  // the command line and the extra line
constexpr std::uint8_t kZones = 0x10;      // the soft keys and the wheel labels
constexpr std::uint8_t kEveryTick = 0x40;  // set by every tick
constexpr std::uint8_t kScreen = kZones | kTextLines | kMainArea;  // all the painter draws
constexpr std::uint8_t kAll = 0xFF;
}  // namespace repaint
