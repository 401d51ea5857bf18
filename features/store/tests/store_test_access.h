// What the tests set directly in the store feature: its working state, as
// earlier stores, loads and typed names leave it.
#pragma once

#include "features/store/store.h"
#include "features/store/store_state.h"

struct StoreTestAccess {
  static StoreState& State(CStore& store) { return *store.store_; }
};
