// What the STORE key and the store target screens keep between the keys of
// one store: the target's state when STORE was pressed, the playback store
// mode and the numbers remembered for the next store.
#pragma once

#include <cstdint>

struct StoreTargetState {
  std::uint8_t TargetIsNew = 0;        // the target did not exist when STORE was pressed
  std::uint8_t PlaybackStoreMode = 0;  // PB pressed on the store screen
  std::uint8_t PbKeyFlag = 0;          // PB pressed on a scene, chase or Qlist store screen
  std::uint8_t QlistStore = 0;         // the keypad types a cue number of the Qlist
  std::uint8_t FirstPlayback = 255;    // first playback of a range, 255 none
  std::uint32_t PlaybacksUpdated = 0;  // by the last Update Source
  std::int32_t RememberedFirst = -1;   // first number of the last multi-number store
  std::int32_t RememberedCue = -1;     // the cue number the Qlist store screens typed
  std::uint32_t CurrentCue = 0xFFFFFFFFu;  // the cue the last cue store made
};
