// The playback store recorder: STORE and then a playback's select key
// records the programmer into what that playback holds (a scene, the step
// after the chase's current one, a submaster scene, a cue of its Qlist) and
// loads the result back on it. ENTER on the store screen stores into the
// chosen playback or a range of them, or, with Update Source, updates every
// scene that feeds the stage from the programmer.
#include "features/store/store.h"
#include "features/store/store_state.h"

#include <algorithm>

#include "controller/keypad_entry.h"
#include "controller/shell_port.h"
#include "controller/store_codes.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/panel_control_state.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/chases/chases.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameter_codes.h"
#include "show_data/qlist_record.h"
#include "show_data/show_header.h"
#include "tables/screen_records.h"

namespace {
enum Type : std::uint32_t { kScene = 1, kChase = 2, kStep = 7, kQlist = 9, kCue = 10 };
constexpr std::uint32_t kFirstSlot = kelvo::kFirstPotSlot;
constexpr std::uint32_t kQlistPlayback = 20;  // playbacks from 0 here
constexpr std::uint32_t kGrabPlayback = 21;
constexpr std::uint32_t kQlistSlot = kFirstSlot + kQlistPlayback;
constexpr std::uint32_t kGrabSlot = kFirstSlot + kGrabPlayback;
constexpr std::uint32_t kLastSlot = 26;
constexpr std::uint32_t kMaxQlist = kelvo::cue::kMaxQlist;
constexpr std::uint32_t kLastCuePart = 9990;
constexpr std::uint32_t kFirstSubmaster = 1001;
constexpr std::uint32_t kLastSubmaster = 1023;
constexpr std::uint32_t kClearEditorOption = 0x1000000;
constexpr std::uint32_t kKeepDirectOption = 0x400000;
constexpr std::uint32_t kCueSheetView = 0x20;
constexpr std::uint8_t kUpdateSource = 0x80;

bool IsSubmasterScene(std::uint32_t n) { return n >= kFirstSubmaster && n <= kLastSubmaster; }
}  // namespace

// ---- A cue into a Qlist ----

// The highest cue number of Qlist q (its head cue when it has no other),
// kNone32 when it has none at all.
std::uint32_t CStore::LastCueOfQlist(std::uint32_t q) {
  const std::uint32_t lo = kelvo::cue::HeadOf(q);
  const std::uint32_t hi = lo + kPageSpan - 1;
  std::uint32_t last = kNone32;
  core_.Services.Directory->ForEachOfKind(CObjectDirectory::kSnap, 0, [&](ObjectHandle, const CObjectDirectory::Entry& e) {
    if (e.number > hi) return false;
    if (e.number >= lo) last = e.number;
    return true;
  });
  return last;
}

MessageCode CStore::StoreCueInQlist(std::uint32_t q, std::uint32_t& cue) {
  if (q < 1 || q > kMaxQlist || core_.Services.Directory == nullptr) return msg::RecordNotFound;
  const MessageCode opened = CObjects::Of(core_).OpenQlistForEdit(q);
  if (msg::IsFailure(opened)) return opened;
  const bool update = cue != kNone32 && (CurrentStoreOptions() & store::kUpdate);
  std::uint32_t part;
  if (update) {
    part = NumberInPage(cue);
    if (part == 0) return msg::IllegalNumber;
  } else {
    const std::uint32_t last = LastCueOfQlist(q);
    if (last == kNone32) return msg::RecordNotFound;
    if (NumberInPage(last) >= kLastCuePart) return msg::EndOfQlist;
    // Cue parts carry one decimal: the next whole cue after the last.
    part = (NumberInPage(last) / 10 + 1) * 10;
    if (core_.Path.CurrentLevel >= 2 && core_.Path.ObjectNumbers[2] > 0) part = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[2]);
  }
  const std::uint32_t key = PagedNumber(q, part);
  const MessageCode opened_cue = CObjects::Of(core_).OpenCueSnapForEdit(key);
  if (msg::IsFailure(opened_cue)) return opened_cue;
  const MessageCode stored = StoreScene(key);
  if (!msg::IsSuccess(stored)) return stored;
  const MessageCode assigned = StoreCueAssignment(key, 0);
  if (msg::IsFailure(assigned)) return assigned;
  cue = key;
  state_.CurrentCue = key;
  const screen::Id mode = core_.Modes.CurrentMode.load();
  if (mode != screen::kGrabFromEditor && !state_.PlaybackStoreMode && !(CurrentStoreOptions() & kUpdateSource))
    core_.GoToMode(screen::kMain, 0, 1);
  // The cue is stored: the views and the Qlist playback learn of it even when the screen stays.
  core_.RequestViewUpdates(kCueSheetView);
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) ep->SyncPotCurrentCue(kQlistSlot);
  return update ? msg::CueUpdated : msg::CueStored;
}

