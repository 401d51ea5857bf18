// The show objects the programmer works on besides looks: chases, snaps
// (cues among them), Qlists and groups are created on demand, opened for
// edit and written back; groups are stored and selected, the automatic
// groups computed from the patch; and the selection commands that pick
// fixtures by pattern or by what is lit on stage.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "features/objects/objects.h"

#include "controller/store_codes.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/events_player.h"
#include "engine/console_engine_wiring.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/chase_record.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/group_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/automatic_objects.h"

namespace {
using Dir = CObjectDirectory;

// Room given to AllocRecord when a chase, Qlist or snap is created; kChaseRoom is also the size
// every view of a pinned chase is built over.
constexpr std::uint32_t kChaseRoom = 456;
constexpr std::uint32_t kQlistRoom = 440;
constexpr std::uint32_t kSnapRoom = 3236;
constexpr std::uint32_t kFirstCue = store::kFirstCue;
// A fixture whose intensity reads at least this on stage counts as lit, both when selecting lit
// fixtures of a set and when capturing stage levels.
constexpr std::uint16_t kLitLevel = 3;

// Numbers from kFirstCue up, except the all-ones value, are cues. Snap creation, default snap
// times and which open call may create a snap are all chosen by this test.
bool IsCueNumber(std::uint32_t n) { return n >= kFirstCue && n != 0xFFFFFFFFu; }

// Group numbers from kFirstAutoGroup to kLastAutoGroup are computed, not stored. Those below
// kFirstDeviceGroup come from the automatic table; those from it on stand one for each device of
// the rig's library.
constexpr std::uint32_t kFirstAutoGroup = automatic::kFirstGroup;
constexpr std::uint32_t kFirstDeviceGroup = automatic::kFirstDeviceGroup;
constexpr std::uint32_t kLastAutoGroup = automatic::kLastGroup;
}  // namespace

// ---- Creation ----

ObjectHandle CObjects::CreateObject(std::uint32_t kind, std::uint32_t n, std::uint32_t room,
                                        const std::function<bool(std::uint8_t*)>& build) {
  // The steps run in this order: allocate, pin, build, unpin, index. The record is unpinned
  // whether or not the build ran, and only a record that was indexed marks its kind dirty.
  if (core_.Services.Directory == nullptr) return kNoHandle;
  ObjectHandle h;
  core_.Services.Directory->AllocRecord(h, room);
  if (h == kNoHandle) return kNoHandle;
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  // build runs only on a record that pinned; a null pin counts as a failed build, so the record is
  // freed below.
  const bool built = rec != nullptr && build(rec);
  core_.Services.Directory->UnpinRecord(rec);
  // A failed build or a failed Insert frees the record, so no half-made object stays allocated or
  // indexed.
  if (!built || core_.Services.Directory->Insert(h, kind, 0, n) != msg::Done) {
    // h was allocated above and never indexed, so freeing it cannot fail.
    msg::CannotFail(core_.Services.Directory->FreeRecord(h));
    return kNoHandle;
  }
  core_.Services.Directory->SetDirty(kind);
  return h;
}

// The chase is initialised from the show header. Only a chase that was created and indexed is
// reported to the store feature as a stored object.
ObjectHandle CObjects::CreateChase(std::uint32_t n) {
  const ObjectHandle h = CreateObject(Dir::kChase, n, kChaseRoom, [this](std::uint8_t* rec) {
    return kelvo::ChaseRecord(rec, kChaseRoom).Init(*core_.Services.Header) == msg::Done;
  });
  if (h != kNoHandle) CStore::Of(core_).NoteStoredObject(h);
  return h;
}

ObjectHandle CObjects::CreateSnap(std::uint32_t n) {
  // A cue number gets the cue time kind; any other snap number gets time kind 5.
  const std::uint32_t time_kind = IsCueNumber(n) ? kelvo::TimeKind::Cue : 5;
  return CreateObject(Dir::kSnap, n, kSnapRoom, [this, time_kind](std::uint8_t* rec) {
    return kelvo::SnapRecord(rec, kSnapRoom).Init(time_kind, *core_.Services.Header) == msg::Done;
  });
}

// Besides the Qlist record, this stores its head cue and assigns that cue's look to the head snap,
// so a new Qlist opens with one cue in it.
ObjectHandle CObjects::CreateQlist(std::uint32_t q) {
  const ObjectHandle h = CreateObject(Dir::kQlist, q, kQlistRoom, [](std::uint8_t* rec) {
    return kelvo::QlistRecord(rec, kQlistRoom).Init() == msg::Done;
  });
  if (h == kNoHandle) return kNoHandle;
  // The first cue: an empty look and its snap with the look on entry 20.
  // A head cue that cannot be stored or put on its entry (a full heap) leaves
  // the new Qlist without one; the Qlist itself is made and its handle given.
  const std::uint32_t head = PagedNumber(q, 0);
  // The head cue's look is stored under the number head; the snap found or made just below is then
  // given that look.
  static_cast<void>(CStore::Of(core_).StoreCore(CObjectDirectory::kScene, store::kTypeLook, 9999, head, true, nullptr, nullptr));
  // Whatever snap was under edit is let go, because the slot is reused to pin the head snap and
  // ends empty again.
  PinnedObject& snap_slot = objects_.SnapUnderEdit;
  UnpinObject(snap_slot);
  ObjectHandle snap = core_.Services.Directory->FindObject(Dir::kSnap, 0, head);
  // An existing head snap is reused; only a missing one is created.
  if (snap == kNoHandle) snap = CreateSnap(head);
  if (snap != kNoHandle) {
    PinObject(snap_slot, snap);
    // The scene numbered head goes onto the Qlist snap entry, with the header's Time as its time.
    static_cast<void>(AssignToSnapPlayback(head, store::kQlistSnapEntry, Dir::kScene, head, core_.Services.Header->Time));
    UnpinObject(snap_slot);
  }
  // The next cue is stored without asking; set after the head cue's own
  // store, which would use it up.
  CStore::Of(core_).StoreOptionsByte() |= store::kNoQuestion;
  return h;
}

