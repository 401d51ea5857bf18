// COPY and MOVE name the kind of object first (screen 116), DELETE too
// (screen 100); the kind's number screens then take the numbers.
#include <vector>

#include "controller/console_core.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/patch/patch.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"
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
constexpr std::uint32_t kDeleteCueScreen = 108;
constexpr std::uint32_t kDeleteStepScreen = 109;
constexpr std::uint32_t kDeleteAddressScreen = 110;
constexpr std::uint32_t kDeleteFixtureScreen = 111;
constexpr std::uint32_t kSlotOfPlayback = 4;
constexpr std::uint32_t kLastPlaybackSlot = 27;
constexpr std::uint32_t kLastPlaybackIndex = 22;
// The key help shown is 54 plus the object type, so each kind reaches its own entry from this
// base.
constexpr std::size_t kDeleteHelp = 54;  // then one per type Scene .. Cue
// Refusal codes DeleteNumbersOnScreen returns when a group, library or effect number lies outside
// the range its kind may delete; the other kinds are refused with msg::Error.
constexpr MessageCode kCantDeleteAutoGroup = 105;
constexpr MessageCode kCantDeleteAutoLib = 108;
constexpr MessageCode kCantDeleteAutoEffect = 111;


}  // namespace

// ---- Screen 116: what COPY or MOVE takes ----

MessageCode CConsoleCore::ChooseCopyTarget(std::uint32_t screen, std::uint32_t type) {
  // The screen opens before the path is written, the kind goes to level 1, and the current level's
  // number is cleared to -1 so no object is chosen yet.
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
  // The bank is the bank key's argument, else WheelBank when it is below 3, else 0; a bank key
  // also raises EditFlag, so it always takes the in-place branch below.
  const bool bank_key = e->code == kFnBank;
  const std::uint32_t bank = bank_key ? e->argument : (WheelBank < 3 ? WheelBank : 0);
  if (bank_key) Flags.EditFlag = 1;
  // Without EditFlag the library pick screen opens and the bank kept in the path is limited to
  // 0..2.
  if (!Flags.EditFlag) {
    ChooseCopyTarget(kLibraryPickScreen, kObjLib);
    Path.SelectedLibraryBank = bank < 3 ? bank : 0;
    return msg::Done;
  }
  // The library is edited in place.
  ChooseCopyTarget(kLibraryScreen, kObjLib);
  // A bank key's argument of 3 or more opens the library screen but chooses no bank.
  if (bank < 3) ChooseLibraryBankTarget(bank);
  return msg::Done;
}

