// Stored looks, effects and the stage brought into the programmer, with the
// library references kept in step.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_rig_tables.h"
#include "features/objects/objects.h"
#include "features/store/store.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"
#include "tables/builtin_effects.h"

using kelvo::LprRecord;
using kelvo::ParamValueArray;

namespace {
// Bit flags for the flags argument of the two unpack routines. LoadLook passes kMarkEdited |
// kResetEffect, so a load there neither clears missing cells nor sets a library.
constexpr std::uint32_t kOnlySelected = 0x01;
constexpr std::uint32_t kClearMissing = 0x02;
constexpr std::uint32_t kSetLibrary = 0x04;
constexpr std::uint32_t kSetWheelBase = 0x08;
constexpr std::uint32_t kMarkEdited = 0x10;
constexpr std::uint32_t kResetEffect = 0x20;
// A look of type kTypeLibrary goes to the per-device path. The two kind numbers only choose which
// default time LoadObjectIntoEditor asks the header for.
constexpr std::uint32_t kTypeLibrary = 2;
constexpr std::uint32_t kKindScene = 1;
constexpr std::uint32_t kKindCue = 6;

// A palette body's device record lands in the first fixture of its device
// type only; every later fixture of that type takes the same values.
void SpreadDeviceValues(ParamValueArray& body, const kelvo::LprRigView& rig) {
  for (std::size_t f = 0; f < rig.fixtures.size(); ++f) {
    const kelvo::LprFixtureInfo& to = rig.fixtures[f];
    // The scan finds the earliest fixture sharing this one's device_id. It always stops at or
    // before f, because fixture f matches itself, so it cannot run past the end.
    std::size_t first = 0;
    while (rig.fixtures[first].device_id != to.device_id) ++first;
    if (first == f) continue;
    const kelvo::LprFixtureInfo& from = rig.fixtures[first];
    // Only the overlap of the two fixtures' cell runs is copied, and both indexes are checked
    // against the body's size. Example: from first_cell 10 with 4 cells to first_cell 30 with 3
    // cells copies body[10..12] into body[30..32].
    for (std::uint32_t p = 0; p < std::min(from.cell_count, to.cell_count); ++p) {
      const std::uint32_t source = from.first_cell + p;
      const std::uint32_t target = to.first_cell + p;
      if (source < body.Count() && target < body.Count()) body[target] = body[source];
    }
  }
}

}  // namespace

// ---- Unpacking ----

void CProgrammer::UnpackLookIntoArray(ParamValueArray& array, const LprRecord& look,
                                       std::uint8_t library, std::uint32_t flags) {
  // Library looks are resolved per device type instead of by a direct cell copy.
  if (look.Type() == kTypeLibrary) {
    UnpackLibraryIntoArray(array, look, library, flags);
    return;
  }
  kelvo::CFixtureCellSelection* selection = editor_->Selection.get();
  // Only cells that the look, the rig and the target all hold are walked. A look of 200 cells, a
  // rig of 150 and an array of 512 gives cells 0 to 149.
  const std::uint32_t n = std::min<std::uint32_t>({look.CellCount(), core_.Services.CellCount, array.Count()});
  for (std::uint16_t c = 0; c < n; ++c) {
    // With kOnlySelected and no selection at all, every cell is skipped.
    if ((flags & kOnlySelected) && (selection == nullptr || !selection->IsCellSelected(c))) continue;
    kelvo::CellValue& entry = array[c];
    // Decoding into a copy of the entry keeps the entry's fields that GetCell does not write. The
    // exception is the effect, which kResetEffect clears beforehand.
    kelvo::CellValue decoded = entry;
    if (flags & kResetEffect) decoded.effect.Reset();
    // Any result other than 1 means the look holds no value for this cell. The entry is then left
    // as it was, unless kClearMissing is set.
    if (look.GetCell(c, decoded) != 1) {
      if (flags & kClearMissing) entry.Clear();
      // Only the cells the look stores stay selected.
      if (flags & kOnlySelected) selection->DeselectCell(c);
      continue;
    }
    entry = decoded;
    if (flags & kSetLibrary) entry.library = library;
    // The wheel base is updated only for cells it has room for.
    if ((flags & kSetWheelBase) && c < editor_->WheelBase.size()) editor_->WheelBase[c] = entry.value;
    if (flags & kMarkEdited) MarkProgrammerWrite(c);
  }
}