// ---- The playback select key on a store screen ----

MessageCode CStore::OnStorePlaybackKey(InputEvent* e) {
  if (!(e->flags & event_flags::kKeyEvent)) return msg::Done;
  if (core_.Modes.CurrentMode.load() == screen::kStore) {
    core_.ClearTypedNumber();
  } else if (core_.Entry.TypedNumber != keypad::kNoNumber) {
    // STORE 5 and a playback key: scene (chase, Qlist) 5 into that playback.
    core_.Path.NumberHere() = core_.Entry.TypedNumber;
    core_.ClearTypedNumber();
  }
  const MessageCode r = StoreToPlayback(e->argument >= 1 ? e->argument - 1 : 255);
  if (r == msg::PlaybackIsEmpty) {
    // An empty Qlist playback gets a new Qlist from its first cue on.
    core_.GoToMode(screen::kStoreCue, 0, 1);
    core_.Path.ObjectTypes[2] = kCue;
    e->code = kFnUKey;
    e->argument = 10;
    core_.Dispatch.RedispatchFlag = 1;
    return msg::Done;
  }
  if (core_.Services.Header->HasFlag(kClearEditorOption)) CProgrammer::Of(core_).ClearEditor(true);
  return r;
}

MessageCode CStore::StoreToPlayback(std::uint32_t p) {
  if (state_.PlaybackStoreMode && core_.Entry.TypedNumber != keypad::kNoNumber) {
    if (core_.Entry.TypedNumber < 1 || core_.Entry.TypedNumber > 20) return msg::IllegalNumber;
    p = core_.Entry.TypedNumber - 1u;
    core_.ClearTypedNumber();
  } else if (p == 255) {
    if (CObjects::Of(core_).PlaysQlist(kQlistSlot) == kNone32) return msg::IllegalNumber;
    p = kQlistPlayback;
  }
  if (p >= 23) return msg::IllegalNumber;
  const MessageCode r = RecordIntoPlayback(p);
  if (!msg::IsSuccess(r)) return r;
  if (r == msg::SubmasterStored) {
    core_.ResetObjectPath();
    return r;
  }
  const kelvo::CPlayback* pb = core_.PlaybackInSlot(p + kFirstSlot);
  const bool scene = pb != nullptr && pb->Pot.Mode == kelvo::PlaybackKind::kLook &&
                     CObjects::Of(core_).PlaysQlist(p + kFirstSlot) == kNone32;
  if (scene || r == msg::CueUpdated || r == msg::StepUpdated) CProgrammer::Of(core_).ClearEditor(true);
  core_.Services.Panel->ResetPlaybackFaderCatch();
  if (!core_.Services.Header->HasFlag(kKeepDirectOption)) CObjects::Of(core_).ReleaseEditedChase();
  core_.ResetObjectPath();
  CProgrammer::Of(core_).ClearFixtureStates();
  core_.PanelKeys.StoreInProgress = 0;
  core_.Prompt.StorePressed = 0;
  const std::uint8_t set = core_.Selections.FixtureSet;
  core_.GoToMode(screen::kEditor, set, 1);
  state_.PlaybackStoreMode = 0;
  state_.PbKeyFlag = 0;
  state_.QlistStore = 0;
  return r;
}

MessageCode CStore::RecordIntoPlayback(std::uint32_t p) {
  std::uint8_t& options = StoreOptionsByte();
  // An update needs no confirmation.
  if (options & store::kUpdate) options |= store::kNoQuestion;
  else options &= static_cast<std::uint8_t>(~store::kNoQuestion);
  const std::uint32_t slot = p + kFirstSlot;
  kelvo::CPlayback* pb = slot <= kLastSlot ? core_.PlaybackInSlot(slot) : nullptr;
  if (pb == nullptr) return msg::IllegalPlayback;
  const std::uint32_t type = core_.LevelType();
  const bool plays_qlist = CObjects::Of(core_).PlaysQlist(slot) != kNone32;
  if (type == kScene || type == kChase ||
      (!plays_qlist && p != kQlistPlayback && type != kQlist && type != kCue))
    return RecordLookIntoPlayback(p, *pb, type);
  return RecordCueIntoPlayback(p);
}

