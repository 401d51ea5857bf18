// The object screens the object keys open (scene, library, group, effect,
// library category), the direct scene and chase screens and the copy
// source screen. The object screens share one frame: a typed number (or a
// U-key within the type's limit) becomes the object of the last level and
// is opened before the screen's own keys act.
#include <algorithm>

#include "controller/console_core.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/effects/effects.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {

// Runs the object screens through one frame. RunObjectScreen calls ObjectScreenFrame, which turns
// a typed number, or a U-key within kUKeyLimit for the level's type, into the last level's object
// and opens it with OpenObjectOnLevel. The key reaches the screen's own handler only when that
// open succeeds or no open was needed. With nothing typed and no object on the level, most keys go
// to the main screen handler instead. RunObjectScreen also turns AT into COPY while a copy mode is
// set, and clears the typed number after every key but a keypad digit. The Type values are the
// kinds object_keys.cpp writes to the path, and they index kUKeyLimit.
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kPlayBack = 8,
  kQlist = 9, kCue = 10,
};

// The highest number a U-key names, by display type.
constexpr std::uint32_t kUKeyLimit[11] = {0, 240, 72, 72, 84, 108, 72, 48, 22, 72, 9999};

// Results from the scene screen's handler after which RunObjectScreen clears the editor.
constexpr MessageCode kSceneStored = 8;
constexpr MessageCode kSceneUpdated = 9;
// Returned when a library above 60 is opened for edit, or when an effect outside 1 to 48 gets the
// selection-kind key.
constexpr MessageCode kCantEditAutoLib = 106;
constexpr MessageCode kCantEditAutoEffect = 109;
// Bit of the show header's SystemFlags, flipped by each lock-libraries press on screen 83.
constexpr std::uint32_t kLibrariesLocked = 0x800000;
constexpr std::uint32_t kGrabScreen = 117;
constexpr std::uint32_t kGroupEditor = 52;

// Keys that make the screen's work an edit (bank keys, CHAN, GROUP, DELETE,
// COPY, TIME, STEP, TEXT, the link and loop keys, MOVE).
bool IsEditCode(std::uint8_t code) {
  // Same list as KeepsEdit in object_keys.cpp; a typed number followed by one of these keys sets
  // the edit flag before the object opens.
  switch (code) {
    case 2: case 4: case 26: case 72: case 73: case 75: case 83: case 96: case 121: case 145:
      return true;
    default: return false;
  }
}

// Keys that act on every selected number rather than open one.
bool IsMultiNumberCode(std::uint8_t code) {
  // With several numbers selected, these keys skip opening a single object and go straight to the
  // screen handler.
  return code == kFnPrevNext || code == kFnDelete || code == kFnTime || code == kFnLoops;
}

// Keys a screen still takes while its level holds no object.
bool TakenWithoutObject(std::uint32_t screen, std::uint8_t code) {
  // DELETE still reaches screens 6, 7, 9, 11 and 99, and BACK reaches screen 8, when nothing is
  // typed and the level holds no object.
  if (code == kFnDelete) return screen == 6 || screen == 7 || screen == 9 || screen == 11 || screen == 99;
  return code == kFnBack && screen == 8;
}

}  // namespace

// ---- The frame ----

std::uint32_t CConsoleCore::ObjectIdOnLevel() const {
  const std::uint32_t level = std::min<std::uint32_t>(Path.LastObjectLevel, 8);
  const std::int32_t n = Path.ObjectNumbers[level];
  if (n < 0) return kNone32;
  const std::uint32_t type = Path.ObjectTypes[level];
  // Libraries in banks 0 to 2 are paged by the bank, so library 5 in bank 1 becomes PagedNumber(1,
  // 5).
  if (type == kLib && Path.SelectedLibraryBank < 3) return PagedNumber(Path.SelectedLibraryBank, n);
  // Steps, cues and other libraries on a level above 1 are paged by the parent level's number when
  // it holds one: 5 on level 2 under 3 on level 1 becomes PagedNumber(3, 5). Everything else stays
  // the plain number.
  const bool paged = type == kStep || type == kCue || type == kLib;
  if (paged && level > 1 && Path.ObjectNumbers[level - 1] >= 0)
    return PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[level - 1]), n);
  return static_cast<std::uint32_t>(n);
}

