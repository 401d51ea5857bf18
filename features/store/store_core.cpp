// The store core: turns the programmer, or a value array handed to it, into
// a stored look, step, library or effect. It finds or makes the object,
// replaces or merges it, asks where the options say so, encodes the record
// and enters it into the directory.
#include "features/store/store.h"
#include "features/store/store_state.h"

#include <cstring>
#include <optional>
#include <vector>

#include "controller/store_codes.h"
#include "engine/engine_entry_points.h"
#include "engine/dmx_output_stage.h"
#include "engine/engine_rig_tables.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_setup.h"
#include "show_data/selection_set.h"
#include "show_data/show_header.h"

using kelvo::LprRecord;
using kelvo::ParamValueArray;

namespace {
using namespace store;
constexpr std::uint32_t kKindLook = CObjectDirectory::kScene;
constexpr std::uint32_t kKindStep = CObjectDirectory::kChaseStep;

// Picks the default-time kind a freshly built record starts from. A look numbered at or above
// kFirstCue takes the cue kind and a lower one the scene kind; a step takes the chase-step kind,
// and libraries and all other types take the fixed kinds returned here.
std::uint32_t TimeKindOf(std::uint32_t type, std::uint32_t number) {
  switch (type) {
    case kTypeLook: return number >= kFirstCue ? kelvo::TimeKind::Cue : kelvo::TimeKind::Scene;
    case kTypeStep: return kelvo::TimeKind::ChaseStep;
    case kTypeLibrary: return 3;
    default: return 9;
  }
}

// Tests whole bytes, so any set bit anywhere makes it true and an empty array gives false.
// StoreCore uses it on the released cells, so a store holding only releases still writes a record.
bool AnyBitSet(const kelvo::CBitArray& bits) {
  for (std::uint32_t i = 0; i < bits.ByteCount(); ++i)
    if (bits.Bytes()[i] != 0) return true;
  return false;
}

// The stored step is the object under edit, with its own times and name.
void OpenStoredStep(CConsoleContext& core, ObjectHandle step) {
  // Only one look is under edit at a time, so the previous pin is dropped before the stored step
  // is pinned. Otherwise the old object would stay pinned and its name and times would stay
  // loaded.
  CObjects& objects = CObjects::Of(core);
  objects.UnpinLookUnderEdit();
  const PinnedObject& look = objects.PinLookUnderEdit(step);
  CProgrammer::Of(core).LoadDefaultTimes(kelvo::TimeKind::ChaseStep);
  objects.LoadEditedObjectName(look.Record);
}
}  // namespace

// Accepts any cue number (at or above kFirstCue), plus 1–240, 1001–1023 and 1101–2000. For
// example, 240 and 1101 pass while 0, 241 and 1024 fail. The all-ones sentinel must be refused
// first, because it is above any kFirstCue and would otherwise pass as a cue.
bool CStore::IsValidSceneNumber(std::uint32_t n) {
  if (n == 0xFFFFFFFFu) return false;
  return n >= kFirstCue || (n >= 1 && n <= 240) || (n >= 1001 && n <= 1023) ||
         (n >= 1101 && n <= 2000);
}

// One store's working values, so the steps can be small functions.
struct StoreRun {
  std::uint32_t kind = 0, type = 0, row = 0, number = 0;
  std::uint8_t options = 0;
  ParamValueArray* source = nullptr;
  kelvo::CFixtureCellSelection* selection = nullptr;
  const char* name = nullptr;
  kelvo::LprRigView rig{};
  std::uint32_t size = 0;
  // True when the run has cell values or releases to pack. False makes an existing object be
  // emptied or left as it is, and a new one be built with no cells.
  bool record = false;
  bool is_new = true;
  // False only for an Update merge or an empty Update store, where the existing header and body
  // are kept and only written over.
  bool rebuild = true;  // a fresh record is built (new, or replaced)
  ObjectHandle handle = kNoHandle;
  // The old record body, kept only for an Update plus ByFixture store that has values.
  // PackStoredCells writes it back after packing the cells.
  std::vector<std::uint8_t> old_body;
  // Device values gathered for a library stored without ByFixture. PackStoredCells turns them into
  // the palette body.
  kelvo::CDeviceParamValues collect;
};