// ---- Opening for edit ----

MessageCode CObjects::OpenChaseNumberForEdit(std::uint32_t n) {
  // The old chase is unpinned before any early return, so a missing directory or a full heap
  // leaves no chase under edit.
  UnpinChaseUnderEdit();
  if (core_.Services.Directory == nullptr) return msg::Error;
  ObjectHandle h = core_.Services.Directory->FindObject(Dir::kChase, 0, n);
  // Opening a chase number that does not exist creates that chase.
  if (h == kNoHandle) h = CreateChase(n);
  if (h == kNoHandle) return msg::OutOfMemory;
  PinObject(objects_.ChaseUnderEdit, h);
  // Fields load only after the pin, so they are read from the record just opened.
  LoadChaseFields();
  LoadEditedObjectName(objects_.ChaseUnderEdit.Record);
  return msg::Done;
}

MessageCode CObjects::OpenChaseForEdit() { return OpenChaseNumberForEdit(ObjectNumberAtLevel(1)); }

// Only an existing chase is opened here. For a missing number nothing is created: the old chase is
// unpinned and the editor gets default fields.
MessageCode CObjects::LoadChaseNumberFields(std::uint32_t n) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  if (core_.Services.Directory->FindObject(Dir::kChase, 0, n) != kNoHandle) return OpenChaseNumberForEdit(n);
  UnpinChaseUnderEdit();
  LoadChaseFields();
  return msg::Done;
}

void CObjects::LoadChaseFields() {
  CChases& chases = CChases::Of(core_);
  // With no chase pinned, the editor gets the header's default chase time, soft level 0, rate 100
  // and no loop settings (a null loop).
  if (objects_.ChaseUnderEdit.Record == nullptr) {
    kelvo::FadeSettings fade;
    fade.FadeTime = core_.Services.Header->DefaultTime[kelvo::TimeKind::Chase];
    fade.SoftLevel = 0;
    fade.RateAmp = 100;
    chases.LoadChaseEditor(fade, nullptr);
    return;
  }
  // A chase is always viewed over kChaseRoom, the same room it was created with.
  const kelvo::ChaseRecord chase(objects_.ChaseUnderEdit.Record, kChaseRoom);
  const kelvo::LoopSettings loop = chase.Loop();
  chases.LoadChaseEditor(chase.Fade(), &loop);
}

MessageCode CObjects::OpenStepForEdit() {
  UnpinLookUnderEdit();
  if (core_.Services.Directory == nullptr) return msg::Error;
  // The step key pairs the chase number on level 1 with the in-page part of the step number on
  // level 2. A step that does not exist leaves nothing pinned.
  const std::uint32_t key = PagedNumber(ObjectNumberAtLevel(1), NumberInPage(ObjectNumberAtLevel(2)));
  PinObject(objects_.LookUnderEdit, core_.Services.Directory->FindObject(Dir::kChaseStep, 0, key));
  // Chase-step default times are loaded whether or not a step was found.
  CProgrammer::Of(core_).LoadDefaultTimes(kelvo::TimeKind::ChaseStep);
  LoadEditedObjectName(objects_.LookUnderEdit.Record);
  return msg::Done;
}

// The look of `kind` numbered `key` becomes the object under edit (none
// when it is missing) with its times, else the kind's default times.
MessageCode CObjects::OpenLookForEdit(std::uint32_t kind, std::uint32_t key, std::uint32_t time_kind) {
  UnpinLookUnderEdit();
  if (core_.Services.Directory == nullptr) return msg::Error;
  PinObject(objects_.LookUnderEdit, core_.Services.Directory->FindObject(kind, 0, key));
  CProgrammer::Of(core_).LoadDefaultTimes(time_kind);
  LoadEditedObjectName(objects_.LookUnderEdit.Record);
  return msg::Done;
}

MessageCode CObjects::OpenSceneForEdit() {
  return OpenLookForEdit(Dir::kScene, ObjectNumberAtLevel(1), kelvo::TimeKind::Scene);
}

MessageCode CObjects::OpenLibraryForEdit() {
  // A bank of 9999 counts as bank 0. The key pairs the bank with the number on level 1.
  const std::uint32_t row = core_.Path.SelectedLibraryBank != 9999 ? core_.Path.SelectedLibraryBank : 0;
  return OpenLookForEdit(Dir::kLibrary, PagedNumber(row, ObjectNumberAtLevel(1)), kelvo::TimeKind::Scene);
}

MessageCode CObjects::OpenEffectForEdit() {
  return OpenLookForEdit(Dir::kEffect, ObjectNumberAtLevel(1), kelvo::TimeKind::Scene);
}

