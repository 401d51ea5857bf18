// Operations over the whole show: CLEAR, the rebuild after a patch change
// with the stored looks moved to the new cell numbering, and the hand-over
// of the show memory around a load.
#include "features/system/system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "controller/engine_busy_guard.h"
#include "controller/show_settings.h"
#include "engine/console_engine_wiring.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "features/objects/objects.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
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
// Snap recall flags: an empty entry releases its playback; cut, no fade.
constexpr std::uint32_t kRecallEmpty = 0x01, kRecallCut = 0x40;

bool IsLookKind(std::uint32_t kind) {
  return kind == CObjectDirectory::kScene || kind == CObjectDirectory::kChaseStep ||
         kind == CObjectDirectory::kLibrary || kind == CObjectDirectory::kEffect;
}

// The cell of `fixture` in `rig` whose parameter has id `id`; 65535 none.
std::uint16_t CellOfParameter(const kelvo::CRigSetup& rig, std::uint16_t fixture, std::uint16_t id) {
  const kelvo::FixtureRecord* f = rig.Fixture(fixture);
  const kelvo::CCellTable* cells = rig.Cells();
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

bool CellHoldsSomething(const kelvo::CellValue& v) {
  return v.value != 0 || v.library != 0 || v.effect.Prim != 0 || v.TimeIn != 0 || v.DelayIn != 0;
}
}  // namespace

// ---- the show memory around a load -------------------------------------------

void CSystem::ReleaseShowPins() {
  core_.ReleaseHeldRecords();
  CObjects::Of(core_).UnpinObjectsUnderEdit();
  // The playbacks go with their pins; the hand-over makes them again.
  if (core_.Services.Engine != nullptr) core_.Services.Engine->Clear();
  if (core_.Services.EngineWiring != nullptr) core_.Services.EngineWiring->EventsPlayer().Unload();
  if (core_.Services.Palettes != nullptr) core_.Services.Palettes->UnpinAll();
  if (core_.Services.EffectMatrix != nullptr) core_.Services.EffectMatrix->UnpinAll();
}

void CSystem::RetakeShowPins() {
  MessageCode rebuilt = msg::Done;
  if (core_.Services.Hooks.RigChanged)
    core_.Services.Hooks.RigChanged();
  else if (core_.Services.EngineWiring != nullptr && core_.Services.Rig != nullptr)
    rebuilt = core_.Services.EngineWiring->ApplyRig(core_.Services.Rig->Cells(), core_.Services.Rig->Fixtures(),
                                                    core_.Services.Rig->Library());
  else if (core_.Services.Engine != nullptr)
    rebuilt = core_.Services.Engine->Reset();
  // Nothing above this hand-over can take the failure back; whoever runs the
  // console learns that the playbacks were not made again.
  if (msg::IsFailure(rebuilt)) std::fprintf(stderr, "KelvoVGA: the playbacks could not be made again for the rig\n");
  // Making the editor's slots cannot fail.
  msg::CannotFail(CProgrammer::Of(core_).CreateEditorSlots());
  if (core_.Services.Palettes != nullptr) core_.Services.Palettes->PinAll();
  if (core_.Services.EffectMatrix != nullptr) core_.Services.EffectMatrix->PinAll();
}

// ---- CLEAR ------------------------------------------------------------------------

