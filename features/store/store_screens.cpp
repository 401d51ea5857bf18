// The store target screens: STORE with nothing named opens the choice of
// what to record into (screen 86); each choice opens its number screen, and
// ENTER, STORE or an object-number key there stores by number.
#include "features/store/store.h"

#include "controller/keypad_entry.h"
#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"
#include "tables/screen_records.h"

namespace {
enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kQlist = 9,
  kCue = 10,
};
constexpr std::uint32_t kQlistSlot = 25;
constexpr std::uint32_t kMaxChase = 72;
constexpr std::uint32_t kClearEditorOption = 0x1000000;
constexpr std::uint32_t kNoBank = 9999;
constexpr std::uint32_t kThru = 75;
constexpr std::uint32_t kGrabPlayback = 22;  // the object-number key of GRAB

}  // namespace

// ---- Screen 86: what to record into ----

// View and View Solo bring the target (the number typed, else the one on
// the level) into the editor as its own screen does; before a kind and a
// number are chosen there is no target to show.
MessageCode CStore::ViewStoreTarget(InputEvent* e) {
  const std::uint32_t level = core_.ObjectLevelIndex();
  if (core_.Path.ObjectTypes[level] == 0) return msg::NoSelection;
  if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
    core_.ClearTypedNumber();
  }
  if (core_.Path.ObjectNumbers[level] < 0) return msg::NoSelection;
  return core_.DispatchToMode(e);
}

MessageCode CStore::OnSceneTargetKey(InputEvent*) { return ChooseSceneTarget(false); }
MessageCode CStore::OnChaseTargetKey(InputEvent*) { return ChooseChaseTarget(false); }
MessageCode CStore::OnQlistTargetKey(InputEvent*) { return ChooseQlistTarget(); }
MessageCode CStore::OnCueTargetKey(InputEvent*) { return OpenQlistCueTarget(); }
MessageCode CStore::OnBankTargetKey(InputEvent* e) { return ChooseLibraryBankTarget(e->argument); }

MessageCode CStore::StartPlaybackStore(InputEvent*) {
  state_.PlaybackStoreMode = 1;
  core_.ClearTypedNumber();
  return msg::Done;
}

MessageCode CStore::OnStoreKeypad(InputEvent* e) {
  if (core_.LevelType() == 0 && !state_.PlaybackStoreMode) return TypeOnStoreScreen(e);
  if (state_.PlaybackStoreMode && e->argument == kThru && core_.Entry.TypedNumber != keypad::kNoNumber) {
    // PB n THRU m ENTER stores into every playback of the range.
    state_.FirstPlayback = static_cast<std::uint8_t>(core_.Entry.TypedNumber);
    core_.ClearTypedNumber();
    return msg::Done;
  }
  return core_.KeypadEntry(e);
}

// A digit with no type chosen stores a scene, or a cue of the Qlist on the
// crossfader.
MessageCode CStore::TypeOnStoreScreen(InputEvent* e) {
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kQlistSlot);
  core_.Dispatch.RedispatchFlag = 1;
  if (q == kNone32) {
    core_.GoToMode(screen::kStoreScene, 0, 1);
    core_.Path.ObjectTypes[1] = kScene;
    UseStoreOptionsOf(0);
    return msg::Done;
  }
  core_.Path.ObjectTypes[1] = kQlist;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  if (CurrentStoreOptions() & store::kUpdate) {
    core_.Dispatch.RedispatchFlag = 0;
    return CCues::Of(core_).TypeQlistCueNumber(e);
  }
  return OpenQlistCueTarget();
}

std::uint32_t CStore::FirstCueOfQlist(std::uint32_t q) const {
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  return ep != nullptr ? ep->FirstCueOfQlist(q) : kNone32;
}

// The target chosen stores with its family's options; UPDATE, pressed for
// this store before the target was chosen, goes with it.
void CStore::UseStoreOptionsOf(std::uint8_t field) {
  const std::uint8_t update = StoreOptionsByte() & store::kUpdate;
  optionsField_ = field;
  StoreOptionsByte() = static_cast<std::uint8_t>((StoreOptionsByte() & ~store::kUpdate) | update);
}

