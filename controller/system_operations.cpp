// Operations over the whole show: CLEAR, the rebuild after a patch change
// with the stored looks moved to the new cell numbering, saving the show,
// and the hand-over of the show memory around a load.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "controller/console_core.h"
#include "controller/engine_busy_guard.h"
#include "controller/show_settings.h"
#include "engine/console_engine_wiring.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "features/objects/objects.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_lpr_view.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "show_data/show_storage.h"
#include "controller/shell_port.h"
#include "features/patch/patch.h"
#include "features/programmer/programmer.h"

namespace {
constexpr std::uint32_t kAllTypes = 0xFFFFFFFFu;
constexpr std::uint32_t kViewFullRedraw = 0x01;
constexpr std::uint8_t kSavingMessage = 61;
constexpr MessageCode kFloppyError = 138;

// Only these directory kinds are rewritten cell by cell when the fixtures change.
bool IsLookKind(std::uint32_t kind) {
  return kind == CObjectDirectory::kScene || kind == CObjectDirectory::kChaseStep ||
         kind == CObjectDirectory::kLibrary || kind == CObjectDirectory::kEffect;
}

// The cell of `fixture` in `rig` whose parameter has id `id`; 65535 none.
std::uint16_t CellOfParameter(const kelvo::CRigSetup& rig, std::uint16_t fixture, std::uint16_t id) {
  // Searches only the fixture's own run of cells, from StartCell for NofPars cells, stopping at
  // the end of the cell table. For example, StartCell 40 with 3 parameters checks cells 40, 41 and
  // 42, and returns the first one that this fixture owns with a matching id.
  const kelvo::FixtureRecord* f = rig.Fixture(fixture);
  const kelvo::CCellTable* cells = rig.Cells();
  // A StartCell of 65535 marks a fixture that has no cells.
  if (f == nullptr || cells == nullptr || f->StartCell == 65535) return 65535;
  for (std::uint32_t p = 0; p < f->device->NofPars(); ++p) {
    const std::uint32_t c = f->StartCell + p;
    if (c >= cells->Count()) break;
    const kelvo::CellRecord& cell = cells->Cell(c);
    if (cell.Fixture == fixture && cell.parameter != nullptr && cell.parameter->KelvoId == id)
      return static_cast<std::uint16_t>(c);
  }
  return 65535;
}

// The looks, chase, snap, group and Qlist open for edit let go.
void UnpinEditedObjects(CConsoleCore& core) {
  // Each of the five slots is handed to UnpinObject in turn.
  for (PinnedObject* slot : {&core.Store.LookUnderEdit, &core.Store.ChaseUnderEdit, &core.Store.SnapUnderEdit,
                             &core.Objects.GroupUnderEdit, &core.Objects.QlistUnderEdit})
    core.UnpinObject(*slot);
}

// A cell is carried over only if its value, library, primary wave, fade time or delay is non-zero.
// A cell whose only data is its running state counts as empty.
bool CellHoldsSomething(const kelvo::CellValue& v) {
  return v.value != 0 || v.library != 0 || v.effect.Prim != 0 || v.TimeIn != 0 || v.DelayIn != 0;
}
}  // namespace

// ---- the show memory around a load -------------------------------------------

void CConsoleCore::ReleaseShowPins() {
  // Drops every hold on show memory before the directory is cleared or the rig is reloaded.
  // ClearObjects and RebuildAfterPatch always follow it with RetakeShowPins.
  ReleaseHeldRecords();
  UnpinEditedObjects(*this);
  // The playbacks go with their pins; the hand-over makes them again.
  if (Engine != nullptr) Engine->Clear();
  if (EngineWiring != nullptr) EngineWiring->EventsPlayer().Unload();
  if (Palettes != nullptr) Palettes->UnpinAll();
  if (EffectMatrix != nullptr) EffectMatrix->UnpinAll();
}

void CConsoleCore::RetakeShowPins() {
  // A RigChanged callback takes precedence. Without one, the engine wiring reapplies the rig's
  // tables, and with neither the engine is only reset.
  if (RigChanged)
    RigChanged();
  else if (EngineWiring != nullptr && Rig != nullptr)
    EngineWiring->ApplyRig(Rig->Cells(), Rig->Fixtures(), Rig->Library());
  else if (Engine != nullptr)
    Engine->Reset();
  // The editor slots and the palette and effect pins are made again only after the rig has been
  // applied.
  CreateEditorSlots();
  if (Palettes != nullptr) Palettes->PinAll();
  if (EffectMatrix != nullptr) EffectMatrix->PinAll();
}