MessageCode CStore::RecordLookIntoPlayback(std::uint32_t p, kelvo::CPlayback& pb, std::uint32_t type) {
  const std::uint32_t slot = p + kFirstSlot;
  if (p == kGrabPlayback) return RecordGrab();
  if (type == 0) {
    if (pb.Pot.Mode == kelvo::PlaybackKind::kChase) return RecordChaseStep(pb);
    if (pb.Pot.Mode == kelvo::PlaybackKind::kLook) return RecordSceneOfPlayback(p, pb.Pot.AssignmentNum);
    if (p == kQlistPlayback && CObjects::Of(core_).PlaysQlist(kQlistSlot) != kNone32) return msg::IllegalPlayback;
    const std::uint32_t n = FirstFreeScene();
    if (n == kNone32) return msg::OutOfMemory;
    return StoreAndLoadScene(slot, n);
  }
  const std::uint32_t n = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  switch (type) {
    case kScene:
      if (core_.Prompt.SubmasterStore || IsSubmasterScene(n)) return RecordSubmaster(p);
      if (const MessageCode opened = CObjects::Of(core_).OpenSceneForEdit(); msg::IsFailure(opened)) return opened;
      return StoreAndLoadScene(slot, n);
    case kChase: {
      if (const MessageCode opened = CObjects::Of(core_).OpenChaseForEdit(); msg::IsFailure(opened)) return opened;
      const MessageCode r = StoreStep(n, 1);
      CObjects::Of(core_).UnpinLookUnderEdit();
      if (!msg::IsSuccess(r)) return r;
      const MessageCode loaded = CObjects::Of(core_).LoadChaseOnPlayback(slot, n);
      if (msg::IsFailure(loaded)) return loaded;
      core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
      return msg::ChaseStored;
    }
    case kStep: {
      const std::int32_t s = core_.Path.ObjectNumbers[2];
      if (s < 1 || s > 48) return msg::IllegalNumber;
      return StoreStep(n, static_cast<std::uint32_t>(s));
    }
    default: return msg::IllegalKey;
  }
}

// GRAB: the grab bank as scene 0 on the GRAB playback. Scene 0 is no number
// a user may store, so it goes past the number check.
MessageCode CStore::RecordGrab() {
  if (!CProgrammer::Of(core_).AlternateArray().HasValues()) return msg::Error;
  TakeNewStepOptions();
  bool existed = false;
  const MessageCode r = StoreLook(0, &CProgrammer::Of(core_).AlternateArray(), existed);
  if (!msg::IsSuccess(r)) return r;
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
    if (const MessageCode loaded = ep->LoadSceneOnSlot(kGrabSlot, 0, 0); msg::IsFailure(loaded)) return loaded;
  core_.GoToMode(screen::kMain, 0, 1);
  return msg::SceneStored;
}

// The scene a playback holds takes the programmer; a submaster scene makes
// a new scene instead, unless the submaster store was asked for.
MessageCode CStore::RecordSceneOfPlayback(std::uint32_t p, std::uint32_t n) {
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  if (const MessageCode opened = CObjects::Of(core_).OpenSceneForEdit(); msg::IsFailure(opened)) return opened;
  if (core_.Prompt.SubmasterStore) return RecordSubmaster(p);
  if (IsSubmasterScene(n)) {
    const std::uint32_t fresh = FirstFreeScene();
    if (fresh == kNone32) return msg::OutOfMemory;
    return StoreAndLoadScene(p + kFirstSlot, fresh);
  }
  const MessageCode r = StoreScene(n);
  if (msg::IsSuccess(r)) core_.Display.MessageParams[0] = static_cast<std::int32_t>(kelvo::cue::IsCue(n) ? n : n % kPageSpan);
  return r;
}

MessageCode CStore::StoreAndLoadScene(std::uint32_t slot, std::uint32_t n) {
  const MessageCode r = StoreScene(n);
  if (!msg::IsSuccess(r)) return r;
  const MessageCode loaded = CObjects::Of(core_).LoadSceneOnPlayback(slot, n);
  if (msg::IsFailure(loaded)) return loaded;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(n);
  return r;
}