MessageCode CStore::ChooseSceneTarget(bool find) {
  core_.GoToMode(screen::kStoreScene, 0, 1);
  core_.Path.ObjectTypes[1] = kScene;
  UseStoreOptionsOf(0);
  if (!find) return msg::Done;
  const std::uint32_t n = FirstFreeScene();
  if (n == kNone32) return msg::OutOfMemory;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  return msg::Done;
}

MessageCode CStore::ChooseChaseTarget(bool find) {
  core_.GoToMode(screen::kStoreChase, 0, 1);
  core_.Path.ObjectTypes[1] = kChase;
  UseStoreOptionsOf(1);
  if (!find) return msg::Done;
  core_.Path.ObjectNumbers[1] = -1;
  for (std::uint32_t n = 1; n <= kMaxChase; ++n) {
    if (core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, n) == kNoHandle) {
      core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
      break;
    }
  }
  return msg::Done;
}

MessageCode CStore::ChooseQlistTarget() {
  core_.GoToMode(screen::kStoreQlist, 0, 1);
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kQlistSlot);
  core_.Path.ObjectTypes[1] = kQlist;
  core_.Path.ObjectNumbers[1] = q == kNone32 ? -1 : static_cast<std::int32_t>(q);
  return msg::Done;
}

MessageCode CStore::ChooseGroupTarget(InputEvent*) {
  core_.GoToMode(screen::kStoreGroup, 0, 1);
  core_.Path.ObjectTypes[1] = kGroup;
  UseStoreOptionsOf(0);
  return msg::Done;
}

MessageCode CStore::ChooseLibraryTarget(InputEvent*) { return ChooseLibraryRowTarget(CProgrammer::Of(core_).WheelBank()); }

MessageCode CStore::ChooseLibraryRowTarget(std::uint32_t bank) {
  core_.GoToMode(screen::kStoreLibrary, 0, 1);
  core_.Path.ObjectTypes[1] = kLib;
  UseStoreOptionsOf(0);
  if (bank < 3)
    if (const MessageCode r = ChooseLibraryBankTarget(bank); msg::IsFailure(r)) return r;
  return msg::Done;
}

MessageCode CStore::ChooseLibraryBankTarget(std::uint32_t bank) {
  if (bank >= 3) return msg::IllegalKey;
  if (core_.LevelType() == 0) {
    core_.GoToMode(screen::kStoreLibrary, 0, 1);
    core_.Path.ObjectTypes[1] = kLib;
  }
  core_.Path.SelectedLibraryBank = bank;
  // Each bank keeps the options its libraries are stored with.
  const kelvo::ShowHeader& header = *core_.Services.Header;
  const std::uint8_t saved[3] = {header.LibStoreFocus, header.LibStoreColor, header.LibStoreBeam};
  StoreOptionsByte() |= saved[bank];
  return msg::Done;
}

MessageCode CStore::ChooseEffectTarget(InputEvent*) {
  core_.GoToMode(screen::kStoreEffect, 0, 1);
  core_.Path.ObjectTypes[1] = kEffect;
  core_.Path.ObjectNumbers[1] = -1;
  UseStoreOptionsOf(2);
  return msg::Done;
}

MessageCode CStore::ChooseSnapTarget(InputEvent*) {
  core_.GoToMode(screen::kStoreSnap, 0, 1);
  core_.Path.ObjectTypes[1] = kSnap;
  core_.Path.ObjectNumbers[1] = -1;
  return msg::Done;
}

// SHOW: the next cue of the Qlist on the crossfader, or a cue of a Qlist
// still to be named.
MessageCode CStore::OpenQlistCueTarget() {
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(kQlistSlot);
  if (q != kNone32) {
    if (const MessageCode r = CObjects::Of(core_).OpenQlistForEdit(q); msg::IsFailure(r)) return r;
    core_.Path.ObjectTypes[1] = kQlist;
    core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(q);
  }
  core_.GoToMode(screen::kStoreCue, 0, 1);
  core_.Path.ObjectTypes[2] = kCue;
  return msg::Done;
}

// ---- Storing by number (screens 87, 92 to 95, 97, 98) ----

