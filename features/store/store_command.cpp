// The STORE, STORE+ and UPDATE keys: what the key stores follows from the
// object path; the options of the key join the store-options byte for this
// one store.
#include "features/store/store.h"
#include "features/store/store_state.h"

#include <bit>
#include <vector>

#include "controller/shell_port.h"
#include "controller/store_codes.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "features/chases/chases.h"
#include "features/effects/effects.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"
#include "tables/help_texts.h"

namespace {
constexpr std::uint32_t kWholeCue = 10;  // cue numbers count tenths
constexpr std::uint32_t kLastCue = 9999;
constexpr std::uint32_t kNoBank = 9999;
constexpr std::uint32_t kQlistSlot = 25;
constexpr std::uint32_t kCueSheetView = 0x20;

enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kPlayBack = 8,
  kQlist = 9, kCue = 10,
};

// Directory kind of each display object type; PlayBack has none.
constexpr std::uint32_t kKindOfType[11] = {
    0, CObjectDirectory::kScene, CObjectDirectory::kChase, CObjectDirectory::kSnap,
    CObjectDirectory::kLibrary, CObjectDirectory::kGroup, CObjectDirectory::kEffect,
    CObjectDirectory::kChaseStep, 0, CObjectDirectory::kQlist, CObjectDirectory::kSnap,
};
}  // namespace

MessageCode CStore::StoreEachNumber(const std::vector<std::uint32_t>& numbers,
                                          const std::function<MessageCode(std::uint32_t)>& store) {
  MessageCode last = msg::Done;
  for (std::uint32_t n : numbers) {
    last = store(n);
    // A cancelled question or a failed store ends the whole loop; the
    // numbers after it are left as they were.
    if (!msg::IsSuccess(last)) return last;
  }
  return last;
}

std::vector<std::uint32_t> CStore::NumbersToStore(std::uint32_t level) const {
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n))
    numbers.push_back(NumberInPage(n));
  if (numbers.empty() && level < 9 && core_.Path.ObjectNumbers[level] >= 0)
    numbers.push_back(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]));
  return numbers;
}

std::uint32_t CStore::FirstFreeScene() const {
  for (std::uint32_t n = 1; n <= 240; ++n)
    if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(CObjectDirectory::kScene, 0, n) == kNoHandle)
      return n;
  return kNone32;
}

// The directory key of the object at `level` as STORE looks it up.
std::uint32_t CStore::StoreTargetKey(std::uint32_t type, std::uint32_t level) const {
  const std::uint32_t n = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]);
  if (type == kLib && core_.Path.SelectedLibraryBank != kNoBank) return PagedNumber(core_.Path.SelectedLibraryBank, n);
  if ((type == kLib || type == kStep || type == kCue) && level > 1)
    return PagedNumber(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level - 1]), n);
  return n;
}

MessageCode CStore::StoreSceneOnLevel(std::uint32_t argument) {
  if (core_.Path.ObjectNumbers[1] < 0 && (argument & store::kArgStorePlus)) {
    const std::uint32_t n = FirstFreeScene();
    if (n == kNone32) return msg::OutOfMemory;
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  }
  const std::vector<std::uint32_t> numbers = NumbersToStore(1);
  if (numbers.empty()) return StoreScene(kNone32);
  const MessageCode r = StoreEachNumber(numbers, [this](std::uint32_t n) {
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
    if (const MessageCode opened = CObjects::Of(core_).OpenSceneForEdit(); msg::IsFailure(opened)) return opened;
    return StoreScene(n);
  });
  if (!msg::IsSuccess(r)) return r;
  CProgrammer::Of(core_).StepObjectNumberToEditor(static_cast<std::uint8_t>(argument & (store::kArgStorePlus | store::kArgStoreMinus)));
  // Opening a look fails only without a directory, and the store just used it.
  msg::CannotFail(CObjects::Of(core_).OpenSceneForEdit());
  return r;
}

