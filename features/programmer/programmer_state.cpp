// The programmer's state sized for the rig, the bank it plays from and the
// engine slots it plays on.
#include <algorithm>
#include <cstring>

#include "engine/engine_entry_points.h"
#include "engine/playback_engine.h"
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "show_data/fixture_selection.h"

using kelvo::ParamValueArray;

// Sizes every array to the rig, and it must run before anything indexes by cell or fixture. Each
// value array gets `cells` entries. With cells at 0 a failed Init is passed over, so an empty rig
// still sizes. The first failure returns msg::OutOfMemory and leaves the later members as they
// were.
MessageCode ProgrammerState::Size(std::uint16_t cells, std::uint16_t fixtures) {
  for (ParamValueArray* a : {&BankA, &BankB, &Previous, &Alternate, &LastLevels, &RemDimSnapshot,
                             &RemDimEdits, &SetAside, &LoadBuffer, &FaderBank}) {
    if (a->Init(cells, nullptr) != msg::Done && cells != 0) return msg::OutOfMemory;
  }
  // The cell bitmaps never go below one bit, so 0 cells still gives a one-bit array.
  const std::uint32_t cell_bits = std::max<std::uint32_t>(cells, 1);
  for (kelvo::CBitArray* b : {&LinkedCells, &ExcludedCells, &ReleasedCells}) {
    if (b->Resize(cell_bits) != msg::Done) return msg::OutOfMemory;
  }
  // One bit per parameter id, 511 in all, so ids 0 to 510 can be tested.
  if (UsedParameters.Resize(kParameterIds) != msg::Done) return msg::OutOfMemory;
  if (FixtureMarks.Resize(std::max<std::uint32_t>(fixtures, 1)) != msg::Done) return msg::OutOfMemory;
  // assign both resizes and zeroes, so sizing again drops every wheel's earlier base and running
  // total.
  WheelBase.assign(cells, 0);
  WheelAccumulator.assign(cells, 0);
  LimitBytes.fill(0);
  return msg::Done;
}

CProgrammer::~CProgrammer() { core_.FreeBlock(fixture_times_); }

MessageCode CProgrammer::SizeEditorForRig() {
  // Eight bytes per fixture, widened to size_t before the multiply: 300 fixtures take 2400 bytes.
  const std::size_t timer_bytes = std::size_t{core_.Services.FixtureCount} * 8;
  // The old block is released before a new one is taken, so sizing again for another rig does not
  // hold two blocks.
  core_.FreeBlock(fixture_times_);
  fixture_times_ = static_cast<std::uint8_t*>(core_.AllocateOrExit(timer_bytes));
  std::memset(fixture_times_, 0xFF, timer_bytes);
  // A sizing failure returns here before the selection is rebuilt, with the timer block already
  // reallocated.
  const MessageCode sized = editor_->Size(static_cast<std::uint16_t>(core_.Services.CellCount),
                                         static_cast<std::uint16_t>(core_.Services.FixtureCount));
  if (sized != msg::Done) return sized;
  // Without a rig the selection keeps whatever it held, which is null if it was never made.
  if (core_.Services.Rig != nullptr) editor_->Selection = std::make_unique<kelvo::CFixtureCellSelection>(*core_.Services.Rig, true);
  return msg::Done;
}

ParamValueArray& CProgrammer::ActiveBank() {
  // Bank B while the edit playback is loaded, bank A otherwise. A caller holding the returned
  // reference across a load or unload keeps writing to the old bank.
  return core_.IsEditPlaybackLoaded() ? editor_->BankB : editor_->BankA;
}

void CProgrammer::SetAsideActiveBank() {
  editor_->SetAside.Clear();
  // ActiveBank is read here and read again by RestoreSetAsideBank. If a cue is loaded or unloaded
  // between the two calls, the contents go back into the other bank.
  editor_->SetAside.CopyFrom(ActiveBank());
}

void CProgrammer::RestoreSetAsideBank() {
  ParamValueArray& bank = ActiveBank();
  // Cleared first, so cells the set-aside copy does not hold end up empty.
  bank.Clear();
  bank.CopyFrom(editor_->SetAside);
}

MessageCode CProgrammer::CreateEditorSlots() {
  // With no engine no slot is created, and the call still reports msg::Done.
  if (core_.Services.Engine == nullptr) return msg::Done;
  // Slot 0 keeps playing bank B when it is already showing a loaded cue.
  const bool loaded = core_.Flags.BlindFlag == 0 && core_.IsEditPlaybackLoaded();
  kelvo::CPlaybackEngine& engine = *core_.Services.Engine;
  // A slot made by an earlier start keeps playing as it is.
  const auto create = [&engine](std::uint8_t slot, std::uint8_t priority, ParamValueArray* base, ParamValueArray* second) {
    return engine.Slot(slot) != nullptr ? msg::Done : engine.CreateSlot(slot, priority, kNone8, base, second);
  };
  // The editor slot, priority 100, plays bank A when nothing is loaded or blind is on, and bank B
  // when a loaded cue is live. Bank B is its second array either way. A failure here returns
  // before the direct (90) and internal (85) slots are made.
  if (const MessageCode r = create(kelvo::kEditorSlot, 100, loaded ? &editor_->BankB : &editor_->BankA, &editor_->BankB);
      msg::IsFailure(r))
    return r;
  if (const MessageCode r = create(kelvo::kDirectSlot, 90, nullptr, nullptr); msg::IsFailure(r)) return r;
  // The internal slot plays FaderBank, and its result, failure or not, is the call's result.
  return create(kelvo::kInternalSlot, 85, &editor_->FaderBank, nullptr);
}