namespace {
// Scenes 1..240, the submaster scenes 1001..1023 and 1101..2000.
bool IsSceneNumber(std::int32_t n) { return (n >= 1 && n <= 240) || (n >= 1001 && n <= 1023) || (n >= 1101 && n <= 2000); }
}  // namespace

// ENTER, STORE and the object-number keys hand the kind's store its number:
// the typed one, else the key's own, else the level's (TakeStoreNumber).
MessageCode CStore::StoreByNumber(InputEvent* e, MessageCode (CStore::*store)(InputEvent*)) {
  if (!(e->flags & event_flags::kKeyEvent) && e->code != kFnEnter) return msg::Done;
  return (this->*store)(e);
}

namespace {
// After PB, ENTER and STORE (and on the chase store screen the object-number
// keys) store onto the playback chosen next.
bool StoresAfterPb(screen::Id screen, std::uint8_t code) {
  if (code == kFnEnter || code == kFnStore) return screen == screen::kStoreQlist || screen == screen::kStoreScene || screen == screen::kStoreChase;
  return code == kFnUKey && screen == screen::kStoreChase;
}
}  // namespace

// ENTER has no meaning of its own to explain here; an object-number key helps
// as a flash key, as on the screens that leave it to the playbacks.
std::uint16_t CStore::StoreNumberKeyHelp(const InputEvent& e) const {
  if (state_.PbKeyFlag && StoresAfterPb(core_.Modes.CurrentMode, e.code)) return kKeyTaken;
  switch (e.code) {
    case kFnEnter:
    case kFnStore: return StoreKeyHelp(e);
    default:
      // A touch on a number does nothing here.
      if (!(e.flags & event_flags::kKeyEvent)) return 0;
      return e.argument == kGrabPlayback ? kHelpGrabFlash : kHelpFlash;
  }
}

// A playback key on the scene and chase store screens: the level's object
// (typed, or the first free one) goes onto that playback.
MessageCode CStore::StoreOntoPlaybackKey(InputEvent* e, std::uint32_t type) {
  const std::uint32_t level = core_.ObjectLevelIndex();
  const bool has_number = type == kScene ? core_.Path.ObjectNumbers[level] > 0 : core_.Path.ObjectNumbers[level] >= 0;
  if (core_.Entry.TypedNumber != keypad::kNoNumber && (type == kScene || !has_number)) {
    core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
    core_.ClearTypedNumber();
  } else if (!has_number) {
    const MessageCode r = type == kScene ? ChooseSceneTarget(true) : ChooseChaseTarget(true);
    if (msg::IsFailure(r)) return r;
  }
  core_.Path.ObjectTypes[level] = type;
  return OnStorePlaybackKey(e);
}

// ENTER or STORE after PB: the object goes onto the playback chosen next.
MessageCode CStore::StoreAfterPbKey(InputEvent* e, std::uint32_t type) {
  core_.Path.ObjectTypes[core_.ObjectLevelIndex()] = type;
  return OnStorePlaybackKey(e);
}

// A number typed before a key on the Qlist store screen joins the
// selection first (PB and the keypad keep it typed); ENTER or STORE with @
// and several fixtures chosen stores from the editor's grab.
MessageCode CStore::TakeTypedQlistStoreKey(InputEvent* e) {
  const bool store_key = e->code == kFnEnter || e->code == kFnStore;
  if (!state_.PbKeyFlag && e->code != kFnKeypad && core_.Entry.TypedNumber != keypad::kNoNumber)
    core_.AddTypedObjectNumber();
  if (!store_key || !core_.Prompt.AtFlag || !core_.Selections.MultiSelectionFlag) return msg::NotTaken;
  core_.Dispatch.RedispatchFlag = 1;
  core_.GoToMode(screen::kGrabFromEditor, 0, 1);
  return msg::Done;
}

MessageCode CStore::TakeTypedSceneStoreKey(InputEvent* e) {
  const bool names_scene = e->code == kFnSelectionKind || e->code == kFnView;
  if (names_scene && !state_.PbKeyFlag && core_.Entry.TypedNumber != keypad::kNoNumber) core_.AddTypedObjectNumber();
  return msg::NotTaken;
}

