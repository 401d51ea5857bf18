// The loop a playback keeps while it plays a range of cues (or steps) over
// and over: from the link number to the end number, a given number of
// passes or endlessly, or a one-way jump from the end to a later link.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

namespace kelvo {

struct CueLoop {
  static constexpr std::uint32_t kOneWay = 0xFFFFFFFFu;  // count of a one-way link
  static constexpr std::uint32_t kEndless = 0;           // count of an endless loop
  static constexpr std::uint32_t kNoJump = 0xFFFFFFFEu;  // go on to the next number
  static constexpr std::uint32_t kOff = 0xFFFFFFFCu;     // the loop is switched off
  static constexpr std::uint32_t kSwitchedOff = 0xFFFFFFFFu;  // passes of a switched-off loop

  struct Link {
    std::uint32_t link;
    std::uint32_t count;
  };

  std::uint32_t link = kNone32;    // the number to loop to
  std::uint32_t count = 0;       // passes to make; 0 endless, kOneWay a one-way jump
  std::uint32_t end = kNone32;     // the number that holds the link
  std::uint32_t passes = 0;      // made so far; kSwitchedOff stops the loop

  void Start(Link from, std::uint32_t at_end);
  void Clear();
  bool Running() const { return link != kNone32 && end != kNone32; }
  // True when n lies between the loop's two ends (both included).
  bool Holds(std::uint32_t n) const;

  // Where to go after arriving at `reached`: a number to jump to, kNoJump or
  // kOff. Arriving at the loop's higher end counts a pass (not when only
  // peeking) and clears a loop whose passes are used up.
  std::uint32_t NextAfter(std::uint32_t reached, bool peek);
};

}  // namespace kelvo
