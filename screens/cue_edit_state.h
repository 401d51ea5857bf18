// What the Qlist, cue and object screens keep between keys: renumbering,
// the cue copy and move fields, the cue time editor's choice and the view
// screen's flags.
#pragma once

#include <cstdint>

#include "platform/kelvo_types.h"

struct CueEditState {
  // Renumbering: 0 none, 1 the renumber screen is open, 2 in progress; the
  // first new cue in tenths (0 unset).
  std::uint8_t RenumberState = 0;
  std::uint32_t RenumberStart = 0;

  // Cue copy and move: the chosen target Qlist and the source cue (tenths),
  // and the first number of a run of several, remembered for the command line.
  std::uint32_t TargetQlist = kNone32;
  std::uint32_t SourceCue = kNone32;
  std::uint32_t RememberedFirst = kNone32;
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

  // The copy screens' source: the soft key's argument, and a library's number.
  std::uint32_t CopyArgument = 0;
  std::uint32_t CopySource = kNone32;
  // The group chosen by number, chosen again by "Last Selection" in mode 52.
  std::uint32_t GroupToReselect = kNone32;

  // The view screen: playbacks frozen by a view, the viewed look merged
  // into the programmer, and the layout to put back on leaving.
  std::uint8_t ViewFrozen = 0;
  std::uint8_t AddToEditor = 0;
  std::uint32_t LayoutToRestore = 0;
  std::uint32_t ViewedQlist = kNone32;
};
