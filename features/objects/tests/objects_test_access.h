// What the tests set directly in the objects feature: the objects under
// edit, as opening and storing leave them.
#pragma once

#include "features/objects/objects.h"

struct ObjectsTestAccess {
  static ObjectEditState& State(CObjects& objects) { return objects.objects_; }
};