// The number a question shows, as the user typed it: a cue's in tenths
// without its Qlist, a step's without its chase, a library's without its bank.
// The tenths mark outlives the key's handler, so the answer reads alike.
std::uint32_t CStore::QuestionNumber(const StoreRun& run) {
  // Both cues and plain looks return the number modulo kPageSpan. Only a cue also sets the
  // cue-number mark, so the question and its answer show the number in cue form.
  if (run.kind == kKindLook && run.number >= kFirstCue) {
    core_.Dispatch.MarkCueNumberMessage();
  }
  return run.number % kPageSpan;
}

// Order of work: sentinel and service checks, take the options once, pick the source, selection
// and name, run the capture options, size the record, find or make the object, prepare it
// (question, resize, merge), build it, insert it if new, then re-pin it for editing.
MessageCode CStore::StoreCore(std::uint32_t kind, std::uint32_t type, std::uint32_t row,
                                    std::uint32_t number, bool create_empty,
                                    kelvo::CFixtureCellSelection* selection,
                                    ParamValueArray* source) {
  // The all-ones number is the sentinel; it returns before any state, including the options byte,
  // is touched.
  if (number == 0xFFFFFFFFu) return msg::TextStored;
  if (core_.Services.Directory == nullptr || core_.Services.RigTables == nullptr) return msg::Error;
  std::uint8_t& options_byte = StoreOptionsByte();
  // The copy is taken before NoQuestion is cleared below, so this run still honours it while any
  // later store asks again.
  const std::uint8_t options = options_byte;
  // No Question is for the one store that was asked to skip the question.
  options_byte &= static_cast<std::uint8_t>(~kNoQuestion);

  const bool from_programmer = source == nullptr;
  StoreRun run;
  run.kind = kind;
  run.type = type;
  run.row = row;
  run.number = number;
  run.options = options;
  // A caller's array is used as it stands; only the programmer's active bank receives the capture
  // options at the line further down.
  run.source = from_programmer ? &CProgrammer::Of(core_).ActiveBank() : source;
  run.selection = selection != nullptr ? selection : CProgrammer::Of(core_).WorkingSelection();
  run.rig = core_.Services.RigTables->View();
  // Typed text wins over the edited object's name. With neither, the name stays null and
  // BuildStoredRecord clears the record's name.
  if (!store_->TypedText.empty()) run.name = store_->TypedText.c_str();
  else if (!store_->EditedObjectName.empty()) run.name = store_->EditedObjectName.c_str();

  // Linked cells ORed with excluded cells form the set that packing skips in every record type.
  store_->StoreExcludedCells.CopyFrom(CProgrammer::Of(core_).LinkedCells());
  store_->StoreExcludedCells.OrWith(CProgrammer::Of(core_).ExcludedCells());
  if (from_programmer) CaptureStoreOptions(*run.source, options, row);

  store_->Scratch.Clear();
  // The block is sized for the largest record this rig could need; BuildStoredRecord shrinks it to
  // the real size afterwards.
  run.size = kelvo::LprMaxRecordSize(type, run.rig.cells.size(), run.rig.devices.size(),
                                     run.rig.fixtures.size(), 0, run.name);
  // create_empty overrides everything, so the object is made or emptied with no cells packed.
  run.record = (run.source->HasValues() || AnyBitSet(CProgrammer::Of(core_).ReleasedCells())) && !create_empty;
  if (run.record && type == kTypeLibrary && !(options & kByFixture)) {
    // The collection is built before any record is allocated or resized, so running out of memory
    // here changes nothing.
    if (run.collect.Rebuild(run.rig) != msg::Done) return msg::OutOfMemory;
    run.collect.CollectFromCells(*run.source, row, &store_->StoreExcludedCells, run.rig);
  }

  run.handle = core_.Services.Directory->FindObject(kind, 0, number);
  run.is_new = run.handle == kNoHandle;
  const screen::Id mode = core_.Modes.CurrentMode.load();
  // While a Qlist is copied or moved, the new Qlist's head look is stored
  // as any new look is, and an object already there is left as it stands:
  // a record built for it would belong to no index and no caller.
  const bool copy_target = mode == screen::kCopyQlist || mode == screen::kMoveQlist;
  // The existing object is reported as the stored one but is neither resized nor rebuilt.
  if (copy_target && !run.is_new) {
    store_->LastStoredHandle = run.handle;
    return msg::Done;
  }
  MessageCode r = msg::Done;
  if (run.is_new) {
    // A failed allocation is reported by the handle staying kNoHandle, not by a return code.
    core_.Services.Directory->AllocRecord(run.handle, run.size);
    if (run.handle == kNoHandle) return msg::OutOfMemory;
  } else {
    // A refused or cancelled question comes back here and ends the store with the existing record
    // untouched.
    r = PrepareExistingObject(run);
    if (r != msg::Done) return r;
  }

  // A new record is in no index until it is inserted, so freeing it cannot be refused.
  r = BuildStoredRecord(run);
  if (r != msg::Done) {
    // Only a new record is freed. An existing one keeps whatever size and contents preparation
    // gave it.
    if (run.is_new) msg::CannotFail(core_.Services.Directory->FreeRecord(run.handle));
    return r;
  }
  if (run.is_new) {
    if (core_.Services.Directory->Insert(run.handle, kind, 0, number) != msg::Done) {
      msg::CannotFail(core_.Services.Directory->FreeRecord(run.handle));
      return msg::Error;
    }
  }
  store_->LastStoredHandle = run.handle;
  // The finishers re-pin the stored object for editing; a copy or move of a Qlist leaves the
  // editor alone.
  if (type == kTypeLook && !copy_target) FinishSceneStore();
  if (type == kTypeStep && !copy_target) OpenStoredStep(core_, run.handle);
  return msg::Done;
}

