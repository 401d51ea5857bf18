// What the tests set directly in the I/O feature: the SMPTE line's state, as
// the serial reader and the options screens leave it.
#pragma once

#include "features/io/io.h"

struct IoTestAccess {
  static SmpteDisplayState& Smpte(CIo& io) { return io.smpte_; }
};
