// COPY and MOVE name the kind of object first (screen 116); the kind's
// screen then takes the numbers.
#include "controller/console_core.h"
#include "controller/user_table.h"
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

}  // namespace

// The kind's screen opens with its type on object level 1 and no number on the current level, so
// it waits for numbers.
MessageCode CConsoleCore::ChooseCopyTarget(std::uint32_t screen, std::uint32_t type) {
  GoToMode(screen, 0, 1);
  Path.ObjectTypes[1] = type;
  Path.NumberHere() = -1;
  return msg::Done;
}

MessageCode CConsoleCore::CopyTargetScene() { return ChooseCopyTarget(kSceneScreen, kObjScene); }
MessageCode CConsoleCore::CopyTargetChase() { return ChooseCopyTarget(kChaseScreen, kObjChase); }
MessageCode CConsoleCore::CopyTargetGroup() { return ChooseCopyTarget(kGroupScreen, kObjGroup); }
MessageCode CConsoleCore::CopyTargetEffect() { return ChooseCopyTarget(kEffectListScreen, kObjEffect); }
MessageCode CConsoleCore::CopyTargetSnap() { return ChooseCopyTarget(kSnapScreen, kObjSnap); }

MessageCode CConsoleCore::CopyTargetLibrary(InputEvent* e) {
  const bool bank_key = e->code == kFnBank;
  // The BANK key gives its argument; otherwise the wheel bank is used when below 3, else 0. For
  // example, WheelBank 5 gives bank 0.
  const std::uint32_t bank = bank_key ? e->argument : (WheelBank < 3 ? WheelBank : 0);
  // The BANK key puts the console into edit mode, so it always takes the in-place branch.
  if (bank_key) Flags.EditFlag = 1;
  if (!Flags.EditFlag) {
    ChooseCopyTarget(kLibraryPickScreen, kObjLib);
    Path.SelectedLibraryBank = bank < 3 ? bank : 0;
    return msg::Done;
  }
  // The library is edited in place.
  ChooseCopyTarget(kLibraryScreen, kObjLib);
  // A BANK argument of 3 or more opens the library screen without choosing a bank target.
  if (bank < 3) Features().ChooseLibraryBankTarget(bank);
  return msg::Done;
}

MessageCode CConsoleCore::CopyTargetQlist(InputEvent* e) {
  if (Flags.EditFlag && CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  // From a screen other than 116 or home, without a single-level selection, the key only goes home
  // and sets Dispatch.RedispatchFlag.
  if (Modes.CurrentMode.load() != 116 && Modes.CurrentMode.load() != 0 && !SingleLevelSelection()) {
    GoToMode(0, 0, 1);
    Dispatch.RedispatchFlag = 1;
    (void)e;
    return msg::Done;
  }
  ChooseCopyTarget(kQlistScreen, kObjQlist);
  // A Qlist playing on kQlistSlot becomes the number on level 1 and is opened for edit.
  const std::uint32_t q = PlaysQlist(kelvo::kQlistSlot);
  if (q != kNone32) {
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    Features().OpenObjectForEdit(kObjQlist, q);
  }
  return msg::Done;
}