// ---- Capture options ----

void CStore::CaptureStoreOptions(ParamValueArray& bank, std::uint8_t options, std::uint32_t row) {
  // All-if-active runs first, so stage capture sees its filled cells as taken. Stage capture and
  // faders are exclusive, and stage capture wins when both are set.
  if (options & kAllIfActive) CaptureAllIfActive(bank, row);
  if (options & kIncludeAllStage)
    CaptureStageIntoEditor(bank, row, (options & kAllIfActive) != 0);
  else if (options & kIncludeFaders)
    CaptureFaders(bank);
}

bool CStore::RowPasses(std::uint16_t cell, std::uint32_t row) const {
  // kAnyType lets every cell through; otherwise the cell's parameter type must equal the row.
  return row == kelvo::lpr::kAnyType || core_.Services.RigCells.CellParameterType(cell) == row;
}

kelvo::CellValue CStore::LiveCellValue(std::uint16_t cell, bool with_base) {
  kelvo::CellValue v;
  // Reading the stage answers Done always; a cell nobody owns stays empty.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) msg::CannotFail(e->ReadStageCell(cell, v, with_base, false, true));
  return v;
}

void CStore::CaptureAllIfActive(ParamValueArray& bank, std::uint32_t row) {
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    // Only empty cells of the wanted row, on fixtures the programmer holds, are filled.
    if (bank[c].value != 0 || !RowPasses(c, row)) continue;
    if (!CProgrammer::Of(core_).HoldsFixture(core_.Services.RigCells.CellFixture(c))) continue;
    // Clear first so only the live level is kept, without timing or library data left from before.
    bank[c].Clear();
    bank[c].value = LiveCellValue(c, true).value;
  }
}