// Feeds the cue editor the time pairs of the snap under edit, or defaults when no snap is pinned.
void CObjects::LoadSnapTimes(std::uint32_t n) {
  kelvo::TimePair pairs[kelvo::TimePairRecord::kPairs];
  // With a snap pinned, all its time pairs are copied. Without one only pair 2 is set: the
  // header's default cue time for a cue number, else header.Time.
  if (objects_.SnapUnderEdit.Record != nullptr) {
    const kelvo::SnapRecord snap(objects_.SnapUnderEdit.Record, kelvo::SnapRecord::kFixedSize);
    const kelvo::TimePairRecord t = snap.Times();
    std::copy(std::begin(t.pairs), std::end(t.pairs), pairs);
  } else {
    const kelvo::ShowHeader& header = *core_.Services.Header;
    pairs[2].time = IsCueNumber(n) ? header.DefaultTime[kelvo::TimeKind::Cue] : header.Time;
  }
  CCues::Of(core_).SetSnapTimes(pairs);
}

void CObjects::LoadSnapLoopFields() {
  // With no snap pinned, the editor's loop fields are left as they were.
  if (objects_.SnapUnderEdit.Record == nullptr) return;
  const kelvo::SnapRecord snap(objects_.SnapUnderEdit.Record, kelvo::SnapRecord::kFixedSize);
  CCues::Of(core_).SetSnapLoop(snap.LoopLink(), snap.LoopCount());
}

// The edited name is the name of the object under edit: it names the snap
// only when that snap is under edit. A new snap takes a name typed for it;
// any other snap keeps its own (snap 0, captured at a save, a patch or the
// start, never takes the name of a scene just named).
MessageCode CObjects::NameCapturedSnap(ObjectHandle h, bool fresh) {
  const CStore& store = CStore::Of(core_);
  PinnedObject& edited = objects_.SnapUnderEdit;
  // Only when h is the snap pinned for edit does it take the edited name. An empty edited name
  // passes null.
  if (edited.Record != nullptr && edited.Handle == h) {
    // A pinned block cannot grow for a longer name.
    UnpinObject(edited);
    const MessageCode named = SetObjectText(h, store.EditedObjectName().empty() ? nullptr : store.EditedObjectName().c_str());
    PinObject(edited, h);
    return named;
  }
  // Otherwise, a snap created in this capture takes any typed text. An existing snap that is not
  // under edit keeps its name.
  if (fresh && !store.TypedText().empty()) return SetObjectText(h, store.TypedText().c_str());
  return msg::Done;
}

// creates decides whether a missing snap is made. When it is false and the snap is missing, the
// call returns Done with the slot empty, and no times, name or loop are loaded.
MessageCode CObjects::OpenSnap(std::uint32_t n, bool creates) {
  UnpinSnapUnderEdit();
  if (core_.Services.Directory == nullptr) return msg::Error;
  ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, n);
  if (h == kNoHandle) {
    if (!creates) return msg::Done;
    h = CreateSnap(n);
    if (h == kNoHandle) return msg::OutOfMemory;
    // A cue made here (its playbacks' screen opened, say) is one GO plays:
    // the crossfader works out its next cue again, as a cue's store has it.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints(); ep != nullptr && IsCueNumber(n))
      ep->SyncPotCurrentCue(kelvo::kQlistSlot);
  }
  PinObject(objects_.SnapUnderEdit, h);
  // Times, name and loop fields load after the pin so they read the snap just opened. n is passed
  // for the default time when nothing is pinned.
  LoadSnapTimes(n);
  LoadEditedObjectName(objects_.SnapUnderEdit.Record);
  LoadSnapLoopFields();
  return msg::Done;
}

// OpenSnapForEdit creates only non-cue snaps and OpenCueSnapForEdit only cue snaps. Either one
// opens an existing snap of any number.
MessageCode CObjects::OpenSnapForEdit(std::uint32_t n) { return OpenSnap(n, !IsCueNumber(n)); }

MessageCode CObjects::OpenCueSnapForEdit(std::uint32_t n) { return OpenSnap(n, IsCueNumber(n)); }

MessageCode CObjects::OpenCurrentSnapForEdit() { return OpenSnapForEdit(ObjectNumberAtLevel(1)); }

MessageCode CObjects::OpenQlistForEdit(std::uint32_t q) {
  UnpinQlistUnderEdit();
  if (core_.Services.Directory == nullptr) return msg::Error;
  ObjectHandle h = core_.Services.Directory->FindObject(Dir::kQlist, 0, q);
  // A missing Qlist is created, and with it its head cue.
  if (h == kNoHandle) h = CreateQlist(q);
  if (h == kNoHandle) return msg::OutOfMemory;
  PinObject(objects_.QlistUnderEdit, h);
  // The head cue's times become the snap editor's; the snap slot ends empty.
  if (const MessageCode r = OpenSnapForEdit(PagedNumber(q, 0)); msg::IsFailure(r)) return r;
  UnpinSnapUnderEdit();
  // The edited name ends as the Qlist's, because it is loaded after the head snap's name.
  LoadEditedObjectName(objects_.QlistUnderEdit.Record);
  return msg::Done;
}

// Unlike the chase and snap openers, this reads the number on the current level, not on level 1.
MessageCode CObjects::OpenCurrentQlistForEdit() { return OpenQlistForEdit(ObjectNumberAtLevel(core_.Path.CurrentLevel)); }

