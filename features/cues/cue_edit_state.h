// What the Qlist, cue and snap screens keep between keys: renumbering, the
// cue copy and move fields, the snap screen's applying mode, the cue time
// editor's choice and the snap editor's times and loop.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"
#include "show_data/time_pairs.h"

struct CueEditState {
  // Renumbering: 0 none, 1 the renumber screen is open, 2 in progress; the
  // first new cue in tenths (0 unset).
  std::uint8_t RenumberState = 0;
  std::uint32_t RenumberStart = 0;

  // Cue copy and move: the chosen target Qlist and the source cue (tenths).
  std::uint32_t TargetQlist = kNone32;
  std::uint32_t SourceCue = kNone32;
  // A cue number typed before THRU in the editor, until the range end comes.
  std::uint32_t ThruStart = kNone32;
  std::uint8_t ThruPending = 0;

  // The snap screen's applying mode (recalls wait for GO).
  std::uint8_t SnapApplying = 0;

  // The cue time editor: selector bits (2 in, 4 out, 8 in delay, 16 out
  // delay, 32 follow, 64 SMPTE), the part (0..2, 9999 the whole cue) and the
  // time being edited in hundredths (-1 none).
  std::uint32_t TimeSelector = 2;
  std::uint32_t TimePart = 9999;
  std::int32_t EditedTime = -1;
};

// The snap editor: the times and the loop of the snap under edit.
struct SnapEditState {
  kelvo::TimePair SnapTimes[kelvo::TimePairRecord::kPairs];
  std::uint32_t LoopLink = 0xFFFFFFFFu;
  std::uint32_t LoopCount = 0;
};