MessageCode CStore::StoreQlistCueKey(InputEvent* e) {
  if (!state_.PbKeyFlag) return StoreQlistCueNumber(e);
  const MessageCode r = StoreAfterPbKey(e, kQlist);
  return msg::IsSuccess(r) ? msg::CueStored : r;
}

MessageCode CStore::StoreQlistCueNumber(InputEvent* e) { return StoreByNumber(e, &CStore::StoreNextQlistCue); }

MessageCode CStore::StoreNextQlistCue(InputEvent*) {
  std::uint32_t cue = kNone32;
  return StoreQlistCue(kNone32, cue);
}

MessageCode CStore::StoreGroupByNumber(InputEvent* e) { return StoreByNumber(e, &CStore::StoreGroupNumber); }

MessageCode CStore::SelectEditorFixtures(InputEvent*) { return CObjects::Of(core_).SelectEditorFixtures(); }

MessageCode CStore::StoreLibraryByNumber(InputEvent* e) { return StoreByNumber(e, &CStore::StoreLibraryNumber); }

MessageCode CStore::StoreEffectByNumber(InputEvent* e) { return StoreByNumber(e, &CStore::StoreEffectNumber); }

// TEXT names the typed effect; with nothing typed there is none to name.
MessageCode CStore::NameTypedEffect(InputEvent* e) {
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return msg::Done;
  core_.Path.ObjectNumbers[core_.ObjectLevelIndex()] = core_.Entry.TypedNumber;
  core_.ClearTypedNumber();
  return core_.OnTextKey(e);
}

// CHAN, SPOT or EXTRA on the scene store acts as on the scene screen: the
// scene the level names comes into the editor, then the selection kind.
MessageCode CStore::OnStoreSceneSelectionKind(InputEvent* e) {
  if (!IsSceneNumber(core_.Path.ObjectNumbers[core_.ObjectLevelIndex()])) return msg::IllegalKey;
  return CObjects::Of(core_).SceneSelectionKind(e);
}

MessageCode CStore::StoreSceneOntoPlayback(InputEvent* e) { return StoreOntoPlaybackKey(e, kScene); }

MessageCode CStore::StoreSceneKey(InputEvent* e) {
  if (state_.PbKeyFlag) return StoreAfterPbKey(e, kScene);
  return StoreSceneByNumber(e);
}

MessageCode CStore::StoreSceneByNumber(InputEvent* e) { return StoreByNumber(e, &CStore::StoreSceneNumber); }

MessageCode CStore::ViewStoreScene(InputEvent* e) { return CObjects::Of(core_).ViewSceneOnScreen(e->argument == 1); }

MessageCode CStore::StoreChaseOntoPlayback(InputEvent* e) { return StoreOntoPlaybackKey(e, kChase); }

MessageCode CStore::OnChaseStepTargetKey(InputEvent*) { return OpenChaseStepTarget(); }

MessageCode CStore::StoreChaseKey(InputEvent* e) {
  if (state_.PbKeyFlag) return StoreAfterPbKey(e, kChase);
  return StoreByNumber(e, &CStore::StoreChaseNumber);
}

MessageCode CStore::StoreSnapByNumber(InputEvent* e) { return StoreByNumber(e, &CStore::StoreSnapNumber); }

// The number a store-by-number key names: the typed one, else the object
// key's own, else the one already on the level.
std::int32_t CStore::TakeStoreNumber(const InputEvent* e) {
  std::int32_t n = core_.Path.ObjectNumbers[1];
  if (core_.Entry.TypedNumber != keypad::kNoNumber) n = core_.Entry.TypedNumber;
  else if (e->code == kFnUKey) n = static_cast<std::int32_t>(e->argument);
  core_.ClearTypedNumber();
  return n;
}

// Back in the editor after a store by number; the editor cleared when the
// Clear Editor option asks (always for a scene).
MessageCode CStore::ReturnToEditorAfterStore(bool clear_editor, std::uint8_t set) {
  if (core_.Modes.CurrentMode.load() == screen::kGrabFromEditor) return msg::Done;
  core_.GoToMode(screen::kEditor, set, 1);
  if (clear_editor || core_.Services.Header->HasFlag(kClearEditorOption)) CProgrammer::Of(core_).ClearEditor(true);
  return msg::Done;
}

