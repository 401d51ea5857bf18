// Option bits and numbering of the store core and the store
// commands.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

namespace store {

// Bits of the store-options byte.
constexpr std::uint8_t kAllIfActive = 0x01;
constexpr std::uint8_t kUpdate = 0x02;
constexpr std::uint8_t kIncludeAllStage = 0x04;
constexpr std::uint8_t kPlusBase = 0x08;
constexpr std::uint8_t kByFixture = 0x10;
constexpr std::uint8_t kNoQuestion = 0x20;
constexpr std::uint8_t kIncludeFaders = 0x40;

// Bits of the STORE key's argument (the store soft keys carry them too).
constexpr std::uint32_t kArgStorePlus = 16;     // STORE+: store, then the next number
constexpr std::uint32_t kArgStoreMinus = 32;    // store, then the previous number
constexpr std::uint32_t kArgStage = 64;         // the stage / the playbacks ("Store Stage", "Store PBs as Snap")
constexpr std::uint32_t kArgUpdateSnap = 512;   // the live playbacks into the current snap ("Update Snap")

// Record types of a look.
constexpr std::uint32_t kTypeLook = 0;
constexpr std::uint32_t kTypeStep = 1;
constexpr std::uint32_t kTypeLibrary = 2;
constexpr std::uint32_t kTypeEffect = 4;

constexpr std::uint32_t kFirstCue = 10000;  // looks from here on belong to cues
constexpr std::uint32_t kStepKey = 10000;   // a step's number is chase x this + step
// The snap entry of the Qlist playback, which plays a cue's look.
constexpr std::uint32_t kQlistSnapEntry = 20;
}  // namespace store