// RESET with SHIFT: the live programmer is kept as the previous contents and
// the editor's output stops; blind, on the grab-from-stage screen, the blind
// bank becomes the live one instead.
MessageCode CProgrammer::SaveLiveBankAndReleaseEditor() {
  // Previous is filled before bank B can be overwritten below, so in blind it keeps bank B's old
  // contents.
  editor_->Previous.CopyFrom(core_.Flags.BlindFlag ? editor_->BankB : ActiveBank());
  if (!core_.Flags.BlindFlag) {
    // Without entry points the slot is not released, and the call still returns msg::Done.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
      if (const MessageCode r = ep->ReleaseSlot(kelvo::kEditorSlot); msg::IsFailure(r)) return r;
  } else if (core_.Modes.CurrentMode.load() == screen::kGrabFromStage) {
    // Only in this blind mode; blind on any other screen leaves both banks as they are.
    editor_->BankB.CopyFrom(editor_->BankA);
  }
  return msg::Done;
}

CProgrammer::CProgrammer(CConsoleContext& core) : core_(core), editor_(std::make_unique<ProgrammerState>()) {}

kelvo::ParamValueArray& CProgrammer::BankA() { return editor_->BankA; }

const kelvo::ParamValueArray& CProgrammer::BankA() const { return editor_->BankA; }

kelvo::ParamValueArray& CProgrammer::BankB() { return editor_->BankB; }

const kelvo::ParamValueArray& CProgrammer::BankB() const { return editor_->BankB; }

kelvo::ParamValueArray& CProgrammer::FaderBank() { return editor_->FaderBank; }

const kelvo::ParamValueArray& CProgrammer::FaderBank() const { return editor_->FaderBank; }

kelvo::ParamValueArray& CProgrammer::AlternateArray() { return editor_->Alternate; }

const kelvo::ParamValueArray& CProgrammer::AlternateArray() const { return editor_->Alternate; }

const kelvo::ParamValueArray& CProgrammer::LoadBuffer() const { return editor_->LoadBuffer; }

const kelvo::CBitArray& CProgrammer::ReleasedCells() const { return editor_->ReleasedCells; }

const kelvo::CBitArray& CProgrammer::LinkedCells() const { return editor_->LinkedCells; }

const kelvo::CBitArray& CProgrammer::ExcludedCells() const { return editor_->ExcludedCells; }

bool CProgrammer::HoldsFixture(std::uint16_t fixture) const { return editor_->FixtureMarks.Test(fixture); }

bool CProgrammer::Highlighted() const { return editor_->Highlight != 0; }

bool CProgrammer::Lowlighted() const { return editor_->Lowlight != 0; }

std::uint16_t CProgrammer::CurrentParameter() const { return editor_->CurrentParameter; }

std::uint16_t CProgrammer::WheelParameter() const { return editor_->WheelParameter; }

// Cells beyond the wheel arrays read as 0, including every cell before Size has run.
std::int32_t CProgrammer::WheelChange(std::uint16_t cell) const {
  return cell < editor_->WheelAccumulator.size() ? editor_->WheelAccumulator[cell] : 0;
}

// Only the two banks are cleared; Previous, SetAside and the other side arrays keep their
// contents.
void CProgrammer::ClearBanks() {
  editor_->BankA.Clear();
  editor_->BankB.Clear();
}

void CProgrammer::SetCurrentParameter(std::uint16_t id) { editor_->CurrentParameter = id; }

void CProgrammer::SetWheelParameter(std::uint16_t id) { editor_->WheelParameter = id; }

// 9999, the starting value, is the bank number CellMatches treats as any bank.
void CProgrammer::SetParameterBank(std::uint32_t bank) { editor_->ParameterBank = bank; }

// Unlike WheelChange there is no bounds check, so cell must be below the count given to Size.
void CProgrammer::ResetWheelOfCell(std::uint16_t cell) {
  editor_->WheelBase[cell] = 0;
  editor_->WheelAccumulator[cell] = 0;
}

// Only the value is written; the cell's library field keeps what it had. The cell must lie within
// the sized array.
void CProgrammer::NoteLastLevel(std::uint16_t cell, std::uint16_t value) { editor_->LastLevels[cell].value = value; }

void CProgrammer::ClearFixtureMarkBits() { editor_->FixtureMarks.ClearAll(); }

// Ids 0 to 510 fall inside the bitmap.
bool CProgrammer::ProgrammedParameter(std::uint16_t id) const { return editor_->UsedParameters.Test(id); }

// Null until SizeEditorForRig has run with a rig present.
const kelvo::CFixtureCellSelection* CProgrammer::WorkingSelection() const { return editor_->Selection.get(); }

void CProgrammer::ClearAlternateArray() { editor_->Alternate.Clear(); }

void CProgrammer::ClearLoadBuffer() { editor_->LoadBuffer.Clear(); }

void CProgrammer::ClearPreviousContents() { editor_->Previous.Clear(); }

void CProgrammer::ClearLastLevels() { editor_->LastLevels.Clear(); }

void CProgrammer::ClearRemDimSnapshot() { editor_->RemDimSnapshot.Clear(); }

void CProgrammer::ClearRemDimLevels() { editor_->RemDimEdits.Clear(); }

bool CProgrammer::HasSteppableSelection() const {
  // True only with a rig, a selection object and at least one entry in it.
  return core_.Services.Rig != nullptr && editor_->Selection && editor_->Selection->Count() != 0;
}
