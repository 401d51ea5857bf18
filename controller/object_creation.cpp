// The show objects the programmer works on besides looks: chases, snaps
// (cues among them), Qlists and groups are created on demand, opened for
// edit and written back; groups are stored and selected, the automatic
// groups computed from the patch; and the selection commands that pick
// fixtures by pattern or by what is lit on stage.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "controller/automatic_objects.h"
#include "controller/console_core.h"
#include "controller/store_codes.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/events_player.h"
#include "engine/console_engine_wiring.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/programmer/programmer.h"
#include "show_data/chase_record.h"
#include "show_data/device_library.h"
#include "show_data/fixtures.h"
#include "show_data/group_record.h"
#include "show_data/object_directory.h"
#include "show_data/qlist_record.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace {
using Dir = CObjectDirectory;

// Room allocated for a new chase, Qlist and snap record, also passed as the size of the views that
// initialise them.
constexpr std::uint32_t kChaseRoom = 456;
constexpr std::uint32_t kQlistRoom = 440;
constexpr std::uint32_t kSnapRoom = 3236;
constexpr std::uint32_t kFirstCue = store::kFirstCue;
constexpr std::uint32_t kIntensityType = 3;
// A stage intensity at or above 3 counts as lit.
constexpr std::uint16_t kLitLevel = 3;

// No number (0xFFFFFFFF) is not a cue, although it lies above kFirstCue.
bool IsCueNumber(std::uint32_t n) { return n >= kFirstCue && n != 0xFFFFFFFFu; }

// set is the fixture set, start the offset of the first fixture and step the stride; step 0
// selects no fixture.
struct AutoGroupEntry {
  const char* name;
  std::uint8_t set;
  std::uint8_t start;
  std::uint8_t step;
};

// Groups 61..69; 70..108 select the fixtures of one device type each.
constexpr AutoGroupEntry kAutoGroups[] = {
    {"All Chns", 0, 0, 1},  {"Even Chns", 0, 1, 2},  {"Odd Chns", 0, 0, 2},
    {"3rd Chns", 0, 0, 3},  {" ", 0, 0, 0},          {"All Spots", 1, 0, 1},
    {"Even Spots", 1, 1, 2}, {"Odd Spots", 1, 0, 2}, {"3rd Spots", 1, 0, 3},
};
constexpr std::uint32_t kFirstAutoGroup = automatic::kFirstGroup;
constexpr std::uint32_t kFirstDeviceGroup = automatic::kFirstDeviceGroup;
constexpr std::uint32_t kLastAutoGroup = automatic::kLastGroup;
// Keeps the table the same length as the count of pattern groups the automatic objects declare.
static_assert(std::size(kAutoGroups) == automatic::kPatternGroups);
}  // namespace

// Null past the table's end.
const char* automatic::GroupName(std::uint32_t i) { return i < std::size(kAutoGroups) ? kAutoGroups[i].name : nullptr; }

// ---- Creation ----

ObjectHandle CConsoleCore::CreateObject(std::uint32_t kind, std::uint32_t n, std::uint32_t room,
                                        const std::function<bool(std::uint8_t*)>& build) {
  // Allocate, pin, build, unpin, insert. A failed build or insert frees the record, so no
  // half-built object stays in the directory, and the kind is marked dirty only on success.
  if (Directory == nullptr) return kNoHandle;
  ObjectHandle h;
  Directory->AllocRecord(h, room);
  if (h == kNoHandle) return kNoHandle;
  std::uint8_t* rec = Directory->PinRecord(h);
  const bool built = rec != nullptr && build(rec);
  Directory->UnpinRecord(rec);
  if (!built || Directory->Insert(h, kind, 0, n) != msg::Done) {
    Directory->FreeRecord(h);
    return kNoHandle;
  }
  Directory->SetDirty(kind);
  return h;
}

ObjectHandle CConsoleCore::CreateChase(std::uint32_t n) {
  // A new chase becomes the last stored object, so a name stored with nothing under edit finds it.
  const ObjectHandle h = CreateObject(Dir::kChase, n, kChaseRoom, [this](std::uint8_t* rec) {
    return kelvo::ChaseRecord(rec, kChaseRoom).Init(*Header) == msg::Done;
  });
  if (h != kNoHandle) Store.LastStoredHandle = h;
  return h;
}

ObjectHandle CConsoleCore::CreateSnap(std::uint32_t n) {
  // Cue numbers take the cue time kind; every other snap takes kind 5.
  const std::uint32_t time_kind = IsCueNumber(n) ? kelvo::TimeKind::Cue : 5;
  return CreateObject(Dir::kSnap, n, kSnapRoom, [this, time_kind](std::uint8_t* rec) {
    return kelvo::SnapRecord(rec, kSnapRoom).Init(time_kind, *Header) == msg::Done;
  });
}

