// The show objects the engine holds for the console: the pinned palette and
// effect matrices, scenes parked on their addresses, the edited chase on the
// direct playback, and the playbacks of the snap under edit.
#include "features/objects/objects.h"

#include <algorithm>

#include "controller/store_codes.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "features/store/store.h"
#include "show_data/cells.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/parameters.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"

namespace {
// These short names stand for the directory kinds AssignToSnapPlayback accepts. Any other kind is
// refused there.
constexpr std::uint32_t kKindScene = CObjectDirectory::kScene;
constexpr std::uint32_t kKindChase = CObjectDirectory::kChase;
// ClearSnapEntry lets a live slot go only for playback indexes below this count.
constexpr std::uint32_t kSnapEntries = kelvo::SnapRecord::kEntries;
// Snap entry p plays on slot p + 5, so entry 0 is slot 5 and slot 7 is entry 2. Slots below 5
// cannot be recorded in a snap.
constexpr std::uint32_t kFirstPotSlot = 5;
}  // namespace

// ---- Parking scenes ----

namespace {
// The 16-bit value a scene cell parks at: mirrored for an inverted
// parameter, where a mirrored 1 counts as 0.
std::uint16_t ParkValueOf(const kelvo::CellRecord& cell, std::uint16_t value) {
  // A parameter without the invert flag or without steps parks at the stored value. Otherwise the
  // value is mirrored between the last step's MaxValue and the first step's MinValue.
  const kelvo::ParameterRecord* p = cell.parameter;
  if (p == nullptr || !p->Has(kelvo::ParameterRecord::kInvert) || p->Steps.Count() == 0) return value;
  const kelvo::StepList& steps = p->Steps;
  // For steps spanning 0 to 65535, 1000 mirrors to 64535, and 65534 mirrors to 1, which becomes 0.
  // A value above max + min wraps through the 16-bit mask, so 60001 against 0 to 60000 gives
  // 65535.
  const std::uint32_t mirrored = (steps[steps.Count() - 1].MaxValue + steps[0].MinValue - value) & 0xFFFF;
  return mirrored == 1 ? 0 : static_cast<std::uint16_t>(mirrored);
}
}  // namespace

// Pins the scene the park commands act on as the look under edit; 99 when
// it does not exist, 92 without an output stage.
MessageCode CObjects::PinSceneToPark() {
  // An out-of-range CurrentLevel falls back to level 0, not to level 8 as in the other level
  // lookups.
  const std::uint32_t level = core_.Path.CurrentLevel < 9 ? core_.Path.CurrentLevel : 0;
  // A typed number replaces the number on the level before the lookup.
  if (core_.Entry.TypedNumber != keypad::kNoNumber) core_.Path.ObjectNumbers[level] = core_.Entry.TypedNumber;
  UnpinLookUnderEdit();
  if (core_.Services.Directory == nullptr || core_.Path.ObjectNumbers[level] < 0) return msg::RecordNotFound;
  // A scene number that is not found gives kNoHandle, so PinObject leaves the slot empty and the
  // next check returns 99.
  PinObject(objects_.LookUnderEdit,
            core_.Services.Directory->FindObject(kKindScene, 0, static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level])));
  if (objects_.LookUnderEdit.Record == nullptr) return msg::RecordNotFound;
  // Both ParkScene and ForEachParkedScenePair dereference these services without checking them
  // again.
  if (core_.Services.OutputStage == nullptr || core_.Services.ParkMask == nullptr || core_.Services.Rig == nullptr || core_.Services.Rig->Cells() == nullptr)
    return msg::Error;
  return msg::Done;
}

// Runs f on every address pair of every cell the scene under edit stores.
void CObjects::ForEachParkedScenePair(
    const std::function<void(const kelvo::CellRecord&, std::uint16_t value,
                             const kelvo::AddressPair&)>& f) {
  CObjectDirectory::Entry entry;
  // If the entry cannot be read, f is never called and the park changes nothing.
  if (!core_.Services.Directory->ReadEntry(objects_.LookUnderEdit.Handle, entry)) return;
  const kelvo::LprRecord look(objects_.LookUnderEdit.Record, entry.record_size);
  const kelvo::CCellTable& cells = *core_.Services.Rig->Cells();
  for (std::uint16_t c = 0; c < cells.Count(); ++c) {
    kelvo::CellValue v;
    // Cells the scene does not store (GetCell other than 1) are skipped. Their addresses keep
    // their park state.
    if (look.GetCell(c, v) != 1) continue;
    for (const kelvo::AddressPair& pair : cells.Cell(c).pairs) f(cells.Cell(c), v.value, pair);
  }
}

