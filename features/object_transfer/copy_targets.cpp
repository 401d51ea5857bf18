// COPY and MOVE name the kind of object first (screen 116); the kind's
// screen then takes the numbers.
#include "controller/user_table.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/playback_slots.h"

// Enters the given screen, writes the object kind into the path's second object type slot and sets
// the path's current number to -1, so the kind's own screen then takes the number; it always
// returns Done.
MessageCode CObjectTransfer::ChooseCopyTarget(screen::Id screen, std::uint32_t type) {
  core_.GoToMode(screen, 0, 1);
  core_.Path.ObjectTypes[1] = type;
  core_.Path.NumberHere() = -1;
  return msg::Done;
}

// Each of these targets hands its screen and object kind to ChooseCopyTarget; the effect target
// opens the effect store options screen rather than a screen of its own kind.
MessageCode CObjectTransfer::CopyTargetScene(InputEvent*) { return ChooseCopyTarget(screen::kScene, kObjScene); }
MessageCode CObjectTransfer::CopyTargetChase(InputEvent*) { return ChooseCopyTarget(screen::kChase, kObjChase); }
MessageCode CObjectTransfer::CopyTargetGroup(InputEvent*) { return ChooseCopyTarget(screen::kGroup, kObjGroup); }
MessageCode CObjectTransfer::CopyTargetEffect(InputEvent*) { return ChooseCopyTarget(screen::kEffectStoreOptions, kObjEffect); }
MessageCode CObjectTransfer::CopyTargetSnap(InputEvent*) { return ChooseCopyTarget(screen::kSnap, kObjSnap); }

// The bank comes from the key's argument when the bank key was pressed, otherwise from the wheel
// bank; a wheel bank of 3 or more becomes 0. For example, wheel bank 5 gives bank 0.
MessageCode CObjectTransfer::CopyTargetLibrary(InputEvent* e) {
  const bool bank_key = e->code == kFnBank;
  const std::uint32_t wheel_bank = CProgrammer::Of(core_).WheelBank();
  const std::uint32_t bank = bank_key ? e->argument : (wheel_bank < 3 ? wheel_bank : 0);
  // The bank key always leads to the in-place library editing path below.
  if (bank_key) core_.Flags.EditFlag = 1;
  if (!core_.Flags.EditFlag) {
    if (const MessageCode r = ChooseCopyTarget(screen::kLibraryCategory, kObjLib); msg::IsFailure(r)) return r;
    // A bank key argument of 3 or more is stored as bank 0.
    core_.Path.SelectedLibraryBank = bank < 3 ? bank : 0;
    return msg::Done;
  }
  // The library is edited in place.
  if (const MessageCode r = ChooseCopyTarget(screen::kLibrary, kObjLib); msg::IsFailure(r)) return r;
  // A bank of 3 or more from the bank key leaves the library screen open without choosing a bank
  // target.
  if (bank < 3) return CStore::Of(core_).ChooseLibraryBankTarget(bank);
  return msg::Done;
}

MessageCode CObjectTransfer::CopyTargetQlist(InputEvent* e) {
  // Editing a Qlist needs the programming right; without it nothing changes on screen.
  if (core_.Flags.EditFlag && !core_.CheckRight(RightProgramming)) return msg::AccessDenied;
  // From any screen other than the copy source screen or the main screen, and outside single-level
  // selection, the key only switches to the main screen and raises the redispatch flag, without
  // choosing a target.
  if (core_.Modes.CurrentMode.load() != screen::kCopyMoveExchangeSource && core_.Modes.CurrentMode.load() != screen::kMain && !core_.SingleLevelSelection()) {
    core_.GoToMode(screen::kMain, 0, 1);
    core_.Dispatch.RedispatchFlag = 1;
    (void)e;
    return msg::Done;
  }
  if (const MessageCode r = ChooseCopyTarget(screen::kQlist, kObjQlist); msg::IsFailure(r)) return r;
  // When the Qlist playback slot plays a Qlist, that Qlist becomes the second object number and is
  // opened for editing; otherwise the screen waits for a number.
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kelvo::kQlistSlot);
  if (q != kNone32) {
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    return CObjects::Of(core_).OpenQlistForEdit(q);
  }
  return msg::Done;
}

// ---- Screen 116, copy, move or exchange source ----

MessageCode CObjectTransfer::CopySourceSelectionKind(InputEvent* e) {
  // The parameter editor sees the copy key first; only if it does not fail does the key go on to
  // the selection kind handling.
  const MessageCode r = CProgrammer::Of(core_).OnCopyKeyInParameterEditor(e);
  if (msg::IsFailure(r)) return r;
  return core_.OnSelectionKindKey(e);
}