ObjectHandle CConsoleCore::CreateQlist(std::uint32_t q) {
  const ObjectHandle h = CreateObject(Dir::kQlist, q, kQlistRoom, [](std::uint8_t* rec) {
    return kelvo::QlistRecord(rec, kQlistRoom).Init() == msg::Done;
  });
  if (h == kNoHandle) return kNoHandle;
  // The first cue: an empty look and its snap with the look on entry 20.
  const std::uint32_t head = PagedNumber(q, 0);
  // An empty look is stored under the head number as a scene.
  StoreCore(CObjectDirectory::kScene, store::kTypeLook, 9999, head, true, nullptr, nullptr);
  // The snap slot is emptied first, so the pin below holds only the head snap.
  UnpinObject(Store.SnapUnderEdit);
  ObjectHandle snap = Directory->FindObject(Dir::kSnap, 0, head);
  if (snap == kNoHandle) snap = CreateSnap(head);
  if (snap != kNoHandle) {
    PinObject(Store.SnapUnderEdit, snap);
    AssignToSnapPlayback(head, store::kQlistSnapEntry, Dir::kScene, head, Header->Time);
    // The snap slot is left empty, as it was on entry.
    UnpinObject(Store.SnapUnderEdit);
  }
  // The next cue is stored without asking; set after the head cue's own
  // store, which would use it up.
  StoreOptionsByte() |= store::kNoQuestion;
  return h;
}

// ---- Opening for edit ----

std::uint32_t CConsoleCore::ObjectNumberAtLevel(std::uint32_t level) const {
  // Levels 0..8 only; a stored -1 reads as 0xFFFFFFFF.
  return level < 9 ? static_cast<std::uint32_t>(Path.ObjectNumbers[level]) : 0xFFFFFFFFu;
}

MessageCode CConsoleCore::OpenChaseNumberForEdit(std::uint32_t n) {
  // The slot is emptied first, so it stays empty on any failure.
  UnpinObject(Store.ChaseUnderEdit);
  if (Directory == nullptr) return msg::Error;
  ObjectHandle h = Directory->FindObject(Dir::kChase, 0, n);
  // Opening a missing chase creates it.
  if (h == kNoHandle) h = CreateChase(n);
  if (h == kNoHandle) return msg::OutOfMemory;
  PinObject(Store.ChaseUnderEdit, h);
  LoadChaseFields();
  LoadEditedObjectName(Store.ChaseUnderEdit.Record);
  return msg::Done;
}

MessageCode CConsoleCore::OpenChaseForEdit() { return OpenChaseNumberForEdit(ObjectNumberAtLevel(1)); }

MessageCode CConsoleCore::LoadChaseFields() {
  // With no chase, the fade takes the header's chase default time, soft level 0 and rate 100; the
  // loop fields keep their values.
  if (Store.ChaseUnderEdit.Record == nullptr) {
    Objects.ChaseFade = kelvo::FadeSettings{};
    Objects.ChaseFade.FadeTime = Header->DefaultTime[kelvo::TimeKind::Chase];
    Objects.ChaseFade.SoftLevel = 0;
    Objects.ChaseFade.RateAmp = 100;
    return msg::Done;
  }
  const kelvo::ChaseRecord chase(Store.ChaseUnderEdit.Record, kChaseRoom);
  Objects.ChaseFade = chase.Fade();
  Objects.ChaseLoop = chase.Loop();
  return msg::Done;
}

MessageCode CConsoleCore::OpenStepForEdit() {
  UnpinObject(Store.LookUnderEdit);
  if (Directory == nullptr) return msg::Error;
  // The step's key is the chase's paged number with the step's number within its page. A missing
  // step is not created.
  const std::uint32_t key = PagedNumber(ObjectNumberAtLevel(1), NumberInPage(ObjectNumberAtLevel(2)));
  PinObject(Store.LookUnderEdit, Directory->FindObject(Dir::kChaseStep, 0, key));
  LoadDefaultTimes(kelvo::TimeKind::ChaseStep);
  LoadEditedObjectName(Store.LookUnderEdit.Record);
  return msg::Done;
}

// The look of `kind` numbered `key` becomes the object under edit (none
// when it is missing) with its times, else the kind's default times.
MessageCode CConsoleCore::OpenLookForEdit(std::uint32_t kind, std::uint32_t key, std::uint32_t time_kind) {
  // A missing look is not created, and the slot stays empty.
  UnpinObject(Store.LookUnderEdit);
  if (Directory == nullptr) return msg::Error;
  PinObject(Store.LookUnderEdit, Directory->FindObject(kind, 0, key));
  LoadDefaultTimes(time_kind);
  LoadEditedObjectName(Store.LookUnderEdit.Record);
  return msg::Done;
}

