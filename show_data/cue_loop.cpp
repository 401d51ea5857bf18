#include "show_data/cue_loop.h"

#include <algorithm>

#include "platform/kelvo_types.h"

namespace kelvo {

void CueLoop::Start(Link from, std::uint32_t at_end) {
  link = from.link;
  count = from.count;
  end = at_end;
  passes = 0;
}

void CueLoop::Clear() { *this = CueLoop{}; }

bool CueLoop::Holds(std::uint32_t n) const {
  if (!Running()) return false;
  return n >= std::min(link, end) && n <= std::max(link, end);
}

std::uint32_t CueLoop::NextAfter(std::uint32_t reached, bool peek) {
  if (passes == kSwitchedOff) return kOff;
  const std::uint32_t hi = std::max(link, end);
  if (hi == kNone32) return kNoJump;
  if (reached != hi) return reached == end && count == kOneWay ? link : kNoJump;

  if (!peek) ++passes;
  // Signed, so that a one-way link (count -1) is used up once its far end is
  // reached instead of sending playback back to where it jumped from.
  if (count == kEndless || static_cast<std::int32_t>(passes) < static_cast<std::int32_t>(count)) {
    return std::min(link, end);
  }
  if (!peek) Clear();
  return kNoJump;
}

}  // namespace kelvo