MessageCode CStore::StoreSceneNumber(InputEvent* e) {
  // The home reset of a good store forgets the set; the editor gets it back.
  const std::uint8_t set = core_.Selections.FixtureSet;
  const std::int32_t n = TakeStoreNumber(e);
  if (n < 1 || n > 240) return msg::IllegalNumber;
  core_.Path.ObjectTypes[1] = kScene;
  core_.Path.ObjectNumbers[1] = n;
  if (const MessageCode opened = CObjects::Of(core_).OpenSceneForEdit(); msg::IsFailure(opened)) return opened;
  SetStoreEventArg(e);
  const MessageCode r = core_.RunScreenHandler(ObjectScreenByType[kScene], e);
  if (!msg::IsSuccess(r)) return r;
  const MessageCode back = ReturnToEditorAfterStore(true, set);
  if (kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection()) selection->Clear(true);
  if (msg::IsFailure(back)) return back;
  return r;
}

MessageCode CStore::StoreChaseNumber(InputEvent* e) {
  const std::uint8_t set = core_.Selections.FixtureSet;
  const std::int32_t n = TakeStoreNumber(e);
  if (n < 1 || n > static_cast<std::int32_t>(kMaxChase)) return msg::Error;
  core_.Path.ObjectTypes[1] = kChase;
  core_.Path.ObjectNumbers[1] = n;
  const MessageCode opened = CObjects::Of(core_).OpenChaseForEdit();
  if (msg::IsFailure(opened)) return opened;
  SetStoreEventArg(e);
  const MessageCode r = core_.RunScreenHandler(ObjectScreenByType[kChase], e);
  if (msg::IsSuccess(r))
    if (const MessageCode back = ReturnToEditorAfterStore(false, set); msg::IsFailure(back)) return back;
  return r;
}

MessageCode CStore::OpenChaseStepTarget() {
  const std::int32_t n = core_.Entry.TypedNumber != keypad::kNoNumber ? core_.Entry.TypedNumber : core_.Path.ObjectNumbers[1];
  core_.ClearTypedNumber();
  if (n < 1) return msg::NoSelection;
  core_.Path.ObjectNumbers[1] = n;
  const MessageCode r = CObjects::Of(core_).OpenChaseForEdit();
  if (msg::IsFailure(r)) return r;
  if (core_.Modes.CurrentMode.load() != screen::kGrabFromEditor)
    core_.GoToMode(screen::kChaseStep, 0, 1);
  core_.Path.ObjectTypes[2] = kStep;
  return msg::Done;
}

MessageCode CStore::StoreSnapNumber(InputEvent* e) {
  const std::int32_t n = TakeStoreNumber(e);
  if (n < 1 || n > 72) return msg::Error;
  core_.Path.ObjectTypes[1] = kSnap;
  core_.Path.ObjectNumbers[1] = n;
  SetStoreEventArg(e);
  e->argument |= 0x40;  // the playbacks as they are
  return core_.RunScreenHandler(ObjectScreenByType[kSnap], e);
}

MessageCode CStore::StoreGroupNumber(InputEvent* e) {
  const std::uint8_t set = core_.Selections.FixtureSet;
  const bool object_key = e->code == kFnUKey;
  const std::int32_t n = TakeStoreNumber(e);
  if (n > 60) return msg::CantEditAutoGroup;
  core_.Path.ObjectTypes[1] = kGroup;
  core_.Path.ObjectNumbers[1] = n;
  if (CurrentStoreOptions() & store::kUpdate) {
    // A group not stored yet has nothing to open; the store below makes it. Selecting the
    // group's fixtures answers Done always.
    static_cast<void>(CObjects::Of(core_).OpenGroupForEdit());
    if (object_key && n > 0) msg::CannotFail(CObjects::Of(core_).SelectCurrentGroup(false));
  }
  SetStoreEventArg(e);
  const MessageCode r = core_.RunScreenHandler(ObjectScreenByType[kGroup], e);
  if ((r == msg::GroupStored || r == msg::GroupUpdated || core_.Services.Header->HasFlag(kClearEditorOption)) &&
      CProgrammer::Of(core_).WorkingSelection() != nullptr)
    CProgrammer::Of(core_).WorkingSelection()->Clear(true);
  if (msg::IsSuccess(r))
    if (const MessageCode back = ReturnToEditorAfterStore(false, set); msg::IsFailure(back)) return back;
  return r;
}