MessageCode CStore::StoreCueOnLevel(std::uint32_t argument) {
  const std::uint32_t q = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  const std::vector<std::uint32_t> cues = NumbersToStore(2);
  if (cues.empty()) return msg::Error;
  // A cue belongs to the Qlist on level 1: with none (a deleted Qlist leaves
  // the cue level standing), or a playback there (the one chosen on the
  // playback screen stays when SHOW opens the cues), there is nothing to
  // store it in.
  if (q == kNone32 || core_.Path.ObjectTypes[1] != kQlist) return msg::NoSelection;
  const MessageCode r = StoreEachNumber(cues, [this, q](std::uint32_t c) {
    core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(c);
    if (core_.Prompt.InsertCue) return InsertCue(q, c);
    const MessageCode opened = CObjects::Of(core_).OpenLookForEdit(CObjectDirectory::kScene, PagedNumber(q, c), kelvo::TimeKind::Cue);
    if (msg::IsFailure(opened)) return opened;
    return StoreScene(PagedNumber(q, c));
  });
  if (!msg::IsSuccess(r)) return r;
  const std::uint32_t key = PagedNumber(q, static_cast<std::uint32_t>(core_.Path.ObjectNumbers[2]));
  store_->Scratch.Clear();
  const MessageCode assigned = StoreCueAssignment(key, argument);
  if (msg::IsFailure(assigned)) return assigned;
  // A name that cannot be written is said once the cue's snap is written too.
  MessageCode named = msg::Done;
  if (!store_->TypedText.empty()) {
    store_->EditedObjectName = store_->TypedText;
    named = CObjects::Of(core_).StoreTypedText();
  }
  const MessageCode snap_stored = CObjects::Of(core_).StoreEditedSnap();
  if (msg::IsFailure(snap_stored)) return snap_stored;
  // STORE+ goes on to the next cue once this cue's snap is written.
  if (argument & store::kArgStorePlus) StepToNextCue(key);
  core_.RequestViewUpdates(kCueSheetView);
  if (msg::IsFailure(named)) return named;
  return (CurrentStoreOptions() & store::kUpdate) ? msg::CueUpdated : msg::CueStored;
}

// The cue's look goes on the Qlist playback of the cue's snap.
MessageCode CStore::StoreCueAssignment(std::uint32_t key, std::uint32_t) {
  if (key == kNone32) return msg::NoSelection;
  const MessageCode r = CObjects::Of(core_).OpenCueSnapForEdit(key);
  if (msg::IsFailure(r)) return r;
  const MessageCode a = CObjects::Of(core_).AssignToSnapPlayback(key, kQlistSlot - kelvo::kFirstPotSlot,
                                             CObjectDirectory::kScene, key, 0xFFFFFFFFu);
  if (msg::IsFailure(a)) return a;
  // The message shows the cue number in tenths; the pending copy carries the
  // bit past the end of the key's handler.
  core_.Dispatch.StateFlags |= state_flag::kCueNumberMessage;
  core_.Dispatch.PendingStateFlags |= state_flag::kCueNumberMessage;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(NumberInPage(key));
  state_.CurrentCue = key;
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) ep->SyncPotCurrentCue(kQlistSlot);
  return msg::CueStored;
}

// The next whole cue (cue numbers are tenths) becomes the cue on level 2
// and the one the Qlist store screens start from; in the editor its snap is
// opened when it exists. A missing one is made by its own store.
void CStore::StepToNextCue(std::uint32_t key) {
  const std::uint32_t next = NumberInPage(key) - NumberInPage(key) % kWholeCue + kWholeCue;
  if (next > kLastCue) return;
  core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(next);
  state_.RememberedCue = static_cast<std::int32_t>(next);
  // A cue's snap is never made by opening it, so this fails only without a directory, which
  // the store just used.
  if (core_.Flags.EditFlag) static_cast<void>(CObjects::Of(core_).OpenSnapForEdit(PagedNumber(PageOf(key), next)));
}

MessageCode CStore::StoreStepOnLevel(std::uint32_t argument) {
  state_.TargetIsNew = 0;
  const std::uint32_t chase = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  const std::vector<std::uint32_t> steps = NumbersToStore(2);
  if (steps.empty()) return msg::Error;
  const MessageCode r = StoreEachNumber(steps, [this, chase](std::uint32_t s) {
    core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(s);
    if (core_.Prompt.InsertStep) return InsertStep(chase, s);
    if (const MessageCode opened = CObjects::Of(core_).OpenStepForEdit(); msg::IsFailure(opened)) return opened;
    return StoreStep(chase, s);
  });
  if (!msg::IsSuccess(r)) return r;
  // The insert position picked here is used up.
  if (core_.Prompt.InsertStep && store_->PendingStep.Chase == chase) store_->PendingStep = ChaseStepRef{};
  const MessageCode stepped = StepStepNumber(static_cast<std::uint8_t>(argument & (store::kArgStorePlus | store::kArgStoreMinus)));
  if (msg::IsFailure(stepped)) return stepped;
  // Opening a step fails only without a directory, and the store just used it.
  static_cast<void>(CObjects::Of(core_).OpenStepForEdit());
  return r;
}

