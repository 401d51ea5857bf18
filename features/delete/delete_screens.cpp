// DELETE names the kind of object first (screen 100); the kind's number
// screens then take the numbers.
#include "features/delete/delete.h"

#include <vector>

#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"
#include "show_data/playback_slots.h"
#include "tables/help_texts.h"

namespace {

constexpr std::uint32_t kSlotOfPlayback = kelvo::kFirstPotSlot - 1;  // playback p plays on slot p + 4
// Slot numbers at or past kSlotCount are never looked up, so such a key finds no playback.
constexpr std::uint32_t kLastPlaybackSlot = kelvo::kSlotCount;
// Playbacks above kPotCount can still lead to a Qlist's cues, but they hold no scene or chase to
// delete.
constexpr std::uint32_t kLastPlaybackIndex = kelvo::kPotCount;

}  // namespace

// ---- Screen 100: what DELETE takes ----

MessageCode CDelete::ChooseDeleteTarget(std::uint32_t type, screen::Id screen) {
  // The type and an empty number (-1) are written after the screen change, and the selection is
  // cleared so numbers chosen for an earlier kind are not taken as numbers of this one.
  core_.GoToMode(screen, 0, 1);
  core_.Path.TypeHere() = type;
  core_.Path.NumberHere() = -1;
  core_.ClearNumberSelection();
  return msg::Done;
}

MessageCode CDelete::DeleteTargetScene(InputEvent*) { return ChooseDeleteTarget(kObjScene, screen::kDeleteScene); }
MessageCode CDelete::DeleteTargetChase(InputEvent*) { return ChooseDeleteTarget(kObjChase, screen::kDeleteChase); }
MessageCode CDelete::DeleteTargetGroup(InputEvent*) { return ChooseDeleteTarget(kObjGroup, screen::kDeleteGroup); }
MessageCode CDelete::DeleteTargetLibrary(InputEvent*) { return ChooseDeleteTarget(kObjLib, screen::kDeleteLibrary); }
MessageCode CDelete::DeleteTargetEffect(InputEvent*) { return ChooseDeleteTarget(kObjEffect, screen::kDeleteEffect); }
MessageCode CDelete::DeleteTargetQlist(InputEvent*) { return ChooseDeleteTarget(kObjQlist, screen::kDeleteQlist); }
MessageCode CDelete::DeleteTargetSnap(InputEvent*) { return ChooseDeleteTarget(kObjSnap, screen::kDeleteSnap); }
MessageCode CDelete::DeleteTargetBank(InputEvent* e) { return DeleteTargetLibraryBank(e->argument); }

MessageCode CDelete::DeleteTargetLibraryBank(std::uint32_t bank) {
  // When level 1 names no kind yet, a bank key first opens the library screen, so one key both
  // chooses libraries and picks the bank.
  if (core_.Path.ObjectTypes[1] == 0)
    if (const MessageCode r = ChooseDeleteTarget(kObjLib, screen::kDeleteLibrary); msg::IsFailure(r)) return r;
  // Only banks 0 to 2 exist; any other argument falls back to bank 0, for example 5 gives 0.
  core_.Path.SelectedLibraryBank = bank < 3 ? bank : 0;
  return msg::Done;
}

MessageCode CDelete::DeleteTargetQlistAndGo(InputEvent* e) {
  // Read before the screen changes; only when a number was typed is the same key dispatched again,
  // so the Qlist number screen takes that number.
  const bool typed = core_.Entry.TypedNumber != keypad::kNoNumber;
  const MessageCode r = DeleteTargetQlist(e);
  if (typed) core_.Dispatch.RedispatchFlag = 1;
  return r;
}

// Needs a typed Qlist number. The typed number is cleared and level 1 given the Qlist before
// OpenQlistForEdit, so a failed open leaves both already changed.
MessageCode CDelete::DeleteTargetCue() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::NoSelection;
  const std::uint32_t q = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  if (const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(q); msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kDeleteCue, 0, 1);
  core_.Path.ObjectTypes[2] = kObjCue;
  core_.Path.ObjectNumbers[2] = -1;
  return msg::Done;
}