// A library: its own cells where it stores them (By Fixture), else the
// value its body holds for the fixture's device type.
void CProgrammer::UnpackLibraryIntoArray(ParamValueArray& array, const LprRecord& look,
                                          std::uint8_t library, std::uint32_t flags) {
  // Without rig tables the array is left unchanged.
  if (core_.Services.RigTables == nullptr) return;
  ParamValueArray body;
  // The body is sized to the target array. A failed Init returns before any cell is touched.
  if (body.Init(static_cast<std::uint16_t>(array.Count()), nullptr) != msg::Done) return;
  const kelvo::LprRigView rig = core_.Services.RigTables->View();
  look.UnpackBody(body, nullptr, rig);
  SpreadDeviceValues(body, rig);
  kelvo::CFixtureCellSelection* selection = editor_->Selection.get();
  const bool only_selected = (flags & kOnlySelected) != 0;
  for (std::uint16_t c = 0; c < array.Count() && c < core_.Services.CellCount; ++c) {
    // With kOnlySelected, a cell passes only if its fixture is selected and either the cell itself
    // or its parameter code is selected.
    if (only_selected &&
        (selection == nullptr || !selection->IsSelected(core_.Services.RigCells.CellFixture(c)) ||
         (!selection->IsCellSelected(c) && !selection->IsCodeSelected(core_.Services.RigCells.CellParameterId(c)))))
      continue;
    kelvo::CellValue& entry = array[c];
    kelvo::CellValue stored = entry;
    // A cell the library stores for this fixture wins. It keeps the library number only with
    // kSetLibrary, which also links the cell in the store; otherwise its library is 0.
    if (look.GetCell(c, stored) == 1) {
      entry = stored;
      entry.library = (flags & kSetLibrary) ? library : 0;
      if (flags & kSetLibrary) CStore::Of(core_).LinkCellToLibrary(c, library);
    } else if (body[c].HasValue()) {
      entry.value = body[c].value;
      entry.library = 0;
    } else {
      // A cell with neither source gets no wheel base and no edit mark.
      continue;
    }
    if ((flags & kSetWheelBase) && c < editor_->WheelBase.size()) editor_->WheelBase[c] = entry.value;
    if (flags & kMarkEdited) MarkProgrammerWrite(c);
  }
}

// Rebuilds the store's library references from the array's library fields. Each referenced cell is
// refreshed from the palette record for its parameter type and library.
void CProgrammer::CollectLibraryRefs(ParamValueArray& array) {
  CStore& store = CStore::Of(core_);
  // The references are cleared before the palette check, so with no palettes the list ends up
  // empty.
  store.ClearLibraryRefs();
  if (core_.Services.Palettes == nullptr) return;
  for (std::uint16_t c = 0; c < array.Count() && c < store.LibraryRefCount(); ++c) {
    const std::uint8_t library = array[c].library;
    if (library == 0) continue;
    const std::uint8_t* record = core_.Services.Palettes->Cell(core_.Services.RigCells.CellParameterType(c), library);
    kelvo::CellValue from_library = array[c];
    // A cell whose palette record is missing, or lacks the cell, keeps its value and its nonzero
    // library field but gets no reference in the store.
    if (record == nullptr ||
        LprRecord(const_cast<std::uint8_t*>(record), kelvo::lpr::kFixedSize).GetCell(c, from_library) != 1)
      continue;
    array[c] = from_library;
    store.NoteLibraryRef(c, library);
  }
}

// ---- Looks ----

// After a load into the programmer: the stage follows, or while blind in
// mode 118 bank A takes bank B.
void CProgrammer::FinishEditorLoad() {
  // With blind off, or in grab-from-stage mode, ClosingStep runs. Otherwise only the fixture marks
  // are rebuilt.
  if (core_.Flags.BlindFlag == 0 || core_.Modes.CurrentMode.load() == screen::kGrabFromStage) ClosingStep(true);
  else RebuildEditorFixtureMarks();
}

MessageCode CProgrammer::LoadLook(ObjectHandle h, bool into_editor) {
  CObjectDirectory::Entry entry;
  if (core_.Services.Directory == nullptr || !core_.Services.Directory->ReadEntry(h, entry)) return msg::RecordNotFound;
  std::uint8_t* record = core_.Services.Directory->PinRecord(h);
  if (record == nullptr) return msg::RecordNotFound;
  const LprRecord look(record, entry.record_size);
  // Adding goes into LoadBuffer, emptied first. Loading goes into the bank that blind chooses.
  ParamValueArray* target = &editor_->LoadBuffer;
  if (into_editor) {
    target = &BlindAwareBank();
  } else {
    editor_->LoadBuffer.Clear();
  }
  // With no kClearMissing, cells the look does not store keep the target's values.
  UnpackLookIntoArray(*target, look, 0, kMarkEdited | kResetEffect);
  CollectLibraryRefs(*target);
  if (into_editor) {
    FinishEditorLoad();
    TakeLookTimes(look);
    CObjects::Of(core_).LoadEditedObjectName(record);
  }
  // The record is pinned only after the early returns, so each successful pin is matched here.
  core_.Services.Directory->UnpinRecord(record);
  return msg::Done;
}

MessageCode CProgrammer::LoadLookIntoEditor(ObjectHandle h) { return LoadLook(h, true); }

MessageCode CProgrammer::AddLookToEditor(ObjectHandle h) { return LoadLook(h, false); }