MessageCode CConsoleCore::OpenSceneForEdit() {
  return OpenLookForEdit(Dir::kScene, ObjectNumberAtLevel(1), kelvo::TimeKind::Scene);
}

MessageCode CConsoleCore::OpenLibraryForEdit() {
  // Bank 9999 means none is selected and uses row 0.
  const std::uint32_t row = Path.SelectedLibraryBank != 9999 ? Path.SelectedLibraryBank : 0;
  return OpenLookForEdit(Dir::kLibrary, PagedNumber(row, ObjectNumberAtLevel(1)), kelvo::TimeKind::Scene);
}

MessageCode CConsoleCore::OpenEffectForEdit() {
  return OpenLookForEdit(Dir::kEffect, ObjectNumberAtLevel(1), kelvo::TimeKind::Scene);
}

MessageCode CConsoleCore::LoadSnapTimes(std::uint32_t n) {
  // A pinned snap gives all its time pairs.
  if (Store.SnapUnderEdit.Record != nullptr) {
    const kelvo::SnapRecord snap(Store.SnapUnderEdit.Record, kelvo::SnapRecord::kFixedSize);
    const kelvo::TimePairRecord t = snap.Times();
    for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) Objects.SnapTimes[p] = t.pairs[p];
    return msg::Done;
  }
  // Without a snap every pair is reset, and pair 2 takes the cue default for cue numbers or the
  // header time otherwise.
  for (auto& p : Objects.SnapTimes) p = kelvo::TimePair{};
  const kelvo::ShowHeader& header = *Header;
  Objects.SnapTimes[2].time = IsCueNumber(n) ? header.DefaultTime[kelvo::TimeKind::Cue] : header.Time;
  return msg::Done;
}

MessageCode CConsoleCore::LoadSnapLoopFields() {
  // Without a snap the loop fields keep their values.
  if (Store.SnapUnderEdit.Record == nullptr) return msg::Error;
  const kelvo::SnapRecord snap(Store.SnapUnderEdit.Record, kelvo::SnapRecord::kFixedSize);
  Objects.LoopLink = snap.LoopLink();
  Objects.LoopCount = snap.LoopCount();
  return msg::Done;
}

namespace {
// The edited name is the name of the object under edit: it names the snap
// only when that snap is under edit. A new snap takes a name typed for it;
// any other snap keeps its own (snap 0, captured at a save, a patch or the
// start, never takes the name of a scene just named).
void NameCapturedSnap(CConsoleCore& core, ObjectHandle h, bool fresh) {
  PinnedObject& edited = core.Store.SnapUnderEdit;
  if (edited.Record != nullptr && edited.Handle == h) {
    // A pinned block cannot grow for a longer name.
    core.UnpinObject(edited);
    // An empty edited name is passed as null, not as an empty string.
    core.SetObjectText(h, core.Store.EditedObjectName.empty() ? nullptr : core.Store.EditedObjectName.c_str());
    core.PinObject(edited, h);
  } else if (fresh && !core.Store.TypedText.empty()) {
    core.SetObjectText(h, core.Store.TypedText.c_str());
  }
}

// Opens snap n; a missing one is created only when `creates`.
MessageCode OpenSnap(CConsoleCore& core, std::uint32_t n, bool creates) {
  // The slot is emptied first; a missing snap that is not created returns Done with the slot
  // empty.
  core.UnpinObject(core.Store.SnapUnderEdit);
  if (core.Directory == nullptr) return msg::Error;
  ObjectHandle h = core.Directory->FindObject(Dir::kSnap, 0, n);
  if (h == kNoHandle) {
    if (!creates) return msg::Done;
    h = core.CreateSnap(n);
    if (h == kNoHandle) return msg::OutOfMemory;
  }
  core.PinObject(core.Store.SnapUnderEdit, h);
  core.LoadSnapTimes(n);
  core.LoadEditedObjectName(core.Store.SnapUnderEdit.Record);
  core.LoadSnapLoopFields();
  return msg::Done;
}
}  // namespace

// OpenSnapForEdit creates only plain snaps, and OpenCueSnapForEdit creates only cue snaps; each
// opens an existing snap of either kind.
MessageCode CConsoleCore::OpenSnapForEdit(std::uint32_t n) { return OpenSnap(*this, n, !IsCueNumber(n)); }