MessageCode CConsoleCore::CopyTargetQlist(InputEvent* e) {
  // With EditFlag set, the programming right is needed; any failing check is answered with
  // AccessDenied.
  if (Flags.EditFlag && CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  // From a screen other than 116 or the main one, and without a single-level selection, the
  // console goes back to the main screen and sets RedispatchFlag instead of choosing the Qlist.
  if (Modes.CurrentMode.load() != 116 && Modes.CurrentMode.load() != 0 && !SingleLevelSelection()) {
    GoToMode(0, 0, 1);
    Dispatch.RedispatchFlag = 1;
    (void)e;
    return msg::Done;
  }
  ChooseCopyTarget(kQlistScreen, kObjQlist);
  // When the Qlist slot plays a Qlist, that Qlist becomes level 1's number and is opened for edit;
  // kNone32 means the slot plays none.
  const std::uint32_t q = PlaysQlist(kelvo::kQlistSlot);
  if (q != kNone32) {
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    OpenQlistForEdit(q);
  }
  return msg::Done;
}

// ---- Screen 100: what DELETE takes ----

MessageCode CConsoleCore::ChooseDeleteTarget(std::uint32_t type, std::uint32_t screen) {
  // With help on, only the kind's key help is shown. Otherwise the current level takes the kind,
  // its number is cleared, and the number selection is emptied so numbers chosen for another kind
  // are not deleted.
  if (Help.State == 1) return ShowKeyHelp(kDeleteHelp + type);
  GoToMode(screen, 0, 1);
  Path.TypeHere() = type;
  Path.NumberHere() = -1;
  ClearNumberSelection();
  return msg::Done;
}

// Screens 101 to 107 follow the order scene, chase, group, library, effect, Qlist, snap, the same
// order DeleteActionOf maps back to handlers.
MessageCode CConsoleCore::DeleteTargetScene() { return ChooseDeleteTarget(kObjScene, 101); }
MessageCode CConsoleCore::DeleteTargetChase() { return ChooseDeleteTarget(kObjChase, 102); }
MessageCode CConsoleCore::DeleteTargetGroup() { return ChooseDeleteTarget(kObjGroup, 103); }
MessageCode CConsoleCore::DeleteTargetLibrary() { return ChooseDeleteTarget(kObjLib, 104); }
MessageCode CConsoleCore::DeleteTargetEffect() { return ChooseDeleteTarget(kObjEffect, 105); }
MessageCode CConsoleCore::DeleteTargetQlist() { return ChooseDeleteTarget(kObjQlist, 106); }
MessageCode CConsoleCore::DeleteTargetSnap() { return ChooseDeleteTarget(kObjSnap, 107); }

MessageCode CConsoleCore::DeleteTargetLibraryBank(std::uint32_t bank) {
  if (Help.State == 1) return ShowKeyHelp(kDeleteHelp + kObjLib);
  // The library delete screen opens only while level 1 names no kind; otherwise only the bank
  // changes. A bank of 3 or more becomes 0.
  if (Path.ObjectTypes[1] == 0) ChooseDeleteTarget(kObjLib, 104);
  Path.SelectedLibraryBank = bank < 3 ? bank : 0;
  return msg::Done;
}

MessageCode CConsoleCore::DeleteTargetQlistAndGo(InputEvent*) {
  // 65535 marks no typed number. The check comes before the Qlist screen opens, and RedispatchFlag
  // is set only when a number was typed.
  const bool typed = Entry.TypedNumber != 65535;
  const MessageCode r = DeleteTargetQlist();
  if (typed) Dispatch.RedispatchFlag = 1;
  return r;
}

MessageCode CConsoleCore::DeleteTargetCue() {
  if (Help.State == 1) return ShowKeyHelp(kDeleteHelp + kObjCue);
  // A typed Qlist number is required; without one nothing changes and NoSelection is returned.
  if (Entry.TypedNumber == 65535) return msg::NoSelection;
  const std::uint32_t q = Entry.TypedNumber;
  ClearTypedNumber();
  // The Qlist is level 1 and is opened for edit; the cue goes at level 2 with -1 until its number
  // is chosen.
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  OpenQlistForEdit(q);
  GoToMode(kDeleteCueScreen, 0, 1);
  Path.ObjectTypes[2] = kObjCue;
  Path.ObjectNumbers[2] = -1;
  return msg::Done;
}

MessageCode CConsoleCore::DeleteTargetStep() {
  if (Help.State == 1) return ShowKeyHelp(kDeleteHelp + kObjStep);
  if (Entry.TypedNumber == 65535) return msg::NoSelection;
  // Level 1 is made to name the chase before OpenChaseForEdit, which is passed no number; the step
  // waits at level 2 with -1.
  Path.ObjectTypes[1] = kObjChase;
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(Entry.TypedNumber);
  ClearTypedNumber();
  OpenChaseForEdit();
  GoToMode(kDeleteStepScreen, 0, 1);
  Path.ObjectTypes[2] = kObjStep;
  Path.ObjectNumbers[2] = -1;
  return msg::Done;
}

// ---- Screens 101 to 109: the numbers ----

// Every number the delete would take must be one the kind can delete: the
// typed or key's number, else the selection, else the level's number.
MessageCode CConsoleCore::DeleteNumbersOnScreen(InputEvent* e, bool (*accepted)(std::uint32_t),
                                                MessageCode refused) {
  const std::uint32_t level = Path.Level();
  // A U key's argument takes precedence over a typed number; either way the typed number is
  // cleared next.
  if (e->code == kFnUKey) {
    Path.ObjectNumbers[level] = static_cast<std::int32_t>(e->argument);
  } else if (Entry.TypedNumber != 65535) {
    Path.ObjectNumbers[level] = static_cast<std::int32_t>(Entry.TypedNumber);
  }
  ClearTypedNumber();
  std::vector<std::uint32_t> numbers;
  // Each selected entry is mapped through NumberInPage. The level's own number is used only when
  // the selection is empty and the number is not negative.
  for (std::uint32_t n = NumberSelection.First(); n != kNone32; n = NumberSelection.Next(n))
    numbers.push_back(NumberInPage(n));
  if (numbers.empty() && Path.ObjectNumbers[level] >= 0) numbers.push_back(static_cast<std::uint32_t>(Path.ObjectNumbers[level]));
  // A single refused number stops the whole delete and nothing is deleted; for example, a group
  // selection mapping to 5 and 61 fails on 61 (GroupNumber takes 1..60) and returns
  // kCantDeleteAutoGroup. A null test accepts every number.
  if (accepted != nullptr)
    for (std::uint32_t n : numbers)
      if (!accepted(n)) return refused;
  // The event is rewritten to DELETE before DeleteCommand; the editor is reset and sent home only
  // on success.
  e->code = kFnDelete;
  const MessageCode r = DeleteCommand(e);
  if (msg::IsSuccess(r)) ResetEditorAndHome(1);
  return r;
}

namespace {
// Scenes take three ranges: 1050 passes, while 241 and 1024 fail.
bool SceneNumber(std::uint32_t n) { return InRange(n, 1, 240) || InRange(n, 1001, 1023) || InRange(n, 1101, 2000); }
bool ChaseNumber(std::uint32_t n) { return InRange(n, 1, 72); }
bool GroupNumber(std::uint32_t n) { return InRange(n, 1, 60); }
bool LibraryNumber(std::uint32_t n) { return InRange(n, 1, 60); }
bool EffectNumber(std::uint32_t n) { return InRange(n, 1, 48); }
bool QlistNumber(std::uint32_t n) { return InRange(n, 1, 72); }
bool SnapNumber(std::uint32_t n) { return InRange(n, 1, 72); }
bool StepNumber(std::uint32_t n) { return InRange(n, 1, 48); }
}  // namespace

MessageCode CConsoleCore::DeleteSceneNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, SceneNumber, msg::Error); }
MessageCode CConsoleCore::DeleteChaseNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, ChaseNumber, msg::Error); }
MessageCode CConsoleCore::DeleteGroupNumber(InputEvent* e) {
  return DeleteNumbersOnScreen(e, GroupNumber, kCantDeleteAutoGroup);
}
MessageCode CConsoleCore::DeleteLibraryNumber(InputEvent* e) {
  return DeleteNumbersOnScreen(e, LibraryNumber, kCantDeleteAutoLib);
}
MessageCode CConsoleCore::DeleteEffectNumber(InputEvent* e) {
  return DeleteNumbersOnScreen(e, EffectNumber, kCantDeleteAutoEffect);
}
MessageCode CConsoleCore::DeleteSnapNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, SnapNumber, msg::Error); }
MessageCode CConsoleCore::DeleteStepNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, StepNumber, msg::Error); }
// Cue numbers get no range test.
MessageCode CConsoleCore::DeleteCueNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, nullptr, msg::Error); }