MessageCode CObjects::ParkScene() {
  const MessageCode r = PinSceneToPark();
  if (r != msg::Done) return r;
  {
    // The braces end the edit's lifetime before the scene is unpinned and the result returned.
    kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
    // Each parked address gets the same level in both the park and the direct levels, and its mask
    // bit is set. Addresses past the DMX range are dropped.
    const auto park = [&](std::uint16_t a, std::uint8_t level) {
      if (a >= kelvo::kDmxAddressCount) return;
      edit.ParkLevels()[a] = level;
      edit.DirectLevels()[a] = level;
      edit.ParkMask().Set(a);
    };
    ForEachParkedScenePair([&](const kelvo::CellRecord& cell, std::uint16_t stored,
                               const kelvo::AddressPair& pair) {
      const std::uint16_t value = ParkValueOf(cell, stored);
      // A pair with a fine address splits the 16-bit value, so 0x1234 parks 0x12 on coarse and
      // 0x34 on fine. A resolution parameter without a fine address keeps only the high byte. An
      // 8-bit parameter is capped, so 300 parks as 255.
      if (pair.fine < kelvo::kDmxAddressCount) {
        park(pair.coarse, static_cast<std::uint8_t>(value >> 8));
        park(pair.fine, static_cast<std::uint8_t>(value));
      } else if (cell.parameter != nullptr && cell.parameter->Has(kelvo::ParameterRecord::kResolution)) {
        park(pair.coarse, static_cast<std::uint8_t>(value >> 8));
      } else {
        // An 8-bit parameter stores its level as it is.
        park(pair.coarse, static_cast<std::uint8_t>(std::min<std::uint16_t>(value, 255)));
      }
    });
  }
  // The result is SceneParked rather than Done, so callers must not compare with Done.
  UnpinLookUnderEdit();
  return msg::SceneParked;
}

MessageCode CObjects::UnparkScene() {
  const MessageCode r = PinSceneToPark();
  if (r != msg::Done) return r;
  {
    kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
    // Unparking ignores the stored values. Both addresses of every stored pair are zeroed and
    // taken out of the mask.
    ForEachParkedScenePair([&](const kelvo::CellRecord&, std::uint16_t, const kelvo::AddressPair& pair) {
      for (const std::uint16_t a : {pair.coarse, pair.fine}) {
        if (a >= kelvo::kDmxAddressCount) continue;
        edit.ParkLevels()[a] = 0;
        edit.DirectLevels()[a] = 0;
        edit.ParkMask().Clear(a);
      }
    });
  }
  UnpinLookUnderEdit();
  return msg::SceneUnparked;
}

// ---- The edited chase and the snap under edit ----

MessageCode CObjects::RunEditedChase() {
  // The playback is cleared first, so a failed load leaves nothing for ReleaseEditedChase to let
  // go.
  editedChasePlayback_ = nullptr;
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  if (e == nullptr || core_.Path.ObjectNumbers[1] < 0) return msg::Error;
  // The chase number comes from path level 1. The playback is remembered only on Done.
  const MessageCode r = e->LoadChaseOnSlot(kelvo::kDirectSlot, static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]), 2);
  if (r == msg::Done) editedChasePlayback_ = e->Playback(kelvo::kDirectSlot);
  return r;
}

void CObjects::ReleaseEditedChase() {
  // Only a chase started by RunEditedChase is released. A second call does nothing.
  if (editedChasePlayback_ == nullptr) return;
  editedChasePlayback_ = nullptr;
  // The edited chase ran on the direct slot, so there is a playback to let go.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->ReleaseSlot(kelvo::kDirectSlot));
}

