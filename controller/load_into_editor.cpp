// Stored looks, effects, the stage and typed names brought into the
// programmer, with the library references kept in step.
#include <algorithm>
#include <cstring>

#include "controller/builtin_effects.h"
#include "controller/console_core.h"
#include "engine/engine_rig_tables.h"
#include "show_data/cells.h"
#include "show_data/fixtures.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"

using kelvo::LprRecord;
using kelvo::ParamValueArray;

namespace {
// Bits of the flags that the unpack functions take. The library route reads only kOnlySelected,
// kSetLibrary, kSetWheelBase and kMarkEdited; kClearMissing and kResetEffect act only on plain
// looks.
constexpr std::uint32_t kOnlySelected = 0x01;
constexpr std::uint32_t kClearMissing = 0x02;
constexpr std::uint32_t kSetLibrary = 0x04;
constexpr std::uint32_t kSetWheelBase = 0x08;
constexpr std::uint32_t kMarkEdited = 0x10;
constexpr std::uint32_t kResetEffect = 0x20;
constexpr std::uint32_t kTypeLibrary = 2;
constexpr std::uint32_t kEditorModeBlindCopy = 118;
constexpr std::uint32_t kKindScene = 1;
constexpr std::uint32_t kKindCue = 6;

// Directory kind of a display object type; 0 for none.
std::uint32_t KindOfDisplayType(std::uint32_t type) {
  // Types past the end of the table give 0, the same as the zero entries.
  static constexpr std::uint32_t kKinds[] = {0, 1, 4, 5, 3, 8, 9, 2, 0, 7, 5};
  return type < std::size(kKinds) ? kKinds[type] : 0;
}

// A stored name is a 2-byte length read in host byte order, copied with memcpy to avoid an
// unaligned read, followed by that many bytes. A record with no name matches only an empty string.
bool StoredNameEquals(const std::uint8_t* record, const std::string& name) {
  const std::uint8_t* stored = NamedRecord::GetName(record);
  if (stored == nullptr) return name.empty();
  std::uint16_t n = 0;
  std::memcpy(&n, stored, 2);
  return n == name.size() && std::memcmp(stored + 2, name.data(), n) == 0;
}
}  // namespace

// ---- Unpacking ----

void CConsoleCore::UnpackLookIntoArray(ParamValueArray& array, const LprRecord& look,
                                       std::uint8_t library, std::uint32_t flags) {
  // Library looks resolve values per device type, so they take a separate route and this function
  // does nothing more.
  if (look.Type() == kTypeLibrary) {
    UnpackLibraryIntoArray(array, look, library, flags);
    return;
  }
  kelvo::CFixtureCellSelection* selection = Editor.Selection.get();
  // The smallest of the three counts keeps look, rig and array in range: a look of 300 cells, a
  // rig of 256 and an array of 512 give 256.
  const std::uint32_t n = std::min<std::uint32_t>({look.CellCount(), CellCount, array.Count()});
  for (std::uint16_t c = 0; c < n; ++c) {
    // With kOnlySelected and no selection, every cell is skipped.
    if ((flags & kOnlySelected) && (selection == nullptr || !selection->IsCellSelected(c))) continue;
    kelvo::CellValue& entry = array[c];
    // Decoding into a copy leaves the entry untouched when the look lacks the cell; kResetEffect
    // clears the old effect on the copy so it does not carry over into the loaded value.
    kelvo::CellValue decoded = entry;
    if (flags & kResetEffect) decoded.effect.Reset();
    if (look.GetCell(c, decoded) != 1) {
      if (flags & kClearMissing) entry.Clear();
      // Only the cells the look stores stay selected.
      if (flags & kOnlySelected) selection->DeselectCell(c);
      continue;
    }
    entry = decoded;
    if (flags & kSetLibrary) entry.library = library;
    // The wheel base follows the loaded value, so wheel moves start from it.
    if ((flags & kSetWheelBase) && c < Editor.WheelBase.size()) Editor.WheelBase[c] = entry.value;
    if (flags & kMarkEdited) MarkProgrammerWrite(c);
  }
}