void CConsoleCore::ResizeForRig() {
  // With no rig, the old sizes are left as they are.
  if (Rig == nullptr) return;
  CellCount = Rig->CellCount();
  FixtureCount = Rig->FixtureCount();
  // Counts are narrowed to 16 bits. A failure in either the editor or the store ends the program
  // through ExitOutOfMemory rather than returning.
  if (Editor.Size(static_cast<std::uint16_t>(CellCount), static_cast<std::uint16_t>(FixtureCount)) !=
          msg::Done ||
      Store.Size(static_cast<std::uint16_t>(CellCount)) != msg::Done)
    ExitOutOfMemory();
  // Frees the old block, allocates a new one and zero-fills it. The cast keeps each member's own
  // element type.
  auto renew = [this](auto*& block, std::size_t bytes) {
    free_(block);
    block = static_cast<std::remove_reference_t<decltype(*block)>*>(AllocateOrExit(bytes));
    std::memset(block, 0, bytes == 0 ? 1 : bytes);
  };
  // Per-cell arrays take 1, 1, 2 and 4 bytes per cell. For example, 300 cells give 300, 300, 600
  // and 1200 bytes.
  renew(CellBytesA, CellCount);
  renew(CellBytesB, CellCount);
  renew(CellWords, std::size_t{CellCount} * 2);
  renew(CellLongs, std::size_t{CellCount} * 4);
  free_(FixtureTimes);
  FixtureTimes = static_cast<std::uint8_t*>(AllocateOrExit(std::size_t{FixtureCount} * 8));
  // Unlike the cell arrays, the eight bytes per fixture start as 0xFF rather than zero.
  std::memset(FixtureTimes, 0xFF, std::size_t{FixtureCount} * 8);
  // The selection is rebuilt over the new rig so it matches the new cell numbering.
  Editor.Selection = std::make_unique<kelvo::CFixtureCellSelection>(*Rig, true);
  RequestViewUpdates(kViewFullRedraw);
}

// ---- CLEAR ------------------------------------------------------------------------

void ResetShowSettings(kelvo::ShowHeader& header) {
  // Only the machine bits of SystemFlags and the four VC entries survive SetDefaults; everything
  // else in the header returns to its default.
  const std::uint32_t machine = header.SystemFlags.load() & kelvo::SystemFlag::kMachineBits;
  std::uint16_t ports[4];
  std::copy(std::begin(header.VC), std::end(header.VC), ports);
  header.SetDefaults();
  header.SystemFlags = (header.SystemFlags.load() & ~kelvo::SystemFlag::kMachineBits) | machine;
  std::copy(std::begin(ports), std::end(ports), header.VC);
}

MessageCode CConsoleCore::ClearObjects(bool keep_effects, bool reset_header) {
  MessageCode rc = msg::Done;
  {
    // The guard covers only this block, so the show name, wizard and header are reset after the
    // engine is released.
    EngineBusyGuard hold(Engine);
    ReleaseHeldRecords();
    UnpinEditedObjects(*this);
    // Clears the pending chase step so nothing points into the cleared show.
    Store.PendingStep = ChaseStepRef{};
    ClearSelection(0);
    if (Editor.Selection) Editor.Selection->Clear(true);
    Editor.FixtureMarks.ClearAll();
    // Park levels are cleared only when both the output stage and the park mask exist.
    if (OutputStage != nullptr && ParkMask != nullptr) {
      kelvo::CDmxOutputStage::Edit edit(*OutputStage, *ParkMask);
      edit.ParkLevels().Clear();
    }
    // Each following step runs only while rc holds no failure, so rc carries the first failure out
    // of the block.
    if (kelvo::CEngineEntryPoints* entries = EntryPoints()) rc = entries->ReleaseAllPots(false);
    if (!msg::IsFailure(rc) && Palettes != nullptr) rc = Palettes->UnpinAll();
    if (!msg::IsFailure(rc) && EffectMatrix != nullptr) rc = EffectMatrix->UnpinAll();
    if (!msg::IsFailure(rc) && Directory != nullptr) {
      // The playbacks and the events player may still hold what they
      // played: they go first and are made again, with fresh entry points,
      // over the empty show.
      ReleaseShowPins();
      rc = Directory->Clear();
      RetakeShowPins();
    }
  }
  // On failure, the name, wizard and header stay as they were.
  if (msg::IsFailure(rc)) return rc;
  if (keep_effects && EffectMatrix != nullptr) EffectMatrix->PinAll();
  ShowName.clear();
  Patch().ResetWizard();
  if (reset_header) ResetShowSettings(*Header);
  return msg::Done;
}

// A missing matrix counts as done. A failed UnpinAll returns at once, leaving the matrix unpinned.
MessageCode CConsoleCore::RepinEffectMatrix() {
  if (EffectMatrix == nullptr) return msg::Done;
  const MessageCode rc = EffectMatrix->UnpinAll();
  if (msg::IsFailure(rc)) return rc;
  EffectMatrix->PinAll();
  return msg::Done;
}

// ---- the rebuild after a patch change -----------------------------------------------