MessageCode CConsoleCore::DeleteQlistNumber(InputEvent* e) {
  const std::uint32_t level = Path.Level();
  // The number is the U key's argument, else the typed number, else the level's number when the
  // value is 65535.
  const std::uint32_t typed = e->code == kFnUKey ? e->argument : Entry.TypedNumber;
  const std::int32_t n = typed != 65535 ? static_cast<std::int32_t>(typed) : Path.ObjectNumbers[level];
  // A missing or out-of-range Qlist is refused with the typed number cleared.
  if (n < 0 || !QlistNumber(static_cast<std::uint32_t>(n))) {
    ClearTypedNumber();
    return msg::Error;
  }
  // A missing Qlist has nothing to delete.
  if (NumberSelection.Count() == 0 && !Cues().QlistExists(static_cast<std::uint32_t>(n))) {
    ClearTypedNumber();
    return msg::Done;
  }
  // Only a single named Qlist is opened for edit; DeleteNumbersOnScreen then gathers the numbers
  // again and range-tests each selected one.
  if (NumberSelection.Count() == 0) OpenQlistForEdit(static_cast<std::uint32_t>(n));
  return DeleteNumbersOnScreen(e, QlistNumber, msg::Error);
}

// ---- DELETE with a playback select key: what the playback holds ----