MessageCode CConsoleCore::OpenObjectOnLevel() {
  const std::uint32_t level = std::min<std::uint32_t>(Path.LastObjectLevel, 8);
  const std::int32_t n = Path.ObjectNumbers[level];
  if (n < 0) return msg::Done;
  const auto number = static_cast<std::uint32_t>(n);
  switch (Path.ObjectTypes[level]) {
    case kScene: return SelectSceneOnLevel();
    case kChase:
      // Chases range from 1 to 72, the same limit the U-keys have for type 2.
      if (!InRange(n, 1, 72)) return msg::IllegalNumber;
      // A chase that does not exist yet is a new one, so the work is an edit;
      // an existing one stops its preview first.
      if (Directory != nullptr && Directory->FindObject(CObjectDirectory::kChase, 0, number) == kNoHandle)
        Flags.EditFlag = 1;
      else
        ShowObjects().ReleaseEditedChase();
      return ShowObjects().OpenChaseNumberForEdit(number);
    case kSnap: return Cues().SelectSnapNumber(number);
    case kLib:
      // On screen 83 any number picks a library for the programmer. Elsewhere, numbers above 60
      // are cleared from the level and refused.
      if (Modes.CurrentMode.load() == 83) return Programmer().ChoosePickedLibrary(number);
      if (n > 60) {
        Path.ObjectNumbers[level] = -1;
        return kCantEditAutoLib;
      }
      return ShowObjects().OpenLibraryForEdit();
    case kGroup: return ShowObjects().ChooseGroupNumber(number);
    case kEffect: return ShowObjects().OpenEffectForEdit();
    case kStep: return Chases().SelectChaseStep(-1);
    case kQlist: return Cues().SelectQlistNumber(number);
    case kCue: return Cues().SelectCueNumber(-1);
    default: return msg::Done;
  }
}

// Returns true when it has settled the key and set result, and false to pass the key to the
// screen's handler. After a successful open it returns false, so the same key still reaches the
// handler; a failed open stops the key with the error.
bool CConsoleCore::ObjectScreenFrame(InputEvent* e, MessageCode& result) {
  const std::uint32_t level = std::min<std::uint32_t>(Path.LastObjectLevel, 8);
  const std::uint32_t type = Path.ObjectTypes[level];
  // PREV/NEXT with several numbers selected goes straight to the handler; otherwise the typed
  // number is dropped and the level's object is reopened first.
  if (e->code == kFnPrevNext) {
    if (MultiSelection()) return false;
    ClearTypedNumber();
    result = OpenObjectOnLevel();
    return msg::IsFailure(result);
  }
  // A U-key counts as typed only up to its type's limit: on a scene level U-key 200 is typed, but
  // 250 is not. The check type < 11 keeps the table index in range.
  if (e->code == kFnUKey && type < 11 && e->argument <= kUKeyLimit[type])
    SetTypedNumber(static_cast<std::uint16_t>(e->argument));
  // Keypad digits never count as finished input here, so they reach the handler and keep building
  // the number; a typed range does count.
  const bool typed = e->code != kFnKeypad && (Entry.TypedNumber != keypad::kNoNumber || Keypad.range);
  if (!typed) {
    // With nothing typed, the key goes on if the level has an object or the screen takes it
    // without one; otherwise the main screen handles it.
    if (ObjectIdOnLevel() != kNone32 || TakenWithoutObject(Modes.CurrentMode.load(), e->code)) return false;
    result = OnMainScreenKey(e);
    return true;
  }
  AddTypedObjectNumber();
  if (IsEditCode(e->code)) Flags.EditFlag = 1;
  if (IsMultiNumberCode(e->code) && MultiSelection()) return false;
  result = OpenObjectOnLevel();
  return msg::IsFailure(result);
}

MessageCode CConsoleCore::RunObjectScreen(InputEvent* e, ScreenHandler own) {
  MessageCode r = msg::Done;
  // Read before the frame and the handler run, since either can change screen.
  const bool scene_screen = Modes.CurrentMode.load() == 6;
  if (!ObjectScreenFrame(e, r)) {
    const bool store_key = e->code == kFnEnter || e->code == kFnStore;
    // On the scene screen, ENTER or STORE with AT set and several numbers selected applies the
    // store options and moves to the grab screen, with the key marked for redispatch.
    if (scene_screen && store_key && Store.AtFlag && MultiSelection()) {
      ApplyStoreKeyOptions(e->argument);
      Dispatch.RedispatchFlag = 1;
      return GoToMode(kGrabScreen, 0, 1);
    }
    r = e->code == kFnAt ? AtOnObjectScreen(e, own) : own(*this, e);
    if (scene_screen && (r == kSceneStored || r == kSceneUpdated)) ClearEditor(true);
  }
  // Digits stay typed for the next key.
  if (e->code != kFnKeypad) ClearTypedNumber();
  return r;
}