bool CStore::IsFixtureLit(std::uint16_t fixture) {
  const kelvo::LprRigView rig = core_.Services.RigTables->View();
  // The first cell of the fixture with parameter type 3 decides, and its live value must be at
  // least 26. A fixture with no such cell counts as unlit.
  for (std::uint16_t c = 0; c < rig.cells.size(); ++c) {
    if (rig.cells[c].fixture != fixture || core_.Services.RigCells.CellParameterType(c) != 3) continue;
    return LiveCellValue(c, true).value >= 26;
  }
  return false;
}

void CStore::CaptureStageIntoEditor(ParamValueArray& bank, std::uint32_t row, bool with_base) {
  // Per-fixture cache: -1 means not yet checked, 0 unlit and 1 lit. It has FixtureCount+1 slots so
  // fixture numbers index it directly; larger numbers are skipped. A lit fixture with four empty
  // cells is checked once, not four times.
  std::vector<std::int8_t> lit(core_.Services.FixtureCount + 1u, -1);
  for (std::uint16_t c = 0; c < bank.Count(); ++c) {
    if (bank[c].value != 0 || !RowPasses(c, row)) continue;
    const std::uint16_t f = core_.Services.RigCells.CellFixture(c);
    if (f >= lit.size()) continue;
    if (lit[f] < 0) lit[f] = IsFixtureLit(f) ? 1 : 0;
    if (lit[f] == 0) continue;
    kelvo::CellValue v = LiveCellValue(c, with_base);
    if (v.value != 0) bank[c] = v;
  }
}

void CStore::CaptureFaderOwnedCells(ParamValueArray& bank) {
  if (core_.Services.OutputStage == nullptr) return;
  kelvo::CellOwnerTable& owners = core_.Services.OutputStage->SelectedOwners();
  kelvo::CEngineEntryPoints* e = core_.EntryPoints();
  for (std::uint16_t c = 0; c < bank.Count() && c < owners.Count(); ++c) {
    // A missing engine skips every cell inside the loop, leaving the bank unchanged.
    if (owners[c].slot != kelvo::kDirectSlot || bank[c].value != 0 || e == nullptr) continue;
    kelvo::CellValue v;
    if (e->ReadStageCell(c, v, false, false, true) == msg::Done && v.value != 0) bank[c] = v;
  }
}

void CStore::CaptureFaders(ParamValueArray& bank) {
  // Direct-slot stage values go in first, so they win over the fader bank for the same cell.
  CaptureFaderOwnedCells(bank);
  const ParamValueArray& faders = CProgrammer::Of(core_).FaderBank();
  for (std::uint16_t c = 0; c < bank.Count() && c < faders.Count(); ++c) {
    if (faders[c].value != 0 && bank[c].value == 0) bank[c] = faders[c];
  }
}

// ---- An existing object ----

MessageCode CStore::PrepareExistingObject(StoreRun& run) {
  const bool update = (run.options & kUpdate) != 0;
  const bool ask = (run.options & kNoQuestion) == 0;
  // With nothing to store: without Update the object is emptied after the question; with Update
  // the old record is kept as it is. The resize keeps the contents and is tried twice before
  // reporting out of memory.
  if (!run.record) {
    // Storing nothing onto a stored object empties it (without Update):
    // that asks first, as a replace does.
    if (!update && ask) {
      const MessageCode answer = core_.AskStoreQuestion(msg::AreYouSure, QuestionNumber(run), 0);
      if (answer != msg::Done) return answer;
    }
    if (core_.Services.Directory->ResizeRecord(run.handle, run.size, true) != msg::Done &&
        core_.Services.Directory->ResizeRecord(run.handle, run.size, true) != msg::Done)
      return msg::OutOfMemory;
    run.rebuild = !update;
    return msg::Done;
  }
  if (!update) {
    if (ask) {
      const MessageCode answer = core_.AskStoreQuestion(msg::AreYouSure, QuestionNumber(run), 0);
      if (answer != msg::Done) return answer;
    }
    // The contents need not be kept, because the record is rebuilt from scratch.
    if (core_.Services.Directory->ResizeRecord(run.handle, run.size, false) != msg::Done) return msg::OutOfMemory;
    run.rebuild = true;
    return msg::Done;
  }
  // Update with values merges: the old cells go into Scratch and the new values are laid over
  // them.
  run.rebuild = false;
  return MergeIntoScratch(run);
}