MessageCode CConsoleCore::DeletePlaybackObject(InputEvent* e) {
  const std::uint32_t p = e->argument;
  // Playback p sits in slot p + 4, so p = 22 gives slot 26 and p = 23 gives slot 27, which is
  // refused; p = 0 is always refused.
  const std::uint32_t slot = p + kSlotOfPlayback;
  const kelvo::CPlayback* pb = slot < kLastPlaybackSlot ? PlaybackInSlot(slot) : nullptr;
  if (p == 0 || pb == nullptr) return msg::IllegalPlayback;
  const std::uint32_t q = PlaysQlist(slot);
  if (q != kNone32) {
    // DeleteTargetQlist sets the Qlist kind and empties the selection before level 1 is given the
    // playing Qlist.
    DeleteTargetQlist();
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    OpenQlistForEdit(q);
    GoToMode(kDeleteCueScreen, 0, 1);
    Path.ObjectTypes[2] = kObjCue;
    kelvo::CEngineEntryPoints* ep = EntryPoints();
    const std::uint32_t cue = ep != nullptr ? ep->SlotQlistCueId(slot) : kNone32;
    // The cue the slot's Qlist is on is mapped through NumberInPage; with no entry points or no
    // cue, the level number stays -1.
    Path.ObjectNumbers[2] = cue != kNone32 ? static_cast<std::int32_t>(NumberInPage(cue)) : -1;
    return DeleteCueNumber(e);
  }
  if (p > kLastPlaybackIndex) return msg::Error;
  // Pot.Mode 1 holds a scene and 2 a chase; any other mode, or no assignment, has nothing to
  // delete.
  const std::uint32_t mode = pb->Pot.Mode;
  const std::uint32_t n = pb->Pot.AssignmentNum;
  if ((mode != 1 && mode != 2) || n == kNone32) return msg::RecordNotFound;
  Path.ObjectTypes[1] = mode == 1 ? kObjScene : kObjChase;
  Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  // The path is cut to one level naming just this object, with the selection cleared, so
  // DeleteCommand takes only what the playback holds.
  Path.CurrentLevel = 1;
  Path.LastObjectLevel = 1;
  ClearNumberSelection();
  e->code = kFnDelete;
  const MessageCode r = DeleteCommand(e);
  // The slot is released only after a successful delete and only when entry points exist.
  if (msg::IsSuccess(r))
    if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->ReleaseSlot(slot);
  return r;
}

// ---- The keys of screen 100: what DELETE takes ----

MessageCode CConsoleCore::OnDeleteKindScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnBank: return DeleteTargetLibraryBank(e->argument);
    case kFnSelectionKind: return DeleteTargetSetPatch(e);
    case kFnScene: return DeleteTargetScene();
    case kFnChase: return DeleteTargetChase();
    case kFnPlaybackSelect:
      // A typed number is dropped so it cannot be mistaken for the playback's object.
      ClearTypedNumber();
      return DeletePlaybackObject(e);
    case kFnSnap: return DeleteTargetSnap();
    case kFnQlist: return DeleteTargetQlist();
    case kFnGroup: return DeleteTargetGroup();
    // CUE goes through the Qlist delete screen, set to run again when a Qlist number was typed.
    case kFnCue: return DeleteTargetQlistAndGo(e);
    // LIB names the library delete screen of the current bank row.
    case kFnLib: return DeleteTargetLibrary();
    case kFnEffect: return DeleteTargetEffect();
    case kFnExtra: return DeleteTargetPatch(e);
    default: return OnMainScreenKey(e);
  }
}

