// What a store reads and leaves besides the programmer: the look being
// assembled, the tracking reference, the library links, the editor's times
// and the typed name.
// The store feature owns it and sizes it for the rig.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller/pinned_object.h"
#include "features/store/chase_step_ref.h"
#include "platform/kelvo_types.h"
#include "show_data/containers.h"
#include "show_data/fixture_selection.h"
#include "show_data/time_pairs.h"

// What a store reads and leaves besides the programmer.
struct StoreState {
  kelvo::ParamValueArray Scratch;        // the merged look is assembled here
  kelvo::ParamValueArray TrackingReference;
  kelvo::CBitArray StoreExcludedCells;
  std::vector<std::uint8_t> LibraryRefs;
  std::vector<std::uint8_t> LibraryLinks;
  kelvo::TimePair EditorTimes[kelvo::TimePairRecord::kPairs];
  std::string EditedObjectName;
  std::string TypedText;
  std::uint8_t TrackingState = 0;        // 1 first store of a tracking sequence, 2 later
  std::uint8_t KeepTimes = 0;
  std::uint8_t SubmasterLoad = 0;        // the next scene load brings the submaster scene too
  ObjectHandle LastStoredHandle = kNoHandle;
  // A step picked on the insert-step screen and not stored there: the
  // chase's next STORE or playback record goes to it.
  ChaseStepRef PendingStep;

  MessageCode Size(std::uint16_t cells);
};
