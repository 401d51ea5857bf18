// What COPY, MOVE and DELETE keep between their steps: the objects a MOVE
// has taken out of the directory until it puts them under their new numbers.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/kelvo_types.h"

struct ObjectTransferState {
  std::uint32_t LastSourceChase = 0xFFFFFFFFu;
  // Objects taken out of the directory by the first phase of a move, by
  // (kind, old number); steps by (kind 2, step number). The second phase
  // of the same MOVE puts each back in.
  std::map<std::pair<std::uint32_t, std::uint32_t>, ObjectHandle> Parked;
};