MessageCode CStore::StoreChaseOnLevel(std::uint32_t argument) {
  const std::uint32_t n = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  const bool exists =
      core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, n) != kNoHandle;
  MessageCode r;
  if (exists && !core_.Flags.EditFlag) {
    r = AddStepToChase(n);
  } else {
    if (CObjects::Of(core_).ChaseUnderEdit().Record == nullptr)
      if (const MessageCode opened = CObjects::Of(core_).OpenChaseForEdit(); msg::IsFailure(opened)) return opened;
    r = CObjects::Of(core_).StoreChase();
  }
  CObjects::Of(core_).ReleaseEditedChase();
  if (!msg::IsSuccess(r)) return r;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  // The chase was just stored, so opening it makes nothing and finds the directory.
  static_cast<void>(CObjects::Of(core_).OpenChaseForEdit());
  CProgrammer::Of(core_).StepObjectNumberClear(static_cast<std::uint8_t>(argument & (store::kArgStorePlus | store::kArgStoreMinus)));
  return msg::ChaseStored;
}

// STORE on a chase outside the editor adds the programmer as the step
// after its last one, named from the typed or the edited name.
MessageCode CStore::AddStepToChase(std::uint32_t n) {
  const ObjectHandle h = core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, n);
  const std::string* name = CObjects::Of(core_).NameToStore();
  // The name is written where the block has room for it; a chase pinned under edit cannot
  // grow and keeps the name it has. The step is stored either way.
  static_cast<void>(CObjects::Of(core_).SetObjectText(h, name != nullptr ? std::string(*name).c_str() : nullptr));
  ForgetTypedName();
  std::uint32_t step = TakePendingStep(n);
  if (step == 0) step = StepAfterLast(n);
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(step);
  const MessageCode r = StoreStep(n, step);
  CObjects::Of(core_).UnpinChaseUnderEdit();
  return r;
}

// The step a store appends to chase n: the one after its last, or the empty
// blackout step behind a first step, which the new look then fills without
// a question.
std::uint32_t CStore::StepAfterLast(std::uint32_t n) {
  const std::uint8_t last = CChases::Of(core_).ChaseStepsOf(n).LastStep();  // counts from 0
  if (last == 0xFF) return 1;
  if (CChases::Of(core_).BlackoutStepOf(n) != last + 1u) return last + 2u;
  TakeNewStepOptions();
  return last + 1u;
}

void CStore::TakeNewStepOptions() {
  std::uint8_t& options = StoreOptionsByte();
  options = static_cast<std::uint8_t>((options | store::kNoQuestion) & ~store::kUpdate);
}

std::uint32_t CStore::TakePendingStep(std::uint32_t chase) {
  if (chase == 0 || store_->PendingStep.Chase != chase) return 0;
  const std::uint32_t step = store_->PendingStep.Step;
  store_->PendingStep = ChaseStepRef{};
  TakeNewStepOptions();
  return step;
}

// The live playbacks into the console's current snap. When another snap is
// on the screen (chosen or being edited), the current snap is not the one
// the user looks at: replacing it asks first, naming it.
MessageCode CStore::UpdateCurrentSnap() {
  const std::uint32_t current = core_.Services.Header->CurrSnap;
  const std::int32_t shown = core_.Path.ObjectTypes[1] == kSnap ? core_.Path.ObjectNumbers[1] : -1;
  const bool elsewhere = shown > 0 && static_cast<std::uint32_t>(shown) != current;
  if (elsewhere && core_.Services.Directory != nullptr &&
      core_.Services.Directory->FindObject(CObjectDirectory::kSnap, 0, current) != kNoHandle) {
    const MessageCode answer = core_.AskStoreQuestion(msg::AreYouSure, current, 0);
    if (answer != msg::Done) return answer;
  }
  const MessageCode r = CObjects::Of(core_).CaptureSnap(current);
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(current);
  return r;
}