MessageCode CStore::MergeIntoScratch(StoreRun& run) {
  ParamValueArray& source = *run.source;
  std::fill(store_->LibraryRefs.begin(), store_->LibraryRefs.end(), std::uint8_t{0});
  {
    CObjectDirectory::Entry entry;
    // The pin is released before the resize below, since a pinned block cannot be resized.
    if (!core_.Services.Directory->ReadEntry(run.handle, entry)) return msg::Error;
    std::uint8_t* rec = core_.Services.Directory->PinRecord(run.handle);
    if (rec == nullptr) return msg::Error;
    const LprRecord old(rec, entry.record_size);
    kelvo::CollectLprLibraryRefs(old, store_->LibraryRefs.data(),
                                 static_cast<std::uint32_t>(store_->LibraryRefs.size()));
    core_.Services.Directory->UnpinRecord(rec);
  }
  bool relinked = false;
  for (std::uint16_t c = 0; c < source.Count(); ++c) {
    // Selected cells lose their library link, so they count as changed values.
    if (run.selection != nullptr && run.selection->IsCellSelected(c)) source[c].library = 0;
  }
  for (std::uint16_t c = 0; c < source.Count() && c < store_->LibraryRefs.size(); ++c) {
    // One changed value in a cell whose old record referred to a library is enough to ask once for
    // the whole store.
    if (store_->LibraryRefs[c] != 0 && source[c].HasValue() && source[c].library == 0) {
      const MessageCode r = AskLibraryQuestion(run);
      if (r != msg::Done) return r;
      relinked = true;
      break;
    }
  }
  if (!relinked) RelinkLibraryLinks(source);

  if (core_.Services.Directory->ResizeRecord(run.handle, run.size, true) != msg::Done) return msg::OutOfMemory;
  std::uint8_t* rec = core_.Services.Directory->PinRecord(run.handle);
  if (rec == nullptr) return msg::Error;
  const LprRecord old(rec, run.size);
  // Cells are merged into an existing library only when Update and ByFixture are both set.
  const bool merge_cells = (run.options & (kUpdate | kByFixture)) ==
                           (kUpdate | kByFixture);
  const std::uint8_t* body = old.Body();
  // Without a cell merge, the old palette body is folded into the collected device values.
  if (run.type == kTypeLibrary && !merge_cells && body != nullptr)
    run.collect.FillFromPaletteBody(body, old.BodyLength());
  // An effect's old cells are not unpacked, so Scratch holds only the new values.
  if (run.type != kTypeEffect)
    old.UnpackCells(store_->Scratch, false, false, &CProgrammer::Of(core_).ReleasedCells(), run.rig);
  if (run.record && merge_cells && body != nullptr) run.old_body.assign(body, body + old.BodyLength());
  core_.Services.Directory->UnpinRecord(rec);

  // On the first tracking store the old values become the reference, and state 2 keeps that
  // reference for the stores that follow.
  if (store_->TrackingState == 1) {
    store_->TrackingReference.CopyFrom(store_->Scratch);
    store_->TrackingState = 2;
  }
  if (store_->TrackingState == 0)
    store_->Scratch.TakeValuesKeepTimes(source, store_->KeepTimes != 0);
  else
    store_->Scratch.TakeMatchingValues(source, store_->TrackingReference, store_->KeepTimes != 0);
  // From here on the merged Scratch, not the caller's array, is what gets packed.
  run.source = &store_->Scratch;
  return msg::Done;
}