// A library: its own cells where it stores them (By Fixture), else the
// value its body holds for the fixture's device type.
void CConsoleCore::UnpackLibraryIntoArray(ParamValueArray& array, const LprRecord& look,
                                          std::uint8_t library, std::uint32_t flags) {
  // Without rig tables the body cannot be resolved, and the array is left unchanged.
  if (RigTables == nullptr) return;
  ParamValueArray body;
  // The body array matches the target's size; if it cannot be set up, nothing is loaded.
  if (body.Init(static_cast<std::uint16_t>(array.Count()), nullptr) != msg::Done) return;
  look.UnpackBody(body, nullptr, RigTables->View());
  kelvo::CFixtureCellSelection* selection = Editor.Selection.get();
  const bool only_selected = (flags & kOnlySelected) != 0;
  for (std::uint16_t c = 0; c < array.Count() && c < CellCount; ++c) {
    // With kOnlySelected a cell is taken only when its fixture is selected and either the cell
    // itself or its parameter code is selected.
    if (only_selected &&
        (selection == nullptr || !selection->IsSelected(CellFixture(c)) ||
         (!selection->IsCellSelected(c) && !selection->IsCodeSelected(CellParameterId(c)))))
      continue;
    kelvo::CellValue& entry = array[c];
    kelvo::CellValue stored = entry;
    // A cell stored in the library is copied whole. It keeps the library number, and LibraryLinks
    // records it, only with kSetLibrary.
    if (look.GetCell(c, stored) == 1) {
      entry = stored;
      entry.library = (flags & kSetLibrary) ? library : 0;
      if ((flags & kSetLibrary) && c < Store.LibraryLinks.size()) Store.LibraryLinks[c] = library;
    } else if (body[c].HasValue()) {
      entry.value = body[c].value;
      entry.library = 0;
    } else {
      // Neither source has the cell, so its wheel base and edit mark are left alone too.
      continue;
    }
    if ((flags & kSetWheelBase) && c < Editor.WheelBase.size()) Editor.WheelBase[c] = entry.value;
    if (flags & kMarkEdited) MarkProgrammerWrite(c);
  }
}

// Refs are zeroed first, so a cell left at 0 means no library. Each cell tagged with a library is
// replaced by that library's stored cell.
void CConsoleCore::CollectLibraryRefs(ParamValueArray& array) {
  std::fill(Store.LibraryRefs.begin(), Store.LibraryRefs.end(), std::uint8_t{0});
  if (Palettes == nullptr) return;
  for (std::uint16_t c = 0; c < array.Count() && c < Store.LibraryRefs.size(); ++c) {
    const std::uint8_t library = array[c].library;
    if (library == 0) continue;
    const std::uint8_t* record = Palettes->Cell(CellParameterType(c), library);
    kelvo::CellValue from_library = array[c];
    // With no library record, or a record lacking the cell, the entry stays as it is and its ref
    // stays 0.
    if (record == nullptr ||
        LprRecord(const_cast<std::uint8_t*>(record), kelvo::lpr::kFixedSize).GetCell(c, from_library) != 1)
      continue;
    array[c] = from_library;
    Store.LibraryRefs[c] = library;
  }
}

// ---- Looks ----

// After a load into the programmer: the stage follows, or while blind in
// mode 118 bank A takes bank B.
void CConsoleCore::FinishEditorLoad() {
  // When not blind, or blind in mode 118, the closing step runs; when blind in any other mode only
  // the fixture marks are rebuilt.
  if (Flags.BlindFlag == 0 || Modes.CurrentMode.load() == kEditorModeBlindCopy) ClosingStep(true);
  else RebuildEditorFixtureMarks();
}

