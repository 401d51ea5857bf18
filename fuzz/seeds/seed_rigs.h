// Rigs the seed writers patch the way the patch editor does.
#pragma once

#include <cstdint>
#include <string>

#include "show_data/rig_setup.h"

namespace kelvo::fuzz {

// A moving light of four addresses: Dimmer at offset 3, X 16-bit at 0 and 1,
// Y at 2.
void MakeMover(DeviceType& d, std::uint32_t id);

// A working copy with channels in set 0, movers in set 1 and a channel in
// set 2, patched; `orientation` goes to the first mover. Committed.
void PatchShowRig(CRigSetup& rig, std::uint32_t orientation);

// The stored form of the rig's serialised copy.
std::string SerialBytes(const CRigSetup& rig);

}  // namespace kelvo::fuzz