MessageCode CStore::RecordSubmaster(std::uint32_t p) {
  // The selected fixtures go to full first.
  // Only a missing parameter code is refused, and the dimmer code is given.
  static_cast<void>(CProgrammer::Of(core_).SetSelectedIntensity(kelvo::kCodeDimmer, 0xFFFF, true, nullptr));
  const MessageCode r = StoreSubmasterScene(kFirstSubmaster + p, p);
  if (!msg::IsSuccess(r)) return r;
  store_->SubmasterLoad = 1;
  const MessageCode loaded = CObjects::Of(core_).LoadSceneOnPlayback(p + kFirstSlot, kFirstSubmaster + p);
  if (msg::IsFailure(loaded)) return loaded;
  return msg::SubmasterStored;
}

// A chase running on its own takes its pending step, else the step after
// the current one; a chase stepped by hand takes its current step. The
// playback's current step is the step's own number, counted from 1.
MessageCode CStore::RecordChaseStep(const kelvo::CPlayback& pb) {
  const std::uint32_t c = pb.Pot.AssignmentNum;
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, c) : kNoHandle;
  if (h == kNoHandle) return msg::RecordNotFound;
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  if (rec == nullptr) return msg::RecordNotFound;
  CObjectDirectory::Entry e;
  core_.Services.Directory->ReadEntry(h, e);
  const bool manual = (kelvo::ChaseRecord(rec, e.record_size).Loop().flags & kelvo::loop_flag::Manual) != 0;
  core_.Services.Directory->UnpinRecord(rec);
  std::uint32_t current = pb.Pot.CurrStep;
  std::uint32_t step;
  if (!manual) {
    // A chase waiting for its GO takes the store into the step GO plays
    // first; one fading in to its first step counts that step as current.
    const bool waiting = current == kNone32 && pb.StateValue() == kelvo::pb::Waiting;
    if (current == kNone32) current = pb.Pot.NextStep != kNone32 ? pb.Pot.NextStep : 0;
    if (current > 47) return msg::IllegalNumber;
    step = TakePendingStep(c);
    if (step == 0) step = waiting ? std::max<std::uint32_t>(current, 1) : current + 1;
    // The empty blackout step behind a first step is no step to the user yet.
    if (step == CChases::Of(core_).BlackoutStepOf(c)) TakeNewStepOptions();
  } else {
    step = current == kNone32 ? (pb.StateValue() == kelvo::pb::Waiting ? 1 : 0) : current;
  }
  if (step < 1 || step > 48) return msg::IllegalNumber;
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(step);
  return StoreStep(c, step);
}

// A Qlist playback, or a Qlist or cue target: the programmer as a cue of the
// playback's Qlist (a new Qlist for a playback that plays none).
MessageCode CStore::RecordCueIntoPlayback(std::uint32_t p) {
  const std::uint32_t slot = p + kFirstSlot;
  kelvo::CEngineEntryPoints* ep = core_.EntryPoints();
  if (ep == nullptr) return msg::Error;
  bool created = false;
  if (CObjects::Of(core_).PlaysQlist(slot) == kNone32) {
    std::uint32_t q = core_.Path.ObjectNumbers[1] > 0 ? static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]) : FirstFreeQlist();
    if (q == kNone32 || q > kMaxQlist) return msg::Error;
    const MessageCode opened = CObjects::Of(core_).OpenQlistForEdit(q);
    if (msg::IsFailure(opened)) return opened;
    if (const MessageCode loaded = ep->LoadQlist(slot, q, kelvo::recall::kLoadQlist, false); msg::IsFailure(loaded)) return loaded;
    created = true;
  }
  const std::uint32_t q = CObjects::Of(core_).PlaysQlist(slot);
  if (q == kNone32) return msg::PlaybackIsEmpty;
  core_.Path.TypeHere() = kQlist;
  std::uint32_t cue = ep->SlotQlistCueId(slot);
  const MessageCode r = StoreCueInQlist(q, cue);
  if (!msg::IsSuccess(r)) return r;
  if (const MessageCode recalled = ep->RecallSnapOnPots(slot, cue, kelvo::recall::kShiftGoKey); msg::IsFailure(recalled)) return recalled;
  if (created)
    if (const MessageCode entered = CObjects::Of(core_).StoreSnapEntryByNumber(core_.Services.Header->CurrSnap, p); msg::IsFailure(entered))
      return entered;
  return r;
}