// Whether slot s plays nothing a snap could record.
bool CObjects::PlaybackSlotEmpty(std::uint32_t slot) const {
  // Out-of-range slots count as empty.
  if (slot >= kelvo::kSlotCount) return true;
  const kelvo::CPlayback* p = core_.PlaybackInSlot(slot);
  return p == nullptr || p->Pot.Mode == kelvo::PlaybackKind::kEmpty;
}

// A playback loaded where nothing played joins the current snap.
MessageCode CObjects::RecordPlaybackInCurrentSnap(std::uint32_t slot) {
  if (core_.Services.Directory == nullptr || slot < kFirstPotSlot) return msg::Error;
  const std::uint32_t current = core_.Services.Header->CurrSnap;
  ObjectHandle h = core_.Services.Directory->FindObject(CObjectDirectory::kSnap, 0, current);
  // A current snap nobody stored yet is made by the first playback it gets.
  if (h == kNoHandle) h = CreateSnap(current);
  if (h == kNoHandle) return msg::OutOfMemory;
  const kelvo::CPlayback* p = core_.PlaybackInSlot(slot);
  CObjectDirectory::Entry entry;
  // The snap is pinned for as long as its view is used, and unpinned before returning.
  std::uint8_t* rec = core_.Services.Directory->PinRecord(h);
  if (rec == nullptr || !core_.Services.Directory->ReadEntry(h, entry)) return msg::Error;
  kelvo::SnapRecord snap(rec, entry.record_size);
  MessageCode r = msg::Done;
  // An empty playback stores nothing and the result stays Done.
  if (p != nullptr && p->Pot.Mode != kelvo::PlaybackKind::kEmpty)
    r = snap.StorePlayback(slot - kFirstPotSlot, *p, core_.Services.Directory);
  core_.Services.Directory->UnpinRecord(rec);
  return r;
}

MessageCode CObjects::LoadSceneOnPlayback(std::uint32_t slot, std::uint32_t number) {
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  if (e == nullptr) return msg::Error;
  // Emptiness is sampled before the load, because after it the slot is no longer empty.
  const bool was_empty = PlaybackSlotEmpty(slot);
  MessageCode r = e->LoadSceneOnSlot(slot, number, 0);
  // When TakeSubmasterLoad returns true, scene slot + 996 is loaded over the first one and its
  // result counts. Slot 5 loads scene 1001, for example.
  if (CStore::Of(core_).TakeSubmasterLoad()) r = e->LoadSceneOnSlot(slot, slot + 996, 0);
  // Only a slot that was empty joins the current snap. Replacing a playback leaves the snap
  // unchanged.
  if (r == msg::Done && was_empty) r = RecordPlaybackInCurrentSnap(slot);
  return r;
}

MessageCode CObjects::LoadChaseOnPlayback(std::uint32_t slot, std::uint32_t number) {
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  if (e == nullptr) return msg::Error;
  const bool was_empty = PlaybackSlotEmpty(slot);
  const MessageCode r = e->LoadChaseOnSlot(slot, number, 0);
  if (r != msg::Done) return r;
  return was_empty ? RecordPlaybackInCurrentSnap(slot) : r;
}