// Unlike chases and Qlists, a missing group is not created: the call returns RecordNotFound with
// nothing pinned.
MessageCode CObjects::OpenGroupForEdit() {
  UnpinGroupUnderEdit();
  if (core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kGroup, 0, ObjectNumberAtLevel(core_.Path.CurrentLevel));
  if (h == kNoHandle) return msg::RecordNotFound;
  PinObject(objects_.GroupUnderEdit, h);
  LoadEditedObjectName(objects_.GroupUnderEdit.Record);
  return msg::Done;
}

// Results are dropped. key is used only for snaps, Qlists and cues; the other kinds read their
// numbers from the levels.
void CObjects::OpenObjectForEdit(std::uint32_t type, std::uint32_t key) {
  // Each opening lets the object under edit of its kind go first, so one that
  // fails leaves nothing under edit: what names or stores it finds no object.
  switch (type) {
    case kObjScene: static_cast<void>(OpenSceneForEdit()); break;
    case kObjLib: static_cast<void>(OpenLibraryForEdit()); break;
    case kObjEffect: static_cast<void>(OpenEffectForEdit()); break;
    case kObjStep: static_cast<void>(OpenStepForEdit()); break;
    case kObjChase: static_cast<void>(OpenChaseForEdit()); break;
    case kObjSnap: static_cast<void>(OpenSnapForEdit(key)); break;
    case kObjQlist: static_cast<void>(OpenQlistForEdit(key)); break;
    case kObjCue: static_cast<void>(OpenCueSnapForEdit(key)); break;
    default: break;
  }
}

// ---- Writing back ----

const std::string* CObjects::NameToStore() const {
  const CStore& store = CStore::Of(core_);
  if (!store.TypedText().empty()) return &store.TypedText();
  if (!store.EditedObjectName().empty()) return &store.EditedObjectName();
  return nullptr;
}

MessageCode CObjects::StoreChase() {
  const CStore& store = CStore::Of(core_);
  // Without a chase under edit, the call reports an illegal number and stores nothing.
  if (objects_.ChaseUnderEdit.Record == nullptr) return msg::IllegalNumber;
  kelvo::ChaseRecord chase(objects_.ChaseUnderEdit.Record, kChaseRoom);
  const CChases& chases = CChases::Of(core_);
  // The editor's fade and loop are written into the record while it is still pinned.
  chase.SetFade(chases.EditedChaseFade());
  chase.SetLoop(chases.EditedChaseLoop());
  const ObjectHandle h = objects_.ChaseUnderEdit.Handle;
  // The chase is unpinned before it is renamed, since a pinned block cannot grow to hold a longer
  // name.
  UnpinChaseUnderEdit();
  // Typed text is taken before the reopen. The edited name is read after it, once the reopen has
  // run LoadEditedObjectName.
  const std::string* typed = !store.TypedText().empty() ? &store.TypedText() : nullptr;
  if (const MessageCode r = OpenChaseForEdit(); msg::IsFailure(r)) return r;
  UnpinChaseUnderEdit();
  if (typed == nullptr && !store.EditedObjectName().empty()) typed = &store.EditedObjectName();
  // name holds a copy, so SetObjectText gets a c_str that lives through the call.
  const std::string name = typed != nullptr ? *typed : std::string();
  const MessageCode named = SetObjectText(h, typed != nullptr ? name.c_str() : nullptr);
  // h is pinned again so the chase stays under edit after the store.
  PinObject(objects_.ChaseUnderEdit, h);
  // Pots playing the chase take the settings they have not changed themselves.
  // The entry points fail only without an engine, and then no pot plays the chase.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints())
    static_cast<void>(e->NotifyChaseSettingsEdited(h, chases.EditedChaseLoop(), 0xFFFFFFFFu, chases.EditedChaseFade(), 0xFFFFFFFFu));
  // A naming failure is reported only after the pots have been told of the new settings.
  if (msg::IsFailure(named)) return named;
  return msg::ChaseStored;
}

// Makes a new snap or overwrites an existing one with the live state: each pot's playback in
// engine priority order, and the sound-to-light bands.
MessageCode CObjects::CaptureSnap(std::uint32_t n) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, n);
  const bool fresh = h == kNoHandle;
  if (fresh) h = CreateSnap(n);
  if (h == kNoHandle) return msg::OutOfMemory;
  CObjectDirectory::Entry e;
  core_.Services.Directory->ReadEntry(h, e);
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  if (rec == nullptr) return msg::Error;
  kelvo::SnapRecord snap(rec, e.record_size);
  // Entries are reset first. A pot absent from the order, or a slot with no playback, therefore
  // leaves its entry reset.
  snap.ResetEntries(core_.Services.Directory);
  if (core_.Services.Engine != nullptr) {
    const auto order = core_.Services.Engine->PriorityOrder();
    for (std::uint8_t p : order) {
      if (p == kNone8) continue;
      // The order names pots, one per snap entry, so each has its entry.
      if (const kelvo::CPlayback* pb = core_.PlaybackInSlot(p + kelvo::kFirstPotSlot))
        static_cast<void>(snap.StorePlayback(p, *pb, core_.Services.Directory));
    }
  }
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) {
    const kelvo::SoundToLightSettings& s2l = ep->SoundToLight();
    // All three sound-to-light bands are copied when an engine entry point exists; without one,
    // the snap's bands are left untouched.
    for (std::uint32_t b = 0; b < 3; ++b) snap.SetBand(b, s2l.bands[b]);
  }
  // The record is unpinned before naming, since a name may need the block to grow.
  core_.Services.Directory->UnpinRecord(rec);
  const MessageCode named = NameCapturedSnap(h, fresh);
  core_.Services.Directory->SetDirty(Dir::kSnap);
  if (msg::IsFailure(named)) return named;
  // SnapStored marks a snap made by this call, and SnapUpdated one that already existed.
  return fresh ? msg::SnapStored : msg::SnapUpdated;
}