MessageCode CConsoleCore::LoadLook(ObjectHandle h, bool into_editor) {
  CObjectDirectory::Entry entry;
  // The entry gives the record size; once pinned, the record is unpinned on the single path out
  // below.
  if (Directory == nullptr || !Directory->ReadEntry(h, entry)) return msg::RecordNotFound;
  std::uint8_t* record = Directory->PinRecord(h);
  if (record == nullptr) return msg::RecordNotFound;
  const LprRecord look(record, entry.record_size);
  ParamValueArray* target = &Editor.LoadBuffer;
  // In the editor the look is unpacked on top of the bank's current contents; the load buffer is
  // cleared first, so it holds the look alone.
  if (into_editor) {
    target = &BlindAwareBank();
  } else {
    Editor.LoadBuffer.Clear();
  }
  UnpackLookIntoArray(*target, look, 0, kMarkEdited | kResetEffect);
  // Library-tagged cells are refreshed from their libraries after the unpack, for both targets.
  CollectLibraryRefs(*target);
  if (into_editor) {
    FinishEditorLoad();
    // Times and the name are taken only when loading into the editor.
    for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p)
      Store.EditorTimes[p] = {look.Time(p), look.Delay(p)};
    LoadEditedObjectName(record);
  }
  Directory->UnpinRecord(record);
  return msg::Done;
}

// Same load, into the blind-aware bank with the look's times and name.
MessageCode CConsoleCore::LoadLookIntoEditor(ObjectHandle h) { return LoadLook(h, true); }

// Same load, into the cleared load buffer, with editor times and name untouched.
MessageCode CConsoleCore::AddLookToEditor(ObjectHandle h) { return LoadLook(h, false); }

MessageCode CConsoleCore::LoadObjectIntoEditor(std::uint32_t kind, std::uint32_t n) {
  const ObjectHandle h = Directory != nullptr ? Directory->FindObject(kind, 0, n) : kNoHandle;
  if (h != kNoHandle) return LoadLookIntoEditor(h);
  // A scene number from 10000 up uses the cue kind's default time, so scene 10005 takes the cue
  // default.
  const bool cue = kind == kKindScene && n >= 10000 && n != 0xFFFFFFFFu;
  const std::uint32_t time = kelvo::KindDefaultTime(*Header, cue ? kKindCue : kind);
  // A missing object leaves the editor with no times except pairs 1 and 2, which take the default,
  // and the call still returns RecordNotFound.
  for (kelvo::TimePair& pair : Store.EditorTimes) pair = {0xFFFFFFFFu, 0xFFFFFFFFu};
  Store.EditorTimes[1].time = time;
  Store.EditorTimes[2].time = time;
  return msg::RecordNotFound;
}

// ---- Effects ----

// The record of effect n: a built-in one from 49, else the effect matrix's.
const std::uint8_t* CConsoleCore::EffectRecord(std::uint8_t n, std::uint32_t& size) const {
  // Built-in effects come from the automatic tables; an unknown one gives null with size 0.
  if (n >= automatic::kFirstEffect && n <= automatic::kLastEffect) {
    const std::vector<std::uint8_t>* record = automatic::BuiltInEffectRecord(n);
    size = record != nullptr ? static_cast<std::uint32_t>(record->size()) : 0;
    return record != nullptr ? record->data() : nullptr;
  }
  const std::uint8_t* record = EffectMatrix != nullptr ? EffectMatrix->Cell(0, n) : nullptr;
  CObjectDirectory::Entry entry;
  const ObjectHandle h = Directory != nullptr ? Directory->FindObject(CObjectDirectory::kEffect, 0, n) : kNoHandle;
  // A matrix effect needs both its matrix cell and its directory entry, whose record size is
  // returned.
  if (record == nullptr || h == kNoHandle || !Directory->ReadEntry(h, entry)) return nullptr;
  size = entry.record_size;
  return record;
}