// OpenChaseForEdit takes no number, so level 1 must name the chase before it is called; level 2
// then becomes a step with no number yet.
MessageCode CDelete::DeleteTargetStep() {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::NoSelection;
  core_.Path.ObjectTypes[1] = kObjChase;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(core_.Entry.TypedNumber);
  core_.ClearTypedNumber();
  if (const MessageCode r = CObjects::Of(core_).OpenChaseForEdit(); msg::IsFailure(r)) return r;
  core_.GoToMode(screen::kDeleteStep, 0, 1);
  core_.Path.ObjectTypes[2] = kObjStep;
  core_.Path.ObjectNumbers[2] = -1;
  return msg::Done;
}

// ---- Screens 101 to 109: the numbers ----

// Every number the delete would take must be one the kind can delete: the
// typed or key's number, else the selection, else the level's number.
MessageCode CDelete::DeleteNumbersOnScreen(InputEvent* e, bool (*accepted)(std::uint32_t),
                                                MessageCode refused) {
  const std::uint32_t level = core_.Path.Level();
  // An object-number key's own number wins over a typed one; with neither, the level keeps the
  // number it had.
  if (e->code == kFnUKey) {
    core_.Path.ObjectNumbers[level] = static_cast<std::int32_t>(e->argument);
  } else if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    core_.Path.ObjectNumbers[level] = static_cast<std::int32_t>(core_.Entry.TypedNumber);
  }
  core_.ClearTypedNumber();
  std::vector<std::uint32_t> numbers;
  // The selection holds paged numbers, and only the number within the page is checked and deleted.
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n))
    numbers.push_back(NumberInPage(n));
  // The level's number counts only when nothing is selected, so one typed number never joins a
  // selection.
  if (numbers.empty() && core_.Path.ObjectNumbers[level] >= 0) numbers.push_back(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]));
  // Every number is checked before anything goes: on the group screen the selection {12, 61}
  // answers CantDeleteAutoGroup and deletes neither. A null check, as for cues, accepts any
  // number.
  if (accepted != nullptr)
    for (std::uint32_t n : numbers)
      if (!accepted(n)) return refused;
  e->code = kFnDelete;
  // DeleteCommand asks the user and deletes; only a successful delete resets the editor and goes
  // home.
  const MessageCode r = DeleteCommand(e);
  if (msg::IsSuccess(r)) core_.ResetEditorAndHome(1);
  return r;
}

namespace {
// Scenes have three number bands: 1 to 240, 1001 to 1023 and 1101 to 2000; 500, for one, is
// refused.
bool SceneNumber(std::uint32_t n) { return InRange(n, 1, 240) || InRange(n, 1001, 1023) || InRange(n, 1101, 2000); }
bool ChaseNumber(std::uint32_t n) { return InRange(n, 1, 72); }
// Groups and libraries above 60 and effects above 48 are refused with their own message rather
// than a bare Error.
bool GroupNumber(std::uint32_t n) { return InRange(n, 1, 60); }
bool LibraryNumber(std::uint32_t n) { return InRange(n, 1, 60); }
bool EffectNumber(std::uint32_t n) { return InRange(n, 1, 48); }
bool QlistNumber(std::uint32_t n) { return InRange(n, 1, 72); }
bool SnapNumber(std::uint32_t n) { return InRange(n, 1, 72); }
bool StepNumber(std::uint32_t n) { return InRange(n, 1, 48); }
}  // namespace