MessageCode CConsoleCore::RebuildAfterPatch(kelvo::RunLengthCodec& stream, std::uint32_t flags,
                                            bool remap) {
  // Zero flags or no rig means there is nothing to rebuild.
  if (flags == 0 || Rig == nullptr) return msg::Done;
  EngineBusyGuard hold(Engine);
  const bool rig_changed = (flags & kelvo::CRigSetup::kFixturesChanged) != 0;
  ReleaseShowPins();
  // The remap needs the old rig and the new one side by side, so it runs before LoadFromSerialCopy
  // overwrites Rig.
  if (rig_changed && remap) {
    kelvo::CRigSetup next(stream, false);
    RemapLooksToNewRig(next);
  }
  Rig->LoadFromSerialCopy(stream, false);
  // Sizes change only when the fixtures changed.
  if (rig_changed) ResizeForRig();
  RetakeShowPins();
  // The playbacks went with the pins: snap 0 brings them back whatever changed.
  RecallSnap(0, 1);
  if (Engine != nullptr) {
    // The tracked parameters' home values are the floor every playback
    // rests on.
    Programmer().HomeParameters(kAllTypes, false, true, false, true, &Engine->BaseCells());
    // The fixed-level table is zeroed across every DMX address before the programmer fills it
    // again.
    std::memset(Engine->FixedLevels(), 0, std::size_t{kelvo::kDmxAddressCount} * kelvo::kFixedLevelEntrySize);
    Programmer().BuildFixedLevelTable(Engine->FixedLevels());
  }
  if (OutputStage != nullptr) Programmer().BuildIntensityAddressTable(&OutputStage->FloorLevels());
  // Stores the rig object once the rebuild is complete.
  StoreRigObject();
  return msg::Done;
}

MessageCode CConsoleCore::RemapLooksToNewRig(kelvo::CRigSetup& new_rig) {
  if (Directory == nullptr || Rig == nullptr) return msg::Done;
  // A single scratch array sized for the new rig serves every look; ReencodeLook clears it each
  // time.
  kelvo::ParamValueArray scratch(new_rig.CellCount(), nullptr);
  ReleaseHeldRecords();
  UnpinObject(Store.LookUnderEdit);
  std::vector<ObjectHandle> looks;
  // Handles are collected first and rewritten afterwards, so the walk never sees records being
  // copied or freed. Returning true keeps the walk going.
  Directory->ForEachObject([&](ObjectHandle h, const CObjectDirectory::Entry& e) {
    if (IsLookKind(e.kind)) looks.push_back(h);
    return true;
  });
  MessageCode last = msg::Done;
  for (const ObjectHandle h : looks) {
    CObjectDirectory::Entry entry;
    if (!Directory->ReadEntry(h, entry)) continue;
    ObjectHandle fresh = kNoHandle;
    {
      CObjectCursor cursor(*Directory, h);
      std::uint8_t* bytes = cursor.Pin();
      if (bytes == nullptr) continue;
      ReencodeLook(fresh, kelvo::LprRecord(bytes, entry.record_size), new_rig, scratch);
    }
    if (fresh == kNoHandle) continue;  // left as it was
    ObjectHandle target = h;
    // Copying the rebuilt record over the original keeps the look at handle h. `last` is
    // overwritten on each pass, so the return is the final copy's result, or Done when no look was
    // rewritten.
    last = Directory->CopyRecord(fresh, target);
    Directory->FreeRecord(fresh);
  }
  return last;
}

