// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/patch/patch.h"

namespace {

using screen::Id;

// The screens whose own handlers take EXTRA.
bool KeepsExtra(Id s) {
  switch (s) {
    case Id::kGroupSelect:
    case Id::kSelectionPattern: return true;
    default: return false;
  }
}

constexpr ScreenKeyHelp kRows[] = {
    {KeepsExtra, kFnExtra, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> PatchKeyHelp{kRows};
