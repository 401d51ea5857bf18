// What the tests read directly in the object transfer feature: the copy
// screens' argument.
#pragma once

#include "features/object_transfer/object_transfer.h"

struct ObjectTransferTestAccess {
  static const ObjectScreenState& ObjectScreens(const CObjectTransfer& t) { return t.objectScreens_; }
};
