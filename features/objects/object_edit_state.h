// What the objects feature keeps about the show objects it has open for
// edit: the scene, chase, snap, group and Qlist under edit.
#pragma once

#include <cstdint>

#include "controller/pinned_object.h"
#include "platform/kelvo_types.h"

struct ObjectEditState {
  PinnedObject LookUnderEdit;  // a scene, library or effect
  PinnedObject ChaseUnderEdit;
  PinnedObject SnapUnderEdit;
  PinnedObject GroupUnderEdit;
  PinnedObject QlistUnderEdit;

  // 4 once the user declined an overwrite question.
  std::uint8_t EntryState = 0;
};