MessageCode CDelete::DeleteSceneNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, SceneNumber, msg::Error); }
MessageCode CDelete::DeleteChaseNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, ChaseNumber, msg::Error); }
MessageCode CDelete::DeleteGroupNumber(InputEvent* e) {
  return DeleteNumbersOnScreen(e, GroupNumber, msg::CantDeleteAutoGroup);
}
MessageCode CDelete::DeleteLibraryNumber(InputEvent* e) {
  return DeleteNumbersOnScreen(e, LibraryNumber, msg::CantDeleteAutoLib);
}
MessageCode CDelete::DeleteEffectNumber(InputEvent* e) {
  return DeleteNumbersOnScreen(e, EffectNumber, msg::CantDeleteAutoEffect);
}
MessageCode CDelete::DeleteSnapNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, SnapNumber, msg::Error); }
MessageCode CDelete::DeleteStepNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, StepNumber, msg::Error); }
// Cue numbers get no range check here; DeleteOne refuses cue 0 with IllegalNumber.
MessageCode CDelete::DeleteCueNumber(InputEvent* e) { return DeleteNumbersOnScreen(e, nullptr, msg::Error); }

MessageCode CDelete::DeleteQlistNumber(InputEvent* e) {
  const std::uint32_t level = core_.Path.Level();
  // The number comes from the key, else the typed number, else the level; it must lie in 1 to 72.
  const std::uint32_t typed = e->code == kFnUKey ? e->argument : core_.Entry.TypedNumber;
  const std::int32_t n = typed != keypad::kNoNumber ? static_cast<std::int32_t>(typed) : core_.Path.ObjectNumbers[level];
  if (n < 0 || !QlistNumber(static_cast<std::uint32_t>(n))) {
    core_.ClearTypedNumber();
    return msg::Error;
  }
  // A missing Qlist has nothing to delete.
  if (core_.NumberSelection.Count() == 0 && !CCues::Of(core_).QlistExists(static_cast<std::uint32_t>(n))) {
    core_.ClearTypedNumber();
    return msg::Done;
  }
  // Only a single Qlist is opened for edit; a selection goes straight to the number check, which
  // works the number out again from the key, typed number or level.
  if (core_.NumberSelection.Count() == 0)
    if (const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(static_cast<std::uint32_t>(n)); msg::IsFailure(r)) return r;
  return DeleteNumbersOnScreen(e, QlistNumber, msg::Error);
}

// ---- DELETE with a playback select key: what the playback holds ----

MessageCode CDelete::DeletePlaybackObject(InputEvent* e) {
  const std::uint32_t p = e->argument;
  const std::uint32_t slot = p + kSlotOfPlayback;
  // Playback p plays on slot p + kFirstPotSlot - 1; a zero key, a slot past the last or an empty
  // slot answers IllegalPlayback.
  const kelvo::CPlayback* pb = slot < kLastPlaybackSlot ? core_.PlaybackInSlot(slot) : nullptr;
  if (p == 0 || pb == nullptr) return msg::IllegalPlayback;
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(slot);
  // A playback running a Qlist leads to the Qlist's cue screen with that Qlist open for edit, not
  // to a scene or chase.
  if (q != kNone32) {
    if (const MessageCode r = DeleteTargetQlist(e); msg::IsFailure(r)) return r;
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
    if (const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(q); msg::IsFailure(r)) return r;
    core_.GoToMode(screen::kDeleteCue, 0, 1);
    core_.Path.ObjectTypes[2] = kObjCue;
    kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
    // Without engine entry points the cue is unknown and treated like the head: the screen waits
    // for a cue number.
    const std::uint32_t cue = ep != nullptr ? ep->SlotQlistCueId(slot) : kNone32;
    // Before its first GO the playback stands on the Qlist's head, which is
    // no cue: the screen waits for the number of the cue to delete.
    if (cue == kNone32 || NumberInPage(cue) == 0) {
      core_.Path.ObjectNumbers[2] = -1;
      return msg::Done;
    }
    // The cue the playback stands on is deleted through DeleteCueNumber, so the user is still
    // asked first.
    core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(NumberInPage(cue));
    return DeleteCueNumber(e);
  }
  // Checked after the Qlist case, so playbacks past the pots can reach only Qlists.
  if (p > kLastPlaybackIndex) return msg::Error;
  const kelvo::PlaybackKind kind = pb->Pot.Mode;
  const std::uint32_t n = pb->Pot.AssignmentNum;
  // Only a look or a chase with an assigned number can be deleted from a pot; anything else is
  // RecordNotFound.
  if ((kind != kelvo::PlaybackKind::kLook && kind != kelvo::PlaybackKind::kChase) || n == kNone32)
    return msg::RecordNotFound;
  const std::uint32_t type = kind == kelvo::PlaybackKind::kLook ? kObjScene : kObjChase;
  // The path is rebuilt as a single level naming that scene or chase, and the selection cleared,
  // so DeleteCommand deletes that one object.
  core_.Path.ObjectTypes[1] = type;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  core_.Path.CurrentLevel = 1;
  core_.Path.LastObjectLevel = 1;
  core_.ClearNumberSelection();
  e->code = kFnDelete;
  const MessageCode r = DeleteCommand(e);
  // The slot is released only after a successful delete; a failed release replaces the delete's
  // answer.
  if (msg::IsSuccess(r))
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
      if (const MessageCode released = ep->ReleaseSlot(slot); msg::IsFailure(released)) return released;
  return r;
}