MessageCode CConsoleCore::LoadEffectIntoEditor(std::uint32_t number) {
  std::uint32_t size = 0;
  // The number is narrowed to 8 bits, so 300 looks up effect 44.
  const std::uint8_t* record = EffectRecord(static_cast<std::uint8_t>(number), size);
  if (record == nullptr) return msg::RecordNotFound;
  const LprRecord look(const_cast<std::uint8_t*>(record), size);
  const std::uint8_t* body = look.Body();
  const std::uint32_t length = look.BodyLength();
  ParamValueArray& bank = BlindAwareBank();
  kelvo::CFixtureCellSelection* selection = Editor.Selection.get();
  const std::uint16_t count = body != nullptr ? kelvo::EffectBody::FixtureCount(body, length) : 0;
  if (selection != nullptr && count != 0) {
    // k counts selected fixtures in selection order and wraps over the effect's fixtures: with 3
    // in the body, the fifth selected fixture (k = 4) takes body fixture 1.
    std::uint32_t k = 0;
    const kelvo::CSelectionOrderList& order = selection->Order();
    for (std::uint16_t f = order.First(); f != kNone16; f = order.Next(f), ++k) {
      ForEachCellOfFixture(f, [&](std::uint16_t c) {
        // GetParameter gives 0 when the body has nothing for this parameter, and the cell is then
        // left alone.
        if (c >= bank.Count() ||
            kelvo::EffectBody::GetParameter(body, length, k % count, CellParameterId(c), bank[c]) == 0)
          return;
        // An effect on a dark parameter starts from where the stage has it.
        if (bank[c].value == 0) {
          // At least 1, so the effect's cell is not left at zero even when the stage is dark
          // there.
          bank[c].value = std::max<std::uint16_t>(StageValue(c).value, 1);
          Editor.WheelBase[c] = bank[c].value;
        }
        MarkProgrammerWrite(c);
        // The cell is selected so that later commands act on what the effect touched.
        selection->SelectCell(c);
      });
    }
  }
  // These run even when the effect changed no cell.
  FinishEditorLoad();
  ClearFixtureStates();
  return msg::Done;
}

const char* CConsoleCore::BuiltInEffectName(std::uint32_t number) const {
  return automatic::BuiltInEffectName(number);
}

// ---- The stage and typed names ----

MessageCode CConsoleCore::CaptureSelectedLevels() {
  // No selection means there is nothing to capture, which is not an error.
  if (!Editor.Selection) return msg::Done;
  ParamValueArray& bank = ActiveBank();
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (!Editor.Selection->IsCellSelected(c)) continue;
    // Only the value is taken from the stage; the cell's other fields stay.
    bank[c].value = StageValue(c).value;
    Editor.WheelBase[c] = bank[c].value;
    MarkProgrammerWrite(c);
  }
  RebuildEditorFixtureMarks();
  return msg::Done;
}

// The pinned object under edit of a display object type; null for none.
PinnedObject* CConsoleCore::ObjectUnderEdit(std::uint32_t type) {
  // kObjNone re-pins the last stored object into the look slot, replacing what was there. Scenes,
  // libraries, effects and steps share that slot, and snaps share theirs with cues.
  switch (type) {
    case kObjNone:
      if (Store.LastStoredHandle == kNoHandle) return nullptr;
      UnpinObject(Store.LookUnderEdit);
      PinObject(Store.LookUnderEdit, Store.LastStoredHandle);
      return &Store.LookUnderEdit;
    case kObjScene:
    case kObjLib:
    case kObjEffect:
    case kObjStep: return &Store.LookUnderEdit;
    case kObjChase: return &Store.ChaseUnderEdit;
    case kObjSnap:
    case kObjCue: return &Store.SnapUnderEdit;
    case kObjGroup: return &Objects.GroupUnderEdit;
    case kObjQlist: return &Objects.QlistUnderEdit;
    default: return nullptr;
  }
}