MessageCode CConsoleCore::AtOnObjectScreen(InputEvent* e, ScreenHandler own) {
  // AT counts only while a copy mode is active. It then sets AtFlag and reaches the screen's
  // handler rewritten as COPY.
  if (Store.CopyMode == 0) return msg::Done;
  Store.AtFlag = 1;
  e->code = kFnCopy;
  return own(*this, e);
}

// ---- Actions the screens share ----

MessageCode CConsoleCore::SelectSceneOnLevel() {
  // The look under edit is unpinned before the number is checked, even when the number is then
  // refused.
  UnpinObject(Store.LookUnderEdit);
  const std::int32_t n = NumberOnLevel(std::min<std::uint32_t>(Path.LastObjectLevel, 8));
  // Scene numbers must lie in 0 to 2000 and pass IsValidSceneNumber. A scene that is not found, or
  // a missing directory, means a new scene, so the work becomes an edit.
  if (n < 0 || n > 2000 || !CStore::IsValidSceneNumber(static_cast<std::uint32_t>(n))) return msg::IllegalNumber;
  if (Directory == nullptr || Directory->FindObject(CObjectDirectory::kScene, 0, n) == kNoHandle) Flags.EditFlag = 1;
  ClearTypedNumber();
  return ShowObjects().OpenSceneForEdit();
}

// SELECT, and a U-key outside the editor while the U-keys show other objects,
// go on to the assign-to-playback screen.
MessageCode CConsoleCore::OpenAssignPlayback(InputEvent* e) {
  if (NumberOnCurrentLevel() == 0) return msg::IllegalNumber;
  if (e->code == kFnUKey) {
    const bool stepped = (e->flags & event_flags::kNumberPaged) != 0;
    const std::uint32_t type = Path.ObjectTypes[std::min<std::uint32_t>(Path.LastObjectLevel, 8)];
    // A U-key changes nothing while editing, when its number was paged, or when the U-keys already
    // show this level's type; otherwise it opens screen 54 like SELECT.
    if (Flags.EditFlag || stepped || PanelKeys.UKeyType == type) return msg::Done;
  }
  GoToMode(54, 0, 1);
  if (e->code == kFnPlaybackSelect) Dispatch.RedispatchFlag = 1;
  return msg::Done;
}

// ENTER on an object: into the editor, and home when not editing.
MessageCode CConsoleCore::EnterOnObject() {
  const MessageCode r = ShowObjects().ViewSceneOnScreen(false);
  // Goes home only when the view succeeded and no edit is running.
  if (msg::IsSuccess(r) && !Flags.EditFlag) GoToMode(0, 0, 1);
  return r;
}

MessageCode CConsoleCore::OpenSceneTimes() {
  // Scene times take numbers 1 to 240, the scene U-key range.
  if (!InRange(NumberOnCurrentLevel(), 1, 240)) return msg::IllegalNumber;
  GoToMode(16, 0, 1);
  Chases().BeginTimeEdit();
  return msg::Done;
}

MessageCode CConsoleCore::InsertIntoEditor(InputEvent* e) {
  const MessageCode r = ShowObjects().ViewSceneOnScreen(false);
  if (msg::IsFailure(r)) return r;
  return e->code == kFnGroup ? ShowObjects().OnGroupKey(e) : OnSelectionKindKey(e);
}

// ---- Screen 6, scene ----

MessageCode CConsoleCore::OnSceneScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::SceneScreenKeys>);
}

MessageCode CConsoleCore::SceneScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind:
      // In copy mode 1 the selection-kind key switches copying to mode 3 on the grab screen
      // instead of inserting.
      if (Store.CopyMode == 1) {
        Store.CopyMode = 3;
        return GoToMode(kGrabScreen, 0, 1);
      }
      return InsertIntoEditor(e);
    case kFnPlaybackSelect:
    case kFnUKey: return OpenAssignPlayback(e);
    case kFnPb:
      // PB opens screen 54 without the number check that OpenAssignPlayback makes.
      Keypad.pb_key = true;
      return GoToMode(54, 0, 1);
    case kFnPrevNext: return ShowObjects().StepObjectOnScreen(e, kScene);
    case kFnGroup: return InsertIntoEditor(e);
    case kFnEnter: return EnterOnObject();
    case kFnCopy:
    case kFnMove: return ShowObjects().ChooseCopySource(kScene, e);
    case kFnTime: return OpenSceneTimes();
    case kFnView: return ShowObjects().ViewSceneOnScreen(e->argument == 1);
    case kFnExam: return ShowObjects().EnterViewScreen();
    default: return OnMainScreenKey(e);
  }
}