// Writes the cue editor's times, the current sound-to-light bands and the editor's loop into the
// snap under edit, then renames it from typed text only. The edited name is not used here.
MessageCode CObjects::StoreEditedSnap() {
  const CStore& store = CStore::Of(core_);
  if (objects_.SnapUnderEdit.Record == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle h = objects_.SnapUnderEdit.Handle;
  {
    CObjectDirectory::Entry e;
    core_.Services.Directory->ReadEntry(h, e);
    // The view uses the directory entry's record size, read just above.
    kelvo::SnapRecord snap(objects_.SnapUnderEdit.Record, e.record_size);
    const CCues& cues = CCues::Of(core_);
    kelvo::TimePairRecord t;
    std::copy(cues.EditedSnapTimes(), cues.EditedSnapTimes() + kelvo::TimePairRecord::kPairs, t.pairs);
    snap.SetTimes(t);
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) {
      for (std::uint32_t b = 0; b < 3; ++b) snap.SetBand(b, ep->SoundToLight().bands[b]);
    }
    snap.SetLoop(cues.EditedSnapLoopLink(), cues.EditedSnapLoopCount());
  }
  // The snap is unpinned for the rename and pinned again after it, so it stays under edit.
  UnpinSnapUnderEdit();
  const MessageCode named = SetObjectText(h, store.TypedText().empty() ? nullptr : store.TypedText().c_str());
  PinObject(objects_.SnapUnderEdit, h);
  // The events player's list is sorted again after every store of an edited snap.
  if (core_.Services.EngineWiring != nullptr) core_.Services.EngineWiring->EventsPlayer().SortList();
  if (msg::IsFailure(named)) return named;
  return msg::SnapStored;
}

// Writes only pot p's entry into the snap. A missing or empty playback leaves the entry as it was,
// and the call still reports SnapStored.
MessageCode CObjects::StoreSnapEntry(ObjectHandle snap_handle, std::uint32_t p) {
  if (snap_handle == kNoHandle || core_.Services.Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry e;
  if (!core_.Services.Directory->ReadEntry(snap_handle, e)) return msg::Error;
  std::uint8_t* rec = core_.Services.Directory->PinRecord(snap_handle);
  if (rec == nullptr) return msg::Error;
  MessageCode stored = msg::Done;
  if (const kelvo::CPlayback* pb = core_.PlaybackInSlot(p + kelvo::kFirstPotSlot);
      pb != nullptr && pb->State().Mode != kelvo::PlaybackKind::kEmpty) {
    stored = kelvo::SnapRecord(rec, e.record_size).StorePlayback(p, *pb, core_.Services.Directory);
  }
  core_.Services.Directory->UnpinRecord(rec);
  if (msg::IsFailure(stored)) return stored;
  return msg::SnapStored;
}

MessageCode CObjects::StoreSnapEntryByNumber(std::uint32_t n, std::uint32_t p) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  // A missing snap is not created here; the call returns RecordNotFound.
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kSnap, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  return StoreSnapEntry(h, p);
}

// ---- Groups ----

namespace {
// Selects (or deselects) fixture f in the selection and in the patch
// editor's working selection.
void MarkFixture(kelvo::CFixtureSelection& selection, kelvo::CPatchSelection* working,
                 std::uint32_t set, std::uint32_t offset, bool remove) {
  // A member whose fixture is no longer patched is passed over; the rest of
  // the group is selected.
  for (kelvo::CPatchSelection* s : {static_cast<kelvo::CPatchSelection*>(&selection), working}) {
    // The patch editor's working selection may be absent; the fixture selection is always marked.
    if (s == nullptr) continue;
    if (remove) static_cast<void>(s->DeselectInSet(set, offset));
    else static_cast<void>(s->SelectInSet(set, offset));
  }
}
}  // namespace