// A playback select key's help: the text of what the key would delete, "not
// valid" where the playback holds nothing to delete.
std::uint16_t CDelete::PlaybackKeyHelp(const InputEvent& e) const {
  // Makes the same checks in the same order as DeletePlaybackObject, so the help names what the
  // key would actually delete.
  const std::uint32_t p = e.argument;
  const std::uint32_t slot = p + kSlotOfPlayback;
  const kelvo::CPlayback* pb = slot < kLastPlaybackSlot ? core_.PlaybackInSlot(slot) : nullptr;
  if (p == 0 || pb == nullptr) return kHelpNotValid;
  if (CObjects::Of(core_).PlaysQlist(slot) != kNone32) return kHelpDelete + kObjQlist;
  const kelvo::PlaybackKind kind = pb->Pot.Mode;
  if (p > kLastPlaybackIndex || (kind != kelvo::PlaybackKind::kLook && kind != kelvo::PlaybackKind::kChase) ||
      pb->Pot.AssignmentNum == kNone32)
    return kHelpNotValid;
  return static_cast<std::uint16_t>(kHelpDelete + (kind == kelvo::PlaybackKind::kLook ? kObjScene : kObjChase));
}

// ---- The keys of screen 100: what DELETE takes ----

MessageCode CDelete::DeletePlaybackKey(InputEvent* e) {
  // A number typed before the key is dropped; only the playback's contents decide what goes.
  core_.ClearTypedNumber();
  return DeletePlaybackObject(e);
}

// EXTRA: the selected DMX addresses are the ones deleted.
MessageCode CDelete::DeleteTargetPatch(InputEvent* e) {
  // Screen 110 is entered first, then the patch unit handles the same key there.
  core_.GoToMode(screen::kDeleteDmxAddress, 0, 1);
  return CPatch::Of(core_).OnDimPatchKey(e);
}

// CHANNEL, SPOT: the set's fixtures are unpatched by fixture number.
MessageCode CDelete::DeleteTargetSetPatch(InputEvent* e) {
  // Arguments 0 to 2 choose the fixture set; any larger one keeps the current set.
  if (e->argument < 3) core_.Selections.FixtureSet = static_cast<std::uint8_t>(e->argument);
  core_.GoToMode(screen::kDeleteFixtureAddress, 0, 1);
  return CPatch::Of(core_).OnDimPatchKey(e);
}

// ---- The keys of screens 101 to 109: the numbers ----

namespace {

// Keys that, arriving while a number is pending, also switch the edit flag on.
bool IsDeleteEditCode(std::uint8_t code) {
  switch (code) {
    case kFnBank: case kFnSelectionKind: case kFnGroup: case kFnDelete: case kFnCopy: case kFnTime:
    case kFnStep: case kFnText: case kFnLinkLoop: case kFnMove:
      return true;
    default: return false;
  }
}

}  // namespace