// ---- Screen 9, library ----

MessageCode CConsoleCore::OnLibraryScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::LibraryScreenKeys>);
}

MessageCode CConsoleCore::LibraryScreenKeys(InputEvent* e) {
  const std::int32_t n = NumberOnCurrentLevel();
  switch (e->code) {
    case kFnBank: return ShowObjects().OnLibKey(e);
    case kFnSelectionKind:
      // Selection kinds apply only to libraries 1 to 60, the limit above which OpenObjectOnLevel
      // refuses edits.
      if (!InRange(n, 1, 60)) return msg::IllegalKey;
      return OnSelectionKindKey(e);
    case kFnPrevNext: return ShowObjects().StepObjectOnScreen(e, kLib);
    case kFnGroup: return ShowObjects().OnGroupKey(e);
    case kFnEnter:
      if (n < 0) return msg::Done;
      return ShowObjects().OpenLibraryForEdit();
    // A U-key within the limit has already been opened by the frame, so nothing more is done here.
    case kFnUKey: return msg::Done;
    case kFnDelete: return CommonKeyHandler(e);
    case kFnCopy:
    case kFnMove: return ShowObjects().ChooseCopySource(kLib, e);
    case kFnView:
      // Viewing needs bank 0 to 2 and a library number of at least 1.
      if (Path.SelectedLibraryBank > 2 || n < 1) return msg::RecordNotFound;
      return Libraries().LoadLibraryIntoEditor(Path.SelectedLibraryBank, static_cast<std::uint32_t>(n));
    default: return OnMainScreenKey(e);
  }
}

// ---- Screen 10, group ----

MessageCode CConsoleCore::OnGroupScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::GroupScreenKeys>);
}

MessageCode CConsoleCore::GroupScreenKeys(InputEvent* e) {
  switch (e->code) {
    case kFnSelectionKind:
      // Only groups 1 to 60 with fixture set 0 to 2 pass; the set is stored and screen 51 opens.
      if (!InRange(NumberOnCurrentLevel(), 1, 60)) return msg::IllegalKey;
      if (e->argument > 2) return msg::IllegalSet;
      Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
      return GoToMode(51, 0, 1);
    case kFnLevel:
      // The level key acts on the group editor.
      Dispatch.RedispatchFlag = 1;
      return GoToMode(kGroupEditor, 0, 1);
    case kFnPrevNext: return ShowObjects().StepObjectOnScreen(e, kGroup);
    case kFnGroup: return ShowObjects().OnGroupKey(e);
    case kFnEnter: return msg::Done;
    case kFnUKey:
      ClearTypedNumber();
      return ShowObjects().ChooseGroupNumber(e->argument);
    case kFnCopy:
    case kFnMove: return ShowObjects().ChooseCopySource(kGroup, e);
    case kFnStore:
      // STORE with a typed number commits it as a fixture before the main screen handles the
      // store.
      if (Entry.TypedNumber != keypad::kNoNumber) Programmer().CommitTypedFixture();
      return OnMainScreenKey(e);
    default: return OnMainScreenKey(e);
  }
}

// ---- Screens 11 and 99, effect ----

MessageCode CConsoleCore::OnEffectScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::EffectScreenKeys>);
}

MessageCode CConsoleCore::EffectScreenKeys(InputEvent* e) {
  const std::int32_t n = NumberOnCurrentLevel();
  switch (e->code) {
    case kFnSelectionKind:
      if (!InRange(n, 1, 48)) return kCantEditAutoEffect;
      return OnSelectionKindKey(e);
    case kFnPrevNext: return ShowObjects().StepObjectOnScreen(e, kEffect);
    case kFnGroup: return ShowObjects().OnGroupKey(e);
    case kFnEnter:
    case kFnUKey: return msg::Done;
    case kFnCopy:
    case kFnMove: return ShowObjects().ChooseCopySource(kEffect, e);
    case kFnView:
      if (n < 1) return msg::NoSelection;
      return ShowObjects().ViewEffectOnScreen(e->argument == 1);
    default: return OnMainScreenKey(e);
  }
}