MessageCode CConsoleCore::OpenCueSnapForEdit(std::uint32_t n) { return OpenSnap(*this, n, IsCueNumber(n)); }

kelvo::SnapRecord* CConsoleCore::SnapUnderEdit(kelvo::SnapRecord& view) {
  // The view is rebuilt with the directory's record size; the returned pointer is the caller's
  // view.
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return nullptr;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(Store.SnapUnderEdit.Handle, e);
  view = kelvo::SnapRecord(Store.SnapUnderEdit.Record, e.record_size);
  return &view;
}

MessageCode CConsoleCore::OpenCurrentSnapForEdit() { return OpenSnapForEdit(ObjectNumberAtLevel(1)); }

MessageCode CConsoleCore::OpenQlistForEdit(std::uint32_t q) {
  UnpinObject(Objects.QlistUnderEdit);
  if (Directory == nullptr) return msg::Error;
  ObjectHandle h = Directory->FindObject(Dir::kQlist, 0, q);
  if (h == kNoHandle) h = CreateQlist(q);
  // Opening a missing Qlist creates it, with its head cue and head snap.
  if (h == kNoHandle) return msg::OutOfMemory;
  PinObject(Objects.QlistUnderEdit, h);
  // The head cue's times become the snap editor's; the snap slot ends empty.
  OpenSnapForEdit(PagedNumber(q, 0));
  UnpinObject(Store.SnapUnderEdit);
  LoadEditedObjectName(Objects.QlistUnderEdit.Record);
  return msg::Done;
}

MessageCode CConsoleCore::OpenCurrentQlistForEdit() { return OpenQlistForEdit(ObjectNumberAtLevel(Path.CurrentLevel)); }

MessageCode CConsoleCore::OpenGroupForEdit() {
  UnpinObject(Objects.GroupUnderEdit);
  if (Directory == nullptr) return msg::Error;
  const ObjectHandle h = Directory->FindObject(Dir::kGroup, 0, ObjectNumberAtLevel(Path.CurrentLevel));
  // Unlike chases and Qlists, a missing group is not created.
  if (h == kNoHandle) return msg::RecordNotFound;
  PinObject(Objects.GroupUnderEdit, h);
  LoadEditedObjectName(Objects.GroupUnderEdit.Record);
  return msg::Done;
}

// ---- Writing back ----

const std::string* CConsoleCore::NameToStore() const {
  // Typed text wins over the edited name; null when both are empty.
  if (!Store.TypedText.empty()) return &Store.TypedText;
  if (!Store.EditedObjectName.empty()) return &Store.EditedObjectName;
  return nullptr;
}

MessageCode CConsoleCore::StoreChase() {
  if (Store.ChaseUnderEdit.Record == nullptr) return msg::IllegalNumber;
  // Fade and loop are written into the pinned record before it is unpinned for the name.
  kelvo::ChaseRecord chase(Store.ChaseUnderEdit.Record, kChaseRoom);
  chase.SetFade(Objects.ChaseFade);
  chase.SetLoop(Objects.ChaseLoop);
  const ObjectHandle h = Store.ChaseUnderEdit.Handle;
  UnpinObject(Store.ChaseUnderEdit);
  // Typed text is taken before the chase is reopened; the edited name is read after, once
  // reopening has loaded the stored name of the chase at path level 1.
  const std::string* typed = !Store.TypedText.empty() ? &Store.TypedText : nullptr;
  OpenChaseForEdit();
  UnpinObject(Store.ChaseUnderEdit);
  if (typed == nullptr && !Store.EditedObjectName.empty()) typed = &Store.EditedObjectName;
  // The name is copied, so it does not depend on the string changing afterwards.
  const std::string name = typed != nullptr ? *typed : std::string();
  SetObjectText(h, typed != nullptr ? name.c_str() : nullptr);
  PinObject(Store.ChaseUnderEdit, h);
  // Pots playing the chase take the settings they have not changed themselves.
  if (kelvo::CEngineEntryPoints* e = EntryPoints())
    e->NotifyChaseSettingsEdited(h, Objects.ChaseLoop, 0xFFFFFFFFu, Objects.ChaseFade, 0xFFFFFFFFu);
  // The chase store's own success code.
  return 10;
}