MessageCode CProgrammer::LoadObjectIntoEditor(std::uint32_t kind, std::uint32_t n) {
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(kind, 0, n) : kNoHandle;
  if (h != kNoHandle) return LoadLookIntoEditor(h);
  // An unknown scene numbered 10000 or above (other than 0xFFFFFFFF) takes the cue kind's default
  // time. Scene 20 takes the scene time, and scene 10500 takes the cue time.
  const bool cue = kind == kKindScene && n >= 10000 && n != 0xFFFFFFFFu;
  const std::uint32_t time = kelvo::KindDefaultTime(*core_.Services.Header, cue ? kKindCue : kind);
  // Only pairs 1 and 2 get the default time; the other pairs stay default-constructed.
  // RecordNotFound is still returned.
  kelvo::TimePair times[kelvo::TimePairRecord::kPairs];
  times[1].time = time;
  times[2].time = time;
  CStore::Of(core_).SetEditorTimes(times);
  return msg::RecordNotFound;
}

void CProgrammer::TakeLookTimes(const kelvo::LprRecord& look) {
  kelvo::TimePair times[kelvo::TimePairRecord::kPairs];
  // Every pair's time and delay is copied from the look, replacing the editor times.
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) times[p] = {look.Time(p), look.Delay(p)};
  CStore::Of(core_).SetEditorTimes(times);
}

// ---- Effects ----

// The record of effect n: a built-in one from 49, else the effect matrix's.
const std::uint8_t* CProgrammer::EffectRecord(std::uint8_t n, std::uint32_t& size) const {
  // A number in the built-in range reads the built-in table. With no entry there, it returns null
  // with size 0.
  if (n >= automatic::kFirstEffect && n <= automatic::kLastEffect) {
    const std::vector<std::uint8_t>* record = automatic::BuiltInEffectRecord(n);
    size = record != nullptr ? static_cast<std::uint32_t>(record->size()) : 0;
    return record != nullptr ? record->data() : nullptr;
  }
  const std::uint8_t* record = core_.Services.EffectMatrix != nullptr ? core_.Services.EffectMatrix->Cell(0, n) : nullptr;
  CObjectDirectory::Entry entry;
  const ObjectHandle h = core_.Services.Directory != nullptr ? core_.Services.Directory->FindObject(CObjectDirectory::kEffect, 0, n) : kNoHandle;
  // The matrix path needs both the matrix cell and a directory entry, whose record_size becomes
  // the size.
  if (record == nullptr || h == kNoHandle || !core_.Services.Directory->ReadEntry(h, entry)) return nullptr;
  size = entry.record_size;
  return record;
}

MessageCode CProgrammer::LoadEffectIntoEditor(std::uint32_t number) {
  std::uint32_t size = 0;
  // The number is cut to 8 bits, so 300 becomes 44.
  const std::uint8_t* record = EffectRecord(static_cast<std::uint8_t>(number), size);
  if (record == nullptr) return msg::RecordNotFound;
  const LprRecord look(const_cast<std::uint8_t*>(record), size);
  const std::uint8_t* body = look.Body();
  const std::uint32_t length = look.BodyLength();
  ParamValueArray& bank = BlindAwareBank();
  kelvo::CFixtureCellSelection* selection = editor_->Selection.get();
  // With a null body the count is 0 and no cell is applied.
  const std::uint16_t count = body != nullptr ? kelvo::EffectBody::FixtureCount(body, length) : 0;
  if (selection != nullptr && count != 0) {
    std::uint32_t k = 0;
    const kelvo::CSelectionOrderList& order = selection->Order();
    // k counts the selected fixtures in selection order, and k % count cycles through the effect's
    // fixtures. With 3 effect fixtures and 5 selected, positions 0 to 4 take effect fixtures 0, 1,
    // 2, 0, 1.
    for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f), ++k) {
      core_.Services.RigCells.ForEachCellOfFixture(f, [&](std::uint16_t c) {
        // A cell outside the bank, or one for which GetParameter returns 0, is left untouched and
        // not selected.
        if (c >= bank.Count() ||
            kelvo::EffectBody::GetParameter(body, length, k % count, core_.Services.RigCells.CellParameterId(c), bank[c]) == 0)
          return;
        // An effect on a dark parameter starts from where the stage has it.
        if (bank[c].value == 0) {
          // The value is at least 1, so a stage value of 0 becomes 1 and the cell no longer counts
          // as dark.
          bank[c].value = std::max<std::uint16_t>(core_.Services.RigCells.StageValue(c).value, 1);
          editor_->WheelBase[c] = bank[c].value;
        }
        MarkProgrammerWrite(c);
        static_cast<void>(selection->SelectCell(c));  // a cell of the rig, which the selection is sized for
      });
    }
  }
  // Both steps run even when no cell was applied.
  FinishEditorLoad();
  ClearFixtureStates();
  return msg::Done;
}

// ---- The stage ----

void CProgrammer::CaptureSelectedLevels() {
  // Without a selection, nothing is captured and the marks are not rebuilt.
  if (!editor_->Selection) return;
  ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (!editor_->Selection->IsCellSelected(c)) continue;
    // Each selected cell of the active bank takes the stage value, which also becomes its wheel
    // base.
    bank[c].value = core_.Services.RigCells.StageValue(c).value;
    editor_->WheelBase[c] = bank[c].value;
    MarkProgrammerWrite(c);
  }
  RebuildEditorFixtureMarks();
}