// ---- Screen 83, library category ----

MessageCode CConsoleCore::OnLibraryCategoryScreenKey(InputEvent* e) {
  return RunObjectScreen(e, HandlerOf<&CConsoleCore::LibraryCategoryKeys>);
}

MessageCode CConsoleCore::LibraryCategoryKeys(InputEvent* e) {
  switch (e->code) {
    case kFnBank:
      // Any bank is stored, but only banks 0 to 2 move the wheel bank. The level's number is
      // cleared so the next one is picked in the new bank.
      Path.SelectedLibraryBank = e->argument;
      if (e->argument < 3) WheelBank = e->argument;
      PutOnCurrentLevel(-1);
      return msg::Done;
    case kFnPrevNext: return OnNumberPlusMinusKey(e);
    case kFnEnter: return msg::Done;
    case kFnUKey: {
      ClearTypedNumber();
      const std::int32_t n = NumberOnCurrentLevel();
      // Loads only from banks 0 to 2 and libraries 1 to 84, the library U-key limit; without shift
      // the lit fixtures are selected first.
      if (Path.SelectedLibraryBank > 2 || !InRange(n, 1, 84)) return msg::IllegalKey;
      if (!ShiftHeld()) SelectLitFixtures();
      return Libraries().LoadLibraryIntoEditor(Path.SelectedLibraryBank, static_cast<std::uint32_t>(n));
    }
    case kFnBack:
      ClearTypedNumber();
      return GoBack();
    case kFnLockLibraries:
      // Each press flips the lock bit atomically.
      Header->SystemFlags.fetch_xor(kLibrariesLocked);
      return msg::Done;
    default: return OnMainScreenKey(e);
  }
}

// ---- Screens 84 and 85, direct scene and chase ----

MessageCode CConsoleCore::OnSceneSelectScreenKey(InputEvent* e) {
  // Screens 84 and 85 bypass the frame, so the typed number is read here before the switch.
  const std::uint16_t typed = Entry.TypedNumber;
  switch (e->code) {
    case kFnKeypad: return KeypadEntry(e);
    case kFnEnter:
      if (typed == keypad::kNoNumber) return msg::Done;
      ClearTypedNumber();
      return ShowObjects().PlayDirectNumber(typed, false);
    case kFnUKey:
      ClearTypedNumber();
      return ShowObjects().PlayDirectNumber(e->argument, false);
    case kFnBack:
      ClearTypedNumber();
      return ShowObjects().LeaveDirectPlay();
    default:
      // Any other key first plays a pending typed number, dropping that result, and then goes to
      // the main screen.
      if (typed != keypad::kNoNumber) {
        ClearTypedNumber();
        ShowObjects().PlayDirectNumber(typed, false);
      }
      return OnMainScreenKey(e);
  }
}

MessageCode CConsoleCore::OnChaseSelectScreenKey(InputEvent* e) {
  switch (e->code) {
    case kFnUKey:
      ClearTypedNumber();
      return ShowObjects().PlayDirectNumber(e->argument, true);
    case kFnBack: return ShowObjects().LeaveDirectPlay();
    default: return OnMainScreenKey(e);
  }
}

// ---- Screen 116, copy, move or exchange source ----

MessageCode CConsoleCore::OnCopySourceScreenKey(InputEvent* e) {
  // Routes each object key to the copy target of that kind; the selection-kind key first runs the
  // parameter editor's copy and stops if it fails.
  switch (e->code) {
    case kFnBank:
    case kFnLib: return CopyTargetLibrary(e);
    case kFnSelectionKind: {
      const MessageCode r = Programmer().OnCopyKeyInParameterEditor(e);
      if (msg::IsFailure(r)) return r;
      return OnSelectionKindKey(e);
    }
    case kFnScene: return CopyTargetScene();
    case kFnChase: return CopyTargetChase();
    case kFnSnap: return CopyTargetSnap();
    case kFnQlist: return CopyTargetQlist(e);
    case kFnGroup: return CopyTargetGroup();
    case kFnCue: return ShowObjects().OnCueKey(e);
    case kFnEffect: return CopyTargetEffect();
    default: return OnMainScreenKey(e);
  }
}