MessageCode CStore::StoreSnapOnLevel(std::uint32_t argument) {
  const std::uint32_t n = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  MessageCode r;
  if (argument & store::kArgUpdateSnap) r = UpdateCurrentSnap();
  else if (argument & store::kArgStage) r = CObjects::Of(core_).CaptureSnap(n);
  else r = CObjects::Of(core_).StoreEditedSnap();
  if (!msg::IsSuccess(r)) return r;
  if (const MessageCode opened = CObjects::Of(core_).OpenCurrentSnapForEdit(); msg::IsFailure(opened)) return opened;
  // The message names the snap written.
  if (!(argument & store::kArgUpdateSnap)) core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  return r;
}

MessageCode CStore::StoreTypedObject(std::uint32_t type, std::uint32_t level, std::uint32_t argument) {
  const auto step = static_cast<std::uint8_t>(argument & (store::kArgStorePlus | store::kArgStoreMinus));
  switch (type) {
    case kScene: return StoreSceneOnLevel(argument);
    case kCue: return StoreCueOnLevel(argument);
    case kStep: return StoreStepOnLevel(argument);
    case kChase: return StoreChaseOnLevel(argument);
    case kSnap: return StoreSnapOnLevel(argument);
    case kLib: {
      const MessageCode r = StoreLibrary(core_.Path.SelectedLibraryBank, static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]));
      if (!msg::IsSuccess(r)) return r;
      CProgrammer::Of(core_).StepObjectNumberToEditor(step);
      // Opening a look fails only without a directory, and the store just used it.
      static_cast<void>(CObjects::Of(core_).OpenLibraryForEdit());
      return r;
    }
    case kEffect: {
      const MessageCode r = StoreEffect(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]));
      if (!msg::IsSuccess(r)) return r;
      CProgrammer::Of(core_).StepObjectNumberToEditor(step);
      // Opening a look fails only without a directory, and the store just used it.
      static_cast<void>(CObjects::Of(core_).OpenEffectForEdit());
      return r;
    }
    case kGroup: {
      const MessageCode r = CObjects::Of(core_).StoreGroup(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]));
      if (!msg::IsSuccess(r)) return r;
      core_.StepObjectNumber(step);
      // The group stepped to may not be stored yet: then none is under edit, as it should be.
      static_cast<void>(CObjects::Of(core_).OpenGroupForEdit());
      core_.Display.MessageParams[0] = core_.Path.ObjectNumbers[1];
      return r;
    }
    case kQlist:
      if (!(argument & store::kArgStorePlus) || core_.Path.ObjectNumbers[1] < 0) return msg::IllegalKey;
      return StoreNextCue(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]));
    default: return msg::IllegalKey;
  }
}

// The editor as the next cue of Qlist q, then back into the editor.
MessageCode CStore::StoreNextCue(std::uint32_t q) {
  std::uint32_t cue = kNone32;
  const MessageCode r = StoreCueInQlist(q, cue);
  if (msg::IsSuccess(r))
    core_.GoToMode(screen::kEditor, core_.Selections.FixtureSet, 1);
  return r;
}

// STORE with no object type or a playback at the current level.
MessageCode CStore::StoreWithoutType(std::uint32_t type, std::uint32_t level, std::uint32_t argument) {
  if (argument & store::kArgUpdateSnap) return UpdateCurrentSnap();
  if (!(argument & store::kArgStorePlus)) {
    if (type == kPlayBack && core_.Path.ObjectNumbers[level] > 0)
      return StoreToPlayback(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]) - 1);
    core_.Prompt.StorePressed = 1;
    core_.GoToMode(screen::kStore, 0, 1);
    return msg::Done;
  }
  MessageCode r;
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kQlistSlot);
  if (q != kNone32) {
    std::uint32_t cue = kNone32;
    r = StoreCueInQlist(q, cue);
  } else {
    core_.GoToMode(screen::kStoreScene, 0, 1);
    const std::uint32_t n = FirstFreeScene();
    if (n == kNone32) {
      r = msg::OutOfMemory;
    } else {
      core_.Path.ObjectTypes[1] = kScene;
      core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
      r = StoreScene(n);
      if (msg::IsSuccess(r)) CProgrammer::Of(core_).ClearEditor(true);
    }
  }
  core_.GoToMode(screen::kMain, 0, 1);
  if (msg::IsSuccess(r))
    core_.GoToMode(screen::kEditor, core_.Selections.FixtureSet, 1);
  return r;
}