MessageCode CSystem::ClearObjects(bool keep_effects, bool reset_header) {
  MessageCode rc = msg::Done;
  {
    EngineBusyGuard hold(core_.Services.Engine);
    core_.ReleaseHeldRecords();
    CObjects::Of(core_).UnpinObjectsUnderEdit();
    CStore::Of(core_).ClearPendingStep();
    core_.ClearSelection(0);
    if (kelvo::CFixtureCellSelection* selection = CProgrammer::Of(core_).WorkingSelection()) selection->Clear(true);
    CProgrammer::Of(core_).ClearFixtureMarkBits();
    if (core_.Services.OutputStage != nullptr && core_.Services.ParkMask != nullptr) {
      kelvo::CDmxOutputStage::Edit edit(*core_.Services.OutputStage, *core_.Services.ParkMask);
      edit.ParkLevels().Clear();
    }
    if (kelvo::CEngineEntryPoints* entries = core_.EntryPoints()) rc = entries->ReleaseAllPots(false);
    if (!msg::IsFailure(rc) && core_.Services.Palettes != nullptr) core_.Services.Palettes->UnpinAll();
    if (!msg::IsFailure(rc) && core_.Services.EffectMatrix != nullptr) core_.Services.EffectMatrix->UnpinAll();
    if (!msg::IsFailure(rc) && core_.Services.Directory != nullptr) {
      // The playbacks and the events player may still hold what they
      // played: they go first and are made again, with fresh entry points,
      // over the empty show.
      ReleaseShowPins();
      rc = core_.Services.Directory->Clear();
      RetakeShowPins();
    }
  }
  if (msg::IsFailure(rc)) return rc;
  if (keep_effects && core_.Services.EffectMatrix != nullptr) core_.Services.EffectMatrix->PinAll();
  CShowFiles::Of(core_).SetShowName({});
  CPatch::Of(core_).ResetWizard();
  if (reset_header) ResetShowSettings(*core_.Services.Header);
  return msg::Done;
}

MessageCode CSystem::RepinEffectMatrix() {
  if (core_.Services.EffectMatrix == nullptr) return msg::Done;
  core_.Services.EffectMatrix->UnpinAll();
  core_.Services.EffectMatrix->PinAll();
  return msg::Done;
}

// ---- the rebuild after a patch change -----------------------------------------------

MessageCode CSystem::RebuildAfterPatch(kelvo::RunLengthCodec& stream, std::uint32_t flags,
                                            bool remap) {
  if (flags == 0 || core_.Services.Rig == nullptr) return msg::Done;
  EngineBusyGuard hold(core_.Services.Engine);
  const bool rig_changed = (flags & kelvo::CRigSetup::kFixturesChanged) != 0;
  ReleaseShowPins();
  // Once the pins are gone the rebuild runs to its end whatever fails on the
  // way, so the playbacks come back; the first failure is the answer.
  MessageCode failure = msg::Done;
  const auto note = [&failure](MessageCode r) {
    if (msg::IsFailure(r) && !msg::IsFailure(failure)) failure = r;
  };
  if (rig_changed && remap) {
    kelvo::CRigSetup next(stream, false);
    note(RemapLooksToNewRig(next));
  }
  note(core_.Services.Rig->LoadFromSerialCopy(stream, false));
  if (rig_changed) core_.ResizeForRig();
  RetakeShowPins();
  // The playbacks went with the pins: snap 0 brings them back whatever
  // changed. A patch change cuts them back in, as they stood, so the stage
  // does not dip; a show brought in fades in its snap 0.
  note(RecallSnap(0, remap ? kRecallEmpty | kRecallCut : kRecallEmpty));
  if (core_.Services.Engine != nullptr) {
    // The tracked parameters' home values are the floor every playback
    // rests on.
    CProgrammer::Of(core_).HomeParameters(kAllTypes, false, true, false, true, &core_.Services.Engine->BaseCells());
    std::memset(core_.Services.Engine->FixedLevels(), 0, std::size_t{kelvo::kDmxAddressCount} * kelvo::kFixedLevelEntrySize);
    CProgrammer::Of(core_).BuildFixedLevelTable(core_.Services.Engine->FixedLevels());
  }
  if (core_.Services.OutputStage != nullptr) CProgrammer::Of(core_).BuildIntensityAddressTable(&core_.Services.OutputStage->FloorLevels());
  note(StoreRigObject());
  return failure;
}