// EXTRA: the selected DMX addresses are the ones deleted.
MessageCode CConsoleCore::DeleteTargetPatch(InputEvent* e) {
  // Screen 110 is entered before the patch key runs, so that key sees the address delete screen as
  // current.
  GoToMode(kDeleteAddressScreen, 0, 1);
  return Patch().OnDimPatchKey(e);
}

// CHANNEL, SPOT: the set's fixtures are unpatched by fixture number.
MessageCode CConsoleCore::DeleteTargetSetPatch(InputEvent* e) {
  // A set argument of 3 or more leaves the fixture set as it was.
  if (e->argument < 3) Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
  GoToMode(kDeleteFixtureScreen, 0, 1);
  return Patch().OnDimPatchKey(e);
}

// ---- The keys of screens 101 to 109: the numbers ----

namespace {

using DeleteAction = MessageCode (CConsoleCore::*)(InputEvent*);

// Other screens map to null, and OnDeleteNumberScreenKey then hands the key to the main screen.
// Screen 108 uses the relinking cue delete instead of DeleteCueNumber.
DeleteAction DeleteActionOf(std::uint32_t screen) {
  switch (screen) {
    case 101: return &CConsoleCore::DeleteSceneNumber;
    case 102: return &CConsoleCore::DeleteChaseNumber;
    case 103: return &CConsoleCore::DeleteGroupNumber;
    case 104: return &CConsoleCore::DeleteLibraryNumber;
    case 105: return &CConsoleCore::DeleteEffectNumber;
    case 106: return &CConsoleCore::DeleteQlistNumber;
    case 107: return &CConsoleCore::DeleteSnapNumber;
    case 108: return &CConsoleCore::DeleteCueNumberAndRelink;
    case 109: return &CConsoleCore::DeleteStepNumber;
    default: return nullptr;
  }
}

// After a typed number is taken into the path, these keys also raise EditFlag.
bool IsDeleteEditCode(std::uint8_t code) {
  switch (code) {
    case kFnBank: case kFnSelectionKind: case kFnGroup: case kFnDelete: case kFnCopy: case kFnTime:
    case kFnStep: case kFnText: case kFnLinkLoop: case kFnMove:
      return true;
    default: return false;
  }
}

}  // namespace

MessageCode CConsoleCore::OnDeleteNumberScreenKey(InputEvent* e) {
  const std::uint32_t screen = Modes.CurrentMode.load();
  const DeleteAction action = DeleteActionOf(screen);
  if (action == nullptr) return OnMainScreenKey(e);
  switch (e->code) {
    // The keypad and PREV/NEXT are handled before any typed number is committed.
    case kFnKeypad: return KeypadEntry(e);
    case kFnPrevNext: return OnNumberPlusMinusKey(e);
    case kFnUKey:
      // The U key's own number is used alone, so a typed number or THRU range is discarded first.
      ClearTypedNumber();
      Keypad.range = false;
      return (this->*action)(e);
    default: break;
  }
  // A typed number or range is added to the path and cleared before the remaining keys act on it.
  const bool typed = Entry.TypedNumber != keypad::kNoNumber || Keypad.range;
  if (typed) {
    AddTypedObjectNumber();
    ClearTypedNumber();
    if (IsDeleteEditCode(e->code)) Flags.EditFlag = 1;
  }
  // STEP on the chase screen, BANK on the library screen and CUE on the Qlist screen go down a
  // level instead of deleting.
  if (screen == 102 && (e->code == kFnStepAlt || e->code == kFnStep)) return DeleteStepOfLevelChase();
  if (screen == 104 && e->code == kFnBank) return DeleteTargetLibraryBank(e->argument);
  if (screen == 106 && e->code == kFnCue) return DeleteCueOfLevelQlist();
  const bool has_number = NumberSelectionCount() != 0 || NumberOnCurrentLevel() >= 0;
  // ENTER or DELETE deletes only when a selection or level number exists; otherwise it does
  // nothing and returns Done.
  if (e->code == kFnEnter || e->code == kFnDelete) return has_number ? (this->*action)(e) : msg::Done;
  return OnMainScreenKey(e);
}

