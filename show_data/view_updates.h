// View-update request bits any part of the console may OR in; the repaint hands
// them to the view on its next tick.
#pragma once

#include <atomic>
#include <cstdint>

// 0x01 full redraw, 0x02 live displays, 0x04 command line, 0x20 cue sheet,
// 0x40 patch displays, 0x100 and 0x200 screen content and selections, 0x400
// redraw after a show load.
extern std::atomic<std::uint32_t> RequestedViewUpdates;
inline void RequestViewUpdates(std::uint32_t bits) { RequestedViewUpdates.fetch_or(bits); }
