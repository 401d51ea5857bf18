// What the objects feature keeps about the show objects it has open for
// edit: the scene, chase, snap, group and Qlist under edit and the chase and
// snap editor fields.
#pragma once

#include <cstdint>

#include "controller/pinned_object.h"
#include "platform/kelvo_types.h"
#include "show_data/chase_record.h"
#include "show_data/time_pairs.h"

struct ObjectEditState {
  PinnedObject LookUnderEdit;  // a scene, library or effect
  PinnedObject ChaseUnderEdit;
  PinnedObject SnapUnderEdit;
  PinnedObject GroupUnderEdit;
  PinnedObject QlistUnderEdit;

  // The chase editor: the chase record's fade and loop settings.
  kelvo::FadeSettings ChaseFade;
  kelvo::LoopSettings ChaseLoop;
  // The settings changed since the chase or the playback was opened, in the
  // copy-mask bits of LoopSettings and of FadeSettings: a playback under
  // edit takes exactly these as its own.
  std::uint32_t ChaseLoopChanged = 0;
  std::uint32_t ChaseFadeChanged = 0;
  // The time pairs of the playback under edit.
  kelvo::TimePairRecord PlaybackTimes;
  // A playback's scene was opened for edit: the scene's TIME opens it again.
  std::uint8_t SceneTimes = 0;

  // The snap editor.
  kelvo::TimePair SnapTimes[kelvo::TimePairRecord::kPairs];
  std::uint32_t LoopLink = 0xFFFFFFFFu;
  std::uint32_t LoopCount = 0;

  // 4 once the user declined an overwrite question.
  std::uint8_t EntryState = 0;
};