MessageCode CStore::AskLibraryQuestion(StoreRun& run) {
  // A level of 9 or more falls back to level 0.
  const std::uint32_t level = core_.Path.CurrentLevel < 9 ? core_.Path.CurrentLevel : 0;
  const std::uint32_t shown = core_.Path.ObjectTypes[level];
  std::uint32_t parameter = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level]);
  std::optional<MessageCode> question;
  if (shown == 1) {
    question = msg::UpdateLibrariesInScene;
  } else if (shown == 7) {
    question = msg::UpdateLibrariesInStep;
  } else if (shown == 9 || shown == 10) {
    question = msg::UpdateLibrariesInCue;
    parameter = QuestionNumber(run);
  } else if (shown == 0) {
    question = run.kind == kKindLook   ? msg::UpdateLibrariesInScene
               : run.kind == kKindStep ? msg::UpdateLibrariesInStep
                                       : msg::UpdateLibraries;
  }
  // Type 1 asks about scenes, 7 about steps, 9 and 10 about cues, and 0 chooses by the stored
  // kind. Any other type asks nothing and is treated as Cancelled, which takes the relink path.
  const MessageCode answer = question ? core_.AskStoreQuestion(*question, parameter, 1) : msg::Cancelled;
  // Reset ends the whole store as cancelled, leaving the library links uncleared.
  if (answer == msg::AnsweredReset) return msg::Cancelled;
  ParamValueArray& source = *run.source;
  if (answer == msg::Done) {
    // The changed values go into the libraries the look refers to; the look
    // keeps its references.
    for (std::uint16_t c = 0; c < source.Count() && c < store_->LibraryRefs.size(); ++c) {
      const std::uint8_t library = store_->LibraryRefs[c];
      if (library == 0 || !source[c].HasValue() || source[c].library != 0) continue;
      WriteIntoLibrary(c, library, source[c]);
      // The value is marked as coming from that library, so later passes skip it and the look
      // keeps its reference.
      source[c].library = library;
      NotifyLibraryChanged(core_.Services.RigCells.CellParameterType(c), library);
    }
  } else {
    RelinkLibraryLinks(source);
  }
  // Links are cleared after either answer, so the next store starts with none.
  ClearLibraryLinks();
  return msg::Done;
}

void CStore::RelinkLibraryLinks(ParamValueArray& values) {
  // A value loaded from a library and changed since goes back into it.
  for (std::uint16_t c = 0; c < values.Count() && c < store_->LibraryLinks.size(); ++c) {
    const std::uint8_t library = store_->LibraryLinks[c];
    if (library == 0 || !values[c].HasValue() || values[c].library != 0) continue;
    // The library mark is set only when the write succeeded, so a value whose library is not
    // pinned stays a plain value.
    if (WriteIntoLibrary(c, library, values[c])) values[c].library = library;
  }
}

bool CStore::WriteIntoLibrary(std::uint16_t cell, std::uint8_t library,
                                    const kelvo::CellValue& value) {
  // The key row × kStepKey + library is the same key StoreLibrary stores the library under.
  const std::uint32_t row = core_.Services.RigCells.CellParameterType(cell);
  if (core_.Services.Palettes == nullptr || core_.Services.Directory == nullptr || core_.Services.Palettes->Cell(row, library) == nullptr)
    return false;
  const ObjectHandle h = core_.Services.Directory->FindObject(CObjectDirectory::kLibrary, 0, row * kStepKey + library);
  CObjectDirectory::Entry entry;
  if (h == kNoHandle || !core_.Services.Directory->ReadEntry(h, entry)) return false;
  // The write goes straight into the pinned palette memory, sized from the directory entry;
  // callers notify the playbacks themselves.
  LprRecord palette(core_.Services.Palettes->Cell(row, library), entry.record_size);
  palette.RewriteCell(cell, value, core_.Services.RigCells.CellIsWide(cell));
  return true;
}

