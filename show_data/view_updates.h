// How show data tells the views that what they show changed: bits 0x01 full
// redraw, 0x02 live displays, 0x04 command line, 0x20 cue sheet, 0x40 patch
// displays, 0x100 and 0x200 screen content and selections, 0x400 redraw after
// a show load.
#pragma once

#include <cstdint>
#include <functional>

namespace kelvo {

// Where the rig and the address selection report view changes; the console
// hands them one. Empty: nothing is reported.
using ViewUpdateSink = std::function<void(std::uint32_t bits)>;

}  // namespace kelvo