// The step and cue keys take the chase or Qlist the level now holds.
// The chase or Qlist numbers selected so far name no step or cue.
MessageCode CConsoleCore::DeleteStepOfLevelChase() {
  // DeleteTargetStep reads only the typed number, so the level's chase is passed as one; the
  // selection is cleared because chase numbers name no step.
  if (NumberOnCurrentLevel() >= 0) SetTypedNumber(static_cast<std::uint16_t>(NumberOnCurrentLevel()));
  ClearNumberSelection();
  return DeleteTargetStep();
}

MessageCode CConsoleCore::DeleteCueOfLevelQlist() {
  if (NumberOnCurrentLevel() >= 0) SetTypedNumber(static_cast<std::uint16_t>(NumberOnCurrentLevel()));
  ClearNumberSelection();
  return DeleteTargetCue();
}

// Every cue of the Qlist that linked or looped to a deleted cue loses that
// link, whichever way the cue was named.
MessageCode CConsoleCore::DeleteCueNumberAndRelink(InputEvent* e) {
  // The cues are gathered before the delete because afterwards they no longer exist; a U key names
  // its cue alone and ignores the selection.
  const std::int32_t qlist = NumberOnLevel(1);
  std::vector<std::uint32_t> cues;
  if (e->code == kFnUKey) cues.push_back(e->argument);
  for (std::uint32_t n = NumberSelection.First(); n != kNone32 && e->code != kFnUKey; n = NumberSelection.Next(n))
    cues.push_back(NumberInPage(n));
  if (cues.empty() && NumberOnCurrentLevel() >= 0) cues.push_back(static_cast<std::uint32_t>(NumberOnCurrentLevel()));
  const MessageCode r = DeleteCueNumber(e);
  // Results above msg::Done come back unchanged, as does a level 1 with no Qlist.
  if (r > msg::Done || qlist < 0) return r;
  MessageCode relinked = r;
  // Only cues that are really gone are relinked, each by its paged number; the last relink's
  // result is returned, or the delete's when none ran.
  for (std::uint32_t cue : cues)
    if (!Cues().CueExists(static_cast<std::uint32_t>(qlist), cue))
      relinked = Cues().RelinkAfterCueDelete(PagedNumber(static_cast<std::uint32_t>(qlist), cue));
  return relinked;
}

// ---- The keys of screens 110 and 111: DMX and fixture addresses ----

MessageCode CConsoleCore::OnDeleteAddressScreenKey(InputEvent* e) {
  // Screen 110 works on DMX addresses, 111 on fixtures.
  const bool dmx = Modes.CurrentMode.load() == kDeleteAddressScreen;
  const bool pending = Entry.TypedNumber != keypad::kNoNumber || Keypad.range;
  // Pending entry is committed before every key but the U key and keypad; on 110 a refused address
  // returns before the key acts.
  if (pending && e->code != kFnUKey && e->code != kFnKeypad) {
    if (dmx) {
      const MessageCode r = Patch().SelectTypedAddress();
      if (r != msg::Done) return r;
    } else {
      CommitTypedFixture();
    }
  }
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
    // ENTER and DELETE both clear the patched addresses on either screen.
    case kFnDelete: return Patch().ClearPatchedAddresses();
    case kFnUKey:
      ClearTypedNumber();
      return SelectFixturesByKey(e->argument, true, false);
    case kFnExtra: return Patch().OnDimPatchKey(e);
    default: return OnMainScreenKey(e);
  }
}