void CConsoleCore::ReencodeLook(ObjectHandle& out, const kelvo::LprRecord& record,
                                kelvo::CRigSetup& new_rig, kelvo::ParamValueArray& scratch) {
  // `out` stays kNoHandle on every failure path, which tells the caller to keep the old look.
  out = kNoHandle;
  const kelvo::RigLprView old_view(*Rig);
  const kelvo::RigLprView new_view(new_rig);
  kelvo::ParamValueArray old_cells(Rig->CellCount(), nullptr);
  // Unpacks with the old rig's view, since the record was packed against it.
  record.UnpackCells(old_cells, true, false, nullptr, old_view.View());
  scratch.Clear();
  const kelvo::CCellTable* cells = Rig->Cells();
  for (std::uint16_t c = 0; cells != nullptr && c < old_cells.Count(); ++c) {
    const kelvo::CellValue& v = old_cells[c];
    if (!CellHoldsSomething(v)) continue;
    const kelvo::CellRecord& cell = cells->Cell(c);
    const kelvo::FixtureRecord* fixture = Rig->Fixture(cell.Fixture);
    if (fixture == nullptr || cell.parameter == nullptr) continue;
    // Values follow the fixture's set and place in it, not its address.
    const std::uint16_t moved = new_rig.FixtureAt(fixture->Set, fixture->OfstInSet);
    const std::uint16_t target = CellOfParameter(new_rig, moved, cell.parameter->KelvoId);
    // 65535 means the fixture is gone from the new rig or has no parameter with that id; the bound
    // check also guards the scratch index.
    if (target == 65535 || target >= scratch.Count()) continue;
    kelvo::CellValue& to = scratch[target];
    to.value = v.value;
    to.library = v.library;
    to.effect.CopyFrom(v.effect);
    to.TimeIn = v.TimeIn;
    to.DelayIn = v.DelayIn;
    std::memcpy(to.running, v.running, sizeof to.running);
  }
  const std::uint32_t type = record.Type();
  const std::string_view name = record.Named().NameText();
  const std::string name_text(name);
  const kelvo::LprRigView view = new_view.View();
  // The size is an upper bound for the new rig's cell, device and fixture counts. Once packed, the
  // record is shrunk to TotalSize.
  const std::uint32_t size =
      kelvo::LprMaxRecordSize(type, view.cells.size(), view.devices.size(), view.fixtures.size(),
                              record.BodyLength(), name_text.c_str());
  ObjectHandle h = kNoHandle;
  Directory->AllocRecord(h, size);
  if (h == kNoHandle) return;
  std::uint8_t* bytes = Directory->PinRecord(h);
  bool built = bytes != nullptr;
  if (built) {
    kelvo::LprRecord fresh(bytes, size);
    built = fresh.Init(type, record.Time(2)) == msg::Done &&
            fresh.PackCells(scratch, record.LibType(), nullptr, view) == msg::Done;
    // Only record types 2 and 4 carry their body over.
    if (built && (type == 2 || type == 4) && record.Body() != nullptr)
      built = fresh.SetBody(record.Body()) == msg::Done;
    if (built && !name.empty()) fresh.Named().SetName(name);
    for (std::uint32_t p = 0; built && p < kelvo::TimePairRecord::kPairs; ++p) {
      fresh.SetTime(p, record.Time(p));
      fresh.SetDelay(p, record.Delay(p));
    }
    // The used size is read while the record is still pinned; the resize happens only if every
    // step succeeded.
    const std::uint32_t used = fresh.TotalSize();
    Directory->UnpinRecord(bytes);
    if (built) Directory->ResizeRecord(h, used, true);
  }
  // A partly built record is freed so no unreferenced record is left behind.
  if (!built) {
    Directory->FreeRecord(h);
    return;
  }
  Directory->SetDirty(kelvo::LprDirectoryKind(type));
  out = h;
}

std::uint32_t CConsoleCore::CountFreeDmxAddresses() const {
  // With no patch rig, every address counts as free. Otherwise, each address without an owner adds
  // one.
  const kelvo::CRigSetup* rig = PatchRig ? PatchRig.get() : nullptr;
  std::uint32_t free = 0;
  for (std::uint32_t a = 0; a < kelvo::kDmxAddresses; ++a)
    if (rig == nullptr || rig->AddressOwner(a) == kelvo::kNoFixture) ++free;
  return free;
}

// ---- saving -------------------------------------------------------------------------

MessageCode CConsoleCore::SaveShow(std::uint32_t n, bool write) {
  if (Shows == nullptr || Rig == nullptr) return msg::Error;
  // In show-folder mode, saving over an occupied slot asks first. The slot index is (n - 1) %
  // PageSize; for example, n = 13 with a page of 12 gives slot 0.
  if (n > 0 && Shows->FolderMode() == kelvo::CShowStorage::kShowFolder &&
      Shows->IsSlotUsed((n - 1) % Shows->PageSize())) {
    const MessageCode answer = AskUser(0, nullptr, static_cast<std::uint8_t>(msg::AreYouSure), 0, 0);
    // An answer of 58 or above is returned as is, and nothing is saved.
    if (answer >= 58) return answer;
  }
  MessageCode rc = msg::Done;
  // Only format 1 shows the saving message, selects the folder and captures snap 0. A folder
  // failure returns kFloppyError before ShowFileBusy is set.
  if (Shows->Format() == 1) {
    ShowMessageNow(kSavingMessage);
    if (msg::IsFailure(Shows->SelectShowFolder(kelvo::CShowStorage::kShowFolder,
                                               static_cast<std::int32_t>(n))))
      return kFloppyError;
    Refresh.ShowFileBusy = 1;
    ShowObjects().CaptureSnap(0);
  }
  // The show storage writes the patch files with the show, into one folder
  // that replaces the old one only when it is whole.
  if (write) rc = Shows->SaveShow(n, ShowName.c_str(), *Rig, *Header);
  // The busy flag is cleared for both formats, including when write is false and nothing was
  // written.
  Refresh.ShowFileBusy = 0;
  // Done becomes SaveSuccessful; any other code passes through unchanged.
  return rc == msg::Done ? msg::SaveSuccessful : rc;
}
