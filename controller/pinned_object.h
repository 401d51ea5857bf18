// A show record kept pinned across key presses, with the handle that pins it.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

// A show record the editor keeps pinned across key presses.
struct PinnedObject {
  std::uint8_t* Record = nullptr;
  ObjectHandle Handle = kNoHandle;
};