// Every key but the keypad and the object-number keys first puts the typed
// number into the selection.
MessageCode CDelete::TakeTypedDeleteNumber(InputEvent* e) {
  // The keypad and object-number keys use the pending number themselves. Every path returns
  // NotTaken, so each key still goes on to its own handler.
  if (e->code == kFnKeypad || e->code == kFnUKey) return msg::NotTaken;
  // A pending range counts even when no number is typed.
  if (core_.Entry.TypedNumber != keypad::kNoNumber || core_.Keypad.range) {
    core_.AddTypedObjectNumber();
    core_.ClearTypedNumber();
    if (IsDeleteEditCode(e->code)) core_.Flags.EditFlag = 1;
  }
  return msg::NotTaken;
}

MessageCode CDelete::DeleteByNumberKey(InputEvent* e, DeleteAction action) {
  // The key's own argument is the number; a pending typed number or range is dropped so it cannot
  // mix with it.
  core_.ClearTypedNumber();
  core_.Keypad.range = false;
  return (this->*action)(e);
}

MessageCode CDelete::DeleteChosenNumbers(InputEvent* e, DeleteAction action) {
  // With nothing selected and no number on the level, ENTER and DELETE do nothing and answer Done.
  const bool has_number = core_.NumberSelectionCount() != 0 || core_.NumberOnCurrentLevel() >= 0;
  return has_number ? (this->*action)(e) : msg::Done;
}

// The step and cue keys take the chase or Qlist the level now holds.
// The chase or Qlist numbers selected so far name no step or cue.
MessageCode CDelete::DeleteStepOfLevelChase(InputEvent*) {
  // DeleteTargetStep reads the typed number, so the level's chase number is moved there; the
  // selection is cleared because chase numbers name no step.
  if (core_.NumberOnCurrentLevel() >= 0) core_.SetTypedNumber(static_cast<std::uint16_t>(core_.NumberOnCurrentLevel()));
  core_.ClearNumberSelection();
  return DeleteTargetStep();
}

MessageCode CDelete::DeleteCueOfLevelQlist(InputEvent*) {
  // As for steps: the level's Qlist number becomes the typed number DeleteTargetCue needs.
  if (core_.NumberOnCurrentLevel() >= 0) core_.SetTypedNumber(static_cast<std::uint16_t>(core_.NumberOnCurrentLevel()));
  core_.ClearNumberSelection();
  return DeleteTargetCue();
}

// ---- The keys of screens 110 and 111: DMX and fixture addresses ----

// A number typed before a key other than the keypad and the object-number
// keys is taken first: on 110 the DMX address selected, on 111 the fixture
// committed.
bool CDelete::TypedBeforeAddressKey(const InputEvent& e) const {
  const bool pending = core_.Entry.TypedNumber != keypad::kNoNumber || core_.Keypad.range;
  // The keypad and object-number keys build on the pending number, so they never commit it.
  return pending && e.code != kFnUKey && e.code != kFnKeypad;
}

MessageCode CDelete::TakeTypedDmxAddress(InputEvent* e) {
  if (!TypedBeforeAddressKey(*e)) return msg::NotTaken;
  const MessageCode r = CPatch::Of(core_).SelectTypedAddress();
  // A Done selection turns into NotTaken so the key goes on; any other answer stops it there.
  return r != msg::Done ? r : msg::NotTaken;
}

MessageCode CDelete::TakeTypedFixture(InputEvent* e) {
  // The pending fixture is committed whatever the key, and the key always goes on.
  if (TypedBeforeAddressKey(*e)) CProgrammer::Of(core_).CommitTypedFixture();
  return msg::NotTaken;
}

MessageCode CDelete::ClearChosenAddresses(InputEvent*) { return CPatch::Of(core_).ClearPatchedAddresses(); }

MessageCode CDelete::SelectFixturesOfKey(InputEvent* e) {
  // The key names the fixtures, so a pending typed number is dropped first.
  core_.ClearTypedNumber();
  return CProgrammer::Of(core_).SelectFixturesByKey(e->argument, true, false, e->value);
}