MessageCode CConsoleCore::CaptureSnap(std::uint32_t n) {
  if (Directory == nullptr) return msg::Error;
  ObjectHandle h = Directory->FindObject(Dir::kSnap, 0, n);
  // A snap missing before the capture counts as fresh; that decides its name and the code
  // returned.
  const bool fresh = h == kNoHandle;
  if (fresh) h = CreateSnap(n);
  if (h == kNoHandle) return msg::OutOfMemory;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(h, e);
  std::uint8_t* rec = Directory->PinRecord(h);
  if (rec == nullptr) return msg::Error;
  kelvo::SnapRecord snap(rec, e.record_size);
  // Old entries are cleared, so only playbacks live now are captured.
  snap.ResetEntries(Directory);
  if (Engine != nullptr) {
    const auto order = Engine->PriorityOrder();
    // Pots are stored in the engine's priority order, with empty slots (kNone8) skipped.
    for (std::uint8_t p : order) {
      if (p == kNone8) continue;
      if (const kelvo::CPlayback* pb = PlaybackInSlot(p + kelvo::kFirstPotSlot))
        snap.StorePlayback(p, *pb, Directory);
    }
  }
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) {
    const kelvo::SoundToLightSettings& s2l = ep->SoundToLight();
    // The three sound-to-light bands are captured with the playbacks.
    for (std::uint32_t b = 0; b < 3; ++b) snap.SetBand(b, s2l.bands[b]);
  }
  // Unpinned before naming, because naming needs the record unpinned.
  Directory->UnpinRecord(rec);
  NameCapturedSnap(*this, h, fresh);
  Directory->SetDirty(Dir::kSnap);
  // 3 for a new snap, 4 for an existing one.
  return fresh ? 3 : 4;
}

MessageCode CConsoleCore::StoreEditedSnap() {
  if (Store.SnapUnderEdit.Record == nullptr || Directory == nullptr) return msg::Error;
  const ObjectHandle h = Store.SnapUnderEdit.Handle;
  {
    CObjectDirectory::Entry e;
    Directory->ReadEntry(h, e);
    kelvo::SnapRecord snap(Store.SnapUnderEdit.Record, e.record_size);
    kelvo::TimePairRecord t;
    for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) t.pairs[p] = Objects.SnapTimes[p];
    snap.SetTimes(t);
    if (kelvo::CEngineEntryPoints* ep = EntryPoints()) {
      for (std::uint32_t b = 0; b < 3; ++b) snap.SetBand(b, ep->SoundToLight().bands[b]);
    }
    snap.SetLoop(Objects.LoopLink, Objects.LoopCount);
  }
  UnpinObject(Store.SnapUnderEdit);
  // Only the typed text names the snap; with none, null is passed.
  SetObjectText(h, Store.TypedText.empty() ? nullptr : Store.TypedText.c_str());
  PinObject(Store.SnapUnderEdit, h);
  if (EngineWiring != nullptr) EngineWiring->EventsPlayer().SortList();
  return 3;
}