std::uint32_t CStore::FirstFreeQlist() const {
  for (std::uint32_t q = 1; q <= kMaxQlist; ++q)
    if (core_.Services.Directory->FindObject(CObjectDirectory::kQlist, 0, q) == kNoHandle) return q;
  return kNone32;
}

// ---- ENTER on screen 86 ----

MessageCode CStore::StoreToPlaybacks(InputEvent*) {
  if (CurrentStoreOptions() & kUpdateSource) {
    const MessageCode r = UpdateSourcePlaybacks();
    CProgrammer::Of(core_).ClearBanks();
    return r;
  }
  if (core_.Entry.TypedNumber == keypad::kNoNumber && state_.FirstPlayback == 255) {
    const MessageCode r = StoreToPlayback(255);
    CProgrammer::Of(core_).ClearEditor(true);
    return r;
  }
  const std::uint32_t last = core_.Entry.TypedNumber != keypad::kNoNumber ? std::min<std::uint32_t>(core_.Entry.TypedNumber, 20) : 20;
  const std::uint32_t first = state_.FirstPlayback != 255 ? state_.FirstPlayback : last;
  state_.FirstPlayback = 255;
  core_.ClearTypedNumber();
  MessageCode r = msg::Done;
  for (std::uint32_t n = std::max<std::uint32_t>(first, 1); n <= last; ++n) {
    const kelvo::CPlayback* pb = core_.PlaybackInSlot(n - 1 + kFirstSlot);
    if (pb == nullptr || pb->Pot.Mode == kelvo::PlaybackKind::kEmpty || pb->StateValue() == kelvo::pb::Waiting) continue;
    r = RecordIntoPlayback(n - 1);
    core_.Path.TypeHere() = 0;
  }
  CProgrammer::Of(core_).ClearEditor(true);
  return r;
}

// Every scene on a playback that gives the stage a cell the programmer holds
// takes the programmer's value of that cell.
MessageCode CStore::UpdateSourcePlaybacks() {
  state_.PlaybacksUpdated = 0;
  if (core_.Services.Engine == nullptr || core_.Services.OutputStage == nullptr || core_.Services.Directory == nullptr) return msg::FixturesNotFromPlayback;
  {
    kelvo::CPlaybackEngine::BusyScope busy(*core_.Services.Engine);
    core_.Services.Engine->RecomputeOutput();
  }
  const kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  const kelvo::CellOwnerTable& owners = core_.Services.OutputStage->SelectedOwners();
  const kelvo::ParamValueArray& output = core_.Services.OutputStage->Values();
  const std::uint32_t cells = std::min<std::uint32_t>({bank.Count(), owners.Count(), output.Count()});
  kelvo::ParamValueArray scratch(static_cast<std::uint16_t>(bank.Count()), nullptr);
  MessageCode failure = msg::Done;
  for (std::uint32_t slot = kFirstSlot; slot <= kQlistSlot; ++slot) {
    const kelvo::CPlayback* pb = core_.PlaybackInSlot(slot);
    if (pb == nullptr || pb->Pot.Mode != kelvo::PlaybackKind::kLook || pb->StateValue() == kelvo::pb::Waiting) continue;
    scratch.Clear();
    bool any = false;
    for (std::uint32_t c = 0; c < cells; ++c) {
      if (owners[c].slot != slot || !bank[c].HasValue() || !output[c].HasValue()) continue;
      scratch[c] = bank[c];
      any = true;
    }
    if (!any) continue;
    CObjects::Of(core_).UnpinLookUnderEdit();
    StoreOptionsByte() |= store::kUpdate | store::kNoQuestion;
    const MessageCode r = StoreCore(CObjectDirectory::kScene, store::kTypeLook, kelvo::lpr::kAnyType,
                                    pb->Pot.AssignmentNum, false, nullptr, &scratch);
    if (msg::IsFailure(r)) failure = r;
    if (!msg::IsSuccess(r)) continue;
    // The engine was checked at the top, and telling the playbacks is refused only without one.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->NotifyObjectChanged(store_->LastStoredHandle));
    ++state_.PlaybacksUpdated;
  }
  if (msg::IsFailure(failure)) return failure;
  return state_.PlaybacksUpdated != 0 ? msg::PbsUpdated : msg::FixturesNotFromPlayback;
}