// Stored groups are pinned as the group under edit and their members marked. Automatic groups are
// built instead, leaving the group under edit alone.
MessageCode CObjects::SelectGroup(std::uint32_t n, bool remove, bool all_sets, bool wheel_pages,
                                      kelvo::CFixtureSelection* selection) {
  if (selection == nullptr) selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  // A number at or above kFirstAutoGroup goes to BuildAutoGroup, which also rejects numbers past
  // the last automatic group.
  if (n >= kFirstAutoGroup) return BuildAutoGroup(n, wheel_pages, selection);
  // The old group is unpinned even when the lookup then fails.
  UnpinGroupUnderEdit();
  const ObjectHandle h = core_.Services.Directory->FindObject(Dir::kGroup, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  PinObject(objects_.GroupUnderEdit, h);
  if (objects_.GroupUnderEdit.Record == nullptr) return msg::Error;
  CObjectDirectory::Entry e;
  core_.Services.Directory->ReadEntry(h, e);
  const kelvo::GroupRecord group(objects_.GroupUnderEdit.Record, e.record_size);
  const std::uint32_t count = group.Count();
  // The set of the first member stands as the only set when all_sets is false. For an empty group
  // it is 255, and the loop never runs.
  const std::uint8_t first_set = count != 0 ? group.Member(0).Set : 255;
  bool met_spots = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    const kelvo::GroupMember m = group.Member(k);
    // Without all_sets only members in the first member's set are taken. For example, members in
    // sets 1, 0, 1 select just the two in set 1.
    if (!all_sets && m.Set != first_set) continue;
    MarkFixture(*selection, CPatch::Of(core_).PatchWorkingSelection(), m.Set, m.Index, remove);
    if (remove) continue;
    // The current fixture set ends as the set of the last member added.
    core_.Selections.FixtureSet = m.Set;
    met_spots = met_spots || m.Set == 1;
    // Channels met after a spot leave the wheels to the spots.
    if (wheel_pages && !(m.Set == 0 && met_spots)) CProgrammer::Of(core_).PlaceOnWheelPages(core_.Services.Rig->FixtureAt(m.Set, m.Index));
  }
  // Programmed channels are marked again after both adding and removing.
  CProgrammer::Of(core_).MarkProgrammedChannels();
  return msg::Done;
}

bool CObjects::GroupExists(std::uint32_t n) const {
  // Stored groups exist when the directory finds them; the table's automatic groups exist when
  // their name is not empty.
  if (n < kFirstAutoGroup)
    return core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(Dir::kGroup, 0, n) != kNoHandle;
  if (n > kLastAutoGroup || core_.Services.Rig == nullptr) return false;
  if (n < kFirstDeviceGroup) return automatic::GroupName(n - kFirstAutoGroup)[0] != '\0';
  const kelvo::CDeviceLibrary* lib = core_.Services.Rig->Library();
  // A device group exists when its index falls within the library. For example, kFirstDeviceGroup
  // + 2 exists when the library holds at least three devices.
  return lib != nullptr && n - kFirstDeviceGroup < lib->Count();
}

MessageCode CObjects::BuildAutoGroup(std::uint32_t n, bool wheel_pages,
                                         kelvo::CFixtureSelection* selection) {
  if (selection == nullptr) selection = CProgrammer::Of(core_).WorkingSelection();
  if (n > kLastAutoGroup || n < kFirstAutoGroup || selection == nullptr || core_.Services.Rig == nullptr)
    return msg::RecordNotFound;
  if (n < kFirstDeviceGroup) {
    const automatic::AutoGroupEntry& g = *automatic::AutoGroup(n - kFirstAutoGroup);
    if (g.name[0] == '\0') return msg::RecordNotFound;
    // A table entry with step 0 selects nothing, but it still sets the current fixture set.
    if (g.step != 0) selection->SelectStepped(g.set, g.start, g.step);
    core_.Selections.FixtureSet = g.set;
  } else if (const kelvo::CDeviceLibrary* lib = core_.Services.Rig->Library();
             lib != nullptr && n - kFirstDeviceGroup < lib->Count()) {
    const auto device = static_cast<std::uint16_t>(n - kFirstDeviceGroup);
    // Selecting by device always succeeds: it selects the rig's fixtures of it.
    msg::CannotFail(selection->SelectByDevice(device));
    // The current set becomes the set of the first rig fixture of that device. If no fixture has
    // the device, the set is left unchanged.
    for (std::uint32_t f = 0; f < core_.Services.Rig->FixtureCapacity(); ++f) {
      const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
      if (r == nullptr || r->DeviceIndex != device) continue;
      core_.Selections.FixtureSet = r->Set;
      break;
    }
  }
  kelvo::CPatchSelection* patch = CPatch::Of(core_).PatchWorkingSelection();
  // The whole selection is walked, so fixtures selected before this group are also mirrored into
  // the patch selection and onto the wheel pages.
  for (std::uint16_t f = selection->Order().First(); f != kNone16; f = selection->Order().Next(f)) {
    // Every fixture of the selection is patched, so the patch's selection takes it.
    if (patch != nullptr) static_cast<void>(patch->Select(f));
    if (wheel_pages) CProgrammer::Of(core_).PlaceOnWheelPages(f);
  }
  CProgrammer::Of(core_).MarkProgrammedChannels();
  return msg::Done;
}

MessageCode CObjects::SelectCurrentGroup(bool remove) {
  // A number with no group yet selects nothing and stays on the level for the
  // store that makes the group: that is no error on the group screens. A
  // group chosen is worked with the wheels, as any selection is: its
  // parameters go onto the wheel pages.
  static_cast<void>(SelectGroup(ObjectNumberAtLevel(core_.Path.CurrentLevel), remove, true, true, nullptr));
  // The edited name is loaded from whatever group is pinned once the selection is done.
  LoadEditedObjectName(objects_.GroupUnderEdit.Record);
  return msg::Done;
}