MessageCode CConsoleCore::StoreSnapEntry(ObjectHandle snap_handle, std::uint32_t p) {
  if (snap_handle == kNoHandle || Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry e;
  if (!Directory->ReadEntry(snap_handle, e)) return msg::Error;
  std::uint8_t* rec = Directory->PinRecord(snap_handle);
  if (rec == nullptr) return msg::Error;
  // Only a pot with a playback whose mode is nonzero is stored; otherwise the snap is unchanged
  // and the call still returns 3.
  if (const kelvo::CPlayback* pb = PlaybackInSlot(p + kelvo::kFirstPotSlot);
      pb != nullptr && pb->State().Mode != 0) {
    kelvo::SnapRecord(rec, e.record_size).StorePlayback(p, *pb, Directory);
  }
  Directory->UnpinRecord(rec);
  return 3;
}

MessageCode CConsoleCore::StoreSnapEntryByNumber(std::uint32_t n, std::uint32_t p) {
  if (Directory == nullptr) return msg::Error;
  const ObjectHandle h = Directory->FindObject(Dir::kSnap, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  return StoreSnapEntry(h, p);
}

// ---- Groups ----

namespace {
// Selects (or deselects) fixture f in the selection and in the patch
// editor's working selection.
void MarkFixture(kelvo::CFixtureSelection& selection, kelvo::CPatchSelection* working,
                 std::uint32_t set, std::uint32_t offset, bool remove) {
  // Acts on the selection and, when present, the patch working selection.
  for (kelvo::CPatchSelection* s : {static_cast<kelvo::CPatchSelection*>(&selection), working}) {
    if (s == nullptr) continue;
    if (remove) s->DeselectInSet(set, offset);
    else s->SelectInSet(set, offset);
  }
}
}  // namespace

MessageCode CConsoleCore::SelectGroup(std::uint32_t n, bool remove, bool all_sets, bool wheel_pages,
                                      kelvo::CFixtureSelection* selection) {
  if (selection == nullptr) selection = Editor.Selection.get();
  if (selection == nullptr || Directory == nullptr) return msg::Error;
  // Numbers from the first automatic group up are built from the patch, not read from the
  // directory.
  if (n >= kFirstAutoGroup) return BuildAutoGroup(n, wheel_pages, selection);
  // The found group stays pinned as the group under edit; a missing one leaves that slot empty.
  UnpinObject(Objects.GroupUnderEdit);
  const ObjectHandle h = Directory->FindObject(Dir::kGroup, 0, n);
  if (h == kNoHandle) return msg::RecordNotFound;
  PinObject(Objects.GroupUnderEdit, h);
  if (Objects.GroupUnderEdit.Record == nullptr) return msg::Error;
  CObjectDirectory::Entry e;
  Directory->ReadEntry(h, e);
  const kelvo::GroupRecord group(Objects.GroupUnderEdit.Record, e.record_size);
  const std::uint32_t count = group.Count();
  // Without all_sets, only members of the first member's set are taken; an empty group has no
  // first set and marks nothing.
  const std::uint8_t first_set = count != 0 ? group.Member(0).Set : 255;
  bool met_spots = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    const kelvo::GroupMember m = group.Member(k);
    if (!all_sets && m.Set != first_set) continue;
    MarkFixture(*selection, PatchWorkingSelection, m.Set, m.Index, remove);
    if (remove) continue;
    // The fixture set follows the last member selected.
    Selections.FixtureSet = m.Set;
    met_spots = met_spots || m.Set == 1;
    // Channels met after a spot leave the wheels to the spots.
    if (wheel_pages && !(m.Set == 0 && met_spots)) PlaceOnWheelPages(Rig->FixtureAt(m.Set, m.Index));
  }
  return msg::Done;
}

MessageCode CConsoleCore::BuildAutoGroup(std::uint32_t n, bool wheel_pages,
                                         kelvo::CFixtureSelection* selection) {
  if (selection == nullptr) selection = Editor.Selection.get();
  if (n > kLastAutoGroup || n < kFirstAutoGroup || selection == nullptr || Rig == nullptr)
    return msg::RecordNotFound;
  if (n < kFirstDeviceGroup) {
    // The group number minus the first automatic group indexes the pattern table: group 62 is
    // entry 1.
    const AutoGroupEntry& g = kAutoGroups[n - kFirstAutoGroup];
    if (g.name[0] == '\0') return msg::RecordNotFound;
    if (g.step != 0) selection->SelectStepped(g.set, g.start, g.step);
    Selections.FixtureSet = g.set;
  } else if (const kelvo::CDeviceLibrary* lib = Rig->Library();
             lib != nullptr && n - kFirstDeviceGroup < lib->Count()) {
    const auto device = static_cast<std::uint16_t>(n - kFirstDeviceGroup);
    selection->SelectByDevice(device);
    // The fixture set is taken from the first fixture of that device type in the rig.
    for (std::uint32_t f = 0; f < Rig->FixtureCapacity(); ++f) {
      const kelvo::FixtureRecord* r = Rig->Fixture(f);
      if (r == nullptr || r->DeviceIndex != device) continue;
      Selections.FixtureSet = r->Set;
      break;
    }
  }
  // Every fixture in the selection's order afterwards, including ones selected before, goes to the
  // working selection and the wheel pages.
  for (std::uint16_t f = selection->Order().First(); f != kNone16; f = selection->Order().Next(f)) {
    if (PatchWorkingSelection != nullptr) PatchWorkingSelection->Select(f);
    if (wheel_pages) PlaceOnWheelPages(f);
  }
  return msg::Done;
}

void CConsoleCore::PlaceOnWheelPages(std::uint16_t fixture) {
  const kelvo::FixtureRecord* r = Rig != nullptr ? Rig->Fixture(fixture) : nullptr;
  // Fixtures with no record or device add nothing.
  if (r != nullptr && r->device != nullptr) AddDeviceTypeToWheelPages(*r->device);
}

MessageCode CConsoleCore::SelectCurrentGroup(bool remove) {
  // SelectGroup's code is not passed on: Done is returned and the name is reloaded from the group
  // slot, which is empty if the group was not found.
  SelectGroup(ObjectNumberAtLevel(Path.CurrentLevel), remove, true, false, nullptr);
  LoadEditedObjectName(Objects.GroupUnderEdit.Record);
  return msg::Done;
}

MessageCode CConsoleCore::StoreGroup(std::uint32_t n) {
  // Only groups 1..60 are stored; other numbers return kTextStored without writing.
  if (n < 1 || n > 60) return store::kTextStored;
  if (Directory == nullptr || Editor.Selection == nullptr || Rig == nullptr) return msg::Error;
  UnpinObject(Objects.GroupUnderEdit);
  ObjectHandle h = Directory->FindObject(Dir::kGroup, 0, n);
  const bool fresh = h == kNoHandle;
  const std::string* typed = NameToStore();
  const std::string name = typed != nullptr ? *typed : std::string();
  // Room is the name's length, or 400 bytes when no name is given, plus 4 per fixture plus 36: a
  // name of 5, with 20 fixtures, gives 121. The record is shrunk to its real length once written.
  const std::uint32_t name_room = typed != nullptr ? static_cast<std::uint32_t>(name.size()) : 400;
  const std::uint32_t size = name_room + 4 * Rig->FixtureCount() + 36;
  const std::uint8_t options = CurrentStoreOptions();
  const bool update = (options & store::kUpdate) != 0;
  if (fresh) {
    Directory->AllocRecord(h, size);
    if (h == kNoHandle) return msg::OutOfMemory;
  } else if (update || (options & store::kNoQuestion) != 0) {
    if (Directory->ResizeRecord(h, size, true) != msg::Done) return msg::OutOfMemory;
  } else {
    const MessageCode answer = AskStoreQuestion(66, n, 0);
    if (answer >= 58) return answer;
    if (Directory->ResizeRecord(h, size, false) != msg::Done) return msg::OutOfMemory;
  }
  Directory->SetDirty(Dir::kGroup);

  // Members are taken in selection order as set and offset; fixtures without a record are skipped.
  std::vector<kelvo::GroupMember> members;
  const kelvo::CSelectionOrderList& order = Editor.Selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    if (const kelvo::FixtureRecord* r = Rig->Fixture(f))
      members.push_back({r->Set, r->OfstInSet});
  }
  std::uint8_t* rec = Directory->PinRecord(h);
  if (rec == nullptr) {
    // Only a fresh record is freed; an existing group keeps its resized record.
    if (fresh) Directory->FreeRecord(h);
    return msg::Error;
  }
  kelvo::GroupRecord group(rec, size);
  MessageCode r = group.InitFrom(members);
  // The name is written only once the members are in place.
  if (r == msg::Done) r = group.Named().SetName(typed != nullptr ? name.c_str() : nullptr);
  const std::uint32_t length = group.Named().TotalSize();
  Directory->UnpinRecord(rec);
  if (r != msg::Done) {
    if (fresh) Directory->FreeRecord(h);
    return msg::Error;
  }
  Directory->ResizeRecord(h, length, true);
  // Only a fresh group needs inserting; an existing one is already in the directory.
  if (fresh && Directory->Insert(h, Dir::kGroup, 0, n) != msg::Done) {
    Directory->FreeRecord(h);
    return msg::Error;
  }
  Store.LastStoredHandle = h;
  // 15 for an update of an existing group, 14 otherwise.
  return !fresh && update ? 15 : 14;
}