void CStore::MarkStoreTarget(std::uint32_t type, std::uint32_t level, std::uint32_t argument) {
  state_.TargetIsNew = 0;
  if ((argument & store::kArgUpdateSnap) || type == 0 || type > kCue || type == kPlayBack) return;
  if (core_.Path.ObjectNumbers[level] < 0 || core_.Services.Directory == nullptr) {
    state_.TargetIsNew = 1;
    return;
  }
  const std::uint32_t key = StoreTargetKey(type, level);
  state_.TargetIsNew = core_.Services.Directory->FindObject(kKindOfType[type], 0, key) == kNoHandle;
}

std::uint16_t CStore::StoreKeyHelp(const InputEvent& e) const {
  return static_cast<std::uint16_t>(StoreHelpEntry(e.argument));
}

// A snap named on the level (or typed) takes STORE as "Store Stage"; the
// playback entries' screens keep "Update Snap/Cue" as it is.
std::uint16_t CStore::SnapStoreKeyHelp(const InputEvent& e) const {
  const bool named = core_.ObjectIdOnLevel() != kNone32 || core_.Entry.TypedNumber != keypad::kNoNumber;
  const bool update = core_.Modes.CurrentMode != screen::kSnap && (e.argument & store::kArgUpdateSnap);
  return static_cast<std::uint16_t>(StoreHelpEntry(named && !update ? store::kArgStage : e.argument));
}

MessageCode CStore::StoreCommand(InputEvent* e) {
  if (e->code != kFnStore) return msg::Error;
  if (!core_.CheckRight(RightProgramming)) return msg::AccessDenied;
  const std::uint32_t argument = e->argument;
  core_.Dispatch.StateFlags &= ~state_flag::kCueNumberMessage;
  core_.Dispatch.PendingStateFlags &= ~state_flag::kCueNumberMessage;
  core_.PanelKeys.StoreInProgress = 1;
  ApplyStoreKeyOptions(argument);
  std::uint8_t& options = StoreOptionsByte();
  if ((options & store::kUpdate) || core_.Flags.EditFlag) options |= store::kNoQuestion;
  else options &= static_cast<std::uint8_t>(~store::kNoQuestion);
  // What this store set up is put back after it, all but No Question, which
  // is for this store only.
  const std::uint8_t kept = options & static_cast<std::uint8_t>(~store::kNoQuestion);

  const std::uint32_t level = core_.Path.Level();
  const std::uint32_t type = core_.Path.ObjectTypes[level];
  MarkStoreTarget(type, level, argument);
  if (type == 0 || type == kPlayBack) {
    const MessageCode r = StoreWithoutType(type, level, argument);
    StoreOptionsByte() = kept;
    return r;
  }
  if (type == kLib && core_.Path.ObjectNumbers[level] < 0) {
    // A library list with none chosen yet: its store screen waits for the number.
    StoreOptionsByte() = kept;
    core_.Prompt.StorePressed = 1;
    return ChooseLibraryRowTarget(core_.Path.SelectedLibraryBank);
  }
  const MessageCode r = StoreTypedObject(type, level, argument);
  StoreOptionsByte() = kept;
  return FinishStoreCommand(r, type);
}

// The common end of the typed stores: an error goes back one screen with
// the object path cleared, a success home (a library stored goes back into
// the editor; the row left chosen by a library recall names nothing in
// another kind's store).
MessageCode CStore::FinishStoreCommand(MessageCode r, std::uint32_t type) {
  if (!msg::IsSuccess(r) && !msg::IsFailure(r)) return r;
  if (msg::IsFailure(r)) {
    // The failure is what the user learns; without history the screen simply stays.
    static_cast<void>(core_.GoBack());
    core_.ResetObjectPath();
    return r;
  }
  const std::uint32_t row = core_.Path.SelectedLibraryBank;
  const std::int32_t library = core_.Path.NumberHere();
  if (core_.NumberSelection.Count() > 1)
    state_.RememberedFirst = static_cast<std::int32_t>(core_.NumberSelection.First());
  // The object is stored: the store ends whatever the library load says.
  if (core_.Modes.CurrentMode.load() != screen::kGrabFromEditor) core_.GoToMode(screen::kMain, 0, 1);
  core_.PanelKeys.StoreInProgress = 0;
  store_->TypedText.clear();  // it named the object just stored
  MessageCode loaded = msg::Done;
  if (type == kLib && row != kNoBank && library > 0) loaded = CLibraries::Of(core_).LoadLibraryIntoEditor(row, static_cast<std::uint32_t>(library));
  if (msg::IsFailure(loaded)) return loaded;
  return r;
}
