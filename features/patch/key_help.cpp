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

// The editor's screens, where DELETE clears the patched addresses of the
// selection through the DIM key.
bool EditorDelete(Id s) {
  switch (s) {
    case Id::kEffectsEditor: return true;
    default: return false;
  }
}

constexpr ScreenKeyHelp kRows[] = {
    {EditorDelete, kFnDelete, kAnyArgument, 0, HelpOf<&CPatch::DimKeyHelp>},
    {KeepsExtra, kFnExtra, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> PatchKeyHelp{kRows};