// ---- Selection commands ----

std::uint16_t CConsoleCore::IntensityCell(std::uint16_t fixture) const {
  if (Rig == nullptr) return kNone16;
  const kelvo::FixtureRecord* r = Rig->Fixture(fixture);
  if (r == nullptr || r->device == nullptr || r->device->DimmerIndex < 0) return kNone16;
  // The start cell plus the device's dimmer index: start 40 with dimmer 2 gives cell 42. A
  // negative dimmer index means no intensity cell.
  return static_cast<std::uint16_t>(r->StartCell + r->device->DimmerIndex);
}

std::uint16_t CConsoleCore::StageLevel(std::uint16_t cell) {
  // A fixture with no intensity cell reads as level 0, so it is never lit.
  return cell == kNone16 ? 0 : LiveCellValue(cell, true).value;
}

MessageCode CConsoleCore::ApplySelectionStep(std::uint32_t mode) {
  kelvo::CFixtureSelection* selection = Editor.Selection.get();
  if (selection == nullptr) return msg::Error;
  const kelvo::CPatchSelection& source =
      PatchWorkingSelection != nullptr ? *PatchWorkingSelection : *selection;
  const std::uint16_t first = source.Order().First();
  const std::uint16_t last = source.Order().Last();
  // When the first fixture is odd, modes 1 and 2 swap (3 - mode), so first fixture 5 with mode 1
  // runs mode 2.
  if (first != kNone16 && (first & 1) != 0 && (mode == 1 || mode == 2)) mode = 3 - mode;
  switch (mode) {
    case 1: return selection->ThinOut(first + 1u, 2, last, 1, 0);
    case 2: return selection->ThinOut(first, 2, last, 2, 0);
    case 3: return selection->ThinOut(first, 3, last, 3, 0);
    // Mode 4 takes its step and width from the user's settings.
    case 4: return selection->ThinOut(first, Objects.ThinStep, last, 4, Objects.ThinWidth);
    case 5:
      // With a mode active only lit fixtures of the current set are taken; otherwise the wider lit
      // selection runs.
      if (Modes.CurrentMode.load() != 0) return SelectLitFixturesOfSet();
      SelectLitFixtures();
      return msg::Done;
    default: return msg::Done;
  }
}