void CStore::NotifyLibraryChanged(std::uint32_t row, std::uint8_t library) {
  // Telling the playbacks is refused only without an engine, and then none plays the library.
  if (kelvo::CEngineEntryPoints* e = core_.EntryPoints()) static_cast<void>(e->NotifyLibraryChanged(row, library));
}

void CStore::ClearLibraryLinks() {
  std::fill(store_->LibraryLinks.begin(), store_->LibraryLinks.end(), std::uint8_t{0});
}

// ---- Building the record ----

MessageCode CStore::PackStoredCells(StoreRun& run, LprRecord& lpr) {
  const kelvo::CBitArray* excluded = &store_->StoreExcludedCells;
  const ParamValueArray& source = *run.source;
  // A library stored by fixture packs only the cells of its row, then restores any old body kept
  // for Update.
  if (run.type == kTypeLibrary && (run.options & kByFixture)) {
    MessageCode r = lpr.PackCells(source, run.row, excluded, run.rig);
    if (r == msg::Done && !run.old_body.empty()) r = lpr.SetBody(run.old_body.data());
    return r;
  }
  if (run.type == kTypeLibrary) return lpr.SetPaletteBody(run.collect, run.rig);
  if (run.type == kTypeEffect) {
    const bool base = (run.options & kPlusBase) != 0;
    std::uint32_t param_type = kelvo::lpr::kAnyType;
    // With PlusBase, the first selected cell's parameter type limits the body; 0xFFFF means
    // nothing is selected and leaves kAnyType.
    if (base && run.selection != nullptr) {
      const std::uint16_t first = run.selection->FirstSelectedCell();
      if (first != 0xFFFF) param_type = core_.Services.RigCells.CellParameterType(first);
    }
    return lpr.SetEffectBody(source, base ? 5 : 4, param_type, excluded, run.rig);
  }
  return lpr.PackCells(source, run.row, excluded, run.rig);
}

MessageCode CStore::BuildStoredRecord(StoreRun& run) {
  std::uint8_t* rec = core_.Services.Directory->PinRecord(run.handle);
  // A record that cannot be pinned is reported, never stored as done.
  if (rec == nullptr) return msg::Error;
  LprRecord lpr(rec, run.size);
  MessageCode r = msg::Done;
  // Without a rebuild the existing header, type and contents stay and are only written over.
  if (run.rebuild)
    r = lpr.Init(run.type, kelvo::KindDefaultTime(*core_.Services.Header, TimeKindOf(run.type, run.number)));
  if (r == msg::Done && run.record) r = PackStoredCells(run, lpr);
  if (r == msg::Done) {
    if (run.name != nullptr) r = lpr.Named().SetName(run.name);
    else lpr.Named().ClearName();
  }
  // The editor's times go into the record before the finisher resets them.
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) {
    lpr.SetTime(p, store_->EditorTimes[p].time);
    lpr.SetDelay(p, store_->EditorTimes[p].delay);
  }
  // The size is read while the record is still pinned and readable.
  const std::uint32_t total = lpr.TotalSize();
  core_.Services.Directory->UnpinRecord(rec);
  if (r != msg::Done) return r;
  // A shrink that fails leaves the block at its larger size, which still holds the record.
  static_cast<void>(core_.Services.Directory->ResizeRecord(run.handle, total, true));
  return msg::Done;
}

void CStore::FinishSceneStore() {
  const PinnedObject& look = CObjects::Of(core_).LookUnderEdit();
  CObjects::Of(core_).UnpinLookUnderEdit();
  // A negative number at path level 1 leaves no look pinned after the scene store.
  if (core_.Path.ObjectNumbers[1] >= 0)
    CObjects::Of(core_).PinLookUnderEdit(
        core_.Services.Directory->FindObject(kKindLook, 0, static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1])));
  CProgrammer::Of(core_).LoadDefaultTimes(kelvo::TimeKind::Scene);
  CObjects::Of(core_).LoadEditedObjectName(look.Record);
}