MessageCode CObjects::StoreGroup(std::uint32_t n) {
  // Only groups 1 to 60 are stored. Any other number returns msg::TextStored at once, with nothing
  // written.
  if (n < 1 || n > 60) return msg::TextStored;
  if (core_.Services.Directory == nullptr || CProgrammer::Of(core_).WorkingSelection() == nullptr || core_.Services.Rig == nullptr) return msg::Error;
  UnpinGroupUnderEdit();
  ObjectHandle h = core_.Services.Directory->FindObject(Dir::kGroup, 0, n);
  const bool fresh = h == kNoHandle;
  const std::string* typed = NameToStore();
  const std::string name = typed != nullptr ? *typed : std::string();
  const std::uint32_t name_room = typed != nullptr ? static_cast<std::uint32_t>(name.size()) : 400;
  // The room is the name length (400 when no name is typed), plus 4 for each rig fixture, plus 36.
  // For example, a 10-character name with 50 fixtures gives 10 + 200 + 36 = 246.
  const std::uint32_t size = name_room + 4 * core_.Services.Rig->FixtureCount() + 36;
  const std::uint8_t options = CStore::Of(core_).CurrentStoreOptions();
  const bool update = (options & store::kUpdate) != 0;
  // A new group is allocated. An existing one is resized keeping its contents on update or
  // no-question stores; otherwise the user is asked first, and a no answer stops here.
  if (fresh) {
    core_.Services.Directory->AllocRecord(h, size);
    if (h == kNoHandle) return msg::OutOfMemory;
  } else if (update || (options & store::kNoQuestion) != 0) {
    if (core_.Services.Directory->ResizeRecord(h, size, true) != msg::Done) return msg::OutOfMemory;
  } else {
    const MessageCode answer = core_.AskStoreQuestion(msg::AreYouSure, n, 0);
    if (!msg::IsSuccess(answer)) return answer;
    if (core_.Services.Directory->ResizeRecord(h, size, false) != msg::Done) return msg::OutOfMemory;
  }
  // The kind is marked dirty before the record is built, so the later failure returns also leave
  // it marked.
  core_.Services.Directory->SetDirty(Dir::kGroup);

  std::vector<kelvo::GroupMember> members;
  const kelvo::CSelectionOrderList& order = CProgrammer::Of(core_).WorkingSelection()->Order();
  // Members follow the working selection's order. Fixtures the rig no longer holds are skipped.
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    if (const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f))
      members.push_back({r->Set, r->OfstInSet});
  }
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  // A fresh record freed below was allocated here and never indexed, so
  // freeing it cannot fail.
  if (rec == nullptr) {
    if (fresh) msg::CannotFail(core_.Services.Directory->FreeRecord(h));
    return msg::Error;
  }
  kelvo::GroupRecord group(rec, size);
  MessageCode r = group.InitFrom(members);
  if (r == msg::Done) r = group.Named().SetName(typed != nullptr ? name.c_str() : nullptr);
  // The name's total size is read while the record is still pinned; it is used for the trim after
  // the unpin.
  const std::uint32_t length = group.Named().TotalSize();
  core_.Services.Directory->UnpinRecord(rec);
  if (r != msg::Done) {
    if (fresh) static_cast<void>(core_.Services.Directory->FreeRecord(h));
    return msg::Error;
  }
  // The group's head holds its own size, so a record whose trim fails keeps
  // the group in its larger room.
  static_cast<void>(core_.Services.Directory->ResizeRecord(h, length, true));
  // Only a new group is indexed. A failed insert frees its record.
  if (fresh && core_.Services.Directory->Insert(h, Dir::kGroup, 0, n) != msg::Done) {
    static_cast<void>(core_.Services.Directory->FreeRecord(h));
    return msg::Error;
  }
  CStore::Of(core_).NoteStoredObject(h);
  // GroupUpdated is returned only for an existing group stored with the update option. New groups,
  // and groups stored after the question, return GroupStored.
  return !fresh && update ? msg::GroupUpdated : msg::GroupStored;
}

// ---- Selection commands ----

std::uint16_t CObjects::StageLevel(std::uint16_t cell) {
  // A fixture with no intensity cell reads 0, so it is never lit.
  return cell == kNone16 ? 0 : CStore::Of(core_).LiveCellValue(cell, true).value;
}

MessageCode CObjects::ApplySelectionStep(std::uint32_t mode) {
  kelvo::CFixtureSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr) return msg::Error;
  const kelvo::CPatchSelection* patch = CPatch::Of(core_).PatchWorkingSelection();
  // Thinning works from the patch editor's working selection when there is one, else from the
  // fixture selection itself.
  const kelvo::CPatchSelection& source = patch != nullptr ? *patch : *selection;
  const std::uint16_t first = source.Order().First();
  const std::uint16_t last = source.Order().Last();
  // When the first fixture is odd, modes 1 and 2 swap. For example, with first 5, mode 1 thins
  // from 5 rather than from 6.
  if (first != kNone16 && (first & 1) != 0 && (mode == 1 || mode == 2)) mode = 3 - mode;
  switch (mode) {
    case 1: return selection->ThinOut(first + 1u, 2, last, 1, 0);
    case 2: return selection->ThinOut(first, 2, last, 2, 0);
    case 3: return selection->ThinOut(first, 3, last, 3, 0);
    // Mode 4 takes its step and width from the state, not from fixed values.
    case 4: return selection->ThinOut(first, state_.ThinStep, last, 4, state_.ThinWidth);
    case 5:
      // On the main screen, mode 5 selects lit fixtures through the programmer; on other screens
      // only the current set is searched.
      if (core_.Modes.CurrentMode.load() != screen::kMain) return SelectLitFixturesOfSet();
      CProgrammer::Of(core_).SelectLitFixtures();
      return msg::Done;
    default: return msg::Done;
  }
}

