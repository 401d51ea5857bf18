// COPY and MOVE name the kind of object first (screen 116); the kind's
// screen then takes the numbers.
#include "controller/user_table.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/playback_slots.h"

namespace {

constexpr std::uint32_t kSceneScreen = 6;
constexpr std::uint32_t kChaseScreen = 7;
constexpr std::uint32_t kSnapScreen = 8;
constexpr std::uint32_t kLibraryScreen = 9;
constexpr std::uint32_t kGroupScreen = 10;
constexpr std::uint32_t kQlistScreen = 61;
constexpr std::uint32_t kLibraryPickScreen = 83;
constexpr std::uint32_t kEffectListScreen = 99;
constexpr std::uint32_t kCopySourceScreen = 116;

}  // namespace

MessageCode CObjectTransfer::ChooseCopyTarget(screen::Id screen, std::uint32_t type) {
  core_.GoToMode(screen, 0, 1);
  core_.Path.ObjectTypes[1] = type;
  core_.Path.NumberHere() = -1;
  return msg::Done;
}

MessageCode CObjectTransfer::CopyTargetScene() { return ChooseCopyTarget(kSceneScreen, kObjScene); }
MessageCode CObjectTransfer::CopyTargetChase() { return ChooseCopyTarget(kChaseScreen, kObjChase); }
MessageCode CObjectTransfer::CopyTargetGroup() { return ChooseCopyTarget(kGroupScreen, kObjGroup); }
MessageCode CObjectTransfer::CopyTargetEffect() { return ChooseCopyTarget(kEffectListScreen, kObjEffect); }
MessageCode CObjectTransfer::CopyTargetSnap() { return ChooseCopyTarget(kSnapScreen, kObjSnap); }

MessageCode CObjectTransfer::CopyTargetLibrary(InputEvent* e) {
  const bool bank_key = e->code == kFnBank;
  const std::uint32_t wheel_bank = CProgrammer::Of(core_).WheelBank();
  const std::uint32_t bank = bank_key ? e->argument : (wheel_bank < 3 ? wheel_bank : 0);
  if (bank_key) core_.Flags.EditFlag = 1;
  if (!core_.Flags.EditFlag) {
    ChooseCopyTarget(kLibraryPickScreen, kObjLib);
    core_.Path.SelectedLibraryBank = bank < 3 ? bank : 0;
    return msg::Done;
  }
  // The library is edited in place.
  ChooseCopyTarget(kLibraryScreen, kObjLib);
  if (bank < 3) CStore::Of(core_).ChooseLibraryBankTarget(bank);
  return msg::Done;
}

MessageCode CObjectTransfer::CopyTargetQlist(InputEvent* e) {
  if (core_.Flags.EditFlag && core_.CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  if (core_.Modes.CurrentMode.load() != kCopySourceScreen && core_.Modes.CurrentMode.load() != 0 && !core_.SingleLevelSelection()) {
    core_.GoToMode(0, 0, 1);
    core_.Dispatch.RedispatchFlag = 1;
    (void)e;
    return msg::Done;
  }
  ChooseCopyTarget(kQlistScreen, kObjQlist);
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kelvo::kQlistSlot);
  if (q != kNone32) {
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    CObjects::Of(core_).OpenQlistForEdit(q);
  }
  return msg::Done;
}


// ---- Screen 116, copy, move or exchange source ----

MessageCode CObjectTransfer::OnCopySourceScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
    case kFnLib: return CopyTargetLibrary(e);
    case kFnSelectionKind: {
      const MessageCode r = CProgrammer::Of(core_).OnCopyKeyInParameterEditor(e);
      if (msg::IsFailure(r)) return r;
      return core_.OnSelectionKindKey(e);
    }
    case kFnScene: return CopyTargetScene();
    case kFnChase: return CopyTargetChase();
    case kFnSnap: return CopyTargetSnap();
    case kFnQlist: return CopyTargetQlist(e);
    case kFnGroup: return CopyTargetGroup();
    case kFnCue: return CObjects::Of(core_).OnCueKey(e);
    case kFnEffect: return CopyTargetEffect();
    default: return core_.OnMainScreenKey(e);
  }
}