MessageCode CStore::StoreLibraryNumber(InputEvent* e) {
  const std::uint8_t set = core_.Selections.FixtureSet;
  if (core_.Path.SelectedLibraryBank == kNoBank) return msg::IllegalKey;
  std::int32_t n = TakeStoreNumber(e);
  if (n > 60) {
    core_.Path.ObjectNumbers[1] = -1;
    return msg::CantEditAutoLib;
  }
  core_.Path.ObjectTypes[1] = kLib;
  core_.Path.ObjectNumbers[1] = n;
  if (const MessageCode opened = CObjects::Of(core_).OpenLibraryForEdit(); msg::IsFailure(opened)) return opened;
  SetStoreEventArg(e);
  const MessageCode r = core_.RunScreenHandler(ObjectScreenByType[kLib], e);
  if (msg::IsSuccess(r))
    if (const MessageCode back = ReturnToEditorAfterStore(false, set); msg::IsFailure(back)) return back;
  return r;
}

MessageCode CStore::StoreEffectNumber(InputEvent* e) {
  const std::int32_t n = TakeStoreNumber(e);
  if (n < 1 || n > 48) return msg::CantEditAutoEffect;
  core_.Path.ObjectTypes[1] = kEffect;
  core_.Path.ObjectNumbers[1] = n;
  if (const MessageCode opened = CObjects::Of(core_).OpenEffectForEdit(); msg::IsFailure(opened)) return opened;
  SetStoreEventArg(e);
  return core_.RunScreenHandler(ObjectScreenByType[kEffect], e);
}

MessageCode CStore::StoreQlistCue(std::uint32_t q, std::uint32_t& cue) {
  const std::uint8_t set = core_.Selections.FixtureSet;
  if (q == kNone32 && core_.Path.ObjectNumbers[1] >= 0) q = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  const MessageCode r = StoreCueInQlist(q, cue);
  if (msg::IsSuccess(r) && core_.Modes.CurrentMode.load() != screen::kGrabFromEditor) {
    const MessageCode back = ReturnToEditorAfterStore(false, set);
    // The next channel number starts a new selection, as after a scene.
    if (kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection()) selection->Clear(true);
    if (msg::IsFailure(back)) return back;
  }
  return r;
}

MessageCode CStore::StoreQlistCues(std::uint32_t q) {
  MessageCode r = msg::Error;
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32 && core_.Path.ObjectNumbers[2] >= 0;
       n = core_.NumberSelection.Next(n)) {
    core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(NumberInPage(n));
    std::uint32_t cue = PagedNumber(q, NumberInPage(n));
    r = StoreQlistCue(q, cue);
  }
  return r;
}

// PB on the scene, chase and Qlist store screens: the target is taken now
// and the playback chosen on screen 86.
MessageCode CStore::OnStorePlaybackKeyStart(InputEvent*) {
  state_.PbKeyFlag = 1;
  const std::uint32_t level = core_.Path.Level();
  if (core_.Path.ObjectNumbers[level] < 0) {
    if (core_.Entry.TypedNumber != keypad::kNoNumber) {
      core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
      core_.ClearTypedNumber();
    } else {
      const std::uint32_t type = core_.Path.ObjectTypes[level];
      const MessageCode chosen = type == kScene   ? ChooseSceneTarget(true)
                                 : type == kChase ? ChooseChaseTarget(true)
                                                  : ChooseQlistTarget();
      if (msg::IsFailure(chosen)) return chosen;
    }
  }
  // The chosen target rides along to the playback choice.
  const std::uint32_t type = core_.Path.ObjectTypes[1];
  const std::int32_t number = core_.Path.ObjectNumbers[1];
  core_.GoToMode(screen::kStore, 0, 1);
  core_.Path.ObjectTypes[1] = type;
  core_.Path.ObjectNumbers[1] = number;
  return msg::Done;
}