MessageCode CConsoleCore::StoreTypedText() {
  const std::uint32_t level = Path.Level();
  const std::uint32_t type = Path.ObjectTypes[level];
  PinnedObject* slot = ObjectUnderEdit(type);
  // The key is built as the directory stores it: a library bank below 3 adds bank × 10000, and a
  // step or cue adds its parent × 10000, so chase 3 step 7 is 30007.
  if (slot == nullptr || slot->Record == nullptr) {
    // Nothing under edit: the name waits for the store that makes the object.
    std::uint32_t number = ObjectNumberAtLevel(level);
    if (type == kObjLib && Path.SelectedLibraryBank < 3) number += Path.SelectedLibraryBank * 10000;
    if ((type == kObjStep || type == kObjCue) && level > 0) number += ObjectNumberAtLevel(level - 1) * 10000;
    const std::uint32_t kind = KindOfDisplayType(type);
    // The name is kept only when the object does not exist; either way RecordNotFound is returned.
    if (kind == 0 || Directory == nullptr || Directory->FindObject(kind, 0, number) == kNoHandle)
      Store.EditedObjectName = Store.TypedText;
    return msg::RecordNotFound;
  }
  // A name equal to the stored one needs no write.
  if (StoredNameEquals(slot->Record, Store.EditedObjectName)) return msg::Done;
  kelvo::CPinnedObjectMatrix* matrix = nullptr;
  std::uint32_t row = 0, column = 0;
  // The matrix cell holding this record is found before the unpin, so it can be pinned again after
  // the name is written; PinCell's result becomes the result.
  const bool in_matrix = FindInMatrices(slot->Record, &matrix, &row, &column) != 0;
  const ObjectHandle h = slot->Handle;
  // The record is unpinned while its text is set, then pinned again under the same handle.
  UnpinObject(*slot);
  MessageCode result = SetObjectText(h, Store.EditedObjectName.c_str());
  PinObject(*slot, h);
  if (in_matrix) result = matrix->PinCell(row, column);
  // The last stored handle is cleared so a later kObjNone lookup does not re-pin this object.
  Store.LastStoredHandle = kNoHandle;
  return result;
}

// The object on `level` is opened for edit first when it exists, so that the
// name lands on it and not on whatever was under edit before; a missing one
// keeps the name for the store that makes it (99).
MessageCode CConsoleCore::StoreTypedTextOnLevel(std::uint32_t level) {
  // The path holds 9 levels, so larger levels are clamped to 8.
  level = level < 9 ? level : 8;
  const std::uint32_t type = Path.ObjectTypes[level];
  // A negative number at the level means no object, and the name is kept instead.
  const std::int32_t n = Path.ObjectNumbers[level];
  std::uint32_t key = ObjectNumberAtLevel(level);
  if (type == kObjLib && Path.SelectedLibraryBank < 3) key += Path.SelectedLibraryBank * 10000;
  if ((type == kObjStep || type == kObjCue) && level > 0) key += ObjectNumberAtLevel(level - 1) * 10000;
  const std::uint32_t kind = KindOfDisplayType(type);
  if (n < 0 || kind == 0 || Directory == nullptr || Directory->FindObject(kind, 0, key) == kNoHandle) {
    Store.EditedObjectName = Store.TypedText;
    return msg::RecordNotFound;
  }
  switch (type) {
    case kObjScene: OpenSceneForEdit(); break;
    case kObjLib: OpenLibraryForEdit(); break;
    case kObjEffect: OpenEffectForEdit(); break;
    case kObjStep: OpenStepForEdit(); break;
    case kObjChase: OpenChaseForEdit(); break;
    case kObjSnap: OpenSnapForEdit(key); break;
    case kObjQlist: OpenQlistForEdit(key); break;
    case kObjCue: OpenCueSnapForEdit(key); break;
    default: break;
  }
  // OpenGroupForEdit reads the current level, so the level is switched to this one and restored
  // after the store.
  const std::uint32_t saved = Path.CurrentLevel;
  Path.CurrentLevel = level;
  if (type == kObjGroup) OpenGroupForEdit();
  // Opening loads the stored name; the typed one replaces it.
  Store.EditedObjectName = Store.TypedText;
  const MessageCode r = StoreTypedText();
  Path.CurrentLevel = saved;
  return r;
}