MessageCode CSystem::RemapLooksToNewRig(kelvo::CRigSetup& new_rig) {
  if (core_.Services.Directory == nullptr || core_.Services.Rig == nullptr) return msg::Done;
  kelvo::ParamValueArray scratch(new_rig.CellCount(), nullptr);
  core_.ReleaseHeldRecords();
  CObjects::Of(core_).UnpinLookUnderEdit();
  std::vector<ObjectHandle> looks;
  core_.Services.Directory->ForEachObject([&](ObjectHandle h, const CObjectDirectory::Entry& e) {
    if (IsLookKind(e.kind)) looks.push_back(h);
    return true;
  });
  MessageCode last = msg::Done;
  for (const ObjectHandle h : looks) {
    CObjectDirectory::Entry entry;
    if (!core_.Services.Directory->ReadEntry(h, entry)) continue;
    ObjectHandle fresh = kNoHandle;
    {
      CObjectCursor cursor(*core_.Services.Directory, h);
      std::uint8_t* bytes = cursor.Pin();
      if (bytes == nullptr) continue;
      ReencodeLook(fresh, kelvo::LprRecord(bytes, entry.record_size), new_rig, scratch);
    }
    if (fresh == kNoHandle) continue;  // left as it was
    ObjectHandle target = h;
    last = core_.Services.Directory->CopyRecord(fresh, target);
    // The scratch record was made by ReencodeLook just above, so freeing it cannot fail.
    msg::CannotFail(core_.Services.Directory->FreeRecord(fresh));
  }
  return last;
}

void CSystem::ReencodeLook(ObjectHandle& out, const kelvo::LprRecord& record,
                                kelvo::CRigSetup& new_rig, kelvo::ParamValueArray& scratch) {
  out = kNoHandle;
  const kelvo::RigLprView old_view(*core_.Services.Rig);
  const kelvo::RigLprView new_view(new_rig);
  kelvo::ParamValueArray old_cells(core_.Services.Rig->CellCount(), nullptr);
  record.UnpackCells(old_cells, true, false, nullptr, old_view.View());
  scratch.Clear();
  const kelvo::CCellTable* cells = core_.Services.Rig->Cells();
  for (std::uint16_t c = 0; cells != nullptr && c < old_cells.Count(); ++c) {
    const kelvo::CellValue& v = old_cells[c];
    if (!CellHoldsSomething(v)) continue;
    const kelvo::CellRecord& cell = cells->Cell(c);
    const kelvo::FixtureRecord* fixture = core_.Services.Rig->Fixture(cell.Fixture);
    if (fixture == nullptr || cell.parameter == nullptr) continue;
    // Values follow the fixture's set and place in it, not its address.
    const std::uint16_t moved = new_rig.FixtureAt(fixture->Set, fixture->OfstInSet);
    const std::uint16_t target = CellOfParameter(new_rig, moved, cell.parameter->KelvoId);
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
  const std::uint32_t size =
      kelvo::LprMaxRecordSize(type, view.cells.size(), view.devices.size(), view.fixtures.size(),
                              record.BodyLength(), name_text.c_str());
  ObjectHandle h = kNoHandle;
  core_.Services.Directory->AllocRecord(h, size);
  if (h == kNoHandle) return;
  std::uint8_t* bytes = core_.Services.Directory->PinRecord(h);
  bool built = bytes != nullptr;
  if (built) {
    kelvo::LprRecord fresh(bytes, size);
    built = fresh.Init(type, record.Time(2)) == msg::Done &&
            fresh.PackCells(scratch, record.LibType(), nullptr, view) == msg::Done;
    if (built && (type == 2 || type == 4) && record.Body() != nullptr)
      built = fresh.SetBody(record.Body()) == msg::Done;
    if (built && !name.empty()) built = fresh.Named().SetName(name) == msg::Done;
    for (std::uint32_t p = 0; built && p < kelvo::TimePairRecord::kPairs; ++p) {
      fresh.SetTime(p, record.Time(p));
      fresh.SetDelay(p, record.Delay(p));
    }
    const std::uint32_t used = fresh.TotalSize();
    core_.Services.Directory->UnpinRecord(bytes);
    if (built) built = core_.Services.Directory->ResizeRecord(h, used, true) == msg::Done;
  }
  if (!built) {
    // The record was allocated just above, so freeing it cannot fail; the
    // look is left as it was.
    msg::CannotFail(core_.Services.Directory->FreeRecord(h));
    return;
  }
  core_.Services.Directory->SetDirty(kelvo::LprDirectoryKind(type));
  out = h;
}