MessageCode CConsoleCore::SelectLitFixturesOfSet() {
  kelvo::CFixtureSelection* selection = Editor.Selection.get();
  if (selection == nullptr || Rig == nullptr) return msg::Error;
  // With an empty selection, lit fixtures of the set are added; otherwise the selection is
  // narrowed to fixtures that are both selected and lit.
  const bool none = selection->Count() == 0;
  for (std::uint32_t f = 0; f < Rig->FixtureCapacity(); ++f) {
    const kelvo::FixtureRecord* r = Rig->Fixture(f);
    if (r == nullptr || r->Set != Selections.FixtureSet) continue;
    const bool lit = StageLevel(IntensityCell(static_cast<std::uint16_t>(f))) >= kLitLevel;
    if (none) {
      if (!lit) continue;
      selection->Select(f);
      Objects.SelectedByStage = 1;
    } else if (!lit || !selection->IsSelected(f)) {
      selection->Deselect(f);
    } else {
      selection->Select(f);
      Objects.SelectedByStage = 1;
    }
  }
  return msg::Done;
}

MessageCode CConsoleCore::SelectEditorFixtures() {
  kelvo::CFixtureSelection* selection = Editor.Selection.get();
  if (selection == nullptr) return msg::Error;
  const kelvo::ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    // Fixtures with a value in the active bank are added to the selection; nothing is removed.
    if (bank[c].HasValue()) selection->Select(CellFixture(c));
  }
  GoToMode(46, 0, 1);
  return BuildWheelPagesForSelection();
}

MessageCode CConsoleCore::CaptureStageLevels() {
  kelvo::CFixtureSelection* selection = Editor.Selection.get();
  if (selection == nullptr) return msg::Error;
  // Bank B is cleared, so it ends holding only the intensities of selected lit fixtures.
  Editor.BankB.Clear();
  kelvo::ParamValueArray& active = ActiveBank();
  const kelvo::CSelectionOrderList& order = selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    const std::uint16_t cell = IntensityCell(f);
    if (cell == kNone16 || cell >= active.Count() || StageLevel(cell) < kLitLevel) continue;
    // The cell's stage value is read into the active bank; with no entry points, the bank's
    // current value is copied instead.
    if (kelvo::CEngineEntryPoints* e = EntryPoints()) e->ReadStageCell(cell, active[cell], true, false, true);
    kelvo::CellValue& b = Editor.BankB[cell];
    b = active[cell];
    // The copy drops its library tie, its effect and its in-times.
    b.library = 0;
    b.effect.Prim = 0;
    b.TimeIn = 0;
    b.DelayIn = 0;
  }
  return msg::Done;
}

MessageCode CConsoleCore::TakeSelectedStageValues() {
  kelvo::CFixtureSelection* selection = Editor.Selection.get();
  if (selection == nullptr || OutputStage == nullptr || Rig == nullptr) return msg::Error;
  const kelvo::ParamValueArray& stage = OutputStage->SelectedValues();
  const kelvo::CSelectionOrderList& order = selection->Order();
  for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f)) {
    const kelvo::FixtureRecord* r = Rig->Fixture(f);
    if (r == nullptr || r->device == nullptr) continue;
    // Every parameter cell of each selected fixture is copied, bounded by both arrays' counts,
    // with in-times zeroed.
    for (std::uint32_t p = 0; p < r->device->NofPars(); ++p) {
      const std::uint32_t c = r->StartCell + p;
      if (c >= stage.Count() || c >= Editor.BankB.Count()) continue;
      Editor.BankB[c] = stage[c];
      Editor.BankB[c].TimeIn = 0;
      Editor.BankB[c].DelayIn = 0;
    }
  }
  Programmer().ClosingStep(true);
  return msg::Done;
}

MessageCode CConsoleCore::TakeAllStageValues() {
  if (OutputStage == nullptr) return msg::Error;
  const kelvo::ParamValueArray& stage = OutputStage->SelectedValues();
  for (std::uint16_t c = 0; c < stage.Count() && c < Editor.BankB.Count(); ++c) {
    // Only cells with a stage value are taken, times included; the rest of bank B stays.
    if (stage[c].HasValue()) Editor.BankB[c] = stage[c];
  }
  Programmer().ClosingStep(true);
  return msg::Done;
}