// Visits only fixtures in the current fixture set. An empty selection gains the lit ones;
// otherwise the selection narrows to fixtures both selected and lit.
MessageCode CObjects::SelectLitFixturesOfSet() {
  kelvo::CFixtureSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || core_.Services.Rig == nullptr) return msg::Error;
  // none is taken once, before the loop, so fixtures added early do not switch later fixtures to
  // narrowing.
  const bool none = selection->Count() == 0;
  for (std::uint32_t f = 0; f < core_.Services.Rig->FixtureCapacity(); ++f) {
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    if (r == nullptr || r->Set != core_.Selections.FixtureSet) continue;
    const bool lit = StageLevel(core_.Services.RigCells.IntensityCell(static_cast<std::uint16_t>(f))) >= kLitLevel;
    // f is a fixture of the rig, which the selection has room for; one
    // deselected that was not selected stays so.
    if (none) {
      if (!lit) continue;
      static_cast<void>(selection->Select(f));
    } else if (!lit || !selection->IsSelected(f)) {
      static_cast<void>(selection->Deselect(f));
    } else {
      static_cast<void>(selection->Select(f));
    }
  }
  return msg::Done;
}

MessageCode CObjects::SelectEditorFixtures() {
  kelvo::CFixtureSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr) return msg::Error;
  const kelvo::ParamValueArray& bank = CProgrammer::Of(core_).ActiveBank();
  // Each active-bank cell holding a value selects its fixture; several cells of one fixture select
  // it again.
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    // A cell of no fixture selects nothing; the others' fixtures are selected.
    if (bank[c].HasValue()) static_cast<void>(selection->Select(core_.Services.RigCells.CellFixture(c)));
  }
  // The editor screen opens before the wheel pages are built for the new selection.
  core_.GoToMode(screen::kEditor, 0, 1);
  return CProgrammer::Of(core_).BuildWheelPagesForSelection();
}

MessageCode CObjects::CaptureStageLevels() {
  kelvo::CFixtureSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr) return msg::Error;
  // Bank B is cleared first, so it ends holding only the intensity cells of lit, selected
  // fixtures.
  CProgrammer::Of(core_).BankB().Clear();
  kelvo::ParamValueArray& active = CProgrammer::Of(core_).ActiveBank();
  const kelvo::CSelectionOrderList& order = selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    const std::uint16_t cell = core_.Services.RigCells.IntensityCell(f);
    if (cell == kNone16 || cell >= active.Count() || StageLevel(cell) < kLitLevel) continue;
    // Reading a stage cell always succeeds; a cell no playback owns reads as it is.
    if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) msg::CannotFail(e->ReadStageCell(cell, active[cell], true, false, true));
    kelvo::CellValue& b = CProgrammer::Of(core_).BankB()[cell];
    b = active[cell];
    // The copy drops the library and primary effect and clears the fade-in and delay-in times, so
    // bank B holds the plain stage level.
    b.library = 0;
    b.effect.Prim = 0;
    b.TimeIn = 0;
    b.DelayIn = 0;
  }
  return msg::Done;
}

MessageCode CObjects::TakeSelectedStageValues() {
  kelvo::CFixtureSelection* selection = CProgrammer::Of(core_).WorkingSelection();
  if (selection == nullptr || core_.Services.OutputStage == nullptr || core_.Services.Rig == nullptr) return msg::Error;
  const kelvo::ParamValueArray& stage = core_.Services.OutputStage->SelectedValues();
  const kelvo::CSelectionOrderList& order = selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    const kelvo::FixtureRecord* r = core_.Services.Rig->Fixture(f);
    if (r == nullptr || r->device == nullptr) continue;
    // Every parameter cell of each selected fixture, counted from its StartCell, is copied with
    // its in-times cleared. Cells past either array are skipped.
    for (std::uint32_t p = 0; p < r->device->NofPars(); ++p) {
      const std::uint32_t c = r->StartCell + p;
      if (c >= stage.Count() || c >= CProgrammer::Of(core_).BankB().Count()) continue;
      CProgrammer::Of(core_).BankB()[c] = stage[c];
      CProgrammer::Of(core_).BankB()[c].TimeIn = 0;
      CProgrammer::Of(core_).BankB()[c].DelayIn = 0;
    }
  }
  // ClosingStep(true) runs once, after all values are copied.
  CProgrammer::Of(core_).ClosingStep(true);
  return msg::Done;
}

MessageCode CObjects::TakeAllStageValues() {
  if (core_.Services.OutputStage == nullptr) return msg::Error;
  const kelvo::ParamValueArray& stage = core_.Services.OutputStage->SelectedValues();
  // Runs over the shorter of the two arrays. Only cells with a value are copied, and unlike the
  // selected take, their times are kept.
  for (std::uint16_t c = 0; c < stage.Count() && c < CProgrammer::Of(core_).BankB().Count(); ++c) {
    if (stage[c].HasValue()) CProgrammer::Of(core_).BankB()[c] = stage[c];
  }
  CProgrammer::Of(core_).ClosingStep(true);
  return msg::Done;
}