// The pot state is always stored in the snap under edit. The snap argument only decides whether
// the live playback is loaded too.
MessageCode CObjects::AssignToSnapPlayback(std::uint32_t snap, std::uint32_t playback,
                                               std::uint32_t kind, std::uint32_t number,
                                               std::uint32_t time) {
  if (objects_.SnapUnderEdit.Record == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  const ObjectHandle object = core_.Services.Directory->FindObject(kind, 0, number);
  if (object == kNoHandle) return msg::RecordNotFound;
  kelvo::PotState pot;
  pot.Reset(*core_.Services.Header);
  pot.AssignmentNum = number;
  pot.AssignState = 1;
  pot.Fade.FadeTime = time;
  // A scene pot gets soft level and rate 100 with the given fade time. A chase pot instead takes
  // its whole fade and loop from the chase record, which replaces that time.
  if (kind == kKindScene) {
    pot.Mode = kelvo::PlaybackKind::kLook;
    pot.Fade.SoftLevel = 100;
    pot.Fade.RateAmp = 100;
  } else if (kind == kKindChase) {
    pot.Mode = kelvo::PlaybackKind::kChase;
    std::uint8_t* rec = core_.Services.Directory->PinRecord(object);
    if (rec == nullptr) return msg::Error;
    CObjectDirectory::Entry entry;
    core_.Services.Directory->ReadEntry(object, entry);
    const kelvo::ChaseRecord chase(rec, entry.record_size);
    pot.Fade = chase.Fade();
    pot.Loop = chase.Loop();
    core_.Services.Directory->UnpinRecord(rec);
  } else {
    // Any kind other than scene or chase stores nothing.
    return msg::Error;
  }
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(objects_.SnapUnderEdit.Handle, entry);
  kelvo::SnapRecord record(objects_.SnapUnderEdit.Record, entry.record_size);
  const MessageCode r = record.StorePotState(playback, pot, core_.Services.Directory);
  // For example, playback 3 of the current snap then loads on slot 8.
  if (r != msg::Done || snap != core_.Services.Header->CurrSnap) return r;
  return kind == kKindScene ? LoadSceneOnPlayback(playback + kFirstPotSlot, number)
                            : LoadChaseOnPlayback(playback + kFirstPotSlot, number);
}

// On the Qlist snap-playback screens, the head snap of the Qlist on level 1 is read. The cursor
// holds its pin only for the call to use. Elsewhere the snap under edit is read. On false, use was
// never called.
bool CObjects::ReadListedSnap(const std::function<void(const kelvo::SnapRecord&)>& use) const {
  CObjectDirectory* dir = core_.Services.Directory;
  if (dir == nullptr) return false;
  const screen::Id mode = core_.Modes.CurrentMode.load();
  const bool qlist_playbacks = mode == screen::kQlistSnapPlaybacks || mode == screen::kQlistSnapPlaybackScene ||
                               mode == screen::kQlistSnapPlaybackChase;
  CObjectDirectory::Entry e;
  if (qlist_playbacks) {
    const std::uint32_t q = core_.QlistOnLevel1();
    if (q == kNone32) return false;
    CObjectCursor head(*dir, dir->FindObject(CObjectDirectory::kSnap, 0, PagedNumber(q, 0)));
    if (head.Handle() == kNoHandle || !dir->ReadEntry(head.Handle(), e) || head.Pin() == nullptr) return false;
    use(kelvo::SnapRecord(head.Record(), e.record_size));
    return true;
  }
  const PinnedObject& held = objects_.SnapUnderEdit;
  if (held.Record == nullptr || !dir->ReadEntry(held.Handle, e)) return false;
  use(kelvo::SnapRecord(held.Record, e.record_size));
  return true;
}

// With no snap to read, the entry stays value-initialized.
kelvo::PotState CObjects::HeldSnapEntry(std::uint32_t i) const {
  kelvo::PotState entry{};
  static_cast<void>(ReadListedSnap([&](const kelvo::SnapRecord& snap) { entry = snap.Entry(i); }));
  return entry;
}

MessageCode CObjects::ClearSnapEntry(std::uint32_t snap, std::uint32_t playback) {
  if (objects_.SnapUnderEdit.Record == nullptr || core_.Services.Directory == nullptr) return msg::Error;
  CObjectDirectory::Entry entry;
  core_.Services.Directory->ReadEntry(objects_.SnapUnderEdit.Handle, entry);
  kelvo::SnapRecord record(objects_.SnapUnderEdit.Record, entry.record_size);
  const MessageCode r = record.ClearEntry(playback, core_.Services.Directory);
  // A live slot is let go only when the cleared snap is the current one.
  if (r == msg::Done && snap == core_.Services.Header->CurrSnap && playback < kSnapEntries)
    // The entry is gone from the snap either way; its pot is a slot of every
    // engine, so letting it go cannot fail.
    if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) msg::CannotFail(e->ReleaseSlot(playback + kFirstPotSlot));
  return r;
}

MessageCode CObjects::SwitchPlaybackCrossfade(bool on, std::uint32_t slot) {
  // An out-of-range slot and an empty one both give IllegalPlayback.
  kelvo::CPlayback* p = slot < kelvo::kSlotCount ? core_.PlaybackInSlot(slot) : nullptr;
  if (p == nullptr) return msg::IllegalPlayback;
  p->SwitchManualCrossfade(on);
  return msg::Done;
}
